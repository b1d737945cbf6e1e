/*
 * Turns notifications about feeding, evolution and the card summary into screens and server
 * requests. The feeding and evolution mediators first send a notification to have the previews
 * calculated, then build a screen from ConsolidataProxy and put it on stage. A tap on that screen
 * comes back as a signal or a notification, may raise a question first, and leads to a NetRequest.
 * The selected card and the materials are shared through the proxy, so a handler reads them anew
 * instead of keeping pointers between calls.
 */
#include "Consolidate/View/CardMediators.h"

#include "Common/UI/MessageBoxConf.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/CardInfoLayer.h"
#include "Consolidate/View/CardInfoPanels.h"
#include "Consolidate/View/ConsolidataLayer.h"
#include "Consolidate/View/UpgradeSelectLayer.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "engine/scene/Director.h"
#include "net/service/NetRequest.h"
#include "proto/card.h"

using namespace engine;
using Notify = ConsolidataNotifications;

namespace {

/// From so many stars on, the player is asked before a card is used up.
constexpr int kPreciousStars = 3;
/// The tags of the campaigns' scenes, to which a summary leads but never returns.
constexpr std::array kPassingSceneTags{99, 100};

// A level 2 card with one star counts, and so does a level 1 card with three stars unless it is
// the large feeding card. That exception covers the stars only: above level 1 the feeding card
// counts as well.
bool isPreciousFood(const CardVO* card)
{
    return card->m_level > 1 || (card->m_star >= kPreciousStars && card->m_pttId != CardRules::kLargeFeedingCard);
}

// Stricter than the test for food, as both conditions must hold: a level 1 card with five stars is
// used up without a question.
bool isPreciousMaterial(const CardVO* card)
{
    return card->m_level > 1 && card->m_star >= kPreciousStars;
}

template <class Panel>
Panel* readOnce(Ref<Panel>& kept, std::string_view file)
{
    // A failed read leaves the Ref null, so the next call tries again. The caller gets a plain
    // pointer, while the mediator's Ref keeps the panel alive.
    if (!kept)
        kept = readLayout<Panel>(file);
    return kept;
}

} // namespace

// Feeding

ConsolidataUIMediator::ConsolidataUIMediator()
{
    on(Notify::SHOW_CONSOLIDATA, [this](const auto&) {
        proxy<ConsolidataProxy>().m_entryMode = ConsolidataProxy::EntryMode::Alone;
        _showBeforeLayer();
    });
    on(Notify::SHOW_XIANSHEN, [this](const auto&) {
        proxy<ConsolidataProxy>().m_entryMode = ConsolidataProxy::EntryMode::WithCard;
        sendNotification(Notify::SHOW_CARDLIST);
    });
    on(Notify::SHOW_BEFORE_LAYER, &ConsolidataUIMediator::_showBeforeLayer);
    on(Notify::SHOW_CARDINFO, &ConsolidataUIMediator::_showCardInfo);
    forward(Notify::SHOW_CONSOLIDATA_SCENE, m_screen, &ConsolidataLayer::startAnimation);
    forward(Notify::AUTO_CONSOLIDATA_COMPLETED, m_screen, &ConsolidataLayer::initData);
    forward(Notify::AUTO_CONSOLIDATA_COMPLETED, m_screen, &ConsolidataLayer::closeAutoSelect);
    forward(Notify::SELECT_LAST_COMPOSE_CARD_COMPLETED, m_screen, &ConsolidataLayer::initData);
    forward(Notify::CONSOLIDATA_FAILED, m_screen, &ConsolidataLayer::stopWaiting);
}

// Defined here because the header only declares the panel classes, and releasing the Refs to them
// needs the full types.
ConsolidataUIMediator::~ConsolidataUIMediator() = default;

Ref<CardInfoDataLayer> ConsolidataUIMediator::getCardInfoDataLayer()
{
    return readLayout<CardInfoDataLayer, CardLayer>(CardInfoDataLayer::kLayout);
}

CardSkillInfoLayer* ConsolidataUIMediator::getCardSkillInfoLayer()
{
    return readOnce(m_skillPanel, "card_info_data_skill.ccbi");
}

