/*
 * Runs the guild shop: a page of goods bought with coins or gold, and a page where ferocious mien
 * and card fragments are exchanged for coins. GuildProxy holds the state that the parts share: the
 * item and fragment lists, and the choice made (pay kind, exchange kind, index, quantity). A row
 * writes the choice there and sends a command; the mediator then opens the buying window, which
 * reads the choice back, lets the player set the quantity and sends the request. Windows do not
 * close themselves but ask the mediator, which also switches the shop's keys off and on beneath
 * them.
 */
#include "Guild/View/GuildShopLayer.h"

#include "Character/Model/CharacterProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Guild/View/GuildGoods.h"
#include "Guild/View/GuildMediator.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/Slider.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"
#include "proto/guild.h"
#include "proto/guild_mall.h"
#include "proto/kbr/Text.h"
#include "res/goods.h"
#include "res/guild.h"

#include <algorithm>

using namespace engine;
using namespace qv_proto;
using ombrel_kbr::textOf;

namespace {

constexpr auto kTexts = "Guild";
// A discount is the percentage still to be paid, so 100 means the full price and 80 means a fifth
// off.
constexpr int kNoDiscount = 100;
constexpr Color kEquipOutline{255, 151, 49};
constexpr auto kCoinIcon = "UI/guild/guild_mail_mengdian_icon.png";
constexpr auto kMienIcon = "UI/dujie/tongyong_shaqi.png";
constexpr int kStarNodes = 6;

GuildProxy& guild()
{
    return proxy<GuildProxy>();
}

void sendToGuild(const char* name)
{
    mvc::send(ModuleNames::GUILD, name);
}

// The item at a position of the sorted shopItemList, or null outside it; the index -1 set for the
// mien exchange ends here as null. The pointer leads into the list, which refreshUI clears and
// fills again, so look it up anew instead of keeping it.
const qv_res::GuildShop* shopItem(int index)
{
    const auto& items = guild().shopItemList;
    return index >= 0 && index < std::ssize(items) ? &items[index] : nullptr;
}

/// How many of an item the guild's members have bought; the replies keep item n at n - 1.
std::int64_t boughtCount(const qv_res::GuildShop& item)
{
    // An item beyond the end of the counts, or with an id of 0, counts as not bought yet. The id
    // is widened before 1 is taken off, so 0 becomes -1 and fails the range test.
    const auto& bought = guild().mallBoughtCounts;
    const std::int64_t at = std::int64_t{item.id} - 1;
    return at >= 0 && at < std::ssize(bought) ? bought[at] : 0;
}

int ferociousMien()
{
    return proxy<CharacterProxy>().getKalpaInfo().ferocious_mien;
}

// A price of 250 at a discount of 80 gives 80 * 250 / 100 = 200. The division drops fractions: 99
// at 85 gives 84. The product is formed in 64 bits, so a large price cannot overflow it.
std::int64_t discounted(const qv_res::GuildShop& item, std::int32_t price)
{
    return std::int64_t{item.discount} * price / kNoDiscount;
}

/// The picture of a shop item in the dialogs: the card and equipment groups keep the layout's pictures where their
/// own are not drawn.
void showPicture(const GuildShopPicture& picture, const qv_res::GuildShop& item, bool drawCards)
{
    // Starts from nothing shown, so that a group only has to switch on its own sprites; a kind
    // that no case handles stays without a picture.
    picture.hideAll();
    switch (item.type) {
    case GOODS_KIND_ITEM:
        if (const auto look = GoodsLook::of(item.type, item.ptt_id))
            GoodsLook::showIcon(picture.equipIcon, look->icon);
        break;
    case GOODS_KIND_CARD:
    case GOODS_KIND_CARD_FRAGMENT: {
        picture.cardIcon->setVisible(true);
        picture.cardOutline->setVisible(true);
        picture.cardMask->setVisible(item.type == GOODS_KIND_CARD_FRAGMENT);
        const auto card = PlayerProxy::createCardVo(item.ptt_id);
        // The rows of goods pass drawCards as true and the dialogs pass false, but fragments are
        // drawn in both. An id that yields no card leaves the layout's picture in view.
        if (card && (drawCards || item.type == GOODS_KIND_CARD_FRAGMENT)) {
            picture.cardIcon->setTexture(CardResourceUtil::getCardHeadTexture(item.ptt_id));
            CardResourceUtil::showHeadFrame(picture.cardOutline, card->m_star);
        }
        break;
    }
    case GOODS_KIND_EQUIP:
    case GOODS_KIND_EQUIP_FRAGMENT:
        picture.equipIcon->setVisible(true);
        picture.equipOutline->setVisible(true);
        picture.equipMask->setVisible(item.type == GOODS_KIND_EQUIP_FRAGMENT);
        if (drawCards || item.type == GOODS_KIND_EQUIP_FRAGMENT) {
            // Without an icon the sprite keeps the texture it has, while the outline is still
            // coloured.
            if (Texture* icon = EquipResourceUtil::getEquipIcon(item.ptt_id))
                picture.equipIcon->setTexture(icon);
            picture.equipOutline->setColor(kEquipOutline);
        }
        break;
    default: break;
    }
}

} // namespace

