/*
 * Shows one item in a popup and turns taps on its buttons into notifications for other pages. The
 * layout is bound first, then onLoaded measures the gap between the buttons, and setEquipmentData
 * copies the item and fills in texts, bonuses, improvement buttons and the quest that drops it.
 * The button handlers read that copy, so what they send belongs to the item on display. Whatever
 * changes which buttons are visible ends by spacing out the row again, except while the popup is
 * open during card mixing, when the buttons are hidden on entering and brought back on leaving.
 */
#include "Equipment/View/Set/EquipDetailLayer.h"

#include "Common/Data/CardSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/GoodsLook.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/EquipStars.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "engine/base/Utf8.h"
#include "engine/layout/Binder.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/widget/Button.h"

using namespace engine;
using Notify = EquipNotifications;

namespace {

constexpr int kEquipmentDrop = 10;
/// In points of the large layouts, as `Global::g_scale` turns them into this one's.
constexpr float kSingleBonusX = 390;
/// Where a set bonus of a single line goes, in points of this layout, like the pair of lines the layout places.
constexpr float kSingleSetBonusIconX = 206, kSingleSetBonusValueX = 230;
// Multiplied by g_scale where it is used, unlike the star spacing and the button gap below, which
// are used as they stand.
constexpr float kNoSetShift = 100;
constexpr float kStarSpacing = 58;
constexpr int kTwoButtonGap = 50;
constexpr int kFirstEvolvingStar = 3;
// A limit in bytes, not in letters: a text of three-byte characters keeps at most 42 of them.
constexpr std::size_t kMostQuestLink = 127;
// Closes the colour of the name before it, then gives the comma a colour of its own. The next name
// has to open its own tag.
constexpr const char* kComma = "[/color][color=38FA8D],[/color]";

// Writes one bonus into an icon and label pair. A percentage is held in hundredths, so a value of
// 1500 reads "+15%", while a flat 1500 reads "+1500".
void showBonus(const EquipBuff& buff, Sprite* icon, Label* value)
{
    // With no picture for the statistic, the icon keeps the texture it had.
    if (Texture* picture = EquipResourceUtil::getEquipPropIcon(buff.stat))
        icon->setTexture(picture);
    value->setText(buff.percent ? fmt::format("+{}%", buff.value / 100) : fmt::format("+{}", buff.value));
}

// Zero and below give no mark, values under kMaxGrow give for example "+2", and kMaxGrow or more
// gives "MAX".
std::string growMark(int grow)
{
    if (grow <= 0)
        return "";
    return grow < EquipVO::kMaxGrow ? fmt::format("+{}", grow) : "MAX";
}

// Six upper-case hexadecimal digits, as the [color=...] tags want them. Red 56, green 250 and blue
// 141 give "38FA8D"; the padding with zeros keeps a dark colour from coming out shorter.
std::string colourTag(Color colour)
{
    return fmt::format("{:06X}", colour.r * 65536 + colour.g * 256 + colour.b);
}

} // namespace

void EquipDetailLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("baseNode", m_baseNode);
    layout.member("equipIcon", m_equipIcon);
    layout.member("outLine", m_outLine);
    layout.member("equipTypeName", m_equipTypeName);
    layout.member("nameLabel", m_nameLabel);
    layout.member("growLabel", m_growLabel);
    layout.member("starBox", m_starBox);
    layout.member("lvSprite", m_lvSprite);
    layout.member("lvLabel", m_lvLabel);
    layout.member("propBox", m_propBox);
    layout.member("addPropSprite", m_bonusLines[0].icon);
    layout.member("addLabel", m_bonusLines[0].value);
    layout.member("addPropSprite2", m_bonusLines[1].icon);
    layout.member("addLabel2", m_bonusLines[1].value);
    layout.member("scrollEatLabel", m_scrollEatLabel);
    layout.member("addProp2Sprite", m_setBonusLines[0].icon);
    layout.member("add2Label", m_setBonusLines[0].value);
    layout.member("addProp2Sprite2", m_setBonusLines[1].icon);
    layout.member("add2Label2", m_setBonusLines[1].value);
    layout.member("equipDesc", m_equipDesc);
    layout.member("activeInfoNode", m_activeInfoNode);
    layout.member("activeCardsLabel", m_activeCardsLabel);
    layout.member("buttonNode", m_buttonNode);
    layout.member("composeButton", m_composeButton);
    layout.member("evolutionButton", m_evolutionButton);
    layout.member("advanceButton", m_advanceButton);
    layout.member("changeButton", m_changeButton);
    layout.member("takeOffButton", m_takeOffButton);
    layout.member("questButton", m_questButton);
    layout.member("questName", m_questName);
    // The handlers read m_equip when the button is tapped, not when the layout is bound, so
    // binding may come before the item is known.
    layout.selector("onConsolidataClick",
                    [this] { sendAndClose(Notify::SHOW_EQUIP_COMPOSE, false, std::uint64_t{m_equip.id}); });
    layout.selector("onEvolutionClick", [this] {
        // Evolution and advancing close the popup before they send, whereas the other three item
        // buttons send first and close afterwards.
        sendAndClose(Notify::SHOW_EQUIP_EVOLUTION, true,
                     EvolutionPageVO{.equipId = static_cast<int>(m_equip.id), .scrollId = 0});
    });
    layout.selector("onAdvanceClick",
                    [this] { sendAndClose(Notify::SHOW_EQUIP_ADVANCE, true, std::uint64_t{m_equip.id}); });
    layout.selector("onChangeClick",
                    [this] { sendAndClose(Notify::SHOW_SLECT_EQUIP_FOR_TACTIC, false, m_equip.type); });
    layout.selector("onTakeOffClick",
                    [this] { sendAndClose(Notify::TAKE_OFF_EQUIPMENT, false, std::uint64_t{m_equip.id}); });
    layout.selector("openQuest", [this] {
        const Ref<EquipDetailLayer> keepAlive = this;
        // Puts the item list on the page stack before the quest list opens, so that going back
        // from there leads to the items.
        PageStackManager::instance().pushPage({ModuleNames::EQUIP, Notify::SHOW_EQUIP_LIST, {}});
        mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST, m_dropLevel);
        close();
    });
}

