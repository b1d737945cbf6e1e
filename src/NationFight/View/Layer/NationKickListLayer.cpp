/*
 * Lists the nation's members in the war, lets a player with the right to do so mark some of them,
 * and sends the marked ones' ids to the server. The marks live in PlayerProxy's m_nfMembers, not
 * in the rows: a tap writes to that list, and a row drawn again reads its mark back from it.
 * Entering the page requests a new list; refreshTab then redraws the rows and counts, while
 * refreshUI sets which buttons show. Titled members can't be marked by the player and are left out
 * when the ids are gathered.
 */
#include "NationFight/View/Layer/NationKickListLayer.h"

#include "Common/UI/CheckBox.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr auto kTexts = "nationFight";
constexpr const char* kUnchecked = "allinternal/common/DGG_UnChecked.png";
constexpr const char* kChecked = "allinternal/common/DGG_Checked.png";
constexpr int kSecondsPerDay = 86400, kSecondsPerHour = 3600, kSecondsPerMinute = 60;

// Returns the proxy's own list by reference, so a mark set through it is what the rows and the
// kick request see.
std::vector<MemberInfo>& members()
{
    return proxy<PlayerProxy>().m_nfMembers;
}

bool mayKick()
{
    return proxy<PlayerProxy>().canKickOtherMember();
}

} // namespace

// --- A row

Ref<NationKickItemLayer> NationKickItemLayer::create()
{
    return readLayout<NationKickItemLayer>(kLayout);
}

void NationKickItemLayer::bind(Binder& layout)
{
    layout.member("btnBG", m_btnBG);
    layout.member("sprAvatar", m_sprAvatar);
    layout.member("ttfName", m_ttfName);
    layout.member("ttfLevel", m_ttfLevel);
    layout.member("ttfGearScore", m_ttfGearScore);
    layout.member("ttfDamage", m_ttfDamage);
    layout.member("ttfOfflineSecond", m_ttfOfflineSecond);
    layout.member("sprSelect", m_sprSelect);
    layout.selector("onClickBG", &NationKickItemLayer::onClickBG);
}

// Splits the time into days, hours, minutes and seconds, leaving out a zero in all but the
// seconds. 93784 gives 1 day, 2 hours, 3 minutes and 4 seconds; 3605 gives 1 hour and 5 seconds,
// with no minutes.
std::string NationKickItemLayer::offlineText(int seconds)
{
    const int days = seconds / kSecondsPerDay;
    // The remainder is taken before the division: 93784 % 86400 is 7384, and 7384 / 3600 is 2.
    const int hours = seconds % kSecondsPerDay / kSecondsPerHour;
    const int minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    std::string text = trOr("离线时间:", "offlineTime", kTexts) + " ";
    if (days >= 1)
        text += fmt::format("{}{}", days, trOr("天", "days", kTexts));
    if (hours > 0)
        text += fmt::format("{}{}", hours, trOr("时", "hours", kTexts));
    if (minutes > 0)
        text += fmt::format("{}{}", minutes, trOr("分", "minutes", kTexts));
    return text + fmt::format("{}{}", seconds % kSecondsPerMinute, trOr("秒", "seconds", kTexts));
}

// Fills the row for one member and keeps the index, through which onClickBG later finds the same
// entry in the list.
void NationKickItemLayer::setData(int index, const MemberInfo& member)
{
    m_index = index;
    m_ttfName->setText(member.name);
    m_ttfLevel->setText(fmt::format("{}", member.level));
    CharacterSourceUtil::showHead(m_sprAvatar, static_cast<std::uint32_t>(member.avatar));
    m_ttfGearScore->setText(fmt::format("{}", member.gearScore));
    m_ttfDamage->setText(fmt::format("{}", member.damage));
    // Zero or less counts as online and shows in green; from one second on, the time away shows in
    // red.
    if (member.offlineSecond < 1) {
        m_ttfOfflineSecond->setText(trOr("目前在线", "online", kTexts));
        m_ttfOfflineSecond->setColor({0, 255, 0});
    } else {
        m_ttfOfflineSecond->setText(offlineText(member.offlineSecond));
        m_ttfOfflineSecond->setColor({255, 0, 0});
    }
    // Must come before the visibility below, because the first call makes m_checkBox, which is
    // null until then.
    setSelected(member.selected != 0);
    // The box shows only if the player may kick and this member has no title. It is set on every
    // draw, since a reused row may have shown a member of the other kind.
    const bool markable = mayKick() && member.title == kNoTitle;
    m_checkBox->setVisible(markable);
    m_sprSelect->setVisible(markable);
}

// Makes the check box on first use, at the place of the layout's m_sprSelect and one step above
// it. It changes only what the row shows; the caller keeps the member's own mark in step.
void NationKickItemLayer::setSelected(bool selected)
{
    if (!m_checkBox) {
        m_checkBox = CheckBox::create(kUnchecked, kChecked);
        m_checkBox->setPosition(m_sprSelect->position());
        m_checkBox->setEnabled(false); // the row's background takes the tap
        addChild(m_checkBox, m_sprSelect->zOrder() + 1);
    }
    m_checkBox->setSelected(selected);
}

// False as well while the row has not yet been given data and so has no box.
bool NationKickItemLayer::isSelected() const
{
    return m_checkBox && m_checkBox->isSelected();
}

void NationKickItemLayer::onClickBG()
{
    auto& list = members();
    // The list may have become shorter since this row was filled.
    if (m_index < 0 || m_index >= std::ssize(list))
        return;
    const bool selected = !isSelected();
    // The list is updated before the notification goes out, so that whoever recounts the marks in
    // answer to it already finds the new one.
    list[m_index].selected = selected ? 1 : 0;
    setSelected(selected);
    mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::REFRESH_MEMBER_UI);
}

