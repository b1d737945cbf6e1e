#pragma once

#include "Common/UI/Swipe.h"
#include "engine/base/Signal.h"
#include "engine/scene/Layer.h"

class HomeHelperLayer;

/// The two pages in the middle of the home screen, the team and the reminders. A swipe either way brings the other.
class HomePageStrip : public engine::Layer {
public:
    enum class Page { Team, Helper };

    engine::Signal<> pageChanged;

    Page page() const { return m_page; }
    /// The team shows at once, the reminders slide in. False, and nothing happens, while the strip is moving.
    bool showPage(Page page);
    /// Lets the team's cards fly in.
    void dealCards();
    HomeHelperLayer* helperLayer() const { return m_helperLayer; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

private:
    void _updateTeamCards();
    /// Puts the page that is not shown on one side (-1 or 1) of the one that is, which lies at x 0.
    void arrangePages(float side);
    /// Returns whether it was a swipe.
    bool endGesture();
    void _adjustScrollView(const engine::Touch& touch);
    void slideHome(float seconds);
    void _onMyTacticClick(const engine::Touch& touch) const;

    engine::Ref<engine::Node> m_pages;
    engine::Ref<engine::Node> m_cardsNode;
    engine::Ref<HomeHelperLayer> m_helperLayer;
    Page m_page = Page::Team;
    Swipe m_swipe;
    bool m_scrolling = false;
};
