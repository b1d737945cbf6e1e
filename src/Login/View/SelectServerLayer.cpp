/*
 * Runs the screen on which the player picks a server and starts the login. Every choice ends in
 * choose(), whether it comes from the list, from the last-login row or from refreshListData(); it
 * stores m_chosenId, which _onEnterGame() later hands to LoginProxy. LoginProxy's m_isLogining
 * locks an attempt: _onEnterGame() sets it, and the timeout, the way back and the next onEnter()
 * clear it. The touch handlers only keep m_touchIsDrag up to date and close the list on a tap
 * beside it.
 */
#include "Login/View/SelectServerLayer.h"

#include "Common/UI/Gestures.h"
#include "Common/UI/PopupLayer.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Login/View/PreloadLayers.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Global.h"
#include "Main/Model/NetProxy.h"
#include "Update/Model/HttpRequestMgr.h"
#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "net/base/Settings.h"
#include "platform/PlatformAPI.h"
#include "platform/StoreChannels.h"

using namespace engine;

namespace {

constexpr int kTouchPriority = -2;
constexpr float kRowHeight = 126;
constexpr float kTapTolerance = 20;
constexpr float kLoginWaitSeconds = 10;
constexpr int kLoginTimedOut = 19003;
constexpr int kShadeOpacity = 180;
constexpr int kP91AccountPage = 13;
constexpr Color kHighlight{255, 127, 0};

// textKey is a key for tr() in the "login" texts, not the text to show.
struct StateLook {
    const char* textKey;
    Color color;
};

// Status 0 wins over the attribute: a hot server with status 0 gets the closed text in blue, not
// the hot one in red. An attribute other than 1 or 2 gets the test text.
StateLook stateOf(const LoginProxy::Server& server)
{
    constexpr int kNew = 1, kHot = 2;
    if (server.dynamicInfo.status == 0)
        return {"server_state_close", {60, 114, 250}};
    switch (server.staticInfo.cltAttr) {
    case kHot: return {"server_state_hot", colors::Red};
    case kNew: return {"server_state_new", colors::Green};
    default: return {"server_state_test", colors::White};
    }
}

Ref<LoginServerItem> addSingleRow(Node* box)
{
    const auto row = LoginServerItem::createServerItem();
    row->hideBackground();
    box->addChild(row);
    return row;
}

} // namespace

Ref<LoginServerItem> LoginServerItem::createServerItem()
{
    return readLayout<LoginServerItem>("login_server_item.ccbi");
}

void LoginServerItem::bind(Binder& layout)
{
    layout.member("bg", m_bg);
    layout.member("serverName", m_serverName);
    layout.member("stateLabel", m_stateLabel);
    layout.selector("onSelect", &LoginServerItem::_onSelect);
}

// A hot server, for example, is all red in the list and all orange as the last one entered. As the
// selected one it has an orange name, and its state gives way to a white "server_state_select"
// text.
void LoginServerItem::setItemData(const hlox_cs::LeafEntry* server, Look look)
{
    if (!server)
        return;
    m_serverId = static_cast<int>(server->leafID);
    const StateLook state = stateOf(*server);
    const Color color = look == Look::InList ? state.color : kHighlight;
    m_serverName->setText(ombrel_kbr::textOf(server->staticInfo.name));
    m_serverName->setColor(color);
    m_stateLabel->setText(tr(look == Look::Selected ? "server_state_select" : state.textKey, "login"));
    m_stateLabel->setColor(look == Look::Selected ? colors::White : color);
}

void LoginServerItem::_onSelect()
{
    // A row that was never given a server has no id, and a tap on it goes unreported.
    if (m_serverId)
        clicked.emit(*m_serverId);
}

void SelectServerLayer::bind(Binder& layout)
{
    layout.member("backButton", m_backButton);
    layout.member("currentServer", m_currentServer);
    layout.member("oneBox", m_oneBox);
    layout.member("lastLoginBox", m_lastLoginBox);
    layout.member("serverList", m_serverList);
    layout.member("bgColor", m_bgColor);
    layout.member("listBox", m_listBox);
    layout.member("scrollbar", m_scrollbar);
    layout.selector("onBack", &SelectServerLayer::_onBack);
    layout.selector("onEnterGame", &SelectServerLayer::_onEnterGame);
}

