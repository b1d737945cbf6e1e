#pragma once

#include "engine/base/Object.h"

#include <cstdint>

class CardVO;
struct EquipVO;

namespace qv_proto {
struct Card;
struct Equipment;
struct GoodsAdd;
struct GoodsMiniInfo;
} // namespace qv_proto

/// Credits the models with what a reply has brought. Nothing here shows it: for that, send "goodsAddInfo".
///
/// A counted thing is named as in the messages, by a `qv_proto::GoodsKind` and an id. Mind whether a field is a total
/// or a difference.
namespace Gains {

/// Takes the new total of money, an item or a chest. Any other kind is ignored.
void setHeld(int kind, int id, std::int64_t total);
/// Takes a difference: of those three, of either kind of fragment, or of a scroll. Any other kind is ignored.
void add(int kind, int id, int count);

/// Gives the player the card, marked as new. The result is never null, though the player may have refused it.
engine::Ref<CardVO> takeNewCard(const qv_proto::Card& record);
EquipVO takeEquipment(const qv_proto::Equipment& record);

/// The money, items, chests and cards of a report. A card whose template is unknown is left out.
void creditBagAndCards(const qv_proto::GoodsAdd& report);
/// One reward of a fight: energy or PK points (up to their maximum), money of the three kinds that the player
/// holds, items and chests, or cards. Anything else is ignored.
void addGoosMiniInfo(const qv_proto::GoodsMiniInfo& reward);
/// Its fragments, equipment and scrolls.
void creditFragmentsAndEquipment(const qv_proto::GoodsAdd& report);

} // namespace Gains
