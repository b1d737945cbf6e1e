/*
 * Checks the models behind chat, lamps, friends, guild, nation, team fights, mail, sharing and
 * notices. Each test gets its proxies from the GameTest fixture, feeds them messages, replies or
 * plain field values, and reads back what a screen would show. Time comes from the fixture, so
 * limits are tested to the second by giving ages relative to kStartTime or by moving the clock.
 * Some tests also raise the actor id to show that stored data belongs to one account.
 */
#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/Model/LampProxy.h"
#include "Friend/Model/ChatRecordManager.h"
#include "Friend/Model/FriendProxy.h"
#include "Guild/Model/GuildProxy.h"
#include "Nation/Model/NationProxy.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "System/Model/MailProxy.h"
#include "System/Model/NoticeProxy.h"
#include "System/Model/ShareProxy.h"
#include "engine/base/Clock.h"
#include "support/GameTest.h"

using namespace qv_proto;
using testing::ElementsAre;

namespace {

using Social = GameTest;

TEST_F(Social, TheWorldTabGoesByTimeWithFreshLoudspeakersLast)
{
    auto& chat = proxy<ChatProxy>();
    const auto say = [&](std::uint64_t id, std::uint8_t channel, int age, bool showInWorld = false) {
        chat.pushChatMessage({.messageId = id,
                              .channel = channel,
                              .time = static_cast<std::uint32_t>(kStartTime - age),
                              .showInWorld = showInWorld});
    };
    // A loudspeaker stays at the end of the tab for less than 60 seconds. The one aged 59 is still
    // held there, while the one aged 60 is sorted by its time and so comes first.
    say(1, CHANNEL_WORLD_SPEAKER, 59);
    say(2, CHANNEL_WORLD_SPEAKER, 60);
    say(3, CHANNEL_WORLD, 5);
    // A repeated message id is dropped, so 3 appears once.
    say(3, CHANNEL_WORLD, 4);
    say(4, CHANNEL_SYSTEM, 30, true);
    // A system message reaches the world tab only with showInWorld, so 4 is shown and 5 is not.
    say(5, CHANNEL_SYSTEM, 20);
    say(6, CHANNEL_NATION, 10);

    std::vector<std::uint64_t> shown;
    for (const ChatMessage& message : chat.getMessageInChannel(CHANNEL_WORLD))
        shown.push_back(message.messageId);
    EXPECT_THAT(shown, ElementsAre(2, 4, 3, 1));

    // These 51 messages and number 6 make 52 in the nation channel. Only the oldest, number 6, has
    // to give way.
    for (int id = 100; id < 151; ++id)
        say(id, CHANNEL_NATION, 0);
    EXPECT_EQ(chat.getChatMsg(6, CHANNEL_NATION), nullptr);
    EXPECT_NE(chat.getChatMsg(100, CHANNEL_NATION), nullptr);
}

TEST_F(Social, ARoomAdvertLeavesItsMessageAndItsRoom)
{
    auto& teams = proxy<NeedForFightProxy>();
    // An octal escape ends after three digits, so the text holds x, a mark, 12, a mark and the
    // advert. The room id stands between two marks. The plain text has a single mark and is no
    // advert.
    std::string advert = "x\00112\001Join us", plain = "one\001mark";
    EXPECT_TRUE(teams.fliterRoomIdFromChatMsg(1, advert));
    EXPECT_FALSE(teams.fliterRoomIdFromChatMsg(2, plain));
    EXPECT_EQ(advert, "Join us");
    EXPECT_EQ(teams.getRoomIdByChatId(1), 12);
    EXPECT_EQ(teams.getRoomIdByChatId(2), -1);
}

TEST_F(Social, ATeamFightRoundHasTwoClaims)
{
    auto& teams = proxy<NeedForFightProxy>();
    teams.status.reward_rounds = 2;
    // The player is listed only in round 1, in the third slot, so the call before that round is
    // chosen finds nothing to count.
    teams.status.reward_list[1].actor_reward[2].actor_id = kActorId;
    EXPECT_FALSE(teams.updateCurRoundGotCount());
    teams.setCurRewardRound(1);
    EXPECT_FALSE(teams.updateCurRoundGotCount());
    EXPECT_TRUE(teams.hasUnGotReward());
    // The second claim in the round uses it up, and nothing is left to fetch.
    EXPECT_TRUE(teams.updateCurRoundGotCount());
    EXPECT_FALSE(teams.hasUnGotReward());
}

TEST_F(Social, GuildRepliesTakeTheirFlagsInOrderAndLogOutDropsThem)
{
    auto& guild = proxy<GuildProxy>();
    for (const bool opensScreen : {true, false, true})
        guild.noteReqFlag(177, opensScreen, true);
    // Asking under another message id takes nothing from the queue of 177.
    EXPECT_FALSE(guild.getReqFlag(185));
    EXPECT_TRUE(guild.getReqFlag(177));
    EXPECT_FALSE(guild.getReqFlag(177));
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    // The third flag was true and still waiting, so a false here shows that logging out dropped
    // it.
    EXPECT_FALSE(guild.getReqFlag(177));
}

TEST_F(Social, GuildTitlesAndNationsHaveNames)
{
    EXPECT_EQ(GuildProxy::getTitleStr(GuildProxy::kHead), "Guild master");
    EXPECT_EQ(GuildProxy::getTitleStr(2), "Member");
    EXPECT_EQ(NationProxy::getNationFullName(qv_res::NATION_CHIN), "Kingdom of Hua");
    EXPECT_EQ(NationProxy::getNationFullName(qv_res::NATION_MAX), "");
}

TEST_F(Social, FlowersAddUpByGiverAndTheMostGenerousIsNamedFirst)
{
    auto& chat = proxy<ChatProxy>();
    for (const auto& [giver, flowers] : {std::pair{"Ann", 6}, {"Bo", 3}, {"Bo", 5}})
        chat.pushFlowerHistory(giver, "Ada", flowers);
    chat.pushFlowerHistory("Ann", "Cy", 40);
    // Bo's 3 and 5 make 8, which puts Bo before Ann with 6. The 40 for Cy count neither in this
    // total nor in this order.
    EXPECT_EQ(chat.getFlowerHistory("Ada")->getTotalCount(), 14);
    EXPECT_THAT(chat.getFlowerHistory("Ada")->getSenderPlayers(), ElementsAre("Bo", "Ann"));
}

TEST_F(Social, TheMarqueeGetsTheNewestLampAndAsksForMoreBelowThree)
{
    auto& lamps = proxy<LampProxy>();
    // This is a reference to a running counter, so later checks see new requests without asking
    // again.
    const int& requests = count(ModuleNames::CHAT, ChatNotifications::GET_RECNENT_LAMP);
    for (const char* text : {"first", "second", "third"})
        lamps.addLampData(text);
    EXPECT_EQ(lamps.getLampFromQueue(), "third");
    // The queue is measured before a lamp is taken. The first call finds three and asks for
    // nothing, the second finds two and sends the request.
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(lamps.getLampFromQueue(), "second");
    EXPECT_EQ(requests, 1);
    lamps.getLampFromQueue();
    EXPECT_NE(lamps.getLampFromQueue(), "") << "a tip fills the gap";
}

TEST_F(Social, EachMailJoinsTheListOfItsKindAndIsDeletedOnlyFromTheOneShown)
{
    auto& mail = proxy<MailProxy>();
    GetMailListAck page{};
    *page.add_mail_list() = {.mail_rid = 1, .mail_type = MAIL_TYPE_BATTLE_REPORT};
    *page.add_mail_list() = {.mail_rid = 2, .mail_type = MAIL_TYPE_NORMAL};
    mail.updateMailData(page);
    // Mail 1 is a battle report and the normal list is the one shown, so this call must leave it
    // alone.
    mail.deleteMail(1);
    EXPECT_EQ(+mail.getMail(0)->mail_rid, 2u);
    EXPECT_EQ(mail.getMail(1), nullptr);
    mail.m_mailType = MAIL_TYPE_BATTLE_REPORT;
    EXPECT_EQ(mail.getMailListSize(), 1);
}

TEST_F(Social, TheNationsWelfareComesBackAtLocalMidnight)
{
    // In a TZ string a negative offset lies east of UTC. Local time is therefore 15:59:50 ahead,
    // which makes the start 23:59:50 and midnight ten seconds away.
    setenv("TZ", "UTC-15:59:50", 1); // The tests start at 08:00:00 UTC.
    tzset();
    auto& nation = proxy<NationProxy>();
    nation.m_lastWelfareTime = kStartTime;
    EXPECT_EQ(nation.getCountDownTime(), 10);
    run(10.1f);
    EXPECT_TRUE(nation.canGetWelfareToday());
}

TEST_F(Social, PrivateChatsAreStoredVerbatimAndApartForEachAccount)
{
    // The largest 64-bit id does not fit a signed integer, so it shows whether ids survive storage
    // unchanged.
    constexpr std::uint64_t kFriend = ~std::uint64_t{0};
    // The quote, the semicolon and the percent sign all have a meaning in SQL or in a format
    // string, and the text must come back exactly as it went in.
    const std::string awkward = "'); DROP TABLE ChatRecord; -- 100%";
    ChatRecordManager::insertRecord({kFriend, kActorId, 20, awkward});
    ChatRecordManager::insertRecord({kActorId, kFriend, 9, "first"});
    ChatRecordManager::insertRecord({kFriend, kActorId + 1, 5, "to another account"});

    ChatRecordManager::deleteRecord(kFriend, true);
    const auto left = ChatRecordManager::getRecord(0);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].msg, awkward);
    EXPECT_EQ(left[0].senderId, kFriend);

    proxy<FriendProxy>().delChatRecord(kFriend);
    EXPECT_EQ(ChatRecordManager::getRecordCount(kFriend), 0);
    ++PlayerProxy::ACTOR_ID;
    // The record of the other account was not touched by either deletion.
    EXPECT_EQ(ChatRecordManager::getRecordCount(kFriend), 1);
}

