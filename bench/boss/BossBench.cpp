/*
 * Measures two boss screens: the cost of one scrolling step in the ranking, and the cost of whole
 * frames of the boss's page while attacks come in. The ranking is filled by writing rows straight
 * into its proxy, the page by passing replies through GameBench. Both work on the one shared
 * GameBench, so each leaves its screen once its loop is over.
 */
#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Boss/View/BossLayer.h"
#include "Boss/View/BossRankLayer.h"
#include "FrameLoop.h"
#include "proto/boss.h"
#include "proto/kbr/Text.h"
#include "support/GameBench.h"

namespace {

constexpr int kRowsScrolled = 20;
constexpr float kRowHeight = 132 + 22;
constexpr int kSettlingFrames = 90;
constexpr int kCountedFrames = 600;
constexpr int kFramesBetweenAttacks = 30; // two attacks a second reported: a crowded boss
constexpr int kKnownCard = 1030;

// Rows pushed in order of place are already ranked by damage: place 0 has 1,000,000, place 254 has
// 974,600. The value-initialised item starts with no cards, so the loop fills slots 0 to 4.
qv_proto::GlobalBossRankItem ranked(std::size_t place)
{
    qv_proto::GlobalBossRankItem item{};
    item.actor_id = 20'000 + place;
    item.avatar = static_cast<std::uint16_t>(11001 + place % 5);
    item.level = static_cast<std::uint16_t>(1 + place % 60);
    item.damage = static_cast<std::int32_t>(1'000'000 - place * 100);
    item.gear_score = static_cast<std::int32_t>(50'000 - place);
    ombrel_kbr::setText(item.name, fmt::format("Player {}", place));
    for (int card = 0; card < 5; ++card)
        item.team_cards[item.team_card_count++] = {.card_rid = 500U + card, .ptt_id = kKnownCard, .level = 30};
    return item;
}

/// The ranking holding that many entries (255 is the most that paging reaches), scrolled back and forth over its
/// last twenty rows.
void ScrollBossRanking(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    mvc::send(ModuleNames::BOSS, BossNotifications::SHOW_RANK_LAYER);
    game.run(1.f / 60);
    auto* screen = game.find<BossRankLayer>();
    if (!screen || !screen->rankList())
        return state.SkipWithError("the ranking does not open");
    auto& model = proxy<BossRankProxy>();
    model.m_pageRankList.clear();
    for (std::size_t place = 0; place < static_cast<std::size_t>(state.range()); ++place)
        model.m_pageRankList.push_back(ranked(place));
    // Marks the ranking as complete, with the next start one past the last entry: 21 after 20
    // rows.
    model.m_nextStartPos = static_cast<int>(model.m_pageRankList.size()) + 1;
    model.m_hasMore = false;
    screen->rankList()->refreshListData();
    game.run(1.f / 60);
    QCCTableView* table = screen->rankList()->table();
    // Twenty rows of 154 make 3080 points; less the height of the view, that is how far the
    // content moves while staying within those rows. The result must be above zero, since
    // scrollToAndFro takes a remainder by twice its value.
    const float range = kRowsScrolled * kRowHeight - table->viewSize().height;
    const float bottom = table->maxContainerOffset().y;
    bench::scrollToAndFro(state, range, [&](float above) { table->setContentOffset({0, bottom - above}); });
    state.counters["cells"] = static_cast<double>(table->container()->children().size());
    game.leaveScreen();
}
BENCHMARK(ScrollBossRanking)->Arg(20)->Arg(255)->Unit(benchmark::kMicrosecond);

void reportAttack(int num)
{
    qv_proto::GlobalBossLatestAttackAck ack{};
    ack.attack_damage = 10'000 + num;
    ack.attack_num = static_cast<std::uint16_t>(num);
    ack.attack_actor_num = 60;
    ack.boss_current_hp = static_cast<std::uint32_t>(1'900'000 - num * 100);
    ack.self_rank_idx = 3;
    ombrel_kbr::setText(ack.attacker, fmt::format("Player {}", num % 60));
    GameBench::reply(ack);
}

/// Each frame of the boss's page while attacks are reported twice a second and both count-downs run; "cpu" is the
/// game's thread up to the wait for the pixels.
void BossPageFrameWithFeedAndCountDowns(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    int attack = 0;
    bench::screenFrames<BossLayer>(
        state,
        [&] {
            mvc::send(ModuleNames::BOSS, BossNotifications::SHOW_BOSS_LAYER, std::int64_t{1});
            game.run(1.f / 60);
            const auto now = static_cast<std::int32_t>(GameBench::kStartTime);
            // The event began a minute ago and has an hour left, so its end stays well ahead of
            // the 690 frames, 11.5 seconds of play. The first report then takes the boss from
            // 1,900,000 to 1,899,900.
            GameBench::reply(qv_proto::GlobalBossStatusAck{.is_open = 1,
                                                           .start_time = now - 60,
                                                           .cur_time = now,
                                                           .end_time = now + 3600,
                                                           .next_attack = 600,
                                                           .boss_id = 1,
                                                           .boss_total_hp = 2'000'000,
                                                           .boss_curr_hp = 1'900'000,
                                                           .damage = 50'000,
                                                           .boss_element = 4,
                                                           .reward_group = 1});
            for (attack = 1; attack <= 15; ++attack)
                reportAttack(attack);
        },
        kSettlingFrames, kCountedFrames,
        [&](int frame) {
            // Frame numbers include the settling ones: of the 23 reports at frames 0 to 660, three
            // fall before counting starts and twenty within it.
            if (frame % kFramesBetweenAttacks == 0)
                reportAttack(++attack);
        });
    game.leaveScreen();
}
BENCHMARK(BossPageFrameWithFeedAndCountDowns)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
