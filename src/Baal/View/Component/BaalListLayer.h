#pragma once

// The list of the Baals that the player knows of, one foldable row each, loaded page by page.

#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/SpendGuard.h"
#include "Common/Util/CountDownHelper.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "proto/baal.h"

#include <array>

class HomeCardLayer;
class ScrollBarLayer;

/// Starts a fight against the Baal, unless `guard` still waits for the answer to one. The fight module checks the PK
/// points first.
void startBaalFight(SpendGuard& guard, const qv_proto::BaalBriefInfo& baal);

/// One Baal: its picture, name, rank, hit points, finder and killer, and the count-down until it goes or until its
/// reward may be taken; the buttons that its state allows. Unfolded, its first five monsters.
///
/// The table recycles rows: `setData` redraws the whole row for another Baal, even when the tables lack its kind.
/// Its count-downs run from the arrival of the list, not from the drawing.
class BaalListItemLayer : public QCCTableViewCell {
public:
    static constexpr const char* kLayout = "baal_list_item1.ccbi";
    static constexpr int kThumbnails = 5;

    void setData(const qv_proto::BaalBriefInfo& baal);
    void updateState();
    void updateCards();
    void showOrHideCards(bool show);
    const qv_proto::BaalBriefInfo& baal() const { return m_baal; }

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;
    /// A tap on one of the row's buttons is the button's, not a fold of the row.
    bool tableCellTouchedSwallow(const engine::Touch& touch) override;
    void doUnFoldAction(bool animated) override;
    void doFoldAction(bool animated) override;
    ~BaalListItemLayer() override;

private:
    void _onChangeTactic();
    void _onFight();
    void _onGoFight();
    void _onGetHelp();
    void _onShowDetail();
    void _onReceive();
    void _onDisappearClockComplete();
    void _onRewardClockComplete();

    void blankTexts();
    void showKilled();
    void showAlive();
    void startCountDown(int seconds, void (BaalListItemLayer::*onComplete)());
    void endCountDown();

    qv_proto::BaalBriefInfo m_baal{};
    engine::Ref<CountDownHelper> m_countDown;
    bool m_cardsLoaded = false;
    SpendGuard m_fighting, m_collecting;

    engine::Ref<engine::Node> m_addInfo;
    engine::Ref<engine::Sprite> m_bg, m_cardHead, m_hpBar, m_upFlag, m_downFlag, m_koNode, m_generalFlag1, m_eliteFlag2,
        m_eliteFlag1;
    engine::Ref<engine::Button> m_changeTacticButton, m_fightButton, m_getHelpButton, m_clickButton,
        m_clickButtonHaveHand, m_clickButtonDeleted, m_detailButton, m_receiveButton, m_goFightButton;
    engine::Ref<engine::Label> m_killerLabel, m_killer, m_countDownLabel, m_countDownText, m_receivedLabel, m_baalName,
        m_level, m_roundNum, m_haveHand, m_noHaveHand, m_baalHp, m_roleName;
};

/// The Baal list: the rows, the player's PK points with the wait for the next one and a button to buy more, and the
/// way home. While the fight details of a Baal lie over it, it stands aside, off the screen.
class BaalListLayer : public GameScreen, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static constexpr const char* kLayout = "baal_list.ccbi";

    /// The Baal whose row to open once it has come; `BaalProxy::kNoBaal` for none.
    void setFocus(std::uint64_t baalId) { m_focus = baalId; }
    void refreshListData();
    void updatePKInfo();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

    int numberOfCellsInTableView(QCCTableView* table) override;
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView* table) override;
    engine::Size cellSizeForTableOnUnfold(QCCTableView* table) override;
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;
    void tableScrollend() override;
    void tableScrollbegin() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

private:
    void goBack() override;
    void navigate() override;
    void onAddPKValue();
    void _loadExtraData();
    void _onEnergyCountDownComplete();
    void openFocusedRow();

    engine::Ref<QCCTableView> m_table;
    engine::Ref<QCCTableViewLoadingItem> m_loadingItem;
    engine::Ref<CountDownHelper> m_pkCountDown;
    int m_rowCount = 0;
    bool m_isLeaving = false;
    std::uint64_t m_focus = ~std::uint64_t{0};

    engine::Ref<engine::Node> m_container;
    engine::Ref<engine::Button> m_backButton, m_homeButton, m_pkValueButton;
    engine::Ref<engine::Sprite> m_userPKBar;
    engine::Ref<engine::Label> m_userPKCountDown, m_userPKLabel, m_noBaalTip, m_userPKCountDownLabel;
    engine::Ref<ScrollBarLayer> m_scrollbar;
};
