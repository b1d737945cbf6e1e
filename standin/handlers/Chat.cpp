// The public chat: the channels of the world, the nations and the guilds, the system's announcements, loudspeakers,
// voice messages and flowers. What is said goes to every player online who may hear it; the last lines of each
// channel are kept for those who enter later.

#include "proto/chat.h"
#include "proto/flower.h"
#include "proto/goods.h"
#include "proto/nation.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/DailyRank.h"
#include "standin/handlers/NationWar.h"
#include "standin/handlers/Players.h"
#include "standin/handlers/Rules.h"

#include <opencore-amrnb/interf_enc.h>

#include <cmath>
#include <numbers>

using namespace qv_proto;

namespace standin {
namespace {

// Builds what is said as a RecvMessage, gives it the next id from the shared ChatWorld, keeps it
// in its channel's history and pushes it to the online accounts that pass `hears`. Ids rise across
// all channels, so "newer than" and "older than" requests compare ids, not times. Handlers reach
// the shared state through `chatWorld`, which fills an unused world with seeded lines before a
// player's first message takes an id. Recordings live apart from the messages, keyed by message
// id, and are fetched by a separate request. Flowers share the same state, since each gift is also
// announced as a lamp.
constexpr std::size_t kKeptPerChannel = 60;
// Fewer recordings are kept than messages per channel, and this limit spans all channels together.
// A voice message can therefore still be listed after its recording is gone; asking for it then
// ends in kNoVoiceRow.
constexpr std::size_t kKeptVoices = 20;
constexpr std::size_t kMostVoiceBytes = 20480;
constexpr int kFreeSpeakerUses = 3;
constexpr int kFlowerEvent = 10, kNewKingEvent = 12;
constexpr int kNoSpeakerRow = 18005;
constexpr int kNoFlowersRow = 18006;
constexpr int kNoVoiceRow = 18003;
// The price of each flower that the sender lacks; flowers already held are used up first.
constexpr int kGoldPerFlower = 2;

// Tells which channels cost a loudspeaker use. Text and voice both ask this before they are sent.
bool isLoudspeaker(int channel)
{
    return channel == CHANNEL_WORLD_SPEAKER || channel == CHANNEL_NATION_SPEAKER;
}

/// What the channels have said, and the recordings of their voices.
struct ChatWorld {
    static constexpr auto kName = "chatWorld";
    // The last id given out; the next message takes `++lastId`, so ids start at 1. Zero also marks
    // a world that is not seeded yet, so no id may be drawn before `chatWorld` has run.
    std::uint64_t lastId = 0;
    // By channel id, oldest first, because `keep` appends at the back and drops from the front.
    std::map<int, std::vector<RecvMessage>> channels;
    // The key is the message id cut to 32 bits. The map is ordered by it, so its first entry is
    // the oldest recording.
    std::map<std::uint32_t, std::string> voices; ///< by voice id, as hex
    // Raised by gifts and by seeding; an actor without an entry has received none.
    std::map<std::uint64_t, int> flowersGot;     ///< this season, by actor id
    void fields(Archive& archive)
    {
        archive("lastId", lastId)("channels", channels)("voices", voices)("flowersGot", flowersGot);
    }
};

struct Speaker {
    static constexpr auto kName = "chatSpeaker";
    int freeUses = kFreeSpeakerUses;
    void fields(Archive& archive) { archive("freeUses", freeUses); }
};

// Writes two lower-case digits per byte, high half first: the bytes "#!" (0x23, 0x21) become
// "2321". `unhex` reverses it.
std::string hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    // The byte must be unsigned: a negative char shifted right would index before the digits.
    for (const unsigned char byte : bytes) {
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 15]);
    }
    return out;
}

// Reads two digits at a time, and a lone last digit is ignored. `std::stoi` throws on a pair that
// does not start with a hex digit, so this expects text made by `hex`.
std::vector<std::uint8_t> unhex(std::string_view text)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return out;
}

