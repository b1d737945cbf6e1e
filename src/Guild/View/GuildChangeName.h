#pragma once

#include "Common/UI/PopupLayer.h"

namespace engine {
class Button;
class EditBox;
class Label;
} // namespace engine

/// Asks the guild master for the guild's new name, with the keyboard open at once. A tap beside the frame closes it;
/// otherwise it stays until the new main page replaces the scene.
class GuildChangeName : public PopupLayer {
public:
    static constexpr const char* kLayout = "guild_change_name.ccbi";
    static constexpr int kShownCost = 200;

    /// Reads the window and opens it above the running scene.
    static engine::Ref<GuildChangeName> popWinow();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void _onOKClick();

    engine::Ref<engine::Node> m_back;
    engine::Ref<engine::Label> m_useItem, m_goldNum, m_costLabel;
    engine::Ref<engine::Button> m_okButton;
    engine::Ref<engine::EditBox> m_guildName;
};
