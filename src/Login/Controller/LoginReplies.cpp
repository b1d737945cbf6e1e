/*
 * Leads the player from the answer to the account login to the home screen or back into a fight.
 * An account without a character goes through the question about a guest account and the opening
 * story; one with a character sends the login request whose answer GetLoginAckCMD takes. That
 * command fills the proxies first and picks the next screen last, because the choice depends on
 * what was stored. The commands hand state to each other through PlayerProxy, LoginProxy, NetProxy
 * and CinematicProxy.
 */
#include "Login/Controller/LoginReplies.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Home/Model/GoodsProxy.h"
#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Controller/InitNetServiceCMD.h"
#include "Main/Model/NetProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "engine/io/Numbers.h"
#include "net/service/KBRProtoCodec.h"
#include "net/service/NetRequest.h"
#include "platform/Device.h"
#include "platform/PlatformAPI.h"

using namespace qv_proto;

namespace {

// Rows of the tutorials' main sequence.
constexpr int kNoTrigger = 0, kOpeningStory = 1, kFirstLesson = 2;
/// Where the player stood in a level of a campaign when the last session ended.
enum class FightState { None = 0, ResultDue = 1, Lost = 2, Revived = 3 };
constexpr int kChannelWantingDeviceInfo = 10000454;
constexpr int kDeviceInfoZone = 1;

// The encoder of requests keeps its own copy of the id, so both are set together.
void setActorId(std::uint64_t id)
{
    PlayerProxy::ACTOR_ID = proto::KBRProtoEncoder::actor_id = id;
}

void moveTutorialTo(int trigger)
{
    proxy<CinematicProxy>().setProgress(trigger);
    proxy<CinematicProxy>().setCurTrigger(trigger);
}

void startTutorialOrOpenHome()
{
    CinematicVO event(CinematicEvent::Login, SceneId::Home);
    // Home is not opened directly but travels with the event as its fallback, so that a tutorial
    // can come first.
    event.m_fallback = [] { mvc::send(ModuleNames::LOGIN, LoginNotifications::OPEN_HOME); };
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_TRIGGER, event);
}

void reportDevice()
{
    const PlatformAPI& platform = PlatformAPI::instance();
    engine::logDebug("channelid {}", platform.channelId());
    if (platform.channelId() == kChannelWantingDeviceInfo || platform.platformType() == PlatformType::IOS) {
        NetRequest::sendUserDeviceInfoReq(platform.channelId(), kDeviceInfoZone, DeviceInfoCollector::getMacAddress(),
                                          DeviceInfoCollector::getDeviceId());
    }
}

void _parseSweepsData(const ActorLoginAck& ack)
{
    // A sweep matters while it runs, and also once it has ended with its result not yet sent.
    // Stage 5 with is_send_last_result at 0 is such a result; stage 0 means that there is none.
    const bool isResultDue = ack.is_send_last_result != 1 && ack.clean_up_stage_id != 0;
    if (!isResultDue && !ack.clean_up_is_running)
        return;
    proxy<QuestProxy>().m_sweepLevel = ack.clean_up_stage_id;
    proxy<QuestProxy>().m_isSweeping = true;
}

void _getGoodsList(const ActorLoginAck& ack)
{
    auto& bag = proxy<GoodsProxy>();
    for (const Goods& item : ack.each_items())
        bag.addGoodsInfo(item);
    for (const Goods& chest : ack.each_chests())
        bag.addChestInfo(chest);
}

/// Lessons that this device has not shown are of no use to one who has played on another.
void dropOutgrownTutorial()
{
    auto& tutorials = proxy<CinematicProxy>();
    // Only the trigger is cleared; the stored progress stays at the first lesson.
    if (tutorials.getProgress() == kFirstLesson && proxy<QuestProxy>().m_curLevel > QuestProxy::kFirstLevel)
        tutorials.setCurTrigger(kNoTrigger);
}

