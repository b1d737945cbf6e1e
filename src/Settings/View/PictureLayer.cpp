/*
 * Shows the card gallery as a scrolling list with four heads to a row. The page keeps one flat
 * array of card pointers, which it does not own, and row n draws the entries from 4n to 4n + 3.
 * Each row remembers its own four, so that a tap can be turned back into a card. A change of a
 * filter box only sends a message; the list changes when updateData() is called, which also counts
 * the collected cards of the ticked groups. onLoaded() has to come first, since it makes the list
 * and the boxes.
 */
#include "Settings/View/PictureLayer.h"

#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/CheckBox.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Main/Game.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/PageStackManager.h"
#include "Settings/Model/SettingsProxy.h"
#include "Settings/SettingsNotifications.h"
#include "System/SystemNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace engine;

namespace {

// Tags of the parts inside a slot. The slots themselves carry the tags 0 to 3 within their row.
enum SlotPart {
    kTouchFrame = 100,
    kHead = 101,
    kUnused = 102,
    kFrame = 103,
    kProfessionPlate = 104,
    kProfession = 105
};

constexpr int kSpriteProfession = 5;
constexpr int kMostProfession = 5;
constexpr std::int64_t kGrowthTab = 2;
// A group's number times this is the code that getCollectCard() is asked with: group 5 asks with
// 50000.
constexpr int kCodesPerGroup = 10000;
constexpr std::string_view kFilterOff = "UI/all_bg/equip_bag_check_bg_0.png";
constexpr std::string_view kFilterOn = "UI/all_bg/equip_bag_check_bg_1.png";

// One box stands for one or more collection groups. The table below covers groups 0 to 6, each of
// them once.
struct Filter {
    int tag;
    std::vector<int> groups;
};
/// By place in "filterNode", 1 to 4.
const std::array<Filter, 4> kFilters{{{4, {6}}, {3, {5}}, {2, {4}}, {1, {0, 3, 2, 1}}}};

} // namespace

// A row

std::string_view PictureItem::frameColour(int profession, int star)
{
    // The star count is the index: 0 gives "fen" and 4 gives "zi".
    static constexpr std::array<std::string_view, 9> kByStar{"fen",   "bai",  "lv", "lan", "zi",
                                                             "cheng", "hong", "hj", "hei"};
    if (profession == kSpriteProfession)
        return "fen";
    // The range is tested before the cast, as a negative star would become a huge index. Both -1
    // and 9 fall back to "bai".
    return star >= 0 && star < std::ssize(kByStar) ? kByStar[static_cast<std::size_t>(star)] : "bai";
}

// May be called again for the same row: the slot nodes are looked up once and kept, while the
// cards and their pictures are replaced.
void PictureItem::setCardData(std::span<CardVO* const, kSlots> cards)
{
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (!m_slots[slot])
            m_slots[slot] = childByTag(static_cast<int>(slot));
        m_cards[slot] = cards[slot];
        showCard(slot, cards[slot]);
    }
}

// Sets visibility and shader both ways, on and off, so that nothing of the card shown before stays
// behind. A part that the layout lacks is skipped.
void PictureItem::showCard(std::size_t slot, CardVO* card)
{
    Node* node = m_slots[slot];
    if (!node)
        return;
    if (!card) {
        node->setVisible(false);
        return;
    }
    node->setVisible(true);
    if (auto* head = node->childByTag<Sprite>(kHead)) {
        head->setTexture(CardResourceUtil::getCardHeadTexture(card->m_pttId));
        const bool collected = proxy<SettingsProxy>().m_collectedTemplates.contains(card->m_pttId);
        collected ? FilterUtil::resetToNormalShader(head) : FilterUtil::setGray(head);
    }
    if (auto* frame = node->childByTag<Sprite>(kFrame))
        CardResourceUtil::showIcon(frame,
                                   fmt::format("DBXKP_Kuang_{}.png", frameColour(card->m_profession, card->m_star)));

    const int profession = card->m_profession;
    // Professions 1 to 5 show plate and icon, 0 shows the plate alone, and -1 or 6 hides both.
    const bool hasProfession = profession >= 0 && profession <= kMostProfession;
    Node* plate = node->childByTag(kProfessionPlate);
    auto* icon = node->childByTag<Sprite>(kProfession);
    if (plate)
        plate->setVisible(hasProfession);
    if (icon) {
        // Profession 0 has no icon of its own.
        icon->setVisible(hasProfession && profession > 0);
        if (hasProfession && profession > 0)
            CardResourceUtil::showProfession(icon, static_cast<quorvel::Profession>(profession));
    }
    if (Node* unused = node->childByTag(kUnused))
        unused->setVisible(false);
}

// A hidden slot is passed over, so a tap on an empty place gives -1. The touch is converted anew
// for each slot because each frame has its own parent.
int PictureItem::isHeadTouchInside(const Touch& touch) const
{
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        Node* node = m_slots[slot];
        Node* frame = node && node->isVisible() ? node->childByTag(kTouchFrame) : nullptr;
        if (frame && frame->boundingBox().contains(frame->parent()->toLocal(touch.location())))
            return static_cast<int>(slot);
    }
    return -1;
}

// The gallery

Ref<PictureLayer> PictureLayer::create()
{
    return readLayout<PictureLayer, SystemNoticeLayer, TControlButton, ScrollBarLayer>(kLayoutFile);
}

void PictureLayer::bind(Binder& layout)
{
    bindPage(layout);
    layout.member("listRect", m_listRect);
    layout.member("scrollBar", m_scrollBar);
    layout.member("filterNode", m_filterNode);
    layout.member("heroNumberTxt", m_heroNumberTxt);
    layout.member("exchangeButton", m_exchangeButton);
    layout.selector("onExchangeButtonClick", &PictureLayer::onExchangeButtonClick);
}

