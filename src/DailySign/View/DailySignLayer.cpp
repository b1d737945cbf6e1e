#include "DailySign/View/DailySignLayer.h"

#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/ScreenLink.h"
#include "Common/Util/Layouts.h"
#include "DailySign/DailySignNotifications.h"
#include "DailySign/Model/DailySignProxy.h"
#include "DailySign/View/DailySignItemLayer.h"
#include "DailySign/View/DailySignPopups.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "proto/Codes.h"
#include "proto/reward.h"
#include "res/goods.h"
#include "res/system.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>

using namespace engine;

namespace {

constexpr int kRaisedZ = 10;
constexpr int kDiceBoardTab = 3; ///< of the reward centre
constexpr int kBlackBgZ = 666;
constexpr int kPassNotifyZ = 1666;
constexpr int kCardZ = 10001;
constexpr std::uint8_t kBlackBgOpacity = 160;
constexpr int kPageTouchPriority = -1;
constexpr int kDiceMallRow = 61;
constexpr int kBuyLimitErrorRow = 118;
constexpr float kCullMargin = 156;
// A popup grows out of the tapped square into the middle of the page.
constexpr float kPopupFlySeconds = 0.15f, kPopupGrowSeconds = 0.2f, kPopupFlyEase = 2;
constexpr float kCardStartScale = 0.2f;
constexpr std::uint8_t kCardStartOpacity = 64;

DailySignProxy& board()
{
    return proxy<DailySignProxy>();
}

} // namespace

// The scroll view

DailySignScrollView::DailySignScrollView(Size viewSize) : ScrollView(viewSize)
{
    setDirection(ScrollDirection::Vertical);
    setBounces(false);
}

Ref<DailySignScrollView> DailySignScrollView::create(Size viewSize)
{
    return make<DailySignScrollView>(viewSize);
}

float DailySignScrollView::clampY(float y) const
{
    return std::max(std::min(y, m_maxOffsetY), m_minOffsetY);
}

void DailySignScrollView::setContentOffset(Vec2 offset, bool animated)
{
    ScrollView::setContentOffset({0, clampY(offset.y)}, animated);
}

void DailySignScrollView::reboundContainer()
{
    const float y = contentOffset().y;
    if (y == m_maxOffsetY)
        setContentOffset({0, m_maxOffsetY - kRebound}, true);
    else if (y == m_minOffsetY)
        setContentOffset({0, m_minOffsetY + kRebound}, true);
}

bool DailySignScrollView::onTouchBegan(Touch& touch)
{
    // A board on a tab that is not shown takes nothing.
    return isVisibleInTree() && ScrollView::onTouchBegan(touch);
}

void DailySignScrollView::onTouchEnded(Touch& touch)
{
    if (!isVisibleInTree() || !isDraggedBy(touch))
        return;
    const float lastStep = scrollDistance().y;
    ScrollView::onTouchEnded(touch);
    if (std::abs(lastStep) > kTapStep)
        return;
    if (const auto map = m_map.lock()) {
        map->setTouchPoint(touch.location());
        map->displayPrizeDetail(map->toLocal(touch.location()));
    }
}

void DailySignScrollView::decelerate(float)
{
    if (isDragging()) {
        stopScrolling();
        return;
    }
    constexpr float kSlowing = 0.9f;
    setContentOffset(contentOffset() + scrollDistance());
    setScrollDistance(scrollDistance() * kSlowing);
    const float y = contentOffset().y;
    if (std::abs(scrollDistance().y) <= 1 || y == m_maxOffsetY || y == m_minOffsetY) {
        stopScrolling();
        reboundContainer();
    }
}

// The page

DailySignLayer::~DailySignLayer() = default;

std::vector<std::string> DailySignLayer::pictureFiles()
{
    std::vector<std::string> files = layoutPictureFiles(kLayoutFile);
    std::ranges::move(DailySignItemLayer::mapPieceFiles(), std::back_inserter(files));
    std::ranges::move(DailySignItemLayer::prizeAndMarkerFiles(board().getMonth()), std::back_inserter(files));
    return files;
}

void DailySignLayer::bind(Binder& layout)
{
    layout.member("dayToMonthEnd", m_dayToMonthEnd);
    layout.member("posToEnd", m_posToEnd);
    layout.member("diceNum", m_diceNum);
    layout.member("diceButton", m_diceButton);
    layout.member("buyDiceButton", m_buyDiceButton);
    layout.member("curStep", m_curStep);
    layout.member("passNotify", m_passNotify);
    layout.selector("onDiceButtonClicked", &DailySignLayer::_onDiceButtonClicked);
    layout.selector("onBuyDiceButtonClicked", &DailySignLayer::_onBuyDiceButtonClicked);
}

