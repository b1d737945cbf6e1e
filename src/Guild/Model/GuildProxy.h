#pragma once

#include "Main/Model/PlayerProxy.h"
#include "proto/guild.h"
#include "proto/guild_dungeon.h"
#include "proto/guild_fight.h"
#include "res/guild.h"

#include <deque>
#include <map>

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

    std::vector<qv_proto::GuildInfo> guildList;
    std::vector<std::uint8_t> guildListApplied; ///< Beside `guildList`.
    bool guildListHasMore = false;
    std::uint32_t guildListLoadedCount = 0;
    std::vector<qv_proto::GuildApplicantInfo> applicantList;
    bool applicantHasMore = false;
    int applicantLoadedCount = 0;
    std::vector<qv_proto::GuildActor> memberList;
    std::vector<qv_proto::GuildNews> newsList;

    std::uint8_t guildFightState = 0; ///< 2 is the fighting phase.
    std::uint32_t guildFightTimeLeft = 0;
    bool guildFightMatching = false;
    bool guildFightAvailable = true;
    bool guildFightActivityShown = false;
    bool guildFightPageOpen = false;
    int guildFightTab = 0; ///< 1 the enemies, 2 the own members.
    std::vector<qv_proto::GuildFightRankInfo> guildFightRankList;
    bool guildFightRankHasMore = false;
    std::uint32_t guildFightRankLoadedCount = 0;
    int myAttackCount = 0;
    int challengeOpponentGearScore = 0;
    std::uint8_t challengeStar = 0;

    int dungeonRemainCount = 0;
    std::array<std::uint8_t, 12> dungeonStageStatus{}; ///< Bit 0 opened, bit 1 the stage before passed, bit 2 passed.
    int dungeonSelectedStage = 0;
    int dungeonStageId = 0;
    std::int64_t settleMobHpMax = 0;
    std::int64_t settleMobHpNow = 0;
    std::uint32_t settleDamage = 0;
    int settleSilverAdd = 0;

    std::int8_t wishMyIndex = 0; ///< Negative until the player has wished.
    int wishRewardTime = 0;
    std::array<std::uint8_t, 5> wishSpoilsCount{};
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
    std::map<int, std::deque<bool>> reqFlags;
};

/// What the client knows of the player's guild. Replies write it and screens read it in place.
class GuildProxy : public mvc::Proxy, public GuildState {
public:
    static constexpr const char* NAME = "GuildProxy";

    void clear() { static_cast<GuildState&>(*this) = {}; }

    /// Call it before sending a request whose reply calls `getReqFlag`.
    void pushReqFlag(int requestId, bool opensScreen) { reqFlags[requestId].push_back(opensScreen); }
    /// Takes the oldest flag of that request; false if there is none.
    bool getReqFlag(int requestId);

    bool hasPermission(int permission) const;
    static std::string getTitleStr(int title);

    qv_proto::GuildActor* getMemberByRid(std::uint64_t rid);
    // Each of these gives the index of the row concerned, and 0 also when there is none.
    int getActorIdxByRid(std::uint64_t rid) const;
    int refreshGuildApplicantStatus(std::uint64_t guildId);
    int removeGuildApplicantFromLst(std::uint64_t rid);
    int removeMemberFromLst(std::uint64_t rid);

    std::string enemyGuildName;
    qv_proto::GuildFightMemberQueryAck selfFightInfo{};
    qv_proto::GuildFightMemberQueryAck enemyFightInfo{};
    std::vector<qv_proto::GuildFightRecordInfo> fightRecordList;
    bool fightRecordHasMore = false;
    int fightRecordLoadedCount = 0;
    std::string challengeOpponentName;
    int challengeOpponentAvatar = 0;
};
