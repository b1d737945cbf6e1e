/*
 * Fills the info panel from a level's config row and the player's conquest count. The map keeps
 * one panel for all levels, so each call has to overwrite what the last level left.
 */
#include "QuestElite/View/EliteLevelInfoLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"

using namespace engine;

void EliteLevelInfoLayer::bind(Binder& layout)
{
    layout.member("levelNumLabel", m_levelNumLabel);
    layout.member("levelNameLabel", m_levelNameLabel);
    layout.member("consumeEnergyLabel", m_consumeEnergyLabel);
    layout.member("levelLabel", m_levelLabel);
    layout.member("fightLeftLabel", m_fightLeftLabel);
    layout.member("firstDownTipNode", m_firstDownTipNode);
    m_wages.bind(layout);
}

void EliteLevelInfoLayer::setData(const qv_res::Plot& plot, bool isOpen)
{
    // Without a card the labels keep the colours they had.
    if (const CardInfo* card = proxy<ConfigProxy>().cardInfo(plot.card1)) {
        for (Label* label : {m_levelNumLabel, m_levelNameLabel})
            label->setColor(CardResourceUtil::nameColor(card->star));
    }
    m_levelNumLabel->setText(fmt::format("{:02}", +plot.serialNum));
    m_levelNameLabel->setText(ombrel_kbr::textOf(plot.name));
    m_wages.show(plot);
    m_consumeEnergyLabel->setText(fmt::format("x{}", +plot.tp));
    m_levelLabel->setText(std::to_string(plot.levelLimit));
    const int conquests = proxy<EliteQuestProxy>().getLevelFightLeft(plot.id);
    // Despite its name, getLevelFightLeft counts conquests, so the rest is worked out here: a
    // limit of 2 with 1 conquest shows x1, and it never drops below x0.
    m_fightLeftLabel->setText(fmt::format("x{}", std::max(plot.dailyLimit - conquests, 0)));

    constexpr float kTipSeconds = 0.7f;
    m_firstDownTipNode->setVisible(isOpen);
    // A fade still running from the last level would work against the new one, which starts from
    // 0.
    m_firstDownTipNode->stopAllActions();
    m_firstDownTipNode->setOpacity(0);
    m_firstDownTipNode->runAction(act::eased(act::fadeIn(kTipSeconds), ease::sineIn));
}