// Sends one notification to the equipment module and closes the popup, in the order that
// closeFirst asks for. The body is taken by value, so it stays whole even when the popup closes
// first.
void EquipDetailLayer::sendAndClose(std::string_view name, bool closeFirst, mvc::Body body)
{
    // Closing may drop the last outside reference to this popup. This one keeps it alive until the
    // method returns.
    const Ref<EquipDetailLayer> keepAlive = this;
    if (closeFirst)
        close();
    mvc::send(ModuleNames::EQUIP, name, body);
    if (!closeFirst)
        close();
}

void EquipDetailLayer::onLoaded()
{
    closeOnBackKey();
    closeOnTouchOutside();
    // The second line stays hidden until showBonuses finds a second bonus for it.
    m_bonusLines[1].icon->setVisible(false);
    m_bonusLines[1].value->setVisible(false);
    // The free space between two neighbouring buttons as the layout places them: at x 100 and 260
    // with a width of 140 the gap is 20. It has to be measured here, before _alignButtons moves
    // them for the first time.
    m_buttonGap =
        m_evolutionButton->position().x - m_composeButton->position().x - m_evolutionButton->contentSize().width;
}

void EquipDetailLayer::setNormal(bool normal)
{
    m_normal = normal;
    // True hides both buttons; false leaves their visibility as it is and just spaces the row
    // again.
    if (normal) {
        m_changeButton->setVisible(false);
        m_takeOffButton->setVisible(false);
    }
    _alignButtons();
}

// Takes a copy, so the caller's item need not outlive the call. A null item leaves the popup as it
// was.
void EquipDetailLayer::setEquipmentData(const EquipVO* equip)
{
    if (!equip)
        return;
    m_equip = *equip;
    _refreshUI();
    // Runs after the texts because it settles which buttons are visible, whereas _refreshUI
    // settles whether evolution is enabled.
    checkAdvanceState();
    showDropLevel();
}

void EquipDetailLayer::_refreshUI()
{
    if (Texture* icon = EquipResourceUtil::getEquipIcon(m_equip.pttId))
        m_equipIcon->setTexture(icon);
    const auto* row = m_equip.getEquipmentConfig();
    // An item without a configuration row gets no more than its icon here; the buttons and the
    // drop level are still worked out by the caller.
    if (!row)
        return;
    m_equipTypeName->setText(EquipResourceUtil::getEquipTypeName(m_equip.type));
    const Color colour = EquipResourceUtil::starColor(m_equip.getShowStar());
    m_nameLabel->setText(ombrel_kbr::textOf(row->name));
    m_nameLabel->setColor(colour);
    m_outLine->setColor(colour);
    m_lvLabel->setText(std::to_string(m_equip.level));
    // A first value for the line. For the four types from attack to hit points, showBonuses writes
    // over it as soon as there is at least one bonus.
    m_bonusLines[0].value->setText(fmt::format("+{}", m_equip.getEquipMainProper()));
    m_equipDesc->setText(ombrel_kbr::textOf(row->desc));
    // A description narrower than its label is centred as a single line. One that is as wide or
    // wider will wrap, and reads better from the left.
    m_equipDesc->setAlignment(measureText(m_equipDesc->text(), m_equipDesc->fontName(), m_equipDesc->fontSize()).width <
                                      m_equipDesc->contentSize().width
                                  ? Align::Center
                                  : Align::Left);
    m_growLabel->setText(growMark(m_equip.grow));
    m_scrollEatLabel->setText(
        fmt::format("{}/{}", m_equip.scroll, EquipmentProxy::getEvolutionRequireScroll(m_equip.star, m_equip.grow)));
    // The comparison relies on the four types being neighbours in the enumeration, with attack
    // first and hit points last.
    if (row->equip_type >= qv_res::EQUIP_ATTACK && row->equip_type <= qv_res::EQUIP_HP)
        showBonuses();
    _updateStar(m_equip.getShowStar());
    showSetBonus();
}

