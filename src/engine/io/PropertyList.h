#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class XmlElement;

/// A value of an XML property list: nothing, a text, an array or a dictionary. Numbers and booleans are texts.
/// Asking for the wrong kind gives an empty answer, so a path needs no checks on the way: `texts["login"]["title"]`.
class Property {
public:
    using Array = std::vector<Property>;
    using Dictionary = std::map<std::string, Property, std::less<>>;

    Property() = default;

    /// Reads a file through the search paths. A missing or damaged one is logged and gives nothing.
    static Property load(std::string_view fileName);
    /// Takes a <plist> element or any value element.
    static Property fromXml(const XmlElement& element);

    explicit operator bool() const { return m_value.index() != 0; }
    bool isString() const { return std::holds_alternative<std::string>(m_value); }
    bool isArray() const { return std::holds_alternative<Array>(m_value); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(m_value); }

    const std::string& string() const;
    int toInt() const;
    float toFloat() const;
    bool toBool() const;

    const Array& items() const;
    const Dictionary& entries() const;
    const Property& operator[](std::string_view key) const;

private:
    template <class Kind>
    const Kind& valueOrEmpty() const;

    std::variant<std::monostate, std::string, Array, Dictionary> m_value;
};

} // namespace engine
