#pragma once

#include "mvc/Roles.h"

class GoodsBuyLayer;
class IosPayLayer;
class IosPayWaitLayer;
class ItemListLayer;
class SelectServerYueguang;
class WindowChangeName;
class WindowExpLayer;
class WindowsEnergy;

/// Opens the bag and mall and the windows around them. Asking for a window that is open does nothing.
class ItemUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "ItemUIMediator";

    ItemUIMediator();

    /// Shows the present goods, money and limits on whichever screens are open.
    void refreshScreens();

private:
    void listenForBag();
    void listenForMonthCard();
    void listenForTopUp();
    void listenForRenaming();
    void listenForTransfer();

    void _showListLayer();
    void _showItemBuy(const mvc::Notification& notification);
    void _showEnergyWindow(const mvc::Notification& notification);
    void setListTouchEnabled(bool enabled);
    void onMonthCardStatus(const mvc::Notification& notification);
    void onPaid(const mvc::Notification& notification);

    engine::Weak<ItemListLayer> m_itemList;
    engine::Weak<GoodsBuyLayer> m_buyWindow;
    engine::Weak<WindowsEnergy> m_energyWindow;
    engine::Weak<WindowExpLayer> m_expWindow;
    engine::Weak<WindowChangeName> m_renameWindow;
    engine::Weak<SelectServerYueguang> m_transferPicker;
    engine::Weak<IosPayLayer> m_payLayer;
    engine::Weak<IosPayWaitLayer> m_payWaitLayer;
};
