/*
 * Feeds server replies and notifications to the nation model and its pages, then checks the
 * model's fields, the requests sent and what the pages show. An information reply is matched to a
 * nation through m_queryNationType, so tests set that field, or click a button that asks, before
 * they reply. Rankings and welfare depend on m_nationType and the server clock, which have to be
 * set before the page opens. Time passes for the pages through run(), which lets boxes and
 * messages appear.
 */
#include "proto/nation.h"
#include "Common/UI/MessageBoxConf.h"
#include "Main/Global.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Notifications.h"
#include "Nation/Model/NationProxy.h"
#include "Nation/NationNotifications.h"
#include "Nation/View/Layer/NationLayer.h"
#include "Nation/View/Layer/NationSelectLayers.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "support/GameTest.h"

namespace {

using namespace qv_proto;
using Notify = NationNotifications;

/// A moment of the device's local calendar, in seconds since the epoch.
std::time_t localMoment(int year, int month, int day, int hour, int minute, int second)
{
    // tm counts months from 0 and years from 1900, hence June 2024 goes in as 5 and 124. The -1
    // leaves it to mktime to find out whether summer time holds, so the hour means the same on
    // devices of any zone.
    std::tm calendar{.tm_sec = second,
                     .tm_min = minute,
                     .tm_hour = hour,
                     .tm_mday = day,
                     .tm_mon = month - 1,
                     .tm_year = year - 1900,
                     .tm_isdst = -1};
    return std::mktime(&calendar);
}

class Nation : public GameTest {
protected:
    static NationProxy& nation() { return proxy<NationProxy>(); }

    // Ties the server's time to the client's start time, so that the server clock reads `now` as
    // long as the test has let no time run.
    static void setServerClock(std::time_t now)
    {
        Global::g_clientLoginTime = kStartTime;
        Global::g_serverLoginTime = now;
    }

    // A successful reply with one nation. The officials get consecutive ids from the king's: 500
    // gives 500, 501 and 502. A king of 0 therefore still leaves 1 and 2 in the other two offices.
    static NationInfoAck infoOf(std::uint64_t king, const char* notice, int terms = 1)
    {
        NationInfoAck ack{};
        NationInfo& info = *ack.add_nation_info();
        info.king.actor_id = king;
        ombrel_kbr::setText(info.king.name, "Rowan");
        info.prime_minister.actor_id = king + 1;
        info.general.actor_id = king + 2;
        ombrel_kbr::setText(info.notice, notice);
        info.king_cont_count = static_cast<std::uint16_t>(terms);
        return ack;
    }

    /// The ten nations in this order, each with the last place given.
    static NationPrestigeRankAck rankingOf(std::vector<std::pair<int, int>> nationsAndLastPlaces, int result = 0)
    {
        NationPrestigeRankAck ack{.result = result};
        // Lowered before it is stored, so the first entry has 8500, the second 8000 and the third
        // 7500.
        int prestige = 9000;
        for (const auto& [each, lastPos] : nationsAndLastPlaces)
            *ack.add_prestige_list() = {.nation = static_cast<std::uint8_t>(each),
                                        .last_pos = static_cast<std::uint8_t>(lastPos),
                                        .prestige = prestige -= 500};
        return ack;
    }

