/*
 * Draws the team fight's overlay above the battle and the result popup after it. The scene layer
 * reads members and progress from the shared model and repaints when its refresh methods are
 * called; the fight's turn is given to it through setCurrentFighter. showFightBeginAnim runs the
 * count-in at normal speed, then restores the battle's speed and notifies the fight module that it
 * may go on. The popup reads the same model when entered and leads to the rewards or out.
 */
#include "NeedForFight/View/Layer/fightScene/NeedForFightSceneLayer.h"

#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Fight/Model/RoundProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/Layer/TeamFightViews.h"
#include "engine/action/Actions.h"
#include "engine/action/Scheduler.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

using namespace engine;
using namespace TeamFightViews;
using Notify = NeedForFightNotifications;

namespace {

constexpr Color kPassed{0, 255, 0};
constexpr Color kAhead{150, 150, 150};
constexpr auto kCountTimeline = "FightBeginCountAnim";

} // namespace

void NeedForFightMemberItem::bind(Binder& layout)
{
    layout.member("glowSprite", m_glow);
    layout.member("headPortrait", m_head);
    layout.member("koSprite", m_knockedOut);
    layout.member("nameLabel", m_name);
    layout.member("numSprite", m_number);
}

void NeedForFightMemberItem::setItemData(const qv_proto::TeamFightRoomActor& actor, int index)
{
    CharacterSourceUtil::showHead(m_head, static_cast<std::uint32_t>(actor.avatar));
    m_name->setText(ombrel_kbr::textOf(actor.actor_name));
    // Picture names count from 1: index 0 loads team_fighter_1.png. If loading fails, the sprite
    // keeps its earlier picture.
    const std::string number = formatText("UI/common/team_fighter_%d.png", index + 1);
    if (Texture* texture = TextureCache::instance().load(number))
        m_number->setTexture(texture);
    else
        logError("error, define getCacheTexture getTextureFailed! {}", number);
}

void NeedForFightMemberItem::setState(int state)
{
    // Values outside the enum are ignored, and the item keeps its last state.
    if (state < Done || state > Waiting)
        return;
    m_knockedOut->setVisible(state == Done);
    m_glow->setVisible(state == Fighting);
    // The normal shader is put back for the other two states, so a member who was grey can be
    // shown as waiting or fighting again.
    for (Node* drawn : std::initializer_list<Node*>{m_head, m_number})
        if (state == Done)
            FilterUtil::setGray(drawn);
        else
            FilterUtil::resetToNormalShader(drawn);
}

Ref<NeedForFightSceneLayer> NeedForFightSceneLayer::create(bool letterboxed)
{
    return readLayout<NeedForFightSceneLayer, NeedForFightMemberItem>(letterboxed ? kLetterboxedLayout : kLayout);
}

void NeedForFightSceneLayer::bind(Binder& layout)
{
    layout.members("member{}", m_members);
    layout.member("lbCurRoundCount", m_roundCount);
    layout.member("btnSkip", m_skip);
    layout.selector("onSkipClick", &NeedForFightSceneLayer::_onSkipClick);
}

void NeedForFightSceneLayer::onLoaded()
{
    refreshItemData();
    // Hidden until EnableSkip(true) is called.
    m_skip->setVisible(false);
}

void NeedForFightSceneLayer::onExit()
{
    // A count-in that has not ended must not stay above the next scene.
    removeCount();
    Layer::onExit();
}

void NeedForFightSceneLayer::refreshItemData()
{
    for (int slot = 0; slot < std::ssize(m_members); ++slot) {
        m_members[slot]->setVisible(false);
        const auto actor = teamFight().getActorByIdx(slot);
        // An actor_rid of 0 marks an empty slot, whose item stays hidden.
        if (actor.actor_rid == 0)
            continue;
        m_members[slot]->setVisible(true);
        m_members[slot]->setItemData(actor, slot);
    }
    refreshPassRound();
}

// Repaints all marks from the number of records played. With 12 played, stage is 11 / 5 = 2: marks
// 0 and 1 are green with their sign, mark 2 is grey as the current one, and marks 3 to 5 stay
// hidden.
void NeedForFightSceneLayer::refreshPassRound()
{
    const int played = teamFight().getCurPlayProgress();
    m_roundCount->setText(formatText("%d", played));
    // The marks have the tags 4001 to 4006, and the parts inside add an offset to their mark's
    // tag: mark 4003 holds its sprite at 4103 and its passed sign at 4113.
    const auto markAt = [this](int index) { return childByTag<Node>(kFirstMarkTag + index); };
    const auto paint = [](Node* mark, int tag, bool passed) {
        if (auto* sprite = mark->childByTag<Node>(tag + kMarkSpriteOffset))
            sprite->setColor(passed ? kPassed : kAhead);
        if (auto* sign = mark->childByTag<Node>(tag + kMarkPassedOffset))
            sign->setVisible(passed);
        mark->setVisible(true);
    };
    for (int i = 0; i < kMarks; ++i)
        if (Node* mark = markAt(i)) {
            paint(mark, kFirstMarkTag + i, false);
            // Has to follow paint, which ends by making the mark visible.
            mark->setVisible(false);
        }
    // Division towards zero: records 0 to 5 are the first stage; beyond 30 all six are passed.
    const int stage = (played - 1) / kRecordsPerMark;
    // The cap matters once all marks are passed: 36 records give stage 7, but there are only six
    // marks to paint.
    for (int i = 0; i < std::min(stage, kMarks); ++i)
        if (Node* mark = markAt(i))
            paint(mark, kFirstMarkTag + i, true);
    // At stage 6 or beyond no mark is current, so none is painted grey over the passed ones.
    if (stage >= 0 && stage < kMarks)
        if (Node* mark = markAt(stage))
            paint(mark, kFirstMarkTag + stage, false);
}

