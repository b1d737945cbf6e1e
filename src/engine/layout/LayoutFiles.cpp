#include "engine/layout/LayoutFiles.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutParser.h"
#include "engine/render/TextureCache.h"

#include <filesystem>

namespace engine {
namespace {

/// What `parse` makes of files, kept until the file is replaced.
template <class Parsed>
class FileCache {
public:
    template <class Parse>
    std::shared_ptr<const Parsed> load(const std::string& path, Parse parse)
    {
        std::error_code ignored;
        const auto written = std::filesystem::last_write_time(path, ignored);
        Entry& entry = m_entries[path];
        if (entry.parsed && entry.written == written)
            return entry.parsed;
        try {
            entry = {written, std::make_shared<const Parsed>(parse(readFile(path).value_or("")))};
        } catch (const LayoutError& error) {
            logDefect("{}:{}: {}", path, error.line, error.what());
            entry = {};
        }
        return entry.parsed;
    }

private:
    struct Entry {
        std::filesystem::file_time_type written;
        std::shared_ptr<const Parsed> parsed;
    };

    std::map<std::string, Entry> m_entries;
};

/// The shared sheet is a list of sheets, one for each feature that has styles.
StyleSheet parseSharedStyles(std::string xml)
{
    StyleSheet styles;
    for (LayoutElement& sheet : LayoutElement::parse(std::move(xml)).children)
        styles.adopt(sheet);
    return styles;
}

std::shared_ptr<const StyleSheet> sharedStyles()
{
    static FileCache<StyleSheet> cache;
    const auto path = FileSystem::instance().find(StyleSheet::kPath);
    const auto styles = path ? cache.load(*path, parseSharedStyles) : nullptr;
    return styles ? styles : std::make_shared<const StyleSheet>();
}

} // namespace

std::shared_ptr<const NodeSpec> loadLayoutSpec(std::string_view file)
{
    static FileCache<NodeSpec> cache;
    const auto path = FileSystem::instance().find(file);
    if (!path) {
        logMissing("layout", file);
        return nullptr;
    }
    return cache.load(*path, [](std::string xml) { return parseLayout(std::move(xml), *sharedStyles()).root; });
}

SpriteFrame layoutPicture(std::string_view name)
{
    if (name.empty())
        return {};
    const size_t mark = name.find('#');
    if (mark == name.npos)
        return SpriteFrame::whole(TextureCache::instance().load(name));
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    frames.addSheet(name.substr(0, mark));
    if (const SpriteFrame* frame = frames.find(name.substr(mark + 1)))
        return *frame;
    logMissing("sprite frame", name);
    return {};
}

} // namespace engine
