/*
 * Runs the invitation screen, where the player claims milestone rewards, enters an inviter's code
 * and looks through invited players, together with the mediator that opens it. Opening sends
 * requests. The milestone list comes in through updateData, which rebuilds m_rows, while the other
 * two tabs are drawn from ShareProxy when a notification makes the mediator call refreshUI.
 * refreshUI goes by which page is visible, so a tab has to be shown before it is refreshed. The
 * mediator holds the screen weakly, and the screen withdraws itself in onExit.
 */
#include "System/View/RecommendRewardLayer.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/NumericComponent.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Find.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/LastOnline.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Friend/Model/FriendProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/HintProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/ShareProxy.h"
#include "System/SystemNotifications.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/render/TextureCache.h"
#include "engine/widget/EditBox.h"
#include "net/service/NetRequest.h"
#include "platform/PlatformAPI.h"
#include "proto/Codes.h"
#include "proto/friend.h"
#include "res/goods.h"
#include "res/reward.h"

#include <charconv>

using namespace engine;
using namespace qv_proto;

namespace {

constexpr float kRowGap = 22;
constexpr int kTabTouchPriority = -10;
constexpr int kTableTouchPriority = std::numeric_limits<int>::min() + 2;
constexpr int kInviteeListTouchPriority = std::numeric_limits<int>::min() + 1;
constexpr int kIconTouchPriority = -120;
constexpr int kResetBoxPriority = -10, kResetBoxButtonPriority = -11;
constexpr int kInviteeNumZ = 1000;
// At 13 digits a typed code stays far below the limit of 64 bits, which has 20. parseInviterCode
// checks for overflow all the same, since it takes any text.
constexpr std::size_t kMostCodeCharacters = 13;
// Caps the number on the login reward hint, not the count that the model keeps.
constexpr int kMostLoginRewards = 2;
constexpr int kLineTag = 1666;

constexpr int kPrizeMoney = 1, kPrizeGoods = 2, kPrizeCard = 4, kPrizeGift = 5;
constexpr int kEnergy = 1;
constexpr int kEnergyOfAPull = 10; ///< How much room the question assumes a pull of energy needs.
// Avatar ids up to 10999 are replaced by 11001 when an invitee is drawn, while 11000 and above
// pass unchanged.
constexpr int kFirstAvatar = 11001, kLastOldAvatar = 10999;
constexpr int kHighestVip = 20, kRedVipAbove = 8;

constexpr std::string_view kLineEnergyNormal = "UI/share/sr_invitee_pull_tili_0.png";
constexpr std::string_view kLineEnergyPressed = "UI/share/sr_invitee_pull_tili_1.png";
constexpr std::string_view kLinePearlNormal = "UI/share/sr_invitee_pull_dizhu_0.png";
constexpr std::string_view kLinePearlPressed = "UI/share/sr_invitee_pull_dizhu_1.png";

ShareProxy& share()
{
    return proxy<ShareProxy>();
}

void tutorialTouch()
{
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_ACTION, CinematicVO(CinematicEvent::Touch));
}

/// The name and icon of what a milestone reward gives.
GoodsLook lookOfPrize(const qv_res::RecommendRewardConfig& row)
{
    // What prizeItem means depends on prizeType: a goods id, a gift id, a kind of money or a card
    // id. An unknown type or a row that is not found leaves the look blank, so the reward is still
    // listed, without name or icon.
    GoodsLook look;
    switch (row.prizeType) {
    case kPrizeGoods:
        if (const auto* goods = configRow<qv_res::Goods>(row.prizeItem))
            look = GoodsLook{.name = std::string(ombrel_kbr::textOf(goods->name)),
                             .icon = fmt::format("icon/item/{}.png", ombrel_kbr::textOf(goods->img))};
        break;
    case kPrizeGift:
        if (const auto* gift = configRow<qv_res::Gifts>(row.prizeItem))
            look = GoodsLook{.name = std::string(ombrel_kbr::textOf(gift->name)),
                             .icon = fmt::format("icon/item/{}.png", ombrel_kbr::textOf(gift->img))};
        break;
    case kPrizeMoney:
        // Kinds of money outside silver to gold get no look. Inside the range, whatever is not
        // gold takes the yinbi icon.
        if (row.prizeItem >= MONEY_SILVER && row.prizeItem <= MONEY_GOLD) {
            look.icon = row.prizeItem == MONEY_GOLD ? "icon/item/zijing.png" : "icon/item/yinbi.png";
            look.name = tr(fmt::format("money_{}", row.prizeItem), "common");
        }
        break;
    case kPrizeCard: {
        look.icon = fmt::format("icon/item/card_{}.png", row.prizeItem);
        // Loading doubles as the test for whether the card has a picture of its own. If it has
        // none, the common card picture stands in, and the name is still looked up by the card's
        // id.
        if (!TextureCache::instance().loadIfPresent(look.icon))
            look.icon = "allinternal/common/common_card.png";
        if (const CardInfo* card = proxy<ConfigProxy>().cardInfo(row.prizeItem))
            look.name = card->name;
        break;
    }
    }
    return look;
}

