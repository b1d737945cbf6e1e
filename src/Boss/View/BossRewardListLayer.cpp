/*
 * Turns the reward tables of the current boss event into table rows. A row index maps to the first
 * place, a band of places or a special reward, and the matching setter of the row item writes it.
 * The setters first clear the tap target, and parseItem then sets it anew while the rewards are
 * drawn, so a later tap needs no table lookup. Cells are reused as the table scrolls, so a setter
 * must also undo what the cell's previous row left behind. Group, own rank and first-place reward
 * come from BossProxy at the moment of use.
 */
#include "Boss/View/BossRewardListLayer.h"

#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "System/SystemNotifications.h"
#include "engine/base/Utf8.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "proto/kbr/Text.h"
#include "res/goods.h"

using namespace engine;

namespace {

constexpr int kCard = BandRewardLook::kCard, kGiftPack = BandRewardLook::kGiftPack,
              kFragment = BandRewardLook::kCardFragment;
// Tags of the child nodes that showBadge switches: 0 is the background, 1 to 3 the medals, 4 to 10
// the number badges. A band's sectionId is compared with them directly, so layout and table must
// agree on these numbers.
constexpr int kBackgroundTag = 0, kLastMedal = 3, kFirstNumberBadge = 4, kLastNumberBadge = 10;
constexpr std::size_t kNameBytes = 64, kIconBytes = 128;
constexpr Vec2 kGiftMarkerScale{0.65f, 0.7f};
constexpr const char* kGiftMarker = "UI/common/tongyong_kapaishuliangbiaozhi.png";
constexpr const char* kCardFallback = "allinternal/common/common_card.png";
constexpr const char* kFragmentFallback = "icon/item/card_fragment.png";

void logMissingRow(CallSite site = CallSite::here())
{
    logError("ERROR: can't find config data at {}:{}", site.file, site.line);
}

// Gives null when the id is not in the table. The call site is handed on, so that the log points
// at the caller and not at this helper.
template <class Row>
const Row* rowOrLog(int id, CallSite site = CallSite::here())
{
    const Row* row = configTable<Row>().find(id);
    if (!row)
        logMissingRow(site);
    return row;
}

/// Sets a picture from the cache or the package; false, with the log line, when it cannot be had.
bool showPicture(Sprite& sprite, const std::string& path)
{
    // A missing path is not a failed load, so it gives false without a log line.
    if (path.empty())
        return false;
    if (Texture* picture = TextureCache::instance().load(path)) {
        sprite.setTexture(picture);
        return true;
    }
    logError("error, define getCacheTexture getTextureFailed! {}", path);
    return false;
}

// The span owns nothing: it is good only as long as the table's index stays as it is.
template <class Row>
std::span<const Row* const> rowsOf(const RowIndex<Row>& index, int group)
{
    return index[group];
}

} // namespace

qv_res::BossReward bossReward(int type, int param, int count)
{
    // The braces zero whatever fields are not set below.
    qv_res::BossReward reward{};
    reward.rewardType = type;
    reward.rewardParam = param;
    reward.rewardCount = count;
    return reward;
}

std::span<const qv_res::BossRewardConf* const> bossRewardBands(int group)
{
    return rowsOf(configTable<qv_res::BossRewardConf>().rewardsByGroup, group);
}

std::span<const qv_res::BossRewardConf* const> bossFirstPlaceRewards(int group)
{
    return rowsOf(configTable<qv_res::BossRewardConf>().firstRankRewardsByGroup, group);
}

std::span<const qv_res::BossSpecialRewardConf* const> bossSpecialRewards(int group)
{
    return rowsOf(configTable<qv_res::BossSpecialRewardConf>().rewardsByGroup, group);
}

int bossOwnRank()
{
    // The proxy's index counts from 0 and is negative without a place: 0 gives 1, 11 gives 12, -1
    // gives 0. The sum is done in 64 bits because adding 1 to the largest int would overflow.
    const int index = proxy<BossProxy>().m_myRankIndex;
    return index >= 0 ? saturate(std::int64_t{index} + 1) : 0;
}

// A row

Ref<BossRewardItem> BossRewardItem::create()
{
    return readLayout<BossRewardItem>(kLayout);
}

void BossRewardItem::bind(Binder& layout)
{
    layout.member("rankNumberNode", m_rankNumberNode);
    layout.members("goodsItem{}", m_goodsItems);
    layout.members("nameLabel{}", m_nameLabels);
    layout.member("countLabel2", m_countLabel2);
    layout.member("countLabel3", m_countLabel3);
    layout.member("mySectionFlag", m_mySectionFlag);
    layout.member("specialTitle", m_specialTitle);
}

void BossRewardItem::onLoaded()
{
    // The handle is made for the first picture, so bind must have filled m_goodsItems by now.
    addChild(ClickHandle::create(m_goodsItems[0], this));
}

