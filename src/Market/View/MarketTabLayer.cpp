/*
 * Builds and plays one board of prize boxes. On entering, the board is drawn at once from the
 * state that MarketMediator holds, or else the group is queried and the day's likely pictures are
 * read ahead until setPassround() builds it. A build lays grey pictures over the slots; breaking a
 * box takes its cover off and gives the picture its colours. What is added hangs in the slots
 * container under a tag base plus the box number from 1, by which breaking, losing, touching and
 * rebuilding find it again. setGroup() has to come before the board enters.
 */
#include "Market/View/MarketTabLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/UI/ShaderSprites.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/PicturePreload.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/ConfigProxy.h"
#include "Market/MarketNotifications.h"
#include "Market/View/MarketMediator.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

#include <algorithm>
#include <iterator>
#include <optional>

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kBoardTouchPriority = -8;
constexpr int kEffectZ = 1000;
// Twenty frames at ten a second make the glass effect last two seconds.
constexpr int kGlassFps = 10, kGlassFrames = 20;
constexpr const char* kGlassBreakPictures = "effects/glass_break/PIC_%02d.png";
constexpr float kGlassPictureWidth = 128;
constexpr float kBurnSeconds = 1, kBurnEaseRate = 1.5f;
constexpr const char* kBurnNoise = "allinternal/fight/dissolveCloud2.png";
constexpr const char* kBreakSound = "420";
constexpr const char* kThirdBoxSound = "430";
constexpr const char* kLoseSound = "440";
// Box numbers divisible by this get kThirdBoxSound: 3 and 6, but not 4.
constexpr int kLoudBoxEvery = 3;
/// A card's picture is this large; an icon is not.
constexpr long kLargePrize = 256L * 256;
constexpr int kLargePrizesAFrame = 1;

// Both the reading ahead and the board take the path from here, so that the texture read early is
// the one looked up later.
std::optional<std::string> goodsPictureFile(int id)
{
    const auto* goods = configRow<qv_res::Goods>(id);
    if (!goods)
        return std::nullopt;
    return fmt::format("UI/common/tongyong_{}zhu.png", ombrel_kbr::textOf(goods->img));
}

Ref<Texture> pictureOfGoods(int id)
{
    const auto file = goodsPictureFile(id);
    return file ? TextureCache::instance().load(*file) : nullptr;
}

/// The card as its large picture shows it, painted once.
Ref<Sprite> pictureOfCard(int templateId)
{
    const CardInfo* info = proxy<ConfigProxy>().cardInfo(templateId);
    if (!info) {
        MarketPrizes::logMissingPrize();
        return nullptr;
    }
    const auto card = CardLayer::createWithLoader();
    if (!card)
        return nullptr;
    const auto vo = make<CardVO>();
    vo->initWithCardInfo(info);
    // The name's flashing is switched off before the data is set, since the card is painted a
    // single time and cannot animate in the picture.
    card->m_nameFlashEnabled = false;
    card->setData(vo, true);
    const auto canvas = make<RenderTexture>(card->contentSize());
    card->setScale(1);
    // Placed at its own anchor offset, the card has its corner on the canvas's origin: a card of
    // 200 by 300 anchored in the middle goes to 100, 150.
    card->setPosition(card->anchorInPoints());
    canvas->paint(card);
    return make<PaintedSprite>(canvas);
}

} // namespace

// Burning

Ref<LoseBurnMovie> LoseBurnMovie::create(DissolveSprite* burning)
{
    auto movie = make<LoseBurnMovie>();
    movie->m_burning = burning;
    return movie;
}

void LoseBurnMovie::begin()
{
    // The tween keeps a bare pointer to this node, which is why both the end of the burn and
    // onExit() stop it.
    runAction(act::eased(act::tween(kBurnSeconds, 0, 1, [this](float value) { _loseBurnUpdate(value); }),
                         ease::in(kBurnEaseRate)));
}

void LoseBurnMovie::_loseBurnUpdate(float value)
{
    if (m_burning)
        m_burning->m_progress = value;
    if (value < 1)
        return;
    stopAllActions();
    if (m_burning)
        m_burning->removeFromParent();
    m_burning = nullptr;
    // Removal comes last: the parent may hold the only reference left to this node, so no member
    // may be touched after it.
    removeFromParent();
}

