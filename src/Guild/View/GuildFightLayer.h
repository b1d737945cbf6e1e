#pragma once

#include "Common/UI/ClickHandle.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/SpendGuard.h"
#include "proto/guild_fight.h"

class CountDownHelper;
class HomeCardLayer;
class ScrollBarLayer;
class SimpleRichLabelTTF;
class TabControl;
namespace engine {
class Button;
class ColorLayer;
class Sprite;
} // namespace engine

/// What a fighter's recent fight or a record of the guild says: who attacked whom, and the stars won.
std::string guildFightLine(std::string_view templateWin, std::string_view templateLoss, std::string_view fighter,
                           std::string_view opponent, int fightType, int star);

class GuildFightPlayerListLayer;

/// An enemy fighter: portrait, level, cultivation, strength and the stars they defend; unfolded, their team and
/// their last fights, with the buttons to challenge them and to change the own formation first.
class GuildFightEnemyListItem : public engine::Layer {
public:
    static constexpr const char* kLayout = "guild_fight_enemy_item.ccbi";

    void setData(const qv_proto::GuildFightMemberInfo& member);
    void setList(GuildFightPlayerListLayer* list) { m_list = list; }
    void doUnFoldAction(bool animated);
    void doFoldAction(bool animated);
    bool isOnButton(const engine::Touch& touch) const;

    void bind(engine::Binder& layout) override;

private:
    void _onFightClick();
    void _onTacticClick();

    std::uint64_t m_actorId = 0;
    int m_gearScore = 0;
    std::string m_name;
    int m_avatar = 0;
    engine::Weak<GuildFightPlayerListLayer> m_list;
    engine::Ref<engine::Node> m_tacticInfo, m_fighterNode;
    engine::Ref<engine::Button> m_changeTactic, m_fightButton, m_normalBack;
    engine::Ref<engine::Sprite> m_normalOutline, m_portrait, m_arrowDown, m_arrowUp;
    engine::Ref<engine::Label> m_nameLabel, m_level, m_cultivation, m_gear, m_defStars;
};

/// A fighter of the own guild, with the two attacks they have made and the stars of each.
class GuildFightMemberListItem : public engine::Layer {
public:
    static constexpr const char* kLayout = "guild_fight_member_item.ccbi";

    void setData(const qv_proto::GuildFightMemberInfo& member);
    void doUnFoldAction(bool animated);
    void doFoldAction(bool animated);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Node> m_tacticInfo, m_fightNode;
    engine::Ref<engine::Button> m_normalBack;
    engine::Ref<engine::Sprite> m_normalOutline, m_portrait, m_arrowDown, m_arrowUp;
    engine::Ref<engine::Label> m_name, m_level, m_cultivation, m_gear;
};

class GuildFightPlayerListTabCellView : public QCCTableViewCell {
public:
    void setData(bool enemy, const qv_proto::GuildFightMemberInfo& member, GuildFightPlayerListLayer* list);
    void doUnFoldAction(bool animated) override;
    void doFoldAction(bool animated) override;
    bool tableCellTouchedSwallow(const engine::Touch& touch) override;

private:
    engine::Ref<GuildFightEnemyListItem> m_enemy;
    engine::Ref<GuildFightMemberListItem> m_member;
};

/// The fighters of the enemy guild, or of the own; all of them, in one list whose rows unfold.
class GuildFightPlayerListLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static constexpr std::uint8_t kEnemies = 1;
    static constexpr std::uint8_t kMembers = 0;

    explicit GuildFightPlayerListLayer(std::uint8_t kind) : m_kind(kind) {}
    void setCellSize(engine::Size folded, engine::Size unfolded);
    void initUI(engine::Size size);
    void setScrollBar(ScrollBarLayer* bar);
    void refreshListData();
    /// Challenges an enemy, unless a challenge is still unanswered.
    bool challenge(std::uint64_t actorId);

    void onEnter() override;
    int numberOfCellsInTableView(QCCTableView*) override { return m_count; }
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_folded; }
    engine::Size cellSizeForTableOnUnfold(QCCTableView*) override { return m_unfolded; }
    engine::Size tableCellSizeForIndex(QCCTableView*, int) override { return m_folded; }
    void scrollViewDidScroll(engine::ScrollView* view) override;

private:
    const qv_proto::GuildFightMemberQueryAck& info() const;

    std::uint8_t m_kind;
    int m_count = 0;
    engine::Size m_folded, m_unfolded;
    engine::Ref<QCCTableView> m_table;
    engine::Weak<ScrollBarLayer> m_scrollBar;
    SpendGuard m_challenging;
};

/// A guild of the guild fight's ranking: its place and level in pictures, its head, fighters and score.
class GuildFightRankListItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "guild_fight_rank_list_item.ccbi";

    void setData(int index);

    void bind(engine::Binder& layout) override;

private:
    qv_proto::GuildFightRankInfo m_entry{};
    engine::Ref<engine::Label> m_guildName, m_leaderName, m_memberNumber, m_score, m_slogan;
    engine::Ref<engine::Node> m_rankPlace, m_levelPlace, m_sloganClip, m_numberContainer, m_top3;
    engine::Ref<engine::Sprite> m_selfFlag, m_rankBg, m_rank1, m_rank2, m_rank3;
    engine::Ref<engine::Node> m_rankPicture, m_levelPicture;
};

