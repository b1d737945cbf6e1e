#include "Common/UI/MarqueeLabel.h"

#include "Chat/Model/LampProxy.h"
#include "Main/Game.h"
#include "engine/action/Actions.h"
#include "engine/base/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr std::string_view kHeadingMark = "/p";
constexpr float kHeadingSeconds = 0.4f;
constexpr float kTypingInterval = 0.15f;
constexpr float kPauseSeconds = 2;
constexpr float kRiseSeconds = 0.3f, kFadeSeconds = 0.6f;

/// Takes the heading, and all before it, off the message.
std::string_view takeHeading(std::string_view& message)
{
    const std::size_t open = message.find(kHeadingMark);
    if (open == std::string_view::npos)
        return {};
    const std::size_t start = open + kHeadingMark.size();
    const std::size_t close = message.find(kHeadingMark, start);
    if (close == std::string_view::npos)
        return {};
    const std::string_view heading = message.substr(start, close - start);
    message.remove_prefix(close + kHeadingMark.size());
    return heading;
}

} // namespace

MarqueeLabel::MarqueeLabel() : m_line(make<Node>())
{
    addChild(m_line);
}

void MarqueeLabel::initLabelStr(std::string_view message)
{
    clearAllLabels();
    const std::string heading = SimpleRichLabelTTF::parseTag(takeHeading(message)).plain;
    m_body = SimpleRichLabelTTF::parseTag(message);
    m_frame = make<LabelTextureFrame>(heading + m_body.plain, "Arial", m_fontSize);
    showHeading(static_cast<int>(utf8::length(heading)));
}

void MarqueeLabel::clearAllLabels()
{
    unschedule(&MarqueeLabel::typeNext);
    m_line->stopAllActions();
    m_line->removeAllChildren();
    m_line->setPosition(0, 0);
    m_typedBytes = 0;
    m_lineEnd = 0;
    m_settling.clear();
    m_run = {};
    m_runLast = -1;
}

void MarqueeLabel::nextTestStr()
{
    initLabelStr(proxy<LampProxy>().getLampFromQueue());
}

void MarqueeLabel::showHeading(int length)
{
    m_nextCharacter = length;
    const auto heading = append(m_frame->getTextRect(0, length - 1), colors::Green);
    heading->setVisible(length > 0);
    heading->setScale(0);
    heading->runAction(act::sequence({act::eased(act::scaleTo(kHeadingSeconds, 1), ease::backInOut),
                                      act::call([this] { schedule(&MarqueeLabel::typeNext, kTypingInterval); })}));
}

void MarqueeLabel::typeNext()
{
    settle();
    if (m_typedBytes == m_body.plain.size()) {
        unschedule(&MarqueeLabel::typeNext);
        m_line->runAction(
            act::sequence({act::delay(kFadeSeconds), act::call(this, &MarqueeLabel::settle),
                           act::delay(kPauseSeconds - kFadeSeconds), act::call(this, &MarqueeLabel::nextTestStr)}));
        return;
    }
    m_settling.push_back({.character = m_nextCharacter, .left = m_lineEnd});
    const auto character = append(m_frame->getTextRect(m_nextCharacter++), getColor(static_cast<int>(m_typedBytes)));
    m_settling.back().sprite = character;
    m_typedBytes += utf8::first(std::string_view(m_body.plain).substr(m_typedBytes)).bytes;
    character->setScaleY(0);
    character->setOpacity(0);
    character->runAction(act::spawn({act::scaleTo(kRiseSeconds, 1), act::fadeIn(kFadeSeconds)}));
    if (m_lineEnd > contentSize().width)
        m_line->runAction(act::moveBy(kTypingInterval, {-character->contentSize().width, 0}));
}

Ref<Sprite> MarqueeLabel::append(const Rect& rect, Color color)
{
    const auto sprite = make<Sprite>(m_frame->getTexture(), rect);
    sprite->setColor(color);
    sprite->setPosition(m_lineEnd + rect.size.width / 2, contentSize().height / 2);
    m_lineEnd += rect.size.width;
    m_line->addChild(sprite);
    return sprite;
}

void MarqueeLabel::settle()
{
    while (!m_settling.empty() && m_settling.front().sprite->runningActionCount() == 0) {
        Typed typed = std::move(m_settling.front());
        m_settling.pop_front();
        // Where the run and the character lie side by side on one line of the frame, they are one picture.
        const Rect joined = m_run.sprite ? m_frame->getTextRect(m_run.character, typed.character) : Rect{};
        if (m_runLast + 1 != typed.character || joined == Rect{} || m_run.sprite->color() != typed.sprite->color()) {
            m_run = std::move(typed);
            m_runLast = m_run.character;
            continue;
        }
        m_run.sprite->setTextureRect(joined);
        m_run.sprite->setPositionX(m_run.left + joined.size.width / 2);
        m_runLast = typed.character;
        typed.sprite->removeFromParent();
    }
}

// The one ticker moves from screen to screen. Off the stage its typing and sliding stand still, and on the next
// screen's strip the message goes on where it was: a ticker that began again on every screen would only ever show its
// first few letters.
void MarqueeLabel::onEnter()
{
    Node::onEnter();
    if (!m_frame)
        nextTestStr();
}

void MarqueeLabel::visit(Renderer& renderer, const Affine& parentToWorld)
{
    // Before the first character there is nothing to show, and the clip would keep apart the draws on either side.
    if (std::ranges::none_of(m_line->children(), &Node::isVisible))
        return;
    m_frame->repaintIfLost();
    const Rect strip = (parentToWorld * toParentTransform()).apply(Rect({}, contentSize()));
    renderer.clipToRect(strip, [&] { Node::visit(renderer, parentToWorld); });
}
