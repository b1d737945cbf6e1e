/*
 * Connects the guild's notifications to its screens: a show notification builds a screen or window
 * and notes it in a weak slot, and later ones reach it through that slot while it lives. The
 * constructor fills the table of handlers together with three registries: the redraws for a data
 * update, the closers of the second-level windows and the tests for an open guild screen. Full
 * screens replace the scene. The create and appoint windows open over it and take the keys from
 * the screen beneath, and their closers give them back.
 */
#include "Guild/View/GuildMediator.h"

#include "Common/UI/PopupLayer.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Guild/View/GuildAppointLayer.h"
#include "Guild/View/GuildApproveLayer.h"
#include "Guild/View/GuildChangeName.h"
#include "Guild/View/GuildCreateLayer.h"
#include "Guild/View/GuildListLayer.h"
#include "Guild/View/GuildMainLayer.h"
#include "Guild/View/GuildMemberLayer.h"
#include "Guild/View/GuildNewsLayer.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "engine/scene/Director.h"
#include "net/service/NetRequest.h"
#include "proto/guild.h"

using namespace engine;
using Notify = GuildNotifications;

namespace {

template <class Screen>
bool isOpen(const Weak<Screen>& slot)
{
    // A weak slot locks to null once its screen has been destroyed, so no slot has to be cleared
    // by hand when a screen closes.
    return slot.lock() != nullptr;
}

void goHome()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

} // namespace

GuildMediator::GuildMediator()
{
    listenForPeople();
}

void GuildMediator::listenForPeople()
{
    on(Notify::CMD_DATA_UPDATED, &GuildMediator::onDataUpdated);
    on(Notify::CMD_HIDE_LEVEL_TWO_LAYER, &GuildMediator::closeLevelTwoLayers);
    on(Notify::CMD_SHOW_GUILD_MAIN_LAYER, &GuildMediator::showMainPage);
    listenForGuildList();
    listenForApplicants();
    on(Notify::CMD_SHOW_GUILD_CREATE_LAYER, &GuildMediator::showCreate);
    forward(Notify::CMD_HIDE_GUILD_CREATE_LAYER, m_createLayer, [](GuildCreateLayer& window) { closePopup(&window); });
    on(Notify::CMD_CHANGE_GUILD_NAME_CLICK, &GuildMediator::showRename);
    // The outcome of a rename comes back as a new main page.
    on(Notify::CMD_CHANGE_GUILD_NAME_SUCCESS, [](const auto&) {});
    on(Notify::CMD_CHANGE_GUILD_NAME_FAILED, [](const auto&) {});
    listenForMembers();
    on(Notify::CMD_SHOW_GUILD_NEWS_LAYER, &GuildMediator::showNews);
    on(Notify::CMD_UPDATE_GUILD_NEWS_LAYER, [](const auto&) {});
    listenForDungeon();
    listenForShop();
    listenForFight();

    // The redraws and closers sit in maps keyed by enum, so they run in the order of the enum's
    // values and not in the order of registration. The blocks for the dungeon and the shop can
    // therefore be registered before these lines without changing that order.
    refreshOnDataUpdate(Refresh::List, [this] { forwardTo(m_listLayer, &GuildListLayer::refreshUI); });
    refreshOnDataUpdate(Refresh::Main, [this] { forwardTo(m_mainLayer, &GuildMainLayer::refreshUI); });
    refreshOnDataUpdate(Refresh::News, [this] { forwardTo(m_newsLayer, &GuildNewsLayer::refreshUI); });
    refreshOnDataUpdate(Refresh::Applicants, [this] { forwardTo(m_approveLayer, &GuildApproveLayer::refreshUI); });
    refreshOnDataUpdate(Refresh::Members, [this] { forwardTo(m_memberLayer, &GuildMemberLayer::refreshUI); });
    // This undoes showAppoint: the window closes and the member list gets its keys back. The
    // window is tested first, so a list whose window is not open is left alone.
    closeAsLevelTwo(LevelTwo::Appoint, [this] {
        if (const auto window = m_appointLayer.lock()) {
            closePopup(window);
            keysBeneath(m_memberLayer.lock(), true);
        }
    });
    closeAsLevelTwo(LevelTwo::Create, [this] {
        if (const auto window = m_createLayer.lock()) {
            closePopup(window);
            keysBeneath(m_listLayer.lock(), true);
        }
    });
    // The registry keeps a reference to the slot and not the screen in it, so it sees whatever
    // screen the slot holds later. That works because the slots are members that live as long as
    // the registry does.
    countsAsGuildScreen(m_mainLayer);
    countsAsGuildScreen(m_listLayer);
    countsAsGuildScreen(m_createLayer);
    countsAsGuildScreen(m_memberLayer);
    countsAsGuildScreen(m_approveLayer);
    countsAsGuildScreen(m_appointLayer);
    countsAsGuildScreen(m_newsLayer);
}