void DailySignLayer::onLoaded()
{
    for (const int tag : {kPanelTag, kButtonsTag, kFrameTag})
        if (Node* part = childByTag(tag))
            part->setZOrder(kRaisedZ);
    m_mapFrame = childByTag(kMapFrameTag);
    m_map = childByTag<DailySignItemLayer>(kMapTag);
    if (!m_mapFrame || !m_map) {
        logError("DailySignLayer: the layout lacks the map or its frame");
        return;
    }
    m_mapFrame->setZOrder(0);
    m_mapFrame->setVisible(false);

    m_map->removeFromParent();
    m_scrollView = DailySignScrollView::create(m_mapFrame->contentSize());
    m_scrollView->setContainer(m_map);
    m_scrollView->setMap(m_map);
    m_scrollView->setPosition(0, 0);
    m_scrollView->setVisible(true);
    m_scrollView->setScrollDelegate(this);
    m_mapFrame->addChild(m_scrollView);
    m_map->walkEnded.connect(this, [this](bool tookPrizes) {
        if (tookPrizes)
            m_isAwaitingList = m_isRolling;
        else
            endRoll();
    });
    _initMapBackgroundData();
    m_scrollView->setContentOffset({0, 0});

    m_blackBg = make<ColorLayer>(Color{0, 0, 0, kBlackBgOpacity}, m_mapFrame->contentSize());
    m_blackBg->setAnchor({0, 0});
    m_blackBg->setPosition(0, 0);
    m_mapFrame->addChild(m_blackBg, kBlackBgZ);
    m_blackBg->setVisible(false);
    enableTouches(kPageTouchPriority, false);
}

void DailySignLayer::_initMapBackgroundData()
{
    m_map->loadAllMapPieces();
    m_scrollView->setMaxOffsetY(-m_map->getBottomPieceY());
    m_scrollView->setMinOffsetY(m_scrollView->viewSize().height - m_map->getTopMapPieceY());
}

void DailySignLayer::onEnter()
{
    Layer::onEnter();
    if (!m_map)
        return;
    m_mapFrame->setVisible(true);
    refreshLayer();
    scheduleOnce(&DailySignLayer::decodePicturesAhead);
    if (!m_card) {
        m_card = CardLayer::createWithLoader();
        if (m_card) {
            m_card->setPosition(static_cast<float>(Global::g_curWidth / 2),
                                static_cast<float>(Global::g_curHeight / 2));
            m_card->setVisible(false);
            addChild(m_card, kCardZ);
        }
    }
}

void DailySignLayer::decodePicturesAhead()
{
    // The roll's popup shows the desk and the die's faces at once, which read there took 2.5 ms of its frame; the
    // board's state lays out the prizes and the marker at once. Unless the reward centre read them while it showed
    // another tab, they are decoded here.
    auto& cache = TextureCache::instance();
    cache.decodeAhead(DailySignDiceLayer::pictureFiles(), this);
    cache.decodeAhead(DailySignItemLayer::prizeAndMarkerFiles(board().getMonth()), this);
}

void DailySignLayer::initLayerContents()
{
    if (!m_map)
        return;
    _loadMapContents();
    refreshLayer();
}

void DailySignLayer::_loadMapContents()
{
    m_map->loadAllPrizes(board().getMonth());
    m_map->loadCharacter();
}

void DailySignLayer::refreshDiceButton()
{
    const auto& model = board();
    m_diceButton->setEnabled(!m_isRolling && DailySignProxy::canRoll(model.getDiceCount(), model.getCurrentPos()));
}

void DailySignLayer::refreshLayer()
{
    if (!m_map)
        return;
    const auto& model = board();
    m_diceNum->setText(std::to_string(model.getDiceCount()));
    refreshDiceButton();
    _locateStartPosition(model.getLastPos());
    m_posToEnd->setText(std::to_string(DailySignProxy::kLastSquare - model.getCurrentPos()));
    _setMonthLabel(model.getMonth());
    m_curStep->setText(std::to_string(model.getCurrentPos()));
    _scrollView();
    m_passNotify->setVisible(false);
    if (model.getCurrentPos() == DailySignProxy::kLastSquare) {
        m_passNotify->setZOrder(kPassNotifyZ);
        m_passNotify->setVisible(true);
    }
}

void DailySignLayer::_locateStartPosition(int pos)
{
    if (Node* square = m_map->getPositionNodeByIndex(pos))
        m_scrollView->setContentOffset({0, m_scrollView->viewSize().height / 2 - square->position().y});
}

int DailySignLayer::daysToMonthEnd(int month, int year, int dayOfMonth)
{
    int days = 30;
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: days = 31; break;
    case 2: days = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28; break;
    }
    return std::max(0, days - dayOfMonth);
}

