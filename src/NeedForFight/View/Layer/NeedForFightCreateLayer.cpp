/*
 * Shows the fight room to its leader and its members, with one layout whose nodes are shown or
 * hidden by role. The room's data lives in NeedForFightProxy: button handlers send requests or set
 * flags there, and the update methods redraw from it. A regular tick runs the countdowns and
 * notices when the room's life has ended. Every way out of a vanished room goes through
 * leaveTheGoneRoom, which sets m_leaving so that it happens once. The advert box is built on first
 * use and has to exist before text is put into it.
 */
#include "NeedForFight/View/Layer/NeedForFightCreateLayer.h"

#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/TextFields.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/Layouts.h"
#include "Friend/Model/FriendProxy.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/Controller/RoomReplies.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/Layer/TeamFightViews.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/base/Utf8.h"
#include "engine/input/InputMethod.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/EditBox.h"
#include "net/service/NetRequest.h"

#include <fmt/printf.h>

using namespace engine;
using namespace qv_proto;
using namespace TeamFightViews;
using ombrel_kbr::textOf;
using Notify = NeedForFightNotifications;

namespace {

constexpr int kDescZOrder = 1001;
// Seconds for which the tip can be read before the screen changes.
constexpr float kLeaveDelay = 1;
// Has to be the same byte that fliterRoomIdFromChatMsg looks for, or adverts would show up as
// plain text.
constexpr char kAdvertMark = '\x01';
// Room 57 with the text "go" becomes byte 1, "57", byte 1, "go[/168]". The reader cuts off
// everything up to the second mark, so the tail stays in the message.
constexpr const char* kAdvertFormat = "%c%d%c%s[/168]";
constexpr Color kAdvertText{0, 255, 0};
constexpr float kKeyboardSettle = 0.2f, kKeyboardMove = 0.3f, kKeyboardLift = 250;

} // namespace

Ref<NeedForFightCreateLayer> NeedForFightCreateLayer::create()
{
    return readLayout<NeedForFightCreateLayer>(kLayout);
}

