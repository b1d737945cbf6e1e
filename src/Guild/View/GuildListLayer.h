#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/QCCTableView.h"
#include "Common/UI/RowCell.h"
#include "proto/guild.h"

namespace engine {
class Button;
class EditBox;
class Sprite;
} // namespace engine

/// One guild of the list: its rank and level in pictures, name, head, members, activity and a slogan that runs
/// through its frame when it is too long, and the button that applies to join.
class GuildListItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "guild_list_item.ccbi";
    /// How fast a long slogan runs, in points a second for each point of its width that its frame hides.
    static constexpr float kSloganSpeed = 30;

    static engine::Ref<GuildListItemLayer> create();
    void setData(int row);

    /// Tags of the row's two number pictures.
    static constexpr int kRankPictureTag = 1668, kLevelPictureTag = 1669;

    /// The number drawn in digit pictures "<prefix><digit>.png" side by side; a top rank (1 to 3) has its digits
    /// narrower and its medal after them. Null for nothing to draw: 0 without the top style, or pictures that do
    /// not exist. Hundreds and more come in one picture of the quotient (1234 is "12", "3", "4").
    static engine::Ref<engine::Node> combineDigits(int number, bool topStyle, std::string_view prefix);
    /// What `combineDigits` draws, painted into one picture of its size.
    static engine::Ref<engine::Node> getCombineTexture(int number, bool topStyle, std::string_view prefix);
    /// Puts `picture` where `place` stands, beside it in its parent, instead of the one that `shown` held.
    static void showPicture(engine::Ref<engine::Node>& shown, engine::Ref<engine::Node> picture, engine::Node* place,
                            engine::Vec2 anchor);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void runSlogan();
    void _onClick_JoinReq();

    qv_proto::GuildInfo m_guild{};
    engine::Ref<engine::Label> m_activeLabel, m_nameLabel, m_leaderLabel, m_memberLabel, m_sloganLabel;
    engine::Ref<engine::Button> m_joinButton;
    std::string m_applyTitle; ///< the layout's
    engine::Ref<engine::Node> m_rankPlace, m_levelPlace, m_sloganClip;
    engine::Ref<engine::Sprite> m_selfFlag;
    engine::Ref<engine::Node> m_rankPicture, m_levelPicture;
};

using GuildListCell = RowCell<GuildListItemLayer>;

/// The guilds to find and join: pages of ten, a search by name and a random one, and the buttons to found a guild
/// or, for a member, to go back to their own.
class GuildListLayer : public GameScreen, public QCCTableViewDataSource, public QCCTableViewDelegate {
public:
    static constexpr const char* kLayout = "guild_list.ccbi";
    static constexpr std::size_t kMostSearchCharacters = 7;

    static engine::Ref<GuildListLayer> create();
    void refreshUI();
    void refreshListData(int row);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;

    int numberOfCellsInTableView(QCCTableView*) override;
    engine::Ref<QCCTableViewCell> tableCellAtIndex(QCCTableView* table, int index) override;
    engine::Size cellSizeForTable(QCCTableView*) override { return m_rowSize; }
    engine::Ref<QCCTableViewLoadingItem> tableOnloadingItem() override;
    void tableScrollend() override;

    /// Says, in a floating text, how long the player must wait to join or found a guild; false while so.
    static bool mayJoinNow();

private:
    void goBack() override;
    void navigate() override;
    void loadExtraData();
    void _onClick_SearchGuild();
    void _onClick_RandomSearchGuild();
    /// Empties the list for what a search finds.
    void startAgain();
    void _onClick_CreateGuild();
    void _onClick_EnterGuild();

    engine::Ref<engine::Node> m_scrollRect;
    engine::Ref<engine::Button> m_backButton, m_homeButton, m_searchButton, m_randomButton, m_createButton,
        m_enterButton, m_infoButton;
    engine::Ref<engine::Label> m_nameTemplate, m_emptyTips;
    engine::Ref<engine::EditBox> m_searchBox;
    engine::Ref<QCCTableView> m_table;
    engine::Ref<QCCTableViewLoadingItem> m_loadingItem;
    engine::Size m_rowSize;
    /// The rows shown: a restarted list is read again from the top, a longer one gains its new rows.
    std::size_t m_rowsShown = 0;
    std::uint32_t m_restartsShown = 0;
    bool m_showsSearch = false;
};
