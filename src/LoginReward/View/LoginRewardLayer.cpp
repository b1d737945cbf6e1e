/*
 * Builds the window that lists the login rewards and sends the player's claims. LoginRewardLayer
 * creates a table and gives each row its index and the reward type; the row fills itself from the
 * reward table and takes its claim state from LoginRewardProxy. A claim is marked in the proxy as
 * soon as the request is accepted for sending, and the old state is kept at hand to undo it.
 */
#include "LoginReward/View/LoginRewardLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/RowList.h"
#include "Common/Util/AtlasPlaces.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "LoginReward/LoginRewardNotifications.h"
#include "LoginReward/Model/LoginRewardProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"
#include "proto/reward.h"

#include <charconv>

using namespace engine;
using ombrel_kbr::textOf;

namespace {

// A row's index is also its day: 0 is the banner, 1 to 7 are the days and 8 is the closing
// picture, nine rows in all.
constexpr int kBannerRow = 0, kClosingRow = LoginRewardProxy::kDaysPerPeriod + 1, kRowCount = kClosingRow + 1;
constexpr int kRowIdsPerType = 1000;
/// The rows of the table whose first reward is shown off.
constexpr int kFeaturedRowIds[] = {2, 7};

/// Shows only the upper part of its last row.
class LoginRewardTableView : public RowList<LoginRewardItemLayer> {
public:
    using RowList::RowList;

    void setMaxContainerOffset(Vec2 offset) { m_maxOffset = offset; }
    Vec2 maxContainerOffset() const override { return m_maxOffset; }

private:
    Vec2 m_maxOffset;
};

// The mediator answers this with REFRESH_REWARD, which refreshes the button on the home screen.
// The window itself goes only through close().
void hideReward()
{
    mvc::send(ModuleNames::LOGIN_REWARD, LoginRewardNotifications::HIDE_REWARD);
}

std::string backgroundOf(int row)
{
    return fmt::format("UI/all_bg/login_reward_bg_{}.jpg", row);
}

// A fragment is looked up as the card with the same id, and the translated word for a fragment is
// added to the card's name. Other kinds than the five tested here, and ids without a look, give an
// empty name.
std::string _getItemName(int kind, int id)
{
    using namespace qv_proto;
    const bool isFragment = kind == GOODS_KIND_CARD_FRAGMENT;
    if (!isFragment && kind != GOODS_KIND_MONEY && kind != GOODS_KIND_ITEM && kind != GOODS_KIND_CARD)
        return {};
    const auto look = GoodsLook::of(isFragment ? GOODS_KIND_CARD : kind, id);
    return look ? look->name + (isFragment ? tr("fragment", "common") : "") : "";
}

// "ff7f00" gives 0xFF7F00. White stays for an empty text, for one longer than six characters, such
// as "#ff7f00", and for one that does not start with a hex digit, since from_chars then leaves the
// value alone.
Color _convertColor(std::string_view rrggbb)
{
    std::uint32_t value = 0xFFFFFF;
    if (rrggbb.size() <= 6)
        std::from_chars(rrggbb.data(), rrggbb.data() + rrggbb.size(), value, 16);
    return Color::hex(value);
}

} // namespace

// The views own no text, so a Reward is only good for the showReward() call it is built for.
struct LoginRewardItemLayer::Reward {
    int kind;
    int id;
    int quantity;
    std::string_view color;
    std::string_view icon;
};

Ref<LoginRewardItemLayer> LoginRewardItemLayer::createLayer()
{
    return readLayout<LoginRewardItemLayer>("login_reward_item.ccbi");
}

