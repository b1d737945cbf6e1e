/*
 * Drives the collected-card set of SettingsProxy with made-up server replies and checks which
 * requests go out, which template ids are kept and how often the gallery is told to show them. The
 * first two tests call askForCollection and then reply as a server would: first a total without
 * entries, then pages of entries. What was asked is read back as pairs of start index and count.
 */
#include "support/GameTest.h"

#include "Settings/Model/SettingsProxy.h"
#include "Settings/SettingsNotifications.h"
#include "proto/card.h"

using namespace qv_proto;

namespace {

class Collection : public GameTest {
protected:
    // Ids run on from first without a gap, so page(650, 1300, 300) holds 1300 to 1599. count has
    // to fit ptt_info.
    static GetCardCollectInfoAck page(int total, std::uint32_t first, int count)
    {
        GetCardCollectInfoAck ack{.total_ptt_count = static_cast<std::uint16_t>(total),
                                  .ptt_count = static_cast<std::uint16_t>(count)};
        for (int i = 0; i < count; ++i)
            ack.ptt_info[i] = {.ptt_id = first + static_cast<std::uint32_t>(i), .count = 1};
        return ack;
    }
    std::vector<std::pair<int, int>> asked() const
    {
        std::vector<std::pair<int, int>> found;
        for (const auto& request : sent<GetCardCollectInfoReq>())
            found.emplace_back(request.start_index, request.get_count);
        return found;
    }
    SettingsProxy& settings() { return proxy<SettingsProxy>(); }
};

TEST_F(Collection, MoreTemplatesThanAPageAreAskedForPageByPageUntilTheTotalHasCome)
{
    // A reference, so the later checks see notifications sent after this line.
    const int& shown = count(ModuleNames::SETTINGS, SettingsNotifications::SWITCH_PICTURE_LIST_TYPE);
    settings().askForCollection();
    reply(page(650, 0, 0));
    EXPECT_EQ(shown, 0);
    reply(page(650, 1000, 300));
    reply(page(650, 1300, 300));
    // 300 + 300 + 50 make up the 650, so no fifth request follows, and the last id is 1649.
    reply(page(650, 1600, 50));
    EXPECT_THAT(asked(),
                testing::ElementsAre(std::pair{0, 0}, std::pair{0, 650}, std::pair{300, 350}, std::pair{600, 50}));
    EXPECT_EQ(settings().m_collectedTemplates.size(), 650u);
    EXPECT_TRUE(settings().m_collectedTemplates.contains(1649));
    EXPECT_EQ(shown, 3);

    // The next visit begins a new set.
    requests.clear();
    settings().askForCollection();
    reply(page(2, 0, 0));
    reply(page(2, 7, 2));
    EXPECT_THAT(asked(), testing::ElementsAre(std::pair{0, 0}, std::pair{0, 2}));
    EXPECT_EQ(settings().m_collectedTemplates, (std::set<std::uint32_t>{7, 8}));
}

TEST_F(Collection, AnEmptyReplyIsAnsweredOnlyAfterTheRequestForTheTotal)
{
    const int& shown = count(ModuleNames::SETTINGS, SettingsNotifications::SWITCH_PICTURE_LIST_TYPE);
    // Filled beforehand, to show that empty replies and the refusal leave it alone.
    settings().m_collectedTemplates = {5, 6};

    // A server that keeps giving the total without entries is asked once for the list, not for ever.
    settings().askForCollection();
    reply(page(40, 0, 0));
    reply(page(40, 0, 0));
    reply(page(40, 0, 0));
    EXPECT_THAT(asked(), testing::ElementsAre(std::pair{0, 0}, std::pair{0, 40}));

    // A total of 0 keeps the set; the gallery shows it.
    requests.clear();
    settings().askForCollection();
    reply(page(0, 0, 0));
    EXPECT_THAT(asked(), testing::ElementsAre(std::pair{0, 0}));
    EXPECT_EQ(settings().m_collectedTemplates, (std::set<std::uint32_t>{5, 6}));
    // The first reply only leads to a request; the two empty ones after it and the total of 0 are
    // shown.
    EXPECT_EQ(shown, 3);

    // A refusal changes and shows nothing.
    auto refused = page(3, 9, 3);
    refused.result = 1;
    reply(refused);
    EXPECT_EQ(settings().m_collectedTemplates, (std::set<std::uint32_t>{5, 6}));
    EXPECT_EQ(shown, 3);
}

TEST_F(Collection, AGroupOutsideTheSevenIsEmpty)
{
    // Groups run from 0 to 6, so none of these three matches a card.
    EXPECT_TRUE(settings().getCardFilter(std::array{7, -1, 12}).empty());
    const auto progress = settings().getCollectCard(90003);
    EXPECT_EQ(progress.collected, 0);
    EXPECT_EQ(progress.total, 3);
    EXPECT_FALSE(settings().isCollectCard(90003));
}

} // namespace
