#pragma once

#include "engine/base/Singleton.h"
#include "engine/render/SpriteFrame.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Packs the glyph pictures of all outline fonts into shared pages, so that labels in a row take one draw call. The
/// page drawn most is drawn from the renderer's atlas, with the pictures there. A page keeps what it was given for as
/// long as its edition lasts, so the atlas starts over at a change of scene once it holds more than a few pages, or
/// at once when too many are full, and the fonts draw again the glyphs that are still in use.
///
/// Fonts draw in white ink, so a page is a texture of ink: the coverage of each pixel, one byte in memory, and in GL
/// only if it is drawn from itself rather than from its copy on the renderer's atlas. A new GL context starts the
/// atlas over.
class GlyphAtlas : public Singleton<GlyphAtlas> {
public:
    static constexpr int kPageSide = 1024;
    /// How many pages an edition may open before the next change of scene starts the atlas over. Over hours every
    /// screen's names, chat lines and numbers pass through it, while one screen's glyphs take a page or two.
    static constexpr int kPagesKept = 3;

    SpriteFrame add(const Image& picture);
    /// As add(), for a picture that stands for `key`, such as a name drawn whole: it is drawn, and takes room, only the
    /// first time that the key is asked for since the atlas last started over. A page keeps all that it was given
    /// until then, so a picture added again for each of its users fills page after page.
    SpriteFrame addOnce(const std::string& key, const std::function<Image()>& draw);
    /// The alpha of each pixel of a page of this edition, or of the one before until the frame is painted, row by row
    /// from the top, kPageSide to a row; empty for any other texture. What was added there was white ink in that alpha,
    /// its colours premultiplied.
    std::span<const std::uint8_t> inkOf(const Texture& page) const;
    /// Opens the first page and makes the second, and has the renderer copy both onto its atlas, so that this happens
    /// as GL starts rather than amid the first frame with text, or the one that fills the first page. In a new GL
    /// context it first starts over. For the director.
    void prepare();
    /// Changes whenever the atlas starts over: frames of an earlier edition should then be dropped. Its pages stay
    /// until the frame under way is painted, since a label may have placed some of its glyphs on them already.
    int edition() const { return m_edition; }
    void clear();
    /// Starts over if this edition has opened more than kPagesKept pages; whether it did. For the director, at a
    /// change of scene, whose labels then draw their glyphs again as each is first shown.
    bool startOverIfFull();
    /// Lets go of the pages of the editions before this one, which go with the last font and label that drew with
    /// them. For the director, once a frame is painted.
    void frameDone() { m_earlierPages.clear(); }

    /// The pages that live, of any edition, and the one waiting to be opened, for a profile.
    struct Holdings {
        int pages = 0;
        std::size_t bytesHere = 0;
        std::size_t bytesInDriver = 0;
    };
    Holdings holdings() const;

private:
    void openPage();
    static Ref<Texture> makePage();

    Ref<Texture> m_page;
    Ref<Texture> m_nextPage; ///< Empty, and waiting to be opened.
    int m_context = 0;       ///< In which the pages were made.
    /// Those of this edition that are still in use, the open one among them.
    std::vector<Weak<Texture>> m_pages;
    /// Those of the editions before this one that were in use as it began, until the frame is painted.
    std::vector<Ref<Texture>> m_earlierPages;
    /// By the keys of addOnce().
    std::unordered_map<std::string, SpriteFrame> m_kept;
    int m_pageCount = 0;
    int m_edition = 0;
    int m_penX = 0;
    int m_shelfTop = 0;
    int m_shelfHeight = 0;
};

} // namespace engine
