/*
 * Tests the boss ranking by answering its requests with pages from page() and reading the rows,
 * the model and the further requests. BossRankProxy holds the loaded rows, and the list asks for
 * the next page from the number held, so the replies have to come in order. Switching to another
 * tab empties that model while the table may still count its old rows. Single rows are also
 * created on their own to check cards, digits and what a tap hands on.
 */
#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Boss/View/BossRankLayer.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Friend/Model/FriendProxy.h"
#include "engine/render/TextureCache.h"
#include "proto/boss.h"
#include "proto/equipment.h"
#include "proto/kbr/Text.h"
#include "support/GameTest.h"

#include <limits>

using namespace qv_proto;
using ombrel_kbr::setText;

namespace {

using Notify = BossNotifications;
constexpr int kKnownCard = 1030;

class BossRanking : public GameTest {
protected:
    static BossRankProxy& rank() { return proxy<BossRankProxy>(); }

    static GlobalBossRankItem entry(std::uint64_t actor, int cards)
    {
        GlobalBossRankItem item{.actor_id = actor, .avatar = 1, .level = 12, .gear_score = 3000};
        // Damage falls as the actor id rises, so rows with rising ids are in ranking order: actor
        // 10001 has 89999.
        item.damage = static_cast<std::int32_t>(100000 - actor);
        setText(item.name, fmt::format("world-{}", actor));
        // Card ids run from 500, so the seventh card of a team is 506, which the lineup test looks
        // for.
        for (int i = 0; i < cards; ++i)
            item.team_cards[item.team_card_count++] = {.card_rid = 500U + i, .ptt_id = kKnownCard, .level = 3};
        return item;
    }

    // Builds ranking places start to start + size - 1, with actor ids that follow the place: start
    // 11 gives 10011 first. The total is that of the whole ranking and may be larger than the
    // page. The start must fit in one byte.
    static void page(int start, int size, std::uint32_t total, int cards = 3)
    {
        static GlobalBossPageRankAck ack;
        // The static message keeps its contents between calls, so it is emptied first; otherwise
        // item_num would go on from the last page.
        ack = {};
        ack.start_pos = static_cast<std::uint8_t>(start);
        ack.total_count = total;
        ack.item_idx = -1;
        for (int i = 0; i < size; ++i)
            ack.items[ack.item_num++] = entry(10000 + start + i, cards);
        reply(ack);
    }

    BossRankLayer* open()
    {
        notify(ModuleNames::BOSS, Notify::SHOW_RANK_LAYER);
        settle();
        return find<BossRankLayer>();
    }
};

TEST_F(BossRanking, TheRankingAsksForTheFirstPageAndTheOwnSlice)
{
    ASSERT_TRUE(open());
    const auto pages = sent<GlobalBossPageRankReq>();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0].start_pos, 1);
    EXPECT_EQ(pages[0].count, 10);
    EXPECT_FALSE(sent<GlobalBossSelfRankReq>().empty());
}

// One row is filled four times, so the counts have to go down as well as up. It is unfolded once
// and stays so for the later fills.
TEST_F(BossRanking, ARowShowsFiveCardsAtMostAndFiveDigits)
{
    auto row = BossRankListItem::create();
    ASSERT_TRUE(row);
    row->setActorData(entry(1, 7), 3, false);
    row->doUnFoldAction(false);
    EXPECT_EQ(row->shownThumbnails(), 5);
    EXPECT_EQ(row->shownDigits(), 1);
    // Places are given from 0, so 12344 is shown as 12345, with five digits. The 123455 further
    // down would need six and is held to five.
    row->setActorData(entry(2, 2), 12344, false);
    EXPECT_EQ(row->shownThumbnails(), 2);
    EXPECT_EQ(row->shownDigits(), 5);
    row->setActorData(entry(3, 0), 123455, true);
    EXPECT_EQ(row->shownDigits(), 5);
    EXPECT_EQ(row->shownThumbnails(), 0);
    row->setActorData(entry(4, 1), 0, false);
    EXPECT_EQ(row->shownDigits(), 0) << "the first place has a medal";
}

TEST_F(BossRanking, ThePagesRowsAndTheirTeamsShowOnPicturesDecodedAhead)
{
    auto* screen = open();
    ASSERT_TRUE(screen);
    auto& textures = engine::TextureCache::instance();
    // A portrait cannot be known before the page names its player.
    ASSERT_TRUE(textures.load(CharacterSourceUtil::picturePath(PlayerResourceUtil::kHead, 1)));
    // A reference to the live counter: it moves with each picture decoded on the spot, and the
    // test wants it to stand still.
    const int& decodedHere = textures.statistics().decodedHere;
    const int before = decodedHere;
    page(1, 3, 3);
    EXPECT_EQ(decodedHere, before) << "the rows' own pictures were decoded as the screen opened";
    auto* row = find<BossRankListItem>();
    ASSERT_NE(row, nullptr);
    engine::Node* team = named(*row, "TacticInfoNode");
    ASSERT_NE(team, nullptr);
    const std::string picture = HomeCardLayer::pictureFile(kKnownCard);
    EXPECT_EQ(textures.find(picture), nullptr) << "folded, the rows read no picture of their teams";
    // A player's tap comes frames after the page, once the worker has decoded what the rows asked for.
    settle(0.2);
    tap(row);
    settle(0.5);
    ASSERT_TRUE(team->isVisibleInTree());
    EXPECT_EQ(row->shownThumbnails(), 3);
    EXPECT_NE(textures.find(picture), nullptr);
    EXPECT_EQ(decodedHere, before) << "the team shows on pictures decoded ahead";
}