void LoginRewardItemLayer::bind(Binder& layout)
{
    layout.member("section", m_section);
    layout.member("content", m_content);
    layout.member("background", m_background);
    layout.member("topLabel", m_topLabel);
    layout.member("acceptedIcon", m_acceptedIcon);
    layout.member("acceptBtn", m_acceptBtn);
    layout.members("itemContent{}", m_itemContents);
    layout.members("itemName{}", m_itemNames);
    layout.members("itemQuantity{}", m_itemQuantities);
    layout.members("itemIcon{}", m_itemIcons);
    layout.member("spNameBg1", m_spNameBg1);
    layout.member("spIconBg2", m_spIconBg2);
    layout.selector("acceptBtnOnClick", &LoginRewardItemLayer::_acceptBtnOnClick);
}

void LoginRewardItemLayer::setData(int index, int type)
{
    m_day = index;
    const bool isDay = index != kBannerRow && index < kClosingRow;
    // Type 0 hides both parts; otherwise exactly one of them shows. Both are set each time, as the
    // row may have held another index before.
    m_content->setVisible(type != 0 && isDay);
    m_section->setVisible(type != 0 && !isDay);
    // Type 0 must not get as far as showDay(), where day 3 would ask for table row -997.
    if (type == 0 || !(isDay ? showDay(type) : showSection(type)))
        hideReward();
}

bool LoginRewardItemLayer::showSection(int type)
{
    // The closing picture is numbered on from the days' backgrounds, as 8, and is the same for all
    // types.
    return m_section->setImage(m_day == kBannerRow ? fmt::format("UI/all_bg/login_reward_ads_{}.jpg", type)
                                                   : backgroundOf(kClosingRow));
}

bool LoginRewardItemLayer::showDay(int type)
{
    // Comes before the lookup, so button and icon are right even when the table has no such row.
    showClaimState();
    // Each type has its own block of a thousand ids: day 3 of type 2 is row 1003.
    const auto* row = configRow<qv_res::LoginRewardConfig>((type - 1) * kRowIdsPerType + m_day);
    if (!row)
        return false;
    m_topLabel->setText(textOf(row->name));

    // The chain stops at the first picture that cannot be set, and the slots after it are not
    // filled in this call.
    const bool isWhole = m_background->setImage(backgroundOf(m_day)) &&
                         showReward(0, {row->itemType1, row->itemID1, row->itemQuantity1, textOf(row->itemColor1),
                                        textOf(row->itemIcon1)}) &&
                         showReward(1, {row->itemType2, row->itemID2, row->itemQuantity2, textOf(row->itemColor2),
                                        textOf(row->itemIcon2)}) &&
                         showReward(2, {row->itemType3, row->itemID3, row->itemQuantity3, textOf(row->itemColor3),
                                        textOf(row->itemIcon3)});

    // Whole ids are compared, so days 2 and 7 of type 1 match, but day 2 of type 2, with id 1002,
    // does not.
    const bool isFeatured = std::ranges::count(kFeaturedRowIds, +row->id) > 0;
    m_spIconBg2->setVisible(isFeatured);
    m_spNameBg1->setVisible(isFeatured);
    // Must follow showReward(), which gives the name the colour from the table.
    if (isFeatured)
        m_itemNames.front()->setColor(colors::White);
    return isWhole;
}

bool LoginRewardItemLayer::showReward(int slot, const Reward& reward)
{
    // A slot without an id is hidden and still counts as filled, so a day may have fewer than
    // three rewards.
    m_itemContents[slot]->setVisible(reward.id > 0);
    if (reward.id <= 0)
        return true;
    m_itemNames[slot]->setText(_getItemName(reward.kind, reward.id));
    m_itemNames[slot]->setColor(_convertColor(reward.color));
    m_itemQuantities[slot]->setText(fmt::format("x{}", reward.quantity));
    return m_itemIcons[slot]->setImage(fmt::format("icon/item/{}.png", reward.icon));
}