void GuildMediator::listenForGuildList()
{
    on(Notify::CMD_SHOW_GUILD_LIST_LAYER, &GuildMediator::showGuildList);
    forward(Notify::CMD_UPDATE_GUILD_LIST_ITEM, m_listLayer,
            [](GuildListLayer& list, const mvc::Notification& row) { list.refreshListData(row.number()); });
    forward(Notify::CMD_LOAD_EXTRA_GUILD_LIST_ITEM, m_listLayer, &GuildListLayer::refreshUI);
    for (const char* name : {Notify::CMD_BACK_FROM_GUILD_LST, Notify::CMD_SHOW_HOME_FROM_GUILD_LST}) {
        // Back and home share one handler, and both lead home. While the create window is open
        // over the list they do nothing, so the list is not left from under it.
        on(name, [this](const auto&) {
            if (!isOpen(m_createLayer))
                goHome();
        });
    }
}

void GuildMediator::listenForApplicants()
{
    on(Notify::CMD_SHOW_GUILD_APPROVE_LAYER, &GuildMediator::showApprove);
    forward(Notify::CMD_DELETE_GUILD_APPROVE_ITEM, m_approveLayer,
            [](GuildApproveLayer& list, const mvc::Notification& row) { list.deleteItem(row.number()); });
    forward(Notify::CMD_LOAD_EXTRA_GUILD_APPROVE_ITEM, m_approveLayer, &GuildApproveLayer::refreshListData);
}

void GuildMediator::listenForMembers()
{
    on(Notify::CMD_SHOW_GUILD_MEMBER_LAYER, &GuildMediator::showMembers);
    // Deleting and updating a row go through the same method; the last argument tells it to remove
    // the row (true) or to draw it again (false).
    forward(Notify::CMD_DELETE_GUILD_MEMBER_ITEM, m_memberLayer,
            [](GuildMemberLayer& list, const mvc::Notification& row) { list.refreshListData(row.number(), true); });
    forward(Notify::CMD_UPDATE_GUILD_MEMBER_ITEM, m_memberLayer,
            [](GuildMemberLayer& list, const mvc::Notification& row) { list.refreshListData(row.number(), false); });
    on(Notify::CMD_SHOW_GUILD_APPOINT_LAYER, &GuildMediator::showAppoint);
}

bool GuildMediator::isInGuildModule() const
{
    return std::ranges::any_of(m_guildScreens, [](const auto& isShown) { return isShown(); });
}

void GuildMediator::showPopup(Node* window)
{
    if (!window)
        return;
    // A PopupLayer opens itself, and other nodes go through the director. closePopup makes the
    // same test, so a window is taken down by the way it was put up; change the two together.
    if (auto* popup = dynamic_cast<PopupLayer*>(window))
        popup->open();
    else
        Director::instance().addPopup(window);
}

void GuildMediator::closePopup(Node* window)
{
    // A cast of null gives null, so a null window falls through both branches and nothing happens.
    if (auto* popup = dynamic_cast<PopupLayer*>(window))
        popup->close();
    else if (window)
        Director::instance().removePopup(window);
}

