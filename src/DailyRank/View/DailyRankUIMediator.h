#pragma once

#include "mvc/Roles.h"

class DailyRankMainLayer;

/// Opens the daily ranking page and hands it the pages of the model.
class DailyRankUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "DailyRankUIMediator";

    DailyRankUIMediator();

private:
    void showMainPage();
    void showListData(const mvc::Notification& notification);

    engine::Weak<DailyRankMainLayer> m_mainLayer;
};
