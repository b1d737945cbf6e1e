/*
 * Fills the labels of a card's statistics and animates them. StatLabels walks its labels by index,
 * in the order of kStatNames, and leaves the motion to the controllers below. Counting and
 * changing texts go through TextBlinkController::stop() first, which ends the label's running
 * actions, so that two motions do not fight over one label's text or opacity.
 */
#include "Common/UI/Cards/CardLabels.h"

#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/Util/StringUtil.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr std::array kStatNames{"hp", "attack", "def", "speed"};
constexpr float kFadeSeconds = 0.6f;
constexpr float kRestSeconds = 0.1f;
constexpr float kGrowthGap = 10;

// One round takes 0.6 + 0.1 + 0.6 + 0.1 = 1.4 s; `whileUnseen` runs when the node has fully faded,
// so a change of text made there is not seen to jump.
Ref<Action> blinking(std::function<void()> whileUnseen)
{
    return act::forever(act::sequence({act::fadeOut(kFadeSeconds), act::call(std::move(whileUnseen)),
                                       act::delay(kRestSeconds), act::fadeIn(kFadeSeconds), act::delay(kRestSeconds)}));
}

} // namespace

void StatLabels::bind(Binder& layout, std::string_view suffix)
{
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        layout.member(fmt::format("{}{}", kStatNames[i], suffix), m_labels[i]);
}

void StatLabels::bindNamed(Binder& layout, const std::array<const char*, 4>& names)
{
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        layout.member(names[i], m_labels[i]);
}

void StatLabels::show(const CardRules::Stats& stats)
{
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        TextBlinkController::stop(m_labels[i], std::to_string(stats[i]));
}

void StatLabels::showGains(const CardRules::Stats& from, const CardRules::Stats& to)
{
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        // The stop comes first for each label, so an earlier blink ends even where there is no
        // gain now. The difference is taken in 64 bits because that of two ints far apart could
        // overflow; 100 to 112 gives "+12".
        TextBlinkController::stop(m_labels[i],
                                  to[i] > from[i] ? fmt::format("+{}", std::int64_t{to[i]} - from[i]) : "");
        if (to[i] > from[i])
            BlinkController::startBlink(m_labels[i]);
    }
}

void StatLabels::count(const CardRules::Stats& from, const CardRules::Stats& to, float seconds)
{
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        CardLabels::count(m_labels[i], from[i], to[i], seconds);
}

void BlinkController::startBlink(Node* node)
{
    node->stopAllActions();
    node->runAction(blinking([] {}));
}

void TextBlinkController::startBlink(Label* label, std::string first, std::string second)
{
    stop(label, first);
    label->runAction(blinking([=] { label->setText(label->text() == first ? second : first); }));
}

void CardLabels::count(Label* label, int from, int to, float seconds)
{
    TextBlinkController::stop(label, std::to_string(from));
    // The cast drops the fraction, so 12.9 shows as 12. The largest int becomes 2147483648 as a
    // float, which needs the wider type.
    const auto show = [label](float value) { label->setText(std::to_string(static_cast<std::int64_t>(value))); };
    label->runAction(act::eased(act::tween(seconds, from, to, show), ease::out(0.5f)));
}

void TextBlinkController::stop(Label* label, std::string_view text)
{
    label->stopAllActions();
    // A fade that is cut short would leave the label half transparent.
    label->setOpacity(Node::kOpaque);
    label->setText(text);
}

void CardLabels::showName(Label* name, Label* growth, const CardVO& card)
{
    name->setText(card.m_name);
    name->setColor(CardResourceUtil::nameColor(card));
    growth->setText(CardResourceUtil::growthText(card.m_growth));
    TextAlignUtil::alignNameGrowText(name, growth, kGrowthGap);
}
