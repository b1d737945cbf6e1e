/*
 * Holds what the player owns and how much was bought and used, and derives from this, the
 * configuration tables and the VIP level what may still be bought or used. Goods and chests are
 * lists searched by id; purchases and uses are maps in which a missing id means 0. A limit reply
 * replaces both maps, and later updates add to them. For a mall row, isCanBuy rests on
 * isLimiteBuy, which checks the sale's dates and then what is left of the row's limit.
 */
#include "Home/Model/GoodsProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "System/Model/VIPProxy.h"
#include "engine/base/Clock.h"

#include <cstdio>

namespace {

auto hasId(int id)
{
    return [id](const qv_proto::Goods& entry) { return entry.ptt_id == id; };
}

// An existing entry keeps its place and a new one goes to the end. The id is stored in 16 bits, so
// it must not exceed 65535 if it is to be found again.
void setTotal(std::vector<qv_proto::Goods>& entries, int id, int total)
{
    if (total == 0)
        eraseFirst(entries, hasId(id));
    else if (qv_proto::Goods* entry = findIf(entries, hasId(id)))
        entry->count = total;
    else
        entries.push_back({.ptt_id = static_cast<std::uint16_t>(id), .count = total});
}

// Uses find and not the index operator, so asking about an unknown id adds no entry to the map.
int countOf(const std::map<int, int>& counts, int id)
{
    const auto found = counts.find(id);
    return found != counts.end() ? found->second : 0;
}

/// Whatever the server adds, a count stays within 0 and the largest int.
void addToCount(int& count, int added)
{
    // The sum is formed in 64 bits before it is clamped, so the largest int plus 1 stays the
    // largest int, and 3 plus -5 gives 0.
    count = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{count} + added, 0, std::numeric_limits<int>::max()));
}

std::map<int, int> countsById(std::span<const qv_proto::proto_limit_elem> elements)
{
    std::map<int, int> counts;
    // emplace keeps the first count if an id occurs twice.
    for (const auto& element : elements)
        counts.emplace(+element.id, +element.op_count);
    return counts;
}

std::time_t timeOf(const char* text)
{
    // Starts from zeros, so a text without a time of day means midnight.
    std::tm calendar{};
    GoodsProxy::_getTimeByStr(text, &calendar);
    // A negative value lets mktime work out whether daylight saving applies on that date. mktime
    // reads the fields as local time.
    calendar.tm_isdst = -1;
    return std::mktime(&calendar);
}

bool liesBetween(std::time_t now, const char* begin, const char* end)
{
    // Both ends are exclusive, and an empty begin gives false whatever the end is.
    return *begin != '\0' && timeOf(begin) < now && now < timeOf(end);
}

bool isSoldOnlyForATime(const qv_res::GoodsMall& row)
{
    return row.limitBuyType == 2 || row.limitBuyType == 3;
}

int playerVipLevel()
{
    return proxy<VIPProxy>().m_vipLevel;
}

} // namespace

// Empties the lists and the counts; the public fields keep their values.
void GoodsProxy::clear()
{
    m_goods.clear();
    m_chests.clear();
    m_buyCounts.clear();
    m_useCounts.clear();
}

const qv_proto::Goods* GoodsProxy::getGoodsInfoByID(int id) const
{
    return findIf(m_goods, hasId(id));
}

const qv_proto::Goods* GoodsProxy::getChestInfoByID(int id) const
{
    return findIf(m_chests, hasId(id));
}

int GoodsProxy::getGoodsCountByID(int id) const
{
    const qv_proto::Goods* entry = getGoodsInfoByID(id);
    return entry ? entry->count : 0;
}

void GoodsProxy::updateGoodsInfo(int id, int total)
{
    setTotal(m_goods, id, total);
}

void GoodsProxy::updateChestInfo(int id, int total)
{
    setTotal(m_chests, id, total);
}

void GoodsProxy::updateGoodsLimitData(const qv_proto::ActorLimitDataAck& ack)
{
    m_buyCounts = countsById(ack.limit_data.each_buy_elems());
    m_useCounts = countsById(ack.limit_data.each_use_elems());
}

int GoodsProxy::getFuncLimit(int funcId) const
{
    return countOf(m_useCounts, funcId);
}

void GoodsProxy::updateFuncLimit(int funcId, int added)
{
    // The index operator creates a count of 0 for a first use, to which the addition then applies.
    addToCount(m_useCounts[funcId], added);
}

int GoodsProxy::getMaxUse(int funcId) const
{
    const qv_res::VIPConf conf = configTable<VIPConfigManager>().getVIPConfByLevel(playerVipLevel());
    const auto* privilege = findIf(conf.funcs, [&](const auto& listed) { return listed.func == funcId; });
    return privilege ? privilege->param : qv_res::kNotFound;
}

