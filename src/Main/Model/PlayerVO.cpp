/*
 * Stores the level before it signals the difference: going from 5 to 7 emits 2.
 */
#include "Main/Model/PlayerVO.h"

#include <algorithm>
#include <utility>

void PlayerVO::setLv(int level)
{
    const int before = std::exchange(m_lv, std::max(level, 1));
    // A previous value of 0 means that no level was set yet.
    if (before != 0 && before != m_lv)
        levelChanged.emit(m_lv - before);
}
