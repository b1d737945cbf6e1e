#include "proto/Catalog.h"
#include "proto/kbr/KbrError.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace ombrel_kbr;

namespace {

/// A constructed record of the protocol, looked up by name, with a few fields set by path.
struct Sample {
    Sample(std::string_view name, std::initializer_list<std::pair<std::string_view, std::string_view>> fields = {})
        : info(*findRecord(qv_proto::allRecords(), name)), memory(info.size)
    {
        info.construct(memory.data());
        for (const auto& [path, value] : fields)
            EXPECT_EQ(info.assign(memory.data(), path, value), std::nullopt) << name << "." << path;
    }

    /// The bytes on the wire, or the failure as "-9" and the like.
    std::string packed(unsigned cutVer) const
    {
        std::vector<char> wire(2 * info.size + 64);
        KbrWriteBuf buf(wire.data(), wire.size());
        const int result = info.pack(memory.data(), buf, cutVer);
        return result == 0 ? std::string(wire.data(), buf.position()) : std::to_string(result);
    }

    const RecordInfo& info;
    std::vector<char> memory;
};

// Each row is worked out from the field tables: the fields of a record that travel at a version are those without
// a version and those of that version or older, and a nested record carries what its holder's version allows.
TEST(Versions, EachRecordCarriesTheFieldsOfTheVersionAsked)
{
    const struct {
        Sample record;
        std::vector<unsigned> cutVersions;
        std::string expected; ///< A size in bytes, or a failure.
    } cases[] = {
        {Sample("Card"), {14}, "13 bytes"},
        {Sample("Card"), {0, 15, 17, 99}, "17 bytes"},
        {Sample("CombatCard"), {1, 9}, "24 bytes"},
        {Sample("CombatCard"), {10, 0}, "28 bytes"},
        {Sample("EquipMiniInfo"), {11}, "14 bytes"},
        {Sample("EquipMiniInfo"), {12}, "15 bytes"},
        {Sample("ArmedMiniCardInfo", {{"equipments[5].equip_rid", "1"}}), {12}, "99 bytes"},
        {Sample("ArmedMiniCardInfo", {{"equipments[5].equip_rid", "1"}}), {11}, "93 bytes"},
        {Sample("ArmedMiniCardInfo", {{"count", "7"}}), {12}, "-7"},
        {Sample("Equipment"), {11}, "9 bytes"},
        {Sample("Equipment"), {12}, "18 bytes"},
        {Sample("ArenaSeasonQueryAck"), {1, 5}, "16 bytes"},
        {Sample("ArenaSeasonQueryAck"), {6, 14}, "24 bytes"},
        {Sample("ArenaSeasonQueryAck"), {15, 0, 18}, "32 bytes"},
        {Sample("ReinforcementStruct"), {14}, "25 bytes"},
        {Sample("ReinforcementStruct"), {15}, "29 bytes"},
        {Sample("QueryPlayerExtraInfoAck"), {15}, "28 bytes"},
        {Sample("QueryPlayerExtraInfoAck"), {16}, "33 bytes"},
        {Sample("QueryPlayerExtraInfoAck"), {17, 0}, "34 bytes"},
        {Sample("EnterChatRoomAck"), {4}, "17 bytes"},
        {Sample("EnterChatRoomAck"), {5, 17}, "21 bytes"},
        {Sample("GetCleanUpStatAck"), {11}, "71 bytes"},
        {Sample("GetCleanUpStatAck"), {12, 13}, "73 bytes"},
        {Sample("GetCleanUpStatAck"), {14, 0}, "75 bytes"},
        {Sample("GetCleanUpStatAck", {{"scroll_count", "61"}}), {11}, "71 bytes"},
        {Sample("GetCleanUpStatAck", {{"scroll_count", "61"}}), {12, 0}, "-7"},
        {Sample("ActorBalanceQueryReq", {{"type", "5"}}), {8}, "1 bytes"},
        {Sample("ActorBalanceQueryReq", {{"type", "5"}}), {9, 0}, "15 bytes"},
        // A base version refuses the versions below it, but 0 still means the newest.
        {Sample("GlobalBossInstantRankAck"), {1, 2}, "-9"},
        {Sample("GlobalBossInstantRankAck"), {3, 0}, "6 bytes"},
        {Sample("FriendForceAddingNotifyAck"), {2}, "-9"},
        {Sample("FriendForceAddingNotifyAck"), {0, 4, 17}, "3 bytes"},
        {Sample("GetAllEquipReq"), {3}, "-9"},
        {Sample("GetAllEquipReq"), {0, 9}, "4 bytes"},
        {Sample("QueryAccountReq"), {6}, "-9"},
        {Sample("QueryAccountReq"), {0, 7, 8}, "5 bytes"},
        {Sample("GetTransferableServerListReq"), {1, 15}, "-9"},
        {Sample("GetTransferableServerListReq"), {0, 16, 17}, "1 bytes"},
        {Sample("UpgradeEquipAck"), {6}, "-9"},
        {Sample("UpgradeEquipAck"), {9}, "21 bytes"},
        {Sample("UpgradeEquipAck"), {0, 12, 17}, "30 bytes"},
        {Sample("EquipAdvanceAck"), {11}, "-9"},
        {Sample("EquipAdvanceAck"), {0, 20}, "30 bytes"},
        // A holder hands its own version down: at 14 each of the two cards of the member lacks its soul chips.
        {Sample("GuildGetMemberListAck", {{"member_list[0].team_cards[1].card_rid", "1"}}), {14}, "85 bytes"},
        {Sample("GuildGetMemberListAck", {{"member_list[0].team_cards[1].card_rid", "1"}}), {15, 0}, "93 bytes"},
    };
    for (const auto& [record, cutVersions, expected] : cases) {
        for (const unsigned cutVer : cutVersions) {
            const auto wire = record.packed(cutVer);
            const auto size = wire.starts_with('-') ? wire : fmt::format("{} bytes", wire.size());
            EXPECT_EQ(size, expected) << record.info.name << " at version " << cutVer;
        }
    }
}

} // namespace
