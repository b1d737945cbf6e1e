/*
 * Runs the lottery screen: two boards behind tabs, single and automatic breaking, collecting, and
 * the popups for prizes. Breaking only sends a roll; the reply command later calls subPrice, then
 * setPassround or lose, then resetBreak, which frees the guard for the next roll and decides
 * whether automatic breaking goes on. m_currentGroup picks the board that the buttons act on, and
 * board() is null until that group's board has been made, so its result is checked before use.
 * Changes of state are followed by _refreshUIButtons, which works out the buttons anew.
 */
#include "Market/View/MarketLayer.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Main/Global.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/Purse.h"
#include "Market/View/MarketMediator.h"
#include "Market/View/MarketTabLayer.h"
#include "System/Model/VIPProxy.h"
#include "engine/base/Utf8.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NineSlice.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"
#include "proto/event.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr int kScreenTouchPriority = -7;
constexpr int kAutoBreakTouchPriority = -9;
constexpr int kRewardWindowTouchPriority = -10;
// The failure animation lies under m_moneyNode, the card popup just above it (10001 against
// 10000), and the goods popup and the reward window above both.
constexpr int kTabsZ = 10, kBubbleZ = 11, kAutoBreakZ = 10, kFailureZ = 2000, kMoneyZ = 10000, kCardPopupZ = 10001,
              kPopupZ = 20000;
constexpr int kEffectFps = 10, kEffectFrames = 40;
constexpr const char* kButtonEffect = "effects/ButtonEffect/PIC_%02d.png";
constexpr float kButtonEffectScale = 5;
constexpr const char* kFailureLayout = "market_item2.ccbi";
constexpr const char* kFailureTimeline = "Default Timeline";
constexpr int kEveryBoxBroken = 0;
constexpr float kAutoBreakInterval = 0.1f;
constexpr int kFirstRowTag = 100;
constexpr int kShownRowsBeforeGrowing = 2;
constexpr std::size_t kLongestTip = 255;

} // namespace

// The goods popup

void MarketGoodsLayer::bind(Binder& layout)
{
    layout.member("icon", m_icon);
    layout.member("name", m_name);
    layout.member("desc", m_desc);
    layout.member("numLabel", m_numLabel);
    layout.member("innerBg", m_innerBg);
    layout.member("outterBg", m_outterBg);
}

void MarketGoodsLayer::onLoaded()
{
    // Measured from the untouched layout, before fitToDescription moves the inner plate's edge;
    // measured later, it would give the gap of whatever was shown last.
    if (m_desc && m_innerBg)
        m_gapBelowDesc = m_desc->boundingBox().minY() - m_innerBg->boundingBox().minY();
}

void MarketGoodsLayer::setData(const qv_res::Goods& goods, int count)
{
    const std::string icon = fmt::format("icon/item/{}.png", ombrel_kbr::textOf(goods.img));
    if (m_icon)
        m_icon->setTexture(TextureCache::instance().load(icon));
    if (m_name)
        m_name->setText(ombrel_kbr::textOf(goods.name));
    if (m_numLabel)
        m_numLabel->setText(fmt::format("{}", count));
    if (!m_desc)
        return;
    // The layout's label stays on as a hidden ruler: it gives the rich text its width, font and
    // top left corner. The rich label is made once and refilled for each prize.
    if (!m_richDesc) {
        m_richDesc = SimpleRichLabelTTF::create(m_desc->contentSize().width, m_desc->fontName(), m_desc->fontSize());
        m_desc->parent()->addChild(m_richDesc, m_desc->zOrder());
        m_desc->setVisible(false);
    }
    m_richDesc->initWithTagString(ombrel_kbr::textOf(goods.desc));
    m_richDesc->placeTopLeft({m_desc->boundingBox().minX(), m_desc->boundingBox().maxY()});
    fitToDescription();
}

