/*
 * Plays out the reward rounds after a team fight, from the shuffle to the last turned card.
 * Entering the page starts a shuffle, and a timer then deals the table from the status stored in
 * the model. A tap on a face-down card sends a request; the reply comes back through the mediator
 * to openReward(), which turns the tapped card. The card posts a notification when its turn ends,
 * and flipOverHandler() answers by dealing the whole table again. The current round lives in the
 * model, while the page keeps flags for taps, for its own running turn and for a finished round.
 */
#include "NeedForFight/View/Layer/reward/NFFightRewardLayer.h"

#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/PicturePreload.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/Layer/TeamFightViews.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;
using namespace qv_proto;
using namespace TeamFightViews;
using ombrel_kbr::textOf;
using Notify = NeedForFightNotifications;

namespace {

// A turn lasts 0.3 s of waiting plus 0.3 s of widening, 0.6 s in all; one started with the shuffle
// flag rests another 0.3 s before it reports its end.
constexpr float kFlipDelay = 0.3f, kFlipSeconds = 0.3f, kAfterShuffleFlip = 0.3f;
constexpr float kEnterDelay = 0.2f, kShuffleSeconds = 1;
constexpr int kCardZOrder = 10;
// Title pictures are numbered in steps of five: round 0 takes number 5, round 1 number 10.
constexpr int kRecordsPerTitle = 5;
/// Cards that the bag must still take: two picks in each of six rounds.
constexpr int kCardRoomNeeded = 12;
/// A card's picture and the sheet of its frame are this large; an icon or a head is not.
constexpr long kLargePicture = 256L * 256;
constexpr int kLargePicturesAFrame = 1;
constexpr Color kWhite{255, 255, 255}, kGreen{0, 255, 0}, kRed{255, 0, 0}, kGrey{150, 150, 150};

} // namespace

void NFFightRewardItem::bind(Binder& layout)
{
    layout.member("backContainer", m_back);
    layout.member("blankSprite", m_blank);
    layout.member("greenBg", m_greenBg);
    layout.member("cardPosNode", m_cardPlace);
    layout.member("actorNode", m_actorNode);
    layout.member("actorHead", m_actorHead);
    layout.member("actorNameLabel", m_actorName);
    layout.member("goodsNameLabel", m_goodsName);
    layout.member("goodsCountLabel", m_goodsCount);
    layout.member("itemContainer", m_itemContainer);
    layout.member("itemIcon", m_itemIcon);
    layout.member("spSelfHeadBg", m_selfHeadBg);
    layout.member("spOtherHeadBg", m_otherHeadBg);
}

void NFFightRewardItem::onLoaded()
{
    // The card stays null when its layout can't be read, so later uses test m_card first. Items
    // can still be shown without it.
    m_card = readLayout<CardLayer>(CardLayer::kLayout);
    if (!m_card)
        return;
    // Kept in a member because flip() squeezes the card to a width of 0 and must widen it to this
    // scale again, not to 1.
    m_cardScale = m_cardPlace->contentSize().width / CardLayer::kSize.width;
    m_card->setScale(m_cardScale);
    m_card->setPosition(m_cardPlace->position());
    // The card becomes a sibling of its place holder, so the holder's position holds for it
    // unchanged.
    m_cardPlace->parent()->addChild(m_card, kCardZOrder);
}

void NFFightRewardItem::setActorInfo(const TeamFightRoomActor& actor)
{
    CharacterSourceUtil::showHead(m_actorHead, static_cast<std::uint32_t>(actor.avatar));
    m_actorName->setText(textOf(actor.actor_name));
    const bool own = actor.actor_rid == PlayerProxy::ACTOR_ID;
    m_actorName->setColor(own ? kGreen : kWhite);
    m_selfHeadBg->setVisible(own);
    m_otherHeadBg->setVisible(!own);
}

