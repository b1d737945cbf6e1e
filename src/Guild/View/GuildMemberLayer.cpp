/*
 * Shows the guild's members as a table of rows that unfold, along with the guild's own figures.
 * The table asks GuildMemberLayer for its count and cells, and the GuildMemberItemLayer in a cell
 * copies one member out of the model's list by index and draws from that copy. Cells are reused,
 * so setData must set again whatever an earlier member may have left. Kicking, leaving and
 * disbanding ask first and then send a request. The screen itself changes when GuildMediator calls
 * refreshUI or refreshListData.
 */
#include "Guild/View/GuildMemberLayer.h"

#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/QActions.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/LastOnline.h"
#include "Common/Util/Layouts.h"
#include "Friend/FriendNotifications.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "engine/action/Actions.h"
#include "engine/base/Utf8.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"
#include "proto/common.h"

#include <algorithm>

using namespace engine;
using namespace qv_proto;
using ombrel_kbr::textOf;

namespace {

constexpr auto kTexts = "Guild";
constexpr float kFoldSeconds = 0.2f;
constexpr auto kUnfoldSound = "230";
constexpr auto kManagedBackground = "UI/guild/guild_member_item_bg_1.png";
constexpr auto kPlainBackground = "UI/guild/guild_member_item_bg_2.png";

GuildProxy& guild()
{
    return proxy<GuildProxy>();
}

void sendToGuild(const char* name, mvc::Body body = {})
{
    mvc::send(ModuleNames::GUILD, name, body);
}

} // namespace

float barRatio(std::int64_t part, std::int64_t whole)
{
    // The share is held between 0 and 1 so that a bar never grows past its frame: 30 of 120 gives
    // 0.25 and 150 of 100 gives 1. A whole of 0 or less gives an empty bar instead of a division
    // by zero.
    return whole > 0 ? std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.0f, 1.0f) : 0.0f;
}

Ref<GuildMemberItemLayer> GuildMemberItemLayer::create()
{
    // HomeCardLayer is named beside the row's own type because the layout holds the team's
    // thumbnails, which showTeam looks up as that type.
    return readLayout<GuildMemberItemLayer, HomeCardLayer>(kLayout);
}

void GuildMemberItemLayer::bind(Binder& layout)
{
    layout.member("ndMemberTitle", m_titlePlace);
    layout.member("lbMemberLevel1", m_level1);
    layout.member("lbMemberGS", m_gear);
    layout.member("lbMemberLastOnLine1", m_lastOnline1);
    layout.member("lbMemberName", m_name);
    layout.member("lbNationName", m_nation);
    layout.member("spVip", m_vip);
    layout.member("spVipNumber", m_vipNumber);
    layout.member("spMemberAvatar", m_avatar);
    layout.member("btnAppointMember", m_appointButton);
    layout.member("btnKickMember", m_kickButton);
    layout.member("lbActivePoint", m_activeLabel);
    layout.member("btnItemBg", m_background);
    layout.member("ndInfo1", m_info1);
    layout.member("ndInfo2", m_info2);
    layout.member("lbMemberLevel2", m_level2);
    layout.member("lbMemberLastOnLine2", m_lastOnline2);
    layout.member("spSelfFlag", m_selfFlag);
    layout.member("spApBar", m_activeBar);
    layout.member("ndMemberExtraInfo", m_extraInfo);
    layout.member("btnSetInviter", m_inviterButton);
    layout.member("btnMM", m_chatButton);
    layout.member("btnAddFriend", m_friendButton);
    layout.member("spUpFlag", m_upFlag);
    layout.member("spDownFlag", m_downFlag);
    layout.selector("onClick_AppointMember", &GuildMemberItemLayer::_onClick_AppointMember);
    layout.selector("onClick_KickMember", &GuildMemberItemLayer::_onClick_KickMember);
    layout.selector("onClick_SetInviter", &GuildMemberItemLayer::_onClick_SetInviter);
    layout.selector("onClick_MM", &GuildMemberItemLayer::_onClick_MM);
    layout.selector("onClick_AddFriend", &GuildMemberItemLayer::_onClick_AddFriend);
    // The row's background takes the tap that unfolds it, through the list.
    layout.selector("onClick_ItemBg", [] {});
}

