/*
 * Shows the item being evolved with the scrolls it can eat, and what one more scroll would add to
 * its bonuses. setEquipVo chooses the item, computeState sorts it into one of four states, and
 * showState draws the page from that state, so computeState has to run before showState whenever
 * the item changes. The scroll list is filled separately, by setEquipVo and refreshScrollData.
 * Tapping a row or the item only sends a notification; the eating itself is not done here.
 */
#include "Equipment/View/Evolution/EquipEvolutionLayer.h"

#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/Set/EquipComposeLayer.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "engine/layout/Binder.h"
#include "res/equipment.h"

using namespace engine;
using Notify = EquipNotifications;

namespace {

constexpr int kListPriority = -6;
/// Where the first bonus line goes when it is the only one, in points of the large layouts.
constexpr float kSingleBonusY = 1452;

EquipmentProxy& equipment()
{
    return proxy<EquipmentProxy>();
}

// The range test relies on the enum's order: each type between EQUIP_ATTACK and EQUIP_HP counts as
// having bonuses. The others show only their main property.
bool hasBonusTable(const qv_res::EquipData& row)
{
    return row.equip_type >= qv_res::EQUIP_ATTACK && row.equip_type <= qv_res::EQUIP_HP;
}

std::string growMark(int grow)
{
    if (grow <= 0)
        return "";
    return grow < EquipVO::kMaxGrow ? fmt::format("+{}", grow) : "MAX";
}

} // namespace

Ref<EquipEvolutionLayer> EquipEvolutionLayer::Create()
{
    return readLayout<EquipEvolutionLayer, EquipComposeItemLayer, ScrollListItemLayer>(kLayout);
}

void EquipEvolutionLayer::bind(Binder& layout)
{
    layout.member("composeLayer", m_composeLayer);
    layout.member("equipIcon", m_equipIcon);
    layout.member("equipSelectNode", m_equipSelectNode);
    layout.member("lvSprite", m_lvSprite);
    layout.member("lvLabel", m_lvLabel);
    layout.member("nameLabel", m_nameLabel);
    layout.member("growLabel", m_growLabel);
    layout.member("beforePropSprite", m_bonusLines[0].icon);
    layout.member("beforePropSprite2", m_bonusLines[1].icon);
    layout.member("beforePropLabel", m_bonusLines[0].now);
    layout.member("beforePropLabel2", m_bonusLines[1].now);
    layout.member("afterPropLabel", m_bonusLines[0].gain);
    layout.member("afterPropLabel2", m_bonusLines[1].gain);
    layout.member("countNode", m_countNode);
    layout.member("scrollEatLabel", m_scrollEatLabel);
    layout.member("countFullNode", m_countFullNode);
    layout.member("listRect", m_listRect);
    layout.member("originItem", m_originItem);
    bindTitleBar(layout);
}

void EquipEvolutionLayer::onLoaded()
{
    m_list = make<RowList<ScrollListItemLayer>>(
        m_originItem->contentSize(), [] { return ScrollListItemLayer::Create(); },
        [this](ScrollListItemLayer& row, int index) {
            row.setIsUseMode(true);
            // m_scrolls is read unchecked, so the list must be given a new count whenever the
            // vector changes.
            row.setScroll(m_scrolls[static_cast<std::size_t>(index)]);
        });
    m_list->placeIn(m_listRect);
    m_list->setTouchPriority(kListPriority);
    m_list->rowTapped.connect(this, [this](ScrollListItemLayer* row, Touch) { onRowTapped(row->index()); });
    m_originItem->setVisible(false);
    // Taps on the item's place arrive in clickHandler, which asks for the choice of another item.
    addChild(ClickHandle::create(m_equipSelectNode, this));
    // Draws the page before setEquipVo has been called; with no item found, showState blanks the
    // lines and hides both count nodes.
    showState();
}

// The id pushed is the proxy's m_evolutionEquip, not the page's own m_equipId, so the proxy has to
// hold the item that the player should come back to.
void EquipEvolutionLayer::onExit()
{
    // Whatever leaves the page but its back button comes back to the same item.
    if (!m_leavingBack)
        PageStackManager::instance().pushPage({ModuleNames::EQUIP, Notify::SHOW_EQUIP_EVOLUTION,
                                               static_cast<std::int64_t>(equipment().m_evolutionEquip)});
    GameScreen::onExit();
}

