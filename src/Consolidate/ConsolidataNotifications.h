/*
 * Names the notifications that the card, summon and mixing parts of the module send to one
 * another. A sender and a receiver meet only through the string, so both have to use the same
 * constant. The two structs serve one facade, so a new string must differ from those in both.
 * Several strings are not simply their constant in another case, so look for uses by the constant
 * and not by its text.
 */
#pragma once

/// What is sent on the "consolidata" facade.
struct ConsolidataNotifications {
    // ConsolidateModuleStartupCMD binds this name to PreConsolidataCalcCMD. The constants are
    // plain pointers: == between two of them compares addresses, so compare through a string or
    // string_view.
    static constexpr const char* CONSOLIDATA_PRE_CALC = "consolidataPreCalc";
    static constexpr const char* PER_CALCULATE_UPGRADE = "preCaclulateUpgrade";
    static constexpr const char* SHOW_SUMMON = "showSummon";
    static constexpr const char* SHOW_SUMMON_RESULT = "showSummonResult";
    // Bound to AutoConsolidataCMD at start-up, while AUTO_CONSOLIDATA_COMPLETED has no command
    // bound there.
    static constexpr const char* AUTO_CONSOLIDATA = "autoConsolidata";
    // Start-up binds AutoSelectLastComposeCard to this name, but no command to
    // SELECT_LAST_COMPOSE_CARD_COMPLETED.
    static constexpr const char* SELECT_LAST_COMPOSE_CARD = "selectLastComposeCard";
    static constexpr const char* SHOW_XIANSHEN = "showXianshen";
    static constexpr const char* SHOW_SIMPLE_CARD_INFO = "showSimpleCardInfo";
    static constexpr const char* FILTER_CARD_LIST = "filterCardList";
    static constexpr const char* CARD_LIST_SHOW_DATA = "cardListShowData";
    static constexpr const char* SHOW_CARDLIST = "showCardList";
    static constexpr const char* CARD_LIST_SELECTED = "cardListSelected";
    static constexpr const char* CLEAR_NEW_STATE = "clearNewState";
    static constexpr const char* SHOW_CARDINFO = "showCardInfo";
    static constexpr const char* SHOW_SELECT_SELL_CARD = "showSelectSellCard";
    static constexpr const char* SHOW_SELECT_PROTECT_CARD = "showSelectProtectCard";
    static constexpr const char* UPGRADE_CLICK = "upgradeClick";
    static constexpr const char* SHOW_SELECT_MAIN_CARD_TO_UPGRADE = "showSelectMainCardToUpgrade";
    static constexpr const char* SHOW_UPGRADE_SELECT = "showUpgradeSelect";
    static constexpr const char* SHOW_UPGRADE_SCENE = "showUpgradeScene";
    static constexpr const char* SHOW_CARD_DETAIL = "showCardDetail";
    // The string carries the module's name, which the constant leaves out, as with
    // SHOW_SELECT_LAYER below.
    static constexpr const char* SHOW_BEFORE_LAYER = "showConsolidataBefore";
    // Not the server's reply itself: that is CARDSELL_ACK on the core facade, where
    // SellCardResponseCMD takes it.
    static constexpr const char* SELL_CARD_SUCCESS = "sellCardSuccess";
    // Starts with the whole text of SHOW_SIMPLE_CARD_INFO, so a test by prefix would confuse the
    // two.
    static constexpr const char* SHOW_SIMPLE_CARD_INFO_FROM_SETTING = "showSimpleCardInfoFromSetting";
    static constexpr const char* SHOW_CONSOLIDATA = "showConsolidata";
    static constexpr const char* SHOW_CONSOLIDATA_SCENE = "showConsolidataScene";
    static constexpr const char* CHANGE_CARD_INFO_MODE = "changeCardInfoMode";
    static constexpr const char* AUTO_CONSOLIDATA_COMPLETED = "autoConsolidataCompleted";
    static constexpr const char* SELECT_LAST_COMPOSE_CARD_COMPLETED = "selectLastComposeCardCompeted";
    static constexpr const char* CONSOLIDATA_FAILED = "consolidataFailed";
    static constexpr const char* SHOW_SELECT_MAIN_CARD_TO_COMPOSE = "showSelectMainCardToComopse";
    static constexpr const char* SELECT_ONE_CARD_FOR_COMPOSE = "slectOneCardForCompose";
    static constexpr const char* SHOW_SELECT_LAYER = "showConsolidataSelect";
    static constexpr const char* SELECT_ONE_MAT_FOR_COMPOSE = "slectOneMarterialForCompose";
    static constexpr const char* SIMPLE_CARD_CLEAR_PRE_SCENE = "simpleCardClearPreScene";
    static constexpr const char* SIMPLE_CARD_INFO_BACK = "simpleCardInfoBack";
    // Starts with the text of SIMPLE_CARD_INFO_BACK, so it too has to be compared whole.
    static constexpr const char* SIMPLE_CARD_INFO_BACK_HOME = "simpleCardInfoBackHome";
    static constexpr const char* SUMMON_FREE_UPDATE = "summonFreeUpdate";
    static constexpr const char* SUMMON_ONE_SUCCESS = "summonOneSuccess";
    static constexpr const char* SUMMON_STOP = "summonStop";
};

/// What the mixing screens send, on the same facade.
struct MixNotifications {
    // The one name in this struct that start-up binds to a command, AutoMixFeteCMD.
    static constexpr const char* AUTO_MIX_FETE = "autoMixFete";
    static constexpr const char* SHOW_MIX_FETE = "showMixFete";
    static constexpr const char* SHOW_MIX_EVOLUTION = "showMixEvolution";
    static constexpr const char* SHOW_MIX_DEBRIS = "showMixDebris";
    static constexpr const char* SHOW_SELECT_MIX_MATERIAL = "showSelectMixMaterial";
    static constexpr const char* SHOW_MIX_FETE_RESULT = "showMixFeteResult";
    static constexpr const char* SHOW_MIX_EVOLUTION_RESULT = "showMixEvolutionResult";
    // The server's reply comes as CARDRANDOMSYNTHETIZE_ACK on the core facade, to
    // MixFeteResponseCMD; this name belongs to the module's facade.
    static constexpr const char* MIX_FETE_SUCCESS = "mixFeteSuccess";
    static constexpr const char* MIX_FETE_FAILDED = "mixFeteFailed";
    static constexpr const char* MIX_FETE_STOP = "mixFeteStop"; ///< The request was refused, or its reply given up.
    // Here too the reply has a name of its own, GENERIC_FORMULA_SYNTHETIZE_ACK, which goes to
    // MixEvolutionResponseCMD on the core facade.
    static constexpr const char* MIX_EVOLUTION_SUCCESS = "mixEvolutionSuccess";
    static constexpr const char* MIX_EVOLUTION_CLICK = "mixEvolutionClick";
    static constexpr const char* MIX_DEBRIS_SUCCESS = "mixDebrisSuccess";
    static constexpr const char* DEBRIS_LIST_REFRESH = "debrisListRefresh";
    static constexpr const char* AUTO_MIX_FETE_WITHOUT_SUFFICIENT_MATERIAL = "autoMixFeteWithoutSufficientMaterial";
};
