// The first byte of an input picks a table file. If its top bit is clear the rest is that file; if it is set the rest
// is rows, which get a sound header, so that they reach the indexes and the queries.
#include "fuzz/Fuzz.h"
#include "res/table/TableImage.h"
#include "res/table/TableSet.h"

namespace {

constexpr unsigned kRowsOnly = 0x80;

// Rounds the rows up to whole ones: 10 bytes with a row size of 8 become 16. The filler is not
// NUL, so a text field that falls into it comes without an end of its own. The row size must not
// be 0.
std::string withHeader(std::string rows, std::size_t rowSize)
{
    rows.resize((rows.size() + rowSize - 1) / rowSize * rowSize, 'x');
    return qv_res::imageOfRows(rows, rowSize);
}

void askCampaignQuestions(TableSet& tables)
{
    const auto& plots = tables.table<qv_res::Plot>();
    for (const qv_res::Plot& plot : plots) {
        const int expected = plot.id >= PlotConfigManager::kFirstStoryLevel ? plot.id : qv_res::kNotFound;
        // The level's own id is the upper bound of the search, so the level itself is the highest
        // that can match. Those below the first story level do not count and give kNotFound.
        fuzz::require(plots.getMaxLevelByDropItem(plot.card1, plot.id) == expected, "a level drops its own card");
        fuzz::require(!plots.plotsByDrama[plot.dramaID].empty(), "a level is in its drama");
        fuzz::require(strnlen(plot.name, sizeof plot.name) < sizeof plot.name, "a text ends within its field");
    }
    const auto& groups = tables.table<qv_res::GeneralLotteryGroup>();
    for (const qv_res::GeneralLotteryGroup& group : groups) {
        // The answer is not checked; the lookup only has to cope with whatever numbers the row
        // holds.
        groups.getLevelByDropItem(group.type6, static_cast<int>(group.ptt_id6),
                                  static_cast<int>(group.attach_group_id));
    }
}

void askOtherQuestions(TableSet& tables)
{
    const auto& vip = tables.table<qv_res::VIPConfig>();
    for (const qv_res::VIPConfig& row : vip) {
        // The last privilege in the list has to come from the row's sixteenth description, which
        // shows that the order was kept.
        fuzz::require(vip.getVIPConfByLevel(row.level).funcs.back().funcDesc == row.funcDesc16,
                      "privileges are in order");
    }
    const auto& news = tables.table<qv_res::GuildNews>();
    for (const qv_res::GuildNews& row : news) {
        fuzz::require(news.pickTemplate(row.type, row.id).size() < sizeof row.desc, "a template ends within its field");
    }
    const auto& rewards = tables.table<qv_res::LoginRewardConfig>();
    for (const qv_res::LoginRewardConfig& row : rewards) {
        rewards.getMapDataSize(row.itemType1);
    }
    const auto& sounds = tables.table<qv_res::SoundConfig>();
    for (const qv_res::SoundConfig& row : sounds) {
        sounds.getSoundConfByChar(row.path, row.type);
    }
}

} // namespace

// Gets its C linkage from the declaration in Fuzz.h.
int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool isRowsOnly = (data[0] & kRowsOnly) != 0;
    // The low seven bits wrap around the number of files: with 5 files, 0x87 means rows only for
    // file 7 % 5 = 2.
    const TableFile& file = tableFiles()[(data[0] & ~kRowsOnly) % tableFiles().size()];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string image = isRowsOnly ? withHeader(rest, file.record.size) : rest;

    bool wasReported = false;
    // The callbacks refer to the image and the flag, so both are declared before the tables and
    // outlive them.
    TableSet tables({
        .read =
            [&](std::string_view name) {
                // Any name is answered with the same image.
                return TableHost::File{std::string(name), image};
            },
        .logError = [&](std::string_view) { wasReported = true; },
        .logMiss = [](std::string_view) {},
    });
    const bool isLoaded = file.loadInto(tables);
    // Exactly one of the two must hold: a failure without a report is as wrong as a report about a
    // file that loaded.
    fuzz::require(isLoaded != wasReported, "a file is either loaded or reported");
    fuzz::require(isLoaded || !isRowsOnly, "a sound file loads");

    // Asked even when the file was refused, so the queries must also cope with tables that did not
    // load.
    askCampaignQuestions(tables);
    askOtherQuestions(tables);
    return 0;
}
