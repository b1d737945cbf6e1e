/*
 * Fills the reward tables with rows of one group, opens the boss ranking screen on its rewards
 * list and checks what the rows show and what a tap on them does. The list is put together from
 * three sources: the first-place row whose key the boss proxy holds, the other bands by rank, then
 * the special rows. A test therefore sets the tables and the proxy's ids and rank first, and opens
 * the list afterwards. Rows are mostly examined as fresh items filled by the list itself, so they
 * need not be scrolled into view.
 */
#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Boss/View/BossRankLayer.h"
#include "Boss/View/BossRewardListLayer.h"
#include "Common/UI/Cards/CardLayer.h"
#include "System/SystemNotifications.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "support/GameTest.h"
#include "support/TableRows.h"

using namespace qv_res;

namespace {

using Notify = BossNotifications;
constexpr int kGroup = 7, kKnownCard = 1030, kSampleGift = 1;
enum { kMoney = 1, kGoods = 2, kCard = 4, kGift = 5, kFragment = 7 };

BossReward prize(int type, int param, int count)
{
    return bossReward(type, param, count);
}

// The first and third rewards can be chosen, since the first decides what a tap opens and a gift
// in the third is drawn differently. The second is the same goods in every band. `start` and `end`
// are places counted from 1, both included.
BossRewardConf band(int key, int section, int start, int end, BossReward first = prize(kMoney, 3, 100),
                    BossReward third = prize(kMoney, 1, 5000))
{
    BossRewardConf row{};
    row.key = key;
    row.group = kGroup;
    row.sectionId = section;
    row.rankStart = start;
    row.rankStartEnd = end;
    row.rewards[0] = first;
    row.rewards[1] = prize(kGoods, 3, 20);
    row.rewards[2] = third;
    return row;
}

// Special rows carry a title in place of a range of ranks. The first reward decides whether a tap
// opens a gift.
BossSpecialRewardConf special(int key, std::string_view title, int firstType = kMoney, int firstParam = 3)
{
    BossSpecialRewardConf row{};
    row.key = key;
    row.group = kGroup;
    ombrel_kbr::setText(row.title, title);
    row.rewards[0].rewardType = firstType;
    row.rewards[0].rewardParam = firstParam;
    row.rewards[0].rewardCount = 1;
    row.rewards[1].rewardType = kGoods;
    row.rewards[1].rewardParam = 3;
    row.rewards[1].rewardCount = 20;
    row.rewards[2].rewardType = kMoney;
    row.rewards[2].rewardParam = 1;
    row.rewards[2].rewardCount = 100;
    return row;
}

class BossRewards : public GameTest {
protected:
    static BossProxy& boss() { return proxy<BossProxy>(); }

    /// Gives the group bands and special rows; the lists by group are made again, as the tables' loading does.
    static void rows(const std::vector<BossRewardConf>& bands, const std::vector<BossSpecialRewardConf>& specials)
    {
        addRows<BossRewardConf>(bands);
        addRows<BossSpecialRewardConf>(specials);
        // The lists by group are built from the rows, so this must follow both addRows calls or
        // the new rows would be missing from them.
        configTable<BossRewardConf>().initList();
        configTable<BossSpecialRewardConf>().initList();
        boss().m_rewardGroup = kGroup;
    }

    // Makes a list of seven rows when the first place's key is 101: the five bands at 0 to 4, then
    // the special rows at 5 and 6.
    static void standardRows()
    {
        rows({band(101, 1, 1, 1, prize(kCard, kKnownCard, 1)), band(102, 2, 2, 2), band(103, 3, 3, 3),
              band(104, 4, 4, 10), band(105, 5, 11, 100)},
             {special(201, "Final blow"), special(202, "Lucky draw", kGift, kSampleGift)});
    }

    // Goes the way a player would, through the ranking screen and its button, with time to settle
    // after each step. Gives null when the screen did not open, so callers assert the result
    // before using it.
    BossRewardListLayer* open()
    {
        notify(ModuleNames::BOSS, Notify::SHOW_RANK_LAYER);
        settle();
        tap("Rewards");
        settle();
        auto* screen = find<BossRankLayer>();
        return screen ? screen->rewardList() : nullptr;
    }

    // The returned reference owns the row. Keep it while looking at the row's children, which
    // belong to the row and not to the list.
    static engine::Ref<BossRewardItem> rowOf(BossRewardListLayer& list, int index)
    {
        auto row = BossRewardItem::create();
        list.fillRow(*row, index);
        return row;
    }