// The goods row and both dialogs use the same six names in their layouts, which lets them share
// this struct. A name changed in one layout has to change in the others.
void GuildShopPicture::bind(Binder& layout)
{
    layout.member("spCardIcon", cardIcon);
    layout.member("spCardOutline", cardOutline);
    layout.member("spCardMask", cardMask);
    layout.member("spEquipIcon", equipIcon);
    layout.member("spEquipOutline", equipOutline);
    layout.member("spEquipMask", equipMask);
}

// Uses the six sprites without a test, so bind must have found them all before.
void GuildShopPicture::hideAll() const
{
    for (Sprite* sprite :
         {cardIcon.get(), cardOutline.get(), cardMask.get(), equipIcon.get(), equipOutline.get(), equipMask.get()})
        sprite->setVisible(false);
}

// A row of goods

Ref<GuildShopGoodsLayer> GuildShopGoodsLayer::create()
{
    return readLayout<GuildShopGoodsLayer>(kLayout);
}

void GuildShopGoodsLayer::bind(Binder& layout)
{
    m_picture.bind(layout);
    layout.member("spDiscount", m_discount);
    layout.member("lbDiscountNumber", m_discountNumber);
    layout.member("btnDetail", m_detailButton);
    layout.member("lbName", m_name);
    layout.member("lbSrcPrice", m_srcPrice);
    layout.member("spSlash", m_slash);
    layout.member("lbPrice", m_price);
    layout.member("lbSrcPriceMengdian", m_srcPriceMengdian);
    layout.member("spSlashMengdian", m_slashMengdian);
    layout.member("lbPriceMengdian", m_priceMengdian);
    layout.member("lbBuyTimes", m_buyTimes);
    layout.member("lbNeedLevel", m_needLevel);
    layout.member("btnBuyWithMengDian", m_buyWithMengdian);
    layout.member("btnBuyWithZiJing", m_buyWithGold);
    layout.selector("onIconDetailClick", &GuildShopGoodsLayer::_onIconDetailClick);
    layout.selector("onClick_buyWithMengDian", [this] { buy(GuildShopBuyLayer::kPayCoins); });
    layout.selector("onClick_buyWithZiJing", [this] { buy(GuildShopBuyLayer::kPayGold); });
}

void GuildShopGoodsLayer::setData(int index)
{
    // An index outside the list leaves the row and m_index as they were.
    const auto* item = shopItem(index);
    if (!item)
        return;
    m_index = index;
    const std::int64_t bought = boughtCount(*item);
    const bool levelTooLow = guild().guildInfo.guild_level < item->limite_guild_level;
    // Three conditions must hold together: the item is on sale, the guild's level is high enough
    // and the limit is not used up. With a limit of 5 and 5 bought, both buttons go off and the
    // row reads 5/5.
    const bool mayBuy = item->can_buy != 0 && !levelTooLow && bought < item->count;
    m_buyWithMengdian->setEnabled(mayBuy);
    m_buyWithGold->setEnabled(mayBuy);
    // Buttons that are off say why, where the guild has yet to grow.
    m_needLevel->setVisible(levelTooLow);
    // The plus turns the field into a plain integer: a field of a packed record cannot be bound to
    // a reference.
    if (levelTooLow)
        m_needLevel->setText(tr("ShopNeedGuildLevelTips", kTexts, +item->limite_guild_level));

    m_name->setText(textOf(item->name));
    // The discount's badge and the struck-out prices are hidden first and come back only for a
    // discount below 100, so filling the row again leaves nothing over from the item before.
    for (Node* node : std::initializer_list<Node*>{m_discount, m_discountNumber, m_srcPrice, m_slash,
                                                   m_srcPriceMengdian, m_slashMengdian})
        node->setVisible(false);
    if (item->discount < kNoDiscount) {
        m_discount->setVisible(true);
        m_discountNumber->setVisible(true);
        m_discountNumber->setText(std::to_string(item->discount));
        m_srcPrice->setVisible(true);
        m_srcPrice->setText(std::to_string(item->price_2));
        m_slash->setVisible(true);
        m_srcPriceMengdian->setVisible(true);
        m_srcPriceMengdian->setText(std::to_string(item->price_1));
        m_slashMengdian->setVisible(true);
    }
    // price_2 is the price in gold and price_1 the one in coins, the same pairing as in
    // GuildShopBuyLayer::totalOf. At a discount of 100 both come out unchanged.
    m_price->setText(std::to_string(discounted(*item, item->price_2)));
    m_priceMengdian->setText(std::to_string(discounted(*item, item->price_1)));
    m_buyTimes->setText(fmt::format("{}/{}", bought, item->count));
    showPicture(m_picture, *item, true);
}

