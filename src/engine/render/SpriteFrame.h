#pragma once

#include "engine/base/Singleton.h"
#include "engine/render/Texture.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A rectangle of a texture, in pixels from the texture's top left corner.
struct SpriteFrame {
    Ref<Texture> texture;
    Rect rect;

    /// All of the texture; an empty frame for null.
    static SpriteFrame whole(Texture* texture);
};

/// The named frames of sprite sheets. A sheet is a property list of this shape, beside its picture:
///
///     frames:   { "name.png": { frame: "{{x,y},{width,height}}" }, ... }
///     metadata: { textureFileName: "sheet.png" }     optional: by default the list's own name with ".png"
class SpriteFrameCache : public Singleton<SpriteFrameCache> {
public:
    /// Adds a sheet's frames, which replace frames of the same names. Only the first call reads the file, and cuts the
    /// frames from `texture` if one is given. A missing or damaged sheet gives a log line and false.
    bool addSheet(std::string_view file, Texture* texture = nullptr);
    /// The picture file that a sheet's frames are cut from, without reading that; empty if the sheet is missing.
    std::string pictureOf(std::string_view file) const;
    /// Forgets a sheet's frames; sprites keep those that they show. A later addSheet() reads the file again.
    void removeSheet(std::string_view file);
    /// Null, silently, for an unknown name. The pointer is good until clear() or removeSheet().
    const SpriteFrame* find(std::string_view name) const;
    /// As find(), but an unknown name is logged as missing.
    const SpriteFrame* require(std::string_view name) const;
    void clear();

private:
    using Frames = std::map<std::string, SpriteFrame, std::less<>>;

    static std::optional<Frames> readSheet(std::string_view file, Texture* texture);

    std::map<std::string, Frames, std::less<>> m_sheets;
    std::map<std::string, const SpriteFrame*, std::less<>> m_frames;
};

} // namespace engine
