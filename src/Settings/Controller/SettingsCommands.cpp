/*
 * Passes the templates of a collection reply to SettingsProxy and announces the change unless the
 * proxy is still waiting for the list.
 */
#include "Settings/Controller/SettingsCommands.h"

#include "Settings/Model/SettingsProxy.h"
#include "Settings/SettingsNotifications.h"
#include "System/SystemNotifications.h"

#include <algorithm>

void GetCardCollectionInfoAckCMD::onSuccess(const qv_proto::GetCardCollectInfoAck& ack)
{
    // The count comes from the reply; capping it at the array's size keeps the loop within
    // ptt_info.
    const auto count = std::min<std::size_t>(ack.ptt_count, std::size(ack.ptt_info));
    std::vector<std::uint32_t> templates;
    templates.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        templates.push_back(ack.ptt_info[i].ptt_id);
    if (proxy<SettingsProxy>().takeCollectionPage(ack.total_ptt_count, templates)) {
        mvc::send(ModuleNames::SETTINGS, SettingsNotifications::SWITCH_PICTURE_LIST_TYPE);
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::CARD_COLLECTION_CHANGED);
    }
}