    // Opens the page as if today's welfare had just been taken, which keeps it from opening on the
    // welfare. The server clock must be set first, as its reading becomes the time of taking.
    void openNationPage(int own)
    {
        nation().m_nationType = static_cast<qv_res::NationType>(own);
        nation().m_lastWelfareTime = static_cast<std::uint32_t>(Global::serverTime());
        notify(ModuleNames::NATION, Notify::SHOW_NATION);
    }
};

TEST_F(Nation, TheWelfareWaitsForTheDevicesMidnightOnTheServersClock)
{
    auto& model = nation();
    // Ten seconds before midnight, so that the countdown below must come to exactly 10.
    setServerClock(localMoment(2024, 6, 5, 23, 59, 50));
    EXPECT_TRUE(model.canGetWelfareToday()) << "never taken";
    EXPECT_EQ(model.getCountDownTime(), 0);

    // Taken at eight in the morning of the same day: what counts is the calendar day, not the
    // hours gone by.
    model.m_lastWelfareTime = static_cast<std::uint32_t>(localMoment(2024, 6, 5, 8, 0, 0));
    EXPECT_FALSE(model.canGetWelfareToday());
    EXPECT_EQ(model.getCountDownTime(), 10);

    // The first second of the new day already allows the welfare, though only 16 hours have passed
    // since the last.
    setServerClock(localMoment(2024, 6, 6, 0, 0, 0));
    EXPECT_TRUE(model.canGetWelfareToday());
    EXPECT_EQ(model.getCountDownTime(), 0);
}

TEST_F(Nation, TheDefectPenaltyIsTenThousandSilverALevel)
{
    setLevel(37);
    EXPECT_EQ(NationProxy::getNationQusilePunishment(), 370000);
    // The exact price, 37 * 10000, is enough; one silver less is not.
    player().m_silver = 370000;
    EXPECT_TRUE(NationProxy::silverEnoughForQusile());
    player().m_silver = 369999;
    EXPECT_FALSE(NationProxy::silverEnoughForQusile());
}

TEST_F(Nation, NationEightIsSpelledChinButFliesTheFlagHua)
{
    EXPECT_EQ(NationProxy::getNationFlag(8), "icon/nation/hua.png");
    EXPECT_EQ(NationProxy::getNationNameTexturePath(8), "UI/all_string/CHIN_Zi.png");
    // Numbers outside 1 to 10 must give an answer too: an empty flag or name, and a picture of its
    // own for the name's texture.
    EXPECT_EQ(NationProxy::getNationFlag(0), "");
    EXPECT_EQ(NationProxy::getNationNameTexturePath(11), "UI/all_string/INVALID_Zi.png");
    EXPECT_EQ(NationProxy::getNationFullName(11), "");
    EXPECT_EQ(NationProxy::getNationFullName(3), "Kingdom of Yan");
}

TEST_F(Nation, ALogOutLeavesNothingOfTheNationForTheNextAccount)
{
    // Fills every part that the log-out has to empty. Han is nation 4 and heads the ranking, so
    // the own rank is 1.
    nation().m_nationType = qv_res::NATION_HAN;
    reply(rankingOf({{4, 2}, {1, 1}}));
    nation().m_queryNationType = qv_res::NATION_HAN;
    reply(infoOf(500, "Hold the pass"));
    // The refusal marks the nations as closed but keeps the ranking, so the log-out has both a
    // closed mark and a loaded ranking to undo.
    reply(NationPrestigeRankAck{.result = 98});
    ASSERT_EQ(nation().m_ownRank, 1);

    mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);
    const auto& model = nation();
    EXPECT_EQ(model.m_nationType, 0);
    EXPECT_EQ(model.m_queryNationType, 0);
    EXPECT_EQ(ombrel_kbr::textOf(model.m_nationInfo.notice), "");
    EXPECT_EQ(model.m_nationInfo.king.actor_id, 0u);
    EXPECT_FALSE(model.m_prestigeLoaded);
    EXPECT_EQ(model.m_prestigeList[0].nation, 0);
    EXPECT_EQ(model.m_ownRank + model.m_ownLastPos + model.m_ownPrestige, 0);
    EXPECT_TRUE(model.m_nationOpen) << "the next account would see the closed mask";
    // The officials' ids live in the player's model, not the nation's, and have to be emptied
    // there as well.
    EXPECT_EQ(proxy<PlayerProxy>().m_nationOfficialIds, (std::array<std::uint64_t, 3>{}));
}

