/*
 * Shows the ranking of players by flowers received, the first three on a podium and the others in
 * a list, and a second window with the rewards of each band of ranks. The ranking is read from
 * TopFlowerProxy through ranking(), the rewards from the config table. refreshUI repaints labels,
 * podium and list from the model, so a change to the model shows after it is called again. List
 * rows are filled by index through setData, which has to reset whatever an earlier index left
 * behind. Tabs and buttons send notifications to the modules that open the other screens.
 */
#include "Chat/View/Component/TopFlowerLayer.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Common/Data/CardSetting.h"
#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/NumericComponent.h"
#include "Common/UI/RowList.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/StringUtil.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/ConfigProxy.h"
#include "System/SystemNotifications.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "proto/chat.h"
#include "proto/kbr/Text.h"
#include "res/table/Managers.h"

using namespace engine;
namespace act = engine::act;

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// The last level drawn in white: 8 is white, 9 is red.
constexpr int kWhiteVipAtMost = 8;
constexpr Color kVipWhite{255, 255, 255};
constexpr Color kVipRed{255, 0, 0};
constexpr int kRowVipTag = 1668;
constexpr int kHintZ = 1000;
// As far from the days as the row puts them from the words before.
constexpr float kDaysUnitGap = 10;
constexpr float kSlideSeconds = 0.2f;
constexpr Vec2 kSlideFrom{20, 0};
constexpr int kRewards = 3;
// Section ids double as node tags in a reward row. Ids 1 to 3 have a background each, ids from 4
// up share the one with tag 0, and ids 4 to 10 also have a picture of their number.
constexpr int kFirstBandBackgroundTag = 1;
constexpr int kLastBandBackgroundTag = 3;
constexpr int kLowerBandsBackgroundTag = 0;
constexpr int kFirstRankNumberTag = 4;
constexpr int kLastRankNumberTag = 10;
constexpr int kBackgroundZ = -1;

/// The channel that each tab of the ranking's tab bar opens the chat on.
constexpr int kTabChannels[] = {qv_proto::CHANNEL_WORLD, qv_proto::CHANNEL_NATION, qv_proto::CHANNEL_GUILD,
                                qv_proto::CHANNEL_SYSTEM};

// What differs between the places of the podium: the layout's names for the parts, the tag under
// which the VIP digits are found again, and the delay in seconds that staggers the entrance.
struct PodiumLook {
    const char *content, *icon, *vipNumber, *name, *flowers, *level, *vipBadge;
    int badgeTag;
    float delay;
};
// Index 0 is the first place. The badge tags differ, so that filling one place cannot remove the
// digits of another if both have the same parent.
constexpr PodiumLook kPodium[TopFlowerLayer::kPodiumPlaces] = {
    {"top1Content", "top1Icon", "spVipNumberTop1", "top1NameLabel", "top1FlowerLabel", "top1LevelLabel", "spVipTop1",
     1668, 0.05f},
    {"top2Content", "top2Icon", "spVipNumberTop2", "top2NameLabel", "top2FlowerLabel", "top2LevelLabel", "spVipTop2",
     2668, 0.1f},
    {"top3Content", "top3Icon", "spVipNumberTop3", "top3NameLabel", "top3FlowerLabel", "top3LevelLabel", "spVipTop3",
     3668, 0.15f},
};

// Gives the model's own list, not a copy. References to its entries end when onExit clears it, so
// the methods here look an entry up at each fill and keep none.
const std::vector<qv_proto::FlowerListItem>& ranking()
{
    return proxy<TopFlowerProxy>().topTen;
}

/// A picture that loads replaces the sprite's; one that does not leaves it as it was.
void showPicture(Sprite* sprite, const std::string& path)
{
    if (!sprite || path.empty())
        return;
    if (Texture* texture = TextureCache::instance().load(path))
        sprite->setTexture(texture);
}

} // namespace

