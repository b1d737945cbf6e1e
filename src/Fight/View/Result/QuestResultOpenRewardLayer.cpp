/*
 * Lets the player pick a chest, asks the server for its contents and shows them flying out. A
 * click goes through request(), which sends the pick and remembers its animations; the reply
 * arrives in setData(), which plays the opening sequence. From there onPlayComplete() runs the
 * burst, and a frame of the burst calls animationTrige(), which builds the items and deals them
 * into a row. m_requesting holds back further picks, and m_rewardReceived decides whether a touch
 * ends the screen.
 */
#include "Fight/View/Result/QuestResultOpenRewardLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Amounts.h"
#include "Common/UI/Cards/EquipCardLayer.h"
#include "Common/UI/Cards/RewardCards.h"
#include "Common/UI/FittedRow.h"
#include "Common/UI/QActions.h"
#include "Common/UI/SequenceSprite.h"
#include "Fight/FightNotifications.h"
#include "Fight/FightSounds.h"
#include "Fight/Model/RoundProxy.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "engine/base/Clock.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"
#include "proto/dungeon.h"

#include <algorithm>
#include <iterator>

using namespace engine;
using namespace qv_proto;

namespace {

constexpr float kRequestTimeOut = 3;
// Counted over all kinds of item together, not for each kind.
constexpr std::size_t kMaxItems = 9;
constexpr int kAgateKeysPerGoldKey = 3;
constexpr int kAgateKeyMallRow = 59, kGoldKeyMallRow = 60;
// The back of item i carries the tag 200 + i, by which addNewCard() finds the earlier ones again.
constexpr int kCardBackTag = 200, kCardBackZOrder = 200;
constexpr float kEquipCardScale = 1.3444136f;
constexpr float kFlight = 0.3f; ///< Of one item, and the next one follows it.

bool isElite()
{
    return proxy<RoundProxy>().m_fightType == FightType::Elite;
}

bool isLargeChestFree()
{
    return !proxy<EliteQuestProxy>().m_useFreeGoldLarge;
}

int agateKeys()
{
    return proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kAgateKey);
}

// While the large chest is free no key is needed, so this is false even when the player owns none.
bool lacksGoldKey()
{
    return !isLargeChestFree() && proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kGoldKey) == 0;
}

// A row that the configuration lacks makes the call do nothing.
void offerKey(int mallRow)
{
    if (const auto* row = configRow<qv_res::GoodsMall>(mallRow))
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_ITEM_BUY, row);
}

// The click handlers look at no balance themselves; a disabled button is what holds back a pick
// that can't be paid.
void showPrice(Label* label, Button* button, int moneyType, int price)
{
    const bool isAffordable = Purse::canAfford(moneyType, price);
    showCost(label, price, isAffordable, label->color());
    button->setEnabled(isAffordable);
}

// Fills the list in the order cards, card fragments, equipment, equipment fragments, scrolls,
// until it holds kMaxItems. With 6 cards and 5 card fragments, all the cards and the first 3
// fragments are shown. Records with a zero ptt_id count as empty, and a layer that could not be
// made takes up no place.
std::vector<Ref<Node>> itemsOf(const DungeonRewardAck& ack)
{
    std::vector<Ref<Node>> items;
    const auto addEach = [&](auto records, auto layerOf) {
        for (const auto& record : records)
            if (record.ptt_id != 0 && items.size() < kMaxItems)
                if (const Ref<Node> layer = layerOf(record))
                    items.push_back(layer);
    };
    const auto equipCard = [](auto fill) {
        // The inner function captures fill by value, because the parameter is gone by the time
        // addEach() calls it.
        return [fill](const auto& record) {
            const auto layer = EquipCardLayer::create();
            if (layer) {
                fill(*layer, record);
                layer->setScale(kEquipCardScale);
            }
            return layer;
        };
    };
    // The chest's row is small, and stays: the name stays on a card or fragment, as on the equipment beside it.
    const auto namedForGood = [](engine::Ref<CardLayer> layer) {
        if (layer)
            layer->keepCardNameShown();
        return layer;
    };
    addEach(ack.each_cards(),
            [&](const Card& card) { return namedForGood(RewardCards::cardLayer(*CardVO::fromServer(card))); });
    addEach(ack.each_card_fragments(),
            [&](const auto& fragment) { return namedForGood(RewardCards::fragmentLayer(fragment)); });
    addEach(ack.each_equipments(), equipCard([](auto& layer, const auto& item) { layer.setEquipData(item); }));
    addEach(ack.each_equip_fragments(),
            equipCard([](auto& layer, const auto& item) { layer.setEquipFragmentData(item); }));
    addEach(ack.each_scrolls(), equipCard([](auto& layer, const auto& item) { layer.setScrollData(item); }));
    return items;
}

