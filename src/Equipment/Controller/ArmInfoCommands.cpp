/*
 * Builds the set page from its layout when another player's arm info arrives, fills it from the
 * reply and only then opens it; if the layout yields no page, nothing is shown.
 */
#include "Equipment/Controller/ArmInfoCommands.h"

#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/HintBubble.h"
#include "Common/Util/Layouts.h"
#include "Equipment/View/EquipCardComponent.h"
#include "Equipment/View/Set/EquipSetLayer.h"
#include "Tactic/View/TacticViewParts.h"

void GetActorArmInfoAckCMD::onSuccess(const qv_proto::GetActorArmInfoAck& ack)
{
    const auto shown =
        readLayout<EquipSetShowLayer, CardLayer, EquipCardComponent, TacticHighLightLayer, EquipSetItem, HintBubble>(
            EquipSetShowLayer::kLayout);
    if (!shown)
        return;
    shown->setData(ack.each_arm_info());
    shown->open();
}
