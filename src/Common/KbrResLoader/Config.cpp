/*
 * Creates the client's one table set on first use and connects it to the file system and the log,
 * with errors written as defects and misses as warnings.
 */
#include "Common/KbrResLoader/Config.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

namespace {

// Both the path and the contents are looked up from the same name.
TableHost::File readThroughSearchPaths(std::string_view name)
{
    const auto& files = engine::FileSystem::instance();
    return {files.fullPath(name), files.read(name)};
}

} // namespace

TableSet& configTables()
{
    // Never destroyed, so that rows outlive everything that points at them.
    static TableSet* const tables = new TableSet({
        .read = readThroughSearchPaths,
        .logError = [](std::string_view line) { engine::writeLog(engine::LogLevel::Defect, line); },
        .logMiss = [](std::string_view line) { engine::writeLog(engine::LogLevel::Warning, line); },
    });
    return *tables;
}