void EquipEvolutionLayer::goBack()
{
    // Set before the pop, so that an onExit which follows from it finds the flag and doesn't push
    // this page again.
    m_leavingBack = true;
    PageStackManager::instance().popPage();
}

void EquipEvolutionLayer::clickHandler(Node*, const Touch&)
{
    mvc::send(ModuleNames::EQUIP, Notify::SHOW_SLECT_EQUIP_FOR_UPGRADE);
}

const EquipVO* EquipEvolutionLayer::equip() const
{
    return m_equipId != 0 ? equipment().getEquipVoById(m_equipId) : nullptr;
}

// Null leaves the present item in place. The id has to be stored first, since computeState and
// showState look the item up by it.
void EquipEvolutionLayer::setEquipVo(const EquipVO* equip)
{
    if (!equip)
        return;
    m_equipId = equip->id;
    computeState();
    showState();
    m_scrolls = equipment().getEvolutionScroll(equip->star, equip->grow);
    // The sort is stable, so scrolls that sortScrollDesc holds equal keep the order in which the
    // proxy gave them.
    std::ranges::stable_sort(m_scrolls, sortScrollDesc);
    m_list->showRowsFromTop(m_scrolls.size());
}

// Refreshes the item's side only. The scroll list stays as it was until refreshScrollData is
// called.
void EquipEvolutionLayer::evolutionSuccess()
{
    m_composeLayer->playComposeGlowAm();
    computeState();
    showState();
}

void EquipEvolutionLayer::refreshScrollData()
{
    const EquipVO* shown = equip();
    if (!shown)
        return;
    m_scrolls = equipment().getEvolutionScroll(shown->star, shown->grow);
    std::ranges::stable_sort(m_scrolls, sortScrollDesc);
    // Unlike setEquipVo, this doesn't ask for the top of the list, as the item is still the same
    // and the player may be partway down.
    m_list->showRows(m_scrolls.size());
}

// Leaves its result in m_state and draws nothing. For a growth up to kMaxGrow that takes, say, 10
// scrolls, 9 eaten give CanEat and 10 give EatenFull.
void EquipEvolutionLayer::computeState()
{
    const EquipVO* shown = equip();
    if (!shown) {
        m_state = NoEquip;
        return;
    }
    const bool eatenAll = shown->scroll >= EquipmentProxy::getEvolutionRequireScroll(shown->star, shown->grow);
    // The default, which stands whenever scrolls are still lacking, at any growth.
    m_state = CanEat;
    if (shown->grow > EquipVO::kMaxGrow) {
        if (eatenAll)
            m_state = AtMax;
    } else if (eatenAll) {
        m_state = EatenFull;
    }
}

void EquipEvolutionLayer::showState()
{
    const EquipVO* shown = equip();
    // The item is looked up again because it may have gone since computeState set m_state.
    if (m_state == NoEquip || !shown) {
        m_composeLayer->setVisible(false);
        m_nameLabel->setText("");
        for (const BonusLine& line : m_bonusLines) {
            line.icon->setVisible(false);
            line.now->setText("");
            line.gain->setText("");
        }
        m_countFullNode->setVisible(false);
        m_countNode->setVisible(false);
        return;
    }
    m_composeLayer->setVisible(true);
    m_bonusLines[0].icon->setVisible(true);
    // In EatenFull showGains doesn't run, so gains drawn earlier have to be wiped here.
    if (m_state != CanEat)
        clearGains();
    // Has to come before showGains: it hides the whole second line, and showGains then shows the
    // gain again if there is one.
    showCurrent(*shown);
    if (m_state != EatenFull)
        showGains(*shown);
    // Written last, or showGains could replace it with a number.
    if (m_state == AtMax)
        m_bonusLines[0].gain->setText("MAX");
    // The two nodes take turns: the full sign once every scroll is eaten, the count of eaten
    // scrolls otherwise.
    m_countFullNode->setVisible(m_state == EatenFull);
    m_countNode->setVisible(m_state != EatenFull);
}