// --- The list

Ref<NationKickListLayer> NationKickListLayer::Create()
{
    return readLayout<NationKickListLayer, NationKickItemLayer>(kLayout);
}

void NationKickListLayer::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("scrollBar", m_scrollBar);
    layout.member("itemNode", m_itemNode);
    layout.member("tipsLabel", m_tipsLabel);
    layout.member("btnDeselectAll", m_btnDeselectAll);
    layout.member("btnSelectAll", m_btnSelectAll);
    layout.member("btnRefresh", m_btnRefresh);
    layout.member("btnKick", m_btnKick);
    layout.member("fight_num", m_fightNum);
    layout.member("paidui_num", m_paiduiNum);
    layout.selector("onHomeClick", &NationKickListLayer::onHomeClick);
    layout.selector("onChangeClick", &NationKickListLayer::onChangeClick);
    layout.selector("onClickDeselectAll", &NationKickListLayer::onClickDeselectAll);
    layout.selector("onClickSelectAll", &NationKickListLayer::onClickSelectAll);
    layout.selector("onClickRefresh", &NationKickListLayer::onClickRefresh);
    layout.selector("onClickKick", &NationKickListLayer::onClickKick);
}

// Shows the list's page from what is already known, then asks for fresh members. _initUI comes
// before the request, as refreshTab uses the table without a check.
void NationKickListLayer::onEnter()
{
    GameScreen::onEnter();
    m_tipsLabel->setVisible(false);
    _initUI();
    refreshUI();
    NetRequest::getNFMemberListReq();
}

void NationKickListLayer::onExit()
{
    GameScreen::onExit();
    mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::EXIT_NATION_KICK_LIST_LAYER);
}

// Runs at each entry but builds the table once. The layout's sample row is hidden and stays,
// giving the rows their size.
void NationKickListLayer::_initUI()
{
    m_itemNode->setVisible(false);
    if (m_table)
        return;
    m_table = make<RowList<NationKickItemLayer>>(m_itemNode->contentSize(), NationKickItemLayer::create,
                                                 [](NationKickItemLayer& row, int index) {
                                                     // Rows look their member up when drawn, so an index
                                                     // beyond a list that has since shrunk is skipped.
                                                     if (index >= 0 && index < std::ssize(members()))
                                                         row.setData(index, members()[index]);
                                                 });
    m_table->placeIn(m_listRect, m_scrollBar);
}

// Call it after the page has entered, when the table exists. The two counts come from
// NationFightProxy, the rows from PlayerProxy's list, and the view returns to the top.
void NationKickListLayer::refreshTab()
{
    const auto& war = proxy<NationFightProxy>();
    m_fightNum->setText(fmt::format("{}", war.m_memberCount));
    m_paiduiNum->setText(fmt::format("{}", war.m_subPlayerCount));
    m_table->showRowsFromTop(members().size());
}

// Tells whether every member without a title is marked. Two marked members and an unmarked titled
// one give true; an empty list, or one of titled members alone, gives false, so that refreshUI
// offers to select.
bool NationKickListLayer::_isAllSelected() const
{
    bool anyUntitled = false;
    for (const MemberInfo& member : members()) {
        if (member.title != kNoTitle)
            continue;
        anyUntitled = true;
        if (member.selected == 0)
            return false;
    }
    return anyUntitled;
}

// Select and deselect share one turn: with the right to kick exactly one of them shows, without it
// neither does, nor the kick button.
void NationKickListLayer::refreshUI()
{
    const bool may = mayKick();
    const bool all = _isAllSelected();
    m_btnSelectAll->setVisible(may && !all);
    m_btnDeselectAll->setVisible(may && all);
    m_btnKick->setVisible(may);
}

// Marks titled members too, though their rows show no box; onClickKick takes those marks off again
// before it gathers the ids.
void NationKickListLayer::markAll(bool selected)
{
    for (MemberInfo& member : members())
        member.selected = selected ? 1 : 0;
    // Every row on screen shows it at once; the others when they are drawn.
    for (int row = 0; row < std::ssize(members()); ++row)
        if (auto* cell = dynamic_cast<NationKickItemLayer*>(m_table->cellAtIndex(row)))
            cell->setSelected(selected);
    refreshUI();
}

void NationKickListLayer::onClickSelectAll()
{
    markAll(true);
}

void NationKickListLayer::onClickDeselectAll()
{
    markAll(false);
}

void NationKickListLayer::onClickRefresh()
{
    NetRequest::getNFMemberListReq();
}

// Gathers the ids from the list rather than from the rows, so marked members scrolled out of view
// are included. The title is checked first, because markAll may have marked someone who has one.
void NationKickListLayer::onClickKick()
{
    std::vector<std::uint64_t> ids;
    for (MemberInfo& member : members()) {
        if (member.title != kNoTitle)
            member.selected = 0;
        if (member.selected != 0)
            ids.push_back(member.id);
    }
    NetRequest::modifyNFMemberReq(false, ids);
}

// Returns to the war screen: the screen is asked for before the request, whose answer may come
// before the scene changes. m_isJoined decides between joining again and watching.
void NationKickListLayer::onHomeClick()
{
    mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_FIGHT_LAYER);
    proxy<NationFightProxy>().m_isJoined ? NetRequest::nationFightJoinReq() : NetRequest::nationFightObserveReq();
}

// Leads to the home screen instead, so it sends no join or watch request.
void NationKickListLayer::onChangeClick()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