// Ties the layout's names to fields and handlers. The strings have to match the layout's own, and
// the numbered ones are built in the loop.
void NeedForFightCreateLayer::bind(Binder& layout)
{
    layout.member("hardLowSprite", m_hardLowSprite);
    layout.member("hardHighSprite", m_hardHighSprite);
    layout.member("lbTeamLevel", m_teamLevel);
    layout.member("lbChallengeCount", m_challengeCount);
    layout.member("spAvatarLeader", m_leaderAvatar);
    layout.member("lbLeaderName", m_leaderName);
    layout.member("lbLeaderLevel", m_leaderLevel);
    layout.member("lbLeaderGS", m_leaderGearScore);
    for (int i = 0; i < std::ssize(m_members); ++i) {
        MemberSlot& slot = m_members[i];
        // The number serves both the layout and the room: slot 0 is the leader's, so m_members[0]
        // is spMember1 and shows the actor in room slot 1.
        const int n = i + 1;
        layout.member(fmt::format("spMember{}", n), slot.filled);
        layout.member(fmt::format("spEmptyMember{}", n), slot.empty);
        layout.member(fmt::format("spAvatarMember{}", n), slot.avatar);
        layout.member(fmt::format("lbMember{}Name", n), slot.name);
        layout.member(fmt::format("lbMember{}Level", n), slot.level);
        layout.member(fmt::format("lbMember{}GS", n), slot.gearScore);
        layout.member(fmt::format("spReadyMember{}", n), slot.ready);
        layout.member(fmt::format("spUnReadyMember{}", n), slot.unready);
        layout.member(fmt::format("spReadyBgMember{}", n), slot.readyBg);
        layout.member(fmt::format("spUnReadyBgMember{}", n), slot.unreadyBg);
        layout.member(fmt::format("btnKickMember{}", n), slot.kick);
        layout.member(fmt::format("btnInvite{}", n), slot.invite);
        layout.selector(fmt::format("onInvite{}", n), &NeedForFightCreateLayer::askForFriendsToInvite);
        layout.selector(fmt::format("onBtnClick_KickMember{}", n), [this, n] {
            // The slot is read at the click, not when the handler is bound, because its member may
            // have changed or left since.
            if (const auto member = teamFight().getActorByIdx(n); member.actor_rid != 0)
                NetRequest::sendNFFKickReq(member.actor_rid);
        });
    }
    layout.member("btnPrepare", m_prepare);
    layout.member("btnLeaveRoom", m_leaveRoom);
    layout.member("btnDismissRoom", m_dismissRoom);
    layout.member("btnStartFight", m_startFight);
    layout.member("btnSendToCharRoom", m_sendToChatRoom);
    layout.member("spChatMember", m_chatMember);
    layout.member("spChatLeader", m_chatLeader);
    layout.member("ndLeaderMisc", m_leaderMisc);
    layout.member("ndMemberMisc", m_memberMisc);
    layout.member("ndDesc", m_desc);
    layout.member("spLockCheck", m_lockCheck);
    layout.member("spAutoCheck", m_autoCheck);
    layout.member("lbLeaderMessage", m_leaderMessage);
    layout.member("lbMemberMessage", m_memberMessage);
    layout.member("lbCountDownLeader", m_countDownLeader);
    layout.member("lbCountDownMember", m_countDownMember);
    layout.member("ndAutoFightCD", m_autoFightCDNode);
    layout.member("lbAutoFightCD", m_autoFightCD);
    layout.member("ndAutoFightCDMember", m_autoFightCDMemberNode);
    layout.member("lbAutoFightCDMember", m_autoFightCDMember);
    layout.member("ndAutoReadyCD", m_autoReadyCDNode);
    layout.member("lbAutoReadyCD", m_autoReadyCD);
    layout.selector("onNavigationClick", &NeedForFightCreateLayer::goBack);
    layout.selector("onBackHomeClick", &NeedForFightCreateLayer::navigate);
    layout.selector("onChatSend", &NeedForFightCreateLayer::onChatSend);
    layout.selector("onBtnClick_AutoFight", [this] {
        // A local choice: no request is sent, so the mark is redrawn at once.
        teamFight().setAutoFightFlag(!teamFight().getAutoFightFlag());
        updateAutoFightBtn();
    });
    layout.selector("onBtnClick_DismissRoom", [] { NetRequest::sendNFFLeaveRoomReq(); });
    layout.selector("onBtnClick_LeaveRoom", [] { NetRequest::sendNFFLeaveRoomReq(); });
    layout.selector("onBtnClick_StartFight", &NeedForFightCreateLayer::onStartFight);
    layout.selector("onBtnClick_Prepare", &NeedForFightCreateLayer::onPrepare);
    layout.selector("onBtnClick_LockRoom", &NeedForFightCreateLayer::onLockRoom);
}

void NeedForFightCreateLayer::onEnter()
{
    GameScreen::onEnter();
    // Has to be undone in onExit, or the keyboard would go on moving a screen that is no longer
    // shown.
    InputMethod::instance().viewHeightChanged.connect(this, &NeedForFightCreateLayer::winChangeCallbackHandler);
    showDifficulty();
    m_desc->setVisible(true);
    m_desc->setZOrder(kDescZOrder);
    showRole();
    _updateRoomInfo();
    updateLockRoomBtn();
    updateAutoFightBtn();
    // Fills the countdowns now, since the scheduled call comes only after a first interval.
    _updateRoomCDS();
    schedule(&NeedForFightCreateLayer::_updateRoomCDS, kTickSeconds);
}

void NeedForFightCreateLayer::onExit()
{
    InputMethod::instance().viewHeightChanged.disconnect(this);
    unschedule(&NeedForFightCreateLayer::_updateRoomCDS);
    GameScreen::onExit();
}

// Up to 4 cards the label reads "1-4" whatever the number, so 3 cards show "1-4" with the low
// sprite. Above that it shows the number itself, with the high sprite for Difficulty::High and no
// sprite in between.
void NeedForFightCreateLayer::showDifficulty()
{
    m_hardLowSprite->setVisible(false);
    m_hardHighSprite->setVisible(false);
    const int cards = proxy<TacticProxy>().getTeamCount();
    m_teamLevel->setText(formatText("%d", cards));
    if (cards <= 4) {
        m_teamLevel->setText(formatText("%d-%d", 1, 4));
        m_hardLowSprite->setVisible(true);
    } else if (difficultyOf(cards) == Difficulty::High) {
        m_hardHighSprite->setVisible(true);
    }
}