// Counts whole days: 200000 seconds left are 2 days, because the division by 86400 drops the rest.
// With 3600 seconds left the division gives 0, which is raised to 1, so the last day still reads
// as one day.
int flowerSeasonDaysLeft(std::int64_t seasonEnd, std::time_t serverNow)
{
    // Signed: a season that is over shows 1, not the distance to the far end of an unsigned clock.
    const std::int64_t days = (seasonEnd - static_cast<std::int64_t>(serverNow)) / kSecondsPerDay;
    return days > 0 ? static_cast<int>(days) : 1;
}

// The number sprite of the layout only marks a place: it is hidden, and digits with its position
// and scale are added to its parent. The tag lets the next call find and remove those digits, so
// no other child of that parent may carry it. Without the removal, a row filled twice would show
// two numbers on top of each other.
void _setVipLevel(Sprite* badge, Sprite* number, int vip, int tag)
{
    if (!badge || !number || !number->parent())
        return;
    Node* parent = number->parent();
    number->setVisible(false);
    if (Node* earlier = parent->childByTag(tag))
        earlier->removeFromParent();
    const auto digits = NumericComponent::create(NumericComponent::kVipDigits, Align::Left);
    digits->setPosition(number->position());
    digits->setScale(number->scale());
    digits->setTag(tag);
    parent->addChild(digits);
    const Color tint = vip > kWhiteVipAtMost ? kVipRed : kVipWhite;
    badge->setColor(tint);
    digits->setColor(tint);
    badge->setVisible(true);
    digits->setVisible(true);
    digits->setVlaue(vip);
}

// The ranking's rows.

Ref<TopFlowerItemLayer> TopFlowerItemLayer::createLayer()
{
    return readLayout<TopFlowerItemLayer>(kLayoutFile);
}

void TopFlowerItemLayer::bind(Binder& layout)
{
    layout.member("spVip", m_spVip);
    layout.member("spVipNumber", m_spVipNumber);
    layout.member("nameLabel", m_nameLabel);
    layout.member("flowerLabel", m_flowerLabel);
    layout.member("levelLabel", m_levelLabel);
    layout.member("rank", m_rank);
}

void TopFlowerItemLayer::setData(int index)
{
    m_index = index;
    // An index outside the ranking leaves the row's parts as they were. This guards the lookup
    // below, as the ranking can be shorter than the list that asks, for example once onExit has
    // cleared it.
    if (index < 0 || static_cast<std::size_t>(index) >= ranking().size())
        return;
    const qv_proto::FlowerListItem& entry = ranking()[static_cast<std::size_t>(index)];
    // The index counts from 0 and the pictures from 1: index 3 is the fourth rank and loads
    // flower_rank_4.png.
    showPicture(m_rank, fmt::format("UI/all_bg/flower_rank_{}.png", index + 1));
    _setVipLevel(m_spVip, m_spVipNumber, entry.vip_level, kRowVipTag);
    m_nameLabel->setText(std::string(ombrel_kbr::textOf(entry.player_name)));
    m_flowerLabel->setText(StringConverter::convertLongNumberToShortText(entry.got_flower_count));
    m_levelLabel->setText(std::to_string(entry.level));
}

// Gives null when the item's layout cannot be read, so a cell made here has its item. The cell
// takes over the item's size, since it has no other content to measure.
Ref<TopFlowerTableViewCell> TopFlowerTableViewCell::create()
{
    const auto item = TopFlowerItemLayer::createLayer();
    if (!item)
        return nullptr;
    auto cell = make<TopFlowerTableViewCell>();
    cell->m_item = item;
    cell->setContentSize(item->contentSize());
    cell->addChild(item);
    return cell;
}

Size TopFlowerTableViewCell::getItemContentSize() const
{
    return m_item ? m_item->contentSize() : Size{};
}

void TopFlowerTableViewCell::setData(int index)
{
    if (m_item)
        m_item->setData(index);
}

// The ranking.

Ref<TopFlowerLayer> TopFlowerLayer::createLayer()
{
    return readLayout<TopFlowerLayer, SystemNoticeLayer, ScrollBarLayer, HintBubble>(kLayoutFile);
}

