#pragma once

#include "engine/scene/Node.h"
#include "mvc/Roles.h"

/// Replaces the running scene with one that holds the layer of a `SceneChange`.
class ChangeSceneCMD : public mvc::Command {
    void execute(const mvc::Notification& notification) override;
};

/// Hears of every scene change. All layouts share one design resolution, so there is nothing to reset.
class ResetDesignResolutionCMD : public mvc::Command {
    void execute(const mvc::Notification&) override {}
};

/// Puts the swaying backdrop behind every scene; it is what fills the sides of a window of another shape.
class InitBGCMD : public mvc::Command {
    void execute(const mvc::Notification&) override;
    static engine::Ref<engine::Node> getBgNode();
};