// Gift id 0 and type kNoBigCard both mean that there is nothing to open. Without this a reused
// cell would still open the reward of its former row.
void BossRewardItem::clearTapTarget()
{
    m_giftId = 0;
    m_bigCard = bossReward(kNoBigCard, 0, 0);
}

bool BossRewardItem::marksOwnBand() const
{
    return m_mySectionFlag->isVisible();
}

BossRewardLook BossRewardItem::parseItem(int type, int param, int count)
{
    // Besides giving the look, this sets the tap target. It never clears one, which is why the row
    // setters call clearTapTarget before any reward is drawn.
    const BandRewardLook look = BandRewardLook::of(type, param);
    if (look.giftId != 0)
        m_giftId = look.giftId;
    // An id that no table knows must not become the big card, so a tap never asks for a card that
    // cannot be looked up.
    if (look.known && (type == kCard || type == kFragment))
        m_bigCard = bossReward(type, param, count);
    return {std::string(utf8::cutToBytes(look.name, kNameBytes)), std::string(utf8::cutToBytes(look.icon, kIconBytes))};
}

// Exactly one tag can match. Section 2 shows medal 2 without the background; section 5 shows badge
// 5 on the background; section 0 hides them all; a section above 10 leaves the background alone.
// Medals are children of the row itself, badges of m_rankNumberNode.
void BossRewardItem::showBadge(int sectionId)
{
    for (int tag = 1; tag <= kLastMedal; ++tag)
        if (Node* medal = childByTag(tag))
            medal->setVisible(tag == sectionId);
    for (int tag = kFirstNumberBadge; tag <= kLastNumberBadge; ++tag)
        if (Node* badge = m_rankNumberNode->childByTag(tag))
            badge->setVisible(tag == sectionId);
    if (Node* background = childByTag(kBackgroundTag))
        background->setVisible(sectionId > kLastMedal);
}

void BossRewardItem::showReward(int index, const qv_res::BossReward& reward)
{
    const BossRewardLook look = parseItem(reward.rewardType, reward.rewardParam, reward.rewardCount);
    Sprite& icon = *m_goodsItems[index];
    // Clears the picture that a reused cell may still carry.
    if (look.icon.empty()) {
        icon.setTexture(nullptr);
    } else if (!showPicture(icon, look.icon) && index == 0) {
        // Only the first reward, the one that a tap shows large, has a stand-in picture.
        if (reward.rewardType == kCard)
            showPicture(icon, kCardFallback);
        else if (reward.rewardType == kFragment)
            showPicture(icon, kFragmentFallback);
    }
    m_nameLabels[index]->setText(look.name);
}

// The first reward has no count label; the second and third show theirs as "x 5".
void BossRewardItem::showRewards(std::span<const qv_res::BossReward, 3> rewards)
{
    showReward(0, rewards[0]);
    showReward(1, rewards[1]);
    m_countLabel2->setText(fmt::format("x {}", rewards[1].rewardCount));
    Sprite& third = *m_goodsItems[2];
    if (rewards[2].rewardType == kGiftPack) {
        // A gift pack in the last place shows as a marker; its contents are not told here.
        m_countLabel3->setVisible(false);
        m_nameLabels[2]->setVisible(false);
        // The row found is not used: the call is there for the log line when the gift is missing
        // from the table. This branch skips parseItem, so a pack in the last place sets no tap
        // target.
        rowOrLog<qv_res::Gifts>(rewards[2].rewardParam);
        showPicture(third, kGiftMarker);
        third.setScaleX(kGiftMarkerScale.x);
        third.setScaleY(kGiftMarkerScale.y);
        return;
    }
    // Undoes the marker's scale and the hidden labels, which a reused cell may have kept from a
    // row with a gift pack.
    third.setScale(1);
    m_countLabel3->setVisible(true);
    m_nameLabels[2]->setVisible(true);
    showReward(2, rewards[2]);
    m_countLabel3->setText(fmt::format("x {}", rewards[2].rewardCount));
}

void BossRewardItem::setRewardConfData(const qv_res::BossRewardConf& row, int ownRank)
{
    clearTapTarget();
    m_specialTitle->setVisible(false);
    showBadge(row.sectionId);
    // Both ends belong to the band: places 4 to 10 are marked for rank 4 and for rank 10. Rank 0
    // means no place and marks nothing, even if a band were to start at 0.
    m_mySectionFlag->setVisible(ownRank > 0 && row.rankStart <= ownRank && ownRank <= row.rankStartEnd);
    showRewards(row.rewards);
}

void BossRewardItem::setSpecialRewardConfData(const qv_res::BossSpecialRewardConf& row)
{
    clearTapTarget();
    // Tag 0 matches no medal or badge, so this hides them all, and the background with them. The
    // background therefore has to be switched on afterwards, not before.
    showBadge(kBackgroundTag);
    if (Node* background = childByTag(kBackgroundTag))
        background->setVisible(true);
    m_specialTitle->setVisible(true);
    m_specialTitle->setText(ombrel_kbr::textOf(row.title));
    m_mySectionFlag->setVisible(false);
    // The special rows' prizes have the same shape as a band's.
    static_assert(sizeof(qv_res::BossSpecialReward) == sizeof(qv_res::BossReward));
    std::array<qv_res::BossReward, 3> rewards{};
    for (std::size_t i = 0; i < rewards.size(); ++i)
        rewards[i] = bossReward(row.rewards[i].rewardType, row.rewards[i].rewardParam, row.rewards[i].rewardCount);
    showRewards(rewards);
}

