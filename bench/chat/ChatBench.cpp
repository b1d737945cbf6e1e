#include "Chat/ChatNotifications.h"
#include "Chat/View/Component/ChatLayer.h"
#include "Chat/View/Component/ChatTableViewMgr.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/VariableCellTableView.h"
#include "FrameLoop.h"
#include "Friend/FriendNotifications.h"
#include "Friend/Model/FriendProxy.h"
#include "Friend/View/FriendMainLayer.h"
#include "proto/Codes.h"
#include "proto/chat.h"
#include "proto/kbr/Text.h"
#include "support/GameBench.h"

namespace {

constexpr int kRowsScrolled = 20;
constexpr int kSettlingFrames = 90;
constexpr int kCountedFrames = 600;
constexpr int kFramesBetweenMessages = 6; // ten lines a second: a busy world channel

/// A line of the world channel, every fifth with an emoji and every seventh long enough to wrap.
void receive(std::uint64_t id)
{
    qv_proto::RecvMessage message{.sender_id = 10001 + id % 60,
                                  .channel_id = qv_proto::CHANNEL_WORLD,
                                  .time = static_cast<std::int32_t>(GameBench::kStartTime),
                                  .message_type = qv_proto::CHAT_MESSAGE_TEXT};
    ombrel_kbr::setText(message.sender_name, fmt::format("Speaker {}", id % 60));
    message.message.text_message.message_id = id;
    std::string words = fmt::format("Line {} of the world", id);
    if (id % 5 == 0)
        words += " [/3]";
    if (id % 7 == 0)
        words += " and a tail long enough to run over the edge of the bubble onto a line of its own";
    for (const char letter : words)
        message.message.text_message.add_content(static_cast<std::uint8_t>(letter));
    message.message.text_message.add_content(0);
    auto ack = std::make_unique<qv_proto::ReceiveMessageAck>();
    ack->message = message;
    GameBench::reply(*ack);
}

VariableCellTableView* openWorldTab(GameBench& game, int lines)
{
    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_CHAT, int{qv_proto::CHANNEL_WORLD});
    game.run(1.f / 60);
    game.run(1.f / 60);
    for (int id = 1; id <= lines; ++id)
        receive(static_cast<std::uint64_t>(id));
    game.run(1.f / 60);
    auto* chat = game.find<ChatLayer>();
    return chat && chat->tableManager() ? chat->tableManager()->table() : nullptr;
}

/// The world tab holding that many lines (it keeps the last hundred), scrolled back and forth over its last twenty.
void ScrollWorldTab(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    VariableCellTableView* table = openWorldTab(game, static_cast<int>(state.range()));
    if (!table)
        return state.SkipWithError("the chat does not open");
    constexpr float kMostRows = 100;
    const float rows = std::min(static_cast<float>(state.range()), kMostRows);
    const float bottom = table->maxContainerOffset().y;
    const float range = std::min(bottom - table->minContainerOffset().y,
                                 kRowsScrolled * table->container()->contentSize().height / rows);
    bench::scrollToAndFro(state, range, [&](float above) { table->setContentOffset({0, bottom - above}); });
    state.counters["cells"] = static_cast<double>(table->container()->children().size());
    game.leaveScreen();
}
BENCHMARK(ScrollWorldTab)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

/// A line arriving in the open world tab that already shows a hundred: parsed, laid out, the oldest dropped. After a
/// thousand the table still holds a hundred.
void LineArrivesInAFullWorldTab(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    if (!openWorldTab(game, 100))
        return state.SkipWithError("the chat does not open");
    std::uint64_t id = 100;
    for (auto _ : state)
        receive(++id);
    auto* chat = game.find<ChatLayer>();
    state.counters["rows"] = chat ? static_cast<double>(chat->tableManager()->sentenceCount()) : 0;
    game.leaveScreen();
}
BENCHMARK(LineArrivesInAFullWorldTab)->Iterations(1000)->Unit(benchmark::kMicrosecond);

/// Each frame of the world tab while ten lines a second arrive; "cpu" is the game's thread up to the wait for the
/// pixels.
void WorldTabFrameWithMessagesArriving(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    std::uint64_t id = 0;
    bench::screenFrames<ChatLayer>(
        state,
        [&] {
            openWorldTab(game, 100);
            id = 100;
        },
        kSettlingFrames, kCountedFrames,
        [&](int frame) {
            if (frame % kFramesBetweenMessages == 0)
                receive(++id);
        });
    game.leaveScreen();
}
BENCHMARK(WorldTabFrameWithMessagesArriving)->Iterations(1)->Unit(benchmark::kMillisecond);

ActorFriendInfoEx friendAt(std::size_t place)
{
    ActorFriendInfoEx entry{};
    entry.actor_id = 20000 + place;
    ombrel_kbr::setText(entry.name, fmt::format("Friend {}", place));
    entry.level = static_cast<std::uint16_t>(1 + place % 60);
    entry.vip_level = static_cast<std::uint16_t>(place % 10);
    entry.gear_score = 1000 + place;
    entry.online_seconds = static_cast<int>(place * 600);
    return entry;
}

/// The friend list of that many friends, all loaded, scrolled back and forth over its last twenty rows.
void ScrollFriendList(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    auto& model = proxy<FriendProxy>();
    model.clear();
    for (std::size_t place = 0; place < static_cast<std::size_t>(state.range()); ++place)
        model.m_friends.push_back(friendAt(place));
    model.m_totalFriendCount = static_cast<int>(state.range());
    mvc::send(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST);
    game.run(1.f / 60);
    game.run(1.f / 60);
    mvc::send(ModuleNames::FRIEND, FriendNotifications::SET_FRIEND_LIST_DATA);
    game.run(1.f / 60);
    auto* table = game.find<QCCTableView>();
    if (!game.find<FriendMainLayer>() || !table)
        return state.SkipWithError("the friend list does not open");
    const float rowHeight = table->container()->contentSize().height / static_cast<float>(state.range());
    const float range = kRowsScrolled * rowHeight - table->viewSize().height;
    const float bottom = table->maxContainerOffset().y;
    bench::scrollToAndFro(state, range, [&](float above) { table->setContentOffset({0, bottom - above}); });
    state.counters["cells"] = static_cast<double>(table->container()->children().size());
    game.leaveScreen();
}
BENCHMARK(ScrollFriendList)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