/// What itemsOf() reads to make them.
std::vector<std::string> picturesOf(const DungeonRewardAck& ack)
{
    std::vector<std::string> pictures;
    const auto addEach = [&](auto records, auto picturesOfOne) {
        for (const auto& record : records)
            if (record.ptt_id != 0)
                std::ranges::move(picturesOfOne(record.ptt_id), std::back_inserter(pictures));
    };
    addEach(ack.each_cards(), &CardLayer::picturesWithLayoutOf);
    addEach(ack.each_card_fragments(), &CardLayer::picturesWithLayoutOf);
    addEach(ack.each_equipments(), &EquipCardLayer::picturesOf);
    addEach(ack.each_equip_fragments(), &EquipCardLayer::picturesOf);
    return pictures;
}

/// A row of cards that is centred in its box, and shrinks to fit it. A card back fills half of its place.
struct CardRow {
    // When the row leaves a place its full width, the scale is 252 / 1008 = 0.25; a place squeezed
    // to 126 gives 0.125. Global::g_scale is in both terms and cancels out.
    static constexpr float kPlaceWidth = 252, kGap = 20, kCardBackWidth = 1008;

    CardRow(const Rect& box, int count)
        : fit(FittedRow::of(count, box.size.width, kPlaceWidth * Global::g_scale, kGap * Global::g_scale)),
          scale(fit.width / (kCardBackWidth * Global::g_scale)),
          origin{box.minX(), box.center().y}
    {}
    Vec2 place(int index) const { return origin + Vec2{fit.firstX + fit.step * static_cast<float>(index), 0}; }

    // Must stay declared ahead of scale: members are initialised in the order of declaration, and
    // scale is computed from fit.width.
    FittedRow fit;
    float scale;
    Vec2 origin;
};

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// DungeonRewardAck, and the unique_ptr needs the complete type to delete it.
QuestResultOpenRewardLayer::QuestResultOpenRewardLayer() = default;
QuestResultOpenRewardLayer::~QuestResultOpenRewardLayer() = default;

void QuestResultOpenRewardLayer::bind(Binder& layout)
{
    layout.member("cardsBox", m_cardsBox);
    layout.member("cardCountTxt", m_cardCount);
    layout.member("backCardPos", m_backCardPos);
    layout.member("image", m_image);
    layout.member("imageBox", m_imageBox);
    // An empty Chest takes the defaults of the struct, which are the free lottery and its own pair
    // of timelines.
    layout.selector("onNormalClick", [this] { requestGuided({}); });
    layout.selector("onPlayComplete", &QuestResultOpenRewardLayer::onPlayComplete);

    // These names are not in all the layouts, so the members may stay null. Test them before use,
    // as onEnter() does with the two buttons and checkEliteKey() with the agate price.
    Binder variant = layout.optional();
    variant.member("stoneButton", m_stoneButton);
    variant.member("goldButton", m_goldButton);
    variant.member("reStone", m_firstPrice);
    variant.member("reGold", m_secondPrice);
    variant.member("reAgateKeyNum", m_agateKeyPrice);
    variant.member("reGoldKeyNum", m_goldKeyPrice);
    variant.member("firstFreeTips", m_firstFreeTips);
    variant.member("threeAgateInsteadTips", m_threeAgateTips);
    variant.selector("onSilverClick", &QuestResultOpenRewardLayer::onSilverClick);
    variant.selector("onGoldClick", &QuestResultOpenRewardLayer::onGoldClick);
    variant.selector("onAgateKeyClick", &QuestResultOpenRewardLayer::onAgateKeyClick);
    variant.selector("onGoldKeyClick", &QuestResultOpenRewardLayer::onGoldKeyClick);
}

void QuestResultOpenRewardLayer::onEnter()
{
    // Before the buttons enter, so that they come first.
    enableTouches(Control::kDefaultTouchPriority, false);
    Layer::onEnter();
    const auto& round = proxy<RoundProxy>();
    if (round.m_isFirstClear)
        m_cardCount->setText("1");
    m_backCardPos->setVisible(false);

    const auto* plot = configRow<qv_res::Plot>(round.m_stageId);
    if (!plot)
        return;
    // The stage's plot row decides how the chests are paid for: keys when isKeyOpen is set,
    // otherwise money, with the prices depending on whether the fight is an elite one.
    if (plot->isKeyOpen)
        checkEliteKey();
    else if (m_stoneButton && m_goldButton)
        isElite() ? checkEliteState(*plot) : checkNormal(*plot);
    reportScreenOpened(SceneId::QuestReward);
}