TEST_F(Nation, AnInformationReplyIsAppliedOnlyWhenItSucceedsWithOneNation)
{
    nation().m_nationType = nation().m_queryNationType = qv_res::NATION_QI;
    reply(infoOf(500, "Hold the pass"));
    // A reference to a running count, read again after later replies. It is asked for after the
    // first good reply, so that a refresh from that one stays out.
    const int& refreshes = count(ModuleNames::NATION, Notify::NATION_INFO_REFRESH);

    // One reply fails by its result, the other succeeds but lists no nation. Both carry king 0 and
    // an empty notice, so applying either would show in the checks below.
    NationInfoAck refused = infoOf(0, "");
    refused.result = 1;
    NationInfoAck empty = infoOf(0, "");
    empty.count = 0;
    for (const NationInfoAck& ack : {refused, empty}) {
        reply(ack);
        EXPECT_EQ(ombrel_kbr::textOf(nation().m_nationInfo.notice), "Hold the pass");
        EXPECT_EQ(proxy<PlayerProxy>().m_nationOfficialIds[0], 500u);
    }
    EXPECT_EQ(refreshes, 0);

    // Another nation's officials still become the player model's, but not its notice.
    const int& others = count(ModuleNames::NATION, Notify::PUBLIC_NATION_INFO);
    // The question now concerns Chu while the player belongs to Qi, which makes the same kind of
    // reply count as another nation's.
    nation().m_queryNationType = qv_res::NATION_CHU;
    reply(infoOf(900, "Elsewhere"));
    EXPECT_EQ(others, 1);
    EXPECT_EQ(proxy<PlayerProxy>().m_nationOfficialIds, (std::array<std::uint64_t, 3>{900, 901, 902}));
    EXPECT_EQ(ombrel_kbr::textOf(nation().m_nationInfo.notice), "Hold the pass");
}

TEST_F(Nation, TheRankingFindsOnlyARealNationAsTheOwnAndKeepsItsEntriesOnARefusal)
{
    const int& refreshes = count(ModuleNames::NATION, Notify::NATION_RANK_REFRESH);
    // Without a nation the zeroed places beyond the count must not pass for the own entry.
    reply(rankingOf({{2, 1}, {5, 0}}));
    EXPECT_EQ(nation().m_ownRank, 0);
    // Places are numbered beyond the entries received: the third has rank 3 though only two
    // nations came.
    EXPECT_EQ(nation().m_prestigeList[2].rank, 3);

    nation().m_nationType = qv_res::NATION_ZHAO;
    // Zhao is nation 5, the second entry: rank 2, with 9000 - 2 * 500 = 8000 prestige.
    reply(rankingOf({{2, 1}, {5, 0}}));
    EXPECT_EQ(nation().m_ownRank, 2);
    EXPECT_EQ(nation().m_ownPrestige, 8000);

    reply(rankingOf({}, 98));
    EXPECT_FALSE(nation().m_nationOpen);
    EXPECT_TRUE(nation().m_prestigeLoaded);
    EXPECT_EQ(nation().m_prestigeList[1].nation, 5) << "a refusal blanked the ranking";
    EXPECT_EQ(nation().m_ownRank, 2);
    reply(rankingOf({{5, 1}}));
    EXPECT_TRUE(nation().m_nationOpen);
    // One refresh for each of the four replies, the refused one included, since it changes whether
    // the nations are open.
    EXPECT_EQ(refreshes, 4);
}

TEST_F(Nation, ADefectionTakesTheNewNationsPlaceOrNoneIfItIsNotListed)
{
    // Level 20 makes the penalty 200000, which takes the silver from 500000 to the 300000 expected
    // below.
    setLevel(20);
    player().m_silver = 500000;
    nation().m_nationType = qv_res::NATION_QI;
    reply(rankingOf({{1, 3}, {6, 2}}));
    ASSERT_EQ(nation().m_ownRank, 1);

    // The new place comes from the ranking already held: nation 6 is its second entry, and was
    // second before. No new ranking is sent in between.
    reply(NationQuisleAck{.new_nation = 6});
    EXPECT_EQ(nation().m_nationType, 6);
    EXPECT_EQ(nation().m_ownRank, 2);
    EXPECT_EQ(nation().m_ownLastPos, 2);
    EXPECT_EQ(player().m_silver, 300000);
    EXPECT_EQ(sent<NationInfoReq>().back().nation, 6);

    // Nation 9 is not in that ranking, so rank, last place and prestige must fall to 0 rather than
    // keep those of nation 6.
    reply(NationQuisleAck{.new_nation = 9});
    EXPECT_EQ(nation().m_ownRank, 0);
    EXPECT_EQ(nation().m_ownLastPos, 0);
    EXPECT_EQ(nation().m_ownPrestige, 0);
}