bool wasInterruptedInAFight(const ActorLoginAck& ack)
{
    // Without both ids, or without a row for the stage, no fight counts as interrupted.
    const auto* plot = ack.dungeon_id != 0 && ack.combat_id != 0 ? configRow<qv_res::Plot>(ack.stage_id) : nullptr;
    const FightState state{ack.state};
    // Any combat but the last of the plot counts, whatever the state; the last counts only if lost
    // or revived. If the plot ends with 30, combat 20 is always an interruption, while 30 with
    // ResultDue is left to showDueResult.
    return plot && (ack.combat_id != plot->endID || state == FightState::Lost || state == FightState::Revived);
}

void selectLevel(const ActorLoginAck& ack)
{
    proxy<QuestProxy>().m_selectedDrama = ack.dungeon_id;
    proxy<QuestProxy>().m_selectedLevel = ack.stage_id;
}

void showDueResult(const ActorLoginAck& ack)
{
    auto& fight = proxy<RoundProxy>();
    if (EliteQuestProxy::isEliteLevel(ack.stage_id)) {
        proxy<EliteQuestProxy>().m_locateLevel = ack.stage_id;
        fight.m_fightType = FightType::Elite;
    } else {
        selectLevel(ack);
    }
    // The fight is described in full before SHOW_FIGHT goes out, since the notification itself
    // carries nothing.
    fight.m_isResume = true;
    fight.m_dungeonId = ack.dungeon_id;
    fight.m_stageId = ack.stage_id;
    mvc::send(ModuleNames::FIGHT, FightNotifications::SHOW_FIGHT);
}

} // namespace

// Chooses the next step once the actor id is known: the opening story for an account without a
// character, the short request for a session that was logged in before, or else the full login.
// The progress is read first because the branches change or test it.
void GetZaphLoginAckCMD::initLogin(bool needCreateActor, std::uint64_t actorId)
{
    setActorId(actorId);
    proxy<CinematicProxy>().readProgress();
    if (needCreateActor) {
        moveTutorialTo(kOpeningStory);
        return mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::SHOW_BEGIN_LAYER);
    }
    if (proxy<NetProxy>().m_loggedIn)
        return InitNetServiceCMD::sendQuackLoginRequest();
    // The account has a character, so the opening story is over: a device still at row 1 goes on
    // with row 2.
    if (proxy<CinematicProxy>().getProgress() == kOpeningStory)
        moveTutorialTo(kFirstLesson);
    NetRequest::sendLoginRequest();
}

void GetZaphLoginAckCMD::onReply(const ZaphAccountLoginAck&)
{
    proxy<LoginProxy>().m_isLogining = false;
}

void GetZaphLoginAckCMD::onSuccess(const ZaphAccountLoginAck& ack)
{
    const PlatformAPI& platform = PlatformAPI::instance();
    const bool mayHaveBeenGuest = ack.need_create_actor && !platform.isGuestMode() && platform.isCanGuestLogin();
    if (!mayHaveBeenGuest)
        return initLogin(ack.need_create_actor, ack.actor_id);
    // Set here because initLogin is put off; QueryAccountAckCMD later passes this ACTOR_ID on to
    // it.
    setActorId(ack.actor_id);
    NetRequest::sendQueryAccountReq(DeviceInfoCollector::getEncodeDeviceId());
}

void QueryAccountAckCMD::onSuccess(const QueryAccountAck& ack)
{
    if (!ack.account_exist)
        return GetZaphLoginAckCMD::initLogin(true, PlayerProxy::ACTOR_ID);
    if (const std::string& question = tr("bindGuestTip", "preload"); !question.empty()) {
        showMessageBox(
            MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, question, this, &QueryAccountAckCMD::onBoxHandler));
    }
}

// Yes asks for the guest account to be bound, and a successful reply starts the login again. Any
// other button goes on to a new character.
void QueryAccountAckCMD::onBoxHandler(MessageBoxButton button)
{
    if (button == MB_BUTTON_YES)
        NetRequest::sendBindGuestAccountReq(DeviceInfoCollector::getEncodeDeviceId());
    else
        GetZaphLoginAckCMD::initLogin(true, PlayerProxy::ACTOR_ID);
}

