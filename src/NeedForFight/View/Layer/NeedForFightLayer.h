#pragma once

#include "Common/UI/GameScreen.h"

namespace engine {
class Button;
class Sprite;
} // namespace engine

/// The team fight's first page: the difficulty that the player's formation is matched to, the fights left today, and
/// the ways into a room: found one, or join one.
class NeedForFightLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "need_for_fight_mainPage.ccbi";
    /// Under "ndSelectAnim", the node that holds the two animations of the chosen difficulty.
    static constexpr int kAnimationsTag = 11;
    static constexpr int kLowAnimationTag = 21;
    static constexpr int kHighAnimationTag = 22;

    static engine::Ref<NeedForFightLayer> create();
    void refreshUI();

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    /// The back key and "onNavigationClick" lead to the activity hub.
    void goBack() override;
    /// The menu key and "onBackHomeClick" go home.
    void navigate() override;
    void onViewRank(const char* notification);
    engine::Node* selectionAnimation(int tag) const;

    engine::Ref<engine::Node> m_hardLow, m_hardHigh, m_selectAnim;
    engine::Ref<engine::Button> m_viewLow, m_viewHigh, m_easySelect, m_hardSelect;
    engine::Ref<engine::Label> m_hardLevel, m_leftCount;
};