/// The first row whose code is the entry's, in key order.
const qv_res::RecommendRewardConfig* rowWithCode(int code)
{
    // A linear search, because codeID is not the key of the table. The result points into the
    // table itself, and null means that no row carries the code.
    for (const qv_res::RecommendRewardConfig& row : configTable<qv_res::RecommendRewardConfig>())
        if (row.codeID == code)
            return &row;
    return nullptr;
}

// Joins the server's entry with its config row. Nothing comes back if the code has no row or if
// ShareProxy::claimable gives no value, and updateData then leaves the reward out. A claimable
// count of 0 is different: that reward stays listed, with its button disabled.
std::optional<ItemData> rewardRow(const InviteRewardItem& entry)
{
    const auto* row = rowWithCode(entry.id);
    if (!row)
        return std::nullopt;
    const auto claimable = ShareProxy::claimable(entry, *row);
    if (!claimable)
        return std::nullopt;
    const GoodsLook look = lookOfPrize(*row);
    // The claims left are worked out in 64 bits before they are narrowed: with a maximum of 5 and
    // 2 already taken, 3 remain.
    return ItemData{.id = entry.id,
                    .iconPath = look.icon,
                    .title = std::string(ombrel_kbr::textOf(row->title)),
                    .name = look.name,
                    .desc = std::string(ombrel_kbr::textOf(row->desc)),
                    .descMode = ItemData::DescMode::Rich,
                    .claimable = *claimable,
                    .enabled = true,
                    .prizeNum = row->prizeNum,
                    .humanNum = row->humanNum,
                    .remainingClaims = saturate(std::int64_t{row->getRewardMaxNum} - entry.get_reward_count),
                    .maxClaims = row->getRewardMaxNum};
}

/// The amount that a reward shows.
int amountOf(const GoodsMiniInfo& reward)
{
    // goods_type tells which member of the union is filled, so it must be checked before either is
    // read. Any other type counts as 0.
    if (reward.goods_type == REWARD_SPECIAL)
        return reward.goods_union.special.real_get_count;
    if (reward.goods_type == REWARD_NORMAL)
        return reward.goods_union.normal.item_count;
    return 0;
}

} // namespace

// A reward by milestone

void RecommendRewardItem::bind(Binder& layout)
{
    layout.member("iconBtn", m_iconBtn);
    layout.member("root", m_root);
    layout.member("contentLabel", m_contentLabel);
    layout.member("titleLabel", m_titleLabel);
    layout.member("numLabel", m_numLabel);
    layout.member("rewardNumLabel", m_rewardNumLabel);
    layout.member("getRewardLabel", m_getRewardLabel);
    layout.member("getBtn", m_getBtn);
    layout.member("icon", m_icon);
    m_desc.bind(layout, "descLabel");
    layout.selector("onIconClick", [] {});
    layout.selector("onGetClick", &RecommendRewardItem::onGetClick);
}

void RecommendRewardItem::onEnter()
{
    TableViewCell::onEnter();
    m_iconBtn->setTouchPriority(kIconTouchPriority);
}

void RecommendRewardItem::setData(const ItemData& data)
{
    m_data = data;
    m_titleLabel->setText(data.title);
    // Descriptions go through the rich text widget, unlike the title and the name, which are plain
    // labels.
    m_desc.show(data.desc);
    GoodsLook::showIcon(m_icon, data.iconPath);
    m_contentLabel->setText(data.name);
    m_rewardNumLabel->setText(fmt::format(" X {}", data.prizeNum));
    // The amount follows directly after the name, so the name's text must be set first: its width
    // decides where the amount starts. A name at x 100 that is 80 wide puts the amount at 180.
    m_rewardNumLabel->setPositionX(m_contentLabel->position().x + m_contentLabel->contentSize().width);
    m_numLabel->setText(std::to_string(data.claimable));
    // With nothing to claim, the button stays in place but disabled, and its caption and count are
    // hidden. Both states are set every time, because a row may have shown another reward before.
    const bool canClaim = data.claimable > 0;
    m_getBtn->setEnabled(canClaim);
    m_getRewardLabel->setVisible(canClaim);
    m_numLabel->setVisible(canClaim);
}

