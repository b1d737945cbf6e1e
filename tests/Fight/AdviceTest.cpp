// What the player is told after a defeat, and where its buttons lead.

#include "Battle.h"
#include "Character/CharacterNotifications.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Fight/View/Result/VerdictLayers.h"
#include "Market/MarketNotifications.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"

namespace {

// The parameter is the window size, handed on to Battle, so each test runs once for each size
// listed at the end.
struct Advice : Battle, testing::WithParamInterface<engine::Size> {
    Advice() : Battle(GetParam()) {}

    // Plays a whole lost battle and leaves its advice on the screen. The team has to be set up
    // first, since the advice depends on it.
    void lose(int teamSize, bool heroFalls, bool reinforced)
    {
        tactic.m_openedMask = 0b1111111;
        tactic.refreshUnlock();
        // Writes every slot, with 0 for an empty one, so that no card of an earlier case stays in
        // the team.
        for (int slot = 0; slot < TacticProxy::kTeamSize; ++slot)
            tactic.addTeamCard(slot, slot < teamSize ? giveCard(1030)->m_cardId : 0);
        if (reinforced)
            tactic.setReinforcement({.card = PlayerProxy::createCardVo(3342, 99), .ownerRid = 9},
                                    tactic.m_teamCardIds[0]);
        Wave wave(Wave::kTwoWaveLevel);
        wave.duel().ack->att_won = 0;
        // The battle is lost either way; a health of 1 stands for a hero who outlived the defeat.
        wave.ack->atk_player.hp_now = heroFalls ? 0 : 1;
        playOut(wave);
        run(2);
    }

    TacticProxy& tactic = proxy<TacticProxy>();
};

TEST_P(Advice, FitsTheDefeatAndLeadsOn)
{
    // The reinforced case comes last because lose sets a reinforcement but does not take one back.
    const struct {
        int teamSize;
        bool heroFalls, reinforced;
        const char *button, *module, *screen;
    } cases[] = {
        {4, true, false, "Formation", ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW},
        {5, true, false, "Character", ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER},
        {5, false, false, "Cheer", ModuleNames::TACTIC, TacticNotifications::FURNACE_SHOW},
        {5, false, true, "Evolve", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_UPGRADE_SELECT},
    };
    tactic.m_cheerLoaded = true;
    for (const auto& [teamSize, heroFalls, reinforced, button, module, screen] : cases) {
        SCOPED_TRACE(button);
        lose(teamSize, heroFalls, reinforced);
        saveShot(fmt::format("advice_{}_{}.png", GetParam().width, button));
        for (const auto& other : cases)
            EXPECT_EQ(shows(other.button), other.button == button);
        // Bound as a reference before the tap, so it shows the count as it stands after the tap.
        const int& opened = count(module, screen);
        tap(button);
        EXPECT_EQ(opened, 1);
        leaveScreen();
    }
}

TEST_P(Advice, SummoningLeadsToTheLottery)
{
    // The same defeat as the "Formation" case above, so "Summon" is offered along with that
    // button.
    lose(4, true, false);
    ASSERT_TRUE(shows("Summon"));
    const int& opened = count(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET);
    tap("Summon");
    run(0.2);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(shows("Not open yet"));
}

INSTANTIATE_TEST_SUITE_P(Windows, Advice, testing::Values(engine::Size(768, 1024), engine::Size(720, 1280)));

} // namespace
