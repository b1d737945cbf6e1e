// The XML of layouts and style sheets, and the rules by which styles and repetitions rewrite it.
#pragma once

#include "engine/base/Geometry.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A fault in a layout or a style sheet.
struct LayoutError : std::runtime_error {
    LayoutError(int line, const std::string& reason) : std::runtime_error(reason), line(line) {}
    int line;
};

struct LayoutElement {
    /// The root of an XML text. Throws LayoutError.
    static LayoutElement parse(std::string xml);

    /// Empty if the attribute is absent.
    const std::string& attribute(std::string_view key) const;
    /// Removes an attribute and gives its value.
    std::string take(const std::string& key);

    std::string name;
    int line = 0;
    std::map<std::string, std::string, std::less<>> attributes;
    std::vector<LayoutElement> children;
};

/// Named colours and named styles.
class StyleSheet {
public:
    /// Where readers find the shared sheet.
    static constexpr std::string_view kPath = "theme/styles.xml";

    /// Takes the <palette> and <style> children out of `holder`. A later definition replaces an earlier one.
    void adopt(LayoutElement& holder);

    bool hasStyle(std::string_view name) const { return m_styles.contains(name); }
    const auto& palette() const { return m_palette; }
    /// A palette name, "#rrggbb" or "#rrggbbaa".
    std::optional<Color> color(std::string_view text) const;

    /// Rewrites a tree until no style and no repetition is left in it. Throws LayoutError.
    void expand(LayoutElement& element) const { expand(element, 0); }

private:
    void expand(LayoutElement& element, int depth) const;
    void applyStyles(LayoutElement& element) const;

    std::map<std::string, std::string, std::less<>> m_palette;
    std::map<std::string, LayoutElement, std::less<>> m_styles;
};

/// The non-empty parts of a text between separators.
std::vector<std::string> splitList(std::string_view text, char separator);

} // namespace engine
