#pragma once

#include "mvc/Roles.h"

#include <map>

/// The box-breaking lottery, which the protocol calls the bazaar. It has no proxy: what the server has told is here.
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

    /// That of the latest reply. Its weekday selects the prizes.
    int m_serverTime = 0;

private:
    void clear();
    void requestMissingGroups();

    std::map<int, BoxGroup> m_groups;
};