void GuildMediator::keysBeneath(Node* screen, bool on)
{
    // The callers pass what a slot locks to, which is null when the screen beneath is not open.
    // The cast then fails and nothing is switched.
    if (auto* layer = dynamic_cast<Layer*>(screen))
        layer->setKeypadEnabled(on);
}

void GuildMediator::onDataUpdated()
{
    auto& guild = proxy<GuildProxy>();
    // With a guild, the registered redraws run, and those of closed screens do nothing. Without
    // one, the status is asked for only if a guild screen is open, so a player elsewhere in the
    // game is not pulled into the guild's pages.
    if (guild.hasGuild()) {
        for (const auto& [screen, refresh] : m_refreshes)
            refresh();
    } else if (isInGuildModule()) {
        // A guild screen is left from a guild that the player has lost: the status opens the guild list instead.
        guild.sendFlagged(qv_proto::GuildStatusReq::kMsgId, true, NetRequest::sendGuildStatusReq);
    }
}

void GuildMediator::closeLevelTwoLayers()
{
    for (const auto& [window, close] : m_levelTwo)
        close();
}

void GuildMediator::showMainPage()
{
    // The main page is built anew even when one is open, which is how a changed name comes to be
    // shown. The local Ref keeps the screen alive until the scene takes it, since the slot alone
    // would not.
    const auto screen = GuildMainLayer::create();
    m_mainLayer = screen;
    changeScene(screen);
}

void GuildMediator::showGuildList()
{
    // An open list is kept, with its place and its search, and only refreshed; a missing one is
    // built first.
    if (!isOpen(m_listLayer)) {
        const auto screen = GuildListLayer::create();
        m_listLayer = screen;
        changeScene(screen);
    }
    forwardTo(m_listLayer, &GuildListLayer::refreshUI);
}

void GuildMediator::showCreate()
{
    if (isOpen(m_createLayer))
        return;
    const auto window = GuildCreateLayer::create();
    // A window that could not be built leaves the slot and the keys of the list as they were.
    if (!window)
        return;
    m_createLayer = window;
    showPopup(window);
    // The list would otherwise still answer the back key behind the window. The closer registered
    // as LevelTwo::Create switches it on again.
    keysBeneath(m_listLayer.lock(), false);
}

void GuildMediator::showApprove()
{
    if (!isOpen(m_approveLayer)) {
        const auto screen = GuildApproveLayer::create();
        m_approveLayer = screen;
        changeScene(screen);
    }
    forwardTo(m_approveLayer, &GuildApproveLayer::refreshUI);
}

void GuildMediator::showMembers()
{
    // An open member list is left as it is. Its changes arrive through the data update and the
    // notifications for single rows.
    if (isOpen(m_memberLayer))
        return;
    const auto screen = GuildMemberLayer::create();
    m_memberLayer = screen;
    changeScene(screen);
}

void GuildMediator::showAppoint(const mvc::Notification& notification)
{
    // The member to appoint travels in the notification's body, put there by the row whose button
    // was tapped. Without one there is nobody to show, so no window is built.
    const auto* member = notification.body<qv_proto::GuildActor>();
    if (!member)
        return;
    const auto window = GuildAppointLayer::create();
    if (!window)
        return;
    m_appointLayer = window;
    showPopup(window);
    window->setData(*member);
    keysBeneath(m_memberLayer.lock(), false);
}

void GuildMediator::showNews()
{
    if (isOpen(m_newsLayer))
        return;
    const auto screen = GuildNewsLayer::create();
    m_newsLayer = screen;
    changeScene(screen);
}

void GuildMediator::showRename()
{
    // A second tap while the window is open does nothing. The slot is not registered as a guild
    // screen, so this window does not keep isInGuildModule true.
    if (!isOpen(m_renameWindow))
        m_renameWindow = GuildChangeName::popWinow();
}
