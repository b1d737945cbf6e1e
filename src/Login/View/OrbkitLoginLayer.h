#pragma once

#include "engine/scene/Layer.h"
#include "engine/widget/Button.h"

class LoginPreloadBGLayer;

/// The screen on which the player picks the kind of account. Its buttons slide away while the platform signs in.
class OrbkitLoginLayer : public engine::Layer {
public:
    /// Sliding down ends in the sign-in.
    void moveButton(bool down);

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onBackKey() override;

private:
    enum class AccountKind { Guest, Vesko, Channel };

    void arrangeButtons();
    void choose(AccountKind kind);
    void onLoginOut();
    void onMoveComplete();

    engine::Ref<LoginPreloadBGLayer> m_bg;
    engine::Ref<engine::Node> m_buttonBox;
    engine::Ref<engine::Button> m_guestButton;
    engine::Ref<engine::Button> m_zaphLoginButton;
    engine::Ref<engine::Button> m_jyLoginButton;
    engine::Ref<engine::Button> m_commonLoginButton;
    engine::Ref<engine::Button> m_loginOutButton;
    AccountKind m_accountKind = AccountKind::Channel;
};
