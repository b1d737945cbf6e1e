#pragma once

#include <cstdint>
#include <vector>

namespace qv_res {
struct Goods;
struct GoodsMall;
} // namespace qv_res

/// What the bag and the mall list for this player, and how things are paid for.
namespace Mall {

/// These ask for a paid function, and say whether the request was queued.
bool payWithGold(int funcId, std::int64_t price);
bool payWithItems(int funcId, int goodsId, int count);

/// Whether the row sells the move to another server, which only gold topped up today can buy.
bool isServerTransfer(const qv_res::GoodsMall& row);
std::int64_t unspentTopUp();

/// Highest order first.
std::vector<const qv_res::GoodsMall*> listedOffers();
/// Also those that the player has none of; highest quality first.
std::vector<const qv_res::Goods*> listedGoods();

} // namespace Mall
