#pragma once

#include "Csv.h"

#include <map>
#include <span>

namespace ombrel_kbr {
struct RecordInfo;
}

/// Turns rows written as text into the table files of a package. See docs/tables.md.
namespace tables {

/// The table file that holds the rows of all sources, in their order. Throws SourceError.
std::string compileTable(const ombrel_kbr::RecordInfo& record, std::span<const Csv> sources);

/// The card definitions in XML, with an element for each cell. Throws SourceError.
std::string compileCards(std::span<const Csv> sources);

struct Compiled {
    /// The bytes of each file, by its name in the package: "config/Goods.bin".
    std::map<std::string, std::string> files;
    /// The rows that went into each table, by the table's name: "Goods".
    std::map<std::string, std::vector<Csv>> sources;
    /// The first mistake of each table that has one.
    std::vector<std::string> errors;
};

/// Compiles every `<Feature>/tables/<Table>.csv` below `contentDirectory`.
Compiled compileAll(const std::filesystem::path& contentDirectory);

} // namespace tables
