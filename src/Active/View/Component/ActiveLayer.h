#pragma once

#include "engine/scene/Layer.h"
#include "engine/widget/ScrollView.h"

#include <array>

class ActiveBathLayer;
class ActiveBossLayer;
class ActiveGuildFightLayer;
class ActiveNationFightLayer;
class ActiveNffLayer;
class ActiveLayer;
class ActiveProxy;
class HintBubble;
namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine

/// The activities, by tab and by page.
enum ACTIVE_TYPE { ACTIVE_BATH, ACTIVE_BOSS, ACTIVE_NFF, ACTIVE_NATION_FIGHT, ACTIVE_GUILD_FIGHT, ACTIVE_COUNT };

/// The hub's pages side by side. Any drag that ends off the current page's place turns one page, however short.
class ActivePageScrollView : public engine::ScrollView {
public:
    static constexpr float kPointsPerSecond = 2000;

    using ScrollView::ScrollView;
    static engine::Ref<ActivePageScrollView> create(engine::Size size, engine::Node* container);

    /// Only a touch in this rectangle of the view moves the pages.
    void setTouchRect(engine::Rect rect) { m_touchRect = rect; }
    /// The x of the next page's left edge.
    void addItemWidth(float x) { m_offsets.push_back(x); }
    void setDelegate(ActiveLayer* hub) { m_delegate = hub; }
    /// A page beyond either end stands for the one at that end; the current page stays put.
    void scrollToPage(int index, bool animated);
    int currentPage() const { return m_current; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void onScrollEnd();

    engine::Rect m_touchRect;
    std::vector<float> m_offsets;
    int m_current = 0;
    engine::Weak<ActiveLayer> m_delegate;
};

/// The hub of the timed activities: a strip of five tabs above a page for each of the bath house, the world boss, the
/// team fights, the nation war and the guild fight, and the server's clock.
class ActiveLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "active_mainPage.ccbi";

    static engine::Ref<ActiveLayer> Create();

    void changeBathState();
    void refreshBossStatus();
    void refreshNationFight();
    void updateGuildFightState();
    void showNfBubble();
    void hideNfBubble();
    /// Selects an activity's tab and page.
    void _showActive(int type, bool animated);
    /// From the page view, once its pages have settled.
    void scrollViewScrollEnd(int page);

    int selected() const { return m_selected; }
    ActivePageScrollView* pageView() const { return m_pageView.get(); }
    engine::ScrollView* tabStrip() const { return m_tabStrip.get(); }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    void onBackKey() override;
    void onMenuKey() override;

private:
    void makeOuterEffects();
    void makeTabStrip();
    void makePages();
    /// Moves the tab strip by `points`, within its ends.
    void _adjustScrollPos(float points);
    void _showOuterEffect(int type);
    void _curTimeUpdate();
    void goHome();

    engine::Ref<engine::Node> m_rootBg, m_pageContainer, m_pageRect, m_scrollContainer, m_scrollRect, m_scrollItemArea,
        m_pageScrollTouchArea, m_nfBubbleNode;
    std::array<engine::Ref<engine::Node>, ACTIVE_COUNT> m_tabNodes, m_outerPlaces;
    std::array<engine::Ref<engine::Sprite>, ACTIVE_COUNT> m_checks;
    std::array<engine::Ref<engine::Button>, ACTIVE_COUNT> m_tabButtons;
    std::array<engine::Ref<HintBubble>, ACTIVE_COUNT> m_bubbles;
    engine::Ref<engine::Node> m_nfBubbleBg;
    engine::Ref<engine::Label> m_nfCountLabel, m_curTimeLabel;
    engine::Ref<engine::Sprite> m_nfNewFeatureBg, m_xiadiban;
    engine::Ref<engine::Button> m_leftButton, m_rightButton, m_helpGuildFightBtn, m_helpNationFightBtn;

    std::array<engine::Ref<engine::Node>, ACTIVE_COUNT> m_outerEffects;
    engine::Ref<engine::ScrollView> m_tabStrip;
    engine::Ref<ActivePageScrollView> m_pageView;
    engine::Ref<ActiveBathLayer> m_bathPage;
    engine::Ref<ActiveBossLayer> m_bossPage;
    engine::Ref<ActiveNffLayer> m_nffPage;
    engine::Ref<ActiveNationFightLayer> m_nationPage;
    engine::Ref<ActiveGuildFightLayer> m_guildPage;
    int m_itemWidth = 0;
    int m_selected = ACTIVE_BATH;
    int m_currentPage = 0;
};
