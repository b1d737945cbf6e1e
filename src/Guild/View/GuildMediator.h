#pragma once

#include "mvc/Roles.h"

#include <functional>
#include <map>

namespace engine {
class Node;
}
class GuildAppointLayer;
class GuildApproveLayer;
class GuildChangeName;
class GuildCreateLayer;
class GuildDungeonFightResultLayer;
class GuildDungeonLayer;
class GuildDungeonWishLayer;
class GuildDungeonWishQueueLayer;
class GuildFightLayer;
class GuildFightResultLayer;
class GuildShopBuyLayer;
class GuildShopBuySuccLayer;
class GuildShopLayer;
class GuildListLayer;
class GuildMainLayer;
class GuildMemberLayer;
class GuildNewsLayer;

/// Switches between the guild's screens: builds each on its notification, as the scene or as a window over it, and
/// passes the model's changes on to those that are open. It knows each screen weakly, so a screen that has gone is
/// simply not open.
///
/// Its table of notifications is read in its constructor, one block of rows after another in the order of
/// `GuildNotifications`; each block lives in the file of its screens.
class GuildMediator : public mvc::Mediator {
public:
    // Registered under the battle's name, which only the battle facade looks up.
    static constexpr const char* NAME = "FightUIMediator";

    GuildMediator();

    /// Whether a guild screen or window is shown; the rename window does not count.
    bool isInGuildModule() const;

    /// The screens that "CMD_DATA_UPDATED" redraws, in the order that it does.
    enum class Refresh { List, Main, News, Applicants, Members, Dungeon, Shop };
    /// The windows that "CMD_HIDE_LEVEL_TWO_LAYER" closes, in the order that it does.
    enum class LevelTwo { ShopPopups, Appoint, WishQueue, Create };

protected:
    void refreshOnDataUpdate(Refresh screen, std::function<void()> refresh)
    {
        m_refreshes[screen] = std::move(refresh);
    }
    void closeAsLevelTwo(LevelTwo window, std::function<void()> close) { m_levelTwo[window] = std::move(close); }
    /// `slot` is a member of the mediator.
    template <class Screen>
    void countsAsGuildScreen(const engine::Weak<Screen>& slot)
    {
        m_guildScreens.push_back([&slot] { return slot.lock() != nullptr; });
    }

    /// Calls the screen in the slot, if it is open.
    template <class Screen>
    static void forwardTo(const engine::Weak<Screen>& slot, void (Screen::*method)())
    {
        if (const auto screen = slot.lock())
            (screen.get()->*method)();
    }

    /// Puts the window above the running scene, which is dimmed. Null shows nothing.
    static void showPopup(engine::Node* window);
    /// Closes a window that the mediator opened.
    static void closePopup(engine::Node* window);
    /// The screen beneath a window takes the back and menu keys only while the window is closed.
    static void keysBeneath(engine::Node* screen, bool on);

private:
    void listenForPeople();
    void listenForGuildList();
    void listenForApplicants();
    void listenForMembers();
    void listenForDungeon();
    void listenForShop();
    void listenForFight();

    void onDataUpdated();
    void closeLevelTwoLayers();
    void showMainPage();
    void showGuildList();
    void showCreate();
    void showApprove();
    void showMembers();
    void showAppoint(const mvc::Notification& notification);
    void showNews();
    void showRename();

    std::map<Refresh, std::function<void()>> m_refreshes;
    std::map<LevelTwo, std::function<void()>> m_levelTwo;
    std::vector<std::function<bool()>> m_guildScreens;

    engine::Weak<GuildMainLayer> m_mainLayer;
    engine::Weak<GuildListLayer> m_listLayer;
    engine::Weak<GuildCreateLayer> m_createLayer;
    engine::Weak<GuildMemberLayer> m_memberLayer;
    engine::Weak<GuildApproveLayer> m_approveLayer;
    engine::Weak<GuildAppointLayer> m_appointLayer;
    engine::Weak<GuildNewsLayer> m_newsLayer;
    engine::Weak<GuildChangeName> m_renameWindow;
    engine::Weak<GuildDungeonLayer> m_dungeonLayer;
    engine::Weak<GuildDungeonWishLayer> m_wishLayer;
    engine::Weak<GuildDungeonWishQueueLayer> m_wishQueueLayer;
    engine::Weak<GuildDungeonFightResultLayer> m_dungeonResultLayer;
    engine::Weak<GuildShopLayer> m_shopLayer;
    engine::Weak<GuildShopBuyLayer> m_shopBuyLayer;
    engine::Weak<GuildShopBuySuccLayer> m_shopBuySuccLayer;
    engine::Weak<GuildFightLayer> m_fightLayer;
    engine::Weak<GuildFightResultLayer> m_fightResultLayer;
};
