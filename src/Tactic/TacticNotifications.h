#pragma once

/// What is sent on the "tactic" facade.
struct TacticNotifications {
    static constexpr const char* CALC_CARD_ADDTION = "calcCardAddtion";

    static constexpr const char* TACTIC_SHOW = "tacticShow";       ///< Body: none, or the id of the card to select.
    static constexpr const char* TACTIC_REFRESH = "tacticRefresh"; ///< Body: none, or the slot to select.
    static constexpr const char* TACTIC_DISPLAY_CARD_INFO = "tacticDisplayCardInfo"; ///< Body: the slot.
    static constexpr const char* TACTIC_EXCHANGE_CARDS = "tacticExchangeCards";      ///< Of `m_exchangeSlots`.
    static constexpr const char* TACTIC_RECIEVE_TEAMSET = "tacticRecieveTeamSet";    ///< Whatever the result.
    static constexpr const char* TACTIC_SELECT_CARDS = "tacticSelectCards";
    static constexpr const char* TACTIC_SELECT_ONE_CARD = "tacticSelectOneCard"; ///< Picks the first on offer.

    static constexpr const char* FURNACE_SHOW = "furnaceShow"; ///< Body: none, or the cheer slot.
    static constexpr const char* CHANGE_TACTIC_FURNACE = "changeTacticFurnace";
    static constexpr const char* FURNACE_SELECT_CARD = "furnaceSelectCard";

    // The character's element values have arrived: for the cheer screen, the formation screen, or a change of the team.
    static constexpr const char* SHOW_FIRE_WOOD_WATER_ATTRIBUTE = "showFireWoodWaterAttribute";
    static constexpr const char* GET_FIRE_WOOD_WATER_ATTRIBUTE = "getFireWoodWaterAttribute";
    static constexpr const char* SWITCH_HERO_ATTRIBUTE = "switchHeroAttribute";

    static constexpr const char* DOMINANCE_SHOW = "dominanceShow";
    static constexpr const char* DOMINANCE_REFRESH = "dominanceRefresh";
    static constexpr const char* CHANGE_DOMINANCE_SKILL = "changeDominacneSkill"; ///< Body: a `DominanceSkillVO`.

    static constexpr const char* SHOW_REINFORCEMENT_LIST = "showReinforcementList";
    static constexpr const char* REINFORCEMENT_DATA_REFRESH = "reinforcementDataRefresh";
    static constexpr const char* REINFORCEMENT_RESET = "reinforcementReset";      ///< Body: the friend's id.
    static constexpr const char* DRAG_SET_REINFORCEMNET = "dragSetReinforcement"; ///< Body: the team's `CardVO`.
    static constexpr const char* DEL_REINFORCE_SUCCESS = "delReinforceSuccess";
};
