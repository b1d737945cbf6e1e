/*
 * Lists what a won fight has brought: cards dealt into slots, experience and money counting up,
 * stars and equipment icons. setData() keeps the reply and starts all of these, and they then run
 * side by side as actions. The experience count drives the bar through showXpRewardMovie(), which
 * calls passLevel() whenever the bar fills and so opens the level-up screen over the list.
 * m_canClose tells whether a touch may end the list, and close() reports to the fight module
 * before removing the layer.
 */
#include "Fight/View/Result/ResultListLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/EquipCardLayer.h"
#include "Common/UI/Cards/RewardCards.h"
#include "Common/Util/Layouts.h"
#include "Fight/FightNotifications.h"
#include "Fight/FightSounds.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/Result/LevelupLayer.h"
#include "Main/Game.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widget/Control.h"

using namespace engine;

namespace {

constexpr float kCountUpSeconds = 3;
/// Of the nodes that mark where the first star goes.
constexpr int kFullStarTag = 1001, kEmptyStarTag = 2001;
constexpr float kStarInterval = 0.3f;
constexpr float kStarRiseWithoutGold = 17;
constexpr int kRoomyIconCount = 5;

Ref<Action> slowingDown(Ref<Action> action)
{
    return act::eased(std::move(action), ease::out(0.5f));
}

/// The slot's opacity says how bright the card is.
void fillSlot(ColorLayer& slot, Node* card)
{
    // The card is fitted by its width alone, so its height follows its own proportions.
    const Size size = slot.contentSize();
    card->setScale(size.width / card->contentSize().width);
    card->setPosition(size.center());
    slot.addChild(card);
    // A black veil over the card stands in for dimming it: a slot at full opacity gets a clear
    // veil, one that is 55 below it gets a veil of alpha 55. The slot's opacity must be read here,
    // before the next line clears it.
    slot.addChild(make<ColorLayer>(colors::Black.withAlpha(Node::kOpaque - slot.opacity()), size));
    slot.setOpacity(0);
}

void dealFrom(Node& slot, Vec2 origin, float originScale, float delay)
{
    // The targets are taken from where the slot stands now, so this has to be built before the
    // slot is moved to the origin.
    const auto deal =
        act::spawn({act::scaleTo(0.3f, slot.scale()), act::eased(act::moveTo(0.3f, slot.position()), ease::out(3))});
    slot.setPosition(origin);
    slot.setScale(originScale);
    slot.runAction(act::sequence({act::delay(delay), deal}));
}

std::vector<Ref<EquipIconInfoLayer>> iconsOf(const qv_proto::DungeonRewardAck& ack)
{
    std::vector<Ref<EquipIconInfoLayer>> icons;
    const auto addEach = [&](auto records, auto fill) {
        for (const auto& record : records)
            if (const auto icon = EquipIconInfoLayer::createEquipIconInfoLayer())
                std::invoke(fill, *icons.emplace_back(icon), record);
    };
    addEach(ack.each_equipments(), &EquipIconInfoLayer::setEquipData);
    addEach(ack.each_equip_fragments(), &EquipIconInfoLayer::setEquipFragmentData);
    addEach(ack.each_scrolls(), &EquipIconInfoLayer::setScrollData);
    return icons;
}

} // namespace

void ResultListLayer::bind(Binder& layout)
{
    layout.member("cardBox", m_cardBox);
    layout.member("levelLabel", m_levelLabel);
    layout.member("xpBar", m_xpBar);
    layout.member("expLabel", m_expLabel);
    layout.member("expDbLabel", m_expMultipleLabel);
    // The layout's names differ from the members': its goldLabel shows silver, while the zijing
    // nodes show gold.
    layout.member("goldLabel", m_silverLabel);
    layout.member("stoneLabel", m_stoneLabel);
    layout.member("zijingNode", m_goldNode);
    layout.member("zijingLabel", m_goldLabel);
    layout.member("eliteStarNode", m_starNode);
    layout.member("expNpde", m_expNode);
    layout.member("expBox", m_equipBox);
}

void ResultListLayer::onEnter()
{
    Layer::onEnter();
    enableTouches(Control::kDefaultTouchPriority, false);
    setKeypadEnabled(true);
}

void ResultListLayer::onTransitionFinished()
{
    playSound(FightSounds::kResultList);
}

void ResultListLayer::onExit()
{
    Layer::onExit();
    stopAllEffects();
}

bool ResultListLayer::onTouchBegan(Touch&)
{
    // The touch is claimed either way, so an early one does nothing rather than reach what lies
    // beneath.
    if (m_canClose)
        close();
    return true;
}