void EquipDetailLayer::showBonuses()
{
    const auto buffs = EquipmentProxy::getEquipBuff(m_equip.pttId, m_equip.level, m_equip.grow, m_equip.scroll);
    // The popup has two lines, so bonuses past the second are not shown.
    for (std::size_t i = 0; i < std::min(buffs.size(), m_bonusLines.size()); ++i) {
        showBonus(buffs[i], m_bonusLines[i].icon, m_bonusLines[i].value);
        m_bonusLines[i].icon->setVisible(true);
        m_bonusLines[i].value->setVisible(true);
    }
    // With a single bonus the box moves sideways, as the place for the second line is empty.
    if (buffs.size() == 1)
        m_propBox->setPositionX(kSingleBonusX * Global::g_scale);
}

void EquipDetailLayer::showSetBonus()
{
    // No card activates a bonus for this item, so the section is hidden, the base node takes over
    // its height, and the whole popup is shifted to make up for the lost part.
    if (EquipmentProxy::getEquipActiveCardIds(m_equip.pttId).empty()) {
        m_activeInfoNode->setVisible(false);
        m_baseNode->setPositionY(m_activeInfoNode->position().y);
        setPositionY(position().y + kNoSetShift * Global::g_scale);
        return;
    }
    if (EquipmentProxy::getEquipActiveCardNames(m_equip.pttId).empty())
        return;
    // Without a text to put the names in, the list is left out, but the bonuses below are still
    // shown.
    if (const std::string& tip = tr("equipActiveBuffTips", "Equip"); !tip.empty())
        listActiveCards(tip);

    const auto buffs = EquipmentProxy::getEquipActiveBuff(m_equip.pttId);
    for (std::size_t i = 0; i < std::min(buffs.size(), m_setBonusLines.size()); ++i)
        showBonus(buffs[i], m_setBonusLines[i].icon, m_setBonusLines[i].value);
    // One bonus stands alone at its own x positions, and the second pair, which the layout shows,
    // is hidden.
    if (buffs.size() == 1) {
        m_setBonusLines[0].icon->setPositionX(kSingleSetBonusIconX);
        m_setBonusLines[0].value->setPositionX(kSingleSetBonusValueX);
        m_setBonusLines[1].icon->setVisible(false);
        m_setBonusLines[1].value->setVisible(false);
    }
}

// Builds a text with one colour per card, which a plain label cannot show. The bound label serves
// as a template: its width, font, height, anchor and position go to a rich label beside it, and
// its own text is then emptied so that the two don't overlap.
void EquipDetailLayer::listActiveCards(const std::string& tip)
{
    const auto cards = EquipmentProxy::getEquipActiveCardNames(m_equip.pttId);
    // Five coloured names pass any fixed buffer that the text was once given.
    std::string names;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        names += fmt::format("[color={}]{}", colourTag(GoodsLook::qualityColour(cards[i]->star)), cards[i]->name);
        // The last name closes its tag itself; before that, kComma does it. Two cards give an
        // opened A, the comma piece, an opened B and a final closing tag.
        names += i + 1 == cards.size() ? "[/color]" : kComma;
    }
    Label& place = *m_activeCardsLabel;
    const auto rich = SimpleRichLabelTTF::create(place.dimensions().width, place.fontName(), place.fontSize(),
                                                 std::ceil(place.contentSize().height), Align::Center);
    rich->initWithTagString(formatText(tip, names));
    rich->setAnchor(place.anchor());
    rich->setPosition(place.position());
    place.parent()->addChild(rich);
    place.setText("");
}

void EquipDetailLayer::_updateStar(int count)
{
    showEquipStars(m_stars, *m_baseNode, *m_starBox, count, kStarSpacing);
    // Enabled, not shown: an item of two stars may still display the button, but greyed out of
    // use. Visibility is up to checkAdvanceState.
    m_evolutionButton->setEnabled(count >= kFirstEvolvingStar);
}

