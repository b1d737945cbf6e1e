#pragma once

#include "Common/Util/FeatureUnlockCheck.h"
#include "Main/Model/HintProxy.h"
#include "engine/scene/Layer.h"

#include <deque>
#include <set>

namespace engine {
class Button;
}
class HintBubble;

/// A panel of feature buttons in the middle of the home screen. The button of a locked feature is grey or hidden, and
/// a touch on a grey one tells at which level it opens. A subclass lists its buttons and bubbles in `bind`.
class HomePanel : public engine::Layer {
public:
    struct Marks {
        std::set<std::string> hints;
        std::set<FeatureKey> features;
    };
    /// What the bubbles of the tiles that lead nowhere yet would mark, and no other tile does.
    static Marks marksOfClosedTiles();

    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;

protected:
    /// A button that opens the screen that hears the notification, or says that there is none yet.
    void addButton(engine::Binder& layout, const char* member, FeatureKey feature, const char* selector,
                   const char* module, const char* notification);
    /// Where a button leads, for one that does more than send the notification.
    struct Link {
        const char* module;
        const char* notification;
    };
    void addButton(engine::Binder& layout, const char* member, FeatureKey feature, const char* selector,
                   std::function<void()> onClick, Link leadsTo);
    /// A bubble on the tile of the button `tile`.
    void addBubble(engine::Binder& layout, const char* member, const char* tile, HintProxy::Names hints,
                   std::vector<FeatureKey> features = {});
    /// One of those that were added, by its member name.
    engine::Button* button(std::string_view member) const;
    HintBubble* bubble(std::string_view member) const;

private:
    struct Entrance {
        std::string_view member;
        FeatureKey feature;
        bool isOpen; ///< False where it leads to a feature that has no screen yet.
        engine::Ref<engine::Button> node;
    };
    struct Bubble {
        std::string_view member;
        const char* tile;
        HintProxy::Names hints;
        std::vector<FeatureKey> features;
        engine::Ref<HintBubble> node;
    };

    bool opensScreen(const Bubble& bubble) const;

    // The layout reader keeps the addresses of the nodes' slots, so these must not move as they grow.
    std::deque<Entrance> m_entrances;
    std::deque<Bubble> m_bubbles;
};

class HomeQuestButtonsLayer : public HomePanel {
public:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
};

class HomeCardButtonsLayer : public HomePanel {
public:
    void bind(engine::Binder& layout) override;
};

class HomeFriendButtonLayer : public HomePanel {
public:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;

private:
    void putGuildInPlaceOfInvitations();
};

class HomeMoreButtonLayer : public HomePanel {
public:
    void bind(engine::Binder& layout) override;
};
