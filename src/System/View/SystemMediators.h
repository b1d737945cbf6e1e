#pragma once

#include "mvc/Roles.h"

class GetItemInfoLayer;

/// Shows what the player obtains. All that comes while the popup is open joins it.
class SystemUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SystemUIMediator";

    SystemUIMediator();

private:
    void showGetItemInfo(const mvc::Notification& notification);

    engine::Weak<GetItemInfoLayer> m_getItemInfo;
};

/// Explains a gift package for any screen that asks.
class GiftDetailUIMeditor : public mvc::Mediator {
public:
    static constexpr const char* NAME = "GiftDetailUIMeditor";

    GiftDetailUIMeditor();
};
