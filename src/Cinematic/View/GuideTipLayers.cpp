/*
 * Builds the touchable parts of a dialogue: a picture that slides in, and speech bubbles laid out
 * by a layout file. For a bubble, bind() fetches the layout's nodes, then onLoaded() puts a rich
 * text in place of the plain label, and the setters need both to have run. A touch that ends on
 * one of these layers goes to reportGuidedTouch().
 */
#include "Cinematic/View/GuideTipLayers.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/QActions.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/StringUtil.h"
#include "Main/Global.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kTipTouchPriority = -9;

Texture* avatarTexture(std::string_view format, int avatar)
{
    return TextureCache::instance().loadIfPresent(CharacterSourceUtil::picturePath(format, avatar));
}

} // namespace

GuideTouchLayer::GuideTouchLayer()
{
    enableTouches(kTipTouchPriority);
}

void GuideTouchLayer::onTouchEnded(Touch&)
{
    reportGuidedTouch();
}

GuideImageTipsLayer::GuideImageTipsLayer(std::string_view path)
{
    const Size screen{Global::g_curWidth, Global::g_curHeight};
    const auto picture = Sprite::create(path);
    // Starts a full picture width past the right edge, so that nothing shows before the slide: on
    // a screen 960 wide, a picture of 400 starts at x = 1360.
    picture->setPosition(screen.width + picture->contentSize().width, screen.height / 2);
    picture->runAction(act::eased(act::moveTo(0.3f, screen.center()), ease::out(1.3f)));
    addChild(picture);
}

void GuideTipsLayer::bind(Binder& layout)
{
    layout.member("bgSprite", m_bgSprite);
    layout.member("npcImg", m_npcImg);
    layout.member("content", m_content);
    layout.member("arrowAm", m_arrowAm);
}

void GuideTipsLayer::onLoaded()
{
    const Rect line = m_content->boundingBox();
    m_text = SimpleRichLabelTTF::create(line.size.width, m_content->fontName(), m_content->fontSize(),
                                        line.size.height + 10 * Global::g_scale);
    m_text->setDefaultColor(m_content->color());
    m_content->parent()->addChild(m_text);
    // Hidden but kept, since setContent() reads its box to place each new text.
    m_content->setVisible(false);
}

void GuideTipsLayer::setContent(std::string_view text)
{
    if (text.empty())
        return;
    m_text->initWithTagString(StringUtil::withLineBreaks(text));
    const Rect line = m_content->boundingBox();
    // Centres the text on the label's middle, so that further lines grow both ways: with the
    // middle at y = 100, a text 60 high has its top at 130.
    m_text->placeTopLeft({line.minX(), line.center().y + m_text->contentSize().height / 2});
}

void GuideTipsLayer::setNpcTexture(Texture* texture)
{
    if (texture)
        m_npcImg->setTexture(texture);
}

void GuideTipsLayer::setPlayerAvatar(int avatar)
{
    constexpr float kUpperBodyShare = 0.495f;
    if (Texture* half = avatarTexture(PlayerResourceUtil::kHalf, avatar)) {
        m_npcImg->setTexture(half);
    } else if (Texture* full = avatarTexture(PlayerResourceUtil::kFull, avatar)) {
        // Without a half-length picture, the full one is cropped: of 1000 rows it shows the first
        // 495. If both are missing, the speaker's picture stays as it was.
        const Size size = SpriteFrame::whole(full).rect.size;
        m_npcImg->setFrame(SpriteFrame{full, {0, 0, size.width, size.height * kUpperBodyShare}});
    }
}

void GuideTipsLayer::setNpcScale(float factor)
{
    // Multiplies the present scale, so calls add up: 0.5 given twice leaves a quarter.
    m_npcImg->setScale(m_npcImg->scale() * factor);
}

void GuideTipsLayer::setOpactity(int opacity)
{
    // Bounded before the cast, because eight bits would turn 300 into 44.
    const auto bounded = static_cast<std::uint8_t>(std::clamp<int>(opacity, 0, kOpaque));
    m_npcImg->setOpacity(bounded);
    m_bgSprite->setOpacity(bounded);
}

void GuideTipsLayer::fadeOut()
{
    constexpr float kSeconds = 1.5f;
    setAmVisible(false);
    m_npcImg->runAction(act::fadeTo(kSeconds, 0));
    m_bgSprite->runAction(act::fadeTo(kSeconds, 0));
    m_text->runAction(QFadeOut::create(kSeconds));
}

float GuideTipsLayer::visibleHeight() const
{
    return m_bgSprite->contentSize().height * 1.6f;
}

void GuideTipsBigLayer::setPlayerAvatar(int avatar)
{
    // Has no full-length picture to fall back on: if the half is missing, null goes on and the
    // present picture stays.
    setNpcTexture(avatarTexture(PlayerResourceUtil::kHalf, avatar));
}

float GuideTipsBigLayer::visibleHeight() const
{
    return m_npcImg->contentSize().height * 1.1f;
}
