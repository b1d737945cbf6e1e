/*
 * Shows a team's cards with the four equipment slots of the selected one, for the player's own
 * team and, in a popup, for another player's. Both pages share the heads, the highlight and the
 * figures, and differ in the records they read. Selecting a card runs one chain: remember the
 * card, show its picture, fill its slots, mark its head, recalculate its bonuses and write the
 * figures. On the player's own page the record shown last is kept in the equipment proxy, which
 * lets a refresh animate the items that are new. Slots need their type before they are filled or
 * emptied, because their default picture depends on it.
 */
#include "Equipment/View/Set/EquipSetLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/HintBubble.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/EquipCardComponent.h"
#include "Friend/Model/FriendProxy.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;
using Notify = EquipNotifications;

namespace {

constexpr int kBubbleZ = 100;
constexpr int kPageTouchPriority = 0;

EquipmentProxy& equipment()
{
    return proxy<EquipmentProxy>();
}

/// The frame of so many shown stars: the first colour outside 1 to 7.
Color frameColor(int shownStar)
{
    return EquipResourceUtil::starColor(shownStar);
}

/// Each statistic's own bonus and whether a talent raises it, in the order hit points, attack, defence, speed.
struct StatOfCard {
    int CardVO::*base;
    CardVO::Bonus CardVO::*bonus;
    bool CardVO::*talentOn;
};
// The order has to match kStatNames in EquipSetView::bind, since both are walked with the same
// index as the labels.
constexpr std::array kStatsShown{
    StatOfCard{&CardVO::m_hp, &CardVO::m_hpBonus, &CardVO::m_hpTalentOn},
    StatOfCard{&CardVO::m_attack, &CardVO::m_attackBonus, &CardVO::m_attackTalentOn},
    StatOfCard{&CardVO::m_defence, &CardVO::m_defenceBonus, &CardVO::m_defenceTalentOn},
    StatOfCard{&CardVO::m_speed, &CardVO::m_speedBonus, &CardVO::m_speedTalentOn},
};

} // namespace

// A slot

void EquipSetItem::bind(Binder& layout)
{
    layout.member("equipIcon", m_equipIcon);
    layout.member("outline", m_outline);
    layout.member("infoNode", m_infoNode);
    layout.member("levelLabel", m_levelLabel);
    layout.member("buffLabel", m_buffLabel);
    layout.member("armSprite", m_armSprite);
    layout.member("canArmSprite", m_canArmSprite);
}

// Puts the slot back to its picture without an item. canArm adds the two marks that invite the
// player to fill it. Effects are not touched here; setDefualt removes them.
void EquipSetItem::showSlotPicture(bool canArm)
{
    const std::string path = fmt::format("UI/common/equip_default_icon_{}.png", m_slotType);
    if (Texture* picture = TextureCache::instance().load(path))
        m_equipIcon->setTexture(picture);
    else
        logError("error, define getCacheTexture getTextureFailed! {}", path);
    m_equipIcon->setScale(1);
    m_infoNode->setVisible(false);
    m_outline->setVisible(false);
    m_armSprite->setVisible(canArm);
    m_canArmSprite->setVisible(canArm);
    // Zero marks the slot as empty, and onSlotTapped goes by it to choose between the list of
    // items and the details.
    m_equipId = 0;
}

// Takes the reference itself, so that the field is cleared along with the node. An effect that
// isn't there is fine.
void EquipSetItem::dropEffect(Ref<Node>& effect)
{
    if (effect)
        effect->removeFromParent();
    effect = nullptr;
}

// For another player's slots: no marks that invite arming, and no effects to drop, since the
// setEquipData used there starts none.
void EquipSetItem::setEmpty()
{
    showSlotPicture(false);
}

void EquipSetItem::setDefualt()
{
    showSlotPicture(true);
    dropEffect(m_newEffect);
    dropEffect(m_bonusEffect);
}

// The part common to both kinds of record. An item without an icon leaves the previous texture in
// place, but the outline and the info still appear.
void EquipSetItem::showIcon(int templateId, int shownStar)
{
    if (Texture* icon = EquipResourceUtil::getEquipIcon(templateId)) {
        m_equipIcon->setTexture(icon);
        m_equipIcon->setScale(1);
    }
    m_outline->setVisible(true);
    m_outline->setColor(frameColor(shownStar));
    m_infoNode->setVisible(true);
    m_armSprite->setVisible(false);
    m_canArmSprite->setVisible(false);
}

