/*
 * Builds the VIP screen: the level, payment progress and trial countdown, with a scrolled column
 * of level cards. Entering the page schedules addNextCard, which makes the cards from the highest
 * level in reach down to 1, each pushing the earlier ones up. When the balance changes, the
 * mediator calls refreshVIP(true), which puts cards for newly reached levels on top through
 * addTopCard. Both ways go through makeCard and share m_cards, m_totalHeight and fitContent, so
 * the positions and the total height must change together.
 */
#include "System/View/VIPLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/GoodsDetailLayers.h"
#include "Common/UI/NumericComponent.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "engine/base/Clock.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "platform/PlatformAPI.h"

using namespace engine;

namespace {

// The space between two privilege lines, and between the label's top edge and the first line.
constexpr float kLineGap = 20;
constexpr float kSplitBelowLines = 50;
// Levels above this get no digit pictures at all.
constexpr int kMostTensLevel = 20;
constexpr std::string_view kParamMark = "{$param}";

// The search goes on behind the inserted text, so a replacement that contains the mark is not
// replaced again. The mark must not be empty, or the search would never end.
void replaceAll(std::string& text, std::string_view mark, std::string_view by)
{
    for (auto at = text.find(mark); at != text.npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
}

/// A level's number in the big digit pictures: one sprite for each digit, the second hidden below 10.
void showDigits(Sprite& first, Sprite& second, int level)
{
    first.setVisible(level >= 0 && level <= kMostTensLevel);
    second.setVisible(level >= 10 && level <= kMostTensLevel);
    if (!first.isVisible())
        return;
    // Level 15 gives the pictures 1 and 5, level 20 gives 2 and 0, and level 7 gives 7 alone.
    const int firstDigit = level >= 10 ? level / 10 : level;
    if (!first.setImage(fmt::format("UI/common/{}.png", firstDigit)))
        return;
    if (second.isVisible())
        second.setImage(fmt::format("UI/common/{}.png", level % 10));
}

} // namespace

void VIPItemLayer::bind(Binder& layout)
{
    layout.member("ajustNode", m_ajustNode);
    layout.member("giftButton", m_giftButton);
    layout.member("splitSprite", m_splitSprite);
    layout.member("privilegeLabel", m_privilegeLabel);
    layout.member("vipLevelSprite1", m_vipLevelSprite1);
    layout.member("vipLevelSprite2", m_vipLevelSprite2);
    // A layout without this picture leaves the member null, which growToLines allows for.
    layout.optional().member("background", m_background);
    layout.selector("onDetailClick", &VIPItemLayer::onDetailClick);
}

void VIPItemLayer::onLoaded()
{
    // The label is only a model: addPrivilegeLines takes its place, width, font and colour for the
    // real lines.
    m_privilegeLabel->setVisible(false);
    m_giftButton->setTouchPriority(1);
}

// The lines must be placed before growToLines, which measures the last of them. The card grows
// from the height it has at that moment, so the method is meant for a freshly made card, as in
// makeCard.
void VIPItemLayer::setVipConf(const qv_res::VIPConf& conf)
{
    m_conf = conf;
    for (std::size_t group = 0; group < conf.funcs.size(); ++group) {
        // The copied row would still refer to the table's text, so each description is copied and
        // the row pointed at the copy. There is room for 16 descriptions, so a row may have no
        // more groups than that.
        m_descriptions[group] = std::string(conf.funcs[group].funcDesc);
        m_conf.funcs[group].funcDesc = m_descriptions[group];
    }
    // The splitter stays hidden, but growToLines still uses its position to reckon the growth.
    m_splitSprite->setVisible(false);
    addPrivilegeLines();
    growToLines();
    m_giftButton->setVisible(m_conf.giftPackageId != 0);
    showLevel();
}

void VIPItemLayer::addPrivilegeLines()
{
    // Lines of an earlier call go first, so that a second call does not show them twice.
    for (const auto& line : m_lines)
        line->removeFromParent();
    m_lines.clear();

    const Label& model = *m_privilegeLabel;
    const Rect place = model.boundingBox();
    // A label without a fixed width lends the width of its box instead.
    const float width = model.dimensions().width > 0 ? model.dimensions().width : place.size.width;
    float top = place.maxY() - kLineGap;
    int number = 0;
    for (const qv_res::VIPPrivilege& privilege : m_conf.funcs) {
        // Entries without a value or a text are left out and take no number: values 5, 0 and 10
        // give lines numbered 1 and 2.
        if (privilege.param == 0 || privilege.funcDesc.empty())
            continue;
        std::string text = tr("vipPrivilegeDesc", "vip", ++number, std::string(privilege.funcDesc));
        // Replaced after the translation, so the mark is found in the description as well as in
        // the text around it.
        replaceAll(text, kParamMark, std::to_string(privilege.param));
        const auto line = SimpleRichLabelTTF::create(width, model.fontName(), model.fontSize(), place.size.height);
        line->setDefaultColor(model.color());
        line->initWithTagString(text);
        line->setAnchor({0, 1});
        line->placeTopLeft({place.minX(), top});
        m_ajustNode->addChild(line);
        m_lines.push_back(line);
        top -= line->contentSize().height + kLineGap;
    }
}

// Positions below 0 lie under the room that the layout gave the lines. If the last line ends at
// -30, the splitter goes to -80 and the growth is 80: the card becomes 80 higher and the node with
// the lines moves up by 80. Lines that end at 0 or above leave the card as it is.
void VIPItemLayer::growToLines()
{
    if (m_lines.empty())
        return;
    const Node& last = *m_lines.back();
    const float lastBottom = last.position().y - last.anchorInPoints().y;
    if (lastBottom >= 0)
        return;
    m_splitSprite->setPositionY(lastBottom - kSplitBelowLines);
    const float growth = -m_splitSprite->position().y;
    setContentSize({contentSize().width, contentSize().height + growth});
    m_ajustNode->setPositionY(m_ajustNode->position().y + growth);
    if (m_background) {
        m_background->setContentSize({m_background->contentSize().width, m_background->contentSize().height + growth});
        // Half the growth keeps the bottom edge in place for a picture anchored at its middle.
        m_background->setPositionY(m_background->position().y + growth / 2);
    }
}

void VIPItemLayer::showLevel()
{
    if (m_conf.level < 0 || m_conf.level > kMostTensLevel) {
        m_vipLevelSprite1->setVisible(false);
        m_vipLevelSprite2->setVisible(false);
        return;
    }
    showDigits(*m_vipLevelSprite1, *m_vipLevelSprite2, m_conf.level);
}

void VIPItemLayer::onDetailClick()
{
    // A level without a package has its button hidden as well, by setVipConf.
    if (m_conf.giftPackageId == 0)
        return;
    if (const auto gift = GiftPakageDetailLayer::create()) {
        gift->open();
        gift->showGiftDetail(m_conf.giftPackageId);
    }
}

void VIPLayer::bind(Binder& layout)
{
    layout.member("grayVip", m_grayVip);
    layout.member("expBar", m_expBar);
    layout.member("payTipsLabel", m_payTipsLabel);
    layout.member("currentLevel1", m_currentLevel1);
    layout.member("nextLevel1", m_nextLevel1);
    layout.member("scrollView", m_scrollView);
    layout.member("scrollBar", m_scrollBar);
    layout.member("container", m_container);
    layout.member("vipTimeOut", m_vipTimeOut);
    layout.member("vipTimeOutBG", m_vipTimeOutBG);
    layout.member("vipTimeOutLabel", m_vipTimeOutLabel);
    layout.member("payButton", m_payButton);
    layout.member("topUpTipsLabel", m_topUpTips);
    // Here navigate pops the page stack, while goBack sends the player to the home screen.
    layout.selector("onHomeClick", &VIPLayer::navigate);
    layout.selector("onChangeClick", &VIPLayer::goBack);
    layout.selector("onPayClick", &VIPLayer::onPayClick);
}

void VIPLayer::onEnter()
{
    GameScreen::onEnter();
    m_totalHeight = 0;
    // Clamped so that level + 1, the top card, never goes beyond the last level. A player at level
    // 3 starts with index 3 and gets cards 4, 3, 2 and 1.
    const int level = std::clamp(proxy<VIPProxy>().m_vipLevel, 0, VIPProxy::kMaxLevel - 1);
    if (m_cards.empty()) {
        m_nextIndex = level;
        m_topLevel = level + 1;
    }
    // Runs until the card of level 1 has had its turn; addNextCard then takes itself off the
    // schedule.
    schedule(&VIPLayer::addNextCard);
    // A channel that takes no payment from this player, as from a guest, offers no top-up here either.
    const bool canTopUp = PlatformAPI::instance().isAvailable(FunctionType::TopUp);
    m_payButton->setVisible(canTopUp);
    m_topUpTips->setVisible(!canTopUp);
    // No growth here, as addNextCard is building the column.
    refreshVIP(false);
    // The two pictures only mark the places where showLevels puts its numbers.
    m_currentLevel1->setVisible(false);
    m_nextLevel1->setVisible(false);
}

void VIPLayer::onExit()
{
    // The countdown was given this page to call back, so it is ended before the page leaves.
    if (m_countDown)
        m_countDown->end();
    m_countDown = nullptr;
    GameScreen::onExit();
}

void VIPLayer::goBack()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void VIPLayer::navigate()
{
    PageStackManager::instance().popPage();
}

void VIPLayer::onPayClick()
{
    PlatformAPI::instance().pay();
}

void VIPLayer::refreshVIP(bool grow)
{
    showTrial();
    showLevels();
    if (!grow)
        return;
    // Same reach as in onEnter. If the player rises from level 3 to 5, m_topLevel is 4 and the
    // reach 6, so cards 5 and 6 are added, the lower first so that the higher ends on top.
    const int reach = std::clamp(proxy<VIPProxy>().m_vipLevel, 0, VIPProxy::kMaxLevel - 1) + 1;
    for (int level = m_topLevel + 1; level <= reach; ++level)
        addTopCard(level);
    // The top never falls: a lower level removes no card, and a later rise does not add the same
    // card twice.
    m_topLevel = std::max(m_topLevel, reach);
}

void VIPLayer::showTrial()
{
    const std::int64_t end = proxy<PlayerProxy>().m_vipExperienceEndTime;
    const int left = CountDownHelper::surplusLeftTime(end);
    m_vipTimeOut->setVisible(left > 0);
    // Each refresh comes through here, so the running countdown is ended before another may start;
    // otherwise two would write to the same label.
    if (m_countDown)
        m_countDown->end();
    m_countDown = nullptr;
    if (left <= 0)
        return;
    m_countDown = CountDownHelper::create(left, m_vipTimeOutLabel);
    m_countDown->setEndTime(end);
    m_countDown->start(this, &VIPLayer::onTrialOver);
}

void VIPLayer::onTrialOver()
{
    m_vipTimeOut->setVisible(false);
}

void VIPLayer::showLevels()
{
    const VIPProxy& vip = proxy<VIPProxy>();
    const int level = vip.m_vipLevel;
    // The number is made once, at the place of its marker; later refreshes only change its value.
    if (!m_currentNumber) {
        m_currentNumber = NumericComponent::create("UI/common/%d_small.png");
        m_currentNumber->setPosition(m_currentLevel1->position());
        m_currentLevel1->parent()->addChild(m_currentNumber);
    }
    m_currentNumber->setVlaue(level);

    // The last level has no next one, so the bar is full and the next number is hidden. That
    // number does not exist yet if the page was opened at this level.
    if (level >= VIPProxy::kMaxLevel) {
        m_grayVip->setVisible(false);
        if (m_nextNumber)
            m_nextNumber->setVisible(false);
        m_expBar->setScaleX(1);
        m_payTipsLabel->setText(tr("vipMaxTips", "vip"));
        return;
    }
    if (!m_nextNumber) {
        m_nextNumber = NumericComponent::create("UI/common/%d_small_gray.png");
        m_nextNumber->setPosition(m_nextLevel1->position());
        m_nextLevel1->parent()->addChild(m_nextNumber);
    }
    m_grayVip->setVisible(true);
    m_nextNumber->setVisible(true);
    m_nextNumber->setVlaue(level + 1);
    // The progress is in percent: 45 scales the bar to 0.45, and more than 100 still stops at full
    // width.
    m_expBar->setScaleX(std::min(1.f, static_cast<float>(vip.getCurrentProgress()) / 100));
    m_payTipsLabel->setText(tr("vipTips", "vip", vip.getUpgradePayCount(), level + 1));
}

// Null if the layout cannot be read. The card comes back filled and sized but not placed; the
// callers do that, as only they know which end of the column it belongs to.
Ref<VIPItemLayer> VIPLayer::makeCard(int level)
{
    const auto card = readLayout<VIPItemLayer>(VIPItemLayer::kLayout);
    if (!card)
        return nullptr;
    m_container->addChild(card);
    card->setVipConf(configTable<VIPConfigManager>().getVIPConfByLevel(level));
    // Done once, with the first card: the column must leave its parent in the layout before the
    // scroll view takes it over.
    if (!m_hasCards) {
        m_hasCards = true;
        const Ref<Node> column = m_container;
        column->removeFromParent();
        m_scrollView->setContainer(column);
        m_scrollView->setScrollDelegate(this);
    }
    return card;
}

void VIPLayer::addNextCard()
{
    const std::int64_t now = Clock::instance().nowMs();
    // Called more often than cards are wanted, so calls within the interval are passed over. The 0
    // at the start lets the first card through at once.
    if (m_lastCardMs != 0 && now - m_lastCardMs <= kCardIntervalMs)
        return;
    if (m_nextIndex < 0) {
        unschedule(&VIPLayer::addNextCard);
        return;
    }
    m_lastCardMs = now;
    const int level = m_nextIndex + 1;
    if (const auto card = makeCard(level)) {
        const float height = card->contentSize().height;
        card->setPosition({0, 0});
        // The new card takes the bottom, and all earlier ones move up by its height. With card 4
        // alone at 0, a card 3 of height 120 goes to 0 and card 4 to 120.
        for (const auto& earlier : m_cards)
            earlier->setPositionY(earlier->position().y + height);
        m_totalHeight += height;
        m_cards.push_back(card);
    }
    // Counted down even if the card could not be made, so a missing layout does not hold the
    // column at one level for ever.
    if (--m_nextIndex < 0)
        unschedule(&VIPLayer::addNextCard);
    fitContent();
}

void VIPLayer::addTopCard(int level)
{
    const auto card = makeCard(level);
    if (!card)
        return;
    // The total height is the top edge of the column, so no other card has to move. Inserting at
    // the front keeps m_cards in order from top to bottom.
    card->setPosition({0, m_totalHeight});
    m_totalHeight += card->contentSize().height;
    m_cards.insert(m_cards.begin(), card);
    fitContent();
}

void VIPLayer::fitContent()
{
    m_scrollView->setContainerSize({m_container->contentSize().width, m_totalHeight});
    // The offset is set anew after each card, so scrolling done while the column grows is undone.
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset());
}