// Starts with the three improvement buttons hidden and shows those that apply. Advancing rules out
// the other two; otherwise evolution shows while scrolls are lacking and enhancement while the
// level is below its cap, so an item that is full in both shows neither.
void EquipDetailLayer::checkAdvanceState()
{
    m_evolutionButton->setVisible(false);
    m_composeButton->setVisible(false);
    m_advanceButton->setVisible(false);
    if (EquipmentProxy::canAdvanceEquip(&m_equip)) {
        m_advanceButton->setVisible(true);
    } else {
        m_evolutionButton->setVisible(m_equip.scroll <
                                      EquipmentProxy::getEvolutionRequireScroll(m_equip.star, m_equip.grow));
        m_composeButton->setVisible(m_equip.level < EquipmentProxy::getEquipMaxLevel(m_equip.grow, m_equip.star));
    }
    _alignButtons();
}

// Centres the visible buttons in their node, in the order of the list below. With two buttons 140
// wide and a node 600 wide, the row is 330, the first centre lies at 135 + 70 = 205 and the second
// at 205 + 190 = 395.
void EquipDetailLayer::_alignButtons()
{
    std::vector<Button*> shown;
    for (Button* button : {m_composeButton.get(), m_evolutionButton.get(), m_advanceButton.get(), m_takeOffButton.get(),
                           m_changeButton.get()})
        if (button->isVisible())
            shown.push_back(button);
    const auto count = static_cast<float>(shown.size());
    // A pair gets a fixed gap; other counts use the gap measured in onLoaded, without its
    // fraction.
    const float gap = shown.size() == 2 ? kTwoButtonGap : std::trunc(m_buttonGap);
    // One width stands for all the buttons, so the row is even only while they are equally wide.
    const float width = m_composeButton->contentSize().width;
    const float row = width * count + gap * (count - 1);
    const float start = (m_buttonNode->contentSize().width - row) / 2 + width / 2;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->setPositionX(start + static_cast<float>(i) * (width + gap));
}

// Looks up the level that drops this item, given the player's current one, and keeps it for the
// quest button to send. The button is enabled only if the level and its chapter both have a row,
// so a tap never sends -1.
void EquipDetailLayer::showDropLevel()
{
    m_dropLevel = configTable<qv_res::GeneralLotteryGroup>().getLevelByDropItem(kEquipmentDrop, m_equip.pttId,
                                                                                proxy<QuestProxy>().m_curLevel);
    const auto* level = m_dropLevel == -1 ? nullptr : configRow<qv_res::Plot>(m_dropLevel);
    const auto* chapter = level ? configRow<qv_res::Drama>(level->dramaID) : nullptr;
    m_questButton->setEnabled(chapter != nullptr);
    if (!chapter) {
        m_questName->setText(tr("questNotUnlocked", "consolidata"));
        return;
    }
    // The unary plus passes the index as a plain integer value instead of a reference to the field
    // in the table row.
    const std::string link =
        tr("questLinkInfo", "consolidata", std::string(ombrel_kbr::textOf(chapter->name)), +level->index);
    m_questName->setText(std::string(utf8::cutToBytes(link, kMostQuestLink)));
}

// During card mixing the popup is for reading only: the visibility of the five item buttons is
// remembered, then they and the quest link are hidden.
void EquipDetailLayer::onEnter()
{
    PopupLayer::onEnter();
    if (!proxy<EquipmentProxy>().m_inCardMix)
        return;
    const std::array buttons{m_advanceButton.get(), m_composeButton.get(), m_evolutionButton.get(),
                             m_takeOffButton.get(), m_changeButton.get()};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Saved by position, so this list and the one in onExit must name the buttons in the same
        // order.
        m_savedVisible[i] = buttons[i]->isVisible();
        buttons[i]->setVisible(false);
    }
    m_questButton->setVisible(false);
    m_questName->setVisible(false);
    m_mixMode = true;
}

void EquipDetailLayer::onExit()
{
    // Asks its own flag and not m_inCardMix, which may have changed since the popup was entered.
    // The buttons then come back as they were saved, whatever happened to them in between.
    if (m_mixMode) {
        m_mixMode = false;
        m_questButton->setVisible(true);
        m_questName->setVisible(true);
        const std::array buttons{m_advanceButton.get(), m_composeButton.get(), m_evolutionButton.get(),
                                 m_takeOffButton.get(), m_changeButton.get()};
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->setVisible(m_savedVisible[i]);
    }
    PopupLayer::onExit();
}
