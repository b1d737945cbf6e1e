/*
 * Turns notifications into screens, and passes results to the screens already open.
 * MixCardUIMediator remembers the mix and the fete screen through weak references, and its
 * forwarded handlers take the results from ConsolidataProxy. Chosen materials travel through the
 * same model: SelectMixMaterialUIMediator stores the checked cards there and sends SHOW_MIX_FETE
 * with a body, and showFete then puts them into a new fete screen.
 */
#include "Consolidate/View/MixMediators.h"

#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/Model/SortCardUtil.h"
#include "Consolidate/View/CardListLayer.h"
#include "Consolidate/View/EvolutionResultLayer.h"
#include "Consolidate/View/MixDebrisLayer.h"
#include "Consolidate/View/MixFeteLayer.h"
#include "Consolidate/View/MixMainLayer.h"
#include "Main/Game.h"

using namespace engine;
using Notify = MixNotifications;

namespace {

constexpr int kDebrisResultZ = 100;

ConsolidataProxy& model()
{
    return proxy<ConsolidataProxy>();
}

void showFormulaResult(MixMainLayer& screen)
{
    // Kind 0 brings no result screen: the mix screen stays and is only refreshed. Any other kind
    // changes to a scene built from the model.
    if (model().m_formulaResultKind == 0)
        return screen.refresh();
    changeScene(EvolutionResultLayer::create(model()), EvolutionResultLayer::kLayout);
}

void showJoinedCard(MixMainLayer& screen)
{
    // If the layout cannot be read, the card is not shown and the mix screen stays as it is.
    if (const auto result = readLayout<MixDebrisResultLayer, CardLayer>(MixDebrisResultLayer::kLayout)) {
        result->setCardData(model().m_debrisCard);
        screen.addChild(result, kDebrisResultZ);
    }
}

} // namespace

MixCardUIMediator::MixCardUIMediator()
{
    on(Notify::SHOW_MIX_FETE, &MixCardUIMediator::showFete);
    on(Notify::SHOW_MIX_EVOLUTION, [this](const auto&) { _showCardMixLayer(MixViewType::Formulas); });
    on(Notify::SHOW_MIX_DEBRIS, [this](const auto&) { _showCardMixLayer(MixViewType::Fragments); });

    // The notification carries no cards; the handler reads them from the model, which must be
    // filled before it is sent. The same holds for the soul chips of a failure.
    forward(Notify::MIX_FETE_SUCCESS, m_feteLayer, [](MixFeteLayer& fete) {
        logDebug("fete mix success!");
        fete.showSuccessAm(model().m_feteResults);
    });
    forward(Notify::MIX_FETE_FAILDED, m_feteLayer, [](MixFeteLayer& fete) {
        logDebug("fete mix failed!");
        fete.showFailedAm(model().m_feteSoulChips);
    });
    forward(Notify::MIX_FETE_STOP, m_feteLayer, &MixFeteLayer::stopWaiting);
    forward(Notify::AUTO_MIX_FETE_WITHOUT_SUFFICIENT_MATERIAL, m_feteLayer, &MixFeteLayer::closeAutoMix);

    forward(Notify::SHOW_MIX_FETE_RESULT, m_mixLayer,
            [](MixMainLayer& screen) { screen.showView(MixViewType::FeteResults); });
    forward(Notify::MIX_EVOLUTION_SUCCESS, m_mixLayer, showFormulaResult);
    forward(Notify::MIX_DEBRIS_SUCCESS, m_mixLayer, showJoinedCard);
    forward(Notify::DEBRIS_LIST_REFRESH, m_mixLayer, &MixMainLayer::refresh);
}

void MixCardUIMediator::_showCardMixLayer(MixViewType view)
{
    // A screen that is off stage is only being kept for the way back from a card's summary.
    if (m_mixLayer && m_mixLayer->isRunning())
        return m_mixLayer->showView(view);

    const auto screen = readLayout<MixMainLayer>(MixMainLayer::kLayout);
    // Done before the scene changes, so the content is already in place when the screen enters.
    if (screen)
        screen->showView(view);
    // A weak reference does not keep the screen alive; the local one holds it until changeScene
    // has received it.
    m_mixLayer = screen;
    changeScene(screen, MixMainLayer::kLayout);
}

void MixCardUIMediator::showFete(const mvc::Notification& notification)
{
    // A new screen each time, with empty slots. Only a notification with a body fills them, so
    // going back from the list of cards without confirming shows no materials.
    const auto screen = readLayout<MixFeteLayer>(MixFeteLayer::kLayout);
    if (screen && notification.hasBody())
        screen->setMaterialData(model().m_materialCards);
    // The screen holds them now. Left here, they would turn up as food on the feeding screen.
    model().clearSelectedItems();
    m_feteLayer = screen;
    changeScene(screen, MixFeteLayer::kLayout);
}

SelectMixMaterialUIMediator::SelectMixMaterialUIMediator()
{
    on(Notify::SHOW_SELECT_MIX_MATERIAL, &SelectMixMaterialUIMediator::_showCardList);
}

void SelectMixMaterialUIMediator::_showCardList()
{
    const auto list = readCardPicker<CardListMixFeteLayer>(VIEW_TYPE_FETE_MATERIAL, CardRules::kFeteMaterials);
    // Leaves the present scene and the model's candidates untouched.
    if (!list)
        return;
    m_list = list;
    list->m_buttonSignal.connect(this, &SelectMixMaterialUIMediator::_onButtonClickHandler);

    // The candidates are stored in the model and sorted in place there, so the list and the model
    // have the same order.
    model().m_candidateCards = CardRules::feteCandidates();
    SortCardUtil::sortCardList(model().m_candidateCards, SORT_COMPOSE_ASC);
    list->setCardData(model().m_candidateCards);
    changeScene(list, CardListMixFeteLayer::kLayout);
}

void SelectMixMaterialUIMediator::_onButtonClickHandler(std::string_view button)
{
    if (button == CardListButton::kBack) {
        sendNotification(Notify::SHOW_MIX_FETE);
    } else if (button == CardListButton::kOk && m_list && !m_list->checkedCards().empty()) {
        // Copied before clearCheck, which would leave nothing to copy. Pressing OK with no card
        // checked does not get this far, and the list stays open.
        model().m_materialCards = m_list->checkedCards();
        m_list->clearCheck();
        // The value is never looked at; showFete only asks whether there is a body.
        sendNotification(Notify::SHOW_MIX_FETE, true);
    }
}
