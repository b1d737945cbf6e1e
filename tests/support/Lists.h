#pragma once

#include "Common/UI/QCCTableView.h"
#include "support/GameTest.h"

/// Scrolls the list to its end and pulls it up beyond that, as a finger that asks for more rows does.
inline void pullPastEnd(GameTest& test, QCCTableView& table)
{
    table.setContentOffset(table.maxContainerOffset());
    const engine::Rect box = table.worldBox();
    const engine::Vec2 quarter{0, box.size.height / 4};
    test.drag(box.center() - quarter, box.center() + quarter);
}
