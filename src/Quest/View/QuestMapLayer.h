/*
 * Declares the screen for picking a chapter and the node that fills one of its rows. The nodes do
 * not handle touches themselves: the screen asks isTouchInside() and then calls onClick(), which
 * relies on an earlier setData() for the id of its drama.
 */
#pragma once

#include "Common/UI/GameScreen.h"
#include "Common/UI/RowList.h"
#include "Common/UI/Swipe.h"
#include "engine/scene/Sprite.h"

class RewardBubble;
namespace qv_res {
struct Drama;
}

/// One chapter in the list of chapters.
class QuestMapNodeLayer : public engine::Node {
public:
    void setData(const qv_res::Drama& drama);
    bool isTouchInside(const engine::Touch& touch) const;
    /// Opens the chapter, if the player has reached it.
    void onClick() const;

    void bind(engine::Binder& layout) override;

private:
    // Id from the last setData(), 0 until then.
    int m_drama = 0;
    engine::Ref<engine::Sprite> m_icon, m_iconKaiqi;
    engine::Ref<engine::Label> m_dramaLabel, m_dramaLabel2, m_levelLabel, m_levelLabel2;
    engine::Ref<engine::Node> m_openLabel, m_endLabel, m_button;
    engine::Ref<RewardBubble> m_rewardBubble;
};

/// The screen on which a chapter is picked. Its pages turn with a sideways swipe.
class QuestMapLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "quest_map.ccbi";

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

private:
    void goBack() override;
    void showChapter(engine::TableViewCell& cell, int index) const;

    void _gotoPage(int page);
    void turnPage(int step);
    void tapChapter(const engine::Touch& touch);
    QuestMapNodeLayer* nodeAt(int index) const;

    engine::Ref<engine::Node> m_orginItem, m_left, m_right, m_listRect;
    engine::Ref<engine::Label> m_chapterLabel, m_dramaNumLabel;
    engine::Ref<RowList<engine::TableViewCell>> m_tableView;
    // The page's rows in table order, pointing into the config table, which owns them.
    std::vector<const qv_res::Drama*> m_dramas;
    int m_page = 1;
    // Chapter of the drama after the player's current one; turnPage() does not go past it.
    int m_maxPage = 1;
    Swipe m_swipe;
    // Set once the touch has strayed too far for a tap, and cleared when the next one begins.
    bool m_notTap = false;
};
