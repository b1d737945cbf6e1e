#pragma once

#include "Market/Model/MarketPrizes.h"
#include "engine/scene/Layer.h"

class PicturePreload;

class DissolveSprite;

/// Burns one won prize's picture away after a failed break, and then removes the copy and itself.
class LoseBurnMovie : public engine::Node {
public:
    static engine::Ref<LoseBurnMovie> create(DissolveSprite* burning);

    void begin();
    void onExit() override;

private:
    void _loseBurnUpdate(float value);

    engine::Ref<DissolveSprite> m_burning;
};

/// The board of one group of boxes: the day's prizes under their covers, a marker on the next box to break, the
/// effect of a box that breaks and the burning of the prizes that a failure takes.
///
/// Its layout holds containers found by tag, whose children are found by tag too: the box slots (where the board adds
/// the prize pictures and effects), the covers, the markers, the count labels, and the places that give the scale of a
/// card's and of a goods' picture.
class MarketTabLayer : public engine::Layer {
public:
    static constexpr const char* kSmallLayout = "market_item_xiao.ccbi";
    static constexpr const char* kLargeLayout = "market_item.ccbi";

    enum Container {
        kSlots = 1000,
        kCovers = 20000,
        kMarkers = 50000,
        kCounts = 9000,
        kCardPlaces = 2000,
        kGoodsPlaces = 3000,
    };
    enum TagBase {
        kPrizePicture = 100,
        kBurningCopy = 200,
        kBurnDriver = 300,
        kGlassBreak = 1000,
        kCardPlace = 10,
        kGoodsPlace = 20,
    };

    void setGroup(int group) { m_group = group; }
    int group() const { return m_group; }
    int price() const { return m_price; }
    int brokenBoxes() const { return m_brokenBoxes; }
    int boxCount() const { return m_boxCount; }
    /// The day's row, once the board has been built.
    const qv_res::Market* row() const { return m_hasRow ? &m_row : nullptr; }

    /// A count outside 0 to the number of boxes is ignored. Animated, it breaks box `brokenBoxes`; otherwise it
    /// builds the board again for the weekday of the time.
    void setPassround(int brokenBoxes, int serverTime, bool animate);
    void lose();
    void clearBox();
    /// Tells the screen the price of a break.
    void showThisTab();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;

private:
    engine::Node* container(int tag) const;
    engine::Node* part(int container, int tag) const;
    /// Has the worker decode the pictures of the prizes of the day that the device's clock gives for the server, and
    /// the frames upload them, the large ones one a frame.
    void readPrizesAhead();
    void _initBoxs(int weekday);
    /// Takes away what an earlier build put into the slots.
    void clearPrizePictures();
    void openBox(int box, int kind, int id);
    void _breakBox(int box, bool sound);
    void showMarkerOn(int box);
    void _showItemInfo(int box);

    int m_group = MarketPrizes::kSmallGroup;
    qv_res::Market m_row{};
    bool m_hasRow = false;
    int m_brokenBoxes = 0;
    int m_price = 0;
    int m_boxCount = 0;
    engine::Ref<PicturePreload> m_prizePictures;
};
