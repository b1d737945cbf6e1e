/*
 * Plays the friend screens the way a player would: a test opens them with a notification, hands in
 * server answers through reply, taps nodes by name or text, and then checks labels, nodes and the
 * requests listed by sent. The run calls in between let time pass, so that rows, popups and slides
 * are in place before they are looked up. Some tests write proxy fields directly, and do so before
 * the step that reads them. The parameterised suite at the end checks one panel's place for each
 * of several window shapes.
 */
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/Chat/ChatEmojiLayer.h"
#include "Friend/FriendNotifications.h"
#include "Friend/Model/FriendProxy.h"
#include "Friend/View/FriendListTab.h"
#include "Friend/View/FriendMainLayer.h"
#include "Friend/View/FriendSearchViews.h"
#include "Friend/View/FriendShakeLayer.h"
#include "System/Model/ShareProxy.h"
#include "System/Model/VIPProxy.h"
#include "engine/input/Accelerometer.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "proto/arena.h"
#include "proto/equipment.h"
#include "proto/friend.h"
#include "proto/invite.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

class FriendScreens : public GameTest {
protected:
    // Only the id and the name are filled in; the rest keeps its defaults. A test that needs team
    // cards adds them to the returned copy.
    static ActorFriendInfo someone(std::uint64_t id, std::string_view name)
    {
        ActorFriendInfo info{};
        info.actor_id = id;
        ombrel_kbr::setText(info.name, name);
        return info;
    }

    // Goes by way of the friend list, because the invite button is tapped on that screen, and only
    // then answers with the list. The people who invited the player travel in the field called
    // invitees. The half second lets the rows appear, so a caller may look for them at once.
    void openInvitations(std::initializer_list<std::pair<std::uint64_t, const char*>> inviters)
    {
        notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
        tap("onInviteClick");
        FriendAddListAck list{};
        for (const auto& [id, name] : inviters)
            *list.add_invitees() = someone(id, name);
        reply(list);
        run(0.5f);
    }

    FriendProxy& friends() { return proxy<FriendProxy>(); }
};

TEST_F(FriendScreens, AnInvitationRowHasNoSearchRankAndTakesOneAnswerUntilTheReply)
{
    // What the last search found must not lend its ranks to the inviters.
    friends().m_searchRankPos = {3};
    // Ole's row is the first, and the stale rank 3 stands first among the search ranks. A row that
    // took its rank by position would read 3 here instead of none.
    openInvitations({{8, "Ole"}});
    auto* row = find<FriendSearchItemLayer>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf("nationRankPosLabel"), "none");

    // Three taps with no reply in between: only the first may send, so a single request with
    // confirm_op 1 is expected and the later refusal is dropped.
    tap("onAgreeClick");
    tap("onAgreeClick");
    tap("onDisagreeClick");
    const auto answers = sent<FriendAddConfirmReq>();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].inviter_id, 8u);
    EXPECT_EQ(answers[0].confirm_op, 1);

    // A refresh of the list gives the row its buttons back.
    FriendAddListAck again{};
    *again.add_invitees() = someone(8, "Ole");
    reply(again);
    run(0.2f);
    tap("onDisagreeClick");
    // The earlier request is still in the list, so the new answer is the second entry; its
    // confirm_op of 0 is the refusal.
    ASSERT_EQ(sent<FriendAddConfirmReq>().size(), 2u);
    EXPECT_EQ(sent<FriendAddConfirmReq>()[1].confirm_op, 0);
}

