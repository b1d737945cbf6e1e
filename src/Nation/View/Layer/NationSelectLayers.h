#pragma once

// The pages on which the player picks a nation: the first choice, and defecting to another.

#include "Common/UI/SpendGuard.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "proto/nation.h"

#include <array>
#include <functional>

class NumericComponent;
namespace engine {
class Button;
class Sprite;
} // namespace engine

/// A nation's name art that the player selects. A tap on a selected or disabled one does nothing.
class NationButtonLayer : public engine::Layer {
public:
    using ChangeHandler = std::function<void(bool selected, NationButtonLayer* button)>;

    void bind(engine::Binder& layout) override;

    void setNationType(int nation);
    int nationType() const { return m_nationType; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setEnable(bool enabled);
    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }
    void clickHandler();

private:
    engine::Ref<engine::Node> m_normalNode, m_selectedNode;
    engine::Ref<engine::Sprite> m_flagSprite;
    int m_nationType = 0;
    bool m_selected = false;
    bool m_enabled = true;
    ChangeHandler m_onChange;
};

/// What both pages show of the nation selected: its king and its notice.
class NationPickLayer : public engine::Layer {
public:
    void setNationNotice(std::string_view notice);
    virtual void setKingInfo(const qv_proto::NationActorMiniInfo& king);

protected:
    void bindKing(engine::Binder& layout);
    /// Puts the VIP digits in the place of their holder, on first use.
    NumericComponent& vipNumber();
    /// Selects `index` and deselects the other buttons; asks about the nation.
    void pick(int index, std::span<const engine::Ref<NationButtonLayer>> buttons);

    engine::Ref<engine::Sprite> m_selectedNationFlag, m_kingVipNumSprite;
    engine::Ref<engine::Label> m_nationNoticeLabel, m_kingNameLabel, m_kingLvLabel;
    engine::Ref<engine::Button> m_changeButton;
    engine::Ref<NumericComponent> m_vipNumber;
    int m_checkIndex = -1;
    bool m_centredVip = false;
};

/// The first choice of a nation, by a player who has none.
class NationSelectLayer : public NationPickLayer {
public:
    static constexpr const char* kLayout = "nation_select.ccbi";
    static constexpr int kNations = 10;

    static engine::Ref<NationSelectLayer> create();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;
    void onBackKey() override;
    void onMenuKey() override;

private:
    void onChangeClick();
    void onBackHomeClick();
    void onNavigationClick();
    /// Before a nation is selected the page says what to do, and shows no king.
    void showSelection(bool selected);

    engine::Ref<engine::Node> m_kingInfoNode, m_pickTipsLabel;
    std::array<engine::Ref<NationButtonLayer>, kNations> m_buttons;
};

/// Defecting: the nine other nations, the silver that it costs, and a question before the request.
class QuisleLayer : public NationPickLayer {
public:
    static constexpr const char* kLayout = "nation_quisle.ccbi";
    static constexpr int kOtherNations = 9;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void setKingInfo(const qv_proto::NationActorMiniInfo& king) override;
    /// Refills the page for the own nation, which drops any selection.
    void setCurrentNationInfo(int nation);

    int checkIndex() const { return m_checkIndex; }

private:
    void onChangeClick();
    /// A box answers only for the selection that it asked about.
    void onWarinningHandler(int askedIndex, int askedSelection, bool agreed);

    engine::Ref<engine::Sprite> m_kingVipTitle;
    engine::Ref<engine::Label> m_punishSilverTxt;
    std::array<engine::Ref<NationButtonLayer>, kOtherNations> m_buttons;
    std::array<int, kOtherNations> m_nations{};
    /// Counts selections and refills, so that a box left open knows whether its selection still stands.
    int m_selection = 0;
    SpendGuard m_defecting;
};
