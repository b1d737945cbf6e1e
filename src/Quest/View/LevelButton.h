#pragma once

#include "Quest/Model/LevelState.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"

class CardLayer;
class SequenceSprite;

/// The small reward card that rises above a selected level.
class QuestLevelButtonCard : public engine::Node {
public:
    static constexpr float kScale = 0.15f;
    static constexpr const char* kLayout = "quest_list_ditu_item3.ccbi";

    static engine::Ref<QuestLevelButtonCard> create(int templateId);
    /// The pictures that create() reads, which a map may have decoded before its level is tapped.
    static std::vector<std::string> picturesOf(int templateId);

    /// Marks the card as still to be won, or as won.
    void setState(LevelState state);
    void riseFrom(engine::Vec2 level);
    /// Ends off the stage.
    void sink();
    bool isTouchInside(const engine::Touch& touch) const;

    void bind(engine::Binder& layout) override;

private:
    void glide(float rise, float scale, engine::Ref<engine::Action> then);

    engine::Ref<engine::Node> m_cardNode, m_firstDownIcon, m_clearIcon;
    engine::Ref<CardLayer> m_card;
};

/// What a level's button does alike in both campaigns.
class LevelButton : public engine::Layer {
public:
    /// While a reward card is enlarged, no fight or sweep starts.
    static inline bool g_isShowLargeCard = false;

    int levelId() const { return m_levelId; }
    LevelState state() const { return m_state; }
    /// The reward card's template; 0 for none.
    int cardId() const { return m_cardId; }
    /// Where the finger came down on the reward card.
    engine::Vec2 cardTouch() const { return m_cardTouch; }
    void onCardEnlarged(bool enlarged) { m_fightBtn2->setEnabled(!enlarged); }
    /// Where the fight button of a selected level stands, in the world.
    engine::Rect fightButtonBox() const { return m_fightBtn2->worldBox(); }
    /// The middle, in the parent's space.
    engine::Vec2 center() const { return boundingBox().center(); }
    /// What raising the reward card would still read; none once it has been made.
    std::vector<std::string> cardPictures() const;
    /// Makes the reward card that a tap raises, if there is one and it is not yet made. Returns whether it made it.
    bool buildCard();
    /// The node that covers what can be seen of the map.
    void setVisibleRect(engine::Node* window) { m_visibleRect = window; }

    /// The light at the foot of what waits to be tapped. It is not yet playing.
    static engine::Ref<SequenceSprite> makeGlow(engine::Vec2 place);
    /// The glow's picture that makeGlow() reads at once; it decodes the others ahead as it plays.
    static std::string glowFirstPicture();

    void bind(engine::Binder& layout) override;

protected:
    static constexpr int kTouchPriority = -7;
    static constexpr int kRestingZ = 100;
    static constexpr int kSelectedZ = 101;

    /// Shows the lock or the mark of a cleared level, as the state asks, and celebrates one that was just cleared.
    void showState(LevelState state);
    bool isPlayable() const;
    /// Gives the mark the colour of the card's stars.
    static void showClearedMark(engine::Sprite* mark, int templateId);
    engine::Ref<SequenceSprite> addOpenGlow();
    void setCard(int templateId);
    void raiseCard();
    void sinkCard();
    /// Whether the touch is on the raised card. If so it is remembered.
    bool touchesCard(const engine::Touch& touch);
    /// Moves these sideways together, as far as it takes to see all of them.
    void keepInSight(std::initializer_list<engine::Node*> nodes) const;
    /// Whether the window lies wholly above or below what the button draws, which reaches `reach` beyond its box.
    bool liesOutOfSight(float reach) const;

    int m_levelId = 0;
    engine::Ref<engine::Sprite> m_clearNode1;
    engine::Ref<engine::Button> m_fightBtn2;

private:
    LevelState m_state = LevelState::Locked;
    int m_cardId = 0;
    engine::Vec2 m_cardTouch;
    engine::Weak<engine::Node> m_visibleRect;
    engine::Ref<engine::Node> m_lockNode, m_clearNode2;
    engine::Ref<QuestLevelButtonCard> m_card;
};