void EquipEvolutionLayer::clearGains()
{
    for (const BonusLine& line : m_bonusLines)
        line.gain->setText("");
}

void EquipEvolutionLayer::showCurrent(const EquipVO& shown)
{
    const auto* row = shown.getEquipmentConfig();
    if (!row)
        return;
    if (Texture* picture = EquipResourceUtil::getEquipFullIcon(shown.pttId))
        m_composeLayer->setItemTexture(picture);
    m_nameLabel->setText(ombrel_kbr::textOf(row->name));
    m_nameLabel->setColor(EquipResourceUtil::starColor(shown.getShowStar()));
    m_growLabel->setText(growMark(shown.grow));
    m_lvLabel->setText(fmt::format("{}", shown.level));
    if (Texture* icon = EquipResourceUtil::getEquipMainPropIcon(shown.type))
        m_bonusLines[0].icon->setTexture(icon);
    // This value stays only if the item has no bonuses of its own; otherwise the loop below writes
    // the first bonus over it, and its icon too if there is one.
    m_bonusLines[0].now->setText(fmt::format("{}", shown.getEquipMainProper()));
    // Reads as eaten/required, for example \"3/10\".
    m_scrollEatLabel->setText(
        fmt::format("{}/{}", shown.scroll, EquipmentProxy::getEvolutionRequireScroll(shown.star, shown.grow)));
    // A second line shows only for an item that has a second bonus.
    for (Node* node : {static_cast<Node*>(m_bonusLines[1].icon.get()), static_cast<Node*>(m_bonusLines[1].now.get()),
                       static_cast<Node*>(m_bonusLines[1].gain.get())})
        node->setVisible(false);
    if (!hasBonusTable(*row))
        return;
    const auto buffs = EquipmentProxy::getEquipBuff(shown.pttId, shown.level, shown.grow, shown.scroll);
    // Bounded by both sizes, so bonuses beyond the lines of the page are left out.
    for (std::size_t i = 0; i < std::min(buffs.size(), m_bonusLines.size()); ++i) {
        const BonusLine& line = m_bonusLines[i];
        if (Texture* icon = EquipResourceUtil::getEquipPropIcon(buffs[i].stat))
            line.icon->setTexture(icon);
        line.now->setText(fmt::format("{}", buffs[i].value));
        line.icon->setVisible(true);
        line.now->setVisible(true);
    }
    // Icon, value and gain move together so that the single line stays level.
    if (buffs.size() == 1)
        for (Node* node :
             {static_cast<Node*>(m_bonusLines[0].icon.get()), static_cast<Node*>(m_bonusLines[0].now.get()),
              static_cast<Node*>(m_bonusLines[0].gain.get())})
            node->setPositionY(kSingleBonusY * Global::g_scale);
}

// The gain is the bonus with one more scroll eaten minus the present one, at the same level and
// growth. If a bonus is 120 now and would be 126, the line shows 6, without a sign.
void EquipEvolutionLayer::showGains(const EquipVO& shown)
{
    const auto* row = shown.getEquipmentConfig();
    if (!row || !hasBonusTable(*row))
        return;
    const auto now = EquipmentProxy::getEquipBuff(shown.pttId, shown.level, shown.grow, shown.scroll);
    const auto next = EquipmentProxy::getEquipBuff(shown.pttId, shown.level, shown.grow, shown.scroll + 1);
    if (next.empty())
        return;
    // Entries are paired by position and their stats aren't compared, so both calls have to list
    // the bonuses in the same order. The smallest size keeps either list from being read past its
    // end.
    for (std::size_t i = 0; i < std::min({now.size(), next.size(), m_bonusLines.size()}); ++i) {
        m_bonusLines[i].gain->setText(fmt::format("{}", next[i].value - now[i].value));
        // Needed for the second line, whose gain showCurrent has hidden.
        m_bonusLines[i].gain->setVisible(true);
    }
}

void EquipEvolutionLayer::onRowTapped(int index)
{
    const auto* scroll = elementAt(m_scrolls, index);
    // An index without a scroll ends the tap here, before the pointer is used.
    if (!scroll)
        return;
    logInfo("selcet item index {}", index);
    mvc::send(ModuleNames::EQUIP, Notify::SHOW_SCROLL_DETAIL, *scroll);
}