// The choice has to be complete before the command goes out, because the buying window reads it
// from the proxy while it loads. The index is a position in shopItemList, not the item's id.
void GuildShopGoodsLayer::buy(std::int8_t payKind)
{
    auto& model = guild();
    model.shopPayKind = payKind;
    model.shopExchangeKind = 0;
    model.shopSelectedIndex = m_index;
    sendToGuild(GuildNotifications::CMD_SHOW_SHOP_BUY_LAYER);
}

void GuildShopGoodsLayer::_onIconDetailClick()
{
    if (const auto* item = shopItem(m_index))
        showGuildGoodsDetail(item->type, item->ptt_id, Director::instance().runningScene());
}

// A row of fragments

Ref<GuildShopCardFragmentLayer> GuildShopCardFragmentLayer::create()
{
    return readLayout<GuildShopCardFragmentLayer>(kLayout);
}

void GuildShopCardFragmentLayer::bind(Binder& layout)
{
    layout.member("spOutline", m_outline);
    layout.member("spAvatar", m_avatar);
    layout.member("lbName", m_name);
    layout.member("lbNumber", m_number);
    layout.member("ndStar", m_stars);
    layout.member("btnExchange", m_exchangeButton);
    layout.selector("onIconDetailClick", &GuildShopCardFragmentLayer::_onIconDetailClick);
    layout.selector("onClick_Exchange", &GuildShopCardFragmentLayer::_onClick_Exchange);
}

void GuildShopCardFragmentLayer::setData(int index)
{
    const auto& fragments = guild().shopFragmentList;
    // Clearing the id and count keeps the row's buttons from acting on the fragment it held
    // before.
    if (index < 0 || index >= std::ssize(fragments)) {
        m_cardId = 0;
        m_count = 0;
        return;
    }
    const CardDebrisVO& fragment = fragments[index];
    m_cardId = fragment.cardId;
    m_count = fragment.count;
    const auto card = m_cardId > 0 ? PlayerProxy::createCardVo(m_cardId) : nullptr;
    if (!card)
        return;
    m_name->setText(card->m_name);
    m_number->setText(std::to_string(m_count));
    m_avatar->setTexture(CardResourceUtil::getCardHeadTexture(m_cardId));
    CardResourceUtil::showHeadFrame(m_outline, fragment.grade);
    // The star nodes are tagged 0 to 5: a grade of 4 shows tags 0 to 3 and hides 4 and 5. A tag
    // missing from the layout is passed over.
    for (int star = 0; star < kStarNodes; ++star)
        if (Node* node = m_stars->childByTag(star))
            node->setVisible(star < fragment.grade);
}

void GuildShopCardFragmentLayer::_onClick_Exchange()
{
    // With no text for the question nothing is asked, and so nothing is exchanged.
    const std::string& format = tr("ExchangeClickTips", kTexts);
    if (format.empty())
        return;
    // The answer gives up the card that the question named.
    const int cardId = m_cardId;
    // The question quotes the coins for all the fragments of the card, while the request names
    // just the card and carries no count. The count is widened before the multiplication.
    const std::int64_t coins = std::int64_t{m_count} * kCoinsPerFragment;
    askYesNo(formatText(format, coins), this,
             [cardId] { NetRequest::sendGuildCoinExchangeReq(GUILD_EXCHANGE_CARD_FRAGMENT, cardId); });
}

