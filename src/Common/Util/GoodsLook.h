#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace qv_res {
struct Goods;
}

/// How every screen shows a thing that the player can own, buy or win.
struct GoodsLook {
    std::string name;
    std::string icon; ///< The picture's path; may be empty.
    std::string desc; ///< May hold colour tags.
    engine::Color color = engine::colors::White;

    /// `kind` is a `qv_proto::GoodsKind`. A missing row is logged and gives nothing; an unknown kind gives a blank
    /// look.
    static std::optional<GoodsLook> of(int kind, int id);
    /// The same for what is on offer: an outfit's name also says how long it lasts.
    static std::optional<GoodsLook> ofOffer(int kind, int id);
    /// The same for what has been received: money is the plain coin, without a description.
    static std::optional<GoodsLook> ofGain(int kind, int id);

    /// The coin beside a price; empty for an unknown `qv_proto::MoneyType`.
    static std::string moneyIcon(int moneyType);
    /// The coin of a reward row of the rankings: silver, spirit stones or crystals; empty for any other money.
    static std::string rewardMoneyIcon(int moneyType);
    /// The picture of goods in a reward row of the rankings: the three pearls and the soul chips have their own, the
    /// others their item's.
    static std::string rewardGoodsIcon(const qv_res::Goods& goods);
    static engine::Color qualityColour(int quality);
    /// Sets the picture, or hides the sprite if the path is empty.
    static void showIcon(engine::Sprite* sprite, const std::string& path);

    void show(engine::Label* nameLabel, engine::Sprite* iconSprite) const;
};

/// What a reward in the rows of a ranking's bands shows (the arena's, the world boss's, the flowers'): its name, its
/// picture and, for a gift pack, the pack. A kind that shows nothing, or a row that no table has (which is logged),
/// leaves all empty; money without a text or a coin of its own leaves that empty.
struct BandRewardLook {
    enum Type { kMoney = 1, kGoods = 2, kChest = 3, kCard = 4, kGiftPack = 5, kNothing = 6, kCardFragment = 7 };

    std::string name;
    std::string icon;
    int giftId = 0;
    bool known = false; ///< Whether it is a kind that shows something and its table has it.

    static BandRewardLook of(int type, int param);
};