void QuestResultOpenRewardLayer::checkNormal(const qv_res::Plot& plot)
{
    showPrice(m_firstPrice, m_stoneButton, MONEY_STONE, plot.useStone);
    showPrice(m_secondPrice, m_goldButton, MONEY_GOLD, plot.useGold);
    Director::instance().runningScene()->runAction(ScreenShake::create(0.5f, 7 * Global::g_scale));
    stopAllEffects();
    playSound(FightSounds::kChestAppears);
}

// Both chests cost gold here, unlike in checkNormal(), where the first is paid in stone. A free
// large chest is priced at 0.
void QuestResultOpenRewardLayer::checkEliteState(const qv_res::Plot& plot)
{
    m_firstFreeTips->setVisible(isLargeChestFree());
    showPrice(m_firstPrice, m_stoneButton, MONEY_GOLD, plot.useGold);
    showPrice(m_secondPrice, m_goldButton, MONEY_GOLD, isLargeChestFree() ? 0 : plot.useBigGold);
}

// Recomputes everything from the current key counts, so it can be repeated whenever they may have
// changed. The test for the price label makes it harmless in the layouts without keys, where
// onTouchBegan() calls it too.
void QuestResultOpenRewardLayer::checkEliteKey()
{
    if (!m_agateKeyPrice)
        return;
    const bool agatesSuffice = agateKeys() >= kAgateKeysPerGoldKey;
    showCost(m_agateKeyPrice, 1, agateKeys() > 0, colors::Black);
    // With the free chest used up, no gold key and 3 agate keys, the price shows as payable and
    // the tip about agates appears. With 2 agate keys it shows as not payable, and there is no
    // tip.
    showCost(m_goldKeyPrice, isLargeChestFree() ? 0 : 1, !lacksGoldKey() || agatesSuffice, colors::Black);
    m_firstFreeTips->setVisible(isLargeChestFree());
    m_threeAgateTips->setVisible(lacksGoldKey() && agatesSuffice);
}

// The same button stands for a different chest in each mode: medium in an elite fight, small
// otherwise. onGoldClick() is likewise one size larger in an elite fight.
void QuestResultOpenRewardLayer::onSilverClick()
{
    requestGuided({isElite() ? DUNGEON_LOTTERY_MEDIUM : DUNGEON_LOTTERY_SMALL, "yaoshi2", "guang2"});
}

void QuestResultOpenRewardLayer::onGoldClick()
{
    requestGuided({isElite() ? DUNGEON_LOTTERY_LARGE : DUNGEON_LOTTERY_MEDIUM, "yaoshi3", "guang3"});
}

void QuestResultOpenRewardLayer::onAgateKeyClick()
{
    if (agateKeys() == 0)
        offerKey(kAgateKeyMallRow);
    else
        request({DUNGEON_LOTTERY_MEDIUM, "yaoshi2_key", "guang2"});
}

void QuestResultOpenRewardLayer::onGoldKeyClick()
{
    // Offers the shorter way to a large chest. With 2 agate keys a single further one makes up the
    // 3, so that is offered; with 0 or 1 it is the gold key.
    if (lacksGoldKey() && agateKeys() < kAgateKeysPerGoldKey)
        offerKey(agateKeys() == kAgateKeysPerGoldKey - 1 ? kAgateKeyMallRow : kGoldKeyMallRow);
    else
        request({DUNGEON_LOTTERY_LARGE, "yaoshi3_key", "guang3"});
}

bool QuestResultOpenRewardLayer::request(const Chest& chest)
{
    // A little more than the connection waits for a reply, which counts from when it writes the request.
    constexpr int kPatienceMs = NetRequest::kReplyWaitMs + 200;
    // The lock is taken before anything is sent. It is released by the timer after kRequestTimeOut
    // seconds if no reply has come, and stays for good once setData() has run.
    if (std::exchange(m_requesting, true))
        return false;
    scheduleOnce(&QuestResultOpenRewardLayer::onSendRequestTimeOut, kRequestTimeOut);
    // Meanwhile the connection lets no second pick through, so the reply that comes opens the first chest.
    if (const std::int64_t now = Clock::instance().steadyMs(); now >= m_chestDueMs) {
        m_chest = chest;
        m_chestDueMs = now + kPatienceMs;
    }
    const auto& round = proxy<RoundProxy>();
    NetRequest::sendDungeonReward(round.m_dungeonId, round.m_stageId, chest.type);
    return true;
}

// Reports the touch only if the request went out, so repeated clicks during a pending one are not
// counted.
void QuestResultOpenRewardLayer::requestGuided(const Chest& chest)
{
    if (request(chest))
        reportGuidedTouch();
}

