#pragma once

#include "engine/base/Singleton.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

/// Packs the glyph pictures of all outline fonts into shared pages, so that labels in a row take one draw call. The
/// page drawn most is drawn from the renderer's atlas, with the pictures there. When too many pages are full it starts
/// over, and the fonts draw again the glyphs that are still in use.
class GlyphAtlas : public Singleton<GlyphAtlas> {
public:
    SpriteFrame add(const Image& picture);
    /// Opens the first page and has the renderer copy it onto its atlas, so that this happens as GL starts rather than
    /// amid the first frame with text. For the director.
    void prepare();
    /// Changes whenever the atlas starts over: frames of an earlier edition should then be dropped.
    int edition() const { return m_edition; }
    void clear();

private:
    void openPage();

    Ref<Texture> m_page;
    int m_pageCount = 0;
    int m_edition = 0;
    int m_penX = 0;
    int m_shelfTop = 0;
    int m_shelfHeight = 0;
};

} // namespace engine
