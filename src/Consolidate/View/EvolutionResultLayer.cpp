/*
 * Shows the product of a formula in stages: a movie, a flip, and for a whole card its information
 * page. create() fills the faces from the model before the screen is entered, and onEnter() starts
 * the movie. Its end or a touch leads to _onMovieComplete(), which starts the flip, and the
 * layout's onFlipCardComplete then leads to the last stage. m_kind picks the path throughout, and
 * m_movie tells whether the first stage is still running.
 */
#include "Consolidate/View/EvolutionResultLayer.h"

#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/CardReveal.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kTouchPriority = 1;

} // namespace

Ref<EvolutionResultLayer> EvolutionResultLayer::create(const ConsolidataState& model)
{
    const auto screen = readLayout<EvolutionResultLayer, CardLayer, EquipCardLayer, CardInfoDataLayer>(kLayout);
    if (!screen)
        return nullptr;
    // Must come first: showsCard() and both setters read m_kind.
    screen->m_kind = model.m_formulaResultKind;
    if (screen->showsCard())
        screen->setCardData(model.m_formulaResultCard, model.m_formulaResultCount);
    else
        screen->setEquipPttId(static_cast<std::uint16_t>(model.m_formulaResultEquip.pttId));
    screen->enableTouches(kTouchPriority, false);
    return screen;
}

void EvolutionResultLayer::bind(Binder& layout)
{
    layout.member("movieNode", m_movieNode);
    layout.member("flipNode", m_flipNode);
    layout.member("lastCardSprite", m_lastCard);
    layout.member("summonCard", m_summonCard);
    layout.member("summonEquip", m_summonEquip);
    layout.member("originItem", m_infoPage);
    bindTitleBar(layout);
    layout.selector("onFlipCardComplete", &EvolutionResultLayer::_onFlipCardComplete);
}

bool EvolutionResultLayer::showsCard() const
{
    // Fragments count as a card here, since they are shown on the face of their card.
    return m_kind == GOODS_KIND_CARD || m_kind == GOODS_KIND_CARD_FRAGMENT;
}

void EvolutionResultLayer::setCardData(CardVO* card, int fragments)
{
    m_summonCard->setData(card);
    if (m_kind == GOODS_KIND_CARD_FRAGMENT) {
        m_summonCard->showDebrisMask();
        m_summonCard->showDebrisCount(fragments);
    } else {
        // Filled now, though the page is shown only after the flip.
        m_infoPage->setCardData(card);
        m_infoPage->setInbornInfo();
    }
}

// Any kind other than whole equipment is drawn as an equipment fragment.
void EvolutionResultLayer::setEquipPttId(std::uint16_t templateId)
{
    if (m_kind == GOODS_KIND_EQUIP)
        m_summonEquip->setEquipData({.ptt_id = templateId});
    else
        m_summonEquip->setEquipFragmentData({.ptt_id = templateId});
}

void EvolutionResultLayer::onEnter()
{
    GameScreen::onEnter();
    m_movie = CardReveal::playMovie(CardReveal::kOneCardMovie, *m_movieNode);
    m_movie->openBlend(true);
    m_movie->setCompleteListener(this, [this](SequenceSprite*) { _onMovieComplete(); });
}

bool EvolutionResultLayer::onTouchBegan(Touch&)
{
    // Once the movie is gone a touch does nothing, so the flip cannot be started twice.
    if (m_movie)
        _onMovieComplete();
    return false;
}

void EvolutionResultLayer::_onMovieComplete()
{
    // Clears m_movie before the node is removed. The pointer is used unchecked, so the movie must
    // still exist when this is called.
    std::exchange(m_movie, nullptr)->removeFromParent();
    m_lastCard->setVisible(true);
    playTimeline(m_flipNode, showsCard() ? "flipCard" : "flipEquip");
}

void EvolutionResultLayer::_onFlipCardComplete()
{
    // Fragments and equipment stay on the flipped face, as setCardData() fills the page for a
    // whole card only.
    if (m_kind != GOODS_KIND_CARD)
        return;
    m_flipNode->setVisible(false);
    m_infoPage->setVisible(true);
}

void EvolutionResultLayer::goBack()
{
    mvc::send(ModuleNames::CONSOLIDATA, MixNotifications::SHOW_MIX_EVOLUTION);
}

void EvolutionResultLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