void RecommendRewardItem::onGetClick()
{
    // The id travels as 16 bits, so reward codes have to fit into 0 to 65535. The row itself is
    // not changed here; a new list through updateData does that.
    NetRequest::sendGetMyInviteRewardReq(static_cast<std::uint16_t>(m_data.id));
    tutorialTouch();
}

// The reset box

Ref<RecommendResetBoxLayer> RecommendResetBoxLayer::Create()
{
    return readLayout<RecommendResetBoxLayer>(kLayout);
}

void RecommendResetBoxLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("back", m_back);
    layout.member("backSprite", m_backSprite);
    layout.member("yesButton", m_yesButton);
    layout.member("noButton", m_noButton);
    layout.member("lbResetCost", m_lbResetCost);
    layout.selector("onYesButtonClick", &RecommendResetBoxLayer::onYesButtonClick);
    layout.selector("onNoButtonClick", [this] { close(); });
}

void RecommendResetBoxLayer::onEnter()
{
    PopupLayer::onEnter();
    setTouchPriority(kResetBoxPriority);
    m_yesButton->setTouchPriority(kResetBoxButtonPriority);
    m_noButton->setTouchPriority(kResetBoxButtonPriority);
    // The fee is read from the model when the box opens, so it must be there by then. A later
    // change does not alter an open box.
    m_lbResetCost->setText(std::to_string(share().m_resetFee));
}

void RecommendResetBoxLayer::onYesButtonClick()
{
    // Sends the request and closes without waiting for the answer. The input row is put back by
    // resetInviter, not from here.
    NetRequest::sendResetInviterReq();
    close();
}

// The screen

Ref<RecommendRewardLayer> RecommendRewardLayer::Create()
{
    return readLayout<RecommendRewardLayer, RecommendRewardItem>(kLayout);
}

std::optional<std::uint64_t> RecommendRewardLayer::parseInviterCode(std::string_view typed)
{
    // The digit check comes first because from_chars would stop at the first other character and
    // still report success for what came before it.
    if (typed.empty() || !std::ranges::all_of(typed, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t code = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), code);
    // Refuses numbers too large for 64 bits, and 0, which updateData takes to mean that there is
    // no inviter. Leading zeros are dropped: "0042" gives 42, while "000" gives nothing.
    if (error != std::errc() || end != typed.data() + typed.size() || code == 0)
        return std::nullopt;
    return code;
}

void RecommendRewardLayer::bind(Binder& layout)
{
    layout.selector("onHomeClick", [this] { goBack(); });
    layout.selector("onChangeClick", [this] { navigate(); });
    layout.member("inputLabel", m_inputLabel);
    layout.member("input", m_input);
    layout.member("okBtn", m_okBtn);
    layout.member("resetBtn", m_resetBtn);
    layout.member("rectNode", m_rectNode);
    layout.member("tab1", m_tab1);
    layout.member("tab2", m_tab2);
    layout.member("tab3", m_tab3);
    layout.member("item", m_item);
    layout.member("zaphNumber", m_zaphNumber);
    layout.member("recommendNum", m_recommendNum);
    layout.member("shareBtn", m_shareBtn);
    layout.member("scrollBar", m_scrollBar);
    layout.member("rcmListScrollbar", m_rcmListScrollbar);
    layout.member("ndTabRect", m_ndTabRect);
    layout.member("ndTab1", m_ndTab1);
    layout.member("ndTab2", m_ndTab2);
    layout.member("ndTab3", m_ndTab3);
    layout.member("ndInviterRewardBubble", m_ndInviterRewardBubble);
    layout.member("ndInviteeRewardBubble", m_ndInviteeRewardBubble);
    layout.member("ndInviteStatusBubble", m_ndInviteStatusBubble);
    layout.member("lbEmptyTips", m_lbEmptyTips);
    layout.member("friendNumLabel", m_friendNumLabel);
    layout.member("ndRewardLevelUp", m_ndRewardLevelUp);
    layout.member("spTianZhuGlowEffect", m_spTianZhuGlowEffect);
    layout.member("lbRewardLevelUpCount", m_lbRewardLevelUpCount);
    layout.member("ndInviteeNum", m_ndInviteeNum);
    layout.member("recommendOther", m_recommendOther);
    layout.member("descNode", m_descNode);
    layout.selector("onClickMusic", [] {});
    layout.selector("onOKClick", &RecommendRewardLayer::onOKClick);
    // Asks in the box first; the reset request goes out from its yes button.
    layout.selector("onResetClick", [this] {
        if (const auto box = RecommendResetBoxLayer::Create())
            box->open();
    });
    layout.selector("onShareClick", [] { mvc::send(ModuleNames::SYSTEM, SystemNotifications::RECOMMEND_SHARE); });
    layout.selector("onClick_Tab1", [this] { _showTab(kRewards); });
    layout.selector("onClick_Tab2", [this] { _showTab(kFromInviter); });
    // The third tab has a handler of its own, because its list must be built before the page is
    // shown for the first time.
    layout.selector("onClick_Tab3", &RecommendRewardLayer::onClickTab3);
    layout.selector("onClick_GetLevelUpReward", [] {
        // Pulled rewards leave empty places behind, so the first is not always the one shown.
        if (const int first = share().firstInviterReward(); first >= 0)
            NetRequest::sendSRPullInviterRewardReq(static_cast<std::uint8_t>(first));
    });
}