void GuildShopCardFragmentLayer::_onIconDetailClick()
{
    showGuildGoodsDetail(GOODS_KIND_CARD_FRAGMENT, m_cardId, Director::instance().runningScene());
}

// The row of ferocious mien

Ref<GuildShopFerociousMienLayer> GuildShopFerociousMienLayer::create()
{
    return readLayout<GuildShopFerociousMienLayer>(kLayout);
}

void GuildShopFerociousMienLayer::bind(Binder& layout)
{
    layout.member("lbNumber", m_number);
    layout.member("btnExchange", m_exchangeButton);
    // A pay kind of 0 is what tells the buying window that this is an exchange and not a purchase.
    // The index -1 makes sure that no shop item is taken for the one chosen.
    layout.selector("onClick_Exchange", [] {
        auto& model = guild();
        model.shopPayKind = 0;
        model.shopExchangeKind = GuildShopBuyLayer::kExchangeMien;
        model.shopSelectedIndex = -1;
        sendToGuild(GuildNotifications::CMD_SHOW_SHOP_BUY_LAYER);
    });
}

void GuildShopFerociousMienLayer::setData()
{
    m_number->setText(std::to_string(ferociousMien()));
}

// The shop

class GuildShopLayer::List : public ListView {
public:
    // The list hangs inside the shop, so it refers back to it weakly; a strong reference would let
    // the two keep each other alive. That is why the methods below first check whether the shop is
    // still there.
    List(GuildShopLayer& shop, Size goodsRow, Size fragmentRow)
        : m_shop(&shop), m_goodsRow(goodsRow), m_fragmentRow(fragmentRow)
    {
        setVerticalFillOrder(FillOrder::TopDown);
    }

private:
    int cellCount() override
    {
        const auto shop = m_shop.lock();
        if (!shop)
            return 0;
        if (shop->page() == kGoodsPage)
            return static_cast<int>(guild().shopItemList.size());
        // Row 0 is the ferocious mien and the fragments follow: three fragments make four rows,
        // and row 3 shows fragment 2. makeCell takes off the same 1, so the two must change
        // together.
        if (shop->page() == kExchangePage)
            return 1 + static_cast<int>(guild().shopFragmentList.size());
        return 0;
    }
    Size cellSize(int) override
    {
        const auto shop = m_shop.lock();
        const int page = shop ? shop->page() : 0;
        // One size serves a whole page, so the mien row is given the height of a fragment row.
        const Size row = page == kGoodsPage ? m_goodsRow : page == kExchangePage ? m_fragmentRow : Size{};
        return {row.width, row.height + kRowGap};
    }
    Ref<TableViewCell> makeCell(int index) override
    {
        const auto shop = m_shop.lock();
        if (!shop)
            return nullptr;
        if (shop->page() == kGoodsPage) {
            const auto row = GuildShopGoodsLayer::create();
            if (row)
                row->setData(index);
            return row;
        }
        // The mien row stands even when there are no fragments.
        if (index == 0) {
            const auto row = GuildShopFerociousMienLayer::create();
            if (row)
                row->setData();
            return row;
        }
        const auto row = GuildShopCardFragmentLayer::create();
        if (row)
            row->setData(index - 1);
        return row;
    }

    Weak<GuildShopLayer> m_shop;
    Size m_goodsRow, m_fragmentRow;
};

Ref<GuildShopLayer> GuildShopLayer::create()
{
    return readLayout<GuildShopLayer, SystemNoticeLayer>(kLayout);
}

// Needs no open shop: it works on the proxy's list alone, so the mediator can call it at any time.
// Fragments below kLowestExchangedStar are left out, and their order is that of the player's own
// list.
void GuildShopLayer::rebuildFragmentList()
{
    auto& list = guild().shopFragmentList;
    list.clear();
    for (const CardDebrisVO& fragment : proxy<PlayerProxy>().cardDebris())
        if (fragment.grade >= kLowestExchangedStar)
            list.push_back(fragment);
}

void GuildShopLayer::bind(Binder& layout)
{
    layout.member("btnBack", m_backButton);
    layout.member("btnHome", m_homeButton);
    layout.member("btnGoods", m_goodsButton);
    layout.member("btnCardFragment", m_fragmentButton);
    layout.member("ndGoodsMoneyInfo", m_goodsMoneyInfo);
    layout.member("lbGold", m_gold);
    layout.member("lbMengdianGoods", m_mengdianGoods);
    layout.member("ndExchangeMoneyInfo", m_exchangeMoneyInfo);
    layout.member("lbMengdianExchange", m_mengdianExchange);
    layout.member("ndScrollRect", m_scrollRect);
    layout.member("lbEmptyTips", m_emptyTips);
    layout.selector("onClick_Back", &GuildShopLayer::goBack);
    layout.selector("onClick_Home", &GuildShopLayer::navigate);
    layout.selector("onClick_Goods", [this] { showPage(kGoodsPage); });
    layout.selector("onClick_CardFragment", [this] { showPage(kExchangePage); });
}