// Keeps its own copy of the reply, since the items are built from it some frames after this call
// has returned.
void QuestResultOpenRewardLayer::setData(const DungeonRewardAck& ack)
{
    // Without this the timer could still clear m_requesting and let the player pick again after
    // the chest has been won.
    unschedule(&QuestResultOpenRewardLayer::onSendRequestTimeOut);
    // From now on a touch ends the screen, even if the contents are still flying.
    m_rewardReceived = m_requesting = true;
    // The reply's frame would read a large card's picture, 6 ms; the chest shakes for some frames before it opens.
    m_reward = std::make_unique<DungeonRewardAck>(ack);
    TextureCache::instance().decodeAhead(picturesOf(ack), this);
    playTimeline(this, m_chest.openSequence);
}

// Replaces the chest's picture with the burst. Both signals are connected before play(), so that
// neither the early trigger frame nor the completion can be missed.
void QuestResultOpenRewardLayer::onPlayComplete()
{
    m_image->setVisible(false);
    const auto burst = SequenceSprite::create(4, 5, "effects/fight_result_open_box/PIC_%02d.png");
    burst->m_releaseFrameTexture = burst->m_keepLastFrame = true;
    burst->setScale(Global::g_scale);
    burst->m_triggerFrame = 1;
    burst->triggered.connect(this, &QuestResultOpenRewardLayer::animationTrige);
    burst->completed.connect(this, [this](auto&&...) { playTimeline(this, m_chest.lightSequence); });
    m_imageBox->addChild(burst);
    burst->play();

    const auto glow = Sprite::create("allinternal/fight/sansuo.png");
    glow->setOpacity(0);
    glow->runAction(act::fadeIn(1.2f));
    m_imageBox->addChild(glow);
}

void QuestResultOpenRewardLayer::animationTrige()
{
    playSound(FightSounds::kChestOpens);
    m_rewardItems = m_reward ? itemsOf(*m_reward) : std::vector<Ref<Node>>{};
    // All the items are queued in this one frame; the delays in addNewCard() spread them out. The
    // calls must run upwards from 0, because each one looks up the backs that the earlier ones
    // added.
    for (int index = 0; index < std::ssize(m_rewardItems); ++index)
        addNewCard(index);
}

/// The item flies out face down, while those before it make room.
void QuestResultOpenRewardLayer::addNewCard(int index)
{
    // The row is laid out for the items landed so far plus this one. The third item, index 2,
    // waits 0.6 s, and then the first two move to their places in a row of three.
    const CardRow row(m_cardsBox->boundingBox(), index + 1);
    const auto wait = act::delay(kFlight * static_cast<float>(index));
    for (int earlier = 0; earlier < index; ++earlier) {
        const auto makeRoom = act::spawn({act::moveTo(0.15f, row.place(earlier)), act::scaleTo(0.75f, row.scale)});
        // Each sequence needs its own copy of the delay, as a running action keeps its own
        // progress.
        childByTag(kCardBackTag + earlier)->runAction(act::sequence({wait->clone(), makeRoom}));
    }

    const auto back = Sprite::create("UI/all_card/tongyong_dakakongka.png");
    back->setVisible(false);
    back->setPosition(m_backCardPos->position());
    back->setScale(0.1f);
    addChild(back, kCardBackZOrder, kCardBackTag + index);
    Node* item = m_rewardItems[index];
    item->setAnchor({0, 0});
    item->setPosition(0, 0);
    // The negative order puts the item behind the back, so it comes into view when the back fades.
    back->addChild(item, -2);

    // Item 2 sets off at 0.6 s, lands at 0.9 s, starts to turn visible at 1.5 s and has lost its
    // back at 1.8 s.
    const auto flight = act::spawn({act::scaleTo(kFlight, row.scale), act::moveTo(kFlight, row.place(index))});
    back->runAction(act::sequence({wait, act::show(), act::eased(flight, ease::out(2.5f)),
                                   act::call(this, &QuestResultOpenRewardLayer::addCardCount), act::delay(0.6f),
                                   act::fadeOut(0.3f)}));
}

// Runs as each item lands, so the number keeps pace with the row. After a first clear it reads
// 1+1, 1+2 and so on, following the 1 set in onEnter().
void QuestResultOpenRewardLayer::addCardCount()
{
    m_cardCount->setText(formatText(proxy<RoundProxy>().m_isFirstClear ? "1+%d" : "%d", ++m_landedCount));
}

bool QuestResultOpenRewardLayer::onTouchBegan(Touch&)
{
    // Clearing the flag as it is read makes sure that the completion is sent once.
    if (!std::exchange(m_rewardReceived, false)) {
        // A key may have been bought meanwhile.
        checkEliteKey();
        return false;
    }
    stopAllEffects();
    mvc::send(ModuleNames::FIGHT, FightNotifications::SHOW_RESULT_OPEN_BOX_COMPLETE);
    removeFromParent();
    return true;
}
