/*
 * Drives the two chests of a chapter, from the star counts shown beside them to the request that
 * claims a reward. Entering the scene fixes the chapter and hides the node until refresh() is
 * called. A tap marks the chest taken in the model first and plays its animation, and the request
 * leaves when a timer ends or the node exits, whichever comes first. Each chest's isRequestDue
 * flag links these steps and keeps the request from being sent twice.
 */
#include "Quest/View/QuestLevelTreasure.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/LevelButton.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"

#include <numeric>

using namespace engine;

namespace {

constexpr int kLargestCountShown = 100;
constexpr float kOpeningSeconds = 1.3f;
constexpr Vec2 kGlowOffset{0, -20};
constexpr int kGlowZ = -2;

int levelsWithStars(int fewest)
{
    return static_cast<int>(
        std::ranges::count_if(proxy<QuestProxy>().m_levelStars, [fewest](int stars) { return stars >= fewest; }));
}

} // namespace

void RewardBubble::bind(Binder& layout)
{
    layout.member("countLabel", m_countLabel);
}

void RewardBubble::setCountLabel(int count)
{
    setVisible(count > 0);
    // A count of 100 is still written out; 101 and above become "N".
    m_countLabel->setText(count > kLargestCountShown ? "N" : std::to_string(count));
}

void QuestLevelTreasure::bind(Binder& layout)
{
    layout.member("questPassTreasureO", m_pass.opened);
    layout.member("questPassTreasureC", m_pass.closed);
    layout.member("btnPastTreasure", m_pass.button);
    layout.member("passQuestNum", m_pass.count);
    layout.selector("onOpenPastTreasureClicked", [this] { open(m_pass); });
    layout.member("fullStarTreasureO", m_star.opened);
    layout.member("fullStarTreasureC", m_star.closed);
    layout.member("btnStarTreasure", m_star.button);
    layout.member("fullStarNum", m_star.count);
    layout.selector("onOpenStarTreasureClicked", [this] { open(m_star); });
}

void QuestLevelTreasure::onEnter()
{
    Node::onEnter();
    m_drama = proxy<QuestProxy>().viewedDrama();
    setTreasureInvisible();
}

void QuestLevelTreasure::onExit()
{
    sendRequest(m_pass);
    sendRequest(m_star);
    Node::onExit();
}

void QuestLevelTreasure::refresh()
{
    const auto& stars = proxy<QuestProxy>().m_levelStars;
    setVisible(true);
    // The chests count differently: levels with 3, 1 and 0 stars add 2 to the first and 4 to the
    // second.
    show(m_pass, levelsWithStars(1), QuestProxy::kLevelsPerDrama);
    show(m_star, std::reduce(stars.begin(), stars.end()), QuestProxy::kLevelsPerDrama * QuestProxy::kFullStars);
}

void QuestLevelTreasure::show(Chest& chest, int gathered, int needed)
{
    const DramaRewards rewards = proxy<QuestProxy>().rewardsOf(m_drama);
    // A due request counts as taken too, so the chest stays shut to taps until sendRequest()
    // clears the flag, whatever the model says meanwhile.
    const bool isTaken = rewards.isTaken(chest.treasure) || chest.isRequestDue;
    chest.button->setEnabled(!isTaken);
    chest.closed->setVisible(!isTaken);
    chest.opened->setVisible(isTaken);
    chest.count->setText(fmt::format("{}/{}", gathered, needed));

    const bool isReady = rewards.isReady(chest.treasure);
    // Made once, when the reward is first ready; later refreshes only show or hide it.
    if (isReady && !chest.glow) {
        const auto glow = LevelButton::makeGlow(chest.closed->position() + kGlowOffset);
        addChild(glow, kGlowZ);
        glow->play();
        chest.glow = glow;
    }
    if (chest.glow)
        chest.glow->setVisible(isReady);
}

void QuestLevelTreasure::open(Chest& chest)
{
    if (levelsWithStars(chest.starsNeeded) < QuestProxy::kLevelsPerDrama)
        return floatRefusal(tr(chest.refusalKey, "quest"));

    proxy<QuestProxy>().setTreasureTaken({m_drama, chest.treasure}, true);
    // Must be set before refresh(), which reads it, and before the timer, whose sendRequest() does
    // nothing without it.
    chest.isRequestDue = true;
    refresh();
    mvc::send(ModuleNames::QUEST, QuestNotifications::REFRESH_REWARDS);
    if (const auto animation = readLayout(chest.animationFile)) {
        animation->setPosition(chest.closed->position());
        addChild(animation);
    }
    after(kOpeningSeconds, [this, &chest] {
        sendRequest(chest);
        reportGuidedTouch();
    });
}

void QuestLevelTreasure::sendRequest(Chest& chest) const
{
    // Clears the flag as it tests it, so of the timer and onExit() only the first to come sends.
    if (!std::exchange(chest.isRequestDue, false))
        return;
    auto& quest = proxy<QuestProxy>();
    if (NetRequest::sendRealDungeonRewardReq(m_drama, static_cast<std::uint8_t>(chest.treasure))) {
        quest.m_treasureRequests.add({m_drama, chest.treasure});
        return;
    }
    // Nothing will answer, so the chest is offered again.
    quest.setTreasureTaken({m_drama, chest.treasure}, false);
    // Sent after the model is set back, so that listeners read the chest as untaken.
    mvc::send(ModuleNames::QUEST, QuestNotifications::REFRESH_TREASURE);
}
