#include "Main/Controller/InitFurnaceCMD.h"

#include "Chat/Model/ChatProxy.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Friend/Model/FriendProxy.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"

#include <functional>

using namespace NetRequest;
using namespace qv_proto;

namespace {

constexpr float kStepInterval = 0.2f;
constexpr int kPageSize = 10;

void askForCards()
{
    proxy<PlayerProxy>().askForCards(0);
    sendGetActorGSReq();
}

void enterLoudspeakerChannel()
{
    if (auto& chat = proxy<ChatProxy>(); chat.enterPending == 0) {
        sendEnterChatRoomReq(CHANNEL_WORLD_SPEAKER, 0, 0);
        chat.enterPending = CHANNEL_WORLD_SPEAKER;
    }
}

void askForEquipment()
{
    proxy<EquipmentProxy>().m_equipReceived = 0;
    sendGetTeamEquipReq();
    senGetAllEquipReq(0, EquipmentProxy::kListPage);
    sendGetEquipFragmentListReq();
    sendGetScrollListReq();
    sendRobberyTokenQueryReq();
}

void askForRecentChat()
{
    auto& chat = proxy<ChatProxy>();
    if (chat.prevPending == 0)
        chat.askForPrevious({{CHANNEL_WORLD, 10}, {CHANNEL_WORLD_SPEAKER, 2}});
}

void askForGuild()
{
    auto& guild = proxy<GuildProxy>();
    guild.sendFlagged(GuildStatusReq::kMsgId, false, sendGuildStatusReq);
    guild.sendFlagged(GuildGetMemberListReq::kMsgId, false, sendGuildGetMemberListReq);
    sendGuildGetFlowerKingReq();
}

const std::vector<std::vector<std::function<void()>>> kSteps{
    {askForCards, sendGetDungeonFightCountReq, enterLoudspeakerChannel},
    {sendGetFurnaceListReq, sendGetOfflineFChatCountReq, sendGetOutfitListReq},
    {askForEquipment, askForRecentChat},
    {sendGetEverydayActivityRewardListReq, sendActorLimitDataReq},
    {sendQueryCrossKalpaInfoReq, sendQueryTrainingInfoReq},
    {sendGetLeaderSkillListReq},
    {[] { mvc::send(ModuleNames::HOME, HomeNotifications::GEN_HOME_HELPER_DATA); }, sendLotteryConfigReq},
    {sendArenaSeasonQueryReq},
    {[] { proxy<FriendProxy>().initFriendData(); }, sendGetCardFragmentListReq},
    {sendFriendAddListReq},
    {[] { sendQueryBaalListByPageReq(0, kPageSize); }},
    {sendGetShareStatusReq},
    {sendGetLoginRewardStateReq},
    {sendGlobalBossStatusReq},
    {askForGuild},
    {sendGuildFightStateQuery, [] { sendGuildFightMemberQuery(true); }},
};

} // namespace

void InitFurnaceCMD::execute(const mvc::Notification& notification)
{
    m_step = 0;
    if (notification.number<bool>())
        unscheduleAll();
    else
        schedule(&InitFurnaceCMD::_sendRequest, kStepInterval);
}

void InitFurnaceCMD::_sendRequest()
{
    if (m_step == kSteps.size())
        return unscheduleAll();
    for (const auto& send : kSteps[m_step++])
        send();
}
