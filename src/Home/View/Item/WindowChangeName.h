#pragma once

#include "Common/UI/PopupLayer.h"
#include "engine/text/Label.h"
#include "engine/widget/EditBox.h"

/// Asks for the character's new name. It stays open until the server has accepted one.
class WindowChangeName : public PopupLayer {
public:
    /// Reads the window and opens it.
    static engine::Ref<WindowChangeName> popWinow();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void onOKClick();

    engine::Ref<engine::Node> m_back;
    engine::Ref<engine::Label> m_costLabel;
    engine::Ref<engine::EditBox> m_userName;
};
