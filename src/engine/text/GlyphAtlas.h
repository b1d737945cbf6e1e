#pragma once

#include "engine/base/Singleton.h"
#include "engine/render/SpriteFrame.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

/// Packs the glyph pictures of all outline fonts into shared pages, so that labels in a row take one draw call. The
/// page drawn most is drawn from the renderer's atlas, with the pictures there. When too many pages are full it starts
/// over, and the fonts draw again the glyphs that are still in use.
class GlyphAtlas : public Singleton<GlyphAtlas> {
public:
    SpriteFrame add(const Image& picture);
    /// As add(), for a picture that stands for `key`, such as a name drawn whole: it is drawn, and takes room, only the
    /// first time that the key is asked for since the atlas last started over. A page keeps all that it was given
    /// until then, so a picture added again for each of its users fills page after page.
    SpriteFrame addOnce(const std::string& key, const std::function<Image()>& draw);
    /// Opens the first page and makes the second, and has the renderer copy both onto its atlas, so that this happens
    /// as GL starts rather than amid the first frame with text, or the one that fills the first page. For the director.
    void prepare();
    /// Changes whenever the atlas starts over: frames of an earlier edition should then be dropped.
    int edition() const { return m_edition; }
    void clear();

private:
    void openPage();
    static Ref<Texture> makePage();

    Ref<Texture> m_page;
    Ref<Texture> m_nextPage; ///< Empty, and waiting to be opened.
    /// By the keys of addOnce().
    std::unordered_map<std::string, SpriteFrame> m_kept;
    int m_pageCount = 0;
    int m_edition = 0;
    int m_penX = 0;
    int m_shelfTop = 0;
    int m_shelfHeight = 0;
};

} // namespace engine