/// A tone of so many seconds, as the recorder of a phone would have sent it.
std::string toneRecording(double hertz, int seconds)
{
    // 160 samples at 8000 a second make a frame of 20 ms, the length that AMR narrowband encodes
    // at a time. Two seconds are 16000 samples, or 100 frames.
    constexpr int kRate = 8000, kFrame = 160;
    const std::unique_ptr<void, void (*)(void*)> encoder(Encoder_Interface_init(0), Encoder_Interface_exit);
    std::string file = "#!AMR\n";
    std::array<short, kFrame> pcm{};
    std::array<unsigned char, 64> frame{};
    for (int first = 0; first < kRate * seconds; first += kFrame) {
        // The sine runs on from `first + i`, not from `i`, so the wave continues across frames
        // instead of clicking at each border. The peak of 8000 stays well within a short.
        for (int i = 0; i < kFrame; ++i)
            pcm[static_cast<std::size_t>(i)] =
                static_cast<short>(8000 * std::sin(2 * std::numbers::pi * hertz * (first + i) / kRate));
        // The encoder returns how many bytes it wrote. A negative result is clamped to 0 below, as
        // it would otherwise turn into a huge size.
        const int bytes = Encoder_Interface_Encode(encoder.get(), MR122, pcm.data(), frame.data(), 0);
        file.append(reinterpret_cast<const char*>(frame.data()), static_cast<std::size_t>(std::max(bytes, 0)));
    }
    return file;
}

// Starts a message with all but its type and body, which the caller must add. The sender's name
// and nation are copied in, so a kept line shows them as they were when it was sent, and `hears`
// judges the nation channels by that copied nation.
RecvMessage from(const Account& sender, int channel, std::int64_t time)
{
    RecvMessage message{};
    message.sender_id = sender.actor.id;
    ombrel_kbr::setText(message.sender_name, sender.actor.name);
    message.sender_nation = static_cast<std::uint8_t>(sender.actor.nation);
    message.channel_id = static_cast<std::uint8_t>(channel);
    message.time = static_cast<std::int32_t>(time);
    return message;
}

// Makes the message a text one. Text longer than the field is cut so that the closing zero still
// fits.
void setText(RecvMessage& message, std::uint64_t id, std::string_view text)
{
    message.message_type = CHAT_MESSAGE_TEXT;
    TextMessage& body = message.message.text_message;
    body.message_id = id;
    body.content_size = 0;
    for (const char letter : text.substr(0, sizeof body.content - 1))
        body.add_content(static_cast<std::uint8_t>(letter));
    body.add_content(0);
}

// Makes the message a lamp and returns its body, so that the caller can add the parameters of the
// event. They must be added before `keep` or `broadcast`, which copy the message.
RevolvingLampMessage& setLamp(RecvMessage& message, std::uint64_t id, std::string_view player, int event)
{
    message.message_type = CHAT_MESSAGE_LAMP;
    RevolvingLampMessage& lamp = message.message.revolving_lamp_message;
    lamp.message_id = id;
    ombrel_kbr::setText(lamp.player_name, player);
    lamp.event_type = static_cast<std::uint16_t>(event);
    return lamp;
}

// The id sits inside the body, so the message type decides where to read it. Whatever is neither
// text nor voice is read as a lamp; a new kind of message needs its own case here.
std::uint64_t idOf(const RecvMessage& message)
{
    switch (message.message_type) {
    case CHAT_MESSAGE_TEXT: return message.message.text_message.message_id;
    case CHAT_MESSAGE_VOICE: return message.message.voice_message.message_id;
    default: return message.message.revolving_lamp_message.message_id;
    }
}

/// Who may hear a channel: a nation's its members, a guild's its members.
bool hears(const Account& listener, const RecvMessage& message, const Account* sender)
{
    switch (message.channel_id) {
    case CHANNEL_NATION:
    case CHANNEL_NATION_SPEAKER: return listener.actor.nation != 0 && listener.actor.nation == message.sender_nation;
    case CHANNEL_GUILD: return sender && listener.actor.guild != 0 && listener.actor.guild == sender->actor.guild;
    default: return true;
    }
}

// Appends a copy and drops the oldest once the limit is passed. One removal is enough because a
// channel grows by one message at a time: the 61st pushes out the first.
void keep(ChatWorld& world, const RecvMessage& message)
{
    auto& kept = world.channels[message.channel_id];
    kept.push_back(message);
    if (kept.size() > kKeptPerChannel)
        kept.erase(kept.begin());
}

