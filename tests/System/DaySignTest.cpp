/*
 * Checks a tile of the sign-in calendar: what it draws for a day and its reward, and what a tap on
 * it leads to. The fixture keeps one DaySignLayer in the running scene, and its helpers read the
 * picture back by node name. A tap takes one of three paths: a request at once, a notification
 * that shows the prize, or a question about gold before the request.
 */
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/SequenceSprite.h"
#include "Main/Model/Purse.h"
#include "System/SystemNotifications.h"
#include "System/View/DaySignLayer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "proto/Codes.h"
#include "proto/reward.h"
#include "res/reward.h"
#include "support/GameTest.h"

using namespace qv_proto;

namespace {

constexpr int kKnownCard = 1030;
constexpr int kSkyPearl = 1;

qv_res::SignInReward rewardOf(int kind, int id)
{
    return {.id = 1,
            .reward_goods_type = static_cast<std::uint32_t>(kind),
            .reward_goods_ptt_id = static_cast<std::uint32_t>(id),
            .reward_goods_count = 1};
}

class DaySign : public GameTest {
protected:
    DaySignLayer* tile(int day, bool isSigned, bool isToday, bool isRepeat = false,
                       const qv_res::SignInReward& reward = rewardOf(GOODS_KIND_MONEY, MONEY_SILVER))
    {
        // The old tile goes first, so that a tap by name cannot meet two of them.
        if (m_tile)
            m_tile->removeFromParent();
        m_tile = DaySignLayer::create();
        // EXPECT with a null return, as ASSERT works only in functions that return void.
        EXPECT_NE(m_tile, nullptr);
        if (!m_tile)
            return nullptr;
        m_tile->setPosition({320, 400});
        engine::Director::instance().runningScene()->addChild(m_tile);
        m_tile->setData(reward, day, isSigned, isToday, isRepeat);
        settle(0.2f);
        return m_tile.get();
    }

    bool visible(std::string_view name) const
    {
        const engine::Node* node = named(*m_tile, name);
        return node && node->isVisible();
    }

    // Empty for a node that is missing, hidden, no sprite or without a texture, so an empty
    // expectation means that no picture is seen.
    std::string picture(std::string_view name) const
    {
        const auto* sprite = dynamic_cast<engine::Sprite*>(named(*m_tile, name));
        return sprite && sprite->isVisible() && sprite->texture() ? sprite->texture()->file() : "";
    }

    int glows() const
    {
        int count = 0;
        // The glow has no name to look up, so it is known by its type and by standing exactly
        // where curIcon does among the same siblings.
        for (const auto& child : named(*m_tile, "curIcon")->parent()->children())
            count += dynamic_cast<SequenceSprite*>(child.get()) && child->isVisible() &&
                     child->position() == named(*m_tile, "curIcon")->position();
        return count;
    }