void DailySignLayer::_setMonthLabel(int month)
{
    const std::time_t now = Global::serverTime();
    std::tm local{};
    localtime_r(&now, &local);
    m_dayToMonthEnd->setText(std::to_string(daysToMonthEnd(month, local.tm_year + 1900, local.tm_mday)));
}

void DailySignLayer::_scrollView()
{
    if (!m_scrollView)
        return;
    // A picture taller than the margin would be hidden while its lower part still shows.
    const float pieceHeight = m_map->pieces().empty() ? 0 : m_map->pieces().front()->contentSize().height;
    const float margin = std::max(std::ceil(Global::g_scale * kCullMargin), pieceHeight);
    const float frameHeight = m_mapFrame->contentSize().height;
    const float offset = m_scrollView->contentOffset().y;
    const auto& pieces = m_map->pieces();
    // The last picture always shows.
    for (std::size_t i = 0; i + 1 < pieces.size() && i + 1 < DailySignItemLayer::kPieces; ++i) {
        const float top = pieces[i]->position().y + offset;
        pieces[i]->setVisible(top <= frameHeight + margin && top >= -margin);
    }
}

void DailySignLayer::_onDiceButtonClicked()
{
    if (m_isRolling)
        return;
    m_isRolling = true;
    refreshDiceButton();
    mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::REQUIRE_PLAY_DICE_RESULT);
}

void DailySignLayer::endRoll()
{
    m_isRolling = m_isAwaitingList = false;
    refreshDiceButton();
}

void DailySignLayer::rollRefused()
{
    m_map->showCharacter();
    endRoll();
}

void DailySignLayer::popDiceLayer(const qv_proto::PlayDiceAck& ack)
{
    if (auto dice = readLayout<DailySignDiceLayer>(DailySignDiceLayer::kLayoutFile)) {
        dice->setAnchor({0.5f, 0.5f});
        addChild(dice, kCardZ);
        dice->setDiceCount(ack.dice_result);
        dice->startDice();
    }
    m_map->hideCharacter();
    m_blackBg->setVisible(true);
}

void DailySignLayer::moveCharacter()
{
    m_map->characterMove();
}

void DailySignLayer::popRewardWindow()
{
    const qv_proto::PlayDiceAck& ack = board().getPlayDiceAck();
    if (ack.reward_count == 0) {
        showCharacter();
        return;
    }
    if (!m_rewardList)
        m_rewardList = readLayout<SigninRewardListLayer, SigninRewardItemayer>(SigninRewardListLayer::kLayoutFile);
    if (!m_rewardList) {
        showCharacter();
        return;
    }
    if (!m_rewardList->parent())
        Director::instance().addPopup(m_rewardList);
    m_rewardList->addContents(ack);
    m_rewardList->stopAllActions();
    constexpr float kOpenScale = 0.1f, kOpenSeconds = 0.3f;
    m_rewardList->setScale(kOpenScale);
    m_rewardList->runAction(act::scaleTo(kOpenSeconds, 1.0f));
}

void DailySignLayer::popDetailWindow(DailySignMapPrizeNode* prize)
{
    if (!prize)
        return;
    const Vec2 to{contentSize().width / 2, contentSize().height / 2};
    const Vec2 from = toLocal(m_map->getTouchPoint());
    if (prize->m_rewardType == qv_proto::GOODS_KIND_CARD || prize->m_rewardType == qv_proto::GOODS_KIND_CARD_FRAGMENT)
        showCardPopup(*prize, from, to);
    else
        showDetailPopup(*prize, from, to);
    m_blackBg->setVisible(true);
    m_map->hideCharacter();
}

void DailySignLayer::showCardPopup(const DailySignMapPrizeNode& prize, Vec2 from, Vec2 to)
{
    const auto card = PlayerProxy::createCardVo(prize.m_rewardId);
    if (!m_card || !card)
        return;
    m_card->setData(card, true);
    m_card->setCardName(card->m_name);
    m_card->showCardNameNode();
    m_card->setVisible(true);
    prize.m_rewardType == qv_proto::GOODS_KIND_CARD_FRAGMENT ? m_card->showDebrisMask() : m_card->hideDebrisMask();
    m_card->stopAllActions();
    m_card->setScale(0.2f);
    m_card->setAnchor({0.5f, 0.5f});
    m_card->setAnchorIgnored(false);
    m_card->setPosition(from);
    m_card->setOpacity(64);
    m_card->runAction(
        act::spawn({act::eased(act::moveTo(0.15f, to), ease::in(2)), act::fadeIn(0.2f), act::scaleTo(0.2f, 1.0f)}));
}

