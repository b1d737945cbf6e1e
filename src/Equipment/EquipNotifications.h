/*
 * Gives the module's notifications their texts, so that senders and receivers share one constant
 * instead of repeating a literal. EquipModuleStartupCMD binds commands to some of these texts. The
 * constants are plain C strings, so the compiler checks neither that each text is unique nor that
 * a body has the type its receiver reads; a new entry needs a text not used below.
 */
#pragma once

/// What is sent on the "equip" facade.
struct EquipNotifications {
    // This text and the next two are the ones EquipModuleStartupCMD binds to commands.
    static constexpr const char* PLAY_BACK_ROBBERY_FIGHT = "playBackRobberyFight";
    static constexpr const char* AUTO_SET_EQUIPMENT = "autoSetEquipment";
    static constexpr const char* TAKE_OFF_EQUIPMENT = "takeOffEquipment";
    static constexpr const char* SHOW_EQUIP_WITH_PTT_ID = "showEquipWithPttId";
    // The text puts the words in another order than the constant does, so search for both when
    // tracing it.
    static constexpr const char* ROBBERY_PROTECT_COUNT_DOWN_REFRESH = "refreshProtectCountdown";
    static constexpr const char* ROBBERY_TOKEN_DATA = "robberyTokenData";
    static constexpr const char* SHOW_SCROLL_LIST = "showScrollList";
    // Carries an EvolutionPageVO, as SHOW_EQUIP_EVOLUTION does.
    static constexpr const char* SHOW_EQUIP_SYNTHESIS = "showEquipSynthesis";
    static constexpr const char* SCROLL_ROBBERY_LIST_DATA = "scrollRobberyListData";
    static constexpr const char* RESET_ROB_CD_SUCCESS = "resetRobCDSuccess";
    // The constant says refresh while the text says success; a trace that prints texts shows
    // "synthesisScrollSuccess".
    static constexpr const char* SYNTHESIS_SCROLL_REFRESH = "synthesisScrollSuccess";
    static constexpr const char* SCROLL_ROBBERY_REVENGE_LIST_DATA = "scrollRobberyRevengeListData";
    static constexpr const char* SHOW_ROB_SCROLL_RESULT = "showRobScrollResult";
    static constexpr const char* SHOW_SCROLL_DETAIL = "showScrollDetail";
    static constexpr const char* CHANGE_SCROLL_DETAIL_ROB = "changeScrollDetailRob";
    static constexpr const char* SHOW_SCROLL_ROBBERY = "showScrollRobbery";
    static constexpr const char* SCROLL_LIST_ITEM_USE_CLICK = "scrollListItemUseClick";
    static constexpr const char* SHOW_EQUIP_EVOLUTION = "showEquipEvolution";
    static constexpr const char* GATHER_SYNTHESIS_SUCCESS = "gatherSynthesisSuccess";
    static constexpr const char* EQUIP_EVOLUTION_SUCCESS = "equipEvolutionSuccess";
    static constexpr const char* SHOW_EQUIP_ADVANCE = "showEquipAdvance";
    static constexpr const char* EQUIP_ADVANCE_COMPLETED = "equipAdvanceCompleted";
    static constexpr const char* SHOW_EQUIP_LIST = "showEquipList";
    static constexpr const char* SHOW_SLECT_EQUIP_FOR_UPGRADE = "showSlectEquipForUpgrade";
    static constexpr const char* SWITCH_EQUIP_FRAGMENT_LIST_TYPE = "switchEquipFragmentListType";
    static constexpr const char* SHOW_EQUIP_DETAIL_NORMAL = "showEquipDetailNormal";
    static constexpr const char* ARM_EQUIP_ITEM_CLICK = "armEquipItemClick";
    static constexpr const char* SHOW_EQUIP_EXCHANGE = "showEquipExchange";
    static constexpr const char* SHOW_EQUIP_PROTECT = "showEquipProtect";
    static constexpr const char* SHOW_EQUIP_SET_PAGE = "showEquipSetPage";
    static constexpr const char* SWITCH_EQUIP_LIST_TYPE = "switchEquipListType";
    static constexpr const char* SHOW_EQUIP_FRAGMENT_LIST = "showEquipFragmentList";
    static constexpr const char* SWITCH_SCROLL_LIST_TYPE = "switchScrollListType";
    static constexpr const char* SHOW_EQUIP_DETAIL = "showEquipDetail";
    static constexpr const char* SHOW_SLECT_EQUIP_FOR_TACTIC = "showSlectEquipForTactic";
    // The text is not the camel-case form of the constant. Code that refers to the constant is
    // unaffected by the spelling, but a literal typed by hand has to match it exactly.
    static constexpr const char* SHOW_EQUIP_COMPOSE = "showEquipComose";
    static constexpr const char* EQUIP_COMPOSE_COMPLETED = "equipComposeCompleted";
    static constexpr const char* EXCHANGE_EQUIP_SUCCESS = "exchangeEquipSuccess";
    static constexpr const char* SYNTHESIS_LIST_UPDATED = "synthesisListUpdated";
    static constexpr const char* EQUIP_FRAGMENT_DATA_UPDATED = "equipFragmentDataUpdated";
};