void EquipSetItem::setEquipData(const qv_proto::Equipment& item, bool bonus)
{
    m_equipId = item.id;
    // A temporary item, filled just to work out the stars to show, which choose the colour of the
    // outline.
    EquipVO shown;
    shown.initWithEquipment(item);
    showIcon(item.ptt_id, shown.getShowStar());
    m_levelLabel->setText(std::to_string(item.level));
    m_buffLabel->setText(fmt::format("+{}", EquipmentProxy::getEquipProper(item)));
    // An effect that already plays is left running and not started over. If its layout cannot be
    // read, the slot simply goes without it.
    if (bonus && !m_bonusEffect) {
        m_bonusEffect = readLayout("equip_animation5.ccbi");
        if (m_bonusEffect) {
            m_bonusEffect->setPosition(contentSize().width / 2, contentSize().height / 2);
            addChild(m_bonusEffect);
        }
    } else if (!bonus) {
        dropEffect(m_bonusEffect);
    }
}

// The short record of another player's item. It is widened to the full one so that the stars come
// from the same calculation, and fields not named here keep their defaults.
void EquipSetItem::setEquipData(const qv_proto::EquipMiniInfo& item)
{
    m_equipId = item.equip_rid;
    EquipVO shown;
    shown.initWithEquipment({.ptt_id = static_cast<std::uint16_t>(item.ptt_id),
                             .level = item.level,
                             .grow = item.grow,
                             .scroll = item.scroll});
    showIcon(static_cast<int>(item.ptt_id), shown.getShowStar());
    m_levelLabel->setText(std::to_string(item.level));
}

void EquipSetItem::playNewAddAnimation()
{
    // Removes an animation left from before, so that it starts anew and two never lie on top of
    // each other.
    dropEffect(m_newEffect);
    m_newEffect = readLayout("equip_animation4.ccbi");
    if (m_newEffect) {
        m_newEffect->setPosition(contentSize().width / 2, contentSize().height / 2);
        addChild(m_newEffect);
    }
}

// What both pages show

void EquipSetView::bind(Binder& layout)
{
    layout.member("cardLayer", m_cardLayer);
    layout.member("cardCompContainer", m_cardCompContainer);
    layout.member("tacticHighLight", m_tacticHighLight);
    layout.members("equipItem{}", m_equipItems, 1);
    layout.member("cardNameTxt", m_cardNameTxt);
    layout.member("cardLevelLabel", m_cardLevelLabel);
    constexpr std::array kStatNames{"hp", "atk", "def", "speed"};
    // Gives names such as "hpTxt" for the card's own value and "hpAddTxt" for what equipment adds.
    for (std::size_t i = 0; i < kStatNames.size(); ++i) {
        layout.member(fmt::format("{}Txt", kStatNames[i]), m_statTxts[i]);
        layout.member(fmt::format("{}AddTxt", kStatNames[i]), m_statAddTxts[i]);
    }
    layout.member("lvSprite", m_lvSprite);
    layout.member("hpBarBg", m_hpBarBg);
    layout.member("atkBarBg", m_atkBarBg);
    layout.member("defBarBg", m_defBarBg);
    layout.member("speedBarBg", m_speedBarBg);
}

EquipCardComponent* EquipSetView::head(int tag) const
{
    // Null if there is no child with this tag or it is of another type, which is why callers check
    // the result.
    return dynamic_cast<EquipCardComponent*>(m_cardCompContainer->childByTag(tag));
}

// Passes over heads without a card, so callers can use card() on the result unchecked. Where heads
// overlap, the lowest tag wins.
EquipCardComponent* EquipSetView::headAt(const Touch& touch) const
{
    for (int tag = 0; tag < kHeads; ++tag)
        if (EquipCardComponent* shown = head(tag); shown && shown->card() && isTouchOn(shown, touch))
            return shown;
    return nullptr;
}

// Finds the head by the card object itself, not by its id, so the card must be the very one given
// to setCardData. With null or a card that no head shows, the highlight stays where it was.
void EquipSetView::highlight(const CardVO* card) const
{
    for (int tag = 0; tag < kHeads; ++tag)
        if (const EquipCardComponent* shown = head(tag); shown && card && shown->card() == card)
            m_tacticHighLight->setPosition(
                m_tacticHighLight->parent()->toLocal(shown->parent()->toWorld(shown->position())));
}