void TopFlowerLayer::bind(Binder& layout)
{
    layout.member("tabNode", m_tabNode);
    layout.member("recvFlowerLabel", m_recvFlowerLabel);
    layout.member("rankLabel", m_rankLabel);
    layout.member("rewardListBtn", m_rewardListBtn);
    layout.member("container", m_container);
    layout.member("scrollBar", m_scrollBar);
    layout.member("myFlowerLabel", m_myFlowerLabel);
    // One loop binds the parts of all three places; place i of kPodium fills place i of m_podium,
    // and fillPodium relies on the same pairing.
    for (int place = 0; place < kPodiumPlaces; ++place) {
        const PodiumLook& look = kPodium[place];
        Podium& podium = m_podium[static_cast<std::size_t>(place)];
        layout.member(look.content, podium.content);
        layout.member(look.icon, podium.icon);
        layout.member(look.vipNumber, podium.vipNumber);
        layout.member(look.name, podium.name);
        layout.member(look.flowers, podium.flowers);
        layout.member(look.level, podium.level);
        layout.member(look.vipBadge, podium.vipBadge);
    }
    layout.member("leftDays", m_leftDays);
    layout.member("leftDaysUnit", m_leftDaysUnit);
    layout.member("nationChannelBubble", m_nationChannelBubble);
    layout.selector("onHomeClick", &TopFlowerLayer::onHomeClick);
    layout.selector("onChangeClick", &TopFlowerLayer::onChangeClick);
    layout.selector("rewardListBtnOnClick", &TopFlowerLayer::rewardListBtnOnClick);
}

void TopFlowerLayer::onLoaded()
{
    // This cell is made only to measure a row and is dropped when the method ends. If it cannot be
    // made, the rows get a zero size.
    const auto sample = TopFlowerTableViewCell::create();
    const Size rowSize = sample ? sample->getItemContentSize() : Size{};
    m_list = make<RowList<TopFlowerTableViewCell>>(
        rowSize, [] { return TopFlowerTableViewCell::create(); },
        // Ranks 4 to 10: the podium shows the first three.
        [](TopFlowerTableViewCell& row, int index) { row.setData(index + kPodiumPlaces); });
    m_list->placeIn(m_container, m_scrollBar);

    m_nationChannelBubble->m_displayMode = HintBubble::DisplayMode::Dot;
    m_nationChannelBubble->addHintKeys({"chatNationChannelNewMsg"});
    m_nationChannelBubble->setZOrder(kHintZ);

    // The resting place has to be recorded here, before fillPodium first shifts the content. Read
    // later, it could be a point in the middle of a slide.
    for (Podium& podium : m_podium)
        podium.home = podium.content->position();
}

void TopFlowerLayer::onEnter()
{
    GameScreen::onEnter();
    // The tab bar is built on the first entry and kept for later ones. Parent and z-order are read
    // before the node is handed to TabControl, so the bar takes the node's place whatever becomes
    // of the node.
    if (!m_tabs) {
        Node* tabParent = m_tabNode->parent();
        const int tabZ = m_tabNode->zOrder();
        m_tabs = TabControl::create(m_tabNode, this, &TopFlowerLayer::_onTabChangeHandler);
        tabParent->addChild(m_tabs, tabZ);
    }
    m_tabs->select(kFlowerTab);
    for (Podium& podium : m_podium)
        podium.content->setVisible(false);
    refreshUI();
}

void TopFlowerLayer::onExit()
{
    // The next visit asks anew; the season's end stays known.
    auto& model = proxy<TopFlowerProxy>();
    model.gotFlowerCount = 0;
    model.flowerRank = 0;
    model.topTen.clear();
    GameScreen::onExit();
}

void TopFlowerLayer::refreshUI()
{
    const auto& model = proxy<TopFlowerProxy>();
    m_recvFlowerLabel->setText(StringConverter::convertLongNumberToShortText(model.gotFlowerCount));
    m_rankLabel->setText(StringConverter::convertLongNumberToShortText(model.flowerRank));
    m_myFlowerLabel->setText(
        StringConverter::convertLongNumberToShortText(proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kFlower)));
    const int daysLeft = flowerSeasonDaysLeft(model.seasonEndTime, Global::serverTime());
    m_leftDays->setText(std::to_string(daysLeft));
    m_leftDaysUnit->setText(tr(daysLeft == 1 ? "day" : "days", "chat"));
    // Comes after both texts are set, because a number of two digits takes more room than one of a
    // single digit.
    TextAlignUtil::alignNameGrowText(m_leftDays, m_leftDaysUnit, kDaysUnitGap);
    refreshData();
}

