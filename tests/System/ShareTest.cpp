/*
 * Checks sharing a card and inviting friends, from the notification that opens a screen to the
 * request that leaves and the text that shows. The Sharing fixture opens a share screen for a
 * given platform and watches which one the mediator holds, since the service's answer arrives
 * later as a notification of its own. The InvitationScreen fixture opens its screen in the
 * constructor, and its tests feed in lists and tap. Several tests change data between a question
 * and its answer, or reuse a list line, to prove that nothing stale is acted on or shown.
 */
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include "Common/UI/MessageBoxConf.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Model/CardVO.h"
#include "Main/Notifications.h"
#include "System/Model/ShareProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/RecommendRewardLayer.h"
#include "System/View/ShareLayers.h"
#include "System/View/SystemMediators.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/EditBox.h"
#include "platform/SdkResults.h"
#include "proto/Codes.h"
#include "proto/friend.h"
#include "proto/invite.h"
#include "proto/player.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kLion = 3020;
constexpr std::uint64_t kAda = 501, kBea = 502;

/// The nodes of a class below `root`, from the top of the screen down.
template <class T>
std::vector<T*> fromTopDown(Node& root)
{
    std::vector<T*> found;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(Node&)> visit = [&](Node& node) {
        // A node that is not visible is left out, yet its children are still visited.
        if (auto* typed = dynamic_cast<T*>(&node); typed && node.isVisible())
            found.push_back(typed);
        for (Node* child : node.children())
            visit(*child);
    };
    visit(root);
    // World y grows upwards, so descending order means top first. The sort is not stable: nodes at
    // equal height may come in any order.
    std::ranges::sort(found, std::greater<>(), [](T* node) { return node->toWorld({0, 0}).y; });
    return found;
}

// Takes message box notifications and keeps a copy of each, so that a test can read the question
// and call its handlers long after the notification is gone.
class BoxCollector : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override
    {
        // The body is dereferenced unchecked, so this command may be registered only for
        // notifications that carry a MessageBoxConf.
        boxes.push_back(*notification.body<MessageBoxConf>());
    }
    std::vector<MessageBoxConf> boxes;
};

class Sharing : public GameTest {
protected:
    Sharing() { proxy<ShareProxy>().clear(); }

    // The layer the mediator holds, which is not always the one on the scene that find() gives;
    // null when it holds none.
    static ShareLayer* heldShare() { return mediator<SystemUIMediator>().shareLayer(); }
    template <class T>
    static T* member(Node& root, std::string_view name)
    {
        return dynamic_cast<T*>(named(root, name));
    }
    ShareLayer* openShare(int platform)
    {
        // The platform is set before the notification, because the screen's buttons depend on it.
        // The result is null if no screen appeared, so the tests assert it first.
        proxy<LoginProxy>().m_loginPlatform = platform;
        card = giveCard(kLion);
        notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_SHARE, *card);
        return find<ShareLayer>();
    }
    // The card last given by openShare() or by a test; null until then, so it must not be
    // dereferenced before.
    CardVO* card = nullptr;
};

TEST_F(Sharing, AShareThroughTheChatServiceKeepsTheZoneButtonHidden)
{
    ShareLayer* screen = openShare(kPlatformVesko);
    ASSERT_NE(screen, nullptr);
    Button* zone = member<Button>(*screen, "shareZoneBtn");
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zone->isVisible());
    EXPECT_TRUE(member<Button>(*screen, "shareJyAllBtn")->isVisible());
    tap("onShareJyAll");
    settle();
    // Checked again after the share, which must leave the back button on view without revealing
    // the zone button along with it.
    EXPECT_FALSE(zone->isVisible());
    EXPECT_TRUE(member<Button>(*screen, "backBtn")->isVisible());
    clearDefects();
}

