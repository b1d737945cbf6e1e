#pragma once

#include "Common/UI/Swipe.h"
#include "Quest/View/LevelMapScreen.h"
#include "engine/widget/ScrollView.h"

#include <span>

class LevelInfoLayer;
class PicturePreload;
class QuestLevelButton;
class QuestLevelLayer;
class RewardBubble;

/// The window on a chapter's picture, whose background may begin `margin` below the picture's origin.
class QuestScrollView : public engine::ScrollView {
public:
    QuestScrollView(engine::Size viewSize, float margin);

    engine::Vec2 minContainerOffset() const override;
    engine::Vec2 maxContainerOffset() const override { return {0, m_margin}; }

private:
    float m_margin;
};

/// The main screen of the story campaign: one chapter's levels. A sideways swipe leads to the chapters beside it.
class QuestListLayer : public LevelMapScreen {
public:
    static constexpr const char* kLayout = "quest_list.ccbi";

    QuestListLayer();

    /// Before the screen enters: it will open on that level, selected, and not scroll.
    void lockToLevel(int level);
    /// Before the screen enters: has the worker decode the pictures of the chapter that it will show, and the cards of
    /// its open levels, for its opening to upload them and build the picture.
    void readAhead();
    void lockMap(bool locked);
    void onLevelButtonClick(QuestLevelButton& button);
    /// The level lies on this screen's picture, which has been built. A swipe to another chapter carries the level
    /// under the finger along, and its release may tap that level after this screen has made way for the next.
    bool showsLevel(const QuestLevelButton& button) const;
    void levelButtonUnSelect();
    void refreshStar();
    void refreshTreasure();
    void setRewardBubble();

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onTransitionFinished() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

    /// The point of the picture that the screen opens on.
    engine::Vec2 m_listPosition;

private:
    void arrangeButtons();
    void load();
    void preparePicture();
    void buildPictureAhead(std::span<const std::string> pictures);
    void takeCardsReadAhead();
    void loadPicture();
    void prefetchLevelLayouts();
    void prepareLevelPictures();
    void buildSelectMark();
    void buildInfoPanel();
    void buildLevelCard();
    std::vector<std::string> picturesOfSelection(const QuestLevelButton& button) const;
    void showSelection(QuestLevelButton& button);
    void centerOn(float y);
    void updateScrolling();
    bool turnChapter(int step);
    void slideBack();

    engine::Ref<engine::Button> m_chapterBtn;
    engine::Ref<engine::Label> m_dramaLabel;
    engine::Ref<RewardBubble> m_rewardBubble;
    engine::Ref<engine::Node> m_mapOutline, m_foldIcon, m_selectMark;
    engine::Ref<QuestScrollView> m_scrollView;
    engine::Ref<QuestLevelLayer> m_levelLayer;
    engine::Ref<QuestLevelLayer> m_pictureAhead; ///< Built in the opening, until it enters.
    engine::Ref<engine::Object> m_picturesAhead; ///< Owns what readAhead() asked for, until the opening.
    engine::Ref<LevelInfoLayer> m_infoPanel;
    engine::Ref<PicturePreload> m_pictures;
    engine::Ref<PicturePreload> m_levelPictures;
    engine::Ref<PicturePreload> m_selectionPictures; ///< Those of the level that the player tapped last.
    engine::Vec2 m_outlineOrigin;
    int m_dramaId = 0;
    int m_lockLevel = 0;
    bool m_isMapLocked = false;
    bool m_hasDramaInfo = false; ///< The chapter's stars have come.
    Swipe m_swipe;
};