void LoseBurnMovie::onExit()
{
    stopAllActions();
    Node::onExit();
}

// The board

Node* MarketTabLayer::container(int tag) const
{
    return childByTag(tag);
}

Node* MarketTabLayer::part(int containerTag, int tag) const
{
    Node* holder = container(containerTag);
    return holder ? holder->childByTag(tag) : nullptr;
}

void MarketTabLayer::onEnter()
{
    Layer::onEnter();
    enableTouches(kBoardTouchPriority, true);
    // Set before setPassround(), which checks its count against this.
    m_boxCount = MarketPrizes::boxCountOf(m_group);
    showMarkerOn(1);
    auto& lottery = mediator<MarketMediator>();
    if (const MarketMediator::BoxGroup* known = lottery.group(m_group); known && known->hasArrived) {
        setPassround(known->brokenBoxes, lottery.m_serverTime, false);
    } else {
        NetRequest::sendQueryBazarInfoReq(m_group);
        readPrizesAhead();
    }
}

// The board is built in the frame in which the group's state arrives, a few after the screen opens. Read there, a
// large card's picture took 6 ms of it, and the card's layout and the goods' icons 3 ms more; decoded ahead, uploading
// them still took 1.2 ms. A day that the reply proves wrong costs only the reading.
void MarketTabLayer::readPrizesAhead()
{
    const qv_res::Market* row = MarketPrizes::rowOfTheDay(m_group, Global::serverTime());
    if (!row)
        return;
    std::vector<std::string> pictures;
    for (int box = 1; box <= m_boxCount; ++box) {
        const MarketPrizes::Prize prize = MarketPrizes::prizeOf(*row, box);
        if (prize.kind == GOODS_KIND_ITEM) {
            if (auto file = goodsPictureFile(prize.id))
                pictures.push_back(std::move(*file));
        } else if (prize.kind == GOODS_KIND_CARD) {
            std::ranges::move(CardLayer::picturesWithLayoutOf(prize.id), std::back_inserter(pictures));
        }
    }
    m_prizePictures = make<PicturePreload>();
    m_prizePictures->loadInTurn(pictures, kLargePrize, kLargePrizesAFrame);
}

void MarketTabLayer::onExit()
{
    setTouchEnabled(false);
    Layer::onExit();
}

void MarketTabLayer::setPassround(int brokenBoxes, int serverTime, bool animate)
{
    if (brokenBoxes < 0 || brokenBoxes > m_boxCount)
        return;
    m_brokenBoxes = brokenBoxes;
    // An animated call breaks a single box, the last one counted: going from 2 to 3 breaks box 3
    // and relies on 1 and 2 being open already. The other way redraws the whole board without
    // sound.
    if (animate)
        _breakBox(brokenBoxes, true);
    else
        _initBoxs(MarketPrizes::weekdayOf(serverTime));
}

void MarketTabLayer::clearPrizePictures()
{
    Node* slots = container(kSlots);
    if (!slots)
        return;
    // A copy of the list, because removing a child changes the one being walked.
    const std::vector<Ref<Node>> children = slots->children();
    for (const Ref<Node>& child : children) {
        const int tag = child->tag();
        // The layout's own slots have the tags from 1 upwards in this same container and must
        // stay. The bases for pictures, burning copies and drivers are 100 apart, so kMostBoxes
        // may not exceed 100 without the ranges running into each other.
        const bool added = (tag > kPrizePicture && tag <= kPrizePicture + MarketPrizes::kMostBoxes) ||
                           (tag > kBurningCopy && tag <= kBurningCopy + MarketPrizes::kMostBoxes) ||
                           (tag > kBurnDriver && tag <= kBurnDriver + MarketPrizes::kMostBoxes) ||
                           (tag > kGlassBreak && tag <= kGlassBreak + MarketPrizes::kMostBoxes);
        if (added)
            child->removeFromParent();
    }
}

