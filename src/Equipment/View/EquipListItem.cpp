/*
 * Draws one item of the equipment list and keeps its tick. setEquipData copies the item and
 * redraws the row; the view type then decides which of checkbox, protection flag, wearer's name
 * and advance button are shown. Names and values come from the configuration tables and
 * EquipmentProxy's rules, the wearer from the proxies. The cell builds the row from its layout and
 * passes the selection on to it, while a tap on the advance button goes out as a notification with
 * the item's id.
 */
#include "Equipment/View/EquipListItem.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/StringUtil.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr int kBackgroundPriority = 10;
// Lower numbers get a touch first, so the button has the lowest there is and the background a
// positive one.
constexpr int kAdvancePriority = std::numeric_limits<int>::min();
constexpr float kGrowGap = 20;
constexpr const char* kUnchecked = "allinternal/common/DGG_UnChecked.png";
constexpr const char* kChecked = "allinternal/common/DGG_Checked.png";

std::string growText(int grow)
{
    // Grow 0 gives an empty text, a grow below kMaxGrow a plus sign and the number, and kMaxGrow
    // or more gives MAX.
    if (grow <= 0)
        return {};
    return grow < EquipVO::kMaxGrow ? fmt::format("+{}", grow) : "MAX";
}

std::string propertyPicture(EquipBuff::Stat stat)
{
    // Indexed by stat, so the words must stay in the order Hp, Attack, Speed, Defence.
    constexpr std::array kWords{"hp", "atk", "speed", "def"};
    return fmt::format("UI/common/equip_prop_{}.png", kWords[stat]);
}

} // namespace

void EquipListItemLayer::bind(Binder& layout)
{
    layout.member("bgButton", m_bgButton);
    layout.member("outLine", m_outLine);
    layout.member("lvSprite", m_lvSprite);
    layout.member("lvLabel", m_lvLabel);
    layout.member("nameLabel", m_nameLabel);
    layout.member("addPropSprite", m_addPropSprite);
    layout.member("addLabel", m_addLabel);
    layout.member("addPropSprite2", m_addPropSprite2);
    layout.member("addLabel2", m_addLabel2);
    layout.member("checkBoxSprite", m_checkBox);
    layout.member("iconSprite", m_iconSprite);
    layout.member("protectedFlag", m_protectedFlag);
    layout.member("armCardLabel", m_armCardLabel);
    layout.member("growLabel", m_growLabel);
    layout.member("scrollEatLabel", m_scrollEatLabel);
    layout.member("advanceButton", m_advanceButton);
    layout.member("typeLabel", m_typeLabel);
    layout.selector("onBgClick", [] {});
    layout.selector("onAdvanceClick", &EquipListItemLayer::_onAdvanceClick);
}

void EquipListItemLayer::onLoaded()
{
    m_checkBox->setImage(kUnchecked);
    m_checkBox->setVisible(false);
    m_protectedFlag->setVisible(false);
    // The row itself takes the tap; only the advance button, above it, keeps its own.
    m_bgButton->setTouchPriority(kBackgroundPriority);
    m_bgButton->setZoomOnTouch(false);
    m_advanceButton->setTouchPriority(kAdvancePriority);
}

void EquipListItemLayer::setEquipData(const EquipVO& equip)
{
    m_equip = equip;
    _udpateUI();
}

