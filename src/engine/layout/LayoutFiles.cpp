/*
 * Finds, parses and caches layouts, and resolves the pictures that they name. A cache keeps the
 * parsed tree with the write time of its file and parses again when that time differs. Prefetching
 * fills the same cache another way: a worker reads and parses, and a second function then offers
 * the result to the cache and asks for the included layouts. The caches have no lock, so the
 * parsing function touches none of them and carries its style sheet along.
 */
#include "engine/layout/LayoutFiles.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/WorkerThread.h"
#include "engine/layout/LayoutParser.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Font.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>

namespace engine {
namespace {

/// What `parse` makes of files, kept until the file is replaced.
template <class Parsed>
class FileCache {
public:
    template <class Parse>
    std::shared_ptr<const Parsed> load(const std::string& path, Parse parse)
    {
        // The time is read before the text: a file saved between the two is kept under its older
        // time, so the next call parses it again.
        std::error_code ignored;
        const auto written = std::filesystem::last_write_time(path, ignored);
        Entry& entry = m_entries[path];
        if (entry.parsed && entry.written == written)
            return entry.parsed;
        try {
            entry = {written, std::make_shared<const Parsed>(parse(readFile(path).value_or("")))};
        } catch (const LayoutError& error) {
            logDefect("{}:{}: {}", path, error.line, error.what());
            // A fault clears the entry, so the next call parses and reports again instead of
            // returning the tree of an earlier text.
            entry = {};
        }
        return entry.parsed;
    }

    /// Keeps what was parsed elsewhere of the file as it was written then, unless it is known already.
    void offer(const std::string& path, std::filesystem::file_time_type written, std::shared_ptr<const Parsed> parsed)
    {
        Entry& entry = m_entries[path];
        // A tree that load() stored while the worker was busy wins. The offered one keeps its own
        // time, so load() still notices a later change.
        if (!entry.parsed)
            entry = {written, std::move(parsed)};
    }

    // Ignores the write time: a changed file still counts as held, and load() is what parses it
    // anew.
    bool holds(const std::string& path) const
    {
        const auto found = m_entries.find(path);
        return found != m_entries.end() && found->second.parsed;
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
    // The loop binds to a member of the temporary root, which keeps the whole root alive until the
    // loop ends.
    for (LayoutElement& sheet : LayoutElement::parse(std::move(xml)).children)
        styles.adopt(sheet);
    return styles;
}

// Never null: a missing or damaged sheet gives an empty one, so callers dereference the result
// unchecked.
std::shared_ptr<const StyleSheet> sharedStyles()
{
    static FileCache<StyleSheet> cache;
    const auto path = FileSystem::instance().find(StyleSheet::kPath);
    const auto styles = path ? cache.load(*path, parseSharedStyles) : nullptr;
    return styles ? styles : std::make_shared<const StyleSheet>();
}

FileCache<NodeSpec>& layoutCache()
{
    static FileCache<NodeSpec> cache;
    return cache;
}

WorkerThread& layoutParser()
{
    static WorkerThread worker;
    return worker;
}

void collectIncludes(const NodeSpec& spec, std::vector<std::string>& files)
{
    if (spec.kind == NodeKind::Include)
        files.push_back(spec.file);
    for (const NodeSpec& child : spec.children)
        collectIncludes(child, files);
}

/// Gathers the pictures of a layout and of those that it includes.
class PictureList {
public:
    // The layout asked for has depth 0 and an include adds 1, so a layout that includes itself is
    // walked at depths 0 to 16 and then left.
    void addLayout(std::string_view file, int depth)
    {
        constexpr int kMaxIncludeDepth = 16; // As deep as a reader follows them.
        // Whoever reads the layout reports what is missing or wrong in it.
        if (depth > kMaxIncludeDepth || !FileSystem::instance().find(file))
            return;
        if (const auto root = loadLayoutSpec(file))
            addNode(*root, depth);
    }