/// Keeps a message and pushes it to every player online who hears it.
void broadcast(Call& call, ChatWorld& world, const RecvMessage& message)
{
    keep(world, message);
    // Guild lines are matched by the sender's guild at this moment, not by one stored in the
    // message. If the account is not found, a guild line reaches nobody.
    const Account* sender = call.other(message.sender_id);
    // The sender is not left out: if online, they get their own line pushed like the other
    // listeners.
    for (const Account* listener : call.online())
        if (hears(*listener, message, sender))
            call.pushTo<ReceiveMessageAck>(*listener).message = message;
}

// Picks the named accounts whose open id starts with "world-". If there are none, all named
// accounts stand in, so the result is empty only when no account has a name.
std::vector<const Account*> seededSpeakers(const Call& call)
{
    std::vector<const Account*> speakers;
    for (const Account* each : call.everyone())
        if (!each->actor.name.empty() && each->openId.starts_with("world-"))
            speakers.push_back(each);
    if (speakers.empty())
        for (const Account* each : call.everyone())
            if (!each->actor.name.empty())
                speakers.push_back(each);
    return speakers;
}

// Keeps one sample lamp for each event from 1 to 12, with the parameters its case below adds.
// Needs at least one seeded speaker, since the flower event takes the first of them.
void seedLamps(Call& call, ChatWorld& world, const Account& speaker)
{
    const auto& cards = call.cardTemplates;
    // Cards, dramas and equipment may be empty; the first entry of each is used if there is one,
    // else 0, 1 and 0.
    const int card = cards.empty() ? 0 : cards.begin()->first;
    const auto& dramas = call.tables.table<qv_res::Drama>();
    const auto& equipment = call.tables.table<qv_res::EquipData>();
    const int chapter = dramas.begin() == dramas.end() ? 1 : static_cast<int>(dramas.begin()->id);
    const int gear = equipment.begin() == equipment.end() ? 0 : static_cast<int>(equipment.begin()->ptt_id);
    const int nation = std::max(speaker.actor.nation, 1);
    // Who now leads the nation is its king, as the nation's own page names them.
    const Account* king = call.other(courtOf(call, nation)[0]);
    for (int event = 1; event <= 12; ++event) {
        // Skipped before an id is drawn, so a nation without a king leaves no gap in the ids.
        if (event == kNewKingEvent && !king)
            continue;
        // The lamps are spaced 30 seconds apart in the recent past: event 1 lies 570 seconds back
        // and event 12 lies 240.
        RecvMessage message = from(speaker, CHANNEL_SYSTEM, call.now - 600 + event * 30);
        // A seeded announcement carries no sender id, though `from` has just set one.
        message.sender_id = 0;
        const std::string& player = event == kNewKingEvent ? king->actor.name : speaker.actor.name;
        RevolvingLampMessage& lamp = setLamp(message, ++world.lastId, player, event);
        switch (event) {
        case 1: lamp.add_param(chapter); break;
        case 2: lamp.add_param(card), lamp.add_param(4); break;
        case 3:
        case kNewKingEvent: lamp.add_param(nation); break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8: lamp.add_param(card); break;
        // Same shape as the lamp that SendFlowerReq sends: the count as parameter, the receiver's
        // name as text. The 9 flowers are also added to the receiver's total, so the ranking
        // agrees with the announcement.
        case kFlowerEvent:
            lamp.add_param(9);
            lamp.add_string_params(seededSpeakers(call).front()->actor.name);
            world.flowersGot[seededSpeakers(call).front()->actor.id] += 9;
            break;
        case 11: lamp.add_param(gear), lamp.add_param(0); break;
        default: break;
        }
        keep(world, message);
    }
}