TEST_F(Sharing, TheServiceAnswerCreditsASuccessAndShowsAFailureFromTheErrorTable)
{
    ASSERT_NE(openShare(kPlatformZaph), nullptr);
    // A reference to the live counter: it is read at the check further down, after the
    // notifications. A copy would keep the number it had here.
    const int& messages = count(mvc::Facade::kCoreKey, Notifications::SHOW_MESSAGE);
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::ON_SHARE_RESULT, ShareRet{.flag = 1});
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::ON_SHARE_RESULT, ShareRet{.flag = 77}); // no row
    // Two failures but one message: flag 1 finds its text in the table, flag 77 does not and stays
    // silent.
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(sent<ShareReq>().empty());
    // Flag 0 is the success, and the first answer here that sends a request to the server.
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::ON_SHARE_RESULT, ShareRet{.flag = 0});
    EXPECT_EQ(sent<ShareReq>().size(), 1u);
}

TEST_F(Sharing, AnOlderScreenThatLeavesDoesNotTakeTheNewerOneWithIt)
{
    ShareLayer* first = openShare(kPlatformZaph);
    ASSERT_NE(first, nullptr);
    // The Ref keeps the layer alive after it leaves its parent. Without it the layer could be
    // destroyed, and adding it again below would touch freed memory.
    const Ref<ShareLayer> older = first;
    first->removeFromParent(); // leaves, and is forgotten
    ASSERT_EQ(heldShare(), nullptr);
    notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_SHARE, *card);
    ShareLayer* newer = heldShare();
    ASSERT_NE(newer, nullptr);
    ASSERT_NE(newer, older.get());

    // The older one enters and leaves again elsewhere.
    Director::instance().runningScene()->addChild(older);
    // A leaving layer may clear the mediator's pointer only if it is the one held; here the newer
    // screen is held and must stay.
    older->removeFromParent();
    EXPECT_EQ(heldShare(), newer);
}

TEST_F(Sharing, TheScreenOfACardChosenForAnInvitationIsHeldForTheServicesAnswer)
{
    giveCard(kLion);
    notify(ModuleNames::SYSTEM, SystemNotifications::SHARE_SELECTCARD);
    auto* chooser = find<ShareSelectCardLayer>();
    ASSERT_NE(chooser, nullptr);
    // OK with nothing chosen does nothing.
    chooser->m_buttonSignal.emit(CardListButton::kOk);
    settle();
    EXPECT_NE(find<ShareSelectCardLayer>(), nullptr);

    // Index 0 is the first card of the chooser's list; the card given at the start makes sure
    // there is one.
    chooser->setCheckIndexs({0});
    chooser->m_buttonSignal.emit(CardListButton::kOk);
    settle();
    ASSERT_NE(find<ShareLayer>(), nullptr);
    // This path to a share screen must register it with the mediator just as SHOW_SHARE does, for
    // the answer below to be credited.
    EXPECT_EQ(heldShare(), find<ShareLayer>());
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::ON_SHARE_RESULT, ShareRet{.flag = 0});
    EXPECT_EQ(sent<ShareReq>().size(), 1u);
}

TEST_F(Sharing, TheSuccessPopupShowsWhatTheCountersSayBeforeTheyGrow)
{
    struct Case {
        // The player's level, then the shares in total and the shares today before the new one.
        int level, total, today;
        bool money, silver;
        const char* amount;
    };
    // The first share ever pays 300 of the other currency, the fifth pays silver, and a second
    // share on one day pays nothing. 12000 at level 12 is 1000 per level. At that rate the last
    // row comes to 940,823,852,000, which cut to 32 bits would be a believable 226,014,176, so the
    // amount must stop at the largest int.
    const Case cases[] = {{12, 0, 0, true, false, "300"},
                          {12, 4, 0, true, true, "12000"},
                          {12, 4, 1, false, false, ""},
                          // A senseless level gives the most silver there is, not a sum that wraps.
                          {940'823'852, 4, 0, true, true, "2147483647"}};
    for (const Case& c : cases) {
        setLevel(c.level);
        // The status goes first: it sets the counters that the popup judges by when the ShareAck
        // arrives, and resets them for each case.
        reply(GetShareStatusAck{.total_share_count = static_cast<std::uint32_t>(c.total),
                                .share_count_of_today = static_cast<std::uint8_t>(c.today)});
        reply(ShareAck{});
        settle();
        auto* popup = find<ShareSuccessLayer>();
        ASSERT_NE(popup, nullptr) << c.total;
        EXPECT_EQ(named(*popup, "moneyNode")->isVisible(), c.money) << c.total << " " << c.today;
        if (c.money) {
            // The two currency icons exclude each other; they are checked only when there is a
            // reward, as their parent is hidden otherwise.
            EXPECT_EQ(named(*popup, "coin")->isVisible(), c.silver);
            EXPECT_EQ(named(*popup, "stone")->isVisible(), !c.silver);
            EXPECT_EQ(member<Label>(*popup, "num")->text(), c.amount);
        }
        // Closed and settled, so that the next round's find() cannot return this popup.
        popup->close();
        settle();
    }
}