void RecommendRewardLayer::onLoaded()
{
    m_ndInviteeRewardBubble->addHintKeys({"SR_INVITEE_REWARD_COUNT"});
    m_ndInviterRewardBubble->addHintKeys({"SR_INVITER_REWARD_COUNT"});
    m_ndInviteStatusBubble->addHintKeys({"SR_INVITE_STATUS"});

    // Rows are drawn from m_rows by index without a bounds check, so showRows must be given the
    // size of m_rows, and again whenever the vector is rebuilt.
    m_table =
        make<RowList<RecommendRewardItem>>(m_item->contentSize(), RecommendRewardItem::kLayout,
                                           [this](RecommendRewardItem& row, int index) { row.setData(m_rows[index]); });
    m_table->setVerticalFillOrder(FillOrder::BottomUp);
    m_table->setRowGap(kRowGap);
    m_table->placeIn(m_rectNode, m_scrollBar);
    m_table->setTouchPriority(kTableTouchPriority);
    // The item in the layout is a sample. Its size sets the row height here and in updateData, and
    // it is not shown itself.
    m_item->setVisible(false);

    m_input->setMaxLength(kMostCodeCharacters);
    m_input->setInputMode(InputMode::Digits);
    m_input->setReturnType(ReturnKey::Done);
    // The label lies over the input as its prompt and also shows the inviter. It gives way while
    // the player types and returns if the box is left empty.
    m_input->editingBegan.connect(this, [this](EditBox*) { m_inputLabel->setVisible(false); });
    m_input->editingEnded.connect(this, [this](EditBox* box) {
        // Once inputDisable has hidden the box, the label shows the inviter, and a late end of
        // editing must not hide it.
        if (box->isVisible())
            m_inputLabel->setVisible(box->text().empty());
    });
}

void RecommendRewardLayer::onEnter()
{
    GameScreen::onEnter();
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Invitations);
    // Whether there is an inviter to reset is not known until the list arrives, so the button
    // stays hidden until updateData decides.
    m_resetBtn->setVisible(false);
    _showTab(kRewards);
    m_shareBtn->setEnabled(PlatformAPI::instance().isAvailable(FunctionType::Share));
    NetRequest::sendGetMyInviteListReq();
    for (Button* tab : {m_tab1.get(), m_tab2.get(), m_tab3.get()})
        tab->setTouchPriority(kTabTouchPriority);
    m_ndInviteeNum->setZOrder(kInviteeNumZ);
}

void RecommendRewardLayer::onExit()
{
    // Done on leaving, so that the mediator stops sending refreshes to a screen that is no longer
    // shown.
    mediator<RecommendMediator>().forget(this);
    GameScreen::onExit();
}

void RecommendRewardLayer::goBack()
{
    PageStackManager::instance().popPage();
}

void RecommendRewardLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void RecommendRewardLayer::onOKClick()
{
    // "12a" or "+86" would be read as another code, or as none.
    const auto code = parseInviterCode(m_input->text());
    // An empty box is ignored silently; any other text that is not a valid code gets a message.
    if (!code) {
        if (!m_input->text().empty())
            floatRefusal(tr("invalidCode", "zaphInvite"));
        return;
    }
    // Kept before sending, so the code is already in the model when the answer comes. The label
    // then shows the code with a dash where showInviter later puts the name.
    share().m_pendingInviterCode = *code;
    if (NetRequest::sendInviterReq(*code))
        m_inputLabel->setText(fmt::format("{}(  -  )", *code));
}