TEST_F(FriendScreens, AFoundPlayerWhoBecomesAFriendTakesHisRankAlongAndTheOthersKeepTheirs)
{
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    run(0.2f);
    ActorSearchAck found{.count = 3};
    found.actors[0] = someone(31, "Edric Elderfield");
    found.actors[1] = someone(32, "Edric Marchbank");
    found.actors[2] = someone(33, "Edric Oakes");
    reply(found);
    // Ids and positions are matched by index: 31 stands at 5, 32 at 34 and 33 at 0. A position of
    // 0 means no rank, which the row writes as none.
    reply(ArenaPosQueryAck{.count = 3, .actor_ids = {31, 32, 33}, .pos = {5, 34, 0}});
    run(0.5f);
    auto* result = find<SearchResultLayer>();
    ASSERT_TRUE(result);
    // The player is the inviter and the first player found is the invitee, so it is the row at
    // index 0 that has to go. If the ranks stayed behind while the rows moved up, Marchbank would
    // now read 5 instead of 34.
    reply(FriendAddConfirmAck{.confirm_op = 1, .inviter = someone(kActorId, "Ada"), .invitee = found.actors[0]});
    run(0.5f);

    // Each row as it reads: name and rank.
    std::map<std::string, std::string> rows;
    // A std::function, since the lambda has to call itself by name for the children. It holds
    // itself by reference, so it must not be used after this scope ends.
    const std::function<void(engine::Node&)> collect = [&](engine::Node& node) {
        // A hidden row counts as gone, but its children are still walked below.
        if (dynamic_cast<FriendSearchItemLayer*>(&node) && node.isVisible()) {
            const auto label = [&](std::string_view name) {
                return std::string(dynamic_cast<engine::Label&>(*named(node, name)).text());
            };
            // Keyed by name, so two rows of the same name would melt into one; the three players
            // are named differently for that reason.
            rows[label("nameLabel")] = label("nationRankPosLabel");
        }
        for (const auto& child : node.children())
            collect(*child);
    };
    collect(*result);
    // Comparing whole maps catches a row too many as well as one missing or one with the wrong
    // rank.
    EXPECT_EQ(rows, (std::map<std::string, std::string>{{"Edric Marchbank", "34"}, {"Edric Oakes", "none"}}));
}

TEST_F(FriendScreens, AVipAboveEightHasARedBadgeAndNumberAndNoneOrOneAboveTwentyHasNoMarks)
{
    struct Case {
        int vip;
        bool shown;
        engine::Color color;
    };
    // Both sides of each limit: 8 and 9 where the colour turns, 20 and 21 where the marks end, and
    // 0 for no VIP level. The colour of a case that is not shown is never compared.
    const Case cases[] = {
        {1, true, engine::colors::White},
        {8, true, engine::colors::White},
        {9, true, engine::colors::Red},
        {20, true, engine::colors::Red},
        {0, false, {}},
        {21, false, {}},
    };
    // The row stands alone, without a screen or list around it. The badge and the number are plain
    // pointers into it, so it has to outlive them.
    const auto row = FriendListItemLayer::create();
    ASSERT_NE(row, nullptr);
    auto* badge = dynamic_cast<engine::Sprite*>(named(*row, "vipSprite"));
    auto* number = dynamic_cast<engine::Label*>(named(*row, "vipNumber"));
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(number, nullptr);
    // The same row serves every case, so setData must also undo what the last one left. VIP 0
    // comes right after the red 20 and has to hide marks that were just visible.
    for (const Case& each : cases) {
        ActorFriendInfoEx entry{};
        entry.actor_id = 5;
        entry.vip_level = static_cast<std::uint16_t>(each.vip);
        row->setData(entry, 0);
        SCOPED_TRACE(fmt::format("VIP {}", each.vip));
        EXPECT_EQ(badge->isVisible(), each.shown);
        EXPECT_EQ(number->isVisible(), each.shown);
        if (!each.shown)
            continue;
        EXPECT_EQ(badge->color(), each.color);
        EXPECT_EQ(number->color(), each.color);
        EXPECT_EQ(number->text(), fmt::format("VIP{}", each.vip));
    }
}

