#pragma once

// The mediators of the screens that list equipment and its fragments.

#include "Equipment/Model/EquipVO.h"
#include "mvc/Roles.h"

#include <span>

class EquipListLayer;
class EquipFragmentListLayer;
class SelectArmEquipListLayer;
class ScrollDetailWindow;
class EquipScrollListLayer;

/// Opens and refills the equipment list, the fragment list and the choice of the item to evolve.
class EquipmentUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "EquipmentUIMediator";

    EquipmentUIMediator();

    /// The equipment list on stage, if any; the sale borrows it.
    EquipListLayer* listLayer() const { return m_list.lock().get(); }

private:
    engine::Ref<EquipListLayer> _loadEquiplistLayer();
    void showList();
    void showEvolutionChoice();
    void refilter();
    void _showEquipData(std::span<const qv_res::EquipType> types);
    void showFragmentList();
    void _showEquipFragmentData();
    void _onListCheckedHandler(const std::vector<int>& indexes);
    void showScrollList();
    void refilterScrolls();

    engine::Weak<EquipListLayer> m_list;
    engine::Weak<EquipFragmentListLayer> m_fragmentList;
    engine::Weak<EquipScrollListLayer> m_scrollList;
    engine::Weak<ScrollDetailWindow> m_scrollDetail;
};

/// Puts a picked item in a slot of the formation's selected card.
class SelectEquipForArmUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SelectEquipForArmUIMediator";

    SelectEquipForArmUIMediator();

private:
    void show(const mvc::Notification& notification);
    void wear(const mvc::Notification& notification);

    engine::Weak<SelectArmEquipListLayer> m_list;
};

/// Lets the player mark the items that are never offered for sale. The marks are kept on the device only.
class SelectEquipForProtectMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SelectEquipForProtectMediator";

    SelectEquipForProtectMediator();

private:
    void _showEquipList();
    void refilter();
    void _onButtonClickHandler(std::string_view button);

    engine::Weak<EquipListLayer> m_list;
};

/// Turns the equipment list into the sale of up to twenty free items for stone. One sale is asked for at a time.
class SelectEquipForExchangeMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SelectEquipForExchangeMediator";

    SelectEquipForExchangeMediator();

private:
    void _showEquipList();
    void refilter();
    void onSold();
    void _onListCheckedHandler(const std::vector<int>& indexes);
    void _onButtonClickHandler(std::string_view button);

    engine::Weak<EquipListLayer> m_list;
};