// Splits each statistic in two. With a base of 500, talent 50 and training 30 the main label reads
// 580; with 120 from equipment and 20 from the set the other reads "+140". The team bonus is part
// of neither.
void EquipSetView::showCardFigures(const CardVO& card) const
{
    m_cardNameTxt->setText(card.m_name);
    m_cardNameTxt->setColor(CardResourceUtil::nameColor(card));
    m_cardLevelLabel->setText(std::to_string(card.m_level));
    for (std::size_t i = 0; i < kStatsShown.size(); ++i) {
        const StatOfCard& stat = kStatsShown[i];
        const CardVO::Bonus& bonus = card.*stat.bonus;
        m_statTxts[i]->setText(std::to_string(card.*stat.base + bonus.talent + bonus.training));
        // Green marks a statistic that a talent raises.
        m_statTxts[i]->setColor(card.*stat.talentOn ? colors::Green : colors::White);
        m_statAddTxts[i]->setText(fmt::format("+{}", bonus.equip + bonus.equipSet));
    }
}

// The set page

void EquipSetLayer::bind(Binder& layout)
{
    bindTitleBar(layout);
    EquipSetView::bind(layout);
    layout.member("equipBagButton", m_equipBagButton);
    layout.member("autoSetEquipButton", m_autoSetEquipButton);
    layout.member("robScrollButton", m_robScrollButton);
    layout.member("equipBubble", m_equipBubble);
    layout.selector("onEquipBagClick", [] { mvc::send(ModuleNames::EQUIP, Notify::SHOW_EQUIP_LIST); });
    layout.selector("autoSetEquipClick", [] {
        // The selected slot is read at the moment of the tap, so it follows the head that was
        // tapped last.
        mvc::send(ModuleNames::EQUIP, Notify::AUTO_SET_EQUIPMENT, proxy<TacticProxy>().m_selectedSlot);
    });
    layout.selector("onRobScrollClick",
                    [] { mvc::send(ModuleNames::EQUIP, Notify::SHOW_EQUIP_SYNTHESIS, EvolutionPageVO{}); });
}

void EquipSetLayer::onLoaded()
{
    refreshTeamInfo();
    // Must come before a card is selected: emptying a slot loads a picture named after its type.
    for (int type = 1; type <= 4; ++type)
        slot(type)->setSlotType(type);
    m_equipBubble->addHintKeys({"equipCount"});
    m_equipBubble->setZOrder(kBubbleZ);
    enableTouches(kPageTouchPriority, false);
}

void EquipSetLayer::onEnter()
{
    GameScreen::onEnter();
    // A change of an item comes back here from the list of items without going back, so the entry that this page
    // left on its way there would make the next back open this page again.
    PageStackManager::instance().checkPage(Notify::SHOW_EQUIP_SET_PAGE);
    NetRequest::sendGetSynthesisScrollsListReq();
}

// Leaving for another page records this one on the stack, so that going back returns here. Leaving
// by goBack must not do so, or the next step back would open this page again.
void EquipSetLayer::onExit()
{
    GameScreen::onExit();
    if (!m_leaving)
        PageStackManager::instance().pushPage({ModuleNames::EQUIP, Notify::SHOW_EQUIP_SET_PAGE, {}});
    // Cleared so that the next exit is judged afresh if the page is entered again.
    m_leaving = false;
}

void EquipSetLayer::goBack()
{
    // Set before popPage, because onExit reads it when the page goes.
    m_leaving = true;
    PageStackManager::instance().popPage();
}

// Fills the heads from the first on, in the order of speed, and then clears the rest.
void EquipSetLayer::refreshTeamInfo()
{
    const auto& tactic = proxy<TacticProxy>();
    int tag = 0;
    // There are five heads; a formation holds no more cards than it has usable slots.
    for (CardVO* card : tactic.getTeamCardVosBySpeed())
        if (card && tag < kHeads)
            if (EquipCardComponent* shown = head(tag++))
                shown->setCardData(card, true, true);
    for (; tag < kHeads; ++tag)
        if (EquipCardComponent* shown = head(tag))
            shown->setCardData(nullptr, tag >= tactic.getCurrentCanUseTacticCount(), true);
}

// Changes the selected card and everything that depends on it. The field is set first, because
// refreshArmedEquip and refreshCardInfo read it. Null empties the slots but leaves the old
// figures, as refreshCardInfo then returns at once.
void EquipSetLayer::setMainCardVo(CardVO* card)
{
    m_mainCardVo = card;
    m_cardLayer->setData(card, true);
    selectTacticCard(card);
    refreshArmedEquip(card ? equipment().getArmedInfo(card->m_cardId) : nullptr);
    refreshCardInfo();
}