void GuildMemberItemLayer::onLoaded()
{
    m_vipMark.attach(m_vip, m_vipNumber);
    m_extraInfo->setTag(kPanelTag);
    // A new row starts folded and without a fade, which also sets its two arrows to the folded
    // state.
    doFoldAction(false);
}

bool GuildMemberItemLayer::isMe() const
{
    return m_member.actor_rid == PlayerProxy::ACTOR_ID;
}

void GuildMemberItemLayer::setData(int index)
{
    // An index outside the list leaves the row with the member it showed before.
    auto& model = guild();
    if (index < 0 || index >= static_cast<int>(model.memberList.size()))
        return;
    // The row keeps a copy, so its buttons go on acting on the member it shows even if the model's
    // list changes before the next setData.
    m_member = model.memberList[index];
    // Permissions alone do not decide: the member must also be someone else and of a lower title.
    // For a player of title 2 who may kick, a member of title 3 is managed, while members of
    // titles 2 and 1 are not.
    const bool mayAppoint = model.hasPermission(GUILD_MAY_APPOINT);
    const bool mayKick = model.hasPermission(GUILD_MAY_KICK);
    m_appointButton->setVisible(mayAppoint);
    m_kickButton->setVisible(mayKick);
    // An officer manages the members of lower titles, a larger number being a lower one.
    const bool managed = (mayAppoint || mayKick) && !isMe() && m_member.title > static_cast<int>(model.myTitle);
    // The two info nodes take turns, one for managed rows and one for plain ones. Level and last
    // time online have a label for each, which is why both are filled below.
    m_info1->setVisible(managed);
    m_info2->setVisible(!managed);
    // The buttons were shown by permission above; a member who is not managed loses them again.
    if (!managed) {
        m_appointButton->setVisible(false);
        m_kickButton->setVisible(false);
    }
    const char* background = managed ? kManagedBackground : kPlainBackground;
    // The background is a button, so its picture is set for each of these states. Otherwise a
    // reused row could show the former member's picture while it is pressed.
    for (const auto state : {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled})
        m_background->setBackground(background, state);
    showTitle();

    m_name->setText(textOf(m_member.actor_name));
    m_level1->setText(std::to_string(m_member.level));
    m_level2->setText(std::to_string(m_member.level));
    m_gear->setText(std::to_string(m_member.gear_score));
    m_nation->setText(NationProxy::getNationName(m_member.nation));
    // The player's own head comes from the player's model and not from the member list, so it
    // agrees with what the rest of the game shows.
    const int avatar = isMe() ? proxy<PlayerProxy>().player().m_avatar : m_member.avatar;
    CharacterSourceUtil::showHead(m_avatar, static_cast<std::uint32_t>(avatar));
    const std::string offline = lastOnlineText(m_member.online_seconds);
    m_lastOnline1->setText(offline);
    m_lastOnline2->setText(offline);
    m_vipMark.show(m_member.vip_level);
    // The unary plus hands the formatter a plain integer value instead of a reference to the
    // message's field.
    m_activeLabel->setText(fmt::format("{}/{}", +m_member.active_point, +m_member.max_active_point));
    m_activeBar->setScaleX(barRatio(m_member.active_point, m_member.max_active_point));

    m_selfFlag->setVisible(isMe());
    // A friend cannot be added twice, and the player's own row offers no friend, chat or inviter
    // button to press.
    m_friendButton->setEnabled(m_member.is_friend == 0 && !isMe());
    m_chatButton->setEnabled(!isMe());
    m_inviterButton->setEnabled(!isMe());
    showTeam();
}

