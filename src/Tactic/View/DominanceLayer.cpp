/*
 * Asks the server for the leader skills on entry and draws them as table rows, with the active one
 * in a panel of its own. The answer comes in through setSkillListData and setCurrentSkill, which
 * need the nodes and the table that bind and onLoaded set up. Rows and panel share one item class.
 * A row's button sends its skill out on the tactic facade, and the screen itself changes when the
 * setters are called again.
 */
#include "Tactic/View/DominanceLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Tactic/TacticNotifications.h"
#include "engine/scene/Sprite.h"
#include "net/service/NetRequest.h"
#include "res/character.h"

using namespace engine;

void SkillListItemLayer::bind(Binder& layout)
{
    layout.member("back", m_back);
    layout.member("mainBack", m_mainBack);
    layout.member("changeButton", m_changeButton);
    layout.member("skillIcon", m_skillIcon);
    layout.member("skillNameTxt", m_skillNameTxt);
    layout.member("skillRangeTxt", m_skillRangeTxt);
    layout.member("skillLvTxt", m_skillLvTxt);
    layout.member("skillEffectTxt", m_skillEffectTxt);
    layout.selector("onChangeClick", &SkillListItemLayer::onChangeClick);
}

void SkillListItemLayer::setAsMain()
{
    // Nothing here turns this back, so it suits the fixed panel and not a table row that is
    // reused.
    m_changeButton->setVisible(false);
    m_back->setVisible(false);
    m_mainBack->setVisible(true);
}

void SkillListItemLayer::setSkillData(const DominanceSkillVO& skill)
{
    // Kept whole, because onChangeClick sends this copy as the message body.
    m_skill = skill;
    const qv_res::DominanceSkill* row = skill.m_config;
    if (!row)
        return;
    m_skillNameTxt->setText(row->name);
    m_skillLvTxt->setText(std::to_string(row->level));
    m_skillEffectTxt->setText(formatText(row->desc, +row->num));
    m_skillRangeTxt->setText(row->range);
    m_skillIcon->setImage(fmt::format("icon/ability/{}.png", row->icon));
}

void SkillListItemLayer::onChangeClick()
{
    mvc::send(ModuleNames::TACTIC, TacticNotifications::CHANGE_DOMINANCE_SKILL, m_skill);
    reportGuidedTouch();
}

bool SkillListItem::init()
{
    m_item = readLayout<SkillListItemLayer>("tactic_dominance_item.ccbi");
    addChild(m_item);
    return m_item != nullptr;
}

Ref<DominanceLayer> DominanceLayer::create()
{
    return readLayout<DominanceLayer, SkillListItemLayer, TacticMenu>(kLayout);
}

void DominanceLayer::bind(Binder& layout)
{
    bindTitleBar(layout);
    layout.member("menu", m_menu);
    layout.member("currentSkillItem", m_currentSkillItem);
    layout.member("noSkillTips", m_noSkillTips);
    layout.member("listRect", m_listRect);
    layout.member("scrollBar", m_scrollBar);
}

void DominanceLayer::onLoaded()
{
    m_menu->setCurrentMenu(TactiMenuName::LeaderSkill);
    m_currentSkillItem->setAsMain();
    // Rows take their size from the panel's item. The filler reads m_skills by row index, so the
    // row count must match that vector.
    m_table = make<RowList<SkillListItem>>(m_currentSkillItem->contentSize(), make<SkillListItem>,
                                           [this](SkillListItem& row, int index) { row.setData(m_skills[index]); });
    m_table->placeIn(m_listRect, m_scrollBar);
}

void DominanceLayer::onEnter()
{
    TacticScreen::onEnter();
    NetRequest::sendGetDominanceListReq();
}

void DominanceLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::Dominance);
}

void DominanceLayer::setSkillListData(std::vector<DominanceSkillVO> skills)
{
    // Stored before the table is told the count, since filling a row reads m_skills.
    m_skills = std::move(skills);
    m_table->showRowsFromTop(m_skills.size());
    m_scrollBar->setVisible(!m_skills.empty());
}

void DominanceLayer::setCurrentSkill(const DominanceSkillVO* skill)
{
    // Panel and tip are opposites: exactly one of them is made visible.
    m_currentSkillItem->setVisible(skill != nullptr);
    m_noSkillTips->setVisible(!skill);
    if (skill)
        m_currentSkillItem->setSkillData(*skill);
}