void ResultListLayer::onBackKey()
{
    // While a popup such as the level-up screen is open, the key is left to that popup.
    if (!PopupLayer::isAnyOpen())
        close();
}

void ResultListLayer::close()
{
    mvc::send(ModuleNames::FIGHT, FightNotifications::SHOW_RESULT_LIST_COMPLETE);
    removeFromParent();
}

void ResultListLayer::setData(const qv_proto::DungeonRewardAck& ack)
{
    m_rewardAck = ack;
    // The bar starts from the level and experience before the fight and catches up with the reply.
    // The reply must be stored first, because cardLayers() reads it from the member.
    m_barLevel = ack.prev_level;
    m_barExp = proxy<RoundProxy>().m_expBefore;
    m_levelLabel->setText(std::to_string(m_barLevel));
    initCards(cardLayers());
    if (!configRow<qv_res::Character>(m_barLevel))
        return;

    // In the guided fight the list can't be closed by touch until the bar passes a level or the
    // count ends.
    m_canClose = !LevelupLayer::isGuided();
    // The bar passes a level some frames on, and the level's screen opens in that frame: its hero's picture, read
    // there, took 3 ms.
    if (ack.curr_level != ack.prev_level)
        TextureCache::instance().decodeAhead(LevelupLayer::pictures(), this);
    showRewardMovie();
    m_expNode->setVisible(true);
    showEquip();
}

void ResultListLayer::showRewardMovie()
{
    playSound(FightSounds::kCountUp);
    // A multiple of 0 is taken as 1, which also keeps the division below valid. A reward of 300
    // with a multiple of 3 counts up to 100 beside the text x3.
    const int multiple = std::max(+m_rewardAck.reward_exp_multiple, 1);
    m_expMultipleLabel->setVisible(multiple > 1);
    m_expMultipleLabel->setText(formatText("x%d", multiple));

    // Shows the starting state at once, rather than when the tween first runs.
    showXpRewardMovie(0);
    const auto baseExp = m_rewardAck.reward_exp / multiple;
    const auto fill = act::tween(kCountUpSeconds, 0, static_cast<float>(baseExp),
                                 [this](float gained) { showXpRewardMovie(gained); });
    const bool levelChanged = m_rewardAck.prev_level != m_rewardAck.curr_level;
    runAction(act::sequence({levelChanged ? fill : slowingDown(fill), act::call([this] { m_canClose = true; })}));

    countUp(m_silverLabel, m_rewardAck.reward_silver);
    countUp(m_stoneLabel, m_rewardAck.reward_stone);
    countUp(m_goldLabel, m_rewardAck.reward_gold);
    m_goldNode->setVisible(m_rewardAck.reward_gold != 0);
    if (const auto& round = proxy<RoundProxy>(); round.m_fightType == FightType::Story)
        showStarMoive(round.m_star);
}

// Tweens a share from 0 to 1 and cuts the product to a whole number: 250 at a share of 0.5 reads
// 125. Working in double keeps the last value exact for large amounts, where a float would lose
// units.
void ResultListLayer::countUp(Label* label, int amount)
{
    runAction(slowingDown(act::tween(kCountUpSeconds, 0, 1, [label, amount](double share) {
        label->setText(std::to_string(static_cast<int>(amount * share)));
    })));
}

// Takes the total gained since the start, not a step. With 80 before the fight, a level that needs
// 100 and 50 gained, the bar reaches 130 / 100 and the level is passed; m_barExp becomes -20, and
// in a next level of 200 the bar shows (-20 + 50) / 200 = 0.15. The loop lets one call pass
// several levels.
void ResultListLayer::showXpRewardMovie(float gained)
{
    m_expLabel->setText(std::to_string(static_cast<int>(gained)));
    while (const auto* level = configRow<qv_res::Character>(m_barLevel)) {
        // A level that is said to need no experience shows an empty bar, and is not passed on it.
        const float filled =
            level->xp > 0 ? (static_cast<float>(m_barExp) + gained) / static_cast<float>(level->xp) : 0;
        m_xpBar->setScaleX(std::clamp(filled, 0.f, 1.f));
        // The bar stops, full if need be, at the level that the reply names, so the display can't
        // run ahead of the server.
        if (filled < 1 || m_barLevel >= m_rewardAck.curr_level)
            return;
        passLevel(level->xp);
    }
}

void ResultListLayer::passLevel(int levelExp)
{
    m_barExp -= levelExp;
    m_levelLabel->setText(std::to_string(++m_barLevel));
    m_canClose = true;
    if (const auto levelUp = LevelupLayer::createLevelupLayer()) {
        Director::instance().runningScene()->addChild(levelUp, LevelupLayer::kZOrder);
        levelUp->setData(m_rewardAck);
    }
}

