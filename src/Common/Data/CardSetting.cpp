/*
 * Reads each "Card" record of a settings file into a CardInfo and stores it under its id, through
 * the add() of SettingMap.
 */
#include "Common/Data/CardSetting.h"

#include "Common/Data/SettingReader.h"

namespace {

CardInfo readCard(const SettingRecord& card)
{
    constexpr std::size_t kMaxSoundLength = 127;
    // Sound lists keep at most 127 characters: one of 130 loses its last three.
    const auto sound = [&](std::string_view field) { return card.text(field).substr(0, kMaxSoundLength); };
    // The two kinds are looked up by name, and an unknown name gives -1 instead of the field's
    // default. An empty "prof" matches the first profession name and gives NO_PROFESSION, but an
    // empty "element" gives -1, as no element has an empty name.
    return {
        .id = card.number("id"),
        .name = card.text("name"),
        .prof = enum_convert::StringToEnum<quorvel::Profession>(card.text("prof")),
        .element = enum_convert::StringToEnum<quorvel::Element>(card.text("element")),
        .star = card.number("star"),
        .deff = card.number("deff"),
        .property_id = card.number("property_id"),
        .grow_buff_id = card.number("grow_buff_id"),
        .advanceTime = card.number("advanceTime"),
        .hpStep = card.real("hpStep"),
        .deffStep = card.real("deffStep"),
        .skill = card.number("skill"),
        .anger = card.number("anger"),
        .msg = card.text("msg"),
        .offerExp = card.number("offerExp"),
        .offerExpUp = card.number("offerExpUp"),
        .sellSilver = card.number("sellSilver"),
        .sellStone = card.number("sellStone"),
        .debrisCount = card.number("debrisCount"),
        .param1 = card.number("param1"),
        .param2 = card.number("param2"),
        .param3 = card.number("param3"),
        .param4 = card.number("param4"),
        .attackSound = sound("attackSound"),
        .hitSound = sound("hitSound"),
        .dieSound = sound("dieSound"),
    };
}

} // namespace

CardSetting::CardSetting(std::string_view path)
{
    readSettingRecords(path, "Card", [this](const SettingRecord& card) { add(card.number("id"), readCard(card)); });
}