void PictureLayer::onLoaded()
{
    m_list = make<RowList<PictureItem>>(kCellSize, PictureItem::kLayoutFile, [this](PictureItem& row, int index) {
        // Row 3 starts at entry 12 and is filled only if entries 12 to 15 exist, so the span never
        // reaches past the array.
        const auto first = static_cast<std::size_t>(index) * PictureItem::kSlots;
        if (first + PictureItem::kSlots <= m_cards.size())
            row.setCardData(std::span<CardVO* const, PictureItem::kSlots>(m_cards.data() + first, PictureItem::kSlots));
    });
    m_list->setViewSize(m_listRect->contentSize());
    m_list->setPosition(m_listRect->position());
    m_list->setScrollDelegate(m_scrollBar);
    m_listRect->parent()->addChild(m_list, m_listRect->zOrder());
    // The placeholder goes last, because its size, position, parent and depth are read in the
    // lines above.
    m_listRect->removeFromParent();
    m_list->rowTapped.connect(this, [this](PictureItem* row, Touch) { onRowTapped(row); });
    m_scrollBar->setVisible(false);

    for (std::size_t place = 0; place < kFilters.size(); ++place) {
        // The markers are tagged from 1, the places count from 0. Without a marker the box is
        // still made, but keeps its default position.
        Node* marker = m_filterNode->childByTag(static_cast<int>(place + 1));
        auto box = CheckBox::create(kFilterOff, kFilterOn);
        box->setTag(kFilters[place].tag);
        if (marker)
            box->setPosition(marker->position());
        // The message carries no data; which boxes are ticked can be read with getSelectedTypes().
        box->setChangeHandler(
            this, [](bool) { mvc::send(ModuleNames::SETTINGS, SettingsNotifications::SWITCH_PICTURE_LIST_TYPE); });
        m_filters[place] = box;
    }
    // The markers may go only after their positions are read, and the boxes may be added only
    // after this call, or it would remove them too.
    m_filterNode->removeAllChildren();
    for (const auto& box : m_filters)
        m_filterNode->addChild(box);
}

void PictureLayer::onEnter()
{
    SettingsPage::onEnter();
    setKeypadEnabled(true);
    buildTabs();
    enableTouches(0, false);
}

// Only remembers the touch, so that onRowTapped() can find the head under it, and leaves it
// unclaimed.
bool PictureLayer::onTouchBegan(Touch& touch)
{
    m_lastTouch = touch;
    return false;
}

// With the first and the last box ticked, the result is 6, 0, 3, 2, 1.
std::vector<int> PictureLayer::getSelectedTypes() const
{
    std::vector<int> groups;
    for (std::size_t place = 0; place < kFilters.size(); ++place)
        if (m_filters[place] && m_filters[place]->isSelected())
            groups.insert(groups.end(), kFilters[place].groups.begin(), kFilters[place].groups.end());
    return groups;
}

void PictureLayer::updateData(std::vector<CardVO*> cards)
{
    m_cards = std::move(cards);
    // Only whole rows are kept: of 10 entries 8 remain, so a caller has to pad the list with nulls
    // to 12 to show the last two.
    m_cards.resize(m_cards.size() / PictureItem::kSlots * PictureItem::kSlots);
    const std::size_t rows = m_cards.size() / PictureItem::kSlots;
    // The rows read m_cards when they are filled, so the new array must be in place before this
    // call.
    m_list->showRowsFromTop(rows);
    m_scrollBar->setVisible(rows > 0);

    // Both counts are of the groups on show, so that a filter never shows more collected cards than it holds.
    auto& collection = proxy<SettingsProxy>();
    std::vector<int> groups = getSelectedTypes();
    // No ticked box means no filter: the counts then run over the groups from 0 to kGroupCount -
    // 1.
    if (groups.empty()) {
        groups.resize(SettingsProxy::kGroupCount);
        std::iota(groups.begin(), groups.end(), 0);
    }
    int collected = 0, total = 0;
    for (const int group : groups) {
        const auto progress = collection.getCollectCard(group * kCodesPerGroup);
        collected += progress.collected;
        total += progress.total;
    }
    m_heroNumberTxt->setText(fmt::format("{}/{}", collected, total));
}

void PictureLayer::decodeRowsAhead(std::span<CardVO* const> cards)
{
    std::vector<std::string> pictures = layoutPictureFiles(PictureItem::kLayoutFile);
    // Rounded up, because a row that is partly in sight needs its pictures too: a view 500 high
    // holds about 3.5 rows, which makes 4 rows and up to 16 heads.
    const auto rowsInSight = static_cast<std::size_t>(std::ceil(m_list->viewSize().height / kCellSize.height));
    for (const CardVO* card : cards.first(std::min(cards.size(), rowsInSight * PictureItem::kSlots)))
        if (card)
            pictures.push_back(CardResourceUtil::cardHeadPath(card->m_pttId));
    TextureCache::instance().decodeAhead(pictures, this);
}

// A missing row, a tap beside the heads and a slot without a card all end here without a message.
void PictureLayer::onRowTapped(PictureItem* row)
{
    const int slot = row ? row->isHeadTouchInside(m_lastTouch) : -1;
    if (slot < 0)
        return;
    if (CardVO* card = row->card(static_cast<std::size_t>(slot)))
        mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SIMPLE_CARD_INFO_FROM_SETTING, card);
}

void PictureLayer::onExchangeButtonClick()
{
    // The gallery is put on the page stack before the prize list is asked for, as the entry to
    // come back to.
    PageStackManager::instance().pushPage(
        {ModuleNames::SETTINGS, SettingsNotifications::SHOW_PICTURE, std::int64_t{0}});
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST, kGrowthTab);
}