TEST_F(Sharing, TheTextsOfAShare)
{
    // Star 0 has its own colour; any star beyond 8 takes that of star 1.
    EXPECT_EQ(ShareLayer::starColourHex(0), "ff8ac1");
    EXPECT_EQ(ShareLayer::starColourHex(5), "ff9731");
    EXPECT_EQ(ShareLayer::starColourHex(9), "e8dac8");
    // A static that outlives the screen; the share text takes the invite code from it.
    RecommendRewardLayer::g_invcode = 110042;
    // This text does without a card, so null is accepted here.
    EXPECT_THAT(ShareLayer::shareText(9, nullptr), testing::HasSubstr("110042"));
    card = giveCard(kLion);
    // The first argument chooses the text and is not the star: with 6 the text still names a
    // 4-star card.
    EXPECT_THAT(ShareLayer::shareText(6, card), testing::HasSubstr("[color=9f32fd]4-star Canyon Lion"));
    EXPECT_EQ(ShareLayer::shareText(8, card), "") << "a text that is missing is empty";
}

class InvitationScreen : public GameTest {
protected:
    // Opens the screen and then drops the requests made by opening, so the tests count their own.
    // The screen may be null, since a fatal assertion cannot stand in a constructor; tests check
    // it themselves.
    InvitationScreen()
    {
        proxy<ShareProxy>().clear();
        notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_RECOMMEND_LAYER);
        screen = find<RecommendRewardLayer>();
        requests.clear();
    }
    /// The invitees' tab, filled from `list`: its first line, showing the first invitee.
    RecommenderListItemLayer* showInvitees(const GetInviteesInfoListAck& list)
    {
        // The list arrives before the tab is tapped, so the tab has entries to build its lines
        // from. Without a line the result is null.
        reply(list);
        tap("onClick_Tab3");
        settle();
        auto* line = find<RecommenderListItemLayer>();
        if (line)
            line->setData(0);
        return line;
    }
    RecommendRewardLayer* screen = nullptr;
};

TEST_F(InvitationScreen, OnlyANonZeroCodeOfDigitsIsSent)
{
    // A lenient number parser would take the sign of "+86", the blank of " 12" and the leading
    // digits of "12a". The last entry has twenty digits and exceeds 18446744073709551615, the most
    // that 64 bits hold.
    const std::pair<std::string_view, std::optional<std::uint64_t>> cases[] = {
        {"110042", 110042}, {"12a", {}}, {"+86", {}}, {"0", {}},
        {"000", {}},        {"", {}},    {" 12", {}}, {"99999999999999999999", {}}};
    for (const auto& [typed, code] : cases)
        EXPECT_EQ(RecommendRewardLayer::parseInviterCode(typed), code) << typed;

    ASSERT_NE(screen, nullptr);
    reply(GetMyInviteListAck{.invcode = 110001});
    auto* input = dynamic_cast<EditBox*>(named(*screen, "input"));
    ASSERT_NE(input, nullptr);
    input->setText("12a");
    tap("onOKClick");
    EXPECT_TRUE(sent<SendInviterReq>().empty());
    EXPECT_TRUE(shows("An invite code is a number of digits only."));
    EXPECT_NE(find<Label>()->color(), colors::Green) << "a refusal floats in the green of a success";
    // Above 2147483647 but within 32 unsigned bits, so a signed step on the way would spoil it.
    input->setText("4000000000");
    tap("onOKClick");
    ASSERT_EQ(sent<SendInviterReq>().size(), 1u);
    EXPECT_EQ(sent<SendInviterReq>()[0].invcode, 4000000000u);
}

