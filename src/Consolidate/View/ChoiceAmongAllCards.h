#pragma once

#include "engine/base/Object.h"

#include <string>

/// Asks a command to choose among all the player's cards. After a login those arrive a page at a time, and a choice
/// among the first pages would pass over the others, or find too few: so the request waits for the last page, but no
/// longer than a reply would be waited for. The wait ends with the screen that holds this.
class ChoiceAmongAllCards : public engine::Object {
public:
    /// The notification, on the card development facade, that makes the choice.
    explicit ChoiceAmongAllCards(std::string notification) : m_notification(std::move(notification)) {}

    /// Sends it now, or once the cards are in. Asking again while it waits changes nothing.
    void ask();
    bool isWaiting() const { return isScheduled(&ChoiceAmongAllCards::poll); }

private:
    void poll(float elapsed);

    std::string m_notification;
    float m_waited = 0;
};