// Moves the bottom edges of both plates to suit the new text. With the inner plate's bottom at
// 100, a gap of 10 and a text that ends at 80, the change is 100 + 10 - 80 = 30, so the bottom
// drops to 70, again 10 below the text. A shorter text gives a negative change and the plates
// shrink. Each call starts from the current edge, so the changes of repeated calls do not pile up.
void MarketGoodsLayer::fitToDescription()
{
    if (!m_innerBg || !m_outterBg || !m_desc)
        return;
    const float descBottom = m_desc->boundingBox().maxY() - m_richDesc->contentSize().height;
    const float change = m_innerBg->boundingBox().minY() + m_gapBelowDesc - descBottom;
    for (NineSlice* plate : {m_innerBg.get(), m_outterBg.get()}) {
        // The plates keep their tops where they are.
        const float top = plate->boundingBox().maxY();
        plate->setContentSize({plate->contentSize().width, plate->contentSize().height + change});
        // Resizing can move the top, depending on the anchor, so the box is read again after it
        // and the plate shifted by the difference.
        plate->setPositionY(plate->position().y + top - plate->boundingBox().maxY());
    }
    if (m_icon)
        m_icon->setPositionY(m_innerBg->boundingBox().center().y);
}

// The reward window

void WindowMarketItemLayer::bind(Binder& layout)
{
    layout.member("daojuXinxi", m_daojuXinxi);
    layout.member("itemName", m_itemName);
    layout.member("itemNum", m_itemNum);
    layout.member("kapaiXinxi", m_kapaiXinxi);
    layout.member("cardName", m_cardName);
    layout.member("cardNum", m_cardNum);
    layout.member("itemIcon", m_itemIcon);
    layout.member("cardIcon", m_cardIcon);
}

void WindowMarketItemLayer::setdata(const qv_res::Market& row, int box)
{
    const MarketPrizes::Prize prize = MarketPrizes::prizeOf(row, box);
    const std::string count = fmt::format("X{}", prize.count);
    const bool isGoods = prize.kind == GOODS_KIND_ITEM;
    m_daojuXinxi->setVisible(isGoods);
    m_kapaiXinxi->setVisible(!isGoods);
    if (const auto look = GoodsLook::of(prize.kind, prize.id))
        GoodsLook::showIcon(isGoods ? m_itemIcon : m_cardIcon, look->icon);
    if (isGoods) {
        if (const auto* goods = configRow<qv_res::Goods>(prize.id))
            m_itemName->setText(ombrel_kbr::textOf(goods->name));
        m_itemNum->setText(count);
        return;
    }
    if (const CardInfo* card = proxy<ConfigProxy>().cardInfo(prize.id))
        m_cardName->setText(card->name);
    else
        MarketPrizes::logMissingPrize();
    m_cardNum->setText(count);
}

void WindowMarketLayer::bind(Binder& layout)
{
    layout.member("background", m_background);
    layout.member("background2", m_background2);
    layout.member("item", m_item);
    layout.member("onward", m_onward);
}

void WindowMarketLayer::onEnter()
{
    Layer::onEnter();
    enableTouches(kRewardWindowTouchPriority, true);
}

void WindowMarketLayer::setdata(const qv_res::Market& row, int count)
{
    // Goes through all nine possible tags, not just the first `count`, since an earlier call may
    // have made more lines than this one will.
    for (int tag = kFirstRowTag; tag < kFirstRowTag + MarketPrizes::kMostBoxes; ++tag)
        removeChildByTag(tag);
    // The layout's own line is only a pattern for anchor, place and row height: the first line
    // made sits right on it, and each further one a row lower.
    m_item->setVisible(false);
    Node* holder = m_item->parent();
    const float rowHeight = m_item->contentSize().height;
    for (int a = 0; a < count; ++a) {
        const auto line = readLayout<WindowMarketItemLayer>(WindowMarketItemLayer::kLayout);
        if (!line)
            return;
        line->setdata(row, a + 1);
        line->setAnchor(m_item->anchor());
        line->setPosition(m_item->position() - Vec2{0, static_cast<float>(a) * rowHeight});
        holder->addChild(line, {}, kFirstRowTag + a);
    }
    if (count <= kShownRowsBeforeGrowing)
        return;
    // The plates grow downwards, with the word that a tap goes on under them, and the window rises by half of that so
    // that it stays in the middle.
    const float gained = static_cast<float>(count - kShownRowsBeforeGrowing) * rowHeight - m_grownBy;
    // Subtracting what earlier calls added leaves only the difference. With rows 40 high and a
    // count of 5, the first call gains (5 - 2) * 40 = 120 and lifts the window by 60; a second
    // call with 5 gains 0.
    m_grownBy += gained;
    for (NineSlice* plate : {m_background.get(), m_background2.get()}) {
        const float top = plate->boundingBox().maxY();
        plate->setContentSize({plate->contentSize().width, plate->contentSize().height + gained});
        plate->setPositionY(plate->position().y + top - plate->boundingBox().maxY());
    }
    m_onward->setPositionY(m_onward->position().y - gained);
    setPositionY(position().y + gained / 2);
}