void NFFightRewardItem::setGoodsData(const normal_goods& goods)
{
    // flip() reads the kind of goods from this copy to choose what it turns, so the goods must be
    // set before the state goes to FaceUp.
    m_goods = goods;
    // The same item is dealt again with other goods, so both pictures are hidden and the name is
    // reset before one kind is shown. Goods of an unknown kind then leave just the count.
    m_itemContainer->setVisible(false);
    if (m_card)
        m_card->setVisible(false);
    m_goodsName->setText("");
    m_goodsName->setColor(kWhite);
    const bool isCard = goods.item_type == GOODS_KIND_CARD || goods.item_type == GOODS_KIND_CARD_FRAGMENT;
    if (isCard && m_card) {
        m_card->setVisible(true);
        if (const CardInfo* info = proxy<ConfigProxy>().cardInfo(goods.item_ptt_id)) {
            m_goodsName->setText(info->name);
            if (const auto card = PlayerProxy::createCardVo(goods.item_ptt_id, 1, 1, 0)) {
                card->m_isFragment = goods.item_type == GOODS_KIND_CARD_FRAGMENT;
                m_card->setData(card);
                if (card->m_isFragment) {
                    m_card->showDebrisMask();
                    m_card->showDebrisCount(goods.item_count);
                } else {
                    // An earlier deal may have left the fragment mask and its count on this card
                    // layer; a whole card has to take them off.
                    m_card->hideDebrisMask();
                    m_card->hideDebrisCount();
                }
            }
        }
    } else if (goods.item_type == GOODS_KIND_ITEM) {
        m_itemContainer->setVisible(true);
        if (const auto* row = configRow<qv_res::Goods>(goods.item_ptt_id)) {
            m_goodsName->setText(textOf(row->name));
            m_goodsName->setColor({static_cast<std::uint8_t>(row->r), static_cast<std::uint8_t>(row->g),
                                   static_cast<std::uint8_t>(row->b)});
            if (Texture* icon = TextureCache::instance().load(formatText("icon/item/%s.png", textOf(row->img))))
                m_itemIcon->setTexture(icon);
        }
    }
    // The count copies the colour of the name, so this has to follow the branches above, which may
    // take that colour from the goods' row. Three pieces read "x3".
    m_goodsCount->setColor(m_goodsName->color());
    m_goodsCount->setText(formatText("x%d", goods.item_count));
}

// Face down hides everything at once and posts nothing. Face up shows the names immediately, but
// leaves the goods' picture to flip(), which ends with a notification.
void NFFightRewardItem::setState(RewardState state, bool shuffle)
{
    m_state = state;
    m_shuffle = shuffle;
    if (state == FaceDown) {
        m_actorNode->setVisible(false);
        m_itemContainer->setVisible(false);
        if (m_card)
            m_card->setVisible(false);
        // The names lie outside the parts that turn; a card's back tells nothing of what it held before.
        m_goodsName->setVisible(false);
        m_goodsCount->setVisible(false);
        m_back->setScale(1);
        m_back->setVisible(true);
        return;
    }
    m_back->setVisible(false);
    m_actorNode->setVisible(true);
    m_goodsName->setVisible(true);
    m_goodsCount->setVisible(true);
    flip();
}

// Only the picture of the goods is animated, by its horizontal scale. The page learns of the end
// through a notification, so each face-up state without the shuffle flag must end in one post,
// even when there is no picture to turn.
void NFFightRewardItem::flip()
{
    Node* shown = nullptr;
    float target = 1;
    if (m_goods.item_type == GOODS_KIND_ITEM) {
        shown = m_itemContainer;
    } else if (m_goods.item_type == GOODS_KIND_CARD || m_goods.item_type == GOODS_KIND_CARD_FRAGMENT) {
        shown = m_card;
        target = m_cardScale;
    }
    // With the shuffle flag the end of the turn asks for a new shuffle and deal; without it the
    // page merely carries on. The layer below passes false each time.
    const char* done = m_shuffle ? Notify::UPDATE_REWARD_OPEN_STATUS : Notify::NFF_FLIP_OVER;
    if (!shown) {
        // Nothing to turn over: the page must not wait for the end of a turn that never runs.
        if (!m_shuffle)
            post(done);
        return;
    }
    shown->setVisible(true);
    // A card dealt again in the middle of a turn would otherwise have two sequences setting its
    // width and two posts at the end.
    shown->stopActionByTag(kFlipTag);
    // At width 0 the picture can't be seen during the delay, although the node is already visible.
    shown->setScaleX(0);
    std::vector<Ref<Action>> steps{act::delay(kFlipDelay),
                                   act::tween(kFlipSeconds, 0, target, [shown](float x) { shown->setScaleX(x); })};
    if (m_shuffle)
        steps.push_back(act::delay(kAfterShuffleFlip));
    steps.push_back(act::call([done] { post(done); }));
    shown->runAction(act::tagged(kFlipTag, act::sequence(std::move(steps))));
}

Ref<NFFightRewardLayer> NFFightRewardLayer::create()
{
    return readLayout<NFFightRewardLayer, NFFightRewardItem>(kLayout);
}