TEST_F(Nation, ATooLoyalPlayerIsToldSoAndStays)
{
    nation().m_nationType = qv_res::NATION_QI;
    const int& failed = count(ModuleNames::NATION, Notify::NATION_QUISLE_FAILED);
    reply(NationQuisleAck{.result = 9568, .new_nation = 6});
    run(0.2f);
    EXPECT_TRUE(shows("You are too loyal to leave your nation now."));
    EXPECT_EQ(nation().m_nationType, 1);
    // This refusal is told by the message alone; the notification of a failed defection is not
    // sent.
    EXPECT_EQ(failed, 0);
}

TEST_F(Nation, TheKingsReignsShowACrownOrTheirCount)
{
    setServerClock(kStartTime);
    openNationPage(2);
    auto* page = find<NationLayer>();
    ASSERT_NE(page, nullptr);
    auto& kingHat = *named(*page, "kingHat");
    auto& reigns = *named(*page, "kingLastNode");
    // Hides the fixture's count() for the rest of this test.
    auto* count = dynamic_cast<engine::Sprite*>(named(*page, "kingLastCountSprite"));
    struct Case {
        int terms;
        bool crown, reignsShown;
        const char* picture; ///< null: not shown
    };
    // Up to one reign the crown shows, from two to five the count's picture. Beyond five the
    // pictures come round again: 7 shows that of 2 and 10 that of 5, while 6 falls on the place of
    // 1 and shows neither crown nor count.
    for (const Case& each :
         {Case{0, true, false, nullptr}, Case{1, true, false, nullptr}, Case{2, false, true, "king_last_time_2"},
          Case{5, false, true, "king_last_time_5"}, Case{6, false, false, nullptr},
          Case{7, false, true, "king_last_time_2"}, Case{10, false, true, "king_last_time_5"}}) {
        nation().m_queryNationType = qv_res::NATION_CHU;
        reply(infoOf(500, "", each.terms));
        EXPECT_EQ(kingHat.isVisible(), each.crown) << each.terms;
        EXPECT_EQ(reigns.isVisible(), each.reignsShown) << each.terms;
        // Without a picture expected, the hidden sprite's texture is left unchecked, as it may
        // still be an earlier case's.
        if (each.picture) {
            EXPECT_NE(count->texture()->file().find(each.picture), std::string::npos) << each.terms;
        }
    }
    EXPECT_EQ(page->notice(), "The officials have posted no notice yet.");
}

TEST_F(Nation, TheRankingsArrowsSayWhetherANationRoseOrFell)
{
    setServerClock(kStartTime);
    openNationPage(3);
    auto* page = find<NationLayer>();
    ASSERT_NE(page, nullptr);
    page->showView(NationLayer::NATION_VIEW);
    // Places 1 to 3: was 2nd (rose), was 2nd (stayed), never placed (fell).
    reply(rankingOf({{1, 2}, {3, 2}, {7, 0}}));
    auto* rows = named(*page, "rankInfoNode");
    // A row's parts are tagged by place: the arrows of places 1, 2 and 3 are 103, 203 and 303.
    const auto arrow = [&](int place) { return rows->childByTag<engine::Sprite>(place * 100 + 3); };
    EXPECT_TRUE(arrow(1)->isVisible());
    EXPECT_NE(arrow(1)->texture()->file().find("ShangSheng"), std::string::npos);
    EXPECT_FALSE(arrow(2)->isVisible());
    EXPECT_TRUE(arrow(3)->isVisible());
    EXPECT_NE(arrow(3)->texture()->file().find("XiaJiang"), std::string::npos);
    // The own-place marks are tagged 100 + place. Nation 3 is second, so 102 shows and 101 does
    // not.
    EXPECT_TRUE(named(*page, "nationNode")->childByTag<engine::Node>(102)->isVisible()) << "own place";
    EXPECT_FALSE(named(*page, "nationNode")->childByTag<engine::Node>(101)->isVisible());
}

