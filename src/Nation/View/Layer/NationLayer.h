#pragma once

#include "Common/UI/GameScreen.h"
#include "proto/nation.h"

class CountDownHelper;
class DTCursorTextField;
class HintBubble;
class InputDisplayRichLabel;
class QuisleLayer;
namespace engine {
class Button;
class Sprite;
} // namespace engine

/// Covers the nation's page until the nations open, at six in the morning, and then asks for the ranking again.
class NationNotOpenMaskLayer : public engine::Layer {
public:
    void bind(engine::Binder& layout) override;
    void onExit() override;
    /// Counts to half a minute past six today. At most one count runs; past six the mask hides at once.
    void startCountDown();

private:
    void onCountDownComplete();

    engine::Ref<engine::Label> m_openCountLabel;
    engine::Ref<CountDownHelper> m_countDown;
};

/// The day's welfare of the nation's last place in the ranking, and the button that takes it.
class WelfareLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "nation_welfare.ccbi";

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void refreshRank();
    /// The button takes the welfare only when no time is left.
    void startCountDown(int seconds);

private:
    void onGetClick();
    /// A greyed button says why: the welfare of today has been taken.
    void showTaken(bool taken);

    engine::Ref<engine::Label> m_titleLabel, m_silverLabel, m_stoneLabel, m_amethystLabel;
    engine::Ref<engine::Label> m_takenLabel; ///< where a layout has one
    engine::Ref<engine::Button> m_getButton;
};

/// The page of a player who belongs to a nation: its officials, notice and prestige ranking; the welfare; defecting.
/// An official edits the notice in place.
class NationLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "nation_mainPage.ccbi";
    enum View { NATION_VIEW, WELFARE_VIEW, QUISLE_VIEW };
    /// The notice's room in the message, less its end.
    static constexpr std::size_t kMostNoticeBytes = 99;

    static engine::Ref<NationLayer> create();

    void showView(int view);
    void setNationInfo(const qv_proto::NationInfo& info);
    void refreshNationRank();
    void setCanEditNotice(bool canEdit);

    int viewType() const { return m_viewType; }
    /// What the notice shows, typed or stored.
    std::string notice() const;
    WelfareLayer* welfarePage() const { return m_welfarePage.get(); }
    QuisleLayer* quislePage() const { return m_quislePage.get(); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onTransitionFinished() override;

private:
    void goBack() override;
    void navigate() override;

    void makeNoticeEditor();
    void _hideRankInfo();
    void showKingTerms(int terms);
    void onNoticeInput(const std::string& piece);
    void onModifyNoticeClick();
    void onWelfareClick();
    void onQuisleTabClick();
    void onNationTabClick();

    engine::Ref<engine::Node> m_nationNode, m_rankInfoNode, m_kingLastNode;
    engine::Ref<engine::Sprite> m_kingHat, m_flagSprite, m_selfIndexSprite, m_kingLastCountSprite;
    engine::Ref<engine::Label> m_handOfKingTxt, m_marshalTxt, m_kingTxt, m_noticeTxt;
    engine::Ref<engine::Button> m_modifyNoticeButton, m_welfareTabButton, m_quisleTabButton, m_nationTabButton;
    engine::Ref<HintBubble> m_nationBubble;
    engine::Ref<NationNotOpenMaskLayer> m_mask;
    engine::Ref<DTCursorTextField> m_noticeEntry;
    engine::Ref<InputDisplayRichLabel> m_noticeDisplay;
    engine::Ref<WelfareLayer> m_welfarePage;
    engine::Ref<QuisleLayer> m_quislePage;
    int m_viewType = NATION_VIEW;
    bool m_canEditNotice = false;
};
