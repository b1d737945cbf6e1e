#pragma once

// The course of a fight: it starts, each wave is requested, shown and played, and what follows the wave is decided.

#include "Fight/Action/ActionQueue.h"
#include "mvc/Roles.h"

/// After login: resumes the level that was left unfinished, or else opens the home screen.
class CheckFightCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Begins a campaign level or a Baal fight.
class FightStartupCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

class RequestFightRoundCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// A wave has not come, be it a new one or the last one told again.
class CombatReqTimeOutCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Shows the wave that a reply has put into the model. Every kind of fight enters here.
class RoundFlowCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

/// Plays the wave's skills one after another, and then sends "fightCompleted".
class StartRoundFightCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// Decides between the next wave, an offer to revive or improve, and the result.
class FightCompleteCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
    void prepareNextWave();
};

/// Stops the playback, whatever its state, and empties the model of the wave.
class ClearRoundCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};

/// A living beast card gives all cards of its side an aura.
class CheckYaoCardCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
};
