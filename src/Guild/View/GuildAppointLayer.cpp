/*
 * Turns a tap on a title button into an appointment request for the member given by `setData`,
 * which has to be called before a button is pressed. `appoint` is the single way to the server,
 * reached directly or through the answer to a question. The window does not remove itself: it
 * sends a notification on the guild facade that hides it.
 */
#include "Guild/View/GuildAppointLayer.h"

#include "Common/UI/MessageBoxConf.h"
#include "Common/Util/Layouts.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Game.h"
#include "engine/layout/Binder.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr std::int8_t kHead = 0, kElder = 1, kMember = 2;

void closeLevelTwo()
{
    mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_HIDE_LEVEL_TWO_LAYER);
}

} // namespace

Ref<GuildAppointLayer> GuildAppointLayer::create()
{
    return readLayout<GuildAppointLayer>(kLayout);
}

void GuildAppointLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("btnAppointLevel1", m_headButton);
    layout.member("btnAppointLevel2", m_elderButton);
    layout.member("btnAppointLevel3", m_memberButton);
    layout.member("btnBack", m_backButton);
    layout.selector("onClick_AppointLevel1", &GuildAppointLayer::_onClick_AppointLevel1);
    layout.selector("onClick_AppointLevel2", [this] { appoint(kElder); });
    layout.selector("onClick_AppointLevel3", [this] { appoint(kMember); });
    layout.selector("onClick_Back", &GuildAppointLayer::_onClick_Back);
}

void GuildAppointLayer::onEnter()
{
    PopupLayer::onEnter();
    setKeypadEnabled(true);
    // Only the master gives titles.
    const bool isHead = proxy<GuildProxy>().myTitle == GuildProxy::kHead;
    for (Button* button : {m_headButton.get(), m_elderButton.get(), m_memberButton.get()})
        button->setEnabled(isHead);
}

void GuildAppointLayer::_onClick_AppointLevel1()
{
    // Without a text for the question nothing is asked, and so the title is not handed over.
    const std::string& question = tr("TitleTransferClickTips", "Guild");
    if (question.empty())
        return;
    askYesNo(engine::formatText(question, std::string(ombrel_kbr::textOf(m_member.actor_name))), this,
             [this] { appoint(kHead); });
}

void GuildAppointLayer::appoint(std::int8_t title)
{
    // Sent before the window is told to go, since the request reads `m_member`, which belongs to
    // the window.
    NetRequest::sendGuildAppointReq(m_member.actor_rid, title);
    closeLevelTwo();
}

void GuildAppointLayer::_onClick_Back()
{
    closeLevelTwo();
}