    engine::Ref<DaySignLayer> m_tile;
};

TEST_F(DaySign, ATileShowsItsDayInDigitsItsEndAndWhetherItIsSigned)
{
    const struct {
        int day;
        const char *tens, *units;
        bool end;
    } cases[] = {
        {7, "", "UI/all_string/paiming_7.png", false},
        {10, "UI/all_string/paiming_1.png", "UI/all_string/paiming_0.png", false},
        {20, "UI/all_string/paiming_2.png", "UI/all_string/paiming_0.png", true},
        {28, "UI/all_string/paiming_2.png", "UI/all_string/paiming_8.png", false},
    };
    for (const auto& [day, tens, units, end] : cases) {
        SCOPED_TRACE(day);
        // Even days are drawn as signed, so 7 is the one case without the word.
        tile(day, day % 2 == 0, false);
        EXPECT_EQ(picture("num2"), tens);
        EXPECT_EQ(picture("num1"), units);
        EXPECT_EQ(visible("end"), end);
        EXPECT_EQ(visible("signInWord"), day % 2 == 0);
        EXPECT_EQ(glows(), 0);
    }
    tile(3, false, true);
    EXPECT_EQ(glows(), 2) << "today glows where curIcon stands";
    // Calls setData on the same tile, since tile() would make a new one that could not have kept a
    // glow.
    m_tile->setData(rewardOf(GOODS_KIND_MONEY, MONEY_SILVER), 3, true, false, false);
    EXPECT_EQ(glows(), 0) << "a tile drawn again for another day keeps no glow";
}

TEST_F(DaySign, ATileShowsItsRewardByKind)
{
    const struct {
        qv_res::SignInReward reward;
        const char* shown;
        std::string chestPicture;
    } cases[] = {
        {rewardOf(GOODS_KIND_MONEY, MONEY_SILVER), "silver", ""},
        {rewardOf(GOODS_KIND_MONEY, MONEY_GOLD), "gold", ""},
        {rewardOf(GOODS_KIND_ITEM, kSkyPearl), "chest", "icon/item/sky_pearl.png"},
        {rewardOf(GOODS_KIND_CARD, kKnownCard), "card", ""},
        {rewardOf(GOODS_KIND_CARD_FRAGMENT, kKnownCard), "card", ""},
    };
    for (const auto& [reward, shown, chestPicture] : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << reward.reward_goods_type << " id " << reward.reward_goods_ptt_id);
        tile(5, false, false, false, reward);
        // Exactly one of the four reward nodes may be visible.
        for (const char* each : {"silver", "gold", "chest", "card"})
            EXPECT_EQ(visible(each), std::string_view(each) == shown) << each;
        if (!chestPicture.empty()) {
            EXPECT_EQ(picture("chest"), chestPicture);
        }
        // A fragment uses the same card node as a whole card; only the fragment sign and the mask
        // tell them apart.
        const bool fragment = reward.reward_goods_type == GOODS_KIND_CARD_FRAGMENT;
        EXPECT_EQ(visible("fragment"), fragment);
        if (std::string_view(shown) == "card") {
            EXPECT_EQ(named(*m_tile, "debrisMask")->isVisible(), fragment);
        }
    }
}

TEST_F(DaySign, TodaysTileSignsInOnceAndAnyOtherAsksForItsPrize)
{
    const int& prizes = count(ModuleNames::SYSTEM, SystemNotifications::SHOW_SIGN_DAY_PRIZE);
    tile(4, false, true);
    tap("onClick");
    // No reply has come yet, so the tile itself has to remember the first tap.
    tap("onClick");
    EXPECT_EQ(sent<GetSignInRewardReq>().size(), 1U);
    EXPECT_EQ(prizes, 0);

    // Today but already signed, another day unsigned, and another day signed: each shows its prize
    // and sends nothing, so the request count stays at the 1 from before.
    for (const auto& [isSigned, isToday] : {std::pair{true, true}, {false, false}, {true, false}}) {
        tile(9, isSigned, isToday);
        tap("onClick");
    }
    EXPECT_EQ(prizes, 3);
    EXPECT_EQ(sent<GetSignInRewardReq>().size(), 1U);
}

TEST_F(DaySign, APaidRepeatAsksFirstAndNeedsTheGold)
{
    // Refers to the balance itself, so an assignment changes what the player holds.
    std::int64_t& gold = *Purse::of(MONEY_GOLD);
    // The repeat costs 10 gold: 9 is one short, 10 is just enough.
    for (const auto& [held, sends] : {std::pair{std::int64_t{9}, false}, {std::int64_t{10}, true}}) {
        SCOPED_TRACE(held);
        gold = held;
        requests.clear();
        tile(4, false, true, true);
        tap("onClick");
        EXPECT_TRUE(sent<GetSignInRewardReq>().empty()) << "not before the answer";
        ASSERT_TRUE(shows("You have signed in today. Sign in once more for 10 gold?"));
        tap("Yes");
        settle(0.2f);
        EXPECT_EQ(sent<GetSignInRewardReq>().size(), sends ? 1U : 0U);
        EXPECT_EQ(shows("Not enough gold."), !sends);
        // Lets the refusal float away, or the next round, which expects none, would still find it.
        settle(3);
    }
}

} // namespace