void TopFlowerLayer::refreshData()
{
    for (int place = 0; place < kPodiumPlaces; ++place)
        fillPodium(place);
    // Podium and list are filled from the same ranking, one after the other, so both show the same
    // state: indices 0 to 2 above, the rest below.
    m_list->showRowsFromTop(static_cast<std::size_t>(listRowCount()));
}

int TopFlowerLayer::listRowCount() const
{
    // Ten entries leave 7 rows; two entries give -1, which is raised to 0. The cast comes before
    // the subtraction because size() is unsigned and would wrap round to a huge number.
    return std::max(static_cast<int>(ranking().size()) - kPodiumPlaces, 0);
}

void TopFlowerLayer::fillPodium(int place)
{
    Podium& podium = m_podium[static_cast<std::size_t>(place)];
    const PodiumLook& look = kPodium[place];
    // A refresh may come while the content is still sliding in. Stopping the old actions, going
    // home and hiding gives a known start, and keeps an old action from showing a place that the
    // new ranking leaves empty.
    podium.content->stopAllActions();
    podium.content->setPosition(podium.home);
    podium.content->setVisible(false);
    // The place counts from 0, so the third place, 2, needs at least three entries; with fewer it
    // stays hidden.
    if (ranking().size() <= static_cast<std::size_t>(place))
        return;
    const qv_proto::FlowerListItem& entry = ranking()[static_cast<std::size_t>(place)];
    _setVipLevel(podium.vipBadge, podium.vipNumber, entry.vip_level, look.badgeTag);
    podium.name->setText(std::string(ombrel_kbr::textOf(entry.player_name)));
    CharacterSourceUtil::showHead(podium.icon, static_cast<std::uint32_t>(entry.avatar));
    podium.flowers->setText(StringConverter::convertLongNumberToShortText(entry.got_flower_count));
    podium.level->setText(std::to_string(entry.level));

    // The content starts 20 points to the right of home, waits hidden for its place's delay, then
    // slides back in 0.2 seconds. The third place waits 0.15 seconds and so arrives after 0.35.
    // The easing runs slightly past home before it settles there.
    podium.content->setPosition(podium.home + kSlideFrom);
    podium.content->runAction(act::sequence(
        {act::delay(look.delay), act::show(), act::eased(act::moveTo(kSlideSeconds, podium.home), ease::backOut)}));
}

void TopFlowerLayer::_onTabChangeHandler(int tab)
{
    // There are four channels, so a negative tab or one from 4 up sends nothing. Tab 1, for
    // instance, opens the chat on the nation's channel.
    if (tab < 0 || tab >= static_cast<int>(std::size(kTabChannels)))
        return;
    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_CHAT, kTabChannels[tab]);
}

void TopFlowerLayer::onHomeClick()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void TopFlowerLayer::onChangeClick()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void TopFlowerLayer::rewardListBtnOnClick()
{
    mvc::send(ModuleNames::CHAT, ChatNotifications::SHOW_TOP_FLOWER_REWARD_LAYER);
}

// The rewards' rows.

Ref<TopFlowerRewardItemLayer> TopFlowerRewardItemLayer::createLayer()
{
    return readLayout<TopFlowerRewardItemLayer>(kLayoutFile);
}

void TopFlowerRewardItemLayer::bind(Binder& layout)
{
    layout.member("rankNumberNode", m_rankNumberNode);
    layout.member("goodsItem1", m_goodsItems[0]);
    layout.member("goodsItem2", m_goodsItems[1]);
    layout.member("goodsItem3", m_goodsItems[2]);
    layout.member("countLabel2", m_countLabel2);
    layout.member("countLabel3", m_countLabel3);
    layout.member("nameLabel1", m_nameLabels[0]);
    layout.member("nameLabel2", m_nameLabels[1]);
    layout.member("nameLabel3", m_nameLabels[2]);
    layout.member("mySectionFlag", m_mySectionFlag);
}