/// The world's first lines, its announcements and its voices.
void seed(Call& call, ChatWorld& world)
{
    // Without speakers nothing is written and `lastId` stays 0, so `chatWorld` tries again on its
    // next call. The lines below go through `keep`, not `broadcast`, so seeding pushes nothing to
    // players.
    const auto speakers = seededSpeakers(call);
    if (speakers.empty())
        return;
    const char* lines[] = {
        "Hello everyone!",      "Who wants to team up? [/12]",    "[color=ffb347]Great[/color] fight today",
        "The arena opens soon", "Anyone seen the boss?",          "gg [/3]",
        "Good morning [/1]",    "Selling nothing, just saying hi"};
    // An hour back, then moved on before each line, so times rise together with the ids. The eight
    // world lines end 2640 seconds before now.
    std::int64_t time = call.now - 3600;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const Account& speaker = *speakers[i % speakers.size()];
        RecvMessage message = from(speaker, CHANNEL_WORLD, time += 120);
        setText(message, ++world.lastId, lines[i]);
        keep(world, message);
    }
    // For each nation the first speaker who belongs to it says one line and one shout; the `break`
    // stops there. A nation without speakers stays silent.
    for (int nation = 1; nation <= 10; ++nation)
        for (const Account* speaker : speakers)
            if (speaker->actor.nation == nation) {
                RecvMessage message = from(*speaker, CHANNEL_NATION, time += 10);
                setText(message, ++world.lastId, "For our nation!");
                keep(world, message);
                RecvMessage shout = from(*speaker, CHANNEL_NATION_SPEAKER, time += 10);
                setText(shout, ++world.lastId, "Muster at the border tonight!");
                keep(world, shout);
                break;
            }
    // `insert(...).second` is true only the first time a guild turns up, so each guild gets one
    // line, from its first speaker.
    std::set<std::uint64_t> guilds;
    for (const Account* speaker : speakers)
        if (speaker->actor.guild != 0 && guilds.insert(speaker->actor.guild).second) {
            RecvMessage message = from(*speaker, CHANNEL_GUILD, time += 10);
            setText(message, ++world.lastId, "Guild dungeon at eight");
            keep(world, message);
        }
    RecvMessage shout = from(*speakers.front(), CHANNEL_WORLD_SPEAKER, time += 10);
    setText(shout, ++world.lastId, "Big sale in the mall today!");
    keep(world, shout);
    for (int channel : {CHANNEL_WORLD, CHANNEL_WORLD_SPEAKER}) {
        const Account& speaker = *speakers[speakers.size() / 2];
        RecvMessage voice = from(speaker, channel, time += 10);
        voice.message_type = CHAT_MESSAGE_VOICE;
        // The stated seconds must match the length of the tone recorded on the next line. That
        // line reuses the id just drawn as the key under which GetVoiceMessageReq finds the
        // recording.
        voice.message.voice_message = {.message_id = ++world.lastId, .seconds = 2};
        world.voices[static_cast<std::uint32_t>(world.lastId)] = hex(toneRecording(440, 2));
        keep(world, voice);
    }
    // The season so far: every seeded player has had some, the first the most.
    for (std::size_t i = 0; i < speakers.size(); ++i)
        world.flowersGot[speakers[i]->actor.id] += static_cast<int>(5 * (speakers.size() - i) + i % 3);
    // The loop above gives three speakers 5*3+0 = 15, 5*2+1 = 11 and 5*1+2 = 7 flowers. The flower
    // lamp then adds 9 to the first, who ends with 24.
    seedLamps(call, world, *speakers.back());
}

// The way to the shared state for all handlers here. Taking it straight from `call.shared` could
// hand out an id before seeding, and then `lastId` would no longer be 0 and the seed would never
// run.
ChatWorld& chatWorld(Call& call)
{
    ChatWorld& world = call.shared<ChatWorld>();
    if (world.lastId == 0)
        seed(call, world);
    return world;
}

/// The newest of a channel, after `lastId`, at most `count`, as the player may hear them.
template <class Ack>
void fillNewest(Call& call, int channel, std::uint64_t lastId, int count, Ack& ack)
{
    // Indexing creates an empty history for a channel where nothing has been said, so the answer
    // is then simply empty.
    const auto& kept = chatWorld(call).channels[channel];
    std::vector<const RecvMessage*> heard;
    for (const RecvMessage& message : kept)
        if (idOf(message) > lastId && hears(call.account, message, call.other(message.sender_id)))
            heard.push_back(&message);
    // Skips all but the last `count`: with 5 heard and a count of 2, it starts at index 3 and
    // sends the fourth and fifth, oldest first. The limit applies after `hears`, so lines the
    // player may not hear use up no places.
    const auto first =
        heard.size() > static_cast<std::size_t>(count) ? heard.size() - static_cast<std::size_t>(count) : 0;
    for (std::size_t i = first; i < heard.size(); ++i)
        *ack.add_message() = *heard[i];
}

