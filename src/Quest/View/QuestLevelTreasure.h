#pragma once

#include "Quest/Model/QuestProxy.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

/// How many treasures wait to be opened.
class RewardBubble : public engine::Node {
public:
    /// With less than 1 it hides.
    void setCountLabel(int count);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Label> m_countLabel;
};

/// The two chests at the end of a chapter's picture. One that is opened counts as taken at once; its request follows
/// the animation, or leaves early if the player does.
class QuestLevelTreasure : public engine::Node {
public:
    /// Shows the chests and the stars counted towards them, as the model has them.
    void refresh();
    void setTreasureInvisible() { setVisible(false); }

    void bind(engine::Binder& layout) override;
    void onEnter() override;
    void onExit() override;

private:
    struct Chest {
        Treasure treasure;
        int starsNeeded; ///< On each level.
        const char* refusalKey;
        const char* animationFile;
        engine::Ref<engine::Node> opened{}, closed{}, glow{};
        engine::Ref<engine::Button> button{};
        engine::Ref<engine::Label> count{};
        bool isRequestDue = false;
    };

    void show(Chest& chest, int gathered, int needed);
    void open(Chest& chest);
    void sendRequest(Chest& chest) const;

    int m_drama = 0;
    Chest m_pass{Treasure::Pass, 1, "passquest_treasure", "quest_level_pass_treasure.ccbi"};
    Chest m_star{Treasure::FullStar, QuestProxy::kFullStars, "fullstar_treasure", "quest_level_star_treasure.ccbi"};
};
