#pragma once

// The robbery of a scroll fragment: the players it can be taken from, and the outcome of the fight.

#include "Common/UI/Cards/RowTeam.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/FightResultSides.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/SpendGuard.h"
#include "Common/Util/CountDownHelper.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "proto/scroll.h"

#include <array>

class HomeCardLayer;
class ScrollBarLayer;

/// One player who holds the fragment: portrait, name, level, cultivation and team strength, and, unfolded, the team
/// with the buttons to rob them or to change the own formation first. A robbery is sent once until its reply.
class ScrollRobListItem : public QCCTableViewCell, public ClickDelegate {
public:
    static constexpr const char* kLayout = "equip_scroll_rob_item.ccbi";

    void setActorData(const qv_proto::ActorRankInfo& record, int index);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool tableCellTouchedSwallow(const engine::Touch& touch) override;
    void doUnFoldAction(bool animated) override;
    void doFoldAction(bool animated) override;
    void clickHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    void onRobClick();
    void onTacticClick();

    qv_proto::ActorRankInfo m_record{};
    int m_index = 0;
    SpendGuard m_robbing;
    RowTeam m_team;
    engine::Ref<engine::Node> m_tactinInfoNode, m_normalBack, m_robItemNode, m_robbedItemNode, m_arrowFlagDown,
        m_arrowFlagUp, m_normalOutline;
    engine::Ref<engine::Button> m_changeTacticButton, m_robButton, m_revengeButton;
    engine::Ref<engine::Sprite> m_portaitSprite;
    engine::Ref<engine::Label> m_nameLabel, m_robScrollLabel, m_robEventLabel, m_lvLabel, m_hpLabel, m_combatForceLabel;
};

/// The robbery page of one fragment: the opponents, the player's tokens and chances, and the cool-down, which gold can
/// end.
class ScrollRobLayer : public GameScreen, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static constexpr const char* kLayout = "equip_rob_page.ccbi";

    static engine::Ref<ScrollRobLayer> Create();
    /// The fragment sought, which the rows rob.
    static inline std::uint32_t scrollPttId = 0;

    /// Asks for those who hold it.
    void setRobScrollPttid(int scrollId);
    void setRobList(const qv_proto::ScrollRobberyQueryAck& reply);
    void setTokenCount(int itemTokens, int freeChances);
    void refreshCountdown();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

    int numberOfCellsInTableView(QCCTableView* table) override;
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView* table) override;
    engine::Size cellSizeForTableOnUnfold(QCCTableView* table) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

private:
    void goBack() override;
    void onAddClick();
    void onSpeedFightClick();
    void resetCoolDown();
    void onCoolDownOver();

    std::unique_ptr<qv_proto::ScrollRobberyQueryAck> m_reply = std::make_unique<qv_proto::ScrollRobberyQueryAck>();
    engine::Ref<QCCTableView> m_table;
    engine::Ref<CountDownHelper> m_countDown;
    SpendGuard m_resetting;
    engine::Ref<engine::Node> m_listRect, m_unfoldRect, m_normalRect, m_tokenNode, m_cdNode, m_resetOpponentNode;
    engine::Ref<engine::Label> m_combatCoutLabel, m_freeCoutLabel, m_robCountDownTxt;
    engine::Ref<engine::Button> m_addButton, m_clearCdButton;
    engine::Ref<ScrollBarLayer> m_scrollbar;
};

/// After a robbery or a revenge: both sides, who won, and the scroll won or a word of comfort. From here the fight is
/// played again, or the player goes back or home.
class ScrollRobFightResultLayer : public GameScreen, public ClickDelegate {
public:
    static constexpr const char* kLayout = "equip_rob_scroll_fight_result.ccbi";

    static engine::Ref<ScrollRobFightResultLayer> Create();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void touchUpHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    void goBack() override;
    void navigate() override;
    void refreshResult();
    void showReward(const qv_proto::Scroll& scroll);

    FightResultSides m_sides;
    engine::Ref<engine::Node> m_touchArea, m_getReward, m_noReward;
    engine::Ref<engine::Sprite> m_light, m_scrollIcon, m_outLine;
    engine::Ref<engine::Label> m_getScoreLabel, m_noRewardLabel;
    engine::Ref<engine::NineSlice> m_noRewardBg;
};
