/*
 * Opens the popup with a fight's result; a layout that can't be read shows nothing.
 */
#include "Boss/Controller/BossCommands.h"

#include "Boss/View/BossLayer.h"
#include "Common/Util/Layouts.h"

void ShowBossResultCMD::execute(const mvc::Notification&)
{
    const auto popup = readLayout<BossFightResultLayer>(BossFightResultLayer::kLayout);
    if (!popup)
        return;
    popup->open(false);
    popup->initView();
}
