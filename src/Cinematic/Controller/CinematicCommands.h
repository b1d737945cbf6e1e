#pragma once

// The loop that runs tutorial scripts. While one runs, no event starts another: its current step hears them.

#include "mvc/Roles.h"

/// Starts the script of the main sequence's current row if the event satisfies it, and else the event's fallback.
class CheckTriggerCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

/// Starts the first assist script that has not run yet and that the event satisfies.
class CheckAssitTriggerCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

/// Runs the next step, or ends the script.
class CinematicExecuteCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};

/// Ends the script and records it as done, whether it has run to its end or was skipped.
class CinematicExitCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};

/// Hands an event to the current step, and moves on if that completes it.
class CheckCinematicActionCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

/// Passes over the lines of dialogue that come next.
class SkipGuideTipActionsCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override;
};

/// Shows a beginner on the home screen where to go next.
class CheckGuideHelperTrigger : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};
