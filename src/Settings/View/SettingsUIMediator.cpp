#include "Settings/View/SettingsUIMediator.h"

#include "Main/Game.h"
#include "Settings/Model/SettingsProxy.h"
#include "Settings/SettingsNotifications.h"
#include "Settings/View/GMLayer.h"
#include "Settings/View/PictureLayer.h"
#include "Settings/View/SettingsPages.h"

using namespace engine;
using Notify = SettingsNotifications;

namespace {

/// Each group of the gallery in the order in which it is shown when no filter is chosen.
constexpr std::array kAllGroups{6, 5, 4, 0, 3, 2, 1};

template <class Page>
void showInNewScene(Weak<Page>& slot, const Ref<Page>& page)
{
    if (!page)
        return;
    slot = page;
    changeScene(page);
}

} // namespace

SettingsUIMediator::SettingsUIMediator()
{
    on(Notify::SHOW_SETTINGS, &SettingsUIMediator::showSettings);
    on(Notify::SHOW_GM, &SettingsUIMediator::showFeedback);
    on(Notify::SHOW_STRATEGY, &SettingsUIMediator::showStrategy);
    on(Notify::SHOW_PICTURE, &SettingsUIMediator::showGallery);
    on(Notify::SWITCH_PICTURE_LIST_TYPE, &SettingsUIMediator::rebuildGallery);
}

void SettingsUIMediator::showSettings()
{
    showInNewScene(m_settings, SettingsLayer::create());
}

void SettingsUIMediator::showFeedback()
{
    showInNewScene(m_feedback, GMLayer::create());
}

void SettingsUIMediator::showStrategy()
{
    showInNewScene(m_strategy, SettingsStrategyLayer::create());
}

void SettingsUIMediator::showGallery()
{
    const auto page = PictureLayer::create();
    showInNewScene(m_gallery, page);
    // The rows are filled as the collection arrives, some frames on. Read there, their heads took 5 ms of that frame.
    if (page)
        page->decodeRowsAhead(proxy<SettingsProxy>().getCardFilter(kAllGroups));
    proxy<SettingsProxy>().askForCollection();
}

void SettingsUIMediator::rebuildGallery()
{
    const auto page = m_gallery.lock();
    if (!page)
        return;
    std::vector<int> groups = page->getSelectedTypes();
    if (groups.empty())
        groups.assign(kAllGroups.begin(), kAllGroups.end());
    page->updateData(proxy<SettingsProxy>().getCardFilter(groups));
}
