/*
 * Words a server event in three steps: detailsOf turns its parameters into a key and a list of
 * values, LampProxy picks a wording by event and key, and parserMsg fills in the player's name and
 * then the values. An event that fails in either of the first two steps gives nothing. Preparing a
 * text for the system channel is a separate call that takes plain text and shares no state with
 * these steps.
 */
#include "Chat/Model/SystemMsgParser.h"

#include "Chat/Model/LampProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/StringUtil.h"
#include "Main/Game.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/ConfigProxy.h"
#include "Nation/Model/NationProxy.h"
#include "engine/base/Random.h"
#include "proto/chat.h"

using ombrel_kbr::textOf;

namespace {

// The numbers are compared with the message's event_type, and parametersNeeded relies on their
// order: everything up to kLastCardWon needs a parameter.
enum LampEvent {
    kChapterCleared = 1,
    kCardEvolved = 2,
    kNationJoined = 3,
    kCardWon = 4,
    kRareCardWon = 5,
    kOtherCardWon = 6,
    kLastCardWon = 7,
    kCardMade = 8,
    kArenaLed = 9,
    kFlowersGiven = 10,
    kEquipmentFound = 11,
    kNationLed = 12,
};

constexpr int kWorldOdds = 20;

/// What goes into an event's wording, beside the player's name.
struct Details {
    int key = 0; ///< Chooses among the wordings.
    std::vector<std::string> values;
    bool isRare = false;
};

// Id 1203 becomes chapter 12 by whole division, while 1000 and below are looked up as they are. An
// unknown chapter gives an empty name.
std::string chapterName(int id)
{
    constexpr int kLastChapterId = 1000, kLevelsPerChapter = 100;
    const auto* chapter = configTable<qv_res::Drama>().find(id > kLastChapterId ? id / kLevelsPerChapter : id);
    return chapter ? std::string(textOf(chapter->name)) : "";
}

// Two entries come back even for an unknown card, so a caller may take back() for the name, and
// both placeholders are still replaced.
std::vector<std::string> starAndName(int templateId)
{
    const CardInfo* card = proxy<ConfigProxy>().cardInfo(templateId);
    return {card ? std::to_string(card->star) : "", card ? card->name : ""};
}

int parametersNeeded(int event)
{
    // From kCardMade on none is demanded; detailsOf reads a missing one as 0.
    return event == kCardEvolved ? 2 : event <= kLastCardWon ? 1 : 0;
}

std::optional<Details> detailsOf(const qv_proto::RevolvingLampMessage& lamp)
{
    if (lamp.param_count < parametersNeeded(lamp.event_type))
        return std::nullopt;
    const int first = lamp.param_count > 0 ? lamp.param[0] : 0;
    const int second = lamp.param_count > 1 ? lamp.param[1] : 0;
    switch (lamp.event_type) {
    case kChapterCleared: return Details{first, {chapterName(first)}};
    case kCardEvolved:
        // The key is the growth, the second parameter: 3 is shown as +3.
        return Details{second, {starAndName(first).back(), fmt::format("+{}", second)}, second >= CardVO::kMaxGrowth};
    // The same name fills both {$1} and {$2}.
    case kNationJoined: return Details{first, std::vector(2, NationProxy::getNationFullName(first))};
    case kCardWon:
    case kOtherCardWon:
    case kLastCardWon: return Details{first, starAndName(first)};
    case kRareCardWon: return Details{first, starAndName(first), true};
    // Key 0 matches only wordings whose funcParam is 0.
    case kCardMade: return Details{0, starAndName(first), true};
    case kArenaLed: return Details{};
    case kFlowersGiven:
        return Details{
            0, {lamp.string_param_count > 0 ? std::string(textOf(lamp.string_params[0])) : "", std::to_string(first)}};
    case kEquipmentFound:
        // The item is found by the first parameter, its wording by the second. An unknown item
        // drops the announcement.
        if (const auto* item = configTable<qv_res::EquipData>().find(first))
            return Details{second, {std::to_string(+item->itemStar), std::string(textOf(item->name))}};
        return std::nullopt;
    case kNationLed: return Details{0, {NationProxy::getNationFullName(first)}};
    default: return std::nullopt;
    }
}

/// False if the text has no pair of colour tags with nothing between them.
bool eraseEmptyColor(std::string& text)
{
    constexpr std::string_view kOpening = "[color=", kEnding = "][/color]";
    for (std::size_t at = text.find(kOpening); at != std::string::npos; at = text.find(kOpening, at + 1)) {
        const std::size_t digits = at + kOpening.size();
        // At least one lowercase hex digit is required: [color=ff0000][/color] goes,
        // [color=][/color] stays.
        const std::size_t end = text.find_first_not_of("0123456789abcdef", digits);
        if (end != std::string::npos && end > digits && text.compare(end, kEnding.size(), kEnding) == 0) {
            text.erase(at, end + kEnding.size() - at);
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<SystemMsgParser::Announcement> SystemMsgParser::parserMsg(const qv_proto::RevolvingLampMessage& lamp)
{
    const auto details = detailsOf(lamp);
    if (!details)
        return std::nullopt;
    const auto* wording = LampProxy::getLampConf(lamp.event_type, details->key);
    if (!wording) {
        engine::logError("server Lamp type error! eventType:{}, param:{}", +lamp.event_type, details->key);
        return std::nullopt;
    }
    std::string text = ParamterStrUtil::replaceParams(textOf(wording->desc), {textOf(lamp.player_name)});
    // Values are numbered from 1: the first replaces {$1}, the second {$2}.
    for (int number = 1; const std::string& value : details->values)
        text = ParamterStrUtil::substitute(text, fmt::format("{{${}}}", number++), value);
    return Announcement{text, details->isRare || engine::randomInt(1, kWorldOdds) == 1};
}

std::optional<std::string> SystemMsgParser::replaceSysMsgToChannelShow(std::string_view text)
{
    const std::string& title = tr("sysChannelTitle", "chat");
    if (title.empty())
        return std::nullopt;
    std::string shown = ParamterStrUtil::substitute(title + std::string(text), "/p", "");
    // Repeated because one removal can empty the pair around it:
    // [color=aa][color=bb][/color][/color] takes two rounds.
    while (eraseEmptyColor(shown)) {
    }
    return shown;
}