TEST_F(InvitationScreen, AnInviterCodeAboveTwoBillionIsShownAndSearchedUnsigned)
{
    ASSERT_NE(screen, nullptr);
    // Read as signed 32-bit numbers these would turn into -294967296 and -1294967296.
    reply(GetMyInviteListAck{.inviter_code = 4000000000u, .invcode = 3000000000u});
    EXPECT_EQ(textOf("zaphNumber"), "3000000000");
    // No search answer has been given, so the brackets hold nothing but a dash.
    EXPECT_EQ(textOf("inputLabel"), "4000000000(  -  )");
    ASSERT_EQ(sent<ActorSearchReq>().size(), 1u);
    EXPECT_EQ(ombrel_kbr::textOf(sent<ActorSearchReq>()[0].ctx.name_ctx.name), "4000000000");
    EXPECT_EQ(RecommendRewardLayer::g_invcode, 3000000000u);
}

TEST_F(InvitationScreen, TheLevelUpButtonPullsTheFirstRewardThatWaits)
{
    ASSERT_NE(screen, nullptr);
    InviteActor inviter{};
    *inviter.add_rewards() = GoodsMiniInfo{};
    GoodsMiniInfo pearls{.goods_type = REWARD_NORMAL};
    pearls.goods_union.normal = {.item_type = GOODS_KIND_ITEM, .item_ptt_id = 1, .item_count = 5};
    *inviter.add_rewards() = pearls;
    reply(GetInviterInfoAck{.inviter = inviter});
    tap("onClick_Tab2");
    EXPECT_EQ(textOf("lbRewardLevelUpCount"), "5");
    tap("onClick_GetLevelUpReward");
    ASSERT_EQ(sent<GetInviterRewardReq>().size(), 1u);
    // The index counts from 0 and includes the empty first slot, so the waiting reward keeps index
    // 1.
    EXPECT_EQ(sent<GetInviterRewardReq>()[0].reward_index, 1);
}

TEST_F(InvitationScreen, TheEnergyQuestionPullsTheRewardOfTheLineThatAsked)
{
    ASSERT_NE(screen, nullptr);
    // Catches the question instead of answering it, so that the line can be changed in between.
    BoxCollector& shown = mvc::core().addCommand<BoxCollector>(Notifications::SHOW_MESSAGE_BOX);
    player().m_energyMax = 100;
    player().m_energy = 91;
    GoodsMiniInfo energy{.goods_type = REWARD_SPECIAL};
    energy.goods_union.special = {.item_ptt_id = 1, .item_count = 10, .real_get_count = 10};
    GetInviteesInfoListAck list{};
    // Both invitees offer the same reward, so the id in the request is all that tells which line
    // was meant.
    for (const std::uint64_t id : {kAda, kBea}) {
        InviteActor invitee{};
        invitee.info.actor_rid = id;
        *invitee.add_rewards() = energy;
        *list.add_invitees() = invitee;
    }
    auto* line = showInvitees(list);
    ASSERT_NE(line, nullptr);
    // With ten of room it asks nothing.
    player().m_energy = 90;
    tap(named(*line, "btnGetReward"));
    EXPECT_TRUE(shown.boxes.empty());
    ASSERT_EQ(sent<GetInviteeRewardReq>().size(), 1u);

    // Now 91 + 10 = 101 is one over the maximum: room for 9, and 1 lost.
    player().m_energy = 91;
    tap(named(*line, "btnGetReward"));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_THAT(shown.boxes[0].text, testing::HasSubstr("only 9 more energy: 1 of"));
    EXPECT_EQ(sent<GetInviteeRewardReq>().size(), 1u);

    line->setData(1); // the line is reused before the answer comes
    for (const auto& answer : shown.boxes[0].handlers)
        answer(MB_BUTTON_YES);
    ASSERT_EQ(sent<GetInviteeRewardReq>().size(), 2u);
    // The line shows the second invitee by now, but the answer has to use the id kept when the
    // question was asked.
    EXPECT_EQ(sent<GetInviteeRewardReq>()[1].invitee_rid, kAda);
}