TEST_F(Nation, OnlyAnOfficialMayEditTheNoticeAndARefusalPutsTheStoredOneBack)
{
    setServerClock(kStartTime);
    openNationPage(2);
    auto* page = find<NationLayer>();
    page->showView(NationLayer::NATION_VIEW);
    auto* post = dynamic_cast<engine::Button*>(named(*page, "modifyNoticeButton"));
    nation().m_queryNationType = qv_res::NATION_CHU;
    // The officials become kActorId + 5 to + 7, none of them the player.
    reply(infoOf(kActorId + 5, "Stored"));
    EXPECT_FALSE(post->isEnabled());
    // Ids run on from the king's, so kActorId is king + 1 here, the id infoOf gives the prime
    // minister.
    reply(infoOf(kActorId - 1, "Stored")); // the player is the general
    EXPECT_TRUE(post->isEnabled());

    tap("onModifyNoticeClick");
    ASSERT_EQ(sent<NationNoticeSetReq>().size(), 1u);
    reply(NationNoticeSetAck{.result = 9572});
    EXPECT_EQ(page->notice(), "Stored");
}

TEST_F(Nation, TheNationPageOpensOnTheWelfareWhileItCanBeTakenAndSaysWhyItCannotOnceTaken)
{
    setServerClock(kStartTime);
    nation().m_nationType = qv_res::NATION_CHU;
    // Zero stands for never taken, so the page must open on the welfare, unlike in
    // openNationPage().
    nation().m_lastWelfareTime = 0;
    notify(ModuleNames::NATION, Notify::SHOW_NATION);
    ASSERT_NE(find<WelfareLayer>(), nullptr);
    EXPECT_EQ(find<NationLayer>()->viewType(), NationLayer::WELFARE_VIEW);
    // Nation 2 leads this ranking but was fourth in the last one; the title goes by the last
    // place.
    reply(rankingOf({{2, 4}}));
    EXPECT_EQ(textOf("welfareTitleLabel"), "For place 4 in the last ranking");
    EXPECT_EQ(textOf("silverTxt"), "14000");
    EXPECT_FALSE(named(*find<WelfareLayer>(), "takenLabel")->isVisible());
    // The three amounts, of four figures and of two, end at one edge as a column of figures does.
    std::vector<float> ends;
    for (const char* amount : {"silverTxt", "stoneTxt", "amethystTxt"}) {
        const auto* label = dynamic_cast<const engine::Label*>(named(*find<WelfareLayer>(), amount));
        ASSERT_NE(label, nullptr) << amount;
        // The label's box may be wider than its figures, so the edge is sought in the drawn
        // pixels: from the right, the first column with a pixel that is not fully clear.
        const engine::Image ink = label->toImage();
        int column = ink.width() - 1;
        const auto inked = [&](int x) {
            for (int y = 0; y < ink.height(); ++y)
                if (ink.at(x, y).a > 0)
                    return true;
            return false;
        };
        while (column >= 0 && !inked(column))
            --column;
        // A label with nothing drawn runs the search down to -1 and fails here instead of yielding
        // a false edge.
        ASSERT_GE(column, 0) << amount;
        // Scales the column from picture pixels to world units. In a picture 40 wide shown 20 wide
        // at x = 100, column 37 lies at 118.5.
        ends.push_back(label->worldBox().minX() +
                       static_cast<float>(column) * label->worldBox().size.width / static_cast<float>(ink.width()));
    }
    EXPECT_NEAR(ends[1], ends[0], 3);
    EXPECT_NEAR(ends[2], ends[0], 3);

    // The reply carries the new total, not the gain: the silver becomes 77.
    reply(NationWelfareAck{.curr_silver = 77});
    run(0.1f);
    EXPECT_EQ(player().m_silver, 77);
    EXPECT_FALSE(dynamic_cast<engine::Button*>(named(*find<WelfareLayer>(), "getButton"))->isEnabled());
    // The greyed button is not left to speak for itself: the page says, in the words of the error table.
    EXPECT_TRUE(named(*find<WelfareLayer>(), "takenLabel")->isVisible());
    EXPECT_EQ(textOf("takenLabel"), "You have taken today's welfare already.");
    reply(rankingOf({{2, 4}}));
    EXPECT_TRUE(named(*find<WelfareLayer>(), "takenLabel")->isVisible()) << "a new ranking changes nothing of it";
    EXPECT_EQ(proxy<HintProxy>().getHintCount("nationNew"), 0);
}