void DailySignLayer::showDetailPopup(DailySignMapPrizeNode& prize, Vec2 from, Vec2 to)
{
    auto detail = readLayout<DailySignPrizeDetailLayer>(DailySignPrizeDetailLayer::kLayoutFile);
    if (!detail)
        return;
    addChild(detail, kCardZ);
    detail->stopAllActions();
    detail->setupContents(&prize);
    detail->setVisible(true);
    detail->setScale(0);
    detail->setAnchor({0.5f, 0.5f});
    detail->setAnchorIgnored(false);
    detail->setPosition(from);
    detail->runAction(act::spawn({act::eased(act::moveTo(kPopupFlySeconds, to), ease::in(kPopupFlyEase)),
                                  act::scaleTo(kPopupGrowSeconds, 1.0f)}));
}

void DailySignLayer::showCharacter()
{
    if (!m_map)
        return;
    m_map->showCharacter();
    if (m_isAwaitingList && !(m_rewardList && m_rewardList->parent()))
        endRoll();
}

void DailySignLayer::hideBlackBg()
{
    if (m_blackBg)
        m_blackBg->setVisible(false);
}

bool DailySignLayer::onTouchBegan(Touch&)
{
    if (m_card && m_card->isVisible()) {
        hideBlackBg();
        m_card->setVisible(false);
        showCharacter();
    }
    return true;
}

void DailySignLayer::_onBuyDiceButtonClicked()
{
    m_map->hideCharacter();
    const int vipLevel = proxy<VIPProxy>().m_vipLevel;
    if (vipLevel <= 0) {
        if (!StringSetting::instance().hasString("VipTips", "DailySignin")) {
            showCharacter();
            return;
        }
        showMessageBox(
            MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, tr("VipTips", "DailySignin"), this,
                                                 [this](MessageBoxButton button) { _onVipTipsHandler(button); }));
        return;
    }
    const auto* row = configRow<qv_res::GoodsMall>(kDiceMallRow);
    if (!row) {
        showCharacter();
        return;
    }
    if (proxy<GoodsProxy>().isReachGoodMaxBuyLimit(*row, vipLevel)) {
        if (const auto* error = configTable<qv_res::ErrorConfig>().find(kBuyLimitErrorRow))
            floatRefusal(ombrel_kbr::textOf(error->desc));
        else
            logError("ERROR: can't find config data at {}:{}", __FILE__, __LINE__);
        showCharacter();
        return;
    }
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_ITEM_BUY, *row);
}

void DailySignLayer::_onVipTipsHandler(int button)
{
    if (button != MB_BUTTON_YES || !ScreenLink::checkOpen(ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER)) {
        showCharacter();
        return;
    }
    auto& model = board();
    model.m_returnTab = kDiceBoardTab;
    PageStackManager::instance().pushPage(
        {ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST, model.m_returnTab});
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER);
}

// The mediator

DailySignUIMediator::DailySignUIMediator()
{
    using N = DailySignNotifications;
    forward(N::SHOW_PRIZE_DETAIL, m_layer, [](DailySignLayer& layer, const mvc::Notification& notification) {
        layer.popDetailWindow(notification.body<DailySignMapPrizeNode>());
    });
    forward(N::REFRESH_DAILY_SIGN_LAYER, m_layer, &DailySignLayer::refreshLayer);
    forward(N::DICE_RESULT_RECEIVED, m_layer, [](DailySignLayer& layer, const mvc::Notification& notification) {
        if (const auto* ack = notification.body<qv_proto::PlayDiceAck>())
            layer.popDiceLayer(*ack);
    });
    forward(N::MOVE_CHARACTER, m_layer, &DailySignLayer::moveCharacter);
    on(N::DAILY_SIGN_LAYER_EXIT, [this](const mvc::Notification&) {
        if (const auto layer = m_layer.lock())
            layer->removeFromParent();
        m_layer.reset();
    });
    forward(N::SET_DAILY_SIGN_LAYER_VISIBLE, m_layer, [](DailySignLayer& layer, const mvc::Notification& notification) {
        layer.setVisible(notification.number<bool>());
    });
    forward(N::POP_REWARD_WINDOW, m_layer, &DailySignLayer::popRewardWindow);
    forward(N::SHOW_CHARACTER, m_layer, &DailySignLayer::showCharacter);
    forward(N::HIDE_BLACK_BG, m_layer, &DailySignLayer::hideBlackBg);
}

Ref<DailySignLayer> DailySignUIMediator::loadLayer()
{
    auto layer = readLayout<DailySignLayer, DailySignItemLayer>(DailySignLayer::kLayoutFile);
    m_layer = layer;
    return layer;
}

void DailySignUIMediator::initLayerContents()
{
    if (const auto layer = m_layer.lock())
        layer->initLayerContents();
}

void DailySignUIMediator::forget(const DailySignLayer* layer)
{
    if (m_layer.get() == layer)
        m_layer.reset();
}