TEST_F(BossRanking, ATappedCardHandsTheFriendModelACopyOfTheLineup)
{
    auto row = BossRankListItem::create();
    ASSERT_TRUE(row);
    auto shown = std::make_unique<GlobalBossRankItem>(entry(77, 7));
    row->setActorData(*shown, 4, false);
    // The source is destroyed before the tap, so a row that kept only a reference would read freed
    // memory.
    shown.reset();
    row->clickHandler(nullptr, engine::Touch{});
    ASSERT_EQ(sent<GetActorArmInfoReq>().size(), 1U);
    EXPECT_EQ(sent<GetActorArmInfoReq>()[0].actor_rid, 77U);
    // All seven cards are handed over, although a row shows five at most.
    EXPECT_EQ(proxy<FriendProxy>().m_armTeamCards.size(), 7U);
    EXPECT_EQ(proxy<FriendProxy>().m_armTeamCards[6].card_rid, 506U);
}

TEST_F(BossRanking, PagingStopsAtTheLastPositionThatOneByteHolds)
{
    auto* screen = open();
    ASSERT_TRUE(screen);
    auto* list = screen->rankList();
    // The 26 pages start at 1, 11 and so on up to 251 and bring 260 of 400 rows. The next start
    // would be 261, which one byte turns into 5, so the list must stop although more rows exist.
    ASSERT_TRUE(list);
    for (int start = 1; start <= 251; start += 10)
        page(start, 10, 400);
    EXPECT_EQ(rank().m_pageRankList.size(), 260U);
    const auto before = sent<GlobalBossPageRankReq>().size();
    list->loadNextPage();
    EXPECT_EQ(sent<GlobalBossPageRankReq>().size(), before) << "position 261 would wrap to 5";

    // Below it, the next page starts after the rows held.
    leaveScreen();
    // Leaving has emptied the ranking, so ten rows are held again and the next start is 11. The
    // screen is fetched anew because the old one is gone.
    screen = open();
    page(1, 10, 400);
    screen->rankList()->loadNextPage();
    ASSERT_FALSE(sent<GlobalBossPageRankReq>().empty());
    EXPECT_EQ(sent<GlobalBossPageRankReq>().back().start_pos, 11);
}

TEST_F(BossRanking, LeavingTheScreenClearsTheRankingAndTheRowsReadOnlyWhatIsHeld)
{
    auto* screen = open();
    ASSERT_TRUE(screen);
    page(1, 10, 30);
    auto* list = screen->rankList();
    ASSERT_EQ(list->rowCount(), 10);
    screen->showView(kBossMyRankView);
    EXPECT_TRUE(rank().m_pageRankList.empty());
    // The table still counts ten rows; each one built now reads nothing past the model.
    EXPECT_TRUE(list->tableCellAtIndex(list->table(), 9));
    screen->showView(kBossRankView);
    // One request came from opening the screen and one from coming back to the emptied tab.
    EXPECT_EQ(sent<GlobalBossPageRankReq>().size(), 2U);
}

// A ranking that nobody is in says so once its answer has come, and only on its own tab; so does the slice around a
// player who has no place.
TEST_F(BossRanking, AnEmptyRankingSaysSoOnItsTabOnceAnswered)
{
    auto* screen = open();
    ASSERT_TRUE(screen);
    constexpr std::string_view kNobody = "No one has hurt the boss yet.";
    // An empty result of textOf is read here as a label that is not showing.
    EXPECT_FALSE(textOf("rankBlankTips")) << "the first page is still awaited";
    page(1, 0, 0);
    EXPECT_EQ(textOf("rankBlankTips"), kNobody);
    EXPECT_FALSE(textOf("myRankBlankTIps"));

    screen->showView(kBossRewardView);
    // The answer comes while the reward tab is open and must not bring the ranking's notice onto
    // it.
    page(1, 0, 0);
    EXPECT_FALSE(textOf("rankBlankTips")) << "an answer for a tab out of sight";
    screen->showView(kBossMyRankView);
    EXPECT_FALSE(textOf("rankBlankTips"));
    EXPECT_TRUE(textOf("myRankBlankTIps"));

    screen->showView(kBossRankView);
    EXPECT_FALSE(textOf("myRankBlankTIps"));
    // Once rows arrive the notice has to go, even though an empty answer came before.
    page(1, 3, 3);
    settle();
    EXPECT_FALSE(textOf("rankBlankTips"));
    EXPECT_EQ(screen->rankList()->rowCount(), 3);
}

TEST_F(BossRanking, APlaceAtTheEndOfItsRangeIsShownWithoutWrapping)
{
    ASSERT_TRUE(open());
    GlobalBossSelfRankAck ack{};
    // The first of three rows already stands at the largest int. Counting on for the other two
    // would overflow, which is undefined for signed numbers, so all three places stay at
    // 2147483647, and so does the text.
    ack.rank_idx = std::numeric_limits<int>::max();
    ack.item_idx = 0;
    for (int i = 0; i < 3; ++i)
        *ack.add_items() = entry(20000 + i, 1);
    reply(ack);
    settle();
    EXPECT_EQ(textOf("myRank"), "2147483647");
    EXPECT_EQ(rank().m_myRankPlaces, (std::vector<int>{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                                       std::numeric_limits<int>::max()}));
}

} // namespace
