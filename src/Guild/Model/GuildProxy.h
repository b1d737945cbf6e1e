#pragma once

#include "Main/Model/PlayerProxy.h"
#include "proto/guild.h"
#include "proto/guild_dungeon.h"
#include "proto/guild_fight.h"
#include "res/guild.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

/// All of the guild model that a log-out resets. Times are seconds of the server's clock.
struct GuildState {
    static constexpr std::uint8_t kHead = 0;
    static constexpr std::uint8_t kNoTitle = 255;

    qv_proto::GuildInfo guildInfo{}; ///< Its id is 0 while the player has no guild.
    std::uint8_t myTitle = kNoTitle;
    std::array<std::uint8_t, 9> permissions{}; ///< By `qv_proto::GuildPermission`.
    int enterGuildTime = 0;                    ///< Before it the player may neither join nor found a guild.
    int renameCdEndTime = 0;
    std::uint64_t flowerKingRid = 0;
    /// The slogan that the main page replaced ahead of the server's answer, to put back if it refuses.
    std::optional<std::string> sloganBeforeChange;

    std::vector<qv_proto::GuildInfo> guildList;
    std::vector<std::uint8_t> guildListApplied; ///< Beside `guildList`.
    bool guildListHasMore = false;
    std::uint32_t guildListLoadedCount = 0;
    /// Counts the times that the list was started anew, so that a screen knows whether to read it again whole.
    std::uint32_t guildListRestarts = 0;
    std::vector<qv_proto::GuildApplicantInfo> applicantList;
    bool applicantHasMore = false;
    int applicantLoadedCount = 0;
    std::vector<qv_proto::GuildActor> memberList;
    std::vector<qv_proto::GuildNews> newsList;

    std::uint8_t guildFightState = 0; ///< 2 is the fighting phase.
    std::uint32_t guildFightTimeLeft = 0;
    std::int64_t guildFightEndTime = 0; ///< Server time at which the fight's stage ends.
    bool guildFightMatching = false;
    bool guildFightAvailable = true;
    bool guildFightActivityShown = false;
    bool guildFightPageOpen = false;
    int guildFightTab = 0; ///< 1 the enemies, 2 the own members.
    std::string enemyGuildName;
    qv_proto::GuildFightMemberQueryAck selfFightInfo{};
    qv_proto::GuildFightMemberQueryAck enemyFightInfo{};
    std::vector<qv_proto::GuildFightRecordInfo> fightRecordList;
    bool fightRecordHasMore = false;
    int fightRecordLoadedCount = 0;
    std::vector<qv_proto::GuildFightRankInfo> guildFightRankList;
    bool guildFightRankHasMore = false;
    std::uint32_t guildFightRankLoadedCount = 0;
    int myAttackCount = 0;
    int challengeOpponentGearScore = 0;
    std::string challengeOpponentName;
    int challengeOpponentAvatar = 0;
    std::uint8_t challengeStar = 0;

    int dungeonRemainCount = 0;
    std::array<std::uint8_t, 12> dungeonStageStatus{}; ///< Bit 0 opened, bit 1 the stage before passed, bit 2 passed.
    int dungeonSelectedStage = 0;
    int dungeonStageId = 0;
    std::int64_t settleMobHpMax = 0;
    std::int64_t settleMobHpNow = 0;
    std::uint32_t settleDamage = 0;
    std::int64_t settleSilverAdd = 0;

    std::int8_t wishMyIndex = -1; ///< Negative until the player has wished.
    int wishRewardTime = 0;
    std::array<std::int8_t, 5> wishSpoilsCount{};
    std::array<std::int8_t, 5> wishBidCount{};
    std::vector<qv_proto::BiderInfo> wishQueue;
    int wishQueueBidIndex = 0;
    int wishQueueMyPos = 0;

    std::vector<std::uint32_t> mallBoughtCounts; ///< Item n at index n - 1.
    std::vector<CardDebrisVO> shopFragmentList;
    std::vector<qv_res::GuildShop> shopItemList;
    std::int8_t shopPayKind = 0;
    std::int8_t shopExchangeKind = 0;
    int shopSelectedIndex = 0;
    int shopQuantity = 0;

    /// By request id, one flag for each request in flight: whether its reply opens a screen or only refreshes one.
    /// Each reply takes one, error or not, and so does a time-out.
    std::map<int, std::deque<bool>> reqFlags;
};

/// What the client knows of the player's guild. Replies write it and screens read it in place.
class GuildProxy : public mvc::Proxy, public GuildState {
public:
    static constexpr const char* NAME = "GuildProxy";

    void clear() { static_cast<GuildState&>(*this) = {}; }

    /// Sends a request whose reply takes a flag with `getReqFlag`, and notes the flag. The connection refuses a repeat
    /// of an awaited request while the first is out, and then only one reply comes: the flag joins the pending one,
    /// which opens the screen if either asked for it. Gives whether the request was queued.
    ///
    ///     guild.sendFlagged(GuildStatusReq::kMsgId, true, NetRequest::sendGuildStatusReq);
    bool sendFlagged(int requestId, bool opensScreen, const std::function<bool()>& send);
    /// The same, for a request that has been sent already.
    void noteReqFlag(int requestId, bool opensScreen, bool queued);
    /// Takes the oldest flag of that request; false if there is none.
    bool getReqFlag(int requestId);

    /// Empties the guild list, for a first page or a search.
    void restartGuildList();
    bool hasGuild() const { return guildInfo.guild_id != 0; }
    bool hasPermission(int permission) const;
    static std::string getTitleStr(int title);

    qv_proto::GuildActor* getMemberByRid(std::uint64_t rid);
    // Each of these gives the index of the row concerned, and 0 also when there is none.
    int getActorIdxByRid(std::uint64_t rid) const;
    int refreshGuildApplicantStatus(std::uint64_t guildId);
    int removeGuildApplicantFromLst(std::uint64_t rid);
    int removeMemberFromLst(std::uint64_t rid);
};
