#pragma once

#include "mvc/Roles.h"

class EquipComposeLayer;
class EquipDetailLayer;
class EquipSetLayer;
struct EquipVO;

/// Opens the set page, the detail window of an item and its enhancement, and tells the enhancement of its reply.
class EquipSetUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "EquipSetUIMediator";

    EquipSetUIMediator();

    EquipSetLayer* setPage() const { return m_setPage.lock().get(); }
    EquipDetailLayer* detailWindow() const { return m_detail.lock().get(); }
    EquipComposeLayer* composeScreen() const { return m_compose.lock().get(); }

private:
    void showSetPage();
    void showDetail(const EquipVO* equip, bool normal);
    void showCompose(const mvc::Notification& notification);

    engine::Weak<EquipSetLayer> m_setPage;
    engine::Weak<EquipDetailLayer> m_detail;
    engine::Weak<EquipComposeLayer> m_compose;
};
