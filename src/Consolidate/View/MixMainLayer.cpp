/*
 * Keeps one piece of content below the tabs and exchanges it when showView is given another view.
 * The content reads its data from the models in refreshUI, which showView calls through refresh
 * for new and old content alike. The tabs do not switch the view themselves: they send
 * notifications, and the answer to those calls showView.
 */
#include "Consolidate/View/MixMainLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/CardInfoLayer.h"
#include "Consolidate/View/CardMediators.h"
#include "Consolidate/View/MixDebrisLayer.h"
#include "Consolidate/View/MixEvolutionLayer.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr int kContentZ = 1;
constexpr int kListPriority = 2;

} // namespace

/// The cards that the last fete has won, a page each.
class FeteResultLayer : public MixContent {
public:
    explicit FeteResultLayer(Rect area)
        : m_list(make<ListContainer<CardVO>>(area.size, area.size, Size{}, LayoutType::OneRow, make<CardInfoListItem>,
                                             kListPriority))
    {
        // The list fills exactly the area it is given, which makeContent takes from the bounds of
        // m_originItem.
        m_list->setPosition(area.origin);
        addChild(m_list);
    }

    void refreshUI() override
    {
        m_list->setDateProvider(proxy<ConsolidataProxy>().m_feteResults);
        mediator<ConsolidataUIMediator>().m_changeModeSignal.emit(true, false);
    }

private:
    Ref<ListContainer<CardVO>> m_list;
};

void MixMainLayer::bind(Binder& layout)
{
    layout.member("originItem", m_originItem);
    layout.member("evolutionTabButton", m_evolutionTab);
    layout.member("debrisTabButton", m_debrisTab);
    bindTitleBar(layout);
    layout.selector("onEvolutionTabClick", &MixMainLayer::onEvolutionTabClick);
    layout.selector("onDebrisTabClick", [] { mvc::send(ModuleNames::CONSOLIDATA, MixNotifications::SHOW_MIX_DEBRIS); });
}

void MixMainLayer::onEnter()
{
    GameScreen::onEnter();
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Mixing);
    // Holds only while this screen is on stage; onExit takes it back.
    proxy<EquipmentProxy>().m_inCardMix = true;
}

void MixMainLayer::onExit()
{
    GameScreen::onExit();
    proxy<EquipmentProxy>().m_inCardMix = false;
}

void MixMainLayer::showView(MixViewType view)
{
    // Stores the new view and compares the old one with it in one step, so content is rebuilt only
    // on a real change.
    if (std::exchange(m_view, view) != view) {
        // The tab of the view on show is disabled. With FeteResults both stay enabled, so the
        // player can go to either.
        m_debrisTab->setEnabled(view != MixViewType::Fragments);
        m_evolutionTab->setEnabled(view != MixViewType::Formulas);
        if (m_content)
            m_content->removeFromParent();
        // Null if the layout could not be read; the area then stays empty, and refresh skips it.
        m_content = makeContent(view);
        if (m_content)
            addChild(m_content, kContentZ);
    }
    // Not only for a view that is shown again: new content such as FeteResultLayer gets its data
    // from this first call.
    refresh();
}

void MixMainLayer::refresh()
{
    if (m_content)
        m_content->refreshUI();
}

Ref<MixContent> MixMainLayer::makeContent(MixViewType view) const
{
    if (view == MixViewType::Fragments)
        return readLayout<MixDebrisLayer>("card_mix_debris.ccbi");
    if (view == MixViewType::Formulas)
        return readLayout<MixEvolutionLayer>("card_mix_evolution.ccbi");
    return make<FeteResultLayer>(m_originItem->boundingBox());
}

void MixMainLayer::onEvolutionTabClick()
{
    // Below the unlock level no notification is sent, and the present view stays.
    if (FeatureUnlockCheck::checkReached(FeatureUnlockCheck::unlockLevel(FeatureKey::Formulas)))
        mvc::send(ModuleNames::CONSOLIDATA, MixNotifications::SHOW_MIX_EVOLUTION);
}

void MixMainLayer::navigate()
{
    // Both ways out pass here, since goBack calls navigate, so the selection is dropped whichever
    // button is used.
    proxy<ConsolidataProxy>().clearSelectedItems();
    GameScreen::navigate();
}
