/*
 * Lets the player pick the server to move to and sends the request. The popup switches between two
 * views: the chosen server, and a list that opens when the chosen one is tapped. getServerIds
 * fills the list from GoodsProxy's transferable servers, so these must be there before it is
 * called. Picking a row goes through choose, which returns to the first view, and onOKClick reads
 * the choice back from m_chosen. The home module is notified when the list opens, when a server is
 * chosen and when the popup closes.
 */
#include "Home/View/Item/SelectServerYueguang.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "engine/action/Actions.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"
#include "proto/Codes.h"

using namespace engine;

namespace {

constexpr Color kOwnChannel{255, 255, 0};
constexpr int kShadeOpacity = 180;
constexpr float kShadeSeconds = 1;

} // namespace

void YueguangServerItem::bind(Binder& layout)
{
    LoginServerItem::bind(layout);
    layout.member("serverName", m_name);
}

// A server of the player's own platform gets its name in yellow. The colour comes last, so that
// setItemData cannot replace it. A null server is passed on and never read here.
void YueguangServerItem::showChosen(const hlox_cs::LeafEntry* server)
{
    setItemData(server, Look::Selected);
    if (server && PlatformType(server->staticInfo.appID) == PlatformAPI::instance().platformType())
        m_name->setColor(kOwnChannel);
}

Ref<SelectServerYueguang> SelectServerYueguang::popSelectServerYueguang()
{
    // The result is null if the layout cannot be loaded, and then nothing is opened.
    const auto picker = readLayout<SelectServerYueguang, YueguangServerItem>("select_server_yueguang.ccbi");
    if (picker)
        picker->open();
    return picker;
}

void SelectServerYueguang::bind(Binder& layout)
{
    layout.member("okBtn", m_okBtn);
    layout.member("quxiaoBtn", m_quxiaoBtn);
    layout.member("currentServer", m_currentServer);
    layout.member("oneBox", m_chosen);
    layout.member("serverList", m_serverList);
    layout.member("bgColor", m_bgColor);
    layout.member("listBox", m_listBox);
    layout.member("scrollbar", m_scrollbar);
    layout.selector("onOKClick", &SelectServerYueguang::onOKClick);
    layout.selector("onQuxiaoClick", &PopupLayer::close);
}

void SelectServerYueguang::onLoaded()
{
    closeOnBackKey();
    m_chosen->clicked.connect(this, &SelectServerYueguang::_onChangeServer);
    m_list = make<RowList<LoginServerItem>>(
        m_chosen->contentSize(), [this] { return makeRow(); },
        [this](LoginServerItem& row, int index) {
            // The list holds ids and not pointers, so the entry is looked up anew whenever a row
            // is filled.
            row.setItemData(proxy<LoginProxy>().getServerInfoById(m_serverIds[index]), LoginServerItem::Look::InList);
        });
    m_list->placeIn(m_listBox, m_scrollbar);
    showList(false);
}

Ref<LoginServerItem> SelectServerYueguang::makeRow()
{
    const auto row = LoginServerItem::createServerItem();
    // The signal is connected once, when the row is made. Connecting where rows are filled would
    // make a reused row call choose several times for one tap.
    if (row)
        row->clicked.connect(this, &SelectServerYueguang::choose);
    return row;
}

// Turns the allowed zone ids into leaf ids, which the rest of the popup uses. Zones that
// LoginProxy does not know are dropped: three allowed with one unknown give two rows. Clearing
// first keeps a second call from doubling the list.
void SelectServerYueguang::getServerIds()
{
    const auto& allowed = proxy<GoodsProxy>().m_transferableServers;
    m_serverIds.clear();
    for (std::size_t index = 0; index < allowed.count; ++index)
        if (const auto* server = proxy<LoginProxy>().getServerInfoByZoneID(allowed.server_ids[index]))
            m_serverIds.push_back(+server->leafID);
    // The rows index m_serverIds, so the count is given only after the vector is complete.
    m_list->showRows(m_serverIds.size());
    // The first server is chosen in advance. If none is left, the earlier choice stays.
    if (!m_serverIds.empty())
        choose(m_serverIds.front());
}

void SelectServerYueguang::setButtonsEnabled(bool enabled)
{
    m_okBtn->setEnabled(enabled);
    m_quxiaoBtn->setEnabled(enabled);
}

void SelectServerYueguang::showList(bool shown)
{
    m_serverList->setVisible(shown);
    m_currentServer->setVisible(!shown);
}

void SelectServerYueguang::_onChangeServer(int)
{
    showList(true);
    // A fade from an earlier tap may still be running, so it is stopped before the shade starts
    // again from 0.
    m_bgColor->stopAllActions();
    m_bgColor->setOpacity(0);
    m_bgColor->runAction(act::fadeTo(kShadeSeconds, kShadeOpacity));
    mvc::send(ModuleNames::HOME, HomeNotifications::DISABLE_SELECT_SERVER_YUEGUANG);
}

void SelectServerYueguang::choose(int serverId)
{
    m_chosen->showChosen(proxy<LoginProxy>().getServerInfoById(serverId));
    showList(false);
    mvc::send(ModuleNames::HOME, HomeNotifications::ENABLE_SELECT_SERVER_YUEGUANG);
}

void SelectServerYueguang::onOKClick()
{
    // The choice is read before closing, because closing may release this popup and its children.
    // After that only the local copy and the proxies are used.
    const std::optional<int> serverId = m_chosen->serverId();
    close();
    // The price was stored when the mall showed the transfer offer. Too little gold is refused
    // first, and with no server chosen nothing is sent.
    if (!Purse::canAfford(qv_proto::MONEY_GOLD, proxy<PlayerProxy>().m_serverTransferPrice))
        floatRefusal(tr("noGold", "goods"));
    else if (serverId)
        NetRequest::changeServerReq(*serverId);
}

// onOKClick comes through here too, before it checks the gold, so the notification goes out even
// if the transfer is then refused.
void SelectServerYueguang::close()
{
    PopupLayer::close();
    mvc::send(ModuleNames::HOME, HomeNotifications::ITEM_ENABLE_TOUCH);
}