CardProfInfoLayer* ConsolidataUIMediator::getCardProflInfoLayer()
{
    return readOnce(m_professionPanel, "card_info_data_prof.ccbi");
}

CardElementInfoLayer* ConsolidataUIMediator::getCardElementInfoLayer()
{
    return readOnce(m_elementPanel, "card_info_data_element.ccbi");
}

void ConsolidataUIMediator::_showBeforeLayer()
{
    // Must come before create(): the screen's initData() reads the calculated preview from the
    // model while it loads.
    sendNotification(Notify::CONSOLIDATA_PRE_CALC);
    const auto screen = ConsolidataLayer::create();
    if (!screen)
        return;
    m_screen = screen;
    screen->m_confirmSignal.connect(this, &ConsolidataUIMediator::_onConfirmConsolidataHandler);
    changeScene(screen, ConsolidataLayer::kLayout);
}

void ConsolidataUIMediator::_showCardInfo()
{
    changeScene(CardInfoLayer::create(), "card_info.ccbi");
}

void ConsolidataUIMediator::_onConfirmConsolidataHandler()
{
    if (std::ranges::none_of(proxy<ConsolidataProxy>().m_materialCards, isPreciousFood))
        return feed();
    // The confirm button stays disabled while the box is open; the answer either feeds or enables
    // it again.
    showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, tr("consolidataWarnning", "consolidata"), this,
                                                        &ConsolidataUIMediator::_onWarinningSelectHandler));
}

void ConsolidataUIMediator::_onWarinningSelectHandler(MessageBoxButton button)
{
    // While the box was open, a late reply may have taken the materials.
    if (button == MB_BUTTON_YES && !proxy<ConsolidataProxy>().m_materialCards.empty())
        feed();
    else if (m_screen)
        m_screen->setConfirmEnable(true);
}

void ConsolidataUIMediator::feed()
{
    auto& model = proxy<ConsolidataProxy>();
    if (!model.m_selectedCard)
        return;
    const auto materials = CardRules::idsOf(model.m_materialCards);
    ConsolidataProxy::setLastComposeCardId(model.m_selectedCard->m_cardId);
    model.m_fedCards.remember(materials);
    // The timer starts before the send, so that stopWaiting() below can cancel it if the send
    // fails.
    if (m_screen)
        m_screen->checkTimeOut();
    // True means only that the request went out. The outcome arrives later as a notification that
    // starts the animation or stops the waiting.
    if (NetRequest::sendConsolidataRequset(model.m_selectedCard->m_cardId, materials))
        return;
    model.m_fedCards.keep();
    if (m_screen)
        m_screen->stopWaiting();
}

// Evolution

UpgradeUIMediator::UpgradeUIMediator()
{
    on(Notify::SHOW_UPGRADE_SELECT, &UpgradeUIMediator::_showUpgradeSelectLayer);
    forward(Notify::SHOW_UPGRADE_SCENE, m_screen, &UpgradeSelectLayer::startUpgradeAnimation);
    on(Notify::UPGRADE_CLICK, &UpgradeUIMediator::_upgradeClickHandler);
}

void UpgradeUIMediator::_showUpgradeSelectLayer(const mvc::Notification& notification)
{
    sendNotification(Notify::PER_CALCULATE_UPGRADE);
    const auto screen = UpgradeSelectLayer::create();
    if (!screen)
        return;
    m_screen = screen;

    const auto& model = proxy<ConsolidataProxy>();
    bool withSoulChips = notification.number<bool>();
    if (const CardVO* card = model.m_selectedCard) {
        screen->setMainCardData(*model.m_feedBefore);
        screen->setAfterUpData(*model.m_upgradeAfter);
        screen->setMterialCards(model.m_candidateCards);
        // An evolution from growth g needs g + 1 candidate cards: at growth 2, two candidates are
        // too few and three are enough. A card at the maximum growth never counts as lacking any.
        const bool lacksMaterials =
            card->m_growth < CardVO::kMaxGrowth && std::ssize(model.m_candidateCards) <= card->m_growth;
        // A request for the soul chips' tab stands whatever the materials are; this can only
        // switch the tab on, never off.
        withSoulChips |= lacksMaterials && ConsolidataProxy::canUpgradeBySoul();
    }
    screen->setUpgradeType(withSoulChips ? UPGRADE_TYPE_SOUL_CHIP : UPGRADE_TYPE_CARD);
    changeScene(screen, UpgradeSelectLayer::kLayout);
}

