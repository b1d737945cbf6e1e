/*
 * Plays the reveal of a draw as a chain of timed steps, with separate paths for one result and for
 * several. After the movie, a single result flips through a timeline of the layout, whose end
 * emits the complete signal. Several results are dealt as pairs of a hidden face and a visible
 * back, turned over, and folded into a pile before the same signal is emitted. Faces and backs
 * share the index of their result, and all steps of the longer path rely on that order.
 */
#include "Consolidate/View/SummonResultAM.h"

#include "Common/UI/Cards/RewardCards.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/View/CardReveal.h"
#include "Main/Game.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"

using namespace engine;

namespace {

constexpr const char* kOneMovieSound = "450";
constexpr const char* kFlipSound = "460";
constexpr const char* kManyMovieSound = "470";
constexpr const char* kDealSound = "480";
constexpr const char* kFoldSound = "490";

constexpr int kTouchPriority = 1;
constexpr int kFaceZ = 1, kBackZ = 2, kLastCardZ = 100;
constexpr int kStarsForLight = 5, kLandStarsForLight = 4;
constexpr float kEquipCardScale = 0.225f;
constexpr float kPileDrop = 50;

/// The first cards take their turns from left to right, and the rest come back from the right.
constexpr int kEarlyCards = 5;
constexpr float kSecondsPerCard = 0.1f;
constexpr float kFlipSecondsPerLateCard = 0.08f;
constexpr float kCardMoveSeconds = 0.15f;
constexpr float kDealSeconds = 1.5f;
constexpr float kLastCardStaySeconds = 0.3f;
constexpr float kLightFadeSeconds = 0.3f;
constexpr float kLightTurnSeconds = 2;
constexpr float kLookSeconds = 4;
constexpr float kFoldSeconds = 0.4f;

Ref<Node> makeFace(const SummonVO& result, float cardScale)
{
    // Equipment and its like have a widget of another size, so they take a fixed scale and ignore
    // cardScale.
    if (result.m_card) {
        const auto card = RewardCards::cardLayer(*result.m_card);
        card->setScale(cardScale);
        return card;
    }
    const auto item = EquipCardLayer::create();
    showSummonedItem(*item, result);
    item->setScale(kEquipCardScale);
    return item;
}

} // namespace

void showSummonedItem(EquipCardLayer& widget, const SummonVO& result)
{
    // Whatever is neither equipment nor a scroll is shown as an equipment fragment, so a result
    // that holds a card must not be passed here.
    if (result.m_kind == SummonVO::Kind::Equipment)
        widget.setEquipData(result.m_equipment);
    else if (result.m_kind == SummonVO::Kind::Scroll)
        widget.setScrollData(result.m_scroll);
    else
        widget.setEquipFragmentData(result.m_equipFragment);
    widget.setFree(result.m_isFree);
}

Ref<SummonResultAM> SummonResultAM::create(Results results, LotteryType type)
{
    if (results.empty())
        return nullptr;
    // The layout is picked by the number of results, so this must run before they are moved into
    // the layer. bind() has already run by then and can't ask isMany(), which is why the members
    // of both layouts are optional there.
    const auto layer = readLayout<SummonResultAM, EquipCardLayer, CardLayer>(
        results.size() > 1 ? "card_summon_result_am_ten.ccbi" : "card_summon_result_am.ccbi");
    if (layer) {
        layer->m_results = std::move(results);
        layer->m_starsForLight = type == LotteryType::Land ? kLandStarsForLight : kStarsForLight;
        layer->enableTouches(kTouchPriority);
    }
    return layer;
}

void SummonResultAM::bind(Binder& layout)
{
    layout.member("movieNode", m_movieNode);
    layout.member("lastCardSprite", m_lastCard);

    // For one result.
    layout.optional().member("summonCard", m_summonCard);
    layout.optional().member("equipCardLayer", m_equipCard);
    // The flip timeline calls this at its end, which is how the path for one result reports that
    // it is done.
    layout.optional().selector("onFlipComplete", [this] { m_completeSignal.emit(); });

    // For several.
    layout.optional().member("cardBackSprite", m_cardBack);
    layout.optional().member("lightNode", m_light);
    layout.optional().member("clickArea", m_clickArea);
    layout.optional().member("topCard", m_topCard);
    layout.optional().member("leftCard", m_leftCard);
    layout.optional().member("bottomCard", m_bottomCard);
}

void SummonResultAM::onEnter()
{
    stopMusic();
    Layer::onEnter();
    m_movie = CardReveal::playMovie(isMany() ? CardReveal::kManyCardsMovie : CardReveal::kOneCardMovie, *m_movieNode);
    // The movie's own end and a touch that skips it lead to the same method.
    m_movie->setCompleteListener(this, [this](SequenceSprite*) { _onMovieComplete(); });
    playSound(isMany() ? kManyMovieSound : kOneMovieSound);
}

void SummonResultAM::onExit()
{
    Layer::onExit();
    stopAllEffects();
    playSound(kHomeMusic);
}

bool SummonResultAM::onTouchBegan(Touch& touch)
{
    // isMany() comes first because a layout for one result need not have a click area. The area
    // only matters for folding and for claiming the touch: while the movie plays, a touch anywhere
    // skips it.
    const bool onCards = isMany() && m_clickArea->containsWorldPoint(touch.location());
    if (m_movie)
        _onMovieComplete();
    else if (onCards)
        _foldCardsSimple();
    return onCards;
}

void SummonResultAM::_onMovieComplete()
{
    // Clearing m_movie first makes the next touch count as a wish to fold, not as another skip.
    std::exchange(m_movie, nullptr)->removeFromParent();
    m_lastCard->setVisible(true);
    if (isMany())
        _showMainCard();
    else
        flipOne();
}