void NFFightRewardLayer::bind(Binder& layout)
{
    layout.member("backGround", m_backGround);
    layout.member("combatCountSprite", m_title);
    layout.member("btnNextRound", m_nextRound);
    layout.member("btnQuit", m_quit);
    layout.member("ndRoundCount", m_roundCount);
    layout.member("lbRewardTips", m_tips);
    layout.selector("onContinueClick", &NFFightRewardLayer::onContinueClick);
    layout.selector("onQuitClick", &NFFightRewardLayer::onQuitClick);
}

void NFFightRewardLayer::onLoaded()
{
    // Each place is found by a base tag plus its index: for i = 2 the card is 3003, the mark's
    // holder 3123, its sprite 3103 and its label 3113. A part that the layout lacks stays null and
    // is passed over later.
    for (int i = 0; i < kCards; ++i) {
        m_cards[i] = childByTag<NFFightRewardItem>(kFirstCardTag + i);
        if (m_cards[i])
            m_cards[i]->setState(NFFightRewardItem::FaceDown, false);
        Node* holder = m_roundCount->childByTag<Node>(kFirstMarkHolderTag + i);
        m_markSprites[i] = holder ? holder->childByTag<Sprite>(kFirstMarkSpriteTag + i) : nullptr;
        m_markLabels[i] = holder ? holder->childByTag<Label>(kFirstMarkLabelTag + i) : nullptr;
    }
    _updateRewardTitle();
}

// Taps stay off and the round marks hidden until dealTable() has run, about 1.2 s later: 0.2 s
// before the shuffle and 1 s of shuffling.
void NFFightRewardLayer::onEnter()
{
    Layer::onEnter();
    enableTouches(0, false);
    setCardsTouchable(false);
    m_roundCount->setVisible(false);
    after(kEnterDelay, [this] { updateRewardOpenStatus(); });
}

void NFFightRewardLayer::onExit()
{
    setTouchEnabled(false);
    Layer::onExit();
}

void NFFightRewardLayer::setCardsTouchable(bool on)
{
    m_touchable = on;
}

// Runs on entry and again on each UPDATE_REWARD_OPEN_STATUS, so it must cope with a shuffle that
// is still playing: it replaces the old animation and its timer.
void NFFightRewardLayer::updateRewardOpenStatus()
{
    readRoundPicturesAhead();
    for (const auto& card : m_cards)
        if (card)
            card->setVisible(false);
    removeChildByTag(kShuffleTag);
    if (const auto shuffle = readLayout<Node>(kShuffleLayout))
        addChild(shuffle, {}, kShuffleTag);
    // Two timers would deal the table twice. The new one is started even if the shuffle's layout
    // could not be read, so the deal doesn't depend on the animation.
    stopActionByTag(kShuffleTag);
    runAction(act::tagged(kShuffleTag,
                          act::sequence({act::delay(kShuffleSeconds), act::call([this] { _synOpenRewardStatus(); })})));
}

// The cards are dealt after the shuffle, and the own pick turns when its reply comes: read there, a card's picture and
// the sheet of its frame took 6 to 22 ms of the frame. The shuffle leaves the worker the time to decode all that the
// round's goods and its members may show, and its frames to upload the large ones one a frame.
void NFFightRewardLayer::readRoundPicturesAhead()
{
    const auto& model = teamFight();
    const int round = model.getCurRewardRound();
    // The round is -1 when none is open, and onContinueClick() can also move it up to
    // reward_rounds; neither may index reward_list.
    if (round < 0 || round >= model.status.reward_rounds)
        return;
    std::vector<std::string> pictures;
    // Members may share a head and goods may repeat, so a picture is queued once, in the order of
    // first use; empty paths are dropped.
    const auto add = [&](std::string picture) {
        if (!picture.empty() && std::ranges::find(pictures, picture) == pictures.end())
            pictures.push_back(std::move(picture));
    };
    for (const normal_goods& goods : model.status.reward_list[round].reward_all) {
        if (goods.item_type == GOODS_KIND_CARD || goods.item_type == GOODS_KIND_CARD_FRAGMENT) {
            std::ranges::for_each(CardLayer::picturesWithLayoutOf(goods.item_ptt_id), add);
        } else if (goods.item_type == GOODS_KIND_ITEM) {
            if (const auto* row = configRow<qv_res::Goods>(goods.item_ptt_id))
                add(formatText("icon/item/%s.png", textOf(row->img)));
        }
    }
    for (const TeamFightRoomActor& actor : model.status.room_info.actor_list)
        if (actor.actor_rid != 0)
            add(CharacterSourceUtil::picturePath(PlayerResourceUtil::kHead, static_cast<std::uint32_t>(actor.avatar)));
    m_roundPictures = make<PicturePreload>();
    m_roundPictures->loadInTurn(pictures, kLargePicture, kLargePicturesAFrame);
}

