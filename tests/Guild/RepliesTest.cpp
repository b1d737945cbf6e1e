/*
 * Checks how replies about the guild itself change GuildProxy and the hint dots, and which
 * requests they set off. Most tests begin with a status reply, which makes the player a member
 * with chosen rights and four applicants. Later replies build on that state. Requests carry flags
 * that wait in GuildProxy until an answer, an error or a time-out takes them.
 */
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Model/HintProxy.h"
#include "proto/Codes.h"
#include "proto/guild.h"
#include "proto/guild_dungeon.h"
#include "support/GameTest.h"

namespace {

using namespace qv_proto;
using Notify = GuildNotifications;

class Replies : public GameTest {
protected:
    static GuildProxy& guild() { return proxy<GuildProxy>(); }
    static HintProxy& hints() { return proxy<HintProxy>(); }

    // Rights not listed stay 0, so the list is the complete set. The guild id is set both in the
    // reply and in its guild_info. The four applicants are the number that the approval dot is
    // checked against.
    static GuildStatusAck statusOf(std::uint64_t guildId, std::initializer_list<int> permissions)
    {
        GuildStatusAck ack{.guild_id = guildId, .applicant_count = 4};
        ack.guild_info.guild_id = guildId;
        ombrel_kbr::setText(ack.guild_info.guild_name, "Iron Reeds");
        for (const int permission : permissions)
            ack.permission[permission] = 1;
        return ack;
    }

    static GuildApplicantInfo applicant(std::uint64_t rid) { return {.actor_rid = rid}; }