    // A medal that is missing and one that is hidden count alike, as the player sees neither.
    static bool medalShown(BossRewardItem& row, int tag)
    {
        const engine::Node* medal = row.childByTag(tag);
        return medal && medal->isVisible();
    }

    // The "?" keeps a missing label apart from one whose text was emptied, which a test expects as
    // "".
    static std::string nameOf(BossRewardItem& row, int reward)
    {
        auto* label = dynamic_cast<engine::Label*>(named(row, fmt::format("nameLabel{}", reward)));
        return label ? std::string(label->text()) : "?";
    }
};

TEST_F(BossRewards, TheFirstRowIsTheFirstPlaceThatTheStatusNamesThenTheBandsThenTheSpecialRows)
{
    // Two rows for the first place: the status names the second, key rank_one_reward_idx + 1.
    rows({band(101, 1, 1, 1, prize(kMoney, 3, 100)), band(102, 2, 2, 2), band(103, 3, 3, 3),
          band(104, 1, 1, 1, prize(kCard, kKnownCard, 1)), band(105, 4, 4, 10)},
         {special(201, "Final blow"), special(202, "Lucky draw")});
    boss().m_rankOneRewardId = 104;
    auto* list = open();
    ASSERT_TRUE(list);
    // Seven table rows give six cells: only one of the two first-place rows, 101 and 104, is
    // listed.
    EXPECT_EQ(list->numberOfCellsInTableView(list->table()), 6);

    const auto first = rowOf(*list, 0);
    EXPECT_TRUE(medalShown(*first, 1));
    // Of the two first-place rows only 104 starts with a card, so this tells which one was taken.
    EXPECT_EQ(first->bigCard().rewardType, kCard);
    const auto fourth = rowOf(*list, 3);
    EXPECT_FALSE(named(*fourth, "specialTitle")->isVisible());
    EXPECT_TRUE(fourth->childByTag(0)->isVisible());
    const auto special = rowOf(*list, 5);
    EXPECT_TRUE(named(*special, "specialTitle")->isVisible());
    EXPECT_EQ(std::string(dynamic_cast<engine::Label*>(named(*special, "specialTitle"))->text()), "Lucky draw");
    for (int tag = 1; tag <= 3; ++tag)
        EXPECT_FALSE(medalShown(*special, tag));
}

TEST_F(BossRewards, WithoutBandsTheFirstRowIsTheFirstSpecialRow)
{
    rows({}, {special(201, "Final blow"), special(202, "Lucky draw")});
    // No row has this key, and without bands there is no first place to keep a row for, so index 0
    // falls to the special rows.
    boss().m_rankOneRewardId = 1;
    auto* list = open();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->numberOfCellsInTableView(list->table()), 2);
    const auto first = rowOf(*list, 0);
    auto* title = dynamic_cast<engine::Label*>(named(*first, "specialTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(std::string(title->text()), "Final blow");
}

TEST_F(BossRewards, AReusedFirstRowWithoutItsFirstPlaceRowForgetsTheBandAndTheTapTarget)
{
    standardRows();
    // No band has this key, so the first row has a place in the list but no data to show.
    boss().m_rankOneRewardId = 999;
    auto* list = open();
    ASSERT_TRUE(list);
    auto row = BossRewardItem::create();
    list->fillRow(*row, 2); // band 3, whose first reward is silver
    // Silver has no large picture to forget, so the row is given a fragment first. Without that,
    // the check after the refill would pass even if nothing were reset.
    row->setRewardConfData(band(150, 3, 3, 3, prize(kFragment, kKnownCard, 5)), 0);
    ASSERT_EQ(row->bigCard().rewardType, kFragment);
    list->fillRow(*row, 0);
    EXPECT_EQ(row->bigCard().rewardType, BossRewardItem::kNoBigCard);
    EXPECT_EQ(row->giftId(), 0);
    EXPECT_FALSE(medalShown(*row, 3));
    EXPECT_EQ(nameOf(*row, 1), "");
    const int& cards = count(ModuleNames::BOSS, Notify::SHOW_REWARD_BIG_CARD);
    // With neither a gift nor a large card left, the tap must send nothing.
    row->clickHandler(nullptr, {});
    EXPECT_EQ(cards, 0);
}

TEST_F(BossRewards, TheOwnBandIsMarkedAndScrolledIntoView)
{
    standardRows();
    boss().m_rankOneRewardId = 101;
    boss().m_myRankIndex = 50; // place 51, in the band of 11 to 100, the fifth of seven rows
    auto* list = open();
    ASSERT_TRUE(list);
    EXPECT_TRUE(rowOf(*list, 4)->marksOwnBand());
    EXPECT_FALSE(rowOf(*list, 3)->marksOwnBand());
    // Row 6 is a special row; it has no range of ranks and so can never be the player's band.
    EXPECT_FALSE(rowOf(*list, 6)->marksOwnBand());
    // The band comes second from the bottom: (4 - 7 + 2) rows of 170 points and their gaps of 22.
    EXPECT_FLOAT_EQ(list->table()->contentOffset().y, -192.0f);
}

TEST_F(BossRewards, AnUnrankedPlayerHasNoMarkAndTheListStaysAtItsTop)
{
    standardRows();
    boss().m_rankOneRewardId = 101;
    // The index counts from 0 and -1 means unranked. Adding 1 gives place 0, which lies in no
    // band.
    boss().m_myRankIndex = -1;
    auto* list = open();
    ASSERT_TRUE(list);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(rowOf(*list, i)->marksOwnBand()) << i;
    // The table's smallest offset is the one that shows its first row.
    EXPECT_FLOAT_EQ(list->table()->contentOffset().y, list->table()->minContainerOffset().y);
}

TEST_F(BossRewards, AGiftInTheLastPlaceShowsItsMarkerWithoutNameOrAmount)
{
    rows({band(101, 1, 1, 1), band(102, 4, 4, 10, prize(kMoney, 3, 100), prize(kGift, kSampleGift, 1))}, {});
    boss().m_rankOneRewardId = 101;
    auto* list = open();
    ASSERT_TRUE(list);
    const auto row = rowOf(*list, 1);
    EXPECT_FALSE(named(*row, "nameLabel3")->isVisible());
    EXPECT_FALSE(named(*row, "countLabel3")->isVisible());
    // The gift's marker is drawn smaller, and not by the same factor in both directions. The plain
    // row below shows that other rewards keep their full size.
    EXPECT_FLOAT_EQ(named(*row, "goodsItem3")->scaleX(), 0.65f);
    EXPECT_FLOAT_EQ(named(*row, "goodsItem3")->scaleY(), 0.7f);
    // The marker does not make the row's first picture open the gift.
    EXPECT_EQ(row->giftId(), 0);
    const auto plain = rowOf(*list, 0);
    EXPECT_TRUE(named(*plain, "nameLabel3")->isVisible());
    EXPECT_FLOAT_EQ(named(*plain, "goodsItem3")->scaleX(), 1.0f);
}

TEST_F(BossRewards, TappingTheFirstPictureOpensTheGiftElseShowsTheCardLargeUntilTheVeilIsTouched)
{
    standardRows();
    boss().m_rankOneRewardId = 101;
    auto* list = open();
    ASSERT_TRUE(list);
    const int& gifts = count(ModuleNames::SYSTEM, SystemNotifications::SHOW_GIFT_PAKAGE_DETAIL);
    const int& cards = count(ModuleNames::BOSS, Notify::SHOW_REWARD_BIG_CARD);

    auto* screen = find<BossRankLayer>();
    ASSERT_TRUE(screen);
    // A card goes out as a notification, and the screen, not the row, shows it large. That is why
    // both the counter and the screen are checked.
    rowOf(*list, 0)->clickHandler(nullptr, {}); // the first place's card
    EXPECT_EQ(cards, 1);
    settle();
    ASSERT_TRUE(screen->bigCard());
    EXPECT_TRUE(screen->bigCard()->isVisible());
    EXPECT_FLOAT_EQ(screen->bigCard()->scaleX(), 1.0f);
    const int& closes = count(ModuleNames::BOSS, Notify::BOSS_CLOSE_BIG_CARD);
    tap(engine::Vec2{60, 500}); // beside the card, on the veil
    settle();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(screen->bigCard()->isVisible());

    rowOf(*list, 1)->clickHandler(nullptr, {}); // silver first: nothing to show
    EXPECT_EQ(gifts, 0);
    EXPECT_EQ(cards, 1);
    // A gift takes the other way: the system module is told, and the count of large cards stays at
    // 1.
    rowOf(*list, 6)->clickHandler(nullptr, {}); // "Lucky draw" starts with a gift pack
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(cards, 1);
}

} // namespace