void GuildShopLayer::onLoaded()
{
    // A row of each kind is built just to be measured. A layout that cannot be read leaves its
    // size empty.
    Size goodsRow, fragmentRow;
    if (const auto row = GuildShopGoodsLayer::create())
        goodsRow = row->contentSize();
    if (const auto row = GuildShopCardFragmentLayer::create())
        fragmentRow = row->contentSize();
    // The list is not filled here but in onEnter, through refreshUI.
    m_list = make<List>(*this, goodsRow, fragmentRow);
    m_list->setViewSize(m_scrollRect->contentSize());
    m_scrollRect->addChild(m_list);
}

void GuildShopLayer::onEnter()
{
    GameScreen::onEnter();
    enableTouches(kTouchPriority, false);
    // The button of the page in view is off, so a tap can only lead to the other page. Set here as
    // well as in showPage, since the first page is shown without a tap.
    m_goodsButton->setEnabled(m_page != kGoodsPage);
    m_fragmentButton->setEnabled(m_page != kExchangePage);
    refreshUI();
}

bool GuildShopLayer::onTouchBegan(Touch&)
{
    // Takes the touch while the shop is visible, so that its release can close an open goods
    // detail.
    return isVisible();
}

void GuildShopLayer::onTouchEnded(Touch&)
{
    hideGuildGoodsDetail(Director::instance().runningScene());
}

void GuildShopLayer::showPage(int page)
{
    m_goodsButton->setEnabled(page != kGoodsPage);
    m_fragmentButton->setEnabled(page != kExchangePage);
    // Must precede refreshUI: both the list's rows and the visible money panel are chosen by
    // m_page.
    m_page = page;
    refreshUI();
}

void GuildShopLayer::refreshUI()
{
    // A refresh that arrives before onLoaded has built the list does nothing; onEnter fills the
    // page later.
    if (!m_list)
        return;
    const PlayerVO& player = proxy<PlayerProxy>().player();
    m_gold->setText(std::to_string(player.m_gold));
    m_mengdianGoods->setText(std::to_string(player.m_guildCoin));
    m_mengdianExchange->setText(std::to_string(player.m_guildCoin));

    auto& model = guild();
    // Built anew from the configuration at each refresh. Items of equal sort_order keep the
    // table's order, so the same table gives the same positions and an index held by a row or in
    // shopSelectedIndex still names the same item.
    model.shopItemList.clear();
    for (const qv_res::GuildShop& row : configTable<qv_res::GuildShop>())
        model.shopItemList.push_back(row);
    // The records are packed: compare copies of the field.
    std::ranges::stable_sort(model.shopItemList, [](const qv_res::GuildShop& a, const qv_res::GuildShop& b) {
        return std::int32_t{a.sort_order} < std::int32_t{b.sort_order};
    });
    // Comes before the empty tip and the reload, since both depend on the new fragment list.
    rebuildFragmentList();

    m_goodsMoneyInfo->setVisible(m_page == kGoodsPage);
    m_exchangeMoneyInfo->setVisible(m_page == kExchangePage);
    // The tip speaks of fragments alone: it can show while the mien row is in the list.
    m_emptyTips->setVisible(m_page == kExchangePage && model.shopFragmentList.empty());
    m_list->reloadData();
}

void GuildShopLayer::goBack()
{
    // Returns to the page that was pushed when the shop was opened from the guild's main layer.
    PageStackManager::instance().popPage();
}

void GuildShopLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

// Buying

Ref<GuildShopBuyLayer> GuildShopBuyLayer::create()
{
    return readLayout<GuildShopBuyLayer>(kLayout);
}

// The most units that the current choice allows, never below 0. A limit of 10 with 4 bought leaves
// 6, and more bought than the limit leaves 0. For mien it is the number of full units the player
// can pay for, up to kMostUnits; the remainder stays with the player.
int GuildShopBuyLayer::highestCount()
{
    const auto& model = guild();
    if (model.shopPayKind == 0)
        return model.shopExchangeKind == kExchangeMien ? std::clamp(ferociousMien() / kMienPerUnit, 0, kMostUnits) : 0;
    const auto* item = shopItem(model.shopSelectedIndex);
    return item ? static_cast<int>(std::max<std::int64_t>(0, item->count - boughtCount(*item))) : 0;
}

