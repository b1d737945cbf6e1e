/*
 * Turns property-list sprite sheets into named rectangles of a texture and finds them by name. A
 * sheet is parsed as it is first added and kept in m_sheets, which owns the frames; m_frames holds
 * one pointer for each name into those. Whatever takes a sheet out of m_sheets must therefore mend
 * m_frames too.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/render/TextureCache.h"

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

// Spaces may stand between the tokens, and each number takes five characters at most, sign
// included: "{{2,4},{30,16}}" gives Rect(2, 4, 30, 16). Fewer than four numbers give nullopt.
std::optional<Rect> parseRect(const std::string& text)
{
    int x = 0, y = 0, width = 0, height = 0;
    if (std::sscanf(text.c_str(), " { { %5d , %5d } , { %5d , %5d", &x, &y, &width, &height) != 4)
        return std::nullopt;
    return Rect(x, y, width, height);
}

std::string sheetPicture(const Property& sheet, std::filesystem::path file)
{
    const std::string& named = sheet["metadata"]["textureFileName"].string();
    // For "ui/a.plist" this is "ui/a.png", or "ui/b.png" where the metadata names "b.png".
    return (named.empty() ? file.replace_extension(".png") : file.replace_filename(named)).string();
}

} // namespace

SpriteFrame SpriteFrame::whole(Texture* texture)
{
    return {texture, Rect({}, texture ? texture->size() : Size{})};
}

std::optional<SpriteFrameCache::Frames> SpriteFrameCache::readSheet(std::string_view file, Texture* texture)
{
    const Property sheet = Property::load(file);
    if (!sheet)
        return std::nullopt;
    Frames frames;
    for (const auto& [name, entry] : sheet["frames"].entries()) {
        if (const auto rect = parseRect(entry["frame"].string()))
            frames[name].rect = *rect;
    }
    // An entry whose rectangle did not parse is absent from `frames`, so the counts differ and one
    // bad entry rejects the whole sheet. An empty sheet is rejected too, which pictureOf() relies
    // on when it takes the first frame.
    if (frames.empty() || frames.size() != sheet["frames"].entries().size()) {
        logError("damaged sheet: {}", file);
        return std::nullopt;
    }
    if (!texture)
        texture = TextureCache::instance().load(sheetPicture(sheet, file));
    if (!texture)
        return std::nullopt;
    for (auto& [name, frame] : frames)
        frame.texture = texture;
    return frames;
}

bool SpriteFrameCache::addSheet(std::string_view file, Texture* texture)
{
    auto sheet = m_sheets.find(file);
    if (sheet == m_sheets.end()) {
        auto frames = readSheet(file, texture);
        if (!frames)
            return false;
        sheet = m_sheets.emplace(file, std::move(*frames)).first;
    }
    // Map nodes stay put as other sheets come, so these pointers hold. A sheet already read passes
    // here again, and its names win once more.
    for (const auto& [name, frame] : sheet->second)
        m_frames[name] = &frame;
    return true;
}

std::string SpriteFrameCache::pictureOf(std::string_view file) const
{
    if (const auto sheet = m_sheets.find(file); sheet != m_sheets.end())
        return sheet->second.begin()->second.texture->file();
    // Whoever reads the sheet reports it if it is missing.
    const Property sheet = FileSystem::instance().exists(file) ? Property::load(file) : Property();
    return sheet ? sheetPicture(sheet, file) : std::string();
}

void SpriteFrameCache::removeSheet(std::string_view file)
{
    const auto sheet = m_sheets.find(file);
    if (sheet == m_sheets.end())
        return;
    // Kept until the loop ends, since it supplies the names, yet out of m_sheets, so that the
    // search below finds only other sheets.
    const Frames removed = std::move(sheet->second);
    m_sheets.erase(sheet);
    for (const auto& [name, frame] : removed) {
        m_frames.erase(name);
        // A frame of the same name in another sheet shows again.
        for (const auto& [other, frames] : m_sheets)
            if (const auto found = frames.find(name); found != frames.end())
                m_frames[name] = &found->second;
    }
}

const SpriteFrame* SpriteFrameCache::find(std::string_view name) const
{
    const auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second;
}

const SpriteFrame* SpriteFrameCache::require(std::string_view name) const
{
    const SpriteFrame* const frame = find(name);
    if (!frame)
        logMissing("frame", name);
    return frame;
}

void SpriteFrameCache::clear()
{
    m_frames.clear();
    m_sheets.clear();
}

} // namespace engine
