#pragma once

#include "engine/base/Object.h"

#include <string_view>

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

/// The pictures by which the dungeon's spoils and the shop's goods show what they are: an item's icon, or a card's
/// head in the frame of its stars with the mask of a fragment.
struct GuildGoodsSprites {
    engine::Sprite* icon = nullptr;    ///< items, gifts and equipment
    engine::Sprite* head = nullptr;    ///< cards
    engine::Sprite* outline = nullptr; ///< the frame around the head
    engine::Sprite* mask = nullptr;    ///< over a fragment
    engine::Label* name = nullptr;

    /// `kind` is a goods kind. A gift shows its first content; a kind that is none of those of the shop and the
    /// dungeon leaves everything as it is.
    void show(int kind, int id) const;

private:
    void showCard(int templateId, bool masked) const;
    void showIcon(std::string_view path) const;
};

/// The tag of the detail that a tap on a spoil or a shop item shows; the next touch removes it.
inline constexpr int kGuildDetailTag = 1668;

/// Shows what `kind` and `id` are, over `parent`: a card or a piece of equipment grows in the middle of the screen
/// under `kGuildDetailTag`, an item or a gift opens the common detail window.
void showGuildGoodsDetail(int kind, int id, engine::Node* parent);
/// Removes that detail from `parent`, if it is there.
void hideGuildGoodsDetail(engine::Node* parent);