bool GuildMemberItemLayer::isOnButton(const Touch& touch) const
{
    // A button counts only if it and the nodes above it are visible. A tap where a hidden button
    // lies, such as one in a folded panel, is therefore not taken for a tap on that button.
    return std::ranges::any_of(
        std::initializer_list<const Button*>{m_appointButton, m_kickButton, m_chatButton, m_friendButton,
                                             m_inviterButton},
        [&](const Button* button) { return button->isVisibleInTree() && isTapOn(button, touch); });
}

void GuildMemberItemLayer::showTitle()
{
    // A reused row may still carry the last member's badge. It is removed and forgotten before the
    // new picture is looked up, so a title without a picture does not keep the old badge.
    if (m_titleBadge)
        m_titleBadge->removeFromParent();
    m_titleBadge = nullptr;
    // A title that has no picture shows none.
    const std::string file = fmt::format("UI/guild/guild_title_level_{}.png", m_member.title);
    // The file is named after the number of the title: title 3 looks for
    // UI/guild/guild_title_level_3.png.
    if (!TextureCache::instance().loadIfPresent(file))
        return;
    m_titleBadge = Sprite::create(file);
    // The badge takes the place and depth of the layout's empty node, as its sibling.
    m_titleBadge->setPosition(m_titlePlace->position());
    m_titlePlace->parent()->addChild(m_titleBadge, m_titlePlace->zOrder());
}

void GuildMemberItemLayer::showTeam()
{
    // The thumbnails are found by their tags, counted from 1, and hidden before any is filled.
    // Without that, a member with two cards would show the third card of whoever had the row
    // before.
    std::vector<HomeCardLayer*> thumbnails;
    for (int tag = 1; tag <= kThumbnails; ++tag) {
        if (auto* thumbnail = dynamic_cast<HomeCardLayer*>(m_extraInfo->childByTag(tag))) {
            thumbnail->setVisible(false);
            thumbnails.push_back(thumbnail);
        }
    }
    auto next = thumbnails.begin();
    // The count comes with the message, so it is held to the size of the array before it is used
    // to read from it.
    const int count = std::min<int>(m_member.team_card_count, static_cast<int>(std::size(m_member.team_cards)));
    for (int slot = 0; slot < count && next != thumbnails.end(); ++slot) {
        const CardMiniInfo& card = m_member.team_cards[slot];
        if (card.ptt_id == 0)
            continue;
        // A card that the tables do not know leaves its thumbnail hidden.
        const auto vo = PlayerProxy::createCardVo(card.ptt_id, card.card_rid, card.level, card.grow);
        if (!vo)
            continue;
        // The next thumbnail is taken only once there is a card to draw, so cards that are skipped
        // leave no gap. For a team of card, empty slot, card, the two cards fill the first and
        // second thumbnails.
        HomeCardLayer* thumbnail = *next++;
        thumbnail->setVisible(true);
        thumbnail->setData(vo);
        thumbnail->setLevelVisible(true);
    }
}

void GuildMemberItemLayer::doUnFoldAction(bool animated)
{
    m_extraInfo->setVisible(true);
    // Without animation the panel is simply made opaque: no sound plays, and the arrows are left
    // as they are.
    if (!animated) {
        m_extraInfo->setOpacity(Node::kOpaque);
        return;
    }
    playSound(kUnfoldSound);
    // A fade from an earlier tap may still be running within its 0.2 seconds. It is stopped first,
    // or two fades would set the opacity against each other.
    m_extraInfo->stopAllActions();
    m_extraInfo->runAction(QFadeIn::create(kFoldSeconds));
    m_upFlag->setVisible(true);
    m_downFlag->setVisible(false);
}

void GuildMemberItemLayer::doFoldAction(bool animated)
{
    m_extraInfo->setVisible(false);
    m_upFlag->setVisible(false);
    m_downFlag->setVisible(true);
    if (!animated) {
        m_extraInfo->setOpacity(0);
        return;
    }
    m_extraInfo->stopAllActions();
    m_extraInfo->runAction(QFadeOut::create(kFoldSeconds));
}

