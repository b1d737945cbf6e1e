#pragma once

#include "Common/UI/RowList.h"
#include "Settings/View/SettingsPages.h"

#include <array>

class CardVO;
class ScrollBarLayer;
namespace engine {
class Sprite;
}

/// A row of the gallery: four card heads, in colour for a template the player has owned and grey otherwise.
class PictureItem : public engine::TableViewCell {
public:
    static constexpr const char* kLayoutFile = "settings_picture_item.ccbi";
    static constexpr std::size_t kSlots = 4;

    /// Null hides its slot.
    void setCardData(std::span<CardVO* const, kSlots> cards);
    CardVO* card(std::size_t slot) const { return m_cards[slot]; }
    /// The slot whose head the touch lies on, or -1.
    int isHeadTouchInside(const engine::Touch& touch) const;

    /// The colour word of a head's frame.
    static std::string_view frameColour(int profession, int star);

private:
    void showCard(std::size_t slot, CardVO* card);

    std::array<engine::Ref<engine::Node>, kSlots> m_slots;
    std::array<CardVO*, kSlots> m_cards{};
};

/// The card gallery: every collectable card, four to a row, with a filter by collection group and the count of
/// templates collected. A card opens its summary; the exchange button opens the growth rewards.
class PictureLayer : public SettingsPage {
public:
    static constexpr const char* kLayoutFile = "settings_picture.ccbi";
    static constexpr engine::Size kCellSize{579, 142.9f};

    PictureLayer() : SettingsPage(kGallery) {}
    static engine::Ref<PictureLayer> create();

    /// The groups of the ticked filter boxes, in the boxes' order; empty when none is ticked.
    std::vector<int> getSelectedTypes() const;
    /// Shows a list of cards, with nulls that fill up rows.
    void updateData(std::vector<CardVO*> cards);
    /// Has the worker decode the pictures of the rows in sight that updateData() will show for `cards`.
    void decodeRowsAhead(std::span<CardVO* const> cards);
    RowList<PictureItem>* list() const { return m_list; }

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch& touch) override;
    /// The keys are taken, and do nothing.
    void onBackKey() override {}
    void onMenuKey() override {}

private:
    void onRowTapped(PictureItem* row);
    void onExchangeButtonClick();

    std::vector<CardVO*> m_cards;
    engine::Touch m_lastTouch;
    engine::Ref<engine::Node> m_listRect, m_filterNode;
    engine::Ref<ScrollBarLayer> m_scrollBar;
    engine::Ref<engine::Label> m_heroNumberTxt;
    engine::Ref<engine::Button> m_exchangeButton;
    engine::Ref<RowList<PictureItem>> m_list;
    /// In the order of their places in "filterNode".
    std::array<engine::Ref<CheckBox>, 4> m_filters;
};