bool WindowMarketLayer::onTouchBegan(Touch&)
{
    // Claims a touch wherever it lands while the window can be seen, so that onTouchEnded follows
    // and closes it.
    return isVisibleInTree();
}

void WindowMarketLayer::onTouchEnded(Touch&)
{
    removeAllChildren();
    // Comes last, because leaving the parent can drop the last reference to this window;
    // showRewardWindow keeps none.
    removeFromParent();
}

// The screen

void MarketLayer::bind(Binder& layout)
{
    bindTitleBar(layout);
    layout.member("stopAutoBreakBtn", m_stopAutoBreakBtn);
    layout.member("startAutoBreakBtn", m_startAutoBreakBtn);
    layout.member("gatherBtn", m_gatherBtn);
    layout.member("breakBtn", m_breakBtn);
    layout.member("moneyLabel", m_moneyLabel);
    layout.member("tab1Btn", m_tab1Btn);
    layout.member("tab2Btn", m_tab2Btn);
    layout.member("tab3Btn", m_tab3Btn);
    layout.member("tab4Btn", m_tab4Btn);
    layout.member("moneyNode", m_moneyNode);
    layout.member("userSilverLabel", m_userSilverLabel);
    layout.member("bubble", m_bubble);
    layout.member("tips", m_tips);
    layout.member("tab1MagicPos", m_tab1MagicPos);
    layout.member("tab2MagicPos", m_tab2MagicPos);
    layout.selector("onTab1Click", &MarketLayer::onTab1Click);
    layout.selector("onTab2Click", &MarketLayer::onTab2Click);
    layout.selector("onTab3Click", [] {});
    layout.selector("onTab4Click", [] {});
    layout.selector("onBreakClick", &MarketLayer::onBreakClick);
    layout.selector("onStartAutoBreakClick", &MarketLayer::onStartAutoBreakClick);
    layout.selector("onStopAutoBreakClick", &MarketLayer::_stopAutoBreak);
    layout.selector("onGatherClick", &MarketLayer::onGatherClick);
}

void MarketLayer::onLoaded()
{
    m_bubble->addFeatureKeys({FeatureKey::SecondBoxLottery});
}

void MarketLayer::onEnter()
{
    GameScreen::onEnter();
    enableTouches(kScreenTouchPriority, true);
    for (Button* tab : {m_tab1Btn.get(), m_tab2Btn.get(), m_tab3Btn.get()}) {
        tab->setGreyWhenDisabled(false);
        tab->setZOrder(kTabsZ);
    }
    m_bubble->setZOrder(kBubbleZ);
    for (Button* button : {m_startAutoBreakBtn.get(), m_stopAutoBreakBtn.get()}) {
        button->setZOrder(kAutoBreakZ);
        button->setTouchPriority(kAutoBreakTouchPriority);
    }
    m_tab1Btn->setEnabled(false);
    // The screen can be entered more than once, so the failure layer and the button effect are
    // made only while their references are empty; on later entries they are just hidden again.
    if (!m_failureLayer) {
        m_failureLayer = readLayout(kFailureLayout);
        if (m_failureLayer)
            addChild(m_failureLayer, kFailureZ);
    }
    if (m_failureLayer)
        m_failureLayer->setVisible(false);
    m_moneyNode->setZOrder(kMoneyZ);
    if (!m_buttonEffect) {
        m_buttonEffect = SequenceSprite::create(kEffectFps, kEffectFrames, kButtonEffect);
        m_buttonEffect->setScale(kButtonEffectScale * Global::g_scale);
        m_buttonEffect->openBlend(false);
        m_buttonEffect->setPosition(Vec2{m_breakBtn->contentSize().width, m_breakBtn->contentSize().height} / 2);
        m_buttonEffect->setCompleteListener(this, [](SequenceSprite* effect) { effect->setVisible(false); });
        m_breakBtn->addChild(m_buttonEffect);
    }
    m_buttonEffect->setVisible(false);
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::BoxLottery);
    if (m_currentGroup == MarketPrizes::kLargeGroup)
        onTab2Click();
    else
        onTab1Click();
    showSilver();
    _refreshUIButtons();
}