void RecommendRewardLayer::onClickTab3()
{
    // Built on the first visit and kept afterwards. It has to exist before _showTab, whose
    // refreshUI fills the list just when there is one.
    if (!m_inviteeList) {
        // The list is placed by its corner, the area by its anchor.
        const Vec2 corner = m_ndTabRect->position() - m_ndTabRect->anchorInPoints();
        m_inviteeList = RecommenderListLayer::create(corner, m_ndTabRect->contentSize(), m_rcmListScrollbar);
        m_ndTab3->addChild(m_inviteeList);
    }
    _showTab(kInvitees);
}

// Tabs count from 1 and the arrays from 0, hence the tab - 1 below. The two arrays must keep the
// same order, so that a tab and its page share an index.
void RecommendRewardLayer::_showTab(EInviteTabDef tab)
{
    const std::array tabs{m_tab1.get(), m_tab2.get(), m_tab3.get()};
    const std::array pages{m_ndTab1.get(), m_ndTab2.get(), m_ndTab3.get()};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The open tab is marked by being disabled, which also keeps it from being tapped again.
        // Greying is turned off so that it does not look unavailable.
        tabs[i]->setGreyWhenDisabled(false);
        tabs[i]->setEnabled(true);
        pages[i]->setVisible(false);
    }
    tabs[tab - 1]->setEnabled(false);
    pages[tab - 1]->setVisible(true);
    if (tab == kRewards)
        m_table->setVisible(true);
    // Comes last, because refreshUI decides what to fill by looking at which page is visible.
    refreshUI();
}

// The page of milestone rewards is not handled here, since its rows come from updateData. The list
// of invitees may still be missing if the third tab has not been opened.
void RecommendRewardLayer::refreshUI()
{
    if (m_ndTab2->isVisible())
        showInviterReward();
    if (m_ndTab3->isVisible()) {
        m_lbEmptyTips->setVisible(share().m_inviteeCount < 1);
        m_friendNumLabel->setText(std::to_string(share().m_inviteeCount));
        if (m_inviteeList)
            m_inviteeList->refreshUI();
    }
}

void RecommendRewardLayer::showInviterReward()
{
    // A negative index means that no reward is waiting, and the whole block is hidden.
    const int first = share().firstInviterReward();
    m_ndRewardLevelUp->setVisible(first >= 0);
    if (first < 0)
        return;
    m_lbRewardLevelUpCount->setText(std::to_string(amountOf(share().m_inviterRewards[first])));
    // This runs on each refresh of the open tab, so the running loop is stopped first, or a second
    // one would be added on top. Stopping can leave the glow half faded, which is why scale and
    // opacity are set again.
    m_spTianZhuGlowEffect->stopAllActions();
    m_spTianZhuGlowEffect->setScale(1.5f);
    m_spTianZhuGlowEffect->setOpacity(255);
    // Each round enlarges the glow while it fades out, then the call restores scale 1.5 and full
    // opacity for the next. The call holds the sprite weakly, since an owning reference inside the
    // sprite's own action would keep the sprite alive.
    m_spTianZhuGlowEffect->runAction(act::forever(act::sequence({
        act::spawn(
            {act::eased(act::scaleTo(0.5f, 2.0f), ease::out(1.5f)), act::eased(act::fadeOut(2.5f), ease::sineOut)}),
        act::call([glow = Weak<Sprite>(m_spTianZhuGlowEffect)] {
            if (glow) {
                glow->setScale(1.5f);
                glow->setOpacity(255);
            }
        }),
    })));
}

void RecommendRewardLayer::updateData(const GetMyInviteListAck& list)
{
    m_rows.clear();
    m_zaphNumber->setText(fmt::format("{}", list.invcode));
    m_recommendNum->setText(std::to_string(list.invitee_count));
    g_invcode = list.invcode;

    // All three controls are switched off first, and then one branch turns on what it needs: the
    // reset button when there is an inviter, or the input and OK button when the code is 0.
    m_resetBtn->setVisible(false);
    m_okBtn->setVisible(false);
    m_input->setEnabled(false);
    if (list.inviter_code != 0) {
        m_resetBtn->setVisible(true);
        // The list brings the inviter's code but not the name, so the name is searched for and the
        // label shows a dash until then.
        searchInviter(list.inviter_code);
        m_inputLabel->setText(fmt::format("{}(  -  )", list.inviter_code));
        m_inputLabel->setVisible(true);
    } else {
        m_okBtn->setVisible(true);
        m_input->setEnabled(true);
    }

    for (const InviteRewardItem& entry : list.each_invite_reward_list())
        if (auto row = rewardRow(entry))
            m_rows.push_back(std::move(*row));
    // The stable second sort keeps the descending ids among rows with equal counts. Since the
    // table fills from the bottom, the last row ends up on top: ids 1, 2 and 3 with counts 2, 0
    // and 0 are stored as 3, 2, 1 and read 1, 2, 3 downwards.
    std::ranges::sort(m_rows, std::greater<>(), &ItemData::id);
    std::ranges::stable_sort(m_rows, std::less<>(), &ItemData::claimable);

    m_table->showRows(m_rows.size());
    // The gaps count too, or the last row could lie out of reach of a list that does not scroll.
    const float rowsHeight = m_rows.size() * (m_item->contentSize().height + kRowGap) - kRowGap;
    // Rows 100 high with gaps of 22 make 3 * 122 - 22 = 344 for three, which scrolls in an area of
    // 300 but not in one of exactly 344. An empty list gives -22 and so does not scroll.
    const bool scrolls = rowsHeight > m_rectNode->contentSize().height;
    m_table->setTouchEnabled(scrolls);
    m_scrollBar->setVisible(scrolls);
}