void SelectServerLayer::onLoaded()
{
    setKeypadEnabled(true);
    enableTouches(kTouchPriority, false);
    m_backButton->setPositionY(LoginPreloadBGLayer::topRowY());

    // Rounded down to a whole height: a scale of 1.25 gives 157.5, so rows are 157 high.
    const Size rowSize{m_listBox->contentSize().width, std::floor(kRowHeight * Global::g_scale)};
    m_table =
        make<RowList<LoginServerItem>>(rowSize, LoginServerItem::createServerItem, [](LoginServerItem& row, int index) {
            // The server is looked up each time a row is filled, so the table keeps no pointer
            // into the proxy's list.
            row.setItemData(elementAt(proxy<LoginProxy>().servers(), index), LoginServerItem::Look::InList);
        });
    // Rows in the table report through rowTapped, the two single rows below through their own
    // clicked. The visibility check drops a tap that arrives while the list is hidden.
    m_table->rowTapped.connect(this, [this](const LoginServerItem* row, const Touch&) {
        if (row->serverId() && m_serverList->isVisible())
            _onSelect(*row->serverId());
    });
    m_table->placeIn(m_listBox, m_scrollbar);

    m_selectedRow = addSingleRow(m_oneBox);
    m_selectedRow->clicked.connect(this, &SelectServerLayer::_onChangeServer);
    m_lastLoginRow = addSingleRow(m_lastLoginBox);
    m_lastLoginRow->clicked.connect(this, &SelectServerLayer::_onSelect);
}

// initLocalData() comes before refreshListData(), which reads the proxy's servers and selected id.
// Clearing m_isLogining keeps an attempt left over from an earlier visit from blocking
// _onEnterGame().
void SelectServerLayer::onEnter()
{
    Layer::onEnter();
    auto& login = proxy<LoginProxy>();
    login.initLocalData();
    login.m_isLogining = false;
    mvc::send(ModuleNames::LOGIN, LoginNotifications::START_HLOX_CONNECT);
    refreshListData();
    requestMaintenanceNotice();
}

void SelectServerLayer::onExit()
{
    Layer::onExit();
    // What follows the choice of a server shows no sky: home, or the opening movie before a new player is named. Left
    // to the rule of two changes, the sky went in home's second frame, with the first picture that came.
    const std::string sky[] = {LoginPreloadBGLayer::kSkyPicture};
    TextureCache::instance().forgetAtNextChange(sky, TextureCache::Release::AtOnce, TextureCache::Atlas::Spared);
}

void SelectServerLayer::requestMaintenanceNotice()
{
    logDebug("start get maintaince info!");
    HttpRequestMgr::startRequest(net::settings().web.maintenanceNotice,
                                 callback(this, &SelectServerLayer::_onMaintainceHandler));
}

void SelectServerLayer::_onMaintainceHandler(const std::string& notice)
{
    logDebug("end get maintaince info!");
    if (!notice.empty())
        showMessage(notice);
}

void SelectServerLayer::refreshListData()
{
    if (!isRunning())
        return;
    const auto& login = proxy<LoginProxy>();
    m_scrollbar->setVisible(!login.servers().empty());
    m_table->showRowsFromTop(login.servers().size());
    // This drops a choice not yet entered in favour of the proxy's selected server, and closes the
    // list if it was open.
    choose(login.selectedServerId());
    m_lastLoginRow->setItemData(login.selectedServer(), LoginServerItem::Look::LastEntered);
}

void SelectServerLayer::showList(bool shown)
{
    m_serverList->setVisible(shown);
    m_currentServer->setVisible(!shown);
}

void SelectServerLayer::_onChangeServer()
{
    showList(true);
    // A fade still running from an earlier opening would work against the new one, which must
    // start from 0. The menu key can bring this about while the list is already open.
    m_bgColor->stopAllActions();
    m_bgColor->setOpacity(0);
    m_bgColor->runAction(act::fadeTo(1, kShadeOpacity));
}

// A touch that has moved beyond the tap tolerance was meant to scroll, so the row under it is not
// chosen.
void SelectServerLayer::_onSelect(int id)
{
    if (!m_touchIsDrag)
        choose(id);
}