void MarketLayer::onTransitionFinished()
{
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_TRIGGER,
              CinematicVO(CinematicEvent::ScreenOpened, SceneId::Market));
}

void MarketLayer::onExit()
{
    unscheduleAll();
    setTouchEnabled(false);
    GameScreen::onExit();
}

void MarketLayer::goBack()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void MarketLayer::navigate()
{
    goBack();
}

// Null for a group other than 1 or 2, and for one whose board has not been made yet. Groups count
// from 1, slots from 0.
MarketTabLayer* MarketLayer::board(int group) const
{
    if (group != MarketPrizes::kSmallGroup && group != MarketPrizes::kLargeGroup)
        return nullptr;
    return m_boards[group - 1].get();
}

// Returns the group's board, making it, still hidden, on first use. The group must be 1 or 2, as
// the slot index is not checked here. If the layout can't be read, a bare MarketTabLayer takes its
// place, so that there is still a board to refer to.
MarketTabLayer& MarketLayer::makeBoard(int group)
{
    Ref<MarketTabLayer>& slot = m_boards[group - 1];
    if (!slot) {
        slot = readLayout<MarketTabLayer>(group == MarketPrizes::kSmallGroup ? MarketTabLayer::kSmallLayout
                                                                             : MarketTabLayer::kLargeLayout);
        if (!slot)
            slot = make<MarketTabLayer>();
        slot->setGroup(group);
        slot->setVisible(false);
        addChild(slot);
    }
    return *slot;
}

// Start and stop can share one place, as _refreshUIButtons shows at most one of them.
void MarketLayer::placeAutoBreakButtons(Node* place)
{
    for (Button* button : {m_startAutoBreakBtn.get(), m_stopAutoBreakBtn.get()})
        button->setPosition(place->position());
}

void MarketLayer::onTab1Click()
{
    // Each tick of automatic breaking rolls for m_currentGroup, so changing tabs midway would turn
    // the rolls, and the spending, to the other group.
    if (m_autoBreaking)
        return;
    MarketTabLayer& shown = makeBoard(MarketPrizes::kSmallGroup);
    m_tab1Btn->setEnabled(false);
    m_tab2Btn->setEnabled(true);
    shown.setVisible(true);
    if (MarketTabLayer* other = board(MarketPrizes::kLargeGroup))
        other->setVisible(false);
    shown.showThisTab();
    m_currentGroup = MarketPrizes::kSmallGroup;
    placeAutoBreakButtons(m_tab1MagicPos);
    _refreshUIButtons();
}

void MarketLayer::onTab2Click()
{
    if (m_autoBreaking)
        return;
    // Checked before makeBoard, so a refused tap makes no board, and m_currentGroup and the tabs
    // stay as they were.
    if (!FeatureUnlockCheck::checkUnlockIn(FeatureKey::SecondBoxLottery)) {
        FeatureUnlockCheck::tellUnlockLevel(FeatureKey::SecondBoxLottery);
        return;
    }
    MarketTabLayer& shown = makeBoard(MarketPrizes::kLargeGroup);
    m_tab1Btn->setEnabled(true);
    m_tab2Btn->setEnabled(false);
    if (MarketTabLayer* other = board(MarketPrizes::kSmallGroup))
        other->setVisible(false);
    shown.setVisible(true);
    shown.showThisTab();
    m_currentGroup = MarketPrizes::kLargeGroup;
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::SecondBoxLottery);
    placeAutoBreakButtons(m_tab2MagicPos);
    _refreshUIButtons();
}