    // The count follows the parameters unless paramCount is given. A smaller paramCount leaves the
    // texts in their slots but no longer counts them, so a reader must go by para_count: with
    // {"Ada"} and 0, the name is there but does not apply.
    static GuildNews newsOf(int type, std::initializer_list<const char*> params, int paramCount = -1)
    {
        GuildNews news{.type = static_cast<std::int8_t>(type)};
        for (const char* param : params)
            ombrel_kbr::setText(news.paras[news.para_count++], param);
        if (paramCount >= 0)
            news.para_count = static_cast<std::uint8_t>(paramCount);
        return news;
    }
};

TEST_F(Replies, ARefusedRepeatJoinsItsFlagToThePendingOneAndEveryAnswerTakesOne)
{
    auto& model = guild();
    // The status asked for after login, then a tap on the guild button while it is still out.
    model.noteReqFlag(GuildStatusReq::kMsgId, false, true);
    // The last argument tells whether the request went out. This one did not, so its true is
    // merged into the waiting flag instead of queued as a second: two entries would need two
    // replies, and only one is coming.
    model.noteReqFlag(GuildStatusReq::kMsgId, true, false);
    const int& mainPages = count(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_MAIN_LAYER);
    reply(statusOf(5, {}));
    EXPECT_EQ(mainPages, 1) << "the tap's wish to open the page was lost";
    EXPECT_FALSE(model.getReqFlag(GuildStatusReq::kMsgId)) << "two flags for one reply";

    // An error and a time-out each take the flag of their request.
    for (const auto& answer : std::vector<std::function<void()>>{
             [] { reply(GuildStatusAck{.ret = 1}); }, [] { timeOut<GuildStatusReq>(); },
             [] { reply(GuildGetMemberListAck{.ret = 1}); }, [] { timeOut<GuildGetMemberListReq>(); },
             [] { reply(GuildGetNewsAck{.ret = 1}); }, [] { timeOut<GuildGetNewsReq>(); }}) {
        for (const int request : {GuildStatusReq::kMsgId, GuildGetMemberListReq::kMsgId, GuildGetNewsReq::kMsgId})
            model.noteReqFlag(request, true, true);
        answer();
        // Three requests wait with one flag each, so an answer that takes exactly one leaves 2.
        // Taking none would leave 3, and clearing them together 0.
        const int left = model.reqFlags[GuildStatusReq::kMsgId].size() +
                         model.reqFlags[GuildGetMemberListReq::kMsgId].size() +
                         model.reqFlags[GuildGetNewsReq::kMsgId].size();
        EXPECT_EQ(left, 2);
        model.reqFlags.clear();
    }
}

TEST_F(Replies, TheApproveDotFollowsTheRightToApprove)
{
    // An old count of 3 stands here, and the reply must replace it with its own 4, not add to it.
    hints().updateHint("GUILD_APPROVE", 3);
    reply(statusOf(5, {GUILD_MAY_APPROVE}));
    EXPECT_EQ(hints().getHintCount("GUILD_APPROVE"), 4);
    // The same four applicants are reported again; only the right is missing, and the dot goes to
    // 0.
    reply(statusOf(5, {GUILD_MAY_LEAVE}));
    EXPECT_EQ(hints().getHintCount("GUILD_APPROVE"), 0) << "a demoted officer keeps the dot";
}

TEST_F(Replies, AnApproveReplyRemovesOnlyAnApplicantWhoIsListed)
{
    reply(statusOf(5, {GUILD_MAY_APPROVE}));
    auto& model = guild();
    // Three are listed while the count is 4: the dot is a number of its own and not the length of
    // the list.
    model.applicantList = {applicant(11), applicant(12), applicant(13)};
    const int& removals = count(ModuleNames::GUILD, Notify::CMD_DELETE_GUILD_APPROVE_ITEM);

    reply(GuildJoinApproveAck{.actor_rid = 99});
    EXPECT_EQ(removals, 0) << "a reply for one who is not listed took row 0";
    EXPECT_EQ(hints().getHintCount("GUILD_APPROVE"), 4);

    reply(GuildJoinApproveAck{.actor_rid = 12});
    // A refusal with this code removes the row as an approval does, so the two replies bring the
    // dot from 4 to 2 and leave only applicant 11.
    reply(GuildJoinApproveAck{.ret = 9416, .actor_rid = 13});
    EXPECT_EQ(removals, 2) << "one who joined elsewhere leaves the list too";
    ASSERT_EQ(model.applicantList.size(), 1u);
    EXPECT_EQ(model.applicantList[0].actor_rid, 11u);
    EXPECT_EQ(hints().getHintCount("GUILD_APPROVE"), 2);
    clearDefects();
}

TEST_F(Replies, ARefusedSloganGivesWayToTheOneBefore)
{
    reply(statusOf(5, {GUILD_MAY_SET_SLOGAN}));
    auto& model = guild();
    ombrel_kbr::setText(model.guildInfo.slogan, "Bend, never break.");
    // Holds the text to go back to while the new one is already shown, before the server has
    // agreed.
    model.sloganBeforeChange = "Bend, never break.";
    ombrel_kbr::setText(model.guildInfo.slogan, "Shown ahead");
    reply(GuildSetSloganAck{.ret = 1});
    EXPECT_EQ(ombrel_kbr::textOf(model.guildInfo.slogan), "Bend, never break.");
    // Emptied once it has been put back, which marks that no change is waiting any more.
    EXPECT_FALSE(model.sloganBeforeChange);
    clearDefects();
}

TEST_F(Replies, NewsAsksAgainForWhatItChanged)
{
    reply(statusOf(5, {GUILD_MAY_APPROVE}));
    // News names people by text, so this name decides whether an entry is about the player. It
    // matters for the kicked: Ada's own removal asks only for the news, Bea's also for status and
    // members.
    player().m_name = "Ada";
    // The numbers are the requests of each kind that one piece of news must set off.
    struct Case {
        GuildNews news;
        std::size_t statuses, memberLists, newsLists, dungeons;
        bool welcome;
    };
    const Case cases[] = {
        // The one who joined asks for the members too, whom the guild's chat names by rank.
        {newsOf(GUILD_NEWS_JOINED, {"Ada"}), 1, 1, 1, 0, true},
        {newsOf(GUILD_NEWS_JOINED, {"Bea"}), 1, 1, 1, 0, false},
        // A parameter past those counted is empty: this one names nobody.
        {newsOf(GUILD_NEWS_JOINED, {"Ada"}, 0), 1, 1, 1, 0, false},
        {newsOf(GUILD_NEWS_KICKED, {"Ada"}), 0, 0, 1, 0, false},
        // The guild's figures go with one who went.
        {newsOf(GUILD_NEWS_KICKED, {"Bea"}), 1, 1, 1, 0, false},
        {newsOf(GUILD_NEWS_LEFT, {"Bea"}), 1, 1, 1, 0, false},
        {newsOf(GUILD_NEWS_TITLE_TRANSFERRED, {"Bea", "Ada"}), 1, 1, 1, 0, false},
        {newsOf(9, {}), 1, 0, 0, 1, false},
        {newsOf(GUILD_NEWS_LEVEL_UP, {}), 1, 0, 1, 1, false},
        {newsOf(GUILD_NEWS_CHAT, {"Bea"}), 0, 0, 0, 0, false},
    };
    for (const Case& test : cases) {
        // Requests and flags are both cleared, so the counts are those of one case and no request
        // from the case before is still waiting.
        requests.clear();
        guild().reqFlags.clear();
        reply(GuildNewsNotifyAck{.news = test.news});
        // The plus turns the 8-bit type into an int, so a failure prints a number and not a
        // character.
        SCOPED_TRACE(+test.news.type);
        EXPECT_EQ(sent<GuildStatusReq>().size(), test.statuses);
        EXPECT_EQ(sent<GuildGetMemberListReq>().size(), test.memberLists);
        EXPECT_EQ(sent<GuildGetNewsReq>().size(), test.newsLists);
        EXPECT_EQ(sent<GuildDungeonStatusReq>().size(), test.dungeons);
        run(0.1f);
    }
    // The dots add up over the whole loop. The chat entry counts once for the chat; the eight
    // cases that fetch the news list again count for the news, and type 9 counts for neither.
    EXPECT_EQ(hints().getHintCount("GUILD_CHAT"), 1);
    EXPECT_EQ(hints().getHintCount("GUILD_NEWS"), 8);
}

TEST_F(Replies, ApplicationsAreFetchedWhateverTheRightButCountedOnlyWithIt)
{
    reply(statusOf(5, {}));
    // Seven applicants are reported to a player without the right: the dot stays at 0, but the
    // list is still fetched from its start.
    reply(GuildJoinNotifyAck{.applicant_count = 7});
    EXPECT_EQ(hints().getHintCount("GUILD_APPROVE"), 0);
    ASSERT_EQ(sent<GuildGetApplicantListReq>().size(), 1u);
    EXPECT_EQ(sent<GuildGetApplicantListReq>()[0].start_pos, 0);
}

TEST_F(Replies, LogOutForgetsTheGuildFightAndTheWishes)
{
    auto& model = guild();
    model.enemyGuildName = "Ash Crows";
    model.challengeOpponentName = "Bea";
    model.fightRecordList.resize(2);
    // Index 0 is a real wish, for the first spoil, so a reset has to put -1 here.
    model.wishMyIndex = 0;
    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    EXPECT_EQ(model.enemyGuildName, "");
    EXPECT_EQ(model.challengeOpponentName, "");
    EXPECT_TRUE(model.fightRecordList.empty());
    EXPECT_EQ(model.wishMyIndex, -1) << "0 would mean a wish for the first spoil";
    EXPECT_EQ(model.myTitle, GuildProxy::kNoTitle);
    // The next player starts with the guild fight available, even if a reply had marked it
    // otherwise.
    EXPECT_TRUE(model.guildFightAvailable);
}

} // namespace