void NeedForFightCreateLayer::showRole()
{
    // The list's type is spelt out because the nodes are of different classes, from which no
    // common type could be deduced.
    for (Node* leaderOnly : std::initializer_list<Node*>{m_dismissRoom, m_startFight, m_chatLeader, m_leaderMisc})
        leaderOnly->setVisible(m_leader);
    for (Node* memberOnly : std::initializer_list<Node*>{m_chatMember, m_prepare, m_leaveRoom, m_memberMisc})
        memberOnly->setVisible(!m_leader);
    m_countDownLeader->setVisible(m_leader);
    m_countDownMember->setVisible(!m_leader);
}

// Redraws the room, or starts the way out if the player's id is in none of its slots. A room with
// an id but without the player counts as a kick even if it was never shown here.
void NeedForFightCreateLayer::_updateRoomInfo()
{
    auto& model = teamFight();
    // A reference into the model, not a copy: after leaveTheGoneRoom below, the same name reads an
    // emptied room, and the message label is cleared with it.
    const TeamFightRoomInfo& room = model.getRoomInfo();
    const auto& members = room.actor_list;
    const bool inRoom = std::ranges::any_of(
        members, [](const TeamFightRoomActor& member) { return member.actor_rid == PlayerProxy::ACTOR_ID; });
    // The room itself follows the reply that opens this screen; until it has come, nobody has been kicked. Once it
    // has, no room is a room gone, as a fresh look after a repair may find.
    if (room.room_id == 0 && !m_leaving && !m_roomShown)
        return;
    if (inRoom) {
        m_roomShown = true;
        // A start that the server refused leaves the room as it was, and the leader may try again.
        m_startFight->setEnabled(true);
        // Once asked for, a ready stays: the button is off until a refusal.
        m_prepare->setEnabled(!model.readyRequested && !model.isMemberReady(PlayerProxy::ACTOR_ID));
        fillLeader(members[0]);
        for (int i = 0; i < std::ssize(m_members); ++i)
            fillMember(m_members[i], members[i + 1]);
    } else {
        leaveTheGoneRoom("KickTips");
    }
    m_memberMessage->setText(std::string(utf8::prefix(textOf(room.message), kMostMessageCharacters)));
    // The countdowns of a room that has just come show at once, not at the next tick.
    _updateRoomCDS();
}

void NeedForFightCreateLayer::fillLeader(const TeamFightRoomActor& leader)
{
    showPlayer({m_leaderAvatar, m_leaderName, m_leaderLevel, m_leaderGearScore}, leader);
}

void NeedForFightCreateLayer::fillMember(MemberSlot& slot, const TeamFightRoomActor& member)
{
    const bool empty = member.actor_rid == 0;
    slot.empty->setVisible(empty);
    slot.filled->setVisible(!empty);
    // Inviting and kicking are the leader's: an empty slot offers the first, a taken one the
    // second.
    slot.invite->setVisible(empty && m_leader);
    slot.kick->setVisible(!empty && m_leader);
    if (empty)
        return;
    showPlayer({slot.avatar, slot.name, slot.level, slot.gearScore}, member);
    const bool ready = member.is_ready != 0;
    slot.ready->setVisible(ready);
    slot.readyBg->setVisible(ready);
    slot.unready->setVisible(!ready);
    slot.unreadyBg->setVisible(!ready);
}

// Empties the model, shows the tip and opens the main screen after kLeaveDelay. m_leaving is set
// before leaveRoom emits its signal, so an update set off by that can't enter here a second time.
void NeedForFightCreateLayer::leaveTheGoneRoom(std::string_view tip)
{
    // Every tick and every update would start the way out again.
    if (std::exchange(m_leaving, true))
        return;
    teamFight().leaveRoom();
    floatTeamFightTip(tip);
    runAction(act::sequence({act::delay(kLeaveDelay), act::call([this] { _backToMain(); })}));
}

void NeedForFightCreateLayer::_backToMain()
{
    post(Notify::SHOW_NEED_FOR_FIGHT_LAYER);
}

// Redraws what depends on the lock byte. While it is set, the advert box and the send button work;
// while it is 0, the check mark shows and both are off.
void NeedForFightCreateLayer::updateLockRoomBtn()
{
    auto& model = teamFight();
    const TeamFightRoomInfo& room = model.getRoomInfo();
    const bool isPublic = model.getLockRoomFlag();
    m_lockCheck->setVisible(!isPublic);
    makeAdvertBox();
    // The box is the leader's: a member reads the message in its own label.
    m_advertBox->setVisible(m_leader);
    m_sendToChatRoom->setEnabled(isPublic);
    m_advertBox->setEnabled(isPublic);
    const std::string_view message = textOf(room.message);
    // With the byte set, even an empty message is shown, which clears the box. With the byte at 0
    // and no message yet, the leader's screen picks one and sends it, while a member's screen does
    // nothing.
    if (isPublic || !message.empty())
        m_advertBox->setText(message);
    else if (m_leader)
        sendDefaultMessage();
}