void BindGuestAccountAckCMD::onSuccess(const BindGuestAccountAck&)
{
    InitNetServiceCMD::sendLoginRequest();
}

void LoginDefaultErrorMsgCMD::execute(const mvc::Notification&)
{
    mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_CREATE_ROLE_VIEW);
}

bool GenerateNameAckCMD::checkItoolsNickNameNotAutoCreate(std::string_view nickName)
{
    constexpr std::size_t kShortestNickName = 3;
    // The length, in bytes, is tested first, so substr(1) never meets an empty string, on which it
    // would throw. From "x123" the number 123 is read, which gives false; "ab" is too short and
    // gives true.
    return nickName.size() < kShortestNickName || engine::toInt(nickName.substr(1)) < 0;
}

void GenerateNameAckCMD::onReply(const GenerateNameAck& ack)
{
    auto& login = proxy<LoginProxy>();
    const auto names = ack.each_name_list();
    // The flag falls with the first reply, whether or not the name is replaced, so later replies
    // leave the nickname alone.
    if (std::exchange(m_isFirstReply, false) && checkItoolsNickNameNotAutoCreate(login.m_nickName))
        login.m_nickName = names.empty() ? std::string() : std::string(names.back());
    // The last name is the one that may have become the nickname, so it is left out: of A, B and C
    // the list keeps A and B. An empty reply is handled apart, as there is no element before its
    // end.
    login.m_randomNames.assign(names.begin(), names.empty() ? names.end() : names.end() - 1);
    mvc::send(ModuleNames::LOGIN, LoginNotifications::GET_NEW_NAMES);
}

void GetActorNewAckCMD::onSuccess(const ActorNewAck& ack)
{
    setActorId(ack.actor_id);
    startTutorialOrOpenHome();
}

void ActorNewTimeOutCMD::execute(const mvc::Notification&)
{
    floatRefusal(tr("createRoleUnanswered", "login"));
}

void ChooseFirstCardAckCMD::onSuccess(const ChooseFirstCardAck&)
{
    NetRequest::sendLoginRequest();
}

void GetLoginAckCMD::parseDungeonProgress(const dungeon_progress_list& progress)
{
    auto& campaign = proxy<QuestProxy>();
    campaign.initProgress(progress);
    // With progress the quest module is told of it; a player without any starts at the first level
    // of the first drama.
    if (progress.count != 0)
        return mvc::send(ModuleNames::QUEST, QuestNotifications::UPDATE_QUEST_STATE);
    campaign.m_curDrama = QuestProxy::kFirstDrama;
    campaign.m_curLevel = QuestProxy::kFirstLevel;
}

void GetLoginAckCMD::onSuccess(const ActorLoginAck& ack)
{
    reportDevice();
    // From here on initLogin takes the short way, and a later platform login no longer brings up
    // the choice of server.
    proxy<NetProxy>().m_loggedIn = true;
    proxy<LoginProxy>().m_isLogining = false;
    sendNotification(Notifications::INIT_PLAYER, ack);
    sendNotification(Notifications::INIT_FURNACE);
    PlatformAPI::instance().initPay();

    _parseSweepsData(ack);
    _getGoodsList(ack);
    parseDungeonProgress(ack.dungeonProgress);
    // Must follow parseDungeonProgress, as it compares the level that was reached in the campaign.
    dropOutgrownTutorial();

    // Tested before ResultDue, because a combat before the plot's last counts as interrupted even
    // in that state.
    if (wasInterruptedInAFight(ack)) {
        selectLevel(ack);
        mvc::send(ModuleNames::FIGHT, FightNotifications::CHECK_IN_FIGHT);
    } else if (FightState{ack.state} == FightState::ResultDue) {
        showDueResult(ack);
    } else {
        startTutorialOrOpenHome();
    }
}
