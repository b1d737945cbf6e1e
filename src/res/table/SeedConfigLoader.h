#pragma once

#include <cstdint>
#include <string_view>

struct TableHost;

namespace ombrel_kbr {
struct RecordInfo;
}

/// Where a lookup was asked for. The compiler that builds the fuzz targets has no `std::source_location`.
struct CallSite {
    static CallSite here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) { return {file, line}; }

    const char* file;
    int line;
};

/// The half of a table that does not depend on its record type: it reads table files and hands their rows on.
class SeedConfigLoader {
public:
    SeedConfigLoader(const SeedConfigLoader&) = delete;
    SeedConfigLoader& operator=(const SeedConfigLoader&) = delete;
    virtual ~SeedConfigLoader() = default;

    /// Adds the rows of a file. One that is missing or damaged is logged, changes nothing and gives false.
    bool LoadConfig(std::string_view fileName);

    /// Adds the rows of a file's bytes, or none at all if they do not fit the record. Logs nothing.
    /// Every text of a row that was added ends within its field, whatever the file held.
    bool LoadKbrResData(std::string_view image);

protected:
    /// The host must outlive the table.
    SeedConfigLoader(const TableHost& host, const ombrel_kbr::RecordInfo& record) : m_host(host), m_record(record) {}

    void logMissingKey(std::int64_t key, CallSite caller) const;
    void logMiss(std::string_view line) const;

private:
    /// Stores one row, which has the size of the record.
    virtual void LoadResCallback(std::string_view row) = 0;

    const TableHost& m_host;
    const ombrel_kbr::RecordInfo& m_record;
};
