/*
 * Parses style sheets and layouts to find their faults while the package is built, but stores
 * their XML as it was written. A layout is checked against the styles in theme.sheet(), so those
 * must be in place before addLayout runs.
 */
#include "kinds/Kinds.h"

#include "engine/layout/LayoutParser.h"

#include <fmt/format.h>

namespace content {
namespace {

// Puts the file beside the line of a LayoutError. Package::attempt passes a SourceError on
// unchanged, so the message points at that line and not just at the file.
template <class Work>
auto namingTheFile(const std::filesystem::path& file, Work work)
{
    try {
        return work();
    } catch (const engine::LayoutError& error) {
        throw SourceError({file, error.line}, error.what());
    }
}

} // namespace

engine::StyleSheet addStyles(Package& package, const std::vector<std::filesystem::path>& files)
{
    engine::StyleSheet sheet;
    std::string merged;
    for (const auto& file : files)
        package.attempt({file}, [&] {
            const std::string xml = readFile(file);
            namingTheFile(file, [&] {
                engine::LayoutElement root = engine::LayoutElement::parse(xml);
                // Looked up before adopt, or each style would be found as its own double.
                for (const engine::LayoutElement& style : root.children)
                    if (sheet.hasStyle(style.attribute("name")))
                        package.warn({file, style.line},
                                     fmt::format("another sheet has the style '{}'", style.attribute("name")));
                sheet.adopt(root);
            });
            // Reached only when the file has parsed, so a faulty sheet is left out of the shared
            // one.
            merged += xml;
        });
    package.addFile({}, std::string(engine::StyleSheet::kPath), "<sheets>\n" + merged + "</sheets>\n");
    return sheet;
}

void addLayout(Package& package, const Theme& theme, const std::filesystem::path& file)
{
    const std::string xml = readFile(file);
    const engine::ParsedLayout layout = namingTheFile(file, [&] { return engine::parseLayout(xml, theme.sheet()); });
    package.addFile({file}, fmt::format("ccb/768x1024/{}.ccbi", file.stem().string()), xml);
    for (const auto& [emoji, side, path] : layout.emojis)
        addPicture(package, theme, {{file}, {}, path, side, side, {{"emoji", {emoji}}}});
}

} // namespace content
