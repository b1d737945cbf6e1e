/*
 * Sends a notification to another module only if it is heard there; otherwise a floating message
 * appears and the caller gets false.
 */
#include "Home/View/ScreenLink.h"

#include "Main/Game.h"
#include "mvc/Facade.h"

bool ScreenLink::isOpen(std::string_view module, std::string_view notification)
{
    return mvc::facade(module).isHeard(notification);
}

bool ScreenLink::open(std::string_view module, std::string_view notification, mvc::Body body)
{
    if (!isOpen(module, notification)) {
        // As a locked button tells when it opens.
        floatMessage(tr("soon", "home"), Notifications::SHOW_FLOAT_STOP_MESSAGE);
        return false;
    }
    mvc::send(module, notification, body);
    return true;
}
