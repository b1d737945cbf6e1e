/*
 * Turns the bytes of a table file into single rows and hands them to the derived table through
 * LoadResCallback(). LoadConfig() reads through the host and logs failures; LoadKbrResData() has
 * the whole image checked before it stores the first row, so a refused file leaves the table as it
 * was.
 */
#include "res/table/SeedConfigLoader.h"

#include "proto/kbr/RecordInfo.h"
#include "res/table/TableHost.h"
#include "res/table/TableImage.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

/// Stores a NUL in the last byte of every text of a record.
void terminateTexts(const ombrel_kbr::RecordInfo& record, char* row)
{
    for (const ombrel_kbr::FieldInfo& field : record.fields) {
        if (field.type != ombrel_kbr::FieldType::Text && !field.record) {
            continue;
        }
        // A bound of 0 marks a single element, which must still be visited once.
        for (std::size_t index = 0; index < std::max(field.bound, 1U); ++index) {
            char* element = field.element(row, index);
            if (field.record) {
                terminateTexts(*field.record, element);
            } else {
                // Overwrites whatever stands there, so a text that fills its field loses its last
                // character: "abcd" in four bytes becomes "abc".
                element[field.elementSize - 1] = '\0';
            }
        }
    }
}

} // namespace

bool SeedConfigLoader::LoadConfig(std::string_view fileName)
{
    const TableHost::File file = m_host.read(fileName);
    if (!file.bytes) {
        m_host.logError(fmt::format("Failed to read config,path={},fileSize=0", file.path));
        return false;
    }
    if (!LoadKbrResData(*file.bytes)) {
        m_host.logError(fmt::format("Skipped a damaged table,path={},fileSize={}: expected {} rows of {} bytes",
                                    file.path, file.bytes->size(), m_record.name, m_record.size));
        return false;
    }
    return true;
}

bool SeedConfigLoader::LoadKbrResData(std::string_view image)
{
    const auto rows = qv_res::rowsOfImage(image, m_record.size);
    if (!rows) {
        return false;
    }
    std::string row;
    for (std::size_t start = 0; start < rows->size(); start += m_record.size) {
        // Each row is copied because the image is read-only and terminateTexts() writes into the
        // row.
        row = rows->substr(start, m_record.size);
        terminateTexts(m_record, row.data());
        LoadResCallback(row);
    }
    return true;
}

void SeedConfigLoader::logMissingKey(std::int64_t key, CallSite caller) const
{
    logMiss(fmt::format("GetConfigData can't find key at {}:{} ({} {})", caller.file, caller.line, m_record.name, key));
}

void SeedConfigLoader::logMiss(std::string_view line) const
{
    m_host.logMiss(line);
}
