/*
 * Works out the nations' texts and picture paths, the welfare's day and the cost of defecting. The
 * static lookups share spellingOf(), so that a number becomes a code in one place, while the
 * welfare and ranking methods read the members that the server's replies fill in and clear()
 * resets.
 */
#include "Nation/Model/NationProxy.h"

#include "Common/Data/StringSetting.h"
#include "Common/Util/LocalTime.h"
#include "Common/Util/Saturate.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"

namespace {

struct Spelling {
    const char* code;
    const char* flag;
};

Spelling spellingOf(int nation)
{
    // Indexed by NationType, so the order has to follow the enum. Row 8 spells its code and its
    // flag differently, CHIN and hua, beside QIN and qin in row 7. A number that is no nation gets
    // row 0.
    constexpr Spelling kSpellings[] = {{"INVALID", ""}, {"QI", "qi"},     {"CHU", "chu"},  {"YAN", "yan"},
                                       {"HAN", "han"},  {"ZHAO", "zhao"}, {"WEI", "wei"},  {"QIN", "qin"},
                                       {"CHIN", "hua"}, {"TANG", "tang"}, {"SONG", "song"}};
    return kSpellings[NationProxy::isNation(nation) ? nation : 0];
}

} // namespace

std::string NationProxy::getNationName(int nation)
{
    // Nation 2 looks up NATION_TYPE_CHU. A number outside the range looks up NATION_TYPE_INVALID,
    // so the name is empty only if that key has no text.
    const std::string key = fmt::format("NATION_TYPE_{}", spellingOf(nation).code);
    return StringSetting::instance().hasString(key, "nation") ? tr(key, "nation") : "";
}

std::string NationProxy::getDefaultNotice(int nation)
{
    const std::string key = fmt::format("NATION_NOTICE_{}", spellingOf(nation).code);
    return StringSetting::instance().hasString(key, "nation") ? tr(key, "nation") : "";
}

std::string NationProxy::getNationFullName(int nation)
{
    return isNation(nation) ? tr("nationName", "nation", getNationName(nation)) : "";
}

std::string NationProxy::getNationFlag(int nation)
{
    if (isNation(nation))
        return fmt::format("icon/nation/{}.png", spellingOf(nation).flag);
    // Having no nation is an ordinary case and stays silent; other numbers are logged.
    if (nation != qv_res::NATION_INVALID)
        engine::logError("natioinType error!");
    return {};
}

std::string NationProxy::getNationNameTexturePath(int nation)
{
    return fmt::format("UI/all_string/{}_Zi.png", spellingOf(nation).code);
}

bool NationProxy::canGetWelfareToday() const
{
    // Compares days, not elapsed time: taken at 23:59, the welfare can be taken again at 00:01.
    return m_lastWelfareTime == 0 || dayStamp(m_lastWelfareTime) != dayStamp(Global::serverTime());
}

int NationProxy::getCountDownTime() const
{
    return canGetWelfareToday() ? 0 : secondsUntilMidnight(Global::serverTime());
}

int NationProxy::getNationQusilePunishment()
{
    constexpr std::int64_t kSilverPerLevel = 10000;
    // Multiplied in 64 bits and only then brought into the range of an int. Level 30 costs 300000.
    return saturate(playerLevel() * kSilverPerLevel);
}

bool NationProxy::silverEnoughForQusile()
{
    return proxy<PlayerProxy>().player().m_silver >= getNationQusilePunishment();
}

void NationProxy::clear()
{
    m_nationType = m_queryNationType = qv_res::NATION_INVALID;
    m_nationInfo = {};
    m_lastWelfareTime = 0;
    m_prestigeList = {};
    m_prestigeLoaded = false;
    m_ownLastPos = m_ownRank = m_ownPrestige = 0;
    // Taken as open until a ranking reply says otherwise.
    m_nationOpen = true;
}

void NationProxy::followOwnRanking()
{
    // Zeroed first, so that a nation missing from the list does not keep an earlier place.
    m_ownLastPos = m_ownRank = m_ownPrestige = 0;
    if (!isNation(m_nationType))
        return;
    for (const NationPrestigeEntry& entry : m_prestigeList)
        if (entry.nation == m_nationType) {
            m_ownLastPos = entry.lastPos;
            m_ownRank = entry.rank;
            // The unsigned prestige can exceed an int, so it is widened and then limited rather
            // than cast.
            m_ownPrestige = saturate(static_cast<std::int64_t>(entry.prestige));
            return;
        }
}