TEST_F(Social, TheFifthOfFiveFriendsIsStillToBeFetched)
{
    auto& friends = proxy<FriendProxy>();
    friends.m_totalFriendCount = 5;
    // The index counts from zero, so 4 points at the fifth friend. Moving on by one reaches the
    // total of 5, and nothing is left.
    friends.moveStartIdx(4);
    EXPECT_TRUE(friends.hasExtraData());
    friends.moveStartIdx(1);
    EXPECT_FALSE(friends.hasExtraData());
}

TEST_F(Social, AnInviteeStaysListedAfterTheLastReward)
{
    auto& share = proxy<ShareProxy>();
    for (const auto& [actor, index] : {std::pair{1, 0}, {1, 1}, {2, 0}}) {
        auto& row =
            share.m_inviteeRows.emplace_back(ShareProxy::InviteeRow{.reward = GoodsMiniInfo{}, .rewardIndex = index});
        row.actor.actor_rid = actor;
    }
    share.removeInviteeRewardFromLst(1, 0);
    EXPECT_EQ(share.m_inviteeRows.size(), 2u);
    // This was the last reward of actor 1. The row loses its reward but is kept and goes behind
    // those that still have one, so actor 2 moves to index 0.
    share.removeInviteeRewardFromLst(1, 1);
    EXPECT_EQ(share.findInviteeReward(2, 0), 0);
    EXPECT_EQ(share.findInviteeReward(1, 0), -1);
    EXPECT_EQ(+share.m_inviteeRows.back().actor.actor_rid, 1u);
}

TEST_F(Social, ANoticeFileCannotLeaveItsFolder)
{
    // An empty name, an absolute path and two climbs out of the folder, the second hidden behind a
    // subfolder.
    for (const char* name : {"", "/etc/passwd", "../UserDefault.xml", "a/../../b.png"})
        EXPECT_EQ(NoticeProxy::localPath(name), std::nullopt) << name;
    EXPECT_THAT(NoticeProxy::localPath("may/1.png").value(), testing::EndsWith("/notice/may/1.png"));
}

TEST_F(Social, ANoticeOpensByItselfAboveLevelTenAndFourHoursAfterTheLast)
{
    auto& notice = proxy<NoticeProxy>();
    notice.m_isLoaded = notice.m_isAtHome = true;
    setLevel(10);
    EXPECT_FALSE(notice.isNoticeCanAutoShow());
    setLevel(11);
    NoticeProxy::saveLastAutoShowTime();
    // The steps add up: 14399 seconds are one short of four hours, and one more second reaches
    // 14400.
    for (const auto& [seconds, opens] : {std::pair{14399, false}, {1, true}}) {
        engine::Clock::instance().advance(seconds);
        EXPECT_EQ(notice.isNoticeCanAutoShow(), opens);
    }
}

} // namespace