void NeedForFightCreateLayer::makeAdvertBox()
{
    // The lock is redrawn many times, and each further box would be laid over the last.
    if (m_advertBox)
        return;
    // The box takes over the label's size, font, anchor, position and parent, and the label is
    // then hidden, so the layout still decides where the text goes.
    m_advertBox = make<EditBox>(m_leaderMessage->contentSize());
    m_advertBox->setFont(m_leaderMessage->fontName(), std::trunc(m_leaderMessage->fontSize()));
    m_advertBox->setAnchor(m_leaderMessage->anchor());
    m_advertBox->setPosition(m_leaderMessage->position());
    m_advertBox->setFontColor(kAdvertText);
    m_advertBox->setText("");
    m_advertBox->setMaxLength(kMostAdvertCharacters);
    m_leaderMessage->parent()->addChild(m_advertBox, m_leaderMessage->zOrder());
    m_leaderMessage->setVisible(false);
}

void NeedForFightCreateLayer::sendDefaultMessage()
{
    // A random value of 0 gives message 1. The min covers a value of exactly 1, which would
    // otherwise give one number too many.
    const int n = std::min(1 + static_cast<int>(kDefaultMessages * randomFloat()), kDefaultMessages);
    const std::string key = formatText("RoomMessage_%d", n);
    // Without a text for the number, nothing is shown or sent.
    if (!StringSetting::instance().hasString(key, kTexts))
        return;
    const std::string& text = tr(key, kTexts);
    m_advertBox->setText(text);
    // Once the room comes back with this message, updateLockRoomBtn shows it instead of picking
    // another.
    NetRequest::sendNFFRoomMessageReq(text);
}

void NeedForFightCreateLayer::updateAutoFightBtn()
{
    m_autoCheck->setVisible(teamFight().getAutoFightFlag());
}

void NeedForFightCreateLayer::askForFriendsToInvite()
{
    proxy<FriendProxy>().reloadFriendData();
    NetRequest::sendNFFGetFriendLstReq();
}

void NeedForFightCreateLayer::_disableReadyBtn()
{
    // The button stays off until _updateRoomInfo works out its state again.
    m_prepare->setEnabled(false);
}

void NeedForFightCreateLayer::_updateRoomCDS()
{
    const auto& model = teamFight();
    // All three are hidden first, so each branch below only has to show what applies, and a
    // countdown that has ended disappears by itself.
    m_autoReadyCDNode->setVisible(false);
    m_autoFightCDNode->setVisible(false);
    m_autoFightCDMemberNode->setVisible(false);
    // A room that the player is leaving counts down to nothing.
    if (m_leaving)
        return;
    const bool ready = model.isReadyForFight();
    // Widened before the addition, so that a late time can't overflow an int.
    const int untilStart = secondsUntil(std::int64_t{model.allReadyTS} + kReadyWaitSeconds);
    // With auto-fight on, the leader sees no wait, because the fight is to start as soon as the
    // room is ready.
    if (m_leader && !model.getAutoFightFlag() && ready && untilStart > 0) {
        m_autoFightCD->setText(CountDownHelper::minutesText(untilStart));
        m_autoFightCDNode->setVisible(true);
    }
    if (!m_leader) {
        if (ready && untilStart > 0) {
            m_autoFightCDMember->setText(CountDownHelper::minutesText(untilStart));
            m_autoFightCDMemberNode->setVisible(true);
        }
        const int untilReady = secondsUntil(std::int64_t{model.enterRoomTS} + kAutoReadySeconds);
        if (!model.isMemberReady(PlayerProxy::ACTOR_ID) && untilReady > 0) {
            m_autoReadyCD->setText(CountDownHelper::minutesText(untilReady));
            m_autoReadyCDNode->setVisible(true);
        }
    }
    // A room that hasn't come yet has a destroy_ts of 0, which would read as long expired and send
    // the player out at once.
    if (model.status.room_info.room_id == 0)
        return;
    const int lifetime = secondsUntil(model.status.room_info.destroy_ts);
    // With destroy_ts at 1000, second 999 still shows a countdown of 1, and second 1000 starts the
    // way out.
    if (lifetime >= 1)
        (m_leader ? m_countDownLeader : m_countDownMember)->setText(CountDownHelper::minutesText(lifetime));
    else
        leaveTheGoneRoom("RoomTimeoutTips");
}