// The total in the currency given up: mien for the exchange, otherwise coins or gold. Rounding
// happens per unit, before the multiplication: a price of 99 at a discount of 85 is 84, so ten
// cost 840 and not 841.
std::int64_t GuildShopBuyLayer::totalOf(int count)
{
    const auto& model = guild();
    if (model.shopPayKind == 0)
        return model.shopExchangeKind == kExchangeMien ? std::int64_t{count} * kMienPerUnit : 0;
    const auto* item = shopItem(model.shopSelectedIndex);
    if (!item)
        return 0;
    // At the price that the row shows, which is what is paid: a total at the full price would contradict it.
    if (model.shopPayKind == kPayCoins)
        return count * discounted(*item, item->price_1);
    if (model.shopPayKind == kPayGold)
        return count * discounted(*item, item->price_2);
    return 0;
}

void GuildShopBuyLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("ndSlider", m_sliderPlace);
    layout.member("ndSliderBar", m_sliderBar);
    layout.member("btnAdd", m_addButton);
    layout.member("btnSub", m_subButton);
    layout.member("lbName", m_name);
    m_picture.bind(layout);
    layout.member("spCoin", m_coin);
    layout.member("lbTotalPrice", m_totalPrice);
    layout.member("lbBuyNumber", m_buyNumber);
    layout.member("btnCancel", m_cancelButton);
    layout.member("btnOK", m_okButton);
    layout.selector("onAddClick", &GuildShopBuyLayer::_onAddClick);
    layout.selector("onSubClick", &GuildShopBuyLayer::_onSubClick);
    layout.selector("onClick_Cancel", &GuildShopBuyLayer::_onClick_Cancel);
    layout.selector("onClick_OK", &GuildShopBuyLayer::_onClick_OK);
}

// Reads the choice from the proxy, so a row must have stored it before the window is created.
void GuildShopBuyLayer::onLoaded()
{
    m_slider = Slider::create("UI/common/goumai_huadongtiao.png", "UI/common/goumai_huadongtu.png",
                              "UI/all_button/t_goumai_0.png");
    m_slider->setTag(kSliderTag);
    m_slider->setAnchor(m_sliderBar->anchor());
    m_slider->setPosition(m_sliderBar->position());
    m_sliderPlace->addChild(m_slider);
    m_slider->valueChanged.connect(this, &GuildShopBuyLayer::_valueChanged);

    auto& model = guild();
    // Worked out once, when the window loads; the slider and both step buttons keep to this number
    // afterwards.
    m_highest = highestCount();
    // Nothing left to buy, or too little mien for one unit: the count is 0 and there is nothing to confirm.
    model.shopQuantity = m_highest > 0 ? 1 : 0;
    // The range stays valid even when nothing can be bought: a highest count of 0 still gives 1 to
    // 1. With a single unit there is nothing to slide, so the slider is off.
    m_slider->setRange(1, std::max(1, m_highest));
    m_slider->setValue(1);
    m_slider->setEnabled(m_highest > 1);

    if (model.shopPayKind != 0) {
        if (const auto* item = shopItem(model.shopSelectedIndex)) {
            m_name->setText(textOf(item->name));
            showPicture(m_picture, *item, false);
        }
        // Paying in gold keeps the coin picture that the layout brings.
        if (model.shopPayKind == kPayCoins)
            m_coin->setImage(kCoinIcon);
    } else if (model.shopExchangeKind == kExchangeMien) {
        // In the exchange the goods are the coins and the price is mien, so the coin icon moves to
        // the picture of the goods and the mien icon stands beside the total.
        m_name->setText(trOr("盟点", "guildPoints", kTexts));
        m_picture.hideAll();
        m_picture.equipIcon->setVisible(true);
        m_picture.equipIcon->setImage(kCoinIcon);
        m_coin->setImage(kMienIcon);
    }
    _refreshUI(model.shopQuantity);
}

void GuildShopBuyLayer::onEnter()
{
    PopupLayer::onEnter();
    closeOnBackKey();
}

void GuildShopBuyLayer::onBackKey()
{
    // A window lying above this one has the first right to the key.
    if (isTopmost())
        sendToGuild(GuildNotifications::CMD_HIDE_LEVEL_TWO_LAYER);
}