// Sets the buttons from m_autoBreaking, the current board and the VIP function, whatever they
// showed before. Without a board, or with no box broken, there is nothing to collect. The VIP
// check comes last because it overrides what the flag has set: start is left disabled but, outside
// automatic breaking, visible, which is the state onTouchBegan looks for to show its hint.
void MarketLayer::_refreshUIButtons()
{
    m_stopAutoBreakBtn->setVisible(m_autoBreaking);
    m_stopAutoBreakBtn->setEnabled(m_autoBreaking);
    m_startAutoBreakBtn->setVisible(!m_autoBreaking);
    m_startAutoBreakBtn->setEnabled(!m_autoBreaking);
    m_breakBtn->setEnabled(!m_autoBreaking);
    const MarketTabLayer* shown = board(m_currentGroup);
    m_gatherBtn->setEnabled(shown && shown->brokenBoxes() > 0);
    if (!proxy<VIPProxy>().isVipOpenFunc(VipFunc::AutoBreakBoxes)) {
        m_startAutoBreakBtn->setEnabled(false);
        m_stopAutoBreakBtn->setVisible(false);
    }
}

void MarketLayer::onBreakClick()
{
    _reqBreak();
    m_buttonEffect->setVisible(true);
    m_buttonEffect->play();
    _refreshUIButtons();
}

void MarketLayer::_reqBreak()
{
    // A group whose board is not on show, as the second before its level, is not for breaking.
    if (!board(m_currentGroup))
        return;
    const int group = m_currentGroup;
    // The guard allows one roll at a time, so ticks of automatic breaking that come before the
    // reply send no second one. The group is copied into the lambda, which keeps it apart from
    // later changes of m_currentGroup.
    m_breaking.send<BazarRollReq, BazarRollAck>([group] { return NetRequest::sendBazarRollReq(group); });
}

void MarketLayer::onStartAutoBreakClick()
{
    m_autoBreaking = true;
    // Only the timer is started here, so the first roll goes out on a tick. The 0.1 seconds is how
    // often a roll is tried, not how often one is sent, since that also waits for the reply.
    schedule(&MarketLayer::_reqBreak, kAutoBreakInterval);
    _refreshUIButtons();
}

void MarketLayer::_stopAutoBreak()
{
    m_autoBreaking = false;
    unschedule(&MarketLayer::_reqBreak);
    _refreshUIButtons();
}

void MarketLayer::onGatherClick()
{
    NetRequest::sendBazarGetRewardReq(m_currentGroup);
    _refreshUIButtons();
}

// Frees the guard before anything else, on every path, since a roll still held as out would block
// the next. Then it looks for a reason to stop: a failure, too little silver for the current
// board's price, or no box left. With 6 of 6 boxes broken it says so and stops; with 5 of 6 a
// running timer is left alone and its next tick rolls again. The same tests follow a single break,
// where there is no timer to stop but the messages still appear.
void MarketLayer::resetBreak(bool failed)
{
    m_breaking.release();
    if (failed) {
        _stopAutoBreak();
        return;
    }
    const MarketTabLayer* shown = board(m_currentGroup);
    if (!shown)
        return;
    if (!Purse::canAfford(MONEY_SILVER, shown->price())) {
        showErrorText(ErrorRow::kNoSilver);
        _stopAutoBreak();
        return;
    }
    if (shown->brokenBoxes() < shown->boxCount())
        return;
    showErrorText(kEveryBoxBroken);
    _stopAutoBreak();
}

// A group without a board has no price to read and costs 0 here. The label is rewritten at once so
// that it agrees with the purse.
void MarketLayer::subPrice(int group)
{
    const MarketTabLayer* rolled = board(group);
    Purse::add(MONEY_SILVER, -(rolled ? rolled->price() : 0));
    showSilver();
}

void MarketLayer::showSilver()
{
    const std::int64_t* silver = Purse::of(MONEY_SILVER);
    m_userSilverLabel->setText(fmt::format("{}", silver ? *silver : 0));
}

void MarketLayer::changePrice(int price)
{
    m_moneyLabel->setText(fmt::format("{}", price));
}

void MarketLayer::lose(int group)
{
    // The animation is kept for single breaks. In automatic breaking, where rolls follow one
    // another quickly, only the board is told of the loss.
    if (m_failureLayer && !m_autoBreaking) {
        m_failureLayer->setVisible(true);
        playTimeline(m_failureLayer, kFailureTimeline);
    }
    if (MarketTabLayer* lost = board(group))
        lost->lose();
    _refreshUIButtons();
}