void NeedForFightCreateLayer::onStartFight()
{
    if (!teamFight().isReadyForFight()) {
        floatRefusal(tr("MemberNoReadyTips", kTexts));
        return;
    }
    // The button goes off only if the request went out. The next _updateRoomInfo that finds the
    // player in the room turns it on again.
    if (NetRequest::sendTeamFightStartReq())
        m_startFight->setEnabled(false);
}

void NeedForFightCreateLayer::onPrepare()
{
    auto& model = teamFight();
    if (model.readyRequested || model.isMemberReady(PlayerProxy::ACTOR_ID))
        return;
    askToBeReady();
    // The flag is checked again because asking may not have set it, and then the button has to
    // stay usable.
    if (model.readyRequested)
        _disableReadyBtn();
}

void NeedForFightCreateLayer::onLockRoom()
{
    auto& model = teamFight();
    const bool wanted = !model.getLockRoomFlag();
    // The lock itself isn't flipped here. The wish is kept in requestedLock until the reply, and
    // only when the request was sent, so a failed send leaves no wish behind.
    if (NetRequest::sendNFFRoomPublicReq(wanted))
        model.requestedLock = wanted;
}

void NeedForFightCreateLayer::onChatSend()
{
    auto& model = teamFight();
    const int now = serverNow();
    // The negated time until a past moment is the time since it. An advert exactly
    // kAdvertPauseSeconds old still blocks, and one second later the next may go. A time of 0, for
    // none sent yet, lies far enough back to pass.
    if (-secondsUntil(model.getLastChatSendTS()) <= kAdvertPauseSeconds) {
        floatRefusal(tr("SendTooFastTips", kTexts));
        return;
    }
    const std::string text = m_advertBox ? m_advertBox->text() : std::string();
    // The chat knows an advert by the marks around the room's id.
    const std::string advert = fmt::sprintf(kAdvertFormat, kAdvertMark, model.getRoomInfo().room_id, kAdvertMark, text);
    // The limit counts the marks, the id and the tail as well as the text, so an advert that is
    // too long loses its tail first.
    NetRequest::sendChatMessageReq(kChatChannel, utf8::cutToBytes(advert, kMostAdvertBytes));
    // The room gets the player's text alone, without marks or tail.
    NetRequest::sendNFFRoomMessageReq(text);
    floatTeamFightTip("SendRoomMessageTips");
    model.setLastChatSendTS(now);
}

// The player leaves the screen but not the room. The leader's auto-fight and a member's request to
// be ready let the fight go ahead with nobody there to press the buttons.
void NeedForFightCreateLayer::stayInTheRoom()
{
    if (m_leader)
        teamFight().setAutoFightFlag(true);
    else
        askToBeReady();
}

void NeedForFightCreateLayer::goBack()
{
    stayInTheRoom();
    goToActivityHub();
}

void NeedForFightCreateLayer::navigate()
{
    stayInTheRoom();
    goHome();
}

// Moves the whole screen so that the keyboard doesn't cover the advert box, and back down once it
// has closed.
void NeedForFightCreateLayer::winChangeCallbackHandler(int fullHeight, int visibleHeight)
{
    // Nothing to lift without the box, and no share of a window without height.
    if (!m_advertBox || fullHeight <= 0)
        return;
    // Ends a move still under way, so that two moves don't pull at the position together.
    stopAllActions();
    // A visible height equal to the frame's means that the keyboard is closed, so the screen
    // returns to y 0 after a short settling time.
    if (static_cast<float>(visibleHeight) == Director::instance().frameSize().height) {
        runAction(act::sequence({act::delay(kKeyboardSettle), act::moveTo(kKeyboardMove, {position().x, 0})}));
        return;
    }
    // With a cover of 700 and a scale of 2, the screen moves to 700 - 2 * 250 = 200.
    const float y = keyboardCover(fullHeight, visibleHeight) - Global::g_scale * kKeyboardLift;
    runAction(act::moveTo(kKeyboardMove, {position().x, y}));
}
