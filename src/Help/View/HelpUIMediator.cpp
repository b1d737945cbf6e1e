/*
 * Turns a help notification into a scrolling page read from a layout file. The mediator's
 * constructor ties notification names to handlers; a handler reads a fresh page and opens it, and
 * the page moves its content into a scroll view once loaded.
 */
#include "Help/View/HelpUIMediator.h"

#include "Common/UI/PopupLayer.h"
#include "Common/Util/Layouts.h"
#include "Help/HelpNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/widget/ScrollView.h"

using namespace engine;

/// A help page. All that it says is in its layout; it only lets that scroll.
class HelpInfoLayer : public PopupLayer {
public:
    void bind(Binder& layout) override
    {
        layout.member("ndScrollRect", m_scrollRect);
        layout.member("ndScrollContent", m_content);
        layout.selector("closeBtnOnClick", &HelpInfoLayer::close);
    }

    void onLoaded() override
    {
        const auto view = make<ScrollView>(m_scrollRect->contentSize());
        view->setDirection(ScrollDirection::Vertical);
        // Offsetting the content by its own anchor puts its lower left corner on the container's
        // origin: a 600 by 1000 node anchored at its centre goes to (300, 500).
        m_content->setPosition(m_content->anchorInPoints());
        view->container()->setContentSize(m_content->contentSize());
        view->container()->addChild(m_content);
        // The smallest offset depends on the container's size, so the size has to be set first.
        view->setContentOffset(view->minContainerOffset());
        m_scrollRect->addChild(view);
        closeOnBackKey();
    }

private:
    Ref<Node> m_scrollRect;
    Ref<Node> m_content;
};

HelpUIMediator::HelpUIMediator()
{
    const auto opens = [](const char* layoutFile) {
        return [layoutFile](const mvc::Notification&) {
            if (const auto page = readLayout<HelpInfoLayer>(layoutFile))
                page->open();
        };
    };
    on(HelpNotifications::SHOW_HELP_INFO, opens("help_info.ccbi"));
    on(HelpNotifications::SHOW_HELP_GUILD_FIGHT, opens("help_guild_fight.ccbi"));
    on(HelpNotifications::SHOW_HELP_NATION_FIGHT, opens("help_nation_fight.ccbi"));
}
