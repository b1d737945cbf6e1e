/*
 * Routes the character module's notifications to its two screens. The constructor subscribes once;
 * the two show methods build a screen from its layout, remember it weakly and make it the scene.
 * The forwards name the weak member, so they reach whichever screen was opened last.
 */
#include "Character/View/CharacterMediator.h"

#include "Character/CharacterNotifications.h"
#include "Character/View/CharacterLayer.h"
#include "Character/View/DressLayer.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"

using Notify = CharacterNotifications;

CharacterMediator::CharacterMediator()
{
    on(Notify::SHOW_CHARACTER, &CharacterMediator::showCharacter);
    forward(Notify::KALPA_DATA_UPDATED, m_layer,
            [](CharacterLayer& screen) { screen.updatePage(CHARACTER_TAB_CROSS); });
    forward(Notify::TRAINING_DATA_UPDATED, m_layer,
            [](CharacterLayer& screen) { screen.updatePage(CHARACTER_TAB_IMPROVE); });
    forward(Notify::SKILL_DATA_UPDATED, m_layer,
            [](CharacterLayer& screen) { screen.updatePage(CHARACTER_TAB_SKILL); });
    forward(Notify::ACTOR_DATA_UPDATED, m_layer, &CharacterLayer::updatePlayerInfo);
    on(Notify::SHOW_DRESS_LAYER, &CharacterMediator::_showDressLayer);
    forward(Notify::SHOW_ELEMENT_KALPA_DATA, m_layer, &CharacterLayer::updateDujie_data);
    forward(Notify::SHOW_UP_KALPA_DATA, m_layer, &CharacterLayer::updateDujie_up_data);
    forward(Notify::SHOW_CONFIRM_KALPA_DATA, m_layer, &CharacterLayer::updateDujie_confirm_data);

    // One notification serves both screens: the character screen redraws the player, and the
    // outfit screen refreshes its worn and owned labels.
    forward(Notify::OUTFIT_RESTORED, m_layer, &CharacterLayer::updatePlayerInfo);
    forward(Notify::OUTFIT_RESTORED, m_dressLayer, &DressLayer::showOwnership);
}

void CharacterMediator::showCharacter(const mvc::Notification& notification)
{
    const auto screen = readLayout<CharacterLayer>(CharacterLayer::kLayout);
    // Stored before the null check, so after a failed read the forwards have no screen rather than
    // the previous one.
    m_layer = screen;
    if (!screen)
        return;
    // Must come before changeScene, since the page is read on entering. DressLayer::goBack sends
    // no number, so the skill page is given as the default.
    screen->m_page = notification.number(CHARACTER_TAB_SKILL);
    changeScene(screen, CharacterLayer::kLayout);
}

void CharacterMediator::_showDressLayer()
{
    const auto screen = readLayout<DressLayer>(DressLayer::kLayout);
    m_dressLayer = screen;
    changeScene(screen, DressLayer::kLayout);
}