TEST_F(Nation, TheDefectBoxAnswersOnlyWhileItsSelectionStands)
{
    setServerClock(kStartTime);
    // The penalty at level 5 is 50000, so silver never stands in the way of the defection.
    setLevel(5);
    player().m_silver = 1'000'000;
    openNationPage(4);
    mvc::send(ModuleNames::NATION, Notify::SHOW_QUISLE);
    run(0.1f);
    auto* page = find<QuisleLayer>();
    ASSERT_NE(page, nullptr);
    std::vector<int> shown;
    // The nine buttons leave out the own nation 4 and close the gap: tag 102 is nation 3, tag 103
    // nation 5.
    for (int tag = 100; tag <= 108; ++tag)
        shown.push_back(page->childByTag<NationButtonLayer>(tag)->nationType());
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10}));

    // A box asked about Qi; before the answer, the page is refilled for the own nation.
    page->childByTag<NationButtonLayer>(100)->clickHandler();
    tap("onChangeClick");
    run(0.2f);
    // The reply for the own nation refills the page and drops the selection, while the box about
    // Qi is still open to be answered.
    nation().m_queryNationType = qv_res::NATION_HAN;
    reply(infoOf(500, ""));
    EXPECT_EQ(page->checkIndex(), -1);
    EXPECT_FALSE(dynamic_cast<engine::Button*>(named(*page, "changeButton"))->isEnabled());
    tap("Yes");
    run(0.2f);
    EXPECT_TRUE(sent<NationQuisleReq>().empty()) << "a late yes defected to a nation no longer chosen";

    // Two boxes for one selection still send one request.
    page->childByTag<NationButtonLayer>(101)->clickHandler();
    tap("onChangeClick");
    run(0.2f);
    tap("Yes");
    run(0.2f);
    ASSERT_EQ(sent<NationQuisleReq>().size(), 1u);
    // Tag 101 is the second button, nation 2.
    EXPECT_EQ(sent<NationQuisleReq>()[0].new_nation, 2);
}

TEST_F(Nation, AChoiceAsksAboutTheNationAndJoinsIt)
{
    notify(ModuleNames::NATION, Notify::SHOW_SELECT_NATION);
    auto* page = find<NationSelectLayer>();
    ASSERT_NE(page, nullptr);
    // With no button selected, the tap must send nothing.
    tap("onChangeClick");
    EXPECT_TRUE(sent<NationSelectReq>().empty()) << "nothing selected";
    // A player without a nation has all ten to choose from, so tag 104 is nation 5 here.
    page->childByTag<NationButtonLayer>(104)->clickHandler();
    EXPECT_EQ(sent<NationInfoReq>().back().nation, 5);
    page->childByTag<NationButtonLayer>(104)->clickHandler();
    EXPECT_EQ(sent<NationInfoReq>().size(), 1u) << "a selected button asked again";
    // The empty notice leaves the page to show the nation's own text.
    reply(infoOf(0, ""));
    run(0.1f);
    EXPECT_TRUE(shows("The riders of Zhao ride at dawn."));
    tap("onChangeClick");
    EXPECT_EQ(sent<NationSelectReq>().back().select_nation, 5);

    // Only the server's answer makes the player a member; it also opens the nation page, for which
    // run() gives time.
    reply(NationSelectAck{.nation = 5});
    run(0.5f);
    EXPECT_EQ(nation().m_nationType, 5);
    EXPECT_NE(find<NationLayer>(), nullptr);
}

} // namespace