// The bag is checked here and not in dealTable(), which also runs after each own pick and would
// bring the warning up again every time.
void NFFightRewardLayer::_synOpenRewardStatus()
{
    dealTable();
    checkTheCardBag();
}

void NFFightRewardLayer::dealTable()
{
    removeChildByTag(kShuffleTag);
    // All cards go face down first, since the turned ones are laid from the first place on and may
    // land elsewhere than before. A card the player tapped in the fifth place can move to the
    // first.
    for (const auto& card : m_cards)
        if (card) {
            card->setState(NFFightRewardItem::FaceDown, false);
            card->setVisible(true);
        }
    const auto& model = teamFight();
    const int round = model.getCurRewardRound();
    dealOpenedCards(round);
    // A table dealt from a status in which the player has no claim left has nothing to turn but the next round.
    if (round >= 0 && round < model.status.reward_rounds && !model.hasUnGotReward(round))
        m_roundOver = true;
    _updateRewardLeftCount();
    setCardsTouchable(true);
}

// Lays out the claims of all members in the order of the status. If the first member holds goods 4
// and 1 and the second goods 0, places 0, 1 and 2 show goods 4, 1 and 0, and the other three stay
// face down.
void NFFightRewardLayer::dealOpenedCards(int round)
{
    auto& model = teamFight();
    const auto& status = model.status;
    if (round < 0 || round >= status.reward_rounds)
        return;
    const TeamFightReward& reward = status.reward_list[round];
    std::size_t next = 0;
    const auto deal = [&](const TeamFightActorReward& member, int index) {
        // The index comes from the status and selects from reward_all, so one outside 0 to 5 is
        // dropped without using up a place.
        if (next == m_cards.size() || index < 0 || index >= kCards || !m_cards[next])
            return;
        NFFightRewardItem& card = *m_cards[next++];
        card.setActorInfo(model.getRoomActorByRid(member.actor_id));
        card.setGoodsData(reward.reward_all[index]);
        card.setState(NFFightRewardItem::FaceUp, false);
    };
    for (const TeamFightActorReward& member : reward.actor_reward) {
        // got_num tells which of the two indexes count: at 1 the second one is ignored.
        if (member.got_num >= 1)
            deal(member, member.reward_idx1);
        if (member.got_num >= 2)
            deal(member, member.reward_idx2);
    }
}

void NFFightRewardLayer::checkTheCardBag()
{
    const auto& player = proxy<PlayerProxy>();
    // With a capacity of 100, 87 cards pass quietly (87 + 12 = 99) and 88 bring the warning. It is
    // only a warning; the cards can be turned all the same.
    if (std::ssize(player.cards()) + kCardRoomNeeded < player.m_cardBagCapacity)
        return;
    constexpr auto kTip = "BagFullTips";
    if (!StringSetting::instance().hasString(kTip, kTexts))
        return;
    showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_OK, tr(kTip, kTexts), this, [](MessageBoxButton b) {
        if (b == MB_BUTTON_OK)
            mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CARDLIST);
    }));
}

bool NFFightRewardLayer::onTouchBegan(Touch& touch)
{
    // A finished round, a table not yet dealt and a pick still waiting for its reply each refuse
    // the tap.
    if (!m_touchable || m_roundOver || m_picking.isWaiting())
        return false;
    for (int i = 0; i < kCards; ++i) {
        NFFightRewardItem* card = m_cards[i];
        if (!card || card->state() != NFFightRewardItem::FaceDown || !card->containsWorldPoint(touch.location()))
            continue;
        const int round = teamFight().getCurRewardRound();
        // m_selected changes only when the send succeeds, because openReward() turns whichever
        // card it names.
        if (m_picking.send<TeamFightRecieveRewardReq, TeamFightRecieveRewardAck>(
                [round] { return NetRequest::sendTeamFightRecieveRewardReq(round); }))
            m_selected = i;
        // A tap on a face-down card counts as handled even if no request went out.
        return true;
    }
    return false;
}

void NFFightRewardLayer::openReward(const normal_goods& goods)
{
    NFFightRewardItem* card = m_selected >= 0 ? m_cards[m_selected].get() : nullptr;
    if (!card)
        return;
    card->setActorInfo(teamFight().getRoomActorByRid(PlayerProxy::ACTOR_ID));
    card->setGoodsData(goods);
    setCardsTouchable(false);
    // Both this flag and the lock on taps must be set before the state changes: for goods without
    // a picture flip() posts its end from inside setState().
    m_ownFlipShowing = true;
    card->setState(NFFightRewardItem::FaceUp, false);
}

