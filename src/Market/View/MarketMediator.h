#pragma once

#include "engine/base/Object.h"
#include "mvc/Roles.h"

#include <map>

class MarketLayer;

/// The box-breaking lottery, which the protocol calls the bazaar. It has no proxy: what the server has told is here,
/// and it outlives the screen, which shows the boxes again from it without asking.
class MarketMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "MarketMediator";

    struct BoxGroup {
        bool hasArrived = false;
        int brokenBoxes = 0; ///< Since the prizes were last collected.
    };

    MarketMediator();

    /// Null for an id other than 1 and 2.
    BoxGroup* group(int id);
    /// The open screen, or null.
    MarketLayer* screen() const { return m_screen.lock().get(); }

    /// That of the latest reply. Its weekday selects the prizes.
    int m_serverTime = 0;

private:
    void clear();
    void requestMissingGroups();
    void showMarket(const mvc::Notification& notification);

    std::map<int, BoxGroup> m_groups;
    engine::Weak<MarketLayer> m_screen;
};
