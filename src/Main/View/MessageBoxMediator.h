#pragma once

#include "Common/UI/MessageLayers.h"
#include "mvc/Roles.h"

/// Shows the message boxes, floating texts and the reconnect box that anyone asks for on the core facade.
class MessageBoxMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "MessageBoxMediator";

    MessageBoxMediator();

private:
    struct FloatStyle {
        FloatMessageType type = FLOAT_NORMAL;
        float fontSize = 0;  ///< 0 is the layout's.
        float height = 0.5f; ///< As a share of the screen's.
    };

    void onRemove() override;
    void floatOn(const char* name, FloatStyle style);
    void showHeadMessage(const mvc::Notification& notification);
    void showReconnectBox();
    void hideReconnectBox();

    engine::Ref<MainLoadingLayer> m_reconnectBox;
};
