/*
 * Sends a notification to another feature's facade only if something there hears it: open() relies
 * on checkOpen(), and that on isOpen().
 */
#include "Common/UI/ScreenLink.h"

#include "Common/KbrResLoader/ErrorText.h"
#include "Main/Game.h"
#include "mvc/Facade.h"

bool ScreenLink::isOpen(std::string_view module, std::string_view notification)
{
    return mvc::facade(module).isHeard(notification);
}

bool ScreenLink::checkOpen(std::string_view module, std::string_view notification)
{
    if (isOpen(module, notification))
        return true;
    // As a locked button tells when it opens.
    floatRefusal(tr("soon", "common"), Notifications::SHOW_FLOAT_STOP_MESSAGE);
    return false;
}

bool ScreenLink::open(std::string_view module, std::string_view notification, mvc::Body body)
{
    // By now checkOpen() has floated the refusal, so a caller that gets false needs no message.
    if (!checkOpen(module, notification))
        return false;
    mvc::send(module, notification, body);
    return true;
}