void RecommendRewardLayer::searchInviter(std::uint64_t code)
{
    // The search goes by name, with the digits of the code written into the name field. The rest
    // of the context stays zeroed.
    ActorSearchCtx context{};
    ombrel_kbr::setText(context.name_ctx.name, fmt::format("{}", code));
    NetRequest::sendActorSearchReq(SEARCH_BY_NAME, context);
}

// Switches the row to showing an inviter. It reads m_inviterCode from the model, so that must be
// set before the call. resetInviter is the reverse, and whatever one of them hides or disables the
// other has to bring back.
void RecommendRewardLayer::inputDisable()
{
    m_input->setEnabled(false);
    m_input->setVisible(false);
    m_input->setText("");
    m_okBtn->setVisible(false);
    m_inputLabel->setVisible(true);
    m_resetBtn->setVisible(true);
    m_inputLabel->setText(fmt::format("{}(  -  )", share().m_inviterCode));
    searchInviter(share().m_inviterCode);
}

void RecommendRewardLayer::resetInviter()
{
    m_input->setVisible(true);
    m_input->setText("");
    m_okBtn->setEnabled(true);
    m_input->setEnabled(true);
    m_inputLabel->setText(tr("pleaseInput", "zaphInvite"));
    m_inputLabel->setVisible(true);
    m_resetBtn->setVisible(false);
    m_okBtn->setVisible(true);
}

void RecommendRewardLayer::showInviter(std::string_view name)
{
    // Replaces the dash with the name. The code is taken from the model, not from the label.
    m_inputLabel->setText(fmt::format("{}({})", share().m_inviterCode, name));
}

// A line of the invitee list

Ref<RecommenderListItemLayer> RecommenderListItemLayer::createRecommenderListItemLayer()
{
    return readLayout<RecommenderListItemLayer>(kLayout);
}

void RecommenderListItemLayer::bind(Binder& layout)
{
    layout.member("clickButton", m_clickButton);
    layout.member("spAvatar", m_spAvatar);
    layout.member("lbName", m_lbName);
    layout.member("lbLevel", m_lbLevel);
    layout.member("lbGS", m_lbGS);
    layout.member("lbLastOnline", m_lbLastOnline);
    layout.member("vipSprite", m_vipSprite);
    layout.member("spVipLevel", m_spVipLevel);
    layout.member("btnGetReward", m_btnGetReward);
    layout.member("alFriendFlag", m_alFriendFlag);
    layout.member("addFriendButton", m_addFriendButton);
    layout.member("lbRewardCount", m_lbRewardCount);
    layout.selector("onClick_GetReward", &RecommenderListItemLayer::onClickGetReward);
    layout.selector("onAddFriendClick", &RecommenderListItemLayer::onAddFriendClick);
}

void RecommenderListItemLayer::onEnter()
{
    TableViewCell::onEnter();
    m_btnGetReward->setGreyWhenDisabled(true);
}