void EquipSetLayer::selectTacticCard(const CardVO* card)
{
    highlight(card);
}

// Looks in the record shown last, so the answer is of use only for the same card and before that
// record is replaced.
bool EquipSetLayer::_hasEquipWithOldList(std::uint64_t equipId) const
{
    const auto shownLast = equipment().m_cur_armInfo.each_equipments();
    return std::ranges::any_of(shownLast, [&](const qv_proto::Equipment& item) { return item.id == equipId; });
}

// Empties the slots and fills them from the record. An item is animated if the card is the same as
// last time and the item was not there: after 11 and 12, a record with 11 and 15 animates 15.
// Choosing another card animates nothing.
void EquipSetLayer::refreshArmedEquip(const qv_proto::CardArmInfo* record)
{
    for (const auto& item : m_equipItems)
        item->setDefualt();
    // The record shown last is kept as it is, so items armed later are still compared with it.
    if (!record)
        return;
    const qv_proto::CardArmInfo& shownLast = equipment().m_cur_armInfo;
    for (const qv_proto::Equipment& item : record->each_equipments()) {
        const int type = EquipVO::getEquipType(item.ptt_id);
        // Only the four types from attack to hit points have a slot; others are passed over before
        // slot() is asked for one.
        if (type < qv_res::EQUIP_ATTACK || type > qv_res::EQUIP_HP)
            continue;
        const bool bonus = EquipmentProxy::hasActiveEquipBuff(item.ptt_id, m_mainCardVo.get()) != nullptr;
        slot(type)->setEquipData(item, bonus);
        if (record->card_rid == shownLast.card_rid && !_hasEquipWithOldList(item.id))
            slot(type)->playNewAddAnimation();
    }
    // Has to follow the loop: shownLast refers to this same object, and an earlier copy would make
    // every item look old.
    equipment().m_cur_armInfo = *record;
}

// Recalculates the bonuses on the card object itself and then shows them. Without a selected card
// nothing changes.
void EquipSetLayer::refreshCardInfo()
{
    CardVO* card = m_mainCardVo.get();
    if (!card)
        return;
    equipment().calcEquipBuff(card);
    auto& tactic = proxy<TacticProxy>();
    // Comes before the team bonuses are copied below, so that they are read after the
    // recalculation.
    tactic.calcFurnaceBuff();
    const bool inTeam = tactic.getTeamCardVO(card->m_cardId) != nullptr;
    // A card outside the formation gets zero, which also wipes a bonus left from when it was in
    // the team.
    card->m_hpBonus.team = inTeam ? tactic.m_cheerBuffHp : 0;
    card->m_attackBonus.team = inTeam ? tactic.m_cheerBuffAttack : 0;
    card->m_defenceBonus.team = inTeam ? tactic.m_cheerBuffDefence : 0;
    card->m_speedBonus.team = inTeam ? tactic.m_cheerBuffSpeed : 0;
    showCardFigures(*card);
}

bool EquipSetLayer::onTouchBegan(Touch&)
{
    // Takes every touch; what it means is decided when it ends.
    return true;
}

// Tries the card picture first, then the slots, then the heads, and stops at the first that was
// hit. Slots do not react without a selected card, which onSlotTapped relies on.
void EquipSetLayer::onTouchEnded(Touch& touch)
{
    // The messages below may open another page and so release this one; the reference holds it
    // until the method is done.
    const Ref<EquipSetLayer> keepAlive = this;
    if (isTouchOn(m_cardLayer, touch)) {
        if (m_mainCardVo)
            mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SIMPLE_CARD_INFO, m_mainCardVo);
        return;
    }
    for (const auto& item : m_equipItems)
        if (m_mainCardVo && isTouchOn(item, touch))
            return onSlotTapped(*item);
    if (EquipCardComponent* tapped = headAt(touch)) {
        setMainCardVo(tapped->card());
        // The automatic arming sends this slot, so it has to move along with the selection.
        proxy<TacticProxy>().m_selectedSlot = tapped->card()->m_teamSlot;
    }
}

void EquipSetLayer::onSlotTapped(const EquipSetItem& slot)
{
    auto& model = equipment();
    // Stored in the proxy for both ways out, the choice of an item as well as the details, before
    // either message is sent.
    model.m_changingSlotType = qv_res::EquipType{slot.slotType()};
    if (slot.equipId() == 0) {
        mvc::send(ModuleNames::EQUIP, Notify::SHOW_SLECT_EQUIP_FOR_TACTIC, model.m_changingSlotType);
        return;
    }
    // A filled slot whose card has no record in the proxy is logged, and the details don't open.
    if (!model.getArmedInfo(m_mainCardVo->m_cardId)) {
        logError("error, not found card arminfo!");
        return;
    }
    mvc::send(ModuleNames::EQUIP, Notify::SHOW_EQUIP_DETAIL, slot.equipId());
}

