#pragma once

#include "Common/UI/GameScreen.h"
#include "engine/widget/Button.h"

enum class MixViewType { None = -1, Fragments = 1, Formulas = 2, FeteResults = 4 };

/// What the mix screen shows below its tabs.
class MixContent : public engine::Layer {
public:
    /// Shows the models as they are now, and stays where it has been scrolled to.
    virtual void refreshUI() = 0;
};

/// The screen with the tabs of fragments and formulas.
class MixMainLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "card_mix.ccbi";

    /// A view that is on show already is only refreshed.
    void showView(MixViewType view);
    void refresh();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    engine::Ref<MixContent> makeContent(MixViewType view) const;
    void onEvolutionTabClick();
    void goBack() override { navigate(); }
    void navigate() override;

    MixViewType m_view = MixViewType::None;
    engine::Ref<MixContent> m_content;
    engine::Ref<engine::Node> m_originItem;
    engine::Ref<engine::Button> m_evolutionTab, m_debrisTab;
};