void RecommenderListItemLayer::setData(int row)
{
    // A row beyond the end of the model's list leaves the line as it was. From here on m_row is a
    // valid index, which showPull relies on when it reads the list without a check.
    const auto* line = elementAt(share().m_inviteeRows, row);
    if (!line)
        return;
    m_row = row;
    const InviteActorInfo& invitee = line->actor;
    m_actorId = invitee.actor_rid;
    // The actor id and reward index are copied into the line, as the clicks need them after this
    // call and must name the invitee that was drawn.
    m_rewardIndex = line->rewardIndex;
    showVip(invitee.vip_level);
    const int avatar = invitee.avatar <= kLastOldAvatar ? kFirstAvatar : invitee.avatar;
    // The line may still carry the head of the invitee it showed before, so the plain picture is
    // set before the new head is requested.
    m_spAvatar->setImage("UI/common/touxiang.png");
    CharacterSourceUtil::showHead(m_spAvatar, static_cast<std::uint32_t>(avatar));
    m_lbName->setText(ombrel_kbr::textOf(invitee.actor_name));
    m_lbLevel->setText(std::to_string(invitee.level));
    m_lbGS->setText(std::to_string(invitee.gear_score));
    m_lbLastOnline->setText(lastOnlineText(invitee.online_seconds));
    const bool isFriend = proxy<FriendProxy>().getFriendInfo(invitee.actor_rid) != nullptr;
    m_alFriendFlag->setVisible(isFriend);
    m_addFriendButton->setVisible(!isFriend);
    showPull();
}

void RecommenderListItemLayer::showVip(int level)
{
    m_spVipLevel->setVisible(false);
    // The layout's level sprite just marks the spot: the digits take over its position, scale and
    // parent. They are made once per line, or a reused line would pile up copies.
    if (!m_vipNumber) {
        m_vipNumber = NumericComponent::create(NumericComponent::kVipDigits);
        m_vipNumber->setPosition(m_spVipLevel->position());
        m_vipNumber->setScale(m_spVipLevel->scale());
        m_spVipLevel->parent()->addChild(m_vipNumber);
    }
    // Levels 1 to 20 are shown, and 0 or 21 hides both badge and number. The colour turns red from
    // 9 upwards, so 8 is still white.
    const bool shown = level >= 1 && level <= kHighestVip;
    m_vipSprite->setVisible(shown);
    m_vipNumber->setVisible(shown);
    const Color colour = level > kRedVipAbove ? colors::Red : colors::White;
    m_vipSprite->setColor(colour);
    m_vipNumber->setColor(colour);
    if (shown)
        m_vipNumber->setVlaue(level);
}

void RecommenderListItemLayer::showPull()
{
    // A line is reused for another, so each look sets everything that it shows.
    const auto& line = share().m_inviteeRows[m_row];
    // Cleared before any return below, because onClickGetReward uses it to decide whether to ask
    // first, and a value left by another invitee would mislead it.
    m_isEnergy = false;
    const auto look = [this](std::string_view normal, std::string_view pressed, bool enabled, int amount) {
        m_btnGetReward->setBackground(normal);
        m_btnGetReward->setBackground(pressed, ControlState::Highlighted);
        m_btnGetReward->setBackground(pressed, ControlState::Disabled);
        m_btnGetReward->setEnabled(enabled);
        m_lbRewardCount->setText(fmt::format("x{}", amount));
    };
    if (!line.reward) {
        look(kLineEnergyNormal, kLineEnergyPressed, false, 0);
        return;
    }
    const GoodsMiniInfo& reward = *line.reward;
    if (reward.goods_type == REWARD_SPECIAL) {
        // Among the special rewards energy alone can be pulled. Others show their amount on a
        // disabled button.
        m_isEnergy = reward.goods_union.special.item_ptt_id == kEnergy;
        look(kLineEnergyNormal, kLineEnergyPressed, m_isEnergy, reward.goods_union.special.item_count);
    } else if (reward.goods_type == REWARD_NORMAL) {
        // Normal rewards can be pulled when they are bag items; the amount is shown either way.
        const bool isBagGoods = reward.goods_union.normal.item_type == GOODS_KIND_ITEM;
        look(kLinePearlNormal, kLinePearlPressed, isBagGoods, reward.goods_union.normal.item_count);
    } else {
        look(kLineEnergyNormal, kLineEnergyPressed, false, 0);
    }
}

void RecommenderListItemLayer::onClickGetReward()
{
    if (m_isEnergy) {
        askBeforeEnergy();
        return;
    }
    // The index is sent as 8 bits, so it has to lie within 0 to 255.
    NetRequest::sendSRPullInviteeRewardReq(m_actorId, static_cast<std::uint8_t>(m_rewardIndex));
}