    std::vector<std::string> take() { return std::move(m_files); }

private:
    void addNode(const NodeSpec& spec, int depth)
    {
        if (spec.kind == NodeKind::Include)
            addLayout(spec.file, depth + 1);
        const RareSpec& rare = *spec.rare;
        for (const SharedString* image :
             {&spec.image, &spec.pressedImage, &rare.disabledImage, &rare.fillImage, &rare.thumbImage})
            addPicture(*image);
        for (const TimelineSpec& timeline : rare.timelines)
            for (const TrackSpec& track : timeline.tracks)
                for (const Keyframe& key : track.keys)
                    addPicture(key.image);
        for (const NodeSpec& child : spec.children)
            addNode(child, depth);
    }

    void addPicture(std::string_view name)
    {
        if (name.empty())
            return;
        // For "ui.plist#ok.png" the sheet cache is asked for the picture behind "ui.plist";
        // "back.png" is its own file.
        const size_t mark = name.find('#');
        std::string file =
            mark == name.npos ? std::string(name) : SpriteFrameCache::instance().pictureOf(name.substr(0, mark));
        if (!file.empty() && std::ranges::find(m_files, file) == m_files.end())
            m_files.push_back(std::move(file));
    }

    std::vector<std::string> m_files;
};

using FontSizes = std::set<std::pair<std::string_view, float>>;

void collectFonts(const NodeSpec& spec, FontSizes& fonts)
{
    if (spec.kind == NodeKind::Label || spec.kind == NodeKind::Button || spec.kind == NodeKind::Edit)
        fonts.emplace(spec.font, spec.fontSize);
    for (const NodeSpec& child : spec.children)
        collectFonts(child, fonts);
}

/// Has the fonts of the layout's text measure ahead the characters of ASCII that print, which most of what a screen
/// shows in them is made of, so that its first opening does not measure them.
void measureTextAhead(const NodeSpec& spec)
{
    // The set holds views of the font names inside `spec`, so the tree must outlive it. Several
    // labels of one font and size are measured once.
    FontSizes fonts;
    collectFonts(spec, fonts);
    for (const auto& [name, size] : fonts)
        measurePrintableAhead(*FontCache::instance().find(name, size));
}

} // namespace

// Loads through the same cache as a reader, so a layout that is not there yet is parsed here, on
// the caller's thread.
std::vector<std::string> layoutPictureFiles(std::string_view file)
{
    PictureList pictures;
    pictures.addLayout(file, 0);
    return pictures.take();
}

std::shared_ptr<const NodeSpec> loadLayoutSpec(std::string_view file)
{
    const auto path = FileSystem::instance().find(file);
    if (!path) {
        logMissing("layout", file);
        return nullptr;
    }
    return layoutCache().load(*path, [](std::string xml) { return parseLayout(std::move(xml), *sharedStyles()).root; });
}

void prefetchLayout(std::string_view file)
{
    const auto path = FileSystem::instance().find(file);
    if (!path || layoutCache().holds(*path))
        return;
    std::error_code ignored;
    const auto written = std::filesystem::last_write_time(*path, ignored);
    // The sheet is looked up here and not on the worker, because sharedStyles() uses a cache
    // without a lock; the captured pointer keeps it alive for the parse.
    layoutParser().run(
        [path = *path, styles = sharedStyles()]() -> std::shared_ptr<const NodeSpec> {
            try {
                return std::make_shared<const NodeSpec>(parseLayout(readFile(path).value_or(""), *styles).root);
            } catch (const LayoutError&) {
                // Nothing is kept for a damaged file, so loadLayoutSpec() parses it again and logs
                // the fault.
                return nullptr;
            }
        },
        [path = *path, written](std::shared_ptr<const NodeSpec> parsed) {
            if (!parsed)
                return;
            std::vector<std::string> included;
            collectIncludes(*parsed, included);
            measureTextAhead(*parsed);
            // The steps above need the tree before it is moved away. Offering it before asking for
            // its includes also ends cycles: if A includes B and B includes A, A is already held
            // when B asks for it.
            layoutCache().offer(path, written, std::move(parsed));
            for (const std::string& each : included)
                prefetchLayout(each);
        });
}

void waitForLayoutPrefetch()
{
    layoutParser().waitUntilIdle();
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