void SelectServerLayer::choose(int id)
{
    // An unknown id stands for the first server. What is stored by server must use that server's own id.
    const auto* server = proxy<LoginProxy>().getServerInfoById(id);
    // If id 40 is unknown and the first server's leafID is 7, 7 is stored. When no server comes
    // back at all, the id is kept as given, and the selected row stays unchanged because
    // setItemData() ignores null.
    m_chosenId = server ? static_cast<int>(server->leafID) : id;
    m_selectedRow->setItemData(server, LoginServerItem::Look::Selected);
    showList(false);
}

void SelectServerLayer::_onEnterGame()
{
    auto& login = proxy<LoginProxy>();
    // The same line is logged whether an attempt is under way or checkCanLogin() refuses the
    // server.
    if (login.m_isLogining || !login.checkCanLogin(m_chosenId))
        return logDebug("Is logining!");
    // The lock is taken before anything is sent, so a second press is refused. The proxy must know
    // the new server before its data is saved and the login is requested.
    login.m_isLogining = true;
    login.changeServerById(m_chosenId);
    login.saveLocalData();
    mvc::send(ModuleNames::LOGIN, LoginNotifications::LOGIN_SERVER);
    // The wait of an attempt that failed must not cut this one short.
    unschedule(&SelectServerLayer::loginWaitTimeOut);
    scheduleOnce(&SelectServerLayer::loginWaitTimeOut, kLoginWaitSeconds);
}

void SelectServerLayer::loginWaitTimeOut()
{
    logDebug("SelectServerLayer::loginWaitTimeOut");
    proxy<NetProxy>().m_skipDnsCache = true;
    // The exchange both tests and frees the lock: the error appears only if the attempt is still
    // open, and the player can then try again.
    if (std::exchange(proxy<LoginProxy>().m_isLogining, false))
        showServerError(kLoginTimedOut);
}

void SelectServerLayer::_onBack()
{
    PlatformAPI& platform = PlatformAPI::instance();
    // These three platforms have their own account handling and return here, so none of the steps
    // below run for them.
    switch (platform.platformType()) {
    case PlatformType::ITools: platform.loginOut(); return platform.login();
    case PlatformType::Xiaomi: return MiAPI::instance().miWindow();
    case PlatformType::P91: return P91API::instance().ndEnter(kP91AccountPage);
    default: break;
    }

    // A login that went through behind the player's back would leave a session that no screen here can enter.
    if (std::exchange(proxy<LoginProxy>().m_isLogining, false) || proxy<NetProxy>().socketService())
        mvc::core().sendNotification(Notifications::LOGIN_OUT_CMD);

    // A guest is logged out of the platform and stays at the login view. For other players the
    // login view is requested and a platform login starts right after it.
    if (platform.isGuestMode()) {
        platform.loginOut();
        return mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_LOGIN_VIEW);
    }
    mvc::send(ModuleNames::LOGIN, LoginNotifications::SHOW_LOGIN_VIEW);
    if (proxy<LoginProxy>().m_loginPlatform == kPlatformVesko)
        OrbkitAPI::instance().loginWithVesko();
    else
        platform.login();
}

// The key undoes one layer at a time: with a popup open nothing happens here, an open list is
// closed, and only then does the app exit.
void SelectServerLayer::onBackKey()
{
    if (PopupLayer::isAnyOpen())
        return;
    if (m_serverList->isVisible())
        showList(false);
    else
        PlatformAPI::instance().exit();
}

bool SelectServerLayer::onTouchBegan(Touch&)
{
    m_touchIsDrag = false;
    return true;
}

void SelectServerLayer::onTouchMoved(Touch& touch)
{
    // Worked out anew at each move, so the flag tells how the touch stood at its last one.
    m_touchIsDrag = !isTap(touch, kTapTolerance);
}

void SelectServerLayer::onTouchEnded(Touch& touch)
{
    // Only a tap outside the list closes it; a drag that ends outside leaves it open.
    if (m_serverList->isVisible() && !m_touchIsDrag && !m_serverList->containsWorldPoint(touch.location()))
        showList(false);
}
