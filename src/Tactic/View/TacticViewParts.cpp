/*
 * Switches one equipment place of a card between its empty and its filled look, and plays the
 * light's timeline. Both setters dress the shared icon first and finish in showWorn, so bind must
 * have filled the nodes before either runs.
 */
#include "Tactic/View/TacticViewParts.h"

#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Equipment/Model/EquipVO.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"

using namespace engine;

void TacticEquipItem::bind(Binder& layout)
{
    layout.member("equipIcon", m_equipIcon);
    layout.member("equipLvLabel", m_equipLvLabel);
    layout.member("lvLabel", m_lvLabel);
    layout.member("armSprite", m_armSprite);
    layout.member("outline", m_outline);
}

// An earlier item's level text and outline colour stay on their nodes, only hidden, until
// setEquipData writes new ones.
void TacticEquipItem::setDefualt(int equipType)
{
    m_equipIcon->setImage(fmt::format("UI/common/equip_default_icon_{}.png", equipType));
    showWorn(false);
}

void TacticEquipItem::setEquipData(const qv_proto::Equipment& equipment)
{
    EquipVO item;
    item.initWithEquipment(equipment);
    m_equipIcon->setTexture(EquipResourceUtil::getEquipIcon(item.pttId));
    m_equipLvLabel->setText(std::to_string(item.level));
    // A star count below 1 takes the colour of 1.
    m_outline->setColor(CardResourceUtil::nameColor(std::max(item.getShowStar(), 1)));
    showWorn(true);
}

void TacticEquipItem::showWorn(bool isWorn)
{
    m_equipLvLabel->setVisible(isWorn);
    m_lvLabel->setVisible(isWorn);
    m_outline->setVisible(isWorn);
    m_armSprite->setVisible(!isWorn);
}

void TacticHighLightLayer::playeAm()
{
    playTimeline(this, "highLightAm");
}