void RecommenderListItemLayer::askBeforeEnergy()
{
    const PlayerVO& me = proxy<PlayerProxy>().player();
    // Negative when the player already holds more energy than the maximum, for instance -20 at 120
    // of 100.
    const int room = me.m_energyMax - me.m_energy;
    // The line may show another invitee by the time the answer comes, so the question keeps its own.
    const auto pull = [actorId = m_actorId, index = static_cast<std::uint8_t>(m_rewardIndex)] {
        NetRequest::sendSRPullInviteeRewardReq(actorId, index);
    };
    if (room >= kEnergyOfAPull) {
        pull();
        return;
    }
    if (!StringSetting::instance().hasString("FullEnergyTips", "share"))
        return;
    // The question names the energy that still fits and the part that would be lost. At 95 of 100
    // that is 5 and 5; at 120 of 100 the room is raised to 0, giving 0 and 10.
    const int left = std::max(room, 0);
    askYesNo(tr("FullEnergyTips", "share", left, kEnergyOfAPull - left), this, pull);
}

void RecommenderListItemLayer::onAddFriendClick()
{
    NetRequest::sendFriendAddReq(m_actorId);
}

// The invitee list

Ref<RecommenderListLayer> RecommenderListLayer::create(Vec2 position, Size size, ScrollBarLayer* bar)
{
    auto layer = make<RecommenderListLayer>();
    layer->setAnchor({0, 0});
    layer->setPosition(position);
    layer->setContentSize(size);
    // This line is made to measure the row size and is not added to the list. If its layout cannot
    // be read, rows take the full width and a height of 120.
    const auto sample = RecommenderListItemLayer::createRecommenderListItemLayer();
    const Size cell = sample ? sample->contentSize() : Size{size.width, 120};
    layer->m_table = make<RowList<RecommenderListItemLayer>>(
        cell, [] { return RecommenderListItemLayer::createRecommenderListItemLayer(); },
        [](RecommenderListItemLayer& line, int row) {
            line.setTag(kLineTag);
            line.setData(row);
        });
    layer->m_table->placeIn(layer, bar);
    layer->m_table->setTouchPriority(kInviteeListTouchPriority);
    return layer;
}

void RecommenderListLayer::refreshUI()
{
    // The lines read the model by row number, so passing its current size is enough to redraw
    // them; no data is handed over.
    m_table->showRows(proxy<ShareProxy>().m_inviteeRows.size());
}

// The mediator

RecommendMediator::RecommendMediator()
{
    on(SystemNotifications::SHOW_RECOMMEND_LAYER, [this](const mvc::Notification&) {
        // A screen that is still open is removed before the new one is made, so two are not open
        // at once.
        if (m_layer)
            m_layer->removeFromParent();
        const auto layer = RecommendRewardLayer::Create();
        if (!layer)
            return;
        // Stored before the scene changes and the requests go out, so that refreshes caused by
        // their answers find the new screen.
        m_layer = layer;
        changeScene(layer, RecommendRewardLayer::kLayout);
        NetRequest::sendSRGetInviteeRewardLstReq();
        NetRequest::sendSRGetInviterRewardLstReq();
    });
    on(SystemNotifications::UPDATE_INVITEE_LIST, [this](const mvc::Notification&) {
        ShareProxy& model = share();
        // The login reward count cannot exceed the number of invitees, so it is cut down in the
        // model, and the hint is capped separately. A count of 5 with 3 invitees is stored as 3
        // and hinted as 2.
        model.m_inviteeLoginRewardCount = std::min<int>(model.m_inviteeLoginRewardCount, model.m_inviteeList.count);
        proxy<HintProxy>().updateHint("srInviteeLoginReward",
                                      std::min(model.m_inviteeLoginRewardCount, kMostLoginRewards));
        refresh();
    });
    on(SystemNotifications::CMD_UPDATE_INVITE_REWARD_BUBBLE, [](const mvc::Notification&) {
        // These are the keys that the screen's bubbles listen to since onLoaded. The hints are
        // updated without touching the layer, so this works while the screen is closed too.
        auto& hints = proxy<HintProxy>();
        hints.updateHint("SR_INVITEE_REWARD_COUNT", share().m_inviteeRewardCount);
        hints.updateHint("SR_INVITER_REWARD_COUNT", share().m_inviterRewardCount);
    });
    on(SystemNotifications::CMD_UPDATE_INVITEE_REWARD_LAYER, [this](const mvc::Notification&) { refresh(); });
    on(SystemNotifications::CMD_UPDATE_INVITER_REWARD_LAYER, [this](const mvc::Notification&) { refresh(); });
}

void RecommendMediator::refresh()
{
    if (m_layer)
        m_layer->refreshUI();
}

void RecommendMediator::forget(const RecommendRewardLayer* layer)
{
    // Compared first, because a new screen may already have taken the place by the time the old
    // one exits, and clearing blindly would cut the new one off from refreshes.
    if (m_layer.get() == layer)
        m_layer.reset();
}