void BossRewardItem::setEmpty()
{
    clearTapTarget();
    showBadge(kBackgroundTag);
    m_specialTitle->setVisible(false);
    m_mySectionFlag->setVisible(false);
    // The scale is reset too, since the third picture may still have that of the gift marker.
    for (std::size_t i = 0; i < m_goodsItems.size(); ++i) {
        m_goodsItems[i]->setTexture(nullptr);
        m_goodsItems[i]->setScale(1);
        m_nameLabels[i]->setText("");
    }
    m_countLabel2->setText("");
    m_countLabel3->setText("");
}

void BossRewardItem::clickHandler(Node*, const Touch&)
{
    // A gift pack goes before a card when the row has both.
    if (m_giftId != 0) {
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_GIFT_PAKAGE_DETAIL, m_giftId);
        return;
    }
    if (m_bigCard.rewardType != kNoBigCard)
        mvc::send(ModuleNames::BOSS, BossNotifications::SHOW_REWARD_BIG_CARD, m_bigCard);
}

// The list

int BossRewardListLayer::numberOfCellsInTableView(QCCTableView*)
{
    // This sum must match the order in which fillRow deals out the indices, bands first and
    // specials after them.
    const int group = proxy<BossProxy>().m_rewardGroup;
    return static_cast<int>(bossRewardBands(group).size() + bossSpecialRewards(group).size());
}

Ref<QCCTableViewCell> BossRewardListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<BossRewardItem> row = table->dequeueCell<BossRewardItem>();
    if (!row)
        row = BossRewardItem::create();
    // The layout could not be made into a row; the table gets the null reference.
    if (!row)
        return row;
    fillRow(*row, index);
    return row;
}

// With 5 bands and 2 special rewards, row 0 is the first place, rows 1 to 4 are bands[1] to
// bands[4], rows 5 and 6 are specials[0] and specials[1], and any row beyond is emptied. The
// unsigned subtraction cannot wrap, because it is reached only once r is at least bands.size().
void BossRewardListLayer::fillRow(BossRewardItem& row, int index)
{
    const auto& boss = proxy<BossProxy>();
    const auto bands = bossRewardBands(boss.m_rewardGroup);
    const auto specials = bossSpecialRewards(boss.m_rewardGroup);
    const auto r = static_cast<std::size_t>(index);
    // Row 0 stands for the first place, whose row the status names, only when the group has bands at all.
    if (r == 0 && !bands.empty()) {
        const auto firstPlace = bossFirstPlaceRewards(boss.m_rewardGroup);
        // The first place can have several rows in a group. If none has the key that the status
        // names, the row stays empty instead of showing a wrong prize.
        const auto named =
            std::ranges::find_if(firstPlace, [&](const auto* reward) { return reward->key == boss.m_rankOneRewardId; });
        if (named != firstPlace.end())
            row.setRewardConfData(**named, bossOwnRank());
        else
            row.setEmpty();
    } else if (r < bands.size()) {
        row.setRewardConfData(*bands[r], bossOwnRank());
    } else if (r - bands.size() < specials.size()) {
        row.setSpecialRewardConfData(*specials[r - bands.size()]);
    } else {
        row.setEmpty();
    }
}

// Does nothing without a place, without a table, or when the band is one of the first two rows.
// Otherwise the offset is counted in row heights, gap included: with 12 rows and the band at index
// 7 it is 7 - 12 + 2 = -3 rows. The last row, index 11, would give +1, which the clamp brings back
// into the scroll range.
void BossRewardListLayer::makeSelfRewardCenter()
{
    const int rank = bossOwnRank();
    if (rank == 0 || !m_table)
        return;
    const auto bands = bossRewardBands(proxy<BossProxy>().m_rewardGroup);
    const auto own = std::ranges::find_if(
        bands, [rank](const auto* band) { return band->rankStart <= rank && rank <= band->rankStartEnd; });
    const auto i = static_cast<int>(own - bands.begin());
    const int rows = numberOfCellsInTableView(m_table);
    if (own == bands.end() || i < 2 || i >= rows)
        return;
    // The band comes second from the bottom of the window.
    const float y = static_cast<float>(i - rows + 2) * (m_cellSize.height + kRankRowGap);
    // std::clamp needs its lower bound to be no greater than the upper one, so the two limits are
    // put in order below instead of being relied on.
    const float top = m_table->minContainerOffset().y, bottom = m_table->maxContainerOffset().y;
    m_table->setContentOffset({m_table->contentOffset().x, std::clamp(y, std::min(top, bottom), std::max(top, bottom))},
                              false);
}
