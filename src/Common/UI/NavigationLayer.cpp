/*
 * Shows a menu whose buttons send the notifications listed in one table, and takes it off the
 * stage after a tap. bind() ties each selector of the layout to its row, and onTouchEnded() puts
 * the removal off so that the tapped button can still send.
 */
#include "Common/UI/NavigationLayer.h"

#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Quest/QuestNotifications.h"
#include "Tactic/TacticNotifications.h"

#include <limits>

using namespace engine;

namespace {

constexpr int kTouchPriority = std::numeric_limits<int>::min() + 10;

struct ShortCut {
    std::string_view selector;
    std::string_view module;
    std::string_view notification;
};

// A new short cut needs a row here and a button in the layout with the same selector.
constexpr ShortCut kShortCuts[] = {
    {"homeBtnClick", ModuleNames::HOME, HomeNotifications::SHOW_HOME},
    {"fightBtnClick", mvc::Facade::kCoreKey, HomeButtonNotifications::MORE_BUTTON_CLICKED},
    {"tacticBtnClick", ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW},
    {"onXianShenClick", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_XIANSHEN},
    {"onQuestClick", ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST},
};

} // namespace

NavigationLayer::NavigationLayer()
{
    enableTouches(kTouchPriority, false);
}

Ref<NavigationLayer> NavigationLayer::create()
{
    return readLayout<NavigationLayer>("common_navigation.ccbi");
}

void NavigationLayer::bind(Binder& layout)
{
    layout.member("clickArea", m_clickArea);
    // The lambda keeps a reference to the row, which holds because the table is static and
    // outlives every layer.
    for (const ShortCut& shortCut : kShortCuts)
        layout.selector(shortCut.selector, [&shortCut] { mvc::send(shortCut.module, shortCut.notification); });
}

void NavigationLayer::onTouchEnded(Touch&)
{
    logDebug("touched menu");
    // The tapped button hears of the touch after this layer, and must still be there then.
    after(0, [this] { removeFromParent(); });
}