// Slot 1 makes member 0 done, member 1 fighting and member 2 waiting. A slot of 3 shows all as
// done, and a negative one all as waiting.
void NeedForFightSceneLayer::setCurrentFighter(int slot)
{
    for (int i = 0; i < std::ssize(m_members); ++i)
        m_members[i]->setState(i < slot
                                   ? NeedForFightMemberItem::Done
                                   : (i == slot ? NeedForFightMemberItem::Fighting : NeedForFightMemberItem::Waiting));
}

void NeedForFightSceneLayer::EnableSkip(bool on)
{
    m_skip->setVisible(on);
    m_skip->setEnabled(on);
}

void NeedForFightSceneLayer::_onSkipClick()
{
    // Disabled at once so that further taps do nothing; the button stays visible until EnableSkip
    // changes it.
    m_skip->setEnabled(false);
    teamFight().setSkipFlag(true);
}

void NeedForFightSceneLayer::showFightBeginAnim()
{
    // The battle's speed is kept for _beginFight, and the count-in runs at scale 1. At double
    // speed its three seconds would pass in one and a half.
    m_frameSpeed = static_cast<float>(proxy<RoundProxy>().getCurrentFrameSpeed());
    Scheduler::instance().setTimeScale(1);
    runAction(act::sequence(
        {act::call([this] { _showCountAnim(); }), act::delay(kCountSeconds), act::call([this] { _beginFight(); })}));
}

void NeedForFightSceneLayer::_showCountAnim()
{
    const auto count = readLayout<Node>(kCountLayout);
    // Without the layout only the picture is missing: the sequence still reaches _beginFight after
    // the delay.
    if (!count)
        return;
    // Clears an earlier count first, so that at most one node carries kCountTag.
    removeCount();
    Director::instance().overlay()->addChild(count, kCountZOrder, kCountTag);
    playTimeline(count, kCountTimeline);
}

void NeedForFightSceneLayer::_beginFight()
{
    // Speed and overlay are put in order before the notification, so its receivers find the battle
    // at its own speed and the count gone.
    Scheduler::instance().setTimeScale(m_frameSpeed);
    removeCount();
    mvc::send(ModuleNames::FIGHT, Notify::NFF_SHOW_FIGHT_BEGIN_ANIM_END);
}

// The count hangs on the director's overlay and not on this layer, so it doesn't go away with the
// layer and has to be found by its tag.
void NeedForFightSceneLayer::removeCount()
{
    if (Node* overlay = Director::instance().overlay())
        overlay->removeChildByTag(kCountTag);
}

Ref<TFFightResultLayer> TFFightResultLayer::createTFFightResultLayer()
{
    return readLayout<TFFightResultLayer>(kLayout);
}

void TFFightResultLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("lbroundNumber", m_roundNumber);
    layout.member("lbCircleNumber", m_circleNumber);
    layout.member("lbrewardNumber", m_rewardNumber);
    layout.member("btnGoReward", m_goReward);
    layout.member("btnQuit", m_quit);
    layout.selector("onGoRewardClick", &TFFightResultLayer::onGoRewardClick);
    layout.selector("onQuitClick", &TFFightResultLayer::onQuitClick);
}

void TFFightResultLayer::onEnter()
{
    PopupLayer::onEnter();
    const auto& model = teamFight();
    const auto& status = model.status;
    m_roundNumber->setText(formatText("%d", status.combat_num));
    m_circleNumber->setText(formatText("%d", model.getCombatRound()));
    m_rewardNumber->setText(formatText("%d", status.reward_rounds));
    // The two conditions exclude each other: with 3 reward rounds only the reward button shows,
    // with 0 only the quit button.
    m_goReward->setVisible(status.reward_rounds > 0);
    m_quit->setVisible(status.reward_rounds <= 0);
}

void TFFightResultLayer::onGoRewardClick()
{
    // The scheduler is shared by the whole game, so the battle's speed would otherwise carry over
    // into the next screen.
    Scheduler::instance().setTimeScale(1);
    close();
    post(Notify::SHOW_TEAM_FIGHT_REWARD_LAYER);
}

void TFFightResultLayer::onQuitClick()
{
    Scheduler::instance().setTimeScale(1);
    // Nothing after close() touches the popup's members, so it doesn't matter whether closing
    // releases it.
    close();
    leaveAfterTheFights();
}
