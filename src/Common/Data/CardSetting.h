#pragma once

#include "Common/Data/CardKinds.h"
#include "Common/Data/SettingMap.h"

#include <string>

/// The definition of a card: what all cards of one template share.
struct CardInfo {
    int id = 0; ///< The template id.
    std::string name;
    quorvel::Profession prof = quorvel::NO_PROFESSION;
    quorvel::Element element = quorvel::ELEM_GOLD;
    int star = 0;
    int deff = 0;
    int property_id = 0;  ///< First key of its rows in `qv_res::CardProperty`.
    int grow_buff_id = 0; ///< First key of its rows in `qv_res::CardPropertyBuff`.
    int advanceTime = 0;
    float hpStep = 0;
    float deffStep = 0;
    int skill = 0;
    int anger = 0;
    std::string msg;    ///< Description.
    int offerExp = 0;   ///< Experience that it gives when fed at level 1,
    int offerExpUp = 0; ///< and for each level above.
    int sellSilver = 0;
    int sellStone = 0;
    int debrisCount = 0; ///< Fragments that make one card.
    int param1 = 0;      ///< The four talents, keys of `qv_res::Inborn`; 0 for none.
    int param2 = 0;
    int param3 = 0;
    int param4 = 0;
    std::string attackSound; ///< A list of sound ids, as are the next two.
    std::string hitSound;
    std::string dieSound;
};

/// The card definitions by template id. Empty if the file is missing or damaged.
class CardSetting : public SettingMap<CardInfo> {
public:
    explicit CardSetting(std::string_view path);
};