TEST_F(FriendScreens, ASlotPurchaseIsSentOnceUntilItsAnswer)
{
    // Level and gold are set before the screen opens, so that neither stands in the way of the two
    // purchases below.
    proxy<VIPProxy>().m_vipLevel = 8;
    player().m_gold = 10'000;
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    FriendListAck none{};
    reply(none);
    run(0.5f);
    tap("onBuyClick");
    tap("Yes");
    run(0.2f);
    tap("onBuyClick");
    run(0.2f);
    // The second tap on the buy button must not even bring up the question, so there is no Yes to
    // find while the first request is unanswered.
    EXPECT_FALSE(shows("Yes")) << "the button waits for the answer";
    EXPECT_EQ(sent<FriendSlotBuyReq>().size(), 1u);

    // The answer frees the button again. The new total of 9,500 leaves enough for the second
    // purchase.
    reply(FriendSlotBuyAck{.friend_slot_inc = 5, .gold = 9'500});
    run(0.2f);
    tap("onBuyClick");
    tap("Yes");
    EXPECT_EQ(sent<FriendSlotBuyReq>().size(), 2u);
}

TEST_F(FriendScreens, TheInvitationsAndTheShakePageHearNothingOnceTheScreenIsGone)
{
    auto& accelerometer = engine::Accelerometer::instance();
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    // Both pages are visited before the screen is left. Otherwise neither would have begun to
    // listen, and the silence checked at the end would prove nothing.
    tap("onInviteClick");
    run(0.3f);
    tap("onShakeClick");
    run(0.3f);
    ASSERT_NE(find<FriendShakeLayer>(), nullptr);
    EXPECT_FALSE(accelerometer.sampled.empty());

    tap("onListClick");
    run(0.3f);
    EXPECT_TRUE(accelerometer.sampled.empty()) << "the shake page listens only while it is on stage";

    leaveScreen();
    run(0.5f);
    // The news that reaches the invitations' and the shake page's mediators finds no screen to change.
    reply(FriendAddConfirmAck{.confirm_op = 1, .inviter = someone(8, "Ole"), .invitee = someone(kActorId, "Ada")});
    mvc::send(ModuleNames::FRIEND, FriendNotifications::FRIENDS_REFRESH);
    FriendAddListAck list{};
    *list.add_invitees() = someone(9, "Pia");
    reply(list);
    // Two samples in opposite directions, as a shaken device would give. A page still listening
    // could take them for a shake and send a search, which is what the last check rules out. The
    // replies above have no check of their own; they only have to be taken without failing.
    accelerometer.sampled.emit({3, 3, 3});
    accelerometer.sampled.emit({-3, -3, -3});
    EXPECT_TRUE(sent<ActorSearchReq>().empty());
}

TEST_F(FriendScreens, ASendersCardOfThePlayerHimselfOffersNoFriendship)
{
    // The stranger with id 500 is the counter-check: his card sends one request for the same tap,
    // so the zero for the player's own card does not merely come from a button that never works.
    for (const auto& [id, invites] : {std::pair{kActorId, false}, std::pair{std::uint64_t{500}, true}}) {
        // Without this the second turn would also count requests from the first.
        requests.clear();
        const auto popup = ChatPlayerInfoLayer::popUp({384, 512}, scene.get(), {{0, 0}, {768, 1024}}, id);
        ASSERT_NE(popup, nullptr);
        run(0.5f);
        // Before any details have come: the card decides at once whom it may invite.
        tap("addFriendButton");
        EXPECT_EQ(sent<FriendAddReq>().size(), invites ? 1u : 0u) << id;
        run(0.2f);
    }
}

TEST_F(FriendScreens, RefusedRanksAndCountsChangeNothing)
{
    // The refused answer still carries a rank of 9 for player 5. A handler that ignored the result
    // would store it, and getRankPos would no longer give 0.
    FriendRankPosAck ranks{.result = 5};
    *ranks.add_frp() = {.actor_id = 5, .rank_pos = 9};
    reply(ranks);
    EXPECT_EQ(friends().getRankPos(5), 0);

    friends().m_offlineChatCount = 0;
    // A refused count of 30 must neither be stored nor lead to a request for the messages
    // themselves.
    reply(GetOfflineFChatCountAck{.result = 5, .count = 30});
    EXPECT_EQ(friends().m_offlineChatCount, 0);
    EXPECT_TRUE(sent<GetOfflineFChatReq>().empty());
}

TEST_F(FriendScreens, AVisitIsCreditedToTheFriendVisitedWhereverTheListHasMovedHim)
{
    for (const std::uint64_t id : {5, 6, 7}) {
        ActorFriendInfoEx entry{};
        // The cast assigns only the ActorFriendInfo part of the record; what the Ex type adds
        // keeps its defaults.
        static_cast<ActorFriendInfo&>(entry) = someone(id, "Ida");
        friends().m_friends.push_back(entry);
    }
    friends().m_totalFriendCount = 3;
    // Friend 7 stands at index 2 when the visit begins, and deleting friend 5 moves him to index
    // 1. The reply names nobody, so the credit has to follow the remembered id; a remembered index
    // would now point past the end.
    friends().m_visitFriendId = 7;
    friends().deleteFriendInfo(5);
    reply(FriendVisitAck{});
    ASSERT_EQ(friends().indexOfFriend(7), 1);
    EXPECT_TRUE(friends().m_friends[1].visited);
    EXPECT_FALSE(friends().m_friends[0].visited);
}

TEST_F(FriendScreens, AnInviterIsSetAtOnceOrAfterTheResetThatAnEarlierOneNeeds)
{
    auto& share = proxy<ShareProxy>();
    share.m_resetFee = 200;
    ActorFriendInfoEx chosen{};
    chosen.invcode = 110'005;
    ombrel_kbr::setText(chosen.name, "Ida");
    // An earlier code of 0 means there is no inviter yet: the new code goes out at once and the
    // cost reads 0. With 110009 in place, the tap sends a reset instead, at the fee of 200, and
    // the new code waits in m_pendingInviterCode.
    for (const std::uint64_t earlier : {std::uint64_t{0}, std::uint64_t{110'009}}) {
        requests.clear();
        share.m_inviterCode = earlier;
        mvc::send(ModuleNames::FRIEND, FriendNotifications::CMD_SHOW_WRITE_INVITE_CODE_LAYER, chosen);
        run(0.5f);
        EXPECT_EQ(textOf("lbInviterInfo"), "110005 (Ida)");
        EXPECT_EQ(textOf("lbResetCost"), earlier != 0 ? "200" : "0");
        tap("onClick_OK");
        run(0.5f);
        EXPECT_FALSE(textOf("lbInviterInfo")) << "the popup closes";
        EXPECT_EQ(sent<ResetInviterReq>().size(), earlier != 0 ? 1u : 0u);
        ASSERT_EQ(sent<SendInviterReq>().size(), earlier != 0 ? 0u : 1u);
        if (earlier == 0) {
            EXPECT_EQ(sent<SendInviterReq>()[0].invcode, 110'005u);
        }
        EXPECT_EQ(share.m_pendingInviterCode, 110'005u) << "sent once the reset is answered";
    }
}

TEST_F(FriendScreens, AnInvitersRowShowsFiveOfTheTeamWhenOpenAndATapOnOneAsksForTheirEquipmentOnce)
{
    constexpr std::uint16_t kKnownCard = 1030;
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    tap("onInviteClick");
    FriendAddListAck list{};
    // The assignment yields the slot inside the list, so the cards added through this reference
    // end up in the reply itself.
    ActorFriendInfo& inviter = *list.add_invitees() = someone(8, "Ole");
    // Six cards, one more than the row has places for, so that the count of five below proves the
    // cut.
    for (std::uint8_t level = 1; level <= 6; ++level)
        *inviter.add_team_cards() = {.card_rid = level, .ptt_id = kKnownCard, .level = level};
    reply(list);
    run(0.5f);

    auto* row = find<FriendSearchItemLayer>();
    ASSERT_NE(row, nullptr);
    engine::Node* team = named(*row, "friendInfoNode");
    ASSERT_NE(team, nullptr);
    // The cards carry consecutive tags from kFriendRowFirstTag on. The first one exists while the
    // row is still folded, which lets the test tap the place where it will appear.
    auto* first = team->childByTag<HomeCardLayer>(kFriendRowFirstTag);
    ASSERT_NE(first, nullptr);
    // Folded, the team is out of sight and takes no tap.
    tap(first->worldBox().center());
    run(0.5f);
    EXPECT_TRUE(sent<GetActorArmInfoReq>().empty());
    tap("Ole");
    run(0.5f);
    ASSERT_TRUE(first->isVisibleInTree());
    int shown = 0;
    for (int tag = kFriendRowFirstTag; tag < kFriendRowFirstTag + 5; ++tag)
        if (const auto* card = team->childByTag<HomeCardLayer>(tag); card && card->isVisible())
            ++shown;
    EXPECT_EQ(shown, 5);
    tap(first);
    run(0.5f);
    tap(first);
    run(0.5f);
    // The second tap on the same card asks for nothing more. The request names the inviter, 8, and
    // not the card's own id, 1.
    ASSERT_EQ(sent<GetActorArmInfoReq>().size(), 1u);
    EXPECT_EQ(sent<GetActorArmInfoReq>()[0].actor_rid, 8u);
    EXPECT_TRUE(first->isVisibleInTree()) << "the tap is the card's and leaves the row open";
}

TEST_F(FriendScreens, TheRowsPicturesAreDecodedAheadSoThatASearchsAnswerAndAFirstFriendReadNone)
{
    auto& cache = engine::TextureCache::instance();
    std::vector<std::string> pictures;
    for (const char* layout :
         {SearchResultLayer::kLayout, FriendSearchItemLayer::kLayout, FriendListItemLayer::kLayout})
        std::ranges::copy(engine::layoutPictureFiles(layout), std::back_inserter(pictures));
    ASSERT_NE(std::ranges::find(pictures, HomeCardLayer::pictureFile(0)), pictures.end())
        << "a folded row's team shows the stock card";
    // If a picture were already cached here, finding it at the end would not show that opening the
    // screen had it decoded.
    for (const std::string& picture : pictures)
        ASSERT_EQ(cache.find(picture), nullptr) << picture;
    // As in any game that has told the player something before; the first friend is told of.
    floatMessage("Welcome");

    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    ASSERT_EQ(find<FriendListItemLayer>(), nullptr);
    // Decoding ahead has to be finished before the count is taken, since a picture still pending
    // when the rows need it could be added to the count.
    cache.waitForDecoding();
    run(0.1f);

    const int decodedBefore = cache.statistics().decodedHere;
    ActorSearchAck found{.count = 2};
    found.actors[0] = someone(31, "Edric Elderfield");
    found.actors[1] = someone(32, "Edric Marchbank");
    reply(found);
    run(0.1f);
    ASSERT_NE(find<FriendSearchItemLayer>(), nullptr);
    EXPECT_EQ(cache.statistics().decodedHere, decodedBefore + 1) << "only the head that the two found players share";

    notify(ModuleNames::FRIEND, FriendNotifications::CLOSE_SEARCH_RESULT);
    run(0.6f);
    // Here Ole is the inviter and the player the invitee, so the friend to be added is the
    // inviter.
    reply(FriendAddConfirmAck{.confirm_op = 1, .inviter = someone(8, "Ole"), .invitee = someone(kActorId, "Ada")});
    run(0.1f);
    ASSERT_NE(find<FriendListItemLayer>(), nullptr);
    EXPECT_EQ(cache.statistics().decodedHere, decodedBefore + 1) << "the first friend, whose head is cached";
    for (const std::string& picture : pictures)
        EXPECT_NE(cache.find(picture), nullptr) << picture << " is shown, from what was decoded ahead";
}

TEST_F(FriendScreens, AFoundPlayersTeamIsReadOnlyAsHisRowOpens)
{
    constexpr std::uint16_t kKnownCard = 1030;
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    run(0.2f);
    ActorSearchAck found{.count = 1};
    found.actors[0] = someone(31, "Edric Elderfield");
    // All three cards share one ptt_id, so a single picture file tells whether the team has been
    // read.
    for (std::uint8_t level = 1; level <= 3; ++level)
        *found.actors[0].add_team_cards() = {.card_rid = level, .ptt_id = kKnownCard, .level = level};
    reply(found);
    run(0.5f);

    auto* row = find<FriendSearchItemLayer>();
    ASSERT_NE(row, nullptr);
    engine::Node* team = named(*row, "friendInfoNode");
    ASSERT_NE(team, nullptr);
    const std::string picture = HomeCardLayer::pictureFile(kKnownCard);
    // This has to be checked before the tap, as opening the row is what brings the picture into
    // the cache.
    EXPECT_EQ(engine::TextureCache::instance().find(picture), nullptr)
        << "folded, the row reads no picture of its team";
    tap("Edric Elderfield");
    run(0.5f);
    ASSERT_TRUE(team->isVisibleInTree());
    int shown = 0;
    for (int tag = kFriendRowFirstTag; tag < kFriendRowFirstTag + 5; ++tag)
        if (const auto* card = team->childByTag<HomeCardLayer>(tag); card && card->isVisible())
            ++shown;
    // All five places are looked at, but only three cards were sent; the other two must be hidden
    // or absent.
    EXPECT_EQ(shown, 3);
    EXPECT_NE(engine::TextureCache::instance().find(picture), nullptr);
}

} // namespace

TEST_F(FriendScreens, AFriendsUnfoldedTeamStandsClearOfTheButtonsBelowIt)
{
    constexpr std::uint16_t kKnownCard = 1030;
    ActorFriendInfoEx entry{};
    static_cast<ActorFriendInfo&>(entry) = someone(8, "Ole");
    for (std::uint8_t level = 1; level <= 5; ++level)
        *entry.add_team_cards() = {.card_rid = level, .ptt_id = kKnownCard, .level = level};
    // The friend is put straight into the proxy before the screen opens, and the total is set to
    // match the list.
    friends().m_friends.push_back(entry);
    friends().m_totalFriendCount = 1;
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    run(0.5f);
    tap("Ole");
    run(0.5f);

    auto* row = find<FriendListItemLayer>();
    ASSERT_NE(row, nullptr);
    engine::Node* team = named(*row, "friendInfoNode");
    ASSERT_NE(team, nullptr);
    const engine::Node* chat = named(*row, "chatButton");
    ASSERT_TRUE(chat && chat->isVisibleInTree());
    int shown = 0;
    for (int tag = kFriendRowFirstTag; tag < kFriendRowFirstTag + 5; ++tag) {
        const auto* card = team->childByTag<HomeCardLayer>(tag);
        if (!card || !card->isVisibleInTree())
            continue;
        ++shown;
        // World y grows upwards: a card's lower edge must lie above the chat button's upper edge,
        // and its upper edge below the top of the team's box.
        EXPECT_GT(card->worldBox().minY(), chat->worldBox().maxY()) << "card " << tag;
        EXPECT_LT(card->worldBox().maxY(), team->worldBox().maxY()) << "card " << tag;
    }
    // The loop passes over cards that are out of sight, so without this count a row showing no
    // cards would pass.
    EXPECT_EQ(shown, 5);
}

// Hands the window size of each parameter to GameTest, so the whole screen is laid out for that
// shape before the test body runs.
struct FoundPlayersWindows : GameTest, testing::WithParamInterface<engine::Size> {
    FoundPlayersWindows() : GameTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Windows, FoundPlayersWindows, windowShapes(), windowShapeName);

// The players found slide in over the search box and the list, below the four tabs, whose names stay whole.
TEST_P(FoundPlayersWindows, ThePanelOfPlayersFoundLiesBelowTheTabs)
{
    notify(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    run(0.2f);
    ActorSearchAck found{.count = 1};
    found.actors[0].actor_id = 31;
    ombrel_kbr::setText(found.actors[0].name, "Edric Oakes");
    reply(found);
    // A full second, so that the panel has finished sliding in and its box is the final one.
    run(1.0f);
    auto* result = find<SearchResultLayer>();
    ASSERT_NE(result, nullptr);
    const engine::Node* panel = named(*result, "mainBg");
    ASSERT_NE(panel, nullptr);
    const engine::Rect box = panel->worldBox();
    auto* screen = find<FriendMainLayer>();
    ASSERT_NE(screen, nullptr);
    for (const char* tab : {"listButton", "messageButton", "inviteButton", "shakeButton"}) {
        const engine::Node* button = named(*screen, tab);
        ASSERT_NE(button, nullptr) << tab;
        EXPECT_LE(box.maxY(), button->worldBox().minY()) << tab;
    }
    // Its heading and its close button stand within it, above the rows.
    const engine::Node* rows = named(*result, "rectNode");
    const engine::Node* close = named(*result, "closeButton");
    ASSERT_TRUE(rows && close);
    // The close button may sit across the panel's upper edge, rising above it by no more than half
    // its own height.
    EXPECT_LE(close->worldBox().maxY(), box.maxY() + close->worldBox().size.height / 2);
    EXPECT_GE(close->worldBox().minY(), rows->worldBox().maxY());
}
