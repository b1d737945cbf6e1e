/*
 * Lets the player type a new name and sends it to the server once it fits. The click stores the
 * cleaned name as pending and sends the request, but the window does not close itself; that is
 * left to whoever hears of the success.
 */
#include "Home/View/Item/WindowChangeName.h"

#include "Common/Util/Layouts.h"
#include "Main/Controller/ReplyCommand.h"
#include "Main/Model/PlayerName.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"

using namespace engine;

Ref<WindowChangeName> WindowChangeName::popWinow()
{
    const auto window = readLayout<WindowChangeName>("window_change_name.ccbi");
    if (window)
        window->open();
    return window;
}

void WindowChangeName::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("back", m_back);
    layout.member("userName", m_userName);
    layout.member("costLabel", m_costLabel);
    layout.selector("onOKClick", &WindowChangeName::onOKClick);
}

void WindowChangeName::onEnter()
{
    PopupLayer::onEnter();
    closeOnBackKey();
    closeOnTouchOutside(m_back);
    m_costLabel->setText(std::to_string(proxy<PlayerProxy>().m_renameFee));
    m_userName->setMaxLength(PlayerName::kMostCharacters);
    m_userName->openKeyboard();
}

void WindowChangeName::onOKClick()
{
    const std::string name = PlayerName::cleaned(m_userName->text());
    if (!PlayerName::fits(name))
        return showServerError(PlayerName::kTooLong);
    // Stored before the request goes out, so that it is in place when the reply is handled.
    proxy<PlayerProxy>().m_pendingName = name;
    NetRequest::sendChangeNameReq(name.c_str());
}
