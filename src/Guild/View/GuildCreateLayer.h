#pragma once

#include "Common/UI/PopupLayer.h"

namespace engine {
class Button;
class EditBox;
class Label;
} // namespace engine

/// The window in which a player without a guild names a new one and pays for it in silver or gold. Whatever is
/// pressed closes it; the server checks the name and the price.
class GuildCreateLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "guild_create.ccbi";
    static constexpr std::size_t kMostNameCharacters = 7;

    static engine::Ref<GuildCreateLayer> create();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onBackKey() override { _onClick_CreateCancel(); }

private:
    void createPaying(std::int8_t payWith);
    void _onClick_CreateCancel();

    engine::Ref<engine::Label> m_nameTemplate;
    engine::Ref<engine::Button> m_goldButton, m_silverButton, m_cancelButton;
    engine::Ref<engine::EditBox> m_nameBox;
};