TEST_F(InvitationScreen, ALineReusedForAnotherKindOfRewardShowsItsOwnButtonAndAmount)
{
    ASSERT_NE(screen, nullptr);
    GoodsMiniInfo pearls{.goods_type = REWARD_NORMAL};
    pearls.goods_union.normal = {.item_type = GOODS_KIND_ITEM, .item_ptt_id = 2, .item_count = 3};
    GoodsMiniInfo equipment{.goods_type = REWARD_EQUIP};
    GetInviteesInfoListAck list{};
    InviteActor invitee{};
    invitee.info.actor_rid = kAda;
    *invitee.add_rewards() = pearls;
    *invitee.add_rewards() = equipment;
    *list.add_invitees() = invitee;
    auto* line = showInvitees(list);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(dynamic_cast<Button*>(named(*line, "btnGetReward"))->isEnabled());
    EXPECT_EQ(dynamic_cast<Label*>(named(*line, "lbRewardCount"))->text(), "x3");
    // An index stands for one reward, not one invitee: this invitee has two rewards and fills two
    // entries. Equipment has no count and cannot be pulled, so both button and amount must be set
    // anew rather than left from the pearls.
    line->setData(1);
    EXPECT_FALSE(dynamic_cast<Button*>(named(*line, "btnGetReward"))->isEnabled());
    EXPECT_EQ(dynamic_cast<Label*>(named(*line, "lbRewardCount"))->text(), "x0");
}

TEST_F(InvitationScreen, RewardRowsRunFromTheMostClaimsOpenAtTheTop)
{
    ASSERT_NE(screen, nullptr);
    // The sample: 1 gold per invitee, 2 a card for three, 3 pearls for two (at most 3), 4 silver for five.
    GetMyInviteListAck list{.invitee_count = 2};
    for (const int id : {1, 2, 3, 4})
        *list.add_invite_reward_list() = {.id = static_cast<std::uint16_t>(id), .curr_count = 2};
    reply(list);
    settle();
    // Claims open: id 1 has 2, id 3 has 1, ids 2 and 4 none. The list fills from the bottom.
    std::vector<std::string> fromTop;
    // Ordered by place on the screen, so the check sees what a player sees and not the order in
    // which rows were added.
    for (RecommendRewardItem* node : fromTopDown<RecommendRewardItem>(*screen))
        fromTop.push_back(std::string(dynamic_cast<Label*>(named(*node, "titleLabel"))->text()));
    ASSERT_EQ(fromTop.size(), 4u);
    // Two invitees make 2 / 1 = 2 claims for the first and 2 / 2 = 1 for the second; the last two
    // tie at none.
    EXPECT_EQ(fromTop,
              (std::vector<std::string>{"Bring a friend", "Pearls of land", "Gather a party", "A small crowd"}));
}

TEST_F(InvitationScreen, AnInviteesLineSaysHowLongHeHasBeenAwayAndThatHeIsOnlineWhileHePlays)
{
    ASSERT_NE(screen, nullptr);
    // 90 / 60 rounds down to 1 minute, while 30 seconds would give 0 and are raised to 1. From a
    // month on the exact length is no longer told.
    const std::pair<std::uint32_t, const char*> cases[] = {{0, "Online"},           {90, "Away 1 min"},
                                                           {30, "Away 1 min"},      {3 * 3600, "Away 3 h"},
                                                           {3 * 86400, "Away 3 d"}, {45 * 86400, "Away over 1 month"}};
    for (const auto& [seconds, text] : cases) {
        GetInviteesInfoListAck list{};
        InviteActor invitee{};
        invitee.info.actor_rid = kAda;
        // Despite its name the value is the time away: 0 means the invitee is playing now.
        invitee.info.online_seconds = seconds;
        *list.add_invitees() = invitee;
        auto* line = showInvitees(list);
        ASSERT_NE(line, nullptr) << seconds;
        const auto* away = dynamic_cast<const Label*>(named(*line, "lbLastOnline"));
        ASSERT_NE(away, nullptr);
        EXPECT_EQ(away->text(), text) << seconds;
    }
}

} // namespace
