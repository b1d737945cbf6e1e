#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/RowList.h"
#include "Common/UI/SpendGuard.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/CountDownHelper.h"
#include "Equipment/View/ScrollListItems.h"
#include "res/equipment.h"

#include <vector>

/// One fragment that a recipe needs, as a round icon: how many are held in a bubble, dark while too few are, and a
/// blinking light while any are.
class ScrollFragmentLayer : public engine::Layer {
public:
    static constexpr const char* kMask = "allinternal/common/scroll_fragment_mask.png";

    /// Placed by its centre, as the circle round the scroll is laid out.
    ScrollFragmentLayer() { setAnchorIgnored(false); }

    void setFragment(const qv_res::SynthesisMateial& material);
    const qv_res::SynthesisMateial& fragment() const { return m_material; }
    int heldCount() const { return m_held; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    qv_res::SynthesisMateial m_material{};
    int m_held = 0;
    engine::Ref<engine::Sprite> m_circleLight, m_circleBg, m_icon, m_circleMask;
    engine::Ref<engine::Node> m_countBubble;
    engine::Ref<engine::NineSlice> m_bubbleBg;
    engine::Ref<engine::Label> m_countLabel;
};

/// The page on which scrolls are made from fragments, by star: the chosen scroll amid its fragments, the synthesis
/// that the server times, its gathering, and the player's protection from robbers with a button to buy one.
/// Each paid request is sent once until it is answered.
class ScrollSynthesisLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "equip_scroll_synthesis.ccbi";
    static constexpr int kIcons = 5;

    static engine::Ref<ScrollSynthesisLayer> Create();

    /// Opens on the recipe that makes this scroll; an unknown one changes nothing.
    void showScroll(int scrollId);
    void refreshAll();
    /// The finished scroll flies from the centre to its cell of the list.
    void startGatherAnim();
    void refreshProtectCountdown();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    using Recipe = qv_res::EquipSynthesis;

    void goBack() override;
    void navigate() override;
    void setScrollStar(int star);
    void choose(std::size_t index);
    void refreshState();
    void layOutFragments();
    void showFragments();
    void checkSynthesisState();
    void _playSynthAm(bool end);
    void markSelectedCells();
    /// The fragments of the current recipe, without its empty slots.
    std::vector<qv_res::SynthesisMateial> materials() const;
    ScrollFragmentLayer* icon(int tag) const;
    void showRecipe(ScrollListItem& cell, int index);

    void onEvolutionClick();
    void onGatherClick();
    void onProtectButtonClick();
    void onClickCenterIcon();
    void onProtectionOver();

    std::vector<Recipe> m_recipes;
    Recipe m_current{};
    bool m_leavingBack = false;
    SpendGuard m_synthesizing, m_gathering, m_protecting;
    engine::Ref<CountDownHelper> m_synthesisCountDown, m_protectCountDown;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<RowList<ScrollListItem>> m_list;

    engine::Ref<engine::Node> m_tabNode, m_listRect, m_fragmentsNode, m_centerNode, m_synthAm, m_countDownNode,
        m_protectCdNode;
    engine::Ref<ScrollListItem> m_originItem;
    engine::Ref<engine::Label> m_scrollNameLabel, m_countDownLabel, m_scrollPageLabel, m_protectCountDownTxt,
        m_robberyProtectShieldLabel, m_noRobberyProtectShieldLabel;
    std::array<engine::Ref<engine::Sprite>, 3> m_lightBgs; ///< for 3, 4 and 5 fragments
    engine::Ref<engine::Sprite> m_centerLight, m_centerIcon;
    engine::Ref<engine::Button> m_evolutionButton, m_gatherButton, m_btnProtect;
};