void UpgradeUIMediator::_upgradeClickHandler(const mvc::Notification& notification)
{
    const auto& model = proxy<ConsolidataProxy>();
    const CardVO* card = model.m_selectedCard;
    if (!card)
        return;
    if (card->m_level < card->m_maxLevel)
        return showMessage("not enough level!");

    const auto type = notification.number(qv_proto::EVOLUTION_BY_CARDS);
    const auto means = ConsolidataProxy::evolutionMeans(card);
    // Without a number in the body the type is evolution by cards; any other type is planned with
    // soul chips.
    const auto plan =
        type == qv_proto::EVOLUTION_BY_CARDS ? CardRules::planWithCards(means) : CardRules::planWithSoulChips(means);
    const auto offered = ConsolidataProxy::getMaterialCardsByCardVO(card);
    // Takes the first cards offered, so the order of that list decides which are used up. The plan
    // must not ask for more than were offered, as the iterator arithmetic does not check.
    const CardRules::Cards materials(offered.begin(), offered.begin() + plan.materials);

    // Holds ids and the plan by value, not card pointers, because it may run only after the
    // question is answered, when the model may have changed.
    const auto evolve = [this, cardId = card->m_cardId, type, ids = CardRules::idsOf(materials), plan] {
        if (m_evolving.send<qv_proto::CardEvolutionReq, qv_proto::CardEvolutionAck>(
                [&] { return NetRequest::sendCardEvolutionRequset(cardId, type, ids, plan.chipsSent); }))
            proxy<ConsolidataProxy>().m_evolutionCards.remember(ids);
    };
    // An evolution that takes no cards has an empty list here, so it goes ahead without a
    // question.
    if (std::ranges::any_of(materials, isPreciousMaterial))
        askYesNo(tr("upgradeWarnning", "consolidata"), this, evolve);
    else
        evolve();
}

// The summary

SimpleCardInfoUIMediator::SimpleCardInfoUIMediator()
{
    on(Notify::SHOW_SIMPLE_CARD_INFO, &SimpleCardInfoUIMediator::_showSimpleCardInfo);
    on(Notify::SHOW_SIMPLE_CARD_INFO_FROM_SETTING, &SimpleCardInfoUIMediator::_showSimpleCardInfo);
    on(Notify::SIMPLE_CARD_INFO_BACK, &SimpleCardInfoUIMediator::_closeSimpleCardInfo);
    on(Notify::SIMPLE_CARD_INFO_BACK_HOME, [this](const auto&) {
        m_savedScene = nullptr;
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    });
    on(Notify::SIMPLE_CARD_CLEAR_PRE_SCENE, [this](const auto&) { m_savedScene = nullptr; });
}

SimpleCardInfoUIMediator::~SimpleCardInfoUIMediator() = default;

void SimpleCardInfoUIMediator::_showSimpleCardInfo(const mvc::Notification& notification)
{
    CardVO* card = notification.body<CardVO>();
    const auto summary = card ? SimpleCardInfoLayer::create() : nullptr;
    if (!summary)
        return;
    // Both show notifications share this handler, and the name tells the summary which of them
    // opened it.
    summary->setCardData(card, notification.name() == Notify::SHOW_SIMPLE_CARD_INFO);
    // Read before changeScene(), after which the summary itself would be running. Opened from a
    // scene tagged 99 or 100, the summary keeps whichever scene was saved earlier.
    if (Scene* scene = Director::instance().runningScene();
        scene && std::ranges::count(kPassingSceneTags, scene->tag()) == 0)
        m_savedScene = scene;
    changeScene(summary, SimpleCardInfoLayer::kLayout);
}

void SimpleCardInfoUIMediator::_closeSimpleCardInfo()
{
    if (!m_savedScene)
        return;
    mvc::core().sendNotification(Notifications::RESET_DESIGN_RESOLUTION, SimpleCardInfoLayer::kLayout);
    // The exchange empties the saved Ref, so a second "back" finds nothing to return to and does
    // nothing.
    Director::instance().replaceScene(std::exchange(m_savedScene, nullptr));
}