// With 3 days reached and only day 1 claimed, day 1 shows the icon, days 2 and 3 an active button,
// and day 4 a disabled one.
void LoginRewardItemLayer::showClaimState()
{
    const auto& rewards = proxy<LoginRewardProxy>();
    const bool isReached = m_day <= rewards.getDayCount();
    const bool isClaimed = isReached && rewards.isDoneByDay(m_day);
    m_acceptBtn->setVisible(!isClaimed);
    m_acceptBtn->setEnabled(isReached && !isClaimed);
    m_acceptedIcon->setVisible(isClaimed);
}

void LoginRewardItemLayer::_acceptBtnOnClick()
{
    auto& rewards = proxy<LoginRewardProxy>();
    // The state is copied before setStateByDay() changes it, so the undo brings back the bits as
    // they were before this claim.
    const auto unclaim = [this, type = rewards.getType(), days = rewards.getDayCount(), state = rewards.getState()] {
        proxy<LoginRewardProxy>().updateData(type, days, state);
        showClaimState();
    };
    if (!m_claiming.send<qv_proto::GetLoginRewardReq, qv_proto::GetLoginRewardAck>(
            [day = m_day] { return NetRequest::sendGetLoginRewardReq(static_cast<std::uint8_t>(day)); }, unclaim))
        return;
    // Marked without waiting for the answer, so the button goes at once. If nothing was sent, the
    // return above leaves the day open.
    rewards.setStateByDay(m_day);
    showClaimState();
}

Ref<LoginRewardLayer> LoginRewardLayer::createLayerWithRewardType(int type)
{
    const auto window = readLayout<LoginRewardLayer>("login_reward_main.ccbi");
    // This row is made only to measure the size of a cell.
    const auto row = LoginRewardItemLayer::createLayer();
    if (!window || !row)
        return nullptr;
    // Type and cell size must be set before addList(), which copies the type into the table's fill
    // function and computes its offsets from the height.
    window->m_type = type;
    window->m_cellSize = row->contentSize();
    window->m_titleBar->setImage(fmt::format("UI/all_string/biaoti_login_reward_{}.png", type));
    window->addList();
    return window;
}

void LoginRewardLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("titleBar", m_titleBar);
    layout.member("itemsContainer", m_itemsContainer);
    layout.selector("closeBtnOnClick", &LoginRewardLayer::close);
}

void LoginRewardLayer::addList()
{
    constexpr float kHiddenShareOfLastRow = 0.575f;
    const auto list =
        make<LoginRewardTableView>(m_cellSize, &LoginRewardItemLayer::createLayer,
                                   [type = m_type](LoginRewardItemLayer& row, int index) { row.setData(index, type); });
    // An offset of 0 would show the last row in full. With rows 200 high, scrolling ends at -115,
    // and 85 of the closing picture is seen.
    list->setMaxContainerOffset({0, -m_cellSize.height * kHiddenShareOfLastRow});
    list->placeIn(m_itemsContainer);
    list->showRowsFromTop(kRowCount);

    // The latest day that can be claimed must be in sight.
    const int rowsToShow = proxy<LoginRewardProxy>().getLastUndoneDay() + 1;
    // If day 5 is the latest open one, six rows count with the banner. At 200 each they need 1200;
    // in a view of 900 the offset becomes -600, which leaves the last three rows below the edge
    // and puts day 5 at the bottom. If the rows fit, the list stays at its top.
    if (rowsToShow * m_cellSize.height > list->viewSize().height)
        list->setContentOffset({0, (rowsToShow - kRowCount) * m_cellSize.height});
}

void LoginRewardLayer::onEnter()
{
    PopupLayer::onEnter();
    // While this is set, the mediator opens no second window.
    LoginRewardProxy::isShow = true;
    // The rows' pictures are drawn in every frame from the next on: drawn from their own textures until they earned
    // their places, they had cost the window's first frames 44 draw calls, then 24.
    prepareAtlasPlaces(*this);
}

void LoginRewardLayer::onExit()
{
    PopupLayer::onExit();
    LoginRewardProxy::isShow = false;
}

void LoginRewardLayer::close()
{
    hideReward();
    PopupLayer::close();
}