// Fills the three loudspeaker counts that the enter and send answers share. The senders call it
// after the charge, so the client sees what is left.
void describeSpeakers(Call& call, auto& ack)
{
    ack.free_speaker_count = call.state<Speaker>().freeUses;
    ack.speaker_count = static_cast<std::int32_t>(call.account.items(7));
    ack.big_speaker_count = static_cast<std::int32_t>(call.account.items(8));
}

/// A loudspeaker takes a free use while there is one, else a great horn.
void spendLoudspeaker(Call& call)
{
    int& free = call.state<Speaker>().freeUses;
    if (free > 0) {
        --free;
        return;
    }
    call.account.spend(GOODS_KIND_ITEM, 8, 1, kNoSpeakerRow);
}

const Feature kChat("chat", [](Routes& on) {
    on.newAccount(
        [](Call& call) { call.account.grant(GOODS_KIND_ITEM, 8, 5), call.account.grant(GOODS_KIND_ITEM, 12, 30); });

    // A `last_message_id` of 0 asks for the newest lines from the start, as ids begin at 1. A
    // higher one brings only what came after it.
    on.request([](Call& call, const EnterChatRoomReq& request, EnterChatRoomAck& ack) {
        ack.channel_id = request.channel_id;
        describeSpeakers(call, ack);
        fillNewest(call, request.channel_id, request.last_message_id, request.message_count, ack);
    });
    on.request([](Call&, const QuitChatRoomReq&, QuitChatRoomAck&) {});

    on.request([](Call& call, const SendMessageReq& request, SendMessageAck& ack) {
        // The content is taken up to its first zero byte, or whole if it has none. Text that is
        // empty or begins with a zero is refused before anything is charged.
        const auto bytes = request.each_content();
        const std::string text(bytes.begin(), std::ranges::find(bytes, 0));
        require(!text.empty());
        // Charged before an id is drawn or the line is kept, so a refusal raised here leaves the
        // channels as they were.
        if (isLoudspeaker(request.channel_id))
            spendLoudspeaker(call);
        ChatWorld& world = chatWorld(call);
        RecvMessage message = from(call.account, request.channel_id, call.now);
        setText(message, ++world.lastId, text);
        broadcast(call, world, message);
        addToDailyScore(call, call.account, DailyRanking::ChatMessages, 1);
        describeSpeakers(call, ack);
    });

    on.request([](Call& call, const GetPrevChannelMessageReq& request, GetPrevChannelMessageAck& ack) {
        ack.channel = request.channel;
        const auto& kept = chatWorld(call).channels[request.channel];
        std::vector<const RecvMessage*> older;
        for (const RecvMessage& message : kept)
            if (idOf(message) < request.last_message_id && hears(call.account, message, call.other(message.sender_id)))
                older.push_back(&message);
        // Takes the lines directly before the one the client has. With 25 older ones and 10 asked
        // for, indexes 15 to 24 are sent, oldest first, and 15 are reported as left.
        const std::size_t count = std::min<std::size_t>(older.size(), request.message_count);
        for (std::size_t i = older.size() - count; i < older.size(); ++i)
            *ack.add_message() = *older[i];
        // The field is one byte wide, so more than 255 is reported as 255 rather than wrapping
        // round.
        ack.message_left = static_cast<std::uint8_t>(std::min<std::size_t>(older.size() - count, 255));
    });

    on.request([](Call& call, const SendVoiceMessageReq& request, SendVoiceMessageAck& ack) {
        const auto bytes = request.each_content();
        // The recording must begin with the six-byte AMR file header, have at least one byte after
        // it and stay within kMostVoiceBytes. The size test comes first because the header
        // comparison reads six bytes.
        require(bytes.size() > 6 && bytes.size() <= kMostVoiceBytes &&
                std::string(bytes.begin(), bytes.begin() + 6) == "#!AMR\n");
        if (isLoudspeaker(request.channel_id))
            spendLoudspeaker(call);
        ChatWorld& world = chatWorld(call);
        RecvMessage message = from(call.account, request.channel_id, call.now);
        message.message_type = CHAT_MESSAGE_VOICE;
        message.message.voice_message = {.message_id = ++world.lastId, .seconds = request.voice_second};
        world.voices[static_cast<std::uint32_t>(world.lastId)] = hex(std::string(bytes.begin(), bytes.end()));
        // Drops the recordings with the lowest ids. The new one has just taken the highest id, so
        // it stays and can be fetched as soon as the message arrives.
        while (world.voices.size() > kKeptVoices)
            world.voices.erase(world.voices.begin());
        broadcast(call, world, message);
        describeSpeakers(call, ack);
    });

    on.request([](Call& call, const GetVoiceMessageReq& request, GetVoiceMessageAck& ack) {
        const auto& voices = chatWorld(call).voices;
        // The id is cut to 32 bits just as when the recording was stored; otherwise the two keys
        // would not meet.
        const auto found = voices.find(static_cast<std::uint32_t>(request.voice_id));
        require(found != voices.end(), kNoVoiceRow);
        ack.voice_id = request.voice_id;
        for (const std::uint8_t byte : unhex(found->second))
            ack.add_content(byte);
    });

    on.request([](Call& call, const GetRecentRevolvingLampReq& request, GetRecentRevolvingLampAck& ack) {
        // Announcements are the same for all, so `hears` is not asked. The answer has no count of
        // its own to respect, but `keep` limits the channel to 60.
        for (const RecvMessage& message : chatWorld(call).channels[CHANNEL_SYSTEM])
            if (message.message_type == CHAT_MESSAGE_LAMP && idOf(message) > request.last_message_id)
                *ack.add_messages() = message.message.revolving_lamp_message;
    });

    on.request([](Call& call, const QueryPlayerExtraInfoReq& request, QueryPlayerExtraInfoAck& ack) {
        const Account* player = call.other(request.player_rid);
        // An id that belongs to no account may still be one that `describeSoldier` knows. If it
        // does not, the request is refused.
        if (!player) {
            require(describeSoldier(request.player_rid, ack));
            return;
        }
        describePlayer(call, *player, ack);
    });

    // The first nation has a court of seeded players; the others have none yet.
    on.request([](Call& call, const GetMergedNationMiniInfoReq&, GetMergedNationMiniInfoAck& ack) {
        // All ten entries are added first, in order of nation, so index 0 below is the first
        // nation.
        for (int nation = 1; nation <= 10; ++nation)
            ack.add_nation_info_list()->nation_id = static_cast<std::uint8_t>(nation);
        std::vector<std::uint64_t> court;
        for (const Account* each : call.everyone())
            if (each->actor.nation == 1 && each->openId.starts_with("world-"))
                court.push_back(each->actor.id);
        // The first three members found take the offices in order. An office that nobody is left
        // to fill keeps the id 0.
        NationMiniInfo& first = ack.nation_info_list[0];
        first.king_rid = court.size() > 0 ? court[0] : 0;
        first.prime_minister_rid = court.size() > 1 ? court[1] : 0;
        first.general_rid = court.size() > 2 ? court[2] : 0;
    });

    on.request([](Call& call, const GetFlowerStatReq& request, GetFlowerStatAck& ack) {
        const auto& got = chatWorld(call).flowersGot;
        // The flowers received and the rank are those of the actor asked about, while
        // `my_flower_count` is what the caller still holds to give.
        const auto mine = got.find(request.actor_rid);
        ack.got_flower = mine == got.end() ? 0 : mine->second;
        ack.my_flower_count = static_cast<std::int32_t>(call.account.items(12));
        // Rank 0 means no flowers yet. Otherwise it is one more than the number of actors with
        // strictly more, so equals share a place: totals of 24, 11, 11 and 7 rank 1, 2, 2 and 4.
        ack.rank = 0;
        if (ack.got_flower > 0)
            ack.rank = static_cast<std::uint16_t>(
                1 + std::ranges::count_if(got, [&](const auto& each) { return each.second > ack.got_flower; }));
    });

    on.request([](Call& call, const SendFlowerReq& request, SendFlowerAck& ack) {
        const Account* receiver = call.other(request.to_player);
        // The receiver must exist and be someone else, so nobody can raise their own total, and
        // the count must be positive.
        require(receiver && receiver != &call.account && request.flower_count > 0);
        const auto count = static_cast<std::int64_t>(request.flower_count);
        const std::int64_t held = call.account.items(12);
        // With too few flowers, all held are used and the rest is paid in gold: 30 held and 99
        // sent cost 30 flowers and 69 * 2 = 138 gold.
        if (held < count) {
            call.account.spend(GOODS_KIND_ITEM, 12, held);
            call.account.pay(MONEY_GOLD, (count - held) * kGoldPerFlower);
        } else {
            call.account.spend(GOODS_KIND_ITEM, 12, count, kNoFlowersRow);
        }
        // Reached only after the payment. The receiver gains the full count, whether it was
        // covered by flowers or by gold.
        ChatWorld& world = chatWorld(call);
        world.flowersGot[receiver->actor.id] += static_cast<int>(count);
        addToDailyScore(call, *receiver, DailyRanking::FlowersReceived, count);
        RecvMessage message = from(call.account, CHANNEL_SYSTEM, call.now);
        // The lamp names the giver as its player and carries the receiver's name as text. It goes
        // out on the system channel, which `hears` opens to all.
        RevolvingLampMessage& lamp = setLamp(message, ++world.lastId, call.account.actor.name, kFlowerEvent);
        lamp.add_param(static_cast<std::int32_t>(count));
        lamp.add_string_params(receiver->actor.name);
        broadcast(call, world, message);
        ack.my_flower_count = static_cast<std::int32_t>(call.account.items(12));
        ack.gold_count = call.account.gold();
    });

    on.request([](Call& call, const GetFlowerTopTenReq& request, GetFlowerTopTenAck& ack) {
        // The flowers come first in the pair so that sorting goes by them; between equal totals
        // the higher id comes first.
        std::vector<std::pair<int, std::uint64_t>> ranking;
        for (const auto& [id, flowers] : chatWorld(call).flowersGot)
            ranking.emplace_back(flowers, id);
        std::ranges::sort(ranking, std::greater());
        // `start_index` counts places in the ranking. An id whose account is not found is passed
        // over without using up one of the places, of which there are at most ten.
        for (std::size_t i = request.start_index; i < ranking.size() && ack.count < std::min<int>(request.num, 10); ++i)
            if (const Account* player = call.other(ranking[i].second)) {
                FlowerListItem& item = *ack.add_list();
                item.player_rid = player->actor.id;
                ombrel_kbr::setText(item.player_name, player->actor.name);
                item.level = static_cast<std::uint16_t>(player->actor.level);
                item.avatar = player->actor.avatar;
                item.nation = static_cast<std::uint8_t>(player->actor.nation);
                item.vip_level = static_cast<std::uint16_t>(player->actor.vipLevel);
                item.got_flower_count = ranking[i].first;
            }
        ack.season_end_time = static_cast<std::int32_t>(seasonEnd(call));
    });

    on.arrangement("two_flowers", [](Call& call) {
        constexpr std::int64_t kFlowers = 2;
        // Takes away the whole holding first, so the grant leaves exactly two whatever the account
        // had. The spend is skipped when there is nothing to take.
        if (const std::int64_t held = call.account.items(12))
            call.account.spend(GOODS_KIND_ITEM, 12, held);
        call.account.grant(GOODS_KIND_ITEM, 12, kFlowers);
    });

    on.arrangement("no_great_horns", [](Call& call) {
        // Both sources must be emptied: with a free use left, `spendLoudspeaker` would not reach
        // the horns at all.
        call.state<Speaker>().freeUses = 0;
        if (const std::int64_t held = call.account.items(8))
            call.account.spend(GOODS_KIND_ITEM, 8, held);
    });
});

} // namespace
} // namespace standin
