#pragma once

namespace qv_res {
struct DominanceSkill;
}

/// One of the player's leader skills.
struct DominanceSkillVO {
    int m_skillId = 0;
    const qv_res::DominanceSkill* m_config = nullptr; ///< Null if the table has no such row.
};