// Another player's team

void EquipSetShowLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    EquipSetView::bind(layout);
    layout.member("closeButton", m_closeButton);
    layout.selector("onCloseClick", &EquipSetShowLayer::close);
}

void EquipSetShowLayer::setData(std::span<const qv_proto::ArmedMiniCardInfo> records)
{
    // A copy, so the caller's records may go. The entries of m_cardItems point into this vector,
    // so it must not change without refreshTeamInfo running afterwards to build them anew.
    m_armedInfos.assign(records.begin(), records.end());
    for (int type = 1; type <= 4; ++type)
        slot(type)->setSlotType(type);
    refreshTeamInfo();
    setMainCardVo(m_cardItems.empty() ? nullptr : m_cardItems.front().card.get());
}

// Builds a card of its own for each member from the short record and the configuration, and ties
// it to the member's equipment by card id. Empty members leave no gap: template ids 101, 0 and 103
// fill heads 0 and 1.
void EquipSetShowLayer::refreshTeamInfo()
{
    const auto& team = proxy<FriendProxy>().m_armTeamCards;
    const auto& config = proxy<ConfigProxy>();
    for (int tag = 0; tag < kHeads; ++tag)
        if (EquipCardComponent* shown = head(tag))
            shown->setCardData(nullptr, false, false);
    m_cardItems.clear();
    for (const qv_proto::CardMiniInfo& member : team) {
        // There are five heads; a formation holds no more cards than it has usable slots.
        if (member.ptt_id == 0 || std::ssize(m_cardItems) == kHeads)
            continue;
        const auto card = make<CardVO>();
        card->m_level = member.level;
        card->m_pttId = member.ptt_id;
        card->m_growth = member.grow;
        card->initWithCardInfo(config.cardInfo(member.ptt_id));
        const std::uint64_t cardId = member.card_rid;
        const auto armed = std::ranges::find_if(
            m_armedInfos, [cardId](const qv_proto::ArmedMiniCardInfo& each) { return each.card_rid == cardId; });
        // A member without equipment stays in the list with a null record, which later leaves its
        // slots empty.
        m_cardItems.push_back({member.card_rid, card, armed == m_armedInfos.end() ? nullptr : &*armed});
        if (EquipCardComponent* shown = head(static_cast<int>(m_cardItems.size()) - 1))
            shown->setCardData(card, false, false);
    }
}

// Finds the equipment record through the card object, and hands it to the slots and to the
// figures. A null card matches no entry and so gets a null record.
void EquipSetShowLayer::setMainCardVo(CardVO* card)
{
    m_mainCardVo = card;
    m_cardLayer->setData(card, true);
    const auto item = std::ranges::find(m_cardItems, card, [](const CardItem& each) { return each.card.get(); });
    const qv_proto::ArmedMiniCardInfo* armed = item == m_cardItems.end() ? nullptr : item->armed;
    refreshArmedEquip(armed);
    highlight(card);
    refreshCardInfo(armed);
}

void EquipSetShowLayer::refreshArmedEquip(const qv_proto::ArmedMiniCardInfo* record)
{
    for (const auto& item : m_equipItems)
        item->setEmpty();
    if (!record)
        return;
    for (const qv_proto::EquipMiniInfo& item : record->each_equipments()) {
        const int type = EquipVO::getEquipType(static_cast<int>(item.ptt_id));
        if (type >= qv_res::EQUIP_ATTACK && type <= qv_res::EQUIP_HP)
            slot(type)->setEquipData(item);
    }
}

// The bonuses come from the record handed in and not from the player's own equipment, and no team
// bonus is set here.
void EquipSetShowLayer::refreshCardInfo(const qv_proto::ArmedMiniCardInfo* record)
{
    CardVO* card = m_mainCardVo.get();
    if (!card)
        return;
    EquipmentProxy::calcEquipBuff(card, record);
    showCardFigures(*card);
}

void EquipSetShowLayer::onTouchEnded(Touch& touch)
{
    // Keeps the popup alive until the new selection has been shown in full.
    const Ref<EquipSetShowLayer> keepAlive = this;
    if (EquipCardComponent* tapped = headAt(touch))
        setMainCardVo(tapped->card());
}
