/*
 * Works out which step of a development line the character has reached, what follows it and which
 * outfits are held, by joining the ids in the last server replies with rows of the configuration
 * tables. Three templates do the lookups for training, kalpa and leader skills alike. Nothing
 * about a line is cached, so a new reply takes effect at the next call. Outfits differ:
 * updateDressList must run first, as it stores the list, its arrival time and the matching rows
 * that the other outfit methods read.
 */
#include "Character/Model/CharacterProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Clock.h"

namespace {

constexpr int kMaxLines = 10;

template <class Row>
const Row* startOf(int type)
{
    return configTable<Row>().findFirst(
        [&](const Row& row) { return row.level == 1 && std::cmp_equal(+row.type, type); });
}

template <class Row>
const Row* currentOf(int type, const std::vector<int>& heldIds)
{
    for (const int id : heldIds) {
        // An id without a row is skipped, so an unknown step in the reply does not hide a later
        // known one. If two ids share a type, the first in the reply wins.
        if (const Row* row = configRow<Row>(id); row && std::cmp_equal(+row->type, type))
            return row;
    }
    return nullptr;
}

template <class Row>
const Row* nextOf(const Row* current)
{
    return current && current->next_level_id > 0 ? configRow<Row>(+current->next_level_id) : nullptr;
}

/// Types are numbered without gaps, so the first one that has no line ends the list.
template <class Row>
std::vector<tabButtons> buttonsOf()
{
    constexpr bool kIsTraining = std::is_same_v<Row, qv_res::Training>;
    std::vector<tabButtons> buttons;
    for (int type = 0; type < kMaxLines; ++type) {
        const Row* start = startOf<Row>(type);
        if (!start) {
            // Training lines are put in falling order of their first row: 10, 30 and 20 become 30,
            // 20 and 10. The other tables give 0 for each id, and the stable sort then leaves them
            // in order of type.
            std::ranges::stable_sort(buttons, std::greater{}, &tabButtons::id);
            break;
        }
        // A line above the player's level is left out but does not end the walk, so a later line
        // with a lower requirement still gets its button.
        if (playerLevel() >= start->level_required)
            buttons.push_back({kIsTraining ? start->id : 0, type, start->icon, start->level_required});
    }
    return buttons;
}

bool isWithdrawnSkill(const tabButtons& button)
{
    return button.type == 1 || button.type == 3;
}

} // namespace

const qv_res::Training* CharacterProxy::getStartTrainingByType(int type)
{
    return startOf<qv_res::Training>(type);
}

const qv_res::Training* CharacterProxy::getCurrentTrainingByType(int type) const
{
    return currentOf<qv_res::Training>(type, m_trainingInfo.each_new_training_id());
}

const qv_res::Training* CharacterProxy::getNextTrainingByType(int type) const
{
    return nextOf(getCurrentTrainingByType(type));
}

const qv_res::Kalpa* CharacterProxy::getStartKalpaByType(int type)
{
    return startOf<qv_res::Kalpa>(type);
}

const qv_res::Kalpa* CharacterProxy::getCurrentKalpaByType(int type) const
{
    return currentOf<qv_res::Kalpa>(type, m_crossKalpaInfo.each_kalpa_id());
}

const qv_res::Kalpa* CharacterProxy::getNextKalpaByType(int type) const
{
    return nextOf(getCurrentKalpaByType(type));
}

const qv_res::DominanceSkill* CharacterProxy::getStartSkillByType(int type)
{
    return startOf<qv_res::DominanceSkill>(type);
}

const qv_res::DominanceSkill* CharacterProxy::getCurrentSkillByType(int type) const
{
    return currentOf<qv_res::DominanceSkill>(type, m_leaderSkillInfo.each_leader_skill_list());
}

const qv_res::DominanceSkill* CharacterProxy::getNextSkillByType(int type) const
{
    return nextOf(getCurrentSkillByType(type));
}

std::vector<tabButtons> CharacterProxy::getPageButtons(CharacterTabType tab)
{
    switch (tab) {
    case CHARACTER_TAB_IMPROVE: return buttonsOf<qv_res::Training>();
    case CHARACTER_TAB_CROSS: return buttonsOf<qv_res::Kalpa>();
    case CHARACTER_TAB_SKILL: {
        auto buttons = buttonsOf<qv_res::DominanceSkill>();
        // Dropped after the walk, since a gap inside it would end the list at type 1.
        std::erase_if(buttons, isWithdrawnSkill);
        return buttons;
    }
    default: return {};
    }
}

void CharacterProxy::updateDressList(const qv_proto::GetOutfitListAck& ack)
{
    m_outfitList = ack;
    m_outfitListTime = engine::Clock::instance().nowMs();
    m_ownedOutfits.clear();
    for (const qv_proto::OutfitItem& outfit : ack.each_outfit_list()) {
        // An outfit without an image row stays in m_outfitList but is not owned: getOutfitItem
        // finds it, haveThisDress does not.
        if (const auto* image = configRow<qv_res::CharacterImage>(+outfit.outfit_id))
            m_ownedOutfits.push_back(image);
    }
}

void CharacterProxy::checkDressTimeout() const
{
    PlayerVO& player = proxy<PlayerProxy>().player();
    const qv_proto::OutfitItem* worn = getOutfitItem(player.m_avatar);
    if (!worn || worn->expire_seconds == kNeverExpires)
        return;
    // Whole seconds, rounded down: 90,999 ms after the list came, 90 seconds have passed, and an
    // outfit that had 90 left has run out.
    const std::int64_t secondsPassed = (engine::Clock::instance().nowMs() - m_outfitListTime) / 1000;
    if (secondsPassed >= worn->expire_seconds)
        player.m_avatar = m_outfitList.start_outfit;
}

bool CharacterProxy::haveThisDress(int outfitId) const
{
    return findIf(m_ownedOutfits, [&](const auto* image) { return image->id == outfitId; });
}

const qv_proto::OutfitItem* CharacterProxy::getOutfitItem(int outfitId) const
{
    return findIf(m_outfitList.each_outfit_list(), [&](const auto& outfit) { return outfit.outfit_id == outfitId; });
}
