/*
 * Sends the notification at once if no cards are arriving, otherwise polls every 0.1 seconds for
 * up to 8.
 */
#include "Consolidate/View/ChoiceAmongAllCards.h"

#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"

namespace {

constexpr float kPollSeconds = 0.1f;
constexpr float kMostSecondsToWait = 8;

} // namespace

void ChoiceAmongAllCards::ask()
{
    if (isWaiting())
        return;
    m_waited = 0;
    poll(0);
}

void ChoiceAmongAllCards::poll(float elapsed)
{
    m_waited += elapsed;
    if (proxy<PlayerProxy>().m_cardsArriving && m_waited < kMostSecondsToWait)
        return schedule(&ChoiceAmongAllCards::poll, kPollSeconds);
    // Ends the wait before sending, so that a handler may ask again.
    unschedule(&ChoiceAmongAllCards::poll);
    mvc::send(ModuleNames::CONSOLIDATA, m_notification);
}