void EquipListItemLayer::_udpateUI()
{
    // Id 0 is an empty record; the row is left as it was.
    if (m_equip.id == 0)
        return;
    const auto* data = configRow<qv_res::EquipData>(m_equip.pttId);
    if (!data) {
        logError("error not found equipData {}", m_equip.pttId);
        return;
    }
    const Color color = EquipResourceUtil::starColor(m_equip.getShowStar());
    m_outLine->setColor(color);
    if (Texture* icon = EquipResourceUtil::getEquipIcon(m_equip.pttId))
        m_iconSprite->setTexture(icon);
    m_nameLabel->setText(ombrel_kbr::textOf(data->name));
    m_nameLabel->setColor(color);
    m_lvLabel->setText(std::to_string(m_equip.level));
    m_typeLabel->setText(EquipResourceUtil::getEquipTypeName(m_equip.type));
    m_growLabel->setText(growText(m_equip.grow));
    // Has to follow both setText calls, since the placing depends on the width of the texts.
    TextAlignUtil::alignNameGrowText(m_nameLabel, m_growLabel, kGrowGap * Global::g_scale);
    showBuffs(*data);
    m_scrollEatLabel->setText(
        fmt::format("{}/{}", m_equip.scroll, EquipmentProxy::getEvolutionRequireScroll(m_equip.star, m_equip.grow)));
    // Must come before the switch: it sets the wearer's name and hides the advance button, and the
    // view types below then override this where needed.
    showWearer();

    switch (m_viewType) {
    case Browse: {
        m_checkBox->setVisible(false);
        m_protectedFlag->setVisible(m_equip.isProtected);
        const bool canAdvance = EquipmentProxy::canAdvanceEquip(&m_equip);
        m_advanceButton->setVisible(canAdvance);
        // The name and the button are not shown together: an item that can advance hides its
        // wearer's name.
        if (canAdvance)
            m_armCardLabel->setVisible(false);
        break;
    }
    case ChooseForCard: m_checkBox->setVisible(false); break;
    case Sell:
    case Protect:
        m_checkBox->setVisible(true);
        m_armCardLabel->setVisible(false);
        break;
    default: break;
    }
}

void EquipListItemLayer::showBuffs(const qv_res::EquipData& data)
{
    // A row can be given another item, and the second stat of the previous one would otherwise
    // stay visible beside an item that has just one.
    m_addPropSprite2->setVisible(false);
    m_addLabel2->setVisible(false);
    if (data.equip_type < qv_res::EQUIP_ATTACK || data.equip_type > qv_res::EQUIP_HP)
        return;
    const auto buffs = EquipmentProxy::getEquipBuff(m_equip.pttId, m_equip.level, m_equip.grow, m_equip.scroll);
    const std::array<std::pair<Sprite*, Label*>, 2> places{
        {{m_addPropSprite, m_addLabel}, {m_addPropSprite2, m_addLabel2}}};
    // There are two places; getEquipBuff sorts its entries, so with three the last in that order
    // is left out.
    for (std::size_t i = 0; i < std::min(buffs.size(), places.size()); ++i) {
        const auto [sprite, label] = places[i];
        sprite->setImage(propertyPicture(buffs[i].stat));
        label->setText(fmt::format("+{}", buffs[i].value));
        sprite->setVisible(true);
        label->setVisible(true);
    }
}

void EquipListItemLayer::showWearer()
{
    m_armCardLabel->setVisible(false);
    m_advanceButton->setVisible(false);
    // isArmed answers with the id of the wearing card, 0 if there is none.
    const std::uint64_t wearer = proxy<EquipmentProxy>().isArmed(m_equip.id);
    if (wearer == 0)
        return;
    m_armCardLabel->setVisible(true);
    if (const CardVO* card = proxy<PlayerProxy>().getCardVO(wearer)) {
        m_armCardLabel->setText(card->m_name);
        m_armCardLabel->setColor(CardResourceUtil::nameColor(*card));
    }
}

void EquipListItemLayer::setCheckAble(bool checkable)
{
    m_checkBox->setColor(checkable ? colors::White : colors::Gray);
}

void EquipListItemLayer::setChecked(bool checked)
{
    m_checked = checked;
    m_checkBox->setImage(checked ? kChecked : kUnchecked);
    // The flag follows the tick only in Protect; in the other view types this call hides it.
    m_protectedFlag->setVisible(m_viewType == Protect && checked);
}

bool EquipListItemLayer::isIconTouch(const Touch& touch) const
{
    return m_iconSprite->containsWorldPoint(touch.location());
}

void EquipListItemLayer::_onAdvanceClick()
{
    // The id is sent, not the item: m_equip is this row's own copy, and the receiver looks the
    // item up itself.
    mvc::send(ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_ADVANCE, m_equip.id);
}

bool EquipListItemTableViewCell::init()
{
    // init fails without a row, so the cell's other methods use m_row without a check.
    m_row = readLayout<EquipListItemLayer>(EquipListItemLayer::kLayout);
    if (m_row)
        addChild(m_row);
    return m_row != nullptr;
}

void EquipListItemTableViewCell::setSeleted(bool selected)
{
    m_selected = selected;
    m_row->setChecked(selected);
}
