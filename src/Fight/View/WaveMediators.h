#pragma once

// What happens around the playback of a wave. All three work on the screen that FightUIMediator holds.

#include "mvc/Roles.h"

namespace engine {
class Sprite;
}
class FightLayer;

/// The entrance: the own cards, or from the second wave on a change of scene; then the enemy's; then the count-in.
class EnterArenaMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "EnterArenaMediator";

    EnterArenaMediator();

private:
    using Step = void (EnterArenaMediator::*)(FightLayer&);

    void run(Step step);
    void runAfter(float seconds, Step step);

    void startEnterArena(FightLayer& screen);
    void botEnter(FightLayer& screen);
    void botEnterBarIn(FightLayer& screen);
    void topEnter(FightLayer& screen);
    void topEnterBarIn(FightLayer& screen);
    void enterOver(FightLayer& screen);
};

/// The march to the next wave: a copy of the old background grows, bobs and fades above the new one.
class ChangeSceneMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "ChangeSceneMediator";

    ChangeSceneMediator();

private:
    void changeScene();
    void update();
    void bob();
    void finish();
    void stop();

    engine::Weak<engine::Sprite> m_transitionSprite;
    float m_direction = 0; ///< 1 is up.
    float m_turnY = 0;
    float m_step = 0;
};

/// The pause between two waves, in which the cards can be dragged, and the offers to revive or improve.
class SetTacticMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SetTacticMediator";

    SetTacticMediator();

private:
    static void enterSetTactic(FightLayer& screen);
    static void leaveSetTactic(FightLayer& screen);
};
