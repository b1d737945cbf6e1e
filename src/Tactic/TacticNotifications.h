#pragma once

/// What is sent on the "tactic" facade.
struct TacticNotifications {
    static constexpr const char* CALC_CARD_ADDTION = "calcCardAddtion";
    static constexpr const char* TACTIC_SHOW = "tacticShow";
    static constexpr const char* DOMINANCE_REFRESH = "dominanceRefresh";
    static constexpr const char* SHOW_FIRE_WOOD_WATER_ATTRIBUTE = "showFireWoodWaterAttribute";
    static constexpr const char* GET_FIRE_WOOD_WATER_ATTRIBUTE = "getFireWoodWaterAttribute";
    static constexpr const char* SWITCH_HERO_ATTRIBUTE = "switchHeroAttribute";
    static constexpr const char* TACTIC_DISPLAY_CARD_INFO = "tacticDisplayCardInfo";
    static constexpr const char* TACTIC_REFRESH = "tacticRefresh";
    static constexpr const char* TACTIC_RECIEVE_TEAMSET = "tacticRecieveTeamSet";
    static constexpr const char* TACTIC_EXCHANGE_CARDS = "tacticExchangeCards";
    static constexpr const char* TACTIC_SELECT_CARDS = "tacticSelectCards";
    static constexpr const char* TACTIC_SELECT_ONE_CARD = "tacticSelectOneCard";
    static constexpr const char* TACTIC_REQUEST_DATA = "tacticRequestData";
    static constexpr const char* FURNACE_SHOW = "furnaceShow";
    static constexpr const char* CHANGE_TACTIC_FURNACE = "changeTacticFurnace";
    static constexpr const char* DISPLAY_FURNACE_INFO = "displayFurnaceInfo";
    static constexpr const char* FURNACE_SELECT_CARD = "furnaceSelectCard";
    static constexpr const char* DOMINANCE_START = "dominanceStart";
    static constexpr const char* DOMINANCE_SHOW = "dominanceShow";
    static constexpr const char* CHANGE_DOMINANCE_SKILL = "changeDominacneSkill";
    static constexpr const char* SHOW_REINFORCEMENT_LIST = "showReinforcementList";
    static constexpr const char* REINFORCEMENT_DATA_REFRESH = "reinforcementDataRefresh";
    static constexpr const char* REINFORCEMENT_RESET = "reinforcementReset";
    static constexpr const char* DRAG_SET_REINFORCEMNET = "dragSetReinforcement";
    static constexpr const char* DEL_REINFORCE_SUCCESS = "delReinforceSuccess";
};
