/*
 * Sends each entered line to the server, after acting on the tutorial words in it, and keeps a log
 * of lines and results that is cut from its oldest end.
 */
#include "Home/View/GMPlaneLayer.h"

#include "Cinematic/Model/CinematicProxy.h"
#include "Common/UI/TextFields.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "engine/io/Numbers.h"
#include "net/service/NetRequest.h"

#include <strings.h>

using namespace engine;

namespace {

constexpr std::size_t kLogCapacity = 65535;
constexpr int kFirstLesson = 1;

void steerTutorial(const std::string& command)
{
    auto& tutorial = proxy<CinematicProxy>();
    if (strcasecmp(command.c_str(), "reset") == 0)
        tutorial.setProgress(kFirstLesson);
    // The first spelling found wins, wherever it stands in the line. The number starts one
    // character after the word: for "setgp 12" at 0 + 5 + 1 = 6, so toInt gets "12".
    for (const std::string_view word : {"setgp", "Setgp"}) {
        const std::size_t found = command.find(word);
        if (found == command.npos)
            continue;
        // A bare "setgp" gives 6 against a size of 5, where substr would throw; progress then
        // stays as it is.
        if (const std::size_t number = found + word.size() + 1; number <= command.size()) {
            const int trigger = toInt(command.substr(number));
            tutorial.setProgress(trigger);
            tutorial.directSetCurTrigger(trigger);
        }
        return;
    }
}

} // namespace

Ref<GMPlaneLayer> GMPlaneLayer::create()
{
    return readLayout<GMPlaneLayer, InputTextArea>("gm_plane.ccbi");
}

void GMPlaneLayer::bind(Binder& layout)
{
    layout.member("logLayer", m_logLayer);
    layout.member("inputLayer", m_inputLayer);
    layout.selector("onClickBack", &PopupLayer::close);
    layout.selector("onClickEnter", &GMPlaneLayer::onClickEnter);
}

void GMPlaneLayer::onLoaded()
{
    m_inputLayer->setRootView(m_inputLayer->parent());
}

void GMPlaneLayer::onExit()
{
    PopupLayer::onExit();
    mvc::core().sendNotification(Notifications::INIT_FURNACE);
}

void GMPlaneLayer::onClickEnter()
{
    const std::string command = m_inputLayer->text();
    steerTutorial(command);
    NetRequest::sendGMReq(command);
    appendToLog("\n send : " + command);
}

void GMPlaneLayer::addResult(int result)
{
    appendToLog(result == 0 ? "  OK!" : "  Error!");
}

void GMPlaneLayer::appendToLog(std::string_view text)
{
    std::string log = m_logLayer->text() + std::string(text);
    // The search starts at 1 because the log begins with a line break itself. Each pass drops the
    // oldest line; with no further break, find gives npos and the whole text goes, which ends the
    // loop.
    while (log.size() > kLogCapacity)
        log.erase(0, log.find('\n', 1));
    m_logLayer->setText(log);
}
