/*
 * Turns the remaining seconds of three character features into stored reminders. They reach the
 * home screen when UpdateHelperCMD next copies them into m_entries.
 */
#include "Home/Model/HelperProxy.h"

#include "Main/Game.h"
#include "engine/base/Clock.h"

namespace {

HelperDataVO coolDownEntry(const char* link, int seconds, std::string_view waitingTip, std::string_view readyTip)
{
    if (seconds < 1)
        return {HelperDataVO::Kind::Ready, tr(readyTip, "homeHelper"), {}, 0, link};
    // Storing the end and not the remainder keeps the entry valid as time passes: 90 seconds
    // reported at 1000 end at 1090.
    const std::time_t end = engine::Clock::instance().now() + seconds;
    return {HelperDataVO::Kind::CharacterCountDown, tr(waitingTip, "homeHelper"), {}, end, link};
}

} // namespace

void HelperProxy::updateSkillHelperDataVo(int seconds)
{
    m_skill = coolDownEntry(HelperLink::CHARACTER_SKILL, seconds, "characterSkillTips", "characterSkillAvalibleTips");
}

void HelperProxy::updateImproveHelperDataVo(int seconds)
{
    m_improve =
        coolDownEntry(HelperLink::CHARACTER_IMPROVE, seconds, "characterImproveTips", "characterImproveAvalibleTips");
}

void HelperProxy::updateCrossHelperDataVo(int seconds)
{
    m_cross = coolDownEntry(HelperLink::CHARACTER_CROSS, seconds, "characterCrossTips", "characterCrossAvalibleTips");
}
