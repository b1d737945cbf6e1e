/*
 * Shows obtained goods as rows in a popup whose height follows their number. `setData` turns each
 * gain into an `ItemData`, the row list asks back for the data by index, and `fitToRows` then
 * sizes the window and decides whether the list scrolls. `RecommendItem` draws a row in one of two
 * forms, a plain amount or a reward to claim, chosen by `enabled`. The popup uses the first form.
 * The layout's sizes must be measured in `onLoaded` before any fitting changes them.
 */
#include "System/View/GetItemInfoLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/WindowLines.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "System/Model/GoodsAddInfo.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr float kRowGap = 22;
constexpr std::size_t kMostRowsWithoutScrolling = 3;

} // namespace

void RecommendItem::bind(Binder& layout)
{
    layout.member("getRewardBtn", m_getRewardBtn);
    layout.member("icon", m_icon);
    layout.member("name", m_name);
    layout.member("nums", m_nums);
    layout.member("humamLabel", m_humamLabel);
    layout.member("checkNums", m_checkNums);
    layout.member("getRewardLabel", m_getRewardLabel);
    layout.member("maxGetRewardNums", m_maxGetRewardNums);
    m_desc.bind(layout, "desc");
    layout.selector("onGetRewardClick", &RecommendItem::getReward);
}

void RecommendItem::onLoaded()
{
    // Keeps the height the layout gives the name, because `setData` moves the name and a reused
    // row must find its way back.
    m_nameYAboveDesc = m_name->position().y;
}

void RecommendItem::setData(const ItemData& data)
{
    m_rewardId = data.id;
    GoodsLook{data.title, data.iconPath, {}, data.titleColor}.show(m_name, m_icon);
    if (data.descMode == ItemData::DescMode::Plain)
        m_desc.showPlain(data.desc);
    else
        m_desc.show(data.desc);

    // Without a description the name and the amount stand in the middle of the row.
    const float nameY = data.desc.empty() ? contentSize().height / 2 : m_nameYAboveDesc;
    m_name->setPositionY(nameY);
    m_nums->setPositionY(nameY);
    m_nums->setText(fmt::format("  {}", data.claimable));
    // The amount and the claim controls exclude each other: this one shows only when there is
    // nothing to claim.
    m_nums->setVisible(!data.enabled);
    showClaim(data);
}

void RecommendItem::showClaim(const ItemData& data)
{
    m_getRewardBtn->setVisible(data.enabled);
    m_humamLabel->setVisible(data.enabled);
    m_checkNums->setVisible(data.enabled);
    m_checkNums->setText(fmt::format("{}/{}", data.prizeNum, data.humanNum));

    // A maximum of -1 means no limit, and 0 is treated alike: the count of remaining claims stays
    // hidden.
    const bool isLimited = data.enabled && data.maxClaims > 0;
    m_getRewardLabel->setVisible(isLimited);
    m_maxGetRewardNums->setVisible(isLimited);
    m_maxGetRewardNums->setText(fmt::format("{}/{}", data.remainingClaims, data.maxClaims));
}

void RecommendItem::getReward()
{
    NetRequest::sendGetMyInviteRewardReq(m_rewardId);
}

Ref<GetItemInfoLayer> GetItemInfoLayer::create()
{
    return readLayout<GetItemInfoLayer, RecommendItem>("window_recommend_item1.ccbi");
}

void GetItemInfoLayer::bind(Binder& layout)
{
    layout.member("back", m_back);
    layout.member("rectNode", m_rectNode);
    layout.member("item", m_item);
    layout.member("scrollBar", m_scrollBar);
}

void GetItemInfoLayer::onLoaded()
{
    closeOnBackKey();
    // What is left of the window without the list: a window of 400 with a list area of 300 gives
    // 100.
    m_frameHeight = m_back->contentSize().height - m_rectNode->contentSize().height;
    m_layoutHeight = m_back->contentSize().height;
    for (const auto& part : m_back->children())
        m_layoutPlaces.emplace_back(part, part->position());
    // The rows come from their own layout file, but their size is taken from `m_item`, which
    // `fitToRows` measures as well.
    m_list = make<RowList<RecommendItem>>(m_item->contentSize(), "window_recommend_item2.ccbi",
                                          [this](RecommendItem& row, int index) { row.setData(m_datas[index]); });
    m_list->setRowGap(kRowGap);
    m_list->placeIn(m_rectNode, m_scrollBar);
}

void GetItemInfoLayer::setData(const GoodsAddInfo& info)
{
    logDebug("show getItemInfo 3");
    for (const auto& gain : info.gains()) {
        // Goods without a look get no row, so the list may be shorter than the record.
        if (const auto look = GoodsLook::ofGain(gain.kind, gain.id))
            m_datas.push_back({.iconPath = look->icon,
                               .title = look->name,
                               .titleColor = look->color,
                               .desc = look->desc,
                               .claimable = gain.count});
    }
    m_list->showRows(m_datas.size());
    fitToRows();
}

void GetItemInfoLayer::fitToRows()
{
    const float rowsHeight = m_datas.size() * (m_item->contentSize().height + kRowGap);
    const float room = m_rectNode->contentSize().height;
    logDebug("__ height={} m_datas.size()={} m_item->getContentSize().height={}", rowsHeight, m_datas.size(),
             m_item->contentSize().height);
    // Both conditions must hold. With a room of 300, four rows of 78 + 22 = 100 need 400 and
    // scroll. Three rows of 120 need 360 but do not scroll; the window grows to hold them instead.
    const bool scrolls = rowsHeight > room && m_datas.size() > kMostRowsWithoutScrolling;
    m_list->setTouchEnabled(scrolls);
    m_scrollBar->setVisible(scrolls);
    // Height and places go back to the layout's before the new height is set, so that repeated
    // calls do not add up.
    m_back->setContentSize({m_back->contentSize().width, m_layoutHeight});
    for (const auto& [part, place] : m_layoutPlaces)
        part->setPosition(place);
    setWindowHeight(*m_back, m_frameHeight + (scrolls ? room : rowsHeight));
    closeOnTouchOutside(scrolls ? m_list.get() : nullptr);
}

void GetItemInfoLayer::close()
{
    // Holds a reference so that the layer outlives both calls, even if closing drops the last one
    // held elsewhere.
    const Ref<GetItemInfoLayer> self = this;
    reportGuidedTouch();
    PopupLayer::close();
}