void TopFlowerRewardItemLayer::onLoaded()
{
    // Taps are taken on the first reward's picture and end in clickHandler. Adding the handle as a
    // child ties its life to this row.
    auto click = ClickHandle::create(m_goodsItems[0], this);
    click->setSwallowsTouches(true);
    addChild(click);
}

void TopFlowerRewardItemLayer::clickHandler(Node*, const Touch&)
{
    // m_giftId stays 0 when no reward of the band supplied a gift, and a tap then does nothing.
    if (m_giftId >= 1)
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_GIFT_PAKAGE_DETAIL, m_giftId);
}

// Both ends belong to the band: one from 4 to 10 takes in ranks 4 and 10 but not 11. The section
// comes from m_sectionId, so setData has to store it before it asks. An unknown section is
// nobody's.
bool TopFlowerRewardItemLayer::isMySection() const
{
    const auto* band = configTable<TopFlowerRewardConfigManager>().find(m_sectionId);
    const int rank = proxy<TopFlowerProxy>().flowerRank;
    return band && band->rankStart <= rank && rank <= band->rankEnd;
}

void TopFlowerRewardItemLayer::setData(int sectionId)
{
    m_sectionId = sectionId;
    // Cleared before the lookup, so that a row used again for an unknown section does not open the
    // gift of its earlier one.
    m_giftId = 0;
    const auto* band = configTable<TopFlowerRewardConfigManager>().find(sectionId);
    if (!band)
        return;
    // All three backgrounds are switched, not just the matching one, because the row may have
    // shown another section before. Section 2 shows tag 2 and hides 1 and 3; section 5 hides all
    // three.
    for (int tag = kFirstBandBackgroundTag; tag <= kLastBandBackgroundTag; ++tag)
        if (Node* background = childByTag(tag)) {
            background->setVisible(tag == sectionId);
            background->setZOrder(kBackgroundZ);
        }
    // Section 5 shows the number with tag 5. Sections 1 to 3 match no tag in this range and so
    // show no number here.
    for (int tag = kFirstRankNumberTag; tag <= kLastRankNumberTag; ++tag)
        if (Node* number = m_rankNumberNode->childByTag(tag))
            number->setVisible(tag == sectionId);
    if (Node* background = childByTag(kLowerBandsBackgroundTag)) {
        // Shown from section 4 up, where the loop above has hidden the three single backgrounds.
        // The z-order of -1 puts it behind children with the usual 0.
        background->setVisible(sectionId >= kFirstRankNumberTag);
        background->setZOrder(kBackgroundZ);
    }
    m_mySectionFlag->setVisible(isMySection());

    for (int i = 0; i < kRewards; ++i) {
        // Each reward starts empty: one that names nothing shows nothing of the one before.
        std::string name, iconPath;
        const qv_res::TopFlowerReward& reward = band->rewards[i];
        _parseItem(reward, name, iconPath);
        m_nameLabels[static_cast<std::size_t>(i)]->setText(name);
        // Hiding is what empties a reward on screen: showPicture ignores an empty path and would
        // leave the earlier picture in view.
        m_goodsItems[static_cast<std::size_t>(i)]->setVisible(!iconPath.empty());
        showPicture(m_goodsItems[static_cast<std::size_t>(i)], iconPath);
        // Only the second and third rewards, i being 1 and 2, have a count label; nothing is
        // written for the count of the first.
        if (i == 1)
            m_countLabel2->setText(fmt::format("x {}", reward.rewardCount));
        if (i == 2)
            m_countLabel3->setText(fmt::format("x {}", reward.rewardCount));
        logDebug("nameBuff {}", name);
        logDebug("iconPathBuf, {}", iconPath);
    }
}

// Writes only the parts that the look supplies, so a caller that passes empty strings can tell
// from them what is missing. The gift is not returned but stored in m_giftId; if several rewards
// of a band supply one, the last parsed stays.
void TopFlowerRewardItemLayer::_parseItem(const qv_res::TopFlowerReward& reward, std::string& name,
                                          std::string& iconPath)
{
    BandRewardLook look = BandRewardLook::of(reward.rewardType, reward.rewardParam);
    if (!look.name.empty())
        name = std::move(look.name);
    if (!look.icon.empty())
        iconPath = std::move(look.icon);
    if (look.giftId != 0)
        m_giftId = look.giftId;
}

