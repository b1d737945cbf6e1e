/*
 * Remembers each changed table by the function that clears it, so that `restore` can empty and
 * reload.
 */
#include "support/TableRows.h"

#include <set>

namespace table_rows {
namespace {

std::set<void (*)()>& changedTables()
{
    static std::set<void (*)()> tables;
    return tables;
}

} // namespace

void changed(void (*clear)())
{
    changedTables().insert(clear);
}

void restore()
{
    if (changedTables().empty())
        return;
    // Taking the set leaves it empty for the next test.
    for (void (*clear)() : std::exchange(changedTables(), {}))
        clear();
    configTables().loadAll();
}

} // namespace table_rows
