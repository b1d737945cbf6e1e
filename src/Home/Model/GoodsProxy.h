#pragma once

#include "mvc/Roles.h"
#include "proto/goods.h"
#include "proto/player.h"

#include <ctime>
#include <map>

namespace qv_res {
struct GoodsMall;
}

/// The goods that the client knows by their id.
struct GoodsId {
    static constexpr int kSkyPearl = 1;
    static constexpr int kLandPearl = 2;
    static constexpr int kSpiritPearl = 3;
    static constexpr int kSoulChip = 4;
    static constexpr int kEnergyPotion = 5;
    static constexpr int kPKPotion = 6;
    static constexpr int kHorn = 7;
    static constexpr int kGreatHorn = 8;
    static constexpr int kAgateKey = 9;
    static constexpr int kGoldKey = 10;
    static constexpr int kDie = 11;
    static constexpr int kFlower = 12;
    static constexpr int kTransferBox = 15;
    static constexpr int kExpPotion = 16;
    static constexpr int kRobberyToken = 17;
    static constexpr int kRobberyProtection = 18;
    static constexpr int kArenaProtection = 19;
};

/// The paid functions that the client knows by their id.
struct PaidFunc {
    static constexpr int kRestoreEnergy = 1;
    static constexpr int kArenaChallenges = 6;
    static constexpr int kRestorePK = 11;
    static constexpr int kDrinkExpPotions = 20;
    static constexpr int kRobberyProtection = 22;
    static constexpr int kArenaProtection = 23;
};

/// The player's bag, and the rules for what may be bought in the mall and how often a paid function may be used.
class GoodsProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "GoodsProxy";
    /// The limit of a mall row that has none.
    static constexpr int kUnlimited = 0xFFFF;

    void clear();

    // Goods and chests by template id, in order of arrival. A pointer to an entry is good until the next change.

    const std::vector<qv_proto::Goods>& goods() const { return m_goods; }
    const std::vector<qv_proto::Goods>& chests() const { return m_chests; }
    const qv_proto::Goods* getGoodsInfoByID(int id) const;
    const qv_proto::Goods* getChestInfoByID(int id) const;
    int getGoodsCountByID(int id) const;
    int getSoulChipCount() const { return getGoodsCountByID(GoodsId::kSoulChip); }

    /// For the login reply: these do not look for an entry with the same id.
    void addGoodsInfo(const qv_proto::Goods& entry) { m_goods.push_back(entry); }
    void addChestInfo(const qv_proto::Goods& entry) { m_chests.push_back(entry); }
    /// `total` is what is now held, not a difference; 0 removes the entry.
    void updateGoodsInfo(int id, int total);
    void updateChestInfo(int id, int total);
    void removeGoodsInfoByID(int id) { updateGoodsInfo(id, 0); }
    void removeChestInfoByID(int id) { updateChestInfo(id, 0); }

    /// Replaces all counts of purchases and uses.
    void updateGoodsLimitData(const qv_proto::ActorLimitDataAck& ack);

    // Paid functions.

    /// Today's uses.
    int getFuncLimit(int funcId) const;
    void updateFuncLimit(int funcId, int added);
    /// The uses a day that the player's VIP level allows; -1 if it does not list the function.
    int getMaxUse(int funcId) const;
    int getRemainUseTime(int funcId) const;
    /// How many units the next use takes: restoring energy gets dearer through the day.
    int getUseNumOnce(int funcId) const;

    // Rows of the mall.

    /// How many were bought in the current period.
    int getGoodsLimitBuy(int mallId) const;
    void updateBuyLimit(int mallId, int added);
    /// The row's count for a VIP level; 0 for a level that does not exist.
    static int getGoodsLimitBuyMax(const qv_res::GoodsMall& row, int vipLevel);
    /// The same, but for a level that does not exist the row's fixed count.
    static int getBuyLimit(const qv_res::GoodsMall& row, int vipLevel);
    bool isReachGoodMaxBuyLimit(const qv_res::GoodsMall& row, int vipLevel) const;
    /// How many the player may buy in a period, and how many of those are left. Both may be `kUnlimited`.
    int _getMaxLimiteNum(int mallId) const;
    int _getLeftLimiteNum(int mallId) const;
    /// Whether the row is sold out, or outside the time of its sale.
    bool isLimiteBuy(int mallId) const;
    bool isCanBuy(int mallId) const;
    /// Whether the player's VIP level is high enough.
    bool hasBuyAbility(int mallId) const;
    static bool hasPrefix(int mallId);
    static bool hasSucc(int mallId);
    /// A limited sale goes by the server's clock, a discount by the device's.
    static bool isInLimitTime(const qv_res::GoodsMall& row);
    static bool isInDiscoutTime(const qv_res::GoodsMall& row);
    /// Reads "2026-12-31 23:59:59" and gives the number of fields read.
    static int _getTimeByStr(const char* text, std::tm* out);

    /// The screen on show was opened from the bag, and its back button returns there.
    bool m_needBack = false;
    int m_topupToday = 0;
    int m_topupConsumeToday = 0;
    qv_proto::GetTransferableServerListAck m_transferableServers{};

private:
    std::vector<qv_proto::Goods> m_goods;
    std::vector<qv_proto::Goods> m_chests;
    std::map<int, int> m_buyCounts;
    std::map<int, int> m_useCounts;
};
