/*
 * Turns the rows and replies held by CharacterProxy into one common shape for the three pages that
 * have lines, and carries out the purchase of a step. A purchase is paid ahead: buy notes the
 * price under its page in m_stoneAdvanced and takes the stone, isBuying reports that note, and
 * settle must remove it before the same page can buy again.
 */
#include "Character/Model/Development.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Saturate.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"

using engine::formatText;

namespace {

constexpr int kFirstProfessionLine = 2;
constexpr int kLongestUpgradeSeconds = 12 * 24 * 3600;

/// `values` is a row of zeros for a line that was not begun.
template <class Row>
void describeEffect(DevelopmentLine& line, const Row& texts, const Row& values)
{
    line.effect = formatText(texts.desc, +values.num);
}

// Chosen over the template for training rows, whose gains are spread over four columns.
void describeEffect(DevelopmentLine& line, const qv_res::Training& texts, const qv_res::Training& values)
{
    if (texts.type >= kFirstProfessionLine) {
        line.effect = formatText(texts.desc, +values.blood_num, +values.deff_num);
        line.effect2 = formatText(texts.desc2, +values.att_num, +values.speed_num);
        return;
    }
    // A line below the professions shows one gain, the first above zero: 0, 15, 0 and 0 give 15.
    // With the zero row of a line not yet begun none is found, and the text shows 0.
    const std::array<int, 4> gains{values.blood_num, values.deff_num, values.att_num, values.speed_num};
    const auto first = std::ranges::find_if(gains, [](int gain) { return gain > 0; });
    line.effect = formatText(texts.desc, first != gains.end() ? *first : 0);
}

template <class Row>
DevelopmentLine describe(const Row* start, const Row* current, const Row* next)
{
    const Row* shown = current ? current : start;
    if (!shown)
        return {};
    // A line not begun sells its own first row, so it shows level 0 with the price of level 1. A
    // line at level 4 shows that row's name and effect with the price of the next one. At the end
    // nothing is for sale: nextId is 0 and the last row's price stays on show.
    const Row* forSale = current ? next : start;
    const Row& priced = forSale ? *forSale : *shown;
    DevelopmentLine line{.name = shown->name,
                         .range = shown->range,
                         .level = current ? current->level : 0,
                         .nextId = forSale ? forSale->id : 0,
                         .stone = priced.stone_consume,
                         .seconds = priced.time_consume,
                         .levelRequired = priced.level_required,
                         .icon = priced.icon};
    describeEffect(line, *shown, current ? *current : Row{});
    return line;
}

Development::Upgrade upgrade(int seconds, std::int64_t sinceMs)
{
    // The server's number is forced into 0 to 1,036,800 seconds, so a negative one counts as no
    // upgrade running.
    return {std::clamp(seconds, 0, kLongestUpgradeSeconds), sinceMs};
}

} // namespace

DevelopmentLine Development::lineOf(CharacterTabType page, int type)
{
    const auto& model = proxy<CharacterProxy>();
    switch (page) {
    case CHARACTER_TAB_IMPROVE:
        return describe(model.getStartTrainingByType(type), model.getCurrentTrainingByType(type),
                        model.getNextTrainingByType(type));
    case CHARACTER_TAB_SKILL:
        return describe(model.getStartSkillByType(type), model.getCurrentSkillByType(type),
                        model.getNextSkillByType(type));
    case CHARACTER_TAB_CROSS:
        return describe(model.getStartKalpaByType(type), model.getCurrentKalpaByType(type),
                        model.getNextKalpaByType(type));
    default: return {};
    }
}

Development::Upgrade Development::upgradeOf(CharacterTabType page)
{
    const auto& model = proxy<CharacterProxy>();
    switch (page) {
    case CHARACTER_TAB_IMPROVE: return upgrade(model.m_trainingInfo.upgrade_training_finish_time, model.m_trainingTime);
    case CHARACTER_TAB_SKILL:
        return upgrade(model.m_leaderSkillInfo.upgrade_leader_skill_finish_time, model.m_skillTime);
    case CHARACTER_TAB_CROSS: return upgrade(model.m_crossKalpaInfo.upgrade_kalpa_finish_time, model.m_crossKalpaTime);
    default: return {};
    }
}

void Development::askForInformation(CharacterTabType page)
{
    switch (page) {
    case CHARACTER_TAB_IMPROVE: NetRequest::sendQueryTrainingInfoReq(); break;
    case CHARACTER_TAB_SKILL: NetRequest::sendGetLeaderSkillListReq(); break;
    case CHARACTER_TAB_CROSS: NetRequest::sendQueryCrossKalpaInfoReq(); break;
    default: break;
    }
}

void Development::buy(CharacterTabType page, const DevelopmentLine& line)
{
    // emplace does nothing if the page already has an entry, so a second tap while a step is being
    // bought neither pays nor sends again. Pages without lines end here too, as lineOf gives them
    // nextId 0.
    if (line.nextId == 0 || !proxy<CharacterProxy>().m_stoneAdvanced.emplace(page, line.stone).second)
        return;
    addSaturating(proxy<PlayerProxy>().player().m_stone, -line.stone);
    const bool queued = page == CHARACTER_TAB_IMPROVE ? NetRequest::sendTrainingReq(line.nextId)
                        : page == CHARACTER_TAB_SKILL ? NetRequest::sendBuyLeaderSkillReq(line.nextId)
                                                      : NetRequest::sendCrossKalpaReq(line.nextId);
    // A request that was not queued has neither a reply nor a time-out to end the wait.
    if (!queued)
        settle(page, true);
}

bool Development::isBuying(CharacterTabType page)
{
    return proxy<CharacterProxy>().m_stoneAdvanced.contains(page);
}

void Development::settle(CharacterTabType page, bool refused)
{
    // extract removes the note and hands it over in one step, so a second settle for the same
    // purchase finds nothing and cannot give the stone back twice. The amount comes from the note,
    // not from the line, which may have moved on since.
    const auto advance = proxy<CharacterProxy>().m_stoneAdvanced.extract(page);
    if (advance && refused)
        addSaturating(proxy<PlayerProxy>().player().m_stone, advance.mapped());
}

void Development::finishNow(CharacterTabType page)
{
    NetRequest::sendActorResetCdReq(page == CHARACTER_TAB_IMPROVE ? qv_proto::ACTOR_AURA_TRAINING
                                    : page == CHARACTER_TAB_CROSS ? qv_proto::ACTOR_AURA_KALPA
                                                                  : qv_proto::ACTOR_AURA_LEADER_SKILL);
}
