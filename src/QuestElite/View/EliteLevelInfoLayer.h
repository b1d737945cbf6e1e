#pragma once

#include "Quest/View/LevelInfoLayer.h"

/// Tells of the selected elite level: what it costs and pays, and how often it may still be fought today.
class EliteLevelInfoLayer : public engine::Node {
public:
    void setData(const qv_res::Plot& plot, bool isOpen);

    void bind(engine::Binder& layout) override;

private:
    engine::Ref<engine::Label> m_levelNumLabel, m_levelNameLabel, m_consumeEnergyLabel, m_levelLabel, m_fightLeftLabel;
    engine::Ref<engine::Node> m_firstDownTipNode;
    WageLabels m_wages;
};
