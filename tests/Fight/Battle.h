#pragma once

#include "Common/UI/Bar.h"
#include "Fight/View/CardComponent.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightUIMediator.h"
#include "Wave.h"
#include "engine/action/Scheduler.h"

/// A player beyond the tutorials, with some gold.
struct Battle : GameTest {
    explicit Battle(engine::Size window = {768, 1024}) : GameTest(window)
    {
        setLevel(30);
        player().m_gold = 100;
    }

    static void tell(const char* notification) { mvc::send(ModuleNames::FIGHT, notification); }
    static FightLayer* screen() { return mediator<FightUIMediator>().getFightLayer(); }
    static CardComponent& view(int pos) { return *screen()->getCardComponent(pos); }
    static float timeScale() { return engine::Scheduler::instance().timeScale(); }

    /// Runs until the notification that is counted comes once more; false if it does not in five minutes.
    bool runUntil(const int& heard)
    {
        const int before = heard;
        for (int frame = 0; heard == before && frame < 300 * 60; ++frame)
            run(1.f / 60);
        return heard != before;
    }

    /// Up to the first skill.
    void enter(const Wave& wave)
    {
        wave.start();
        ASSERT_TRUE(runUntil(playbacks));
    }

    void playOut(const Wave& wave)
    {
        wave.start();
        ASSERT_TRUE(runUntil(completions));
    }

    RoundProxy& round = proxy<RoundProxy>();
    const int& playbacks = count(ModuleNames::FIGHT, FightNotifications::START_ROUND_FIGHT);
    const int& completions = count(ModuleNames::FIGHT, FightNotifications::FIGHT_COMPLETED);
    const int& levelEnds = count(ModuleNames::FIGHT, FightNotifications::LEVEL_COMPLETED);
};