std::vector<VIPItemLayer*> VIPLayer::cards() const
{
    std::vector<VIPItemLayer*> column;
    for (const auto& card : m_cards)
        column.push_back(card.get());
    // Sorted by height on the screen, the highest first. The pointers own nothing and hold only as
    // long as the page keeps its cards.
    std::ranges::sort(column, std::ranges::greater{}, [](const VIPItemLayer* card) { return card->position().y; });
    return column;
}

void VIPLayer::scrollViewDidScroll(ScrollView* view)
{
    // The page is the scroll view's delegate, so it has to pass the movement on to the bar itself.
    m_scrollBar->scrollViewDidScroll(view);
    showCardsInView();
}

void VIPLayer::showCardsInView()
{
    const Rect window = m_scrollView->worldBox();
    for (const auto& card : m_cards) {
        card->setVisible(card->worldBox().intersects(window));
        // The button is tested by its own box: a card may still show an edge while its button lies
        // outside the window, where it must not take taps.
        card->giftButton()->setEnabled(card->giftButton()->worldBox().intersects(window));
    }
}

VipUIMeidiator::VipUIMeidiator()
{
    on(SystemNotifications::SHOW_VIP_LAYER, &VipUIMeidiator::showVIPLayer);
    // A payment may raise the level, so the column is allowed to grow.
    forward(SystemNotifications::BALANCE_REFRESHED, m_layer, [](VIPLayer& page) { page.refreshVIP(true); });
}

void VipUIMeidiator::showVIPLayer()
{
    const auto page = readLayout<VIPLayer, VIPItemLayer, SystemNoticeLayer, ScrollBarLayer>(VIPLayer::kLayout);
    if (!page)
        return;
    // Kept so that a later BALANCE_REFRESHED finds the open page.
    m_layer = page;
    changeScene(page, VIPLayer::kLayout);
}