void MarketTabLayer::_initBoxs(int weekday)
{
    // The board holds what it shows: a card's picture and layout, painted once, go back to the cache's purges.
    const Ref<PicturePreload> read = std::move(m_prizePictures);
    for (const qv_res::Market& row : configTable<qv_res::Market>()) {
        if (!MarketPrizes::isRowOf(row, m_group, weekday))
            continue;
        // A rebuild replaces the pictures; the same row drawn again must not leave a second set beside the first.
        clearPrizePictures();
        // The row is copied, as touches and the price need it after the build. With several
        // matching rows the last one stands; with none the old board stays as it was.
        m_row = row;
        m_hasRow = true;
        m_price = row.money_num;
        for (int box = 1; box <= m_boxCount; ++box) {
            const MarketPrizes::Prize prize = MarketPrizes::prizeOf(row, box);
            openBox(box, prize.kind, prize.id);
            if (Node* cover = part(kCovers, box))
                cover->setVisible(true);
        }
        showMarkerOn(1);
        // The pictures have to be in the slots by now, since breaking a box recolours its picture.
        // With two boxes broken this opens 1 and 2 and leaves the marker on 3.
        for (int box = 1; box <= m_brokenBoxes; ++box)
            _breakBox(box, false);
        for (int box = 1; box <= m_boxCount; ++box)
            if (auto* count = dynamic_cast<Label*>(part(kCounts, box)))
                count->setText(fmt::format("{}", MarketPrizes::prizeOf(row, box).count));
    }
}

// Puts the prize's picture where the slot is, grey until _breakBox() restores it. A prize whose
// picture cannot be had leaves the slot without one, so whoever looks for the tag has to expect
// null.
void MarketTabLayer::openBox(int box, int kind, int id)
{
    Node* slots = container(kSlots);
    Node* slot = part(kSlots, box);
    if (!slots || !slot)
        return;
    Ref<Sprite> picture;
    if (kind == GOODS_KIND_ITEM) {
        const Ref<Texture> texture = pictureOfGoods(id);
        if (!texture)
            return;
        picture = make<Sprite>(texture.get());
        // Places for goods are tagged from 21 and those for cards from 11, so box 3 takes its
        // scale from 23 or 13.
        if (Node* place = part(kGoodsPlaces, kGoodsPlace + box))
            picture->setScale(place->scaleX(), place->scaleY());
    } else if (kind == GOODS_KIND_CARD) {
        picture = pictureOfCard(id);
        if (!picture)
            return;
        if (Node* place = part(kCardPlaces, kCardPlace + box))
            picture->setScale(place->scaleX(), place->scaleY());
    } else {
        // A kind that is neither still gets an empty sprite, so that the tag exists.
        picture = make<Sprite>();
    }
    FilterUtil::setGray(picture);
    picture->setAnchor(slot->anchor());
    picture->setPosition(slot->position());
    slots->addChild(picture, {}, kPrizePicture + box);
}

// A number without a marker hides them all, as can happen after the last box.
void MarketTabLayer::showMarkerOn(int box)
{
    for (int each = 1; each <= MarketPrizes::kMostBoxes; ++each)
        if (Node* marker = part(kMarkers, each))
            marker->setVisible(each == box);
}

// Opens one box. `sound` is false while a board is rebuilt, so that several boxes do not sound at
// once.
void MarketTabLayer::_breakBox(int box, bool sound)
{
    if (Node* cover = part(kCovers, box))
        cover->setVisible(false);
    if (sound)
        playSound(box % kLoudBoxEvery == 0 ? kThirdBoxSound : kBreakSound);
    showMarkerOn(box + 1);
    Node* slots = container(kSlots);
    if (!slots)
        return;
    if (Node* picture = slots->childByTag(kPrizePicture + box))
        FilterUtil::resetToNormalShader(picture);
    Node* slot = part(kSlots, box);
    if (!slot)
        return;
    const auto glass = SequenceSprite::create(kGlassFps, kGlassFrames, kGlassBreakPictures);
    glass->openBlend(false);
    glass->setAnchor(slot->anchor());
    // The effect sits a fifth of the slot's height off its position and is scaled from the
    // picture's width to the slot's: a slot 192 wide and 200 high gives 1.5 times g_scale, with y
    // reduced by 40.
    glass->setPosition(slot->position() - Vec2{0, slot->contentSize().height / 5});
    glass->setScale(slot->contentSize().width / kGlassPictureWidth * Global::g_scale);
    // The effect removes itself when its frames are done, so the board need not keep track of it.
    glass->setCompleteListener(glass.get(), [](SequenceSprite* done) { done->removeFromParent(); });
    slots->addChild(glass, kEffectZ, kGlassBreak + box);
    glass->play();
}