// The flag is cleared before the table is dealt. The dealt cards post NFF_FLIP_OVER as well, and
// with the flag still set each of them would deal the table again without end.
void NFFightRewardLayer::flipOverHandler()
{
    // The other members' tables deal every turned card from the first place on; once the player has seen the card
    // turn where it was tapped, this table is dealt alike, so that all three show one board.
    if (std::exchange(m_ownFlipShowing, false))
        return dealTable();
    // Several dealt cards end their turns together and each leads here; repeating these two calls
    // changes nothing.
    setCardsTouchable(true);
    _updateRewardLeftCount();
}

// Colours the marks in three passes, later ones painting over earlier: grey for all, white for
// rounds from the current one on in which the player has an entry, then red for past rounds and
// green for the current. In round 2, with one of two claims used, marks 0 and 1 are red with "0/2"
// and mark 2 is green with "1/2".
void NFFightRewardLayer::_updateRewardLeftCount()
{
    const auto& model = teamFight();
    const auto& status = model.status;
    for (int i = 0; i < kCards; ++i) {
        if (m_markSprites[i])
            m_markSprites[i]->setColor(kGrey);
        if (m_markLabels[i]) {
            m_markLabels[i]->setColor(kGrey);
            m_markLabels[i]->setText("0/2");
        }
    }
    const int round = model.getCurRewardRound();
    if (round >= 0) {
        // The status may hold more rounds than there are marks, so the loop stops at six.
        for (int i = round; i < std::min(status.reward_rounds, kCards); ++i) {
            const auto& entries = status.reward_list[i].actor_reward;
            const auto own = std::ranges::find_if(
                entries, [](const TeamFightActorReward& each) { return each.actor_id == PlayerProxy::ACTOR_ID; });
            if (own == std::end(entries))
                continue;
            if (m_markSprites[i])
                m_markSprites[i]->setColor(kWhite);
            if (m_markLabels[i]) {
                m_markLabels[i]->setColor(kWhite);
                const int left = std::max(NeedForFightProxy::kClaimsPerRound - own->got_num, 0);
                m_markLabels[i]->setText(formatText("%d/%d", left, NeedForFightProxy::kClaimsPerRound));
            }
        }
        for (int i = 0; i < std::min(round + 1, kCards); ++i) {
            const Color color = i == round ? kGreen : kRed;
            if (m_markSprites[i])
                m_markSprites[i]->setColor(color);
            if (m_markLabels[i])
                m_markLabels[i]->setColor(color);
        }
    }
    m_roundCount->setVisible(true);
    m_nextRound->setVisible(false);
    m_quit->setVisible(false);
    // Once the player has no card left to turn in the round, what is left to do is Next or Leave.
    m_tips->setVisible(!m_roundOver);
    // Rounds count from 0, so with six rounds Leave appears in round 5 and Next in rounds 0 to 4.
    if (m_roundOver)
        (round + 1 == status.reward_rounds ? m_quit : m_nextRound)->setVisible(true);
}

// Called only while the layout loads, so the title stays that of the round in which the page was
// made. If the picture can't be loaded, the layout's own remains.
void NFFightRewardLayer::_updateRewardTitle()
{
    const int round = teamFight().getCurRewardRound();
    if (round < 0)
        return;
    const std::string file = formatText("UI/all_string/team_fight_reward_%d.png", (round + 1) * kRecordsPerTitle);
    if (Texture* texture = TextureCache::instance().load(file))
        m_title->setTexture(texture);
}

void NFFightRewardLayer::onContinueClick()
{
    if (!m_roundOver)
        return;
    auto& model = teamFight();
    const int round = model.getCurRewardRound();
    // The new round must be in the model before the check is posted, so that whoever handles it
    // reads the new value. A round already at reward_rounds becomes -1, which the methods above
    // take as no round.
    model.setCurRewardRound(round < model.status.reward_rounds ? round + 1 : -1);
    post(Notify::CHECK_TEAMFIGHT_REWARD);
}

void NFFightRewardLayer::onQuitClick()
{
    leaveAfterTheFights();
}

void NFFightRewardLayer::onBackKey()
{
    if (!GameScreen::takesKeys())
        return;
    // The entry page would let the player open a room and start another fight over the cards still to turn.
    if (teamFight().hasUnGotReward())
        goToActivityHub();
    else
        onQuitClick();
}
