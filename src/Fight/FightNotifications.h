/*
 * Names the messages by which the fight's commands, reply handlers and mediators call one another.
 * A message is matched by its text, so two constants with equal text would reach the same
 * receivers, and a text written out elsewhere has to agree letter for letter.
 */
#pragma once

/// What is sent on the "fight" facade, in the order of a fight's course.
struct FightNotifications {
    // Runs CheckFightCMD, which picks up an unfinished level.
    static constexpr const char* CHECK_IN_FIGHT = "checkInFight";
    static constexpr const char* START_FIGHT = "startFight"; ///< Body: a `FightVO`.
    // Runs RequestFightRoundCMD.
    static constexpr const char* QUEST_FIGHT_ROUND = "questFightRound";
    static constexpr const char* WAVE_UNANSWERED = "waveUnanswered";
    // Sent when a reply leaves no skills to play and the fight is not a resumed one; a resume
    // opens the home screen instead.
    static constexpr const char* WAVE_REFUSED = "waveRefused";
    static constexpr const char* ROUND_DATA_READY = "roundDataReady"; ///< Body: true for a replay, or none.

    // The screen and the entrance of a wave.
    static constexpr const char* SHOW_FIGHT = "showFight";
    static constexpr const char* CHECK_PLAYER_STATE = "checkPlayerState";
    static constexpr const char* INIT_LEADER = "initLeader";
    static constexpr const char* ENTER_ARENA = "enterArena";
    static constexpr const char* CHANGE_FIGHT_SCENE = "changeFightScene";
    static constexpr const char* CHANGE_FIGHT_SCENE_COMPLETED = "changeFightSceneCompleted";
    static constexpr const char* IS_DISPLAY_BOSS_FIGHT = "isDisplayBossFight";
    static constexpr const char* CHECK_YAO_CARD_IN_FIGHT = "checkYaoCardInFight";
    static constexpr const char* PLAY_FIGHT_COUNT = "playFightCount";

    // The playback.
    static constexpr const char* START_ROUND_FIGHT = "startRoundFight";
    static constexpr const char* CHANGE_SPEED = "changeSpeed";
    static constexpr const char* BOSS_HP_UPDATED = "bossHPUpdated";
    static constexpr const char* REFRESH_CURRENT_FIGHTER = "refreshCurrentFighter";
    // Follows the last skill of a wave and runs FightCompleteCMD, which decides how the level goes
    // on.
    static constexpr const char* FIGHT_COMPLETED = "fightCompleted";
    // Runs ClearRoundCMD, which may interrupt a wave that is still playing.
    static constexpr const char* FIGHT_CLEAR_ROUND = "fightClearRound";
    static constexpr const char* FIGHT_LAYER_EXIT = "fightLayerExit";

    // After a wave.
    static constexpr const char* ENTER_SET_TACTIC = "enterSetTactic";
    // Also sent after a successful revive, if an enemy still stands or the wave was lost.
    static constexpr const char* DRAG_COMPLETE = "dragComplte";
    static constexpr const char* IMPROVE_JUDGE = "improveJudge";
    // Repeats the offer when the server has refused a revive and the lost wave leaves no other way
    // on.
    static constexpr const char* LAST_REVIVE = "lastRevive";
    // By the time this is sent, RoundProxy holds the refilled cards, the new survivor count and
    // the ids of the revived.
    static constexpr const char* REVIVE_CARD = "reviveCard";

    // The results.
    static constexpr const char* LEVEL_COMPLETED = "levelCompleted";
    static constexpr const char* SHOW_RESULT_WIN = "showResultWin";
    static constexpr const char* SHOW_RESULT_LOST = "showResultLost";
    static constexpr const char* SHOW_RESULT_COMPLETE = "showResultComplete";
    static constexpr const char* SHOW_RESULT_FRIST_COMPLETE = "showResultFristComplete";
    static constexpr const char* GOODS_REFRESH = "goodsRefresh";
    static constexpr const char* SHOW_BOX_RESULT = "showBoxResult"; ///< Body: the `DungeonRewardAck`.
    static constexpr const char* SHOW_RESULT_OPEN_BOX_COMPLETE = "showResultOpenBoxComplete";
    static constexpr const char* SHOW_RESULT_LIST_COMPLETE = "showResultListComplete";
    static constexpr const char* BACK_TO_QUEST = "backToQuest";
};