void SummonResultAM::flipOne()
{
    const SummonVO& result = *m_results.front();
    if (result.m_card)
        m_summonCard->setData(result.m_card);
    else
        showSummonedItem(*m_equipCard, result);
    playSound(kFlipSound);
    playTimeline(this, result.m_card ? "flipCard" : "flipEquip");
}

void SummonResultAM::_showMainCard()
{
    playSound(kDealSound);
    // Deals all cards before the timers below start, so that _showTenFlipSimple finds a back and a
    // face for each result.
    for (int i = 0; i < std::ssize(m_results); ++i)
        deal(i);
    m_lastCard->setZOrder(kLastCardZ);
    // The card left by the movie stays for 0.3 s and fades over the other 1.2 s, so it is gone
    // when the turning starts at 1.5 s.
    m_lastCard->runAction(
        act::sequence({act::delay(kLastCardStaySeconds), act::fadeOut(kDealSeconds - kLastCardStaySeconds)}));
    // These steps run on the layer itself, so its stopAllActions() cancels the ones still to come
    // when a touch folds the cards early. Untouched, the cards begin to turn at 1.5 s and fold at
    // 5.5 s.
    runAction(act::sequence({act::delay(kDealSeconds), act::call(this, &SummonResultAM::_showTenFlipSimple),
                             act::delay(kLookSeconds), act::call(this, &SummonResultAM::_foldCardsSimple)}));
}

void SummonResultAM::deal(int index)
{
    const SummonVO& result = *m_results[index];
    const Vec2 place = placeOf(index);
    // Only whole cards get a light, from 4 stars in a land summon and from 5 in the others.
    // Fragments get none, however many stars they have.
    if (result.m_card && !result.m_card->m_isFragment && result.m_card->m_star >= m_starsForLight)
        addLight(place);

    const auto face = m_faces.emplace_back(makeFace(result, m_topCard->scale()));
    face->setPosition(place);
    // The face waits unseen at its final place while the back travels there from the deck.
    face->setVisible(false);
    addChild(face, kFaceZ);

    const auto back = m_cardBacks.emplace_back(make<Sprite>(m_cardBack->texture()));
    back->setPosition(m_cardBack->position());
    back->setScale(0);
    addChild(back, kBackZ);
    back->runAction(act::sequence(
        {act::delay(turnOf(index, kSecondsPerCard)), CardReveal::glide(kCardMoveSeconds, place, m_topCard->scale())}));
}

Vec2 SummonResultAM::placeOf(int index) const
{
    // Fills two rows, using the left and bottom cards of the layout only to measure the steps. Of
    // ten results, index 7 falls in column 7 % 5 = 2 and row 7 / 5 = 1. With fewer than two
    // results, columns would be 0 and the division would fail.
    const int columns = static_cast<int>(m_results.size()) / 2;
    const Vec2 origin = m_topCard->position();
    const int column = index % columns, row = index / columns;
    return {origin.x + column * (m_leftCard->position().x - origin.x),
            origin.y + row * (m_bottomCard->position().y - origin.y)};
}

float SummonResultAM::turnOf(int index, float secondsPerLateCard) const
{
    // Of ten cards dealt at 0.1 s each, index 4 starts at 0.4 s, then index 9 at (10 - 9 + 5 - 1)
    // * 0.1 = 0.5 s, and index 5 comes last at 0.9 s. When turned at 0.08 s per late card, index 9
    // starts at 0.4 s and index 5 at 0.72 s.
    return index < kEarlyCards ? index * kSecondsPerCard
                               : (std::ssize(m_results) - index + kEarlyCards - 1) * secondsPerLateCard;
}

void SummonResultAM::addLight(Vec2 place)
{
    const auto light = m_lights.emplace_back(make<Sprite>(m_light->texture()));
    light->setPosition(place);
    // Stays transparent during the deal, so that the light does not betray a good card before it
    // is turned.
    light->setOpacity(0);
    addChild(light);
}

void SummonResultAM::_showTenFlipSimple()
{
    for (int i = 0; i < std::ssize(m_faces); ++i) {
        const float turn = turnOf(i, kFlipSecondsPerLateCard);
        // Back and face share one delay: the back narrows to nothing while the face widens from
        // nothing, which looks like a turn.
        m_cardBacks[i]->runAction(
            act::sequence({act::delay(turn), act::scaleTo(kCardMoveSeconds, 0, m_topCard->scale())}));
        m_faces[i]->setVisible(true);
        m_faces[i]->setScaleX(0);
        // Only the width was set to 0, so scaleY() still holds the full scale to grow back to.
        m_faces[i]->runAction(act::sequence({act::delay(turn), act::scaleTo(kCardMoveSeconds, m_faces[i]->scaleY())}));
    }
    for (Node* light : m_lights) {
        light->runAction(act::fadeIn(kLightFadeSeconds));
        light->runAction(act::forever(act::rotateBy(kLightTurnSeconds, 360)));
    }
}

void SummonResultAM::_foldCardsSimple()
{
    // Both a touch and the timer lead here, and later touches may follow. The flag keeps the fold
    // and its signal to a single run.
    if (std::exchange(m_isFolding, true))
        return;
    // A touch may come before the cards have been turned over.
    stopAllActions();
    m_lastCard->setVisible(false);
    for (int i = 0; i < std::ssize(m_faces); ++i) {
        m_cardBacks[i]->setVisible(false);
        m_faces[i]->setVisible(true);
    }
    playSound(kFoldSound);
    CardReveal::fold(m_faces, {contentSize().width / 2, contentSize().height / 2 - kPileDrop});
    // The signal waits 0.4 s for the fold, because the listener may remove this layer.
    runAction(act::sequence({act::delay(kFoldSeconds), act::call(this, [this] { m_completeSignal.emit(); })}));
}