/// One challenge of the guild's history, with its time.
class GuildFightRecordItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "guild_record_item.ccbi";
    static constexpr int kRichTextTag = 1669;

    void setData(const qv_proto::GuildFightRecordInfo& record);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Label> m_time, m_content;
    engine::Ref<SimpleRichLabelTTF> m_rich;
};

/// A list of the guild fight that comes in pages of ten, asks for its first page when it is shown and for the next
/// when the player pulls past its end.
class GuildFightPagedListLayer : public engine::Layer, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static constexpr std::uint8_t kPage = 10;

    void initUI(engine::Size size);
    void setScrollBar(ScrollBarLayer* bar);
    void refreshListData();

    void onEnter() override;
    int numberOfCellsInTableView(QCCTableView*) override { return entryCount(); }
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_cellSize; }
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;
    void tableScrollend() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

protected:
    virtual int entryCount() const = 0;
    virtual bool hasMore() const = 0;
    virtual int loadedCount() const = 0;
    virtual void request(int start) = 0;
    virtual engine::Ref<engine::Node> makeRow() = 0;
    virtual void fillRow(engine::Node& row, int index) = 0;
    /// A record list leaves a gap after every row; the ranking none.
    virtual float rowGap() const = 0;

private:
    void loadExtraData();

    engine::Size m_cellSize;
    engine::Ref<QCCTableView> m_table;
    engine::Ref<QCCTableViewLoadingItem> m_loadingItem;
    engine::Weak<ScrollBarLayer> m_scrollBar;
};

/// The guild fight's ranking of guilds.
class GuildFightRankListLayer : public GuildFightPagedListLayer {
    int entryCount() const override;
    bool hasMore() const override;
    int loadedCount() const override;
    void request(int start) override;
    engine::Ref<engine::Node> makeRow() override;
    void fillRow(engine::Node& row, int index) override;
    float rowGap() const override { return 0; }
};

/// The guild's history of challenges.
class GuildFightRecordListLayer : public GuildFightPagedListLayer {
    int entryCount() const override;
    bool hasMore() const override;
    int loadedCount() const override;
    void request(int start) override;
    engine::Ref<engine::Node> makeRow() override;
    void fillRow(engine::Node& row, int index) override;
    float rowGap() const override { return 22; }
};

/// The guild fight: the records, the enemy's fighters, the own and the ranking, under four tabs; the guilds' counts
/// above, and while the fight runs, the time left and the player's attacks below.
class GuildFightLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "guild_fight_mainPage.ccbi";
    enum View : int { kRecords = 0, kEnemies = 1, kMembers = 2, kRanking = 3 };
    static constexpr int kTabsZ = 100;

    static engine::Ref<GuildFightLayer> create();
    void showView(int view);
    void refreshUI();
    int currentView() const { return m_view; }

    GuildFightPlayerListLayer* enemyList() const { return m_enemyList; }
    GuildFightPlayerListLayer* memberList() const { return m_memberList; }
    GuildFightRankListLayer* rankList() const { return m_rankList; }
    GuildFightRecordListLayer* recordList() const { return m_recordList; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

private:
    void goBack() override;
    void _onTabClick(int tag);
    void _countDownCompelete();
    template <class List>
    void showList(engine::Ref<List>& list, int view);

    engine::Ref<engine::Node> m_tabNode, m_listRect, m_listLargeRect, m_bottomInfo;
    engine::Ref<engine::Button> m_recordTab, m_enemyTab, m_memberTab, m_rankTab;
    engine::Ref<engine::ColorLayer> m_enemyItemRect, m_enemyUnfoldRect, m_memberUnfoldRect;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Sprite> m_topInfoBG;
    engine::Ref<engine::Label> m_guildName, m_enemyTitle, m_selfTitle, m_memberCount, m_fightCount, m_starCount,
        m_fightTime, m_selfFightCount;
    engine::Size m_foldedSize, m_enemyUnfoldSize, m_memberUnfoldSize;
    engine::Ref<TabControl> m_tabs;
    engine::Ref<GuildFightPlayerListLayer> m_enemyList, m_memberList;
    engine::Ref<GuildFightRankListLayer> m_rankList;
    engine::Ref<GuildFightRecordListLayer> m_recordList;
    engine::Ref<CountDownHelper> m_countDown;
    int m_view = kRecords;
};

/// After a challenge: both sides' pictures, names, hit points, strength and cards, the outcome and the stars won. Any
/// tap goes back to the enemy's fighters.
class GuildFightResultLayer : public engine::Layer, public ClickDelegate {
public:
    static constexpr const char* kLayout = "guild_fight_result.ccbi";
    static constexpr int kCards = 5;
    static constexpr int kFirstStarTag = 100;
    static constexpr int kStars = 5;

    static engine::Ref<GuildFightResultLayer> create();
    void refreshResult();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onBackKey() override;
    void onMenuKey() override;
    void touchUpHandler(engine::Node* node, const engine::Touch& touch) override;

private:
    void goBack();
    void goHome();

    engine::Ref<engine::ColorLayer> m_touchArea;
    engine::Ref<engine::Node> m_winAm, m_loseAm, m_winnerNode, m_loserNode;
    engine::Ref<engine::Sprite> m_winFlag, m_loseFlag, m_winnerImage, m_loserImage;
    engine::Ref<engine::Label> m_winnerName, m_loserName, m_winnerHp, m_loserHp, m_winnerForce, m_loserForce;
    bool m_clickAdded = false;
};
