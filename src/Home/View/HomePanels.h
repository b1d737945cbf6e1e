#pragma once

#include "Common/Util/FeatureUnlockCheck.h"
#include "Main/Model/HintProxy.h"
#include "engine/scene/Layer.h"

#include <deque>
#include <functional>
#include <set>

namespace engine {
class Button;
}
class HintBubble;

/// A panel of feature buttons in the middle of the home screen. The button of a locked feature is grey or hidden, and
/// a touch on a grey one tells at which level it opens. What each panel holds is one table of its tiles and the marks
/// on them, which the bottom bar's tabs read as well.
class HomePanel : public engine::Layer {
public:
    /// What lights a tile, which the panel's layout does not name.
    static constexpr const char* kGlowImage = "allinternal/common/home_button_glow.png";

    /// Where a tile leads: the screen that hears the notification, if any does yet.
    struct Link {
        const char* module;
        const char* notification;
    };
    struct Tile {
        const char* member;
        FeatureKey feature;
        const char* selector;
        Link leadsTo;
        /// For a tile that does more than open the screen; by default it opens it.
        std::function<void()> onClick = {};
    };
    /// A bubble on a tile, with the hints and new features that it counts.
    struct Mark {
        const char* member;
        const char* tile;
        HintProxy::Names hints;
        std::vector<FeatureKey> features = {};
    };
    struct Table {
        std::vector<Tile> tiles;
        std::vector<Mark> marks;
    };

    struct Marks {
        std::set<std::string> hints;
        std::set<FeatureKey> features;
    };
    /// What the bubbles of the tiles that lead nowhere yet would mark, and no other tile does.
    static Marks marksOfClosedTiles();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;

protected:
    explicit HomePanel(const Table& table) : m_table(table) {}

    /// One of the table's, by its member name.
    engine::Button* button(std::string_view member) const;
    HintBubble* bubble(std::string_view member) const;

private:
    struct Entrance {
        const Tile* tile;
        bool isOpen; ///< False where it leads to a feature that has no screen yet.
        engine::Ref<engine::Button> node;
    };
    struct Bubble {
        const Mark* mark;
        bool isOpen; ///< That of its tile.
        engine::Ref<HintBubble> node;
    };

    const Table& m_table;
    // The layout reader keeps the addresses of the nodes' slots, so these must not move as they grow.
    std::deque<Entrance> m_entrances;
    std::deque<Bubble> m_bubbles;
};

class HomeQuestButtonsLayer : public HomePanel {
public:
    HomeQuestButtonsLayer();
    void onLoaded() override;
    void onEnter() override;
};

class HomeCardButtonsLayer : public HomePanel {
public:
    HomeCardButtonsLayer();
};

class HomeFriendButtonLayer : public HomePanel {
public:
    HomeFriendButtonLayer();
    void onLoaded() override;

private:
    void putGuildInPlaceOfInvitations();
};

class HomeMoreButtonLayer : public HomePanel {
public:
    HomeMoreButtonLayer();
};