// Works from the count as it was before the failure and lowers it only at the end. The sound plays
// even with nothing to lose.
void MarketTabLayer::lose()
{
    playSound(kLoseSound);
    if (m_brokenBoxes == 0)
        return;
    // The small group loses every prize won; the large one only the last.
    const int firstToBurn = m_group == MarketPrizes::kSmallGroup ? 1 : m_brokenBoxes;
    showMarkerOn(firstToBurn);
    Node* slots = container(kSlots);
    for (int box = firstToBurn; slots && box <= m_brokenBoxes; ++box) {
        auto* picture = slots->childByTag<Sprite>(kPrizePicture + box);
        if (!picture)
            continue;
        FilterUtil::setGray(picture);
        // A fresh copy burns over the original, which has just been turned grey and remains for
        // the next attempt.
        const auto burning = make<DissolveSprite>(picture->texture());
        burning->initDissolveTexture(kBurnNoise);
        burning->setScale(picture->scaleX(), picture->scaleY());
        burning->setAnchor(picture->anchor());
        burning->setPosition(picture->position());
        // A burn may still be running from an earlier loss; its copy and driver go first, so that
        // each tag names one node.
        slots->removeChildByTag(kBurningCopy + box);
        slots->removeChildByTag(kBurnDriver + box);
        slots->addChild(burning, {}, kBurningCopy + box);
        FilterUtil::setDissolve(burning);
        const auto driver = LoseBurnMovie::create(burning);
        slots->addChild(driver, {}, kBurnDriver + box);
        driver->begin();
    }
    // With three boxes broken, the small group burns 1 to 3 and goes back to 0, while the large
    // group burns box 3 and goes back to 2.
    m_brokenBoxes = m_group == MarketPrizes::kSmallGroup ? 0 : std::max(m_brokenBoxes - 1, 0);
}

// Back to an unbroken board without building it again: the row and the pictures stay, and only
// colours, covers and marker are reset. Unlike lose(), it burns nothing.
void MarketTabLayer::clearBox()
{
    m_brokenBoxes = 0;
    showMarkerOn(1);
    for (int box = 1; box <= m_boxCount; ++box) {
        if (Node* slots = container(kSlots))
            if (Node* picture = slots->childByTag(kPrizePicture + box))
                FilterUtil::setGray(picture);
        if (Node* cover = part(kCovers, box))
            cover->setVisible(true);
    }
    stopAllActions();
}

void MarketTabLayer::showThisTab()
{
    // Before the first build the row is still empty and the price sent is 0.
    mvc::send(ModuleNames::MARKET, MarketNotifications::CHANGE_PRICE, m_row.money_num);
}

bool MarketTabLayer::onTouchBegan(Touch& touch)
{
    // A hidden board declines the touch, so that something visible can have it.
    if (!isVisibleInTree())
        return false;
    Node* slots = container(kSlots);
    for (int box = 1; slots && box <= m_boxCount; ++box) {
        // The pictures are what is hit, not the slots, so a box without a picture does not answer.
        // A covered box does: its prize may be looked at before it is won.
        Node* picture = slots->childByTag(kPrizePicture + box);
        if (picture && picture->containsWorldPoint(touch.location())) {
            _showItemInfo(box);
            return true;
        }
    }
    return false;
}

void MarketTabLayer::_showItemInfo(int box)
{
    const MarketPrizes::Prize prize = MarketPrizes::prizeOf(m_row, box);
    if (prize.kind == GOODS_KIND_CARD) {
        mvc::send(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET_CARD, prize.id);
        // Either display closes the other, so that a card and a goods panel are not up together.
        mvc::send(ModuleNames::MARKET, MarketNotifications::HIDE_MARKET_GOODS_INFO);
    } else {
        // Only a pointer to this board's row goes out. The next build overwrites that row and it
        // ends with the board, so a receiver must not rely on it for longer.
        const MarketGoodsInfo info{.row = &m_row, .index = box};
        mvc::send(ModuleNames::MARKET, MarketNotifications::SHOW_MARKET_GOODS_INFO, info);
        mvc::send(ModuleNames::MARKET, MarketNotifications::HIDE_MARKET_CARD);
    }
}