void MarketLayer::setPassround(int group, int brokenBoxes, int serverTime, bool animate)
{
    if (MarketTabLayer* told = board(group)) {
        told->setPassround(brokenBoxes, serverTime, animate);
        if (!animate)
            told->showThisTab();
    }
    _refreshUIButtons();
}

void MarketLayer::clearBox(int group)
{
    if (MarketTabLayer* collected = board(group))
        collected->clearBox();
    _refreshUIButtons();
}

void MarketLayer::showRewardWindow(int group, const qv_res::Market* row)
{
    if (!row)
        return;
    const auto window = readLayout<WindowMarketLayer, WindowMarketItemLayer>(WindowMarketLayer::kLayout);
    if (!window)
        return;
    addChild(window, kPopupZ);
    window->setVisible(true);
    const MarketTabLayer* collected = board(group);
    // Without a board the count is 0 and the window opens with no lines.
    window->setdata(*row, collected ? collected->brokenBoxes() : 0);
}

bool MarketLayer::closePopups()
{
    bool closed = false;
    if (m_goodsPopup && m_goodsPopup->isVisible()) {
        m_goodsPopup->setVisible(false);
        closed = true;
    }
    if (m_cardPopup && m_cardPopup->isVisible()) {
        m_cardPopup->setVisible(false);
        m_moneyNode->setZOrder(kMoneyZ);
        return true;
    }
    return closed;
}

void MarketLayer::showItemInfo(const MarketGoodsInfo& info)
{
    // closePopups stands first so that it runs even when there is no row to show.
    if (closePopups() || !info.row)
        return;
    if (!m_goodsPopup) {
        m_goodsPopup = readLayout<MarketGoodsLayer>(MarketGoodsLayer::kLayout);
        if (!m_goodsPopup)
            return;
        addChild(m_goodsPopup, kPopupZ);
    }
    m_goodsPopup->setVisible(true);
    const MarketPrizes::Prize prize = MarketPrizes::prizeOf(*info.row, info.index);
    if (const auto* goods = configRow<qv_res::Goods>(prize.id))
        m_goodsPopup->setData(*goods, prize.count);
}

void MarketLayer::showCardInfo(int templateId)
{
    if (closePopups())
        return;
    const CardInfo* info = proxy<ConfigProxy>().cardInfo(templateId);
    if (!info)
        return MarketPrizes::logMissingPrize();
    if (!m_cardPopup) {
        m_cardPopup = CardLayer::createWithLoader();
        if (!m_cardPopup)
            return;
        addChild(m_cardPopup, kCardPopupZ);
        m_cardPopup->setPosition(static_cast<float>(Global::g_curWidth) / 2,
                                 static_cast<float>(Global::g_curHeight) / 2);
    }
    m_cardPopup->setVisible(true);
    // This card is made from the template just to fill the popup. Unlike those of creditCard, it
    // gets no card id here and is not pushed to the player.
    const auto card = make<CardVO>();
    card->initWithCardInfo(info);
    m_cardPopup->setData(card, true);
    m_cardPopup->showCardNameNode();
}

void MarketLayer::hideCard()
{
    if (m_cardPopup && m_cardPopup->isVisible())
        m_cardPopup->setVisible(false);
}

void MarketLayer::hideItem()
{
    if (m_goodsPopup && m_goodsPopup->isVisible())
        m_goodsPopup->setVisible(false);
}

bool MarketLayer::onTouchBegan(Touch& touch)
{
    // Start is visible and disabled at once only when the VIP function is closed, as during
    // automatic breaking it is hidden. A touch on it then brings up the hint with the level
    // needed, and still goes on to the popup checks below.
    if (m_startAutoBreakBtn->isVisibleInTree() && m_startAutoBreakBtn->containsWorldPoint(touch.location()) &&
        !m_startAutoBreakBtn->isEnabled()) {
        const std::string tip = tr("vipTips", "common", VIPProxy::getVipOpenLvl(VipFunc::AutoBreakBoxes));
        floatRefusal(utf8::cutToBytes(tip, kLongestTip));
    }
    if (m_goodsPopup && m_goodsPopup->isVisible()) {
        m_goodsPopup->setVisible(false);
        return true;
    }
    if (m_cardPopup && m_cardPopup->isVisible()) {
        m_cardPopup->setVisible(false);
        m_moneyNode->setZOrder(kMoneyZ);
        return true;
    }
    return false;
}