void GuildMemberItemLayer::_onClick_AppointMember()
{
    // The whole member goes as the body, which GuildMediator::showAppoint reads back as the one to
    // appoint.
    sendToGuild(GuildNotifications::CMD_SHOW_GUILD_APPOINT_LAYER, m_member);
}

void GuildMemberItemLayer::_onClick_KickMember()
{
    // The question names the member whom the answer removes, whatever the row shows by then.
    const std::uint64_t kickee = m_member.actor_rid;
    const std::string name(textOf(m_member.actor_name));
    // The lambda holds the id by value. The row may have been given another member by the time the
    // player answers.
    askYesNo(tr("KickClickTips", kTexts, name), this, [kickee] { NetRequest::sendGuildKickReq(kickee); });
}

void GuildMemberItemLayer::_onClick_MM()
{
    // The member list is noted before the chat opens, so that leaving the chat leads back to this
    // list and not to the guild's main page.
    PageStackManager::instance().pushPage({ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_MEMBER_LAYER, {}});
    // The member's id is set here, and the fields that are not named keep their defaults.
    ActorFriendInfo info{.actor_id = m_member.actor_rid};
    mvc::send(ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_CHAT, info);
}

void GuildMemberItemLayer::_onClick_SetInviter()
{
    constexpr std::size_t kMostNameBytes = 48;
    ActorFriendInfo info{.invcode = m_member.invcode};
    // At most 48 bytes of the name are passed on: of a name written in characters of three bytes,
    // that is 16 characters.
    ombrel_kbr::setText(info.name, utf8::cutToBytes(textOf(m_member.actor_name), kMostNameBytes));
    mvc::send(ModuleNames::FRIEND, FriendNotifications::CMD_SHOW_WRITE_INVITE_CODE_LAYER, info);
}

void GuildMemberItemLayer::_onClick_AddFriend()
{
    NetRequest::sendFriendAddReq(m_member.actor_rid);
}

Ref<GuildMemberLayer> GuildMemberLayer::create()
{
    return readLayout<GuildMemberLayer>(kLayout);
}

void GuildMemberLayer::bind(Binder& layout)
{
    layout.member("spExpBar", m_expBar);
    layout.member("btnBack", m_backButton);
    layout.member("btnHome", m_homeButton);
    layout.member("ndScrollRect", m_scrollRect);
    layout.member("lbActivePoint", m_activeLabel);
    layout.member("btnDisbandGuild", m_disbandButton);
    layout.member("btnLeaveGuild", m_leaveButton);
    layout.member("lbGuildExp", m_expLabel);
    layout.member("lbGuildName", m_nameLabel);
    layout.member("lbGuildLevel", m_levelLabel);
    layout.member("lbGuildMemberNum", m_memberCountLabel);
    layout.member("spQuestInfo", m_questInfo);
    layout.member("btnChangeName", m_renameButton);
    layout.selector("onHomeClick", &GuildMemberLayer::goBack);
    layout.selector("onChangeClick", &GuildMemberLayer::navigate);
    layout.selector("onClick_DisbandGuild", &GuildMemberLayer::_onClick_DisbandGuild);
    layout.selector("onClick_LeaveGuild", &GuildMemberLayer::_onClick_LeaveGuild);
    // The rename window is opened by the mediator, which also sees to it that there is only one.
    layout.selector("onClick_ChangeName", [] { sendToGuild(GuildNotifications::CMD_CHANGE_GUILD_NAME_CLICK); });
    layout.selector("onClick_QuestInfo", &GuildMemberLayer::_onClick_QuestInfo);
}

void GuildMemberLayer::onLoaded()
{
    // A row is built here just to be measured, and then dropped. An open row is as wide as a
    // folded one and higher by its panel: a row of 100 with a panel of 80 gives 180.
    if (const auto row = GuildMemberItemLayer::create()) {
        m_rowSize = row->contentSize();
        m_openRowSize = {m_rowSize.width, m_rowSize.height + row->panel()->contentSize().height};
    }
    // The table has to exist before refreshUI, which begins by reloading it.
    m_table = QCCTableView::create(this, m_scrollRect->contentSize());
    m_table->setDelegate(this);
    // The member list is complete in the model, so the table has no further page to ask for at its
    // end.
    m_table->setHasExtraData(false);
    m_scrollRect->addChild(m_table);
    // The help picture shows as a window of its own.
    m_questInfo->removeFromParent();
    refreshUI();
}