void ResultListLayer::showStarMoive(int stars)
{
    // With no gold its row is hidden, and the stars move up.
    if (m_rewardAck.reward_gold == 0)
        m_starNode->setPositionY(m_starNode->position().y + kStarRiseWithoutGold);
    for (int i = 0; i < RoundProxy::kFullStars; ++i) {
        const bool earned = i < stars;
        // Earned and empty stars have separate marks. With 2 stars earned, the first two use tags
        // 1001 and 1002, and the third uses 2003.
        const Node* mark = m_starNode->childByTag((earned ? kFullStarTag : kEmptyStarTag) + i);
        if (!mark) {
            logError("quest_result_list.ccbi marks no place for star {}", i + 1);
            continue;
        }
        const Vec2 place = mark->position();
        // The position is captured by value, since the star is added only after its delay, 0.3 s
        // later for each one.
        after(kStarInterval * static_cast<float>(i), [this, earned, place] {
            if (const auto star = readLayout(earned ? "quest_result_star.ccbi" : "quest_result_empty_star.ccbi")) {
                star->setPosition(place + Vec2{0, 5});
                m_starNode->addChild(star);
            }
        });
    }
}

std::vector<Ref<Node>> ResultListLayer::cardLayers() const
{
    const auto& round = proxy<RoundProxy>();
    std::vector<Ref<Node>> layers;
    for (const CardVO* card : round.m_firstClearCards)
        layers.push_back(RewardCards::cardLayer(*card));

    // A copy, so that the shuffle leaves the stored reply as it came.
    std::vector<qv_proto::Card> cards(m_rewardAck.cards, m_rewardAck.cards + m_rewardAck.card_count);
    if (round.m_fightType == FightType::Elite)
        for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i)
            std::swap(cards[i], cards[randomInt(0, i - 1)]);
    for (const qv_proto::Card& record : cards)
        layers.push_back(RewardCards::cardLayer(*CardVO::fromServer(record)));
    for (const qv_proto::CardFragment& fragment : m_rewardAck.each_card_fragments())
        if (fragment.count != 0)
            layers.push_back(RewardCards::fragmentLayer(fragment));
    // Must happen before the cards are counted, because initCards() picks the arrangement by their
    // number.
    std::erase(layers, nullptr);
    return layers;
}

/// The box has one arrangement of slots for each number of cards that it can show.
void ResultListLayer::initCards(const std::vector<Ref<Node>>& cards)
{
    const int count = static_cast<int>(cards.size());
    Node* arrangement = m_cardBox->childByTag(count);
    if (!arrangement)
        return;
    arrangement->setVisible(true);
    for (int i = count - 1; i >= 0; --i) {
        auto* slot = arrangement->childByTag<ColorLayer>(i);
        // An even number of cards is dealt from two piles, an odd one from a single pile. With 4
        // cards, slots 0 and 2 start at slot 0, and slots 1 and 3 at slot 1. One or two cards
        // would start where they belong, so they are not dealt.
        const Node* pile = arrangement->childByTag(count % 2 == 0 ? i % 2 : 0);
        if (!slot || !pile)
            continue;
        fillSlot(*slot, cards[i]);
        if (count > 2)
            dealFrom(*slot, pile->position(), pile->scale(), 0.1f * static_cast<float>(i));
    }
}

void ResultListLayer::showEquip()
{
    const auto icons = iconsOf(m_rewardAck);
    if (icons.empty())
        return;
    const bool isCrowded = std::ssize(icons) > kRoomyIconCount;
    const float scale = isCrowded ? 0.8f : 1;
    const Vec2 step{icons.front()->contentSize().width * scale + (isCrowded ? 10 : 20), 0};
    // Centres the row on the box. Six icons of width 100 are crowded, so the step is 100 * 0.8 +
    // 10 = 90 and the first is placed 2.5 steps, or 225, left of the centre.
    Vec2 place = m_equipBox->contentSize().center() - step * (static_cast<float>(icons.size() - 1) / 2);
    float delay = 0;
    for (Node* icon : icons) {
        icon->setPosition(place);
        icon->setScale(0.01f);
        // The curve's last point is a zero offset, so the icon swings out and returns to the place
        // set above while it grows.
        const auto swoop = act::spawn({act::bezierBy(0.5f, {-60, -60}, {-30, 60}, {}), act::scaleTo(0.5f, scale)});
        icon->runAction(act::sequence({act::delay(delay), swoop}));
        m_equipBox->addChild(icon);
        place += step;
        delay += 0.25f;
    }
}