// Keeps number, total and OK button in step; the slider and the step buttons all end here. A count
// of 0 switches OK off.
void GuildShopBuyLayer::_refreshUI(int count)
{
    m_buyNumber->setText(std::to_string(count));
    m_totalPrice->setText(std::to_string(totalOf(count)));
    m_okButton->setEnabled(count > 0);
}

void GuildShopBuyLayer::_valueChanged()
{
    // With nothing to buy the slider still stands at 1. Without this return its signal would raise
    // the quantity from 0 to 1 and switch OK on.
    if (m_highest < 1)
        return;
    auto& model = guild();
    // The slider's value is a fraction: 3.9 counts as 3. The clamp keeps the result between 1 and
    // m_highest.
    model.shopQuantity = std::clamp(static_cast<int>(m_slider->value()), 1, m_highest);
    _refreshUI(model.shopQuantity);
}

void GuildShopBuyLayer::_onSubClick()
{
    if (m_highest < 1)
        return;
    auto& model = guild();
    // Stops at 1, as a purchase of none cannot be confirmed.
    model.shopQuantity = model.shopQuantity >= 2 ? model.shopQuantity - 1 : 1;
    _refreshUI(model.shopQuantity);
    // The slider follows last. If it signals the change, _valueChanged arrives at the same count,
    // so the two do not chase each other.
    m_slider->setValue(static_cast<float>(model.shopQuantity));
}

void GuildShopBuyLayer::_onAddClick()
{
    if (m_highest < 1)
        return;
    auto& model = guild();
    // Stops at the highest count: with 6 left, a tap at 6 stays at 6.
    model.shopQuantity = std::min(model.shopQuantity + 1, m_highest);
    _refreshUI(model.shopQuantity);
    m_slider->setValue(static_cast<float>(model.shopQuantity));
}

void GuildShopBuyLayer::_onClick_OK()
{
    const auto& model = guild();
    // The same rule as the OK button's, held here too, so that no request leaves with a count of
    // 0.
    if (model.shopQuantity < 1)
        return;
    if (model.shopPayKind != 0) {
        const auto* item = shopItem(model.shopSelectedIndex);
        if (!item)
            return;
        // The request names the item by its id; the index is only a position in the sorted list.
        const auto id = static_cast<std::uint32_t>(item->id);
        const auto count = static_cast<std::uint32_t>(model.shopQuantity);
        const auto pay = static_cast<std::uint8_t>(model.shopPayKind);
        // When the guard does not send, the method returns before the hide command, so the window
        // stays open with the choice intact.
        if (!spending().send<GuildMallBuyReq, GuildMallBuyAck>(
                [id, count, pay] { return NetRequest::sendGuildMallBuyReq(id, count, pay); }))
            return;
    } else if (model.shopExchangeKind != 0) {
        // The exchange request carries the amount of mien, not the number of units shown in the
        // window.
        const int mien = model.shopQuantity * kMienPerUnit;
        if (!spending().send<GuildCoinExchangeReq, GuildCoinExchangeAck>(
                [mien] { return NetRequest::sendGuildCoinExchangeReq(GUILD_EXCHANGE_FEROCIOUS_MIEN, mien); }))
            return;
    }
    sendToGuild(GuildNotifications::CMD_HIDE_LEVEL_TWO_LAYER);
}

// The shop's guard outlasts this window, so closing and reopening the window still meets the same
// guard. The window's own is used when no shop is there.
SpendGuard& GuildShopBuyLayer::spending()
{
    const auto shop = m_shop.lock();
    return shop ? shop->spending() : m_ownGuard;
}

void GuildShopBuyLayer::_onClick_Cancel()
{
    sendToGuild(GuildNotifications::CMD_HIDE_LEVEL_TWO_LAYER);
}

// What a purchase brought

Ref<GuildShopBuySuccLayer> GuildShopBuySuccLayer::create()
{
    return readLayout<GuildShopBuySuccLayer>(kLayout);
}

void GuildShopBuySuccLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("back", m_back);
    m_picture.bind(layout);
    layout.member("lbName", m_name);
    layout.member("lbNumber", m_number);
}

void GuildShopBuySuccLayer::onEnter()
{
    PopupLayer::onEnter();
    closeOnBackKey();
}