void GuildMemberLayer::refreshUI()
{
    m_table->reloadData();
    const auto& model = guild();
    const GuildInfo& info = model.guildInfo;
    m_activeLabel->setText(std::to_string(info.active_point));
    m_expLabel->setText(fmt::format("{}/{}", +info.guild_exp, +info.levelup_guild_exp));
    m_expBar->setScaleX(barRatio(info.guild_exp, info.levelup_guild_exp));
    m_nameLabel->setText(textOf(info.guild_name));
    m_levelLabel->setText(std::to_string(info.guild_level));
    m_memberCountLabel->setText(fmt::format("{}/{}", +info.curr_member_count, +info.max_member_count));
    // Disbanding and leaving stay visible but cannot be pressed without the permission, whereas
    // the rename button is hidden.
    m_disbandButton->setEnabled(model.hasPermission(GUILD_MAY_DISBAND));
    m_leaveButton->setEnabled(model.hasPermission(GUILD_MAY_LEAVE));
    // The wait is measured by the server's clock, so the device's own time does not matter.
    // Renaming is possible again from the very second at which the wait ends, and only for the
    // head of the guild.
    const bool renameCooling = Global::serverTime() < model.renameCdEndTime;
    m_renameButton->setVisible(!renameCooling && model.myTitle == GuildProxy::kHead);
}

void GuildMemberLayer::refreshListData(int row, bool remove)
{
    // A row scrolled out of view has no cell, so there is nothing to draw again; it reads the
    // model when tableCellAtIndex next fills it. The cast holds because that method makes no other
    // kind of cell.
    if (remove)
        m_table->removeItem(row);
    else if (auto* cell = static_cast<GuildMemberCell*>(m_table->cellAtIndex(row)))
        cell->row().setData(row);
}

int GuildMemberLayer::numberOfCellsInTableView(QCCTableView*)
{
    // The count is read straight from the model, so a member removed from the list must be removed
    // from the table as well, or rows and indices no longer match.
    return static_cast<int>(guild().memberList.size());
}

Ref<QCCTableViewCell> GuildMemberLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    // A cell that has left the view is used again if there is one; otherwise a new one is made.
    // Either way setData fills it with the member of this index.
    Ref<GuildMemberCell> cell = table->dequeueCell<GuildMemberCell>();
    if (!cell)
        cell = make<GuildMemberCell>();
    if (cell)
        cell->row().setData(index);
    return cell;
}

void GuildMemberLayer::_onClick_LeaveGuild()
{
    askYesNo(tr("GuildLeaveClickTips", kTexts), this, [] { NetRequest::sendGuildLeaveReq(); });
}

void GuildMemberLayer::_onClick_DisbandGuild()
{
    askYesNo(tr("GuildDisbandClickTips", kTexts), this, [] { NetRequest::sendGuildDisbandReq(); });
}

void GuildMemberLayer::_onClick_QuestInfo()
{
    // Any tap closes it, and reaches nothing behind it.
    const auto window = make<PopupLayer>();
    // The picture may still hang in a window from an earlier opening, and a node can have only one
    // parent. The member Ref keeps it alive while it has none.
    m_questInfo->removeFromParent();
    window->addChild(m_questInfo);
    window->closeOnBackKey();
    window->closeOnTouchOutside();
    window->open();
}

void GuildMemberLayer::goBack()
{
    // Back leads one step up, to the guild's main page, while navigate leaves the guild for the
    // home screen.
    sendToGuild(GuildNotifications::CMD_SHOW_GUILD_MAIN_LAYER);
}

void GuildMemberLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
