#pragma once

#include "mvc/Roles.h"

class MailLayer;

/// Opens the mail screen on ordinary mail or on battle reports.
class MailMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "MailMediator";

    MailMediator();

    /// The open screen, or null.
    MailLayer* layer() const { return m_layer.lock().get(); }

    /// True while a bulk action runs.
    static inline bool isAuto = false;

private:
    void _showMailLayer(int mailType);

    engine::Weak<MailLayer> m_layer;
};