int GoodsProxy::getRemainUseTime(int funcId) const
{
    const int allowed = getMaxUse(funcId);
    // A function the VIP level does not list has no uses left. Otherwise 5 uses against 3 allowed
    // give 0, not -2.
    return allowed == qv_res::kNotFound ? 0 : std::max(allowed - getFuncLimit(funcId), 0);
}

int GoodsProxy::getUseNumOnce(int funcId) const
{
    if (funcId != PaidFunc::kRestoreEnergy)
        return 1;
    constexpr std::array kDoublesAtUses{5, 15, 25};
    const int uses = getFuncLimit(funcId);
    // Each threshold reached doubles the amount: 4 uses give 1, 5 give 2, 15 give 4, and 25 or
    // more give 8.
    return 1 << std::ranges::count_if(kDoublesAtUses, [&](int threshold) { return uses >= threshold; });
}

int GoodsProxy::getGoodsLimitBuy(int mallId) const
{
    return countOf(m_buyCounts, mallId);
}

void GoodsProxy::updateBuyLimit(int mallId, int added)
{
    addToCount(m_buyCounts[mallId], added);
}

int GoodsProxy::getGoodsLimitBuyMax(const qv_res::GoodsMall& row, int vipLevel)
{
    return mallVipLimitCount(row, vipLevel);
}

int GoodsProxy::getBuyLimit(const qv_res::GoodsMall& row, int vipLevel)
{
    const bool levelExists = vipLevel >= 0 && vipLevel <= VIPProxy::kMaxLevel;
    return levelExists ? getGoodsLimitBuyMax(row, vipLevel) : row.limitBuyNum;
}

bool GoodsProxy::isReachGoodMaxBuyLimit(const qv_res::GoodsMall& row, int vipLevel) const
{
    return getGoodsLimitBuy(row.id) >= getBuyLimit(row, vipLevel);
}

// The order of the tests sets the precedence: a row that is unknown or not for sale gives 0, a
// fixed number wins over the VIP count, and a row with neither is unlimited.
int GoodsProxy::_getMaxLimiteNum(int mallId) const
{
    const auto* row = configRow<qv_res::GoodsMall>(mallId);
    if (!row || !row->can_buy)
        return 0;
    if (row->limitBuyNum > 0)
        return row->limitBuyNum;
    return row->limitVIPLevel > 0 ? getGoodsLimitBuyMax(*row, playerVipLevel()) : kUnlimited;
}

int GoodsProxy::_getLeftLimiteNum(int mallId) const
{
    const int limit = _getMaxLimiteNum(mallId);
    // kUnlimited is a marker, so purchases are not subtracted from it.
    return limit == 0 || limit == kUnlimited ? limit : std::max(limit - getGoodsLimitBuy(mallId), 0);
}

bool GoodsProxy::isLimiteBuy(int mallId) const
{
    const auto* row = configRow<qv_res::GoodsMall>(mallId);
    // Dates matter just for rows sold for a time. An unknown id counts as not limited, so isCanBuy
    // returns true for it.
    return row && ((isSoldOnlyForATime(*row) && !isInLimitTime(*row)) || _getLeftLimiteNum(mallId) == 0);
}

bool GoodsProxy::isCanBuy(int mallId) const
{
    return !isLimiteBuy(mallId);
}

bool GoodsProxy::hasBuyAbility(int mallId) const
{
    const auto* row = configRow<qv_res::GoodsMall>(mallId);
    return !row || row->limitVIPLevel <= 0 || playerVipLevel() >= row->limitVIPLevel;
}

bool GoodsProxy::hasPrefix(int mallId)
{
    const auto* row = configRow<qv_res::GoodsMall>(mallId);
    return row && row->prefix != 0;
}

// Searches the table for a row that names this one as its predecessor.
bool GoodsProxy::hasSucc(int mallId)
{
    return configTable<qv_res::GoodsMall>().findFirst([&](const auto& row) { return row.prefix == mallId; });
}

bool GoodsProxy::isInLimitTime(const qv_res::GoodsMall& row)
{
    return liesBetween(Global::serverTime(), row.limitBuyTimeBegin, row.limitBuyTimeEnd);
}

bool GoodsProxy::isInDiscoutTime(const qv_res::GoodsMall& row)
{
    return liesBetween(engine::Clock::instance().now(), row.discountTimeBegin, row.discountTimeEnd);
}

int GoodsProxy::_getTimeByStr(const char* text, std::tm* out)
{
    constexpr int kFirstYear = 1900;
    const int fieldsRead = std::sscanf(text, "%9d-%9d-%9d %9d:%9d:%9d", &out->tm_year, &out->tm_mon, &out->tm_mday,
                                       &out->tm_hour, &out->tm_min, &out->tm_sec);
    // std::tm counts years from 1900 and months from 0, so "2026-12-31" becomes 126, 11 and 31. A
    // month of 0 stays as it is.
    out->tm_year -= kFirstYear;
    if (out->tm_mon > 0)
        --out->tm_mon;
    return fieldsRead;
}