// As with the ranking's cell, a layout that cannot be read gives null instead of a cell without an
// item.
Ref<TopFlowerRewardTableViewCell> TopFlowerRewardTableViewCell::create()
{
    const auto item = TopFlowerRewardItemLayer::createLayer();
    if (!item)
        return nullptr;
    auto cell = make<TopFlowerRewardTableViewCell>();
    cell->m_item = item;
    cell->setContentSize(item->contentSize());
    cell->addChild(item);
    return cell;
}

Size TopFlowerRewardTableViewCell::getItemContentSize() const
{
    return m_item ? m_item->contentSize() : Size{};
}

void TopFlowerRewardTableViewCell::setData(int sectionId)
{
    if (m_item)
        m_item->setData(sectionId);
}

// The rewards.

Ref<TopFlowerRewardLayer> TopFlowerRewardLayer::createLayer()
{
    return readLayout<TopFlowerRewardLayer, SystemNoticeLayer, ScrollBarLayer>(kLayoutFile);
}

void TopFlowerRewardLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("backButton", m_backButton);
    layout.member("homeButton", m_homeButton);
    layout.member("container", m_container);
    layout.member("scrollBar", m_scrollBar);
    layout.selector("onBackHomeClick", &TopFlowerRewardLayer::onBackHomeClick);
    layout.selector("onNavigationClick", &TopFlowerRewardLayer::onNavigationClick);
}

void TopFlowerRewardLayer::onLoaded()
{
    setKeypadEnabled(true);
    const auto sample = TopFlowerRewardTableViewCell::create();
    const Size rowSize = sample ? sample->getItemContentSize() : Size{};
    // Rows count from 0 and sections from 1, so row 0 shows section 1. With rowCount taken from
    // the size of the table, a table of 5 bands asks for sections 1 to 5, which requires ids that
    // run from 1 without a gap.
    m_list = make<RowList<TopFlowerRewardTableViewCell>>(
        rowSize, [] { return TopFlowerRewardTableViewCell::create(); },
        [](TopFlowerRewardTableViewCell& row, int index) { row.setData(index + 1); });
    m_list->placeIn(m_container, m_scrollBar);
}

void TopFlowerRewardLayer::onEnter()
{
    PopupLayer::onEnter();
    m_list->showRowsFromTop(static_cast<std::size_t>(rowCount()));
}

int TopFlowerRewardLayer::rowCount() const
{
    return static_cast<int>(configTable<TopFlowerRewardConfigManager>().size());
}

void TopFlowerRewardLayer::onBackKey()
{
    // The key counts only when no cinematic runs and no other window lies on top, so this window
    // does not close beneath another one.
    if (!Global::g_isCinematicRunning && isTopmost())
        onBackHomeClick();
}

void TopFlowerRewardLayer::onMenuKey()
{
    // The same conditions as for the back key, but this key also leads on to the home screen.
    if (!Global::g_isCinematicRunning && isTopmost())
        onNavigationClick();
}

void TopFlowerRewardLayer::onBackHomeClick()
{
    // The receiver of the notification may let go of the window; this reference keeps it alive for
    // the close() that follows.
    const Ref<TopFlowerRewardLayer> keep(this);
    mvc::send(ModuleNames::CHAT, ChatNotifications::HIDE_TOP_FLOWER_REWARD_LAYER, *this);
    close();
}

void TopFlowerRewardLayer::onNavigationClick()
{
    const Ref<TopFlowerRewardLayer> keep(this);
    // The mediator forgets the window as it would on closing.
    mvc::send(ModuleNames::CHAT, ChatNotifications::HIDE_TOP_FLOWER_REWARD_LAYER, *this);
    // The window is closed before home is asked for, so it is no longer open when the screens
    // change. The reference taken above still covers the rest of the method.
    close();
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
