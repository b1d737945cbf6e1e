/*
 * Reads the FPS switch from a file, where only the value 1 turns it on; the language is merely
 * logged, and without a root element the default stays.
 */
#include "Common/Data/SystemSetting.h"

#include "Common/Util/XMLParser.h"
#include "engine/base/Log.h"

SystemSetting::SystemSetting(std::string_view path)
{
    const XMLParser file(path);
    if (!file.root()) {
        return;
    }
    engine::logDebug("translate {}", file.root().child("translate").attribute("language"));
    showFPS = file.root().child("FPS").intAttribute("showFPS") == 1;
    engine::logDebug("show FPS: {:d}", showFPS);
}
