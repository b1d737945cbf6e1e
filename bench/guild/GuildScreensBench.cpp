#include "Common/UI/QCCTableView.h"
#include "FrameLoop.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Guild/View/GuildDungeonLayer.h"
#include "Guild/View/GuildFightLayer.h"
#include "Guild/View/GuildListLayer.h"
#include "Main/Global.h"
#include "proto/kbr/Text.h"
#include "support/GameBench.h"

namespace {

constexpr int kRowsScrolled = 20;
constexpr int kSettlingFrames = 90;
constexpr int kCountedFrames = 600;
constexpr std::uint64_t kOwnGuild = 5;

qv_proto::GuildInfo guildAt(std::size_t place)
{
    qv_proto::GuildInfo info{.guild_id = 100 + place,
                             .guild_level = static_cast<std::uint8_t>(1 + place % 9),
                             .rank_idx = static_cast<std::uint16_t>(place + 1),
                             .curr_member_count = 8,
                             .max_member_count = 30};
    ombrel_kbr::setText(info.guild_name, fmt::format("Guild {}", place));
    ombrel_kbr::setText(info.slogan, "A slogan long enough to run through its frame, and then some more.");
    return info;
}

/// The guild list of that many guilds, as pages of ten bring them, scrolled back and forth over its last twenty rows.
void ScrollGuildList(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    auto& model = proxy<GuildProxy>();
    model.clear();
    model.restartGuildList();
    for (std::size_t place = 0; place < static_cast<std::size_t>(state.range()); ++place) {
        model.guildList.push_back(guildAt(place));
        model.guildListApplied.push_back(0);
    }
    mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_LIST_LAYER);
    game.run(1.f / 60);
    game.run(1.f / 60);
    auto* table = game.find<QCCTableView>();
    if (!game.find<GuildListLayer>() || !table)
        return state.SkipWithError("the guild list does not open");
    const float rowHeight = 150 + 22;
    const float range = kRowsScrolled * rowHeight - table->viewSize().height;
    const float bottom = table->maxContainerOffset().y;
    bench::scrollToAndFro(state, range, [&](float above) { table->setContentOffset({0, bottom - above}); });
    state.counters["cells"] = static_cast<double>(table->container()->children().size());
    game.run(1.f / 60);
}
BENCHMARK(ScrollGuildList)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// Each frame of a screen that stays open, after it has settled; "cpu" is the game's thread up to the wait for the
/// pixels.
template <class Screen>
void countFrames(benchmark::State& state, const std::function<void()>& open)
{
    bench::screenFrames<Screen>(state, open, kSettlingFrames, kCountedFrames);
}

void DungeonMapFrame(benchmark::State& state)
{
    // The client starts with the first benchmark that asks for it, which a filter may have left out.
    GameBench::instance();
    auto& model = proxy<GuildProxy>();
    model.guildInfo.guild_id = kOwnGuild;
    model.dungeonRemainCount = 2;
    // Passed, open with its light, and locked stages.
    model.dungeonStageStatus = {7, 7, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    countFrames<GuildDungeonLayer>(
        state, [] { mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_DUNGEON_LAYER); });
}
BENCHMARK(DungeonMapFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The enemies of a fight under way, twenty of them with full teams and recent fights, the first row unfolded.
void FightPageFrame(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    auto& model = proxy<GuildProxy>();
    model.guildInfo.guild_id = kOwnGuild;
    model.guildFightState = 2;
    model.guildFightEndTime = Global::serverTime() + 3600;
    countFrames<GuildFightLayer>(state, [&game] {
        mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_FIGHT,
                  std::int64_t{GuildFightLayer::kEnemies});
        game.run(1.f / 60);
        static qv_proto::GuildFightMemberQueryAck ack;
        ack = {.guild_rid = 9};
        ombrel_kbr::setText(ack.guild_name, "Iron Reeds");
        for (int i = 0; i < 20; ++i) {
            auto& member = ack.members[ack.member_count++];
            member = {.actor_rid = 100U + i, .level = 30, .gear_score = 9000, .avatar = 11001};
            ombrel_kbr::setText(member.name, fmt::format("Fighter {}", i));
            for (int card = 0; card < 5; ++card)
                member.team_cards[member.team_card_count++] = {.card_rid = 1, .ptt_id = 1001, .level = 20};
            for (int record = 0; record < 3; ++record) {
                auto& line = member.recent_records[member.recent_record_count++];
                ombrel_kbr::setText(line.oppo_name, "Bea");
                line.star = static_cast<std::uint8_t>(record);
            }
        }
        game.reply(ack);
        game.run(1.f / 60);
        if (auto* table = game.find<QCCTableView>())
            table->openItem(0);
    });
}
BENCHMARK(FightPageFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