void GuildShopBuySuccLayer::setData(int index, int count)
{
    // Set before the item is looked up, so the number shows even if the index leads to no item.
    m_number->setText(std::to_string(count));
    const auto* item = shopItem(index);
    if (!item)
        return;
    m_name->setText(textOf(item->name));
    showPicture(m_picture, *item, false);
}

// A touch released anywhere closes the window, after the base class has had its turn.
void GuildShopBuySuccLayer::onTouchEnded(Touch& touch)
{
    PopupLayer::onTouchEnded(touch);
    sendToGuild(GuildNotifications::CMD_HIDE_LEVEL_TWO_LAYER);
}

void GuildShopBuySuccLayer::onBackKey()
{
    if (isTopmost())
        sendToGuild(GuildNotifications::CMD_HIDE_LEVEL_TWO_LAYER);
}

// The mediator's rows for the shop

void GuildMediator::listenForShop()
{
    on(GuildNotifications::CMD_SHOW_SHOP, [this](const auto&) {
        // An open shop is reused: it goes back to the goods page and is refreshed, with no new
        // scene and no second entry on the page stack.
        if (!m_shopLayer.lock()) {
            // The shop's back returns to the page that opened it.
            if (m_mainLayer.lock())
                PageStackManager::instance().pushPage(
                    {ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_MAIN_LAYER, {}});
            const auto screen = GuildShopLayer::create();
            m_shopLayer = screen;
            changeScene(screen);
        }
        // Locked again so that one path serves both a new and an open shop; it is null if the
        // layout could not be read.
        if (const auto shop = m_shopLayer.lock()) {
            shop->setDefaultPage(GuildShopLayer::kGoodsPage);
            shop->refreshUI();
        }
    });
    on(GuildNotifications::CMD_UPDATE_CARD_FRAGMENT_DATA, [this](const auto&) {
        // The list is brought up to date even while no shop is open.
        GuildShopLayer::rebuildFragmentList();
        forwardTo(m_shopLayer, &GuildShopLayer::refreshUI);
    });
    on(GuildNotifications::CMD_SHOW_SHOP_BUY_LAYER, [this](const auto&) {
        // One buying window at a time: a second tap on a buy button changes nothing on screen
        // while the first window is there.
        if (m_shopBuyLayer.lock())
            return;
        const auto window = GuildShopBuyLayer::create();
        if (!window)
            return;
        m_shopBuyLayer = window;
        // Lends the window the shop's spending guard, so it has to happen before the player can
        // press OK.
        window->setShop(m_shopLayer.lock());
        showPopup(window);
        // The shop's keys rest while the window lies above it, so that one press of the back key
        // does not act on both.
        keysBeneath(m_shopLayer.lock(), false);
    });
    on(GuildNotifications::CMD_SHOW_SHOP_BUY_SUCC_LAYER, [this](const mvc::Notification& notification) {
        // A notification without this answer in its body is ignored.
        const auto* ack = notification.body<GuildMallBuyAck>();
        if (!ack)
            return;
        // A window still open from an earlier purchase is kept and filled with the new result, so
        // they do not pile up.
        if (!m_shopBuySuccLayer.lock()) {
            const auto window = GuildShopBuySuccLayer::create();
            if (!window)
                return;
            m_shopBuySuccLayer = window;
            showPopup(window);
        }
        if (const auto window = m_shopBuySuccLayer.lock())
            window->setData(saturate(std::int64_t{ack->mall_id} - 1), static_cast<int>(ack->inc_count));
        keysBeneath(m_shopLayer.lock(), false);
    });
    forward(GuildNotifications::CMD_UPDATE_SHOP_ITEM_DATA, m_shopLayer, &GuildShopLayer::refreshUI);

    refreshOnDataUpdate(Refresh::Shop, [this] { forwardTo(m_shopLayer, &GuildShopLayer::refreshUI); });
    closeAsLevelTwo(LevelTwo::ShopPopups, [this] {
        // The shop gets its keys back only if one of its windows was really closed; otherwise they
        // are left as they are.
        bool closed = false;
        for (Node* window :
             {static_cast<Node*>(m_shopBuyLayer.lock()), static_cast<Node*>(m_shopBuySuccLayer.lock())}) {
            if (window) {
                closePopup(window);
                closed = true;
            }
        }
        if (closed)
            keysBeneath(m_shopLayer.lock(), true);
    });
    countsAsGuildScreen(m_shopLayer);
    countsAsGuildScreen(m_shopBuyLayer);
    countsAsGuildScreen(m_shopBuySuccLayer);
}
