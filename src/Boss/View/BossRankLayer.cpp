/*
 * Shows the boss's ranking in three tabs: all players page by page, the rewards, and the players
 * around one's own place. The screen builds a list when its tab is first opened and keeps it, but
 * only the list in view hangs in the scene. The two player lists ask the server as they enter,
 * then draw their rows from the shared ranking proxy when the mediator calls their refresh. Places
 * are counted from 0 in the model and from 1 on the screen and in page requests. A reward's card
 * can be enlarged over it all, above a dark veil.
 */
#include "Boss/View/BossRankLayer.h"

#include "Boss/Model/BossProxy.h"
#include "Boss/View/BossLayer.h"
#include "Boss/View/BossRewardListLayer.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/QActions.h"
#include "Common/UI/RankPlace.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Find.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PageStackManager.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"
#include "proto/equipment.h"
#include "proto/kbr/Text.h"
#include "res/event.h"

using namespace engine;

namespace {

constexpr int kBackgroundPriority = 100;
constexpr const char* kUnfoldSound = "230";
constexpr int kTabsZ = 100, kOverlayZ = 89000, kCardZ = 90000;
constexpr std::uint8_t kOverlayOpacity = 128;
constexpr float kCardSeconds = 0.23f, kCardEaseRate = 3;
constexpr int kCardReward = 4, kFragmentReward = 7;

BossRankProxy& ranking()
{
    return proxy<BossRankProxy>();
}

// Rows are recycled: a dequeued one still carries the look of the player it showed last, so
// whoever fills it must set each part anew. The result can be null if the layout fails to load,
// which the callers check.
Ref<BossRankListItem> rowOf(QCCTableView* table)
{
    Ref<BossRankListItem> row = table->dequeueCell<BossRankListItem>();
    return row ? row : BossRankListItem::create();
}

} // namespace

// A row

Ref<BossRankListItem> BossRankListItem::create()
{
    return readLayout<BossRankListItem, HomeCardLayer>(kLayout);
}

void BossRankListItem::bind(Binder& layout)
{
    layout.member("TacticInfoNode", m_tacticInfoNode);
    layout.member("firstBack", m_firstBack);
    layout.member("secondBack", m_secondBack);
    layout.member("thirdBack", m_thirdBack);
    layout.member("normalBack", m_normalBack);
    layout.member("selfBack", m_selfBack);
    layout.member("portaitSprite", m_portaitSprite);
    layout.member("nameLabel", m_nameLabel);
    layout.member("lvLabel", m_lvLabel);
    layout.member("hpLabel", m_hpLabel);
    layout.member("combatForceLabel", m_combatForceLabel);
    layout.member("myRankFlag", m_myRankFlag);
    layout.member("selfOutline", m_selfOutline);
    layout.member("normalOutline", m_normalOutline);
    layout.member("numberContainer", m_numberContainer);
    layout.member("top3Node", m_top3Node);
    layout.member("rank1Sprite", m_rank1Sprite);
    layout.member("rank2Sprite", m_rank2Sprite);
    layout.member("rank3Sprite", m_rank3Sprite);
}

void BossRankListItem::onLoaded()
{
    // The fold-out starts both transparent and hidden, and setActorData takes its visibility as
    // the sign that the row is open.
    QFadeIn::setOpacity(m_tacticInfoNode, 0);
    m_tacticInfoNode->setVisible(false);
    if (auto* back = dynamic_cast<Layer*>(m_normalBack.get()))
        back->setTouchPriority(kBackgroundPriority);
    m_team.watch(*m_tacticInfoNode, *this, *this);
    for (Node* back : {m_firstBack.get(), m_secondBack.get(), m_thirdBack.get(), m_normalBack.get(), m_selfBack.get()})
        back->setVisible(false);
}

// `place` counts from 0, so place 0 is drawn as rank 1. It comes apart from the row's index
// because the list around the player need not begin at the first place.
void BossRankListItem::setActorData(const qv_proto::GlobalBossRankItem& entry, int place, bool isSelf)
{
    m_team.setPlayer(entry.actor_id, RowTeam::lineupOf(entry));
    CharacterSourceUtil::showHead(m_portaitSprite, entry.avatar);
    m_nameLabel->setText(ombrel_kbr::textOf(entry.name));
    m_lvLabel->setText(fmt::format("{}", entry.level));
    m_hpLabel->setText(fmt::format("{}", static_cast<std::uint32_t>(entry.damage)));
    m_combatForceLabel->setText(fmt::format("{}", entry.gear_score));
    // The sum is made in 64 bits and then brought back into range, so the highest int does not
    // overflow when 1 is added.
    updataRankUI(saturate(std::int64_t{place} + 1));
    // Five thumbnails at most, whatever count the entry gives. The list fills every row in sight in one frame: a
    // folded row's team waits until it opens.
    if (m_tacticInfoNode->isVisible())
        m_team.show(RowTeam::lineupOf(entry));
    else
        m_team.showWhenUnfolded(RowTeam::lineupOf(entry), this);
    // A recycled row may have any one of the five backgrounds lit, so all go dark before one is
    // chosen.
    for (Node* back : {m_firstBack.get(), m_secondBack.get(), m_thirdBack.get(), m_normalBack.get(), m_selfBack.get()})
        back->setVisible(false);
    // One's own row wins over the medals: a player in place 0 gets the own background, not the
    // first place's, while the rank sprites still follow the place.
    Node* back = isSelf       ? m_selfBack.get()
                 : place == 0 ? m_firstBack.get()
                 : place == 1 ? m_secondBack.get()
                 : place == 2 ? m_thirdBack.get()
                              : m_normalBack.get();
    back->setVisible(true);
    m_selfOutline->setVisible(isSelf);
    m_normalOutline->setVisible(!isSelf);
    m_myRankFlag->setVisible(isSelf);
}

void BossRankListItem::updataRankUI(int rank)
{
    showRankPlace({m_rank1Sprite.get(), m_rank2Sprite.get(), m_rank3Sprite.get()}, *m_numberContainer, rank);
}

int BossRankListItem::shownThumbnails() const
{
    return m_team.shownThumbnails();
}

int BossRankListItem::shownDigits() const
{
    // Counts the visible digit nodes, tagged from 1 up to kMostDigits; a tag without a node is
    // passed over. A hidden container yields 0 even if its digits are still flagged visible.
    int shown = 0;
    for (int tag = 1; tag <= kMostDigits; ++tag)
        if (const Node* digit = m_numberContainer->childByTag(tag); digit && digit->isVisible())
            ++shown;
    return m_numberContainer->isVisible() ? shown : 0;
}

void BossRankListItem::doUnFoldAction(bool animated)
{
    if (animated)
        playSound(kUnfoldSound);
    // The thumbnails put off by setActorData are made now, before the unfolding starts, so that
    // the row does not open empty.
    m_team.showPending();
    RowTeam::unfold(*m_tacticInfoNode, animated);
}

void BossRankListItem::doFoldAction(bool animated)
{
    RowTeam::fold(*m_tacticInfoNode, animated);
}

void BossRankListItem::clickHandler(Node*, const Touch&)
{
    m_team.view();
}

// The ranking

void BossRankListLayer::onEnter()
{
    Layer::onEnter();
    askForPage(1);
}

void BossRankListLayer::onExit()
{
    // The shared model is emptied as the list leaves, and onEnter asks from position 1 again, so a
    // return to this list starts with fresh pages.
    ranking().clear();
    PagedRankTableLayer::onExit();
}

void BossRankListLayer::refreshListData()
{
    // Positions past one byte cannot be asked for: the ranking ends there.
    const auto& model = ranking();
    const int rows = static_cast<int>(model.m_pageRankList.size());
    // More rows are offered only while the next start can still be asked for: with exactly
    // kLastPosition rows it would be kLastPosition + 1, which askForPage refuses.
    showPages(rows, model.m_hasMore && rows < kLastPosition);
}

Ref<QCCTableViewCell> BossRankListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    const Ref<BossRankListItem> row = rowOf(table);
    // After the model is cleared the table may still count the rows it had.
    if (const auto* entry = elementAt(ranking().m_pageRankList, index); row && entry)
        row->setActorData(*entry, index, index == ranking().m_pageOwnEntryIndex);
    return row;
}

void BossRankListLayer::askForPage(int start)
{
    // `start` counts from 1. This check has to precede the cast to one byte below, where 256 would
    // wrap to 0 and ask for the wrong page.
    if (start > kLastPosition)
        return;
    ranking().m_nextStartPos = start;
    NetRequest::sendGlobalBossPageRankListReq(static_cast<std::uint8_t>(start), kPageSize);
}

// Around the player

void BossMyRankListLayer::onEnter()
{
    Layer::onEnter();
    NetRequest::sendGlobalBossSelfRankListReq();
    showFromTop();
}

void BossMyRankListLayer::refreshListData()
{
    showWhole(static_cast<int>(ranking().m_myRankList.size()));
}

Ref<QCCTableViewCell> BossMyRankListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    const Ref<BossRankListItem> row = rowOf(table);
    const auto& model = ranking();
    const auto* entry = elementAt(model.m_myRankList, index);
    // Entries and places are parallel lists under one index. If row 0 holds place 41, it is drawn
    // as rank 42. A row for which either list has no element is returned unfilled.
    const int* place = elementAt(model.m_myRankPlaces, index);
    if (row && entry && place)
        row->setActorData(*entry, *place, index == model.m_myOwnEntryIndex);
    return row;
}

// The screen

BossRankLayer::~BossRankLayer()
{
    if (m_countDown)
        m_countDown->end();
    // Emptied only if it still points to this screen: the mediator may already have stored a newer
    // one, which would otherwise stop getting its notifications.
    if (m_ownerRef && m_ownerRef->get() == this)
        *m_ownerRef = nullptr;
}

void BossRankLayer::bind(Binder& layout)
{
    layout.selector("onNavigationClick", &BossRankLayer::_onNavigationClick);
    layout.selector("onBackHomeClick", &BossRankLayer::_onBackHomeClick);
    layout.member("title1", m_title1);
    layout.member("title2", m_title2);
    layout.member("title3", m_title3);
    layout.member("tabNode", m_tabNode);
    layout.member("heroListItemRect", m_heroListItemRect);
    layout.member("rankListUnfoldRect", m_rankListUnfoldRect);
    layout.member("rewardItemRect", m_rewardItemRect);
    layout.member("listRect", m_listRect);
    layout.member("scrollbar", m_scrollbar);
    layout.member("myRankBlankTIps", m_myRankBlankTIps);
    layout.member("rankBlankTips", m_rankBlankTips);
    layout.member("bossRankTopBar", m_bossRankTopBar);
    layout.member("bossRewardTopBar", m_bossRewardTopBar);
    layout.member("endCountDown", m_endCountDown);
    layout.member("myRank", m_myRank);
}

void BossRankLayer::onLoaded()
{
    // The three rects serve only as measures for the rows, folded, unfolded and reward. Their
    // sizes are read first, then they are taken out of the layout so that they do not show.
    m_rankRow = m_heroListItemRect->contentSize();
    m_unfoldedRankRow = m_rankListUnfoldRect->contentSize();
    m_rewardRow = m_rewardItemRect->contentSize();
    m_heroListItemRect->removeFromParent();
    m_rankListUnfoldRect->removeFromParent();
    m_rewardItemRect->removeFromParent();
    Node* holder = m_tabNode->parent();
    m_tabs = TabControl::create(m_tabNode, this, &BossRankLayer::_onTabClick);
    m_tabs->select(kBossRankView);
    holder->addChild(m_tabs, kTabsZ);
    // The rows are made in the frame in which the ranking's page arrives. Meanwhile the worker decodes the pictures of
    // their layout, kept while the screen lives.
    TextureCache::instance().decodeAhead(layoutPictureFiles(BossRankListItem::kLayout), this);
}

void BossRankLayer::onEnter()
{
    GameScreen::onEnter();
    // onExit drops the count-down, so each entry makes a new one from the seconds left at that
    // moment.
    if (!m_countDown) {
        m_countDown = CountDownHelper::create(proxy<BossProxy>().secondsToEnd(), m_endCountDown);
        if (m_countDown)
            m_countDown->start();
    }
    // The place known so far is shown at once; the reply to the request below refreshes it through
    // the mediator.
    refreshMyRank();
    NetRequest::sendGlobalBossSelfRankListReq();
}

void BossRankLayer::onExit()
{
    // The member is emptied before end() runs, so the destructor finds nothing left to end.
    if (const auto countDown = std::exchange(m_countDown, nullptr))
        countDown->end();
    GameScreen::onExit();
}

void BossRankLayer::refreshMyRank()
{
    // The index counts from 0: 0 shows as 1, and an index of -1 shows as 0.
    m_myRank->setText(fmt::format("{}", saturate(std::int64_t{proxy<BossProxy>().m_myRankIndex} + 1)));
}

void BossRankLayer::_onTabClick(int tag)
{
    showView(tag);
}

void BossRankLayer::_onNavigationClick()
{
    PageStackManager::instance().popPage();
}

void BossRankLayer::_onBackHomeClick()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void BossRankLayer::showView(int view)
{
    // Both hints are cleared on each change of view, as the one of the list being left would
    // otherwise stay on the screen.
    m_myRankBlankTIps->setVisible(false);
    m_rankBlankTips->setVisible(false);
    m_tabs->setSelcted(view);
    m_view = view;
    // The lower left corner of the list's area, whatever its anchor: a rect at (320, 400), 600 by
    // 700 with its anchor in the middle, gives (20, 50).
    const Vec2 place = m_listRect->position() - m_listRect->anchorInPoints();
    m_title1->setVisible(view == kBossRankView);
    m_title2->setVisible(view == kBossRewardView);
    m_title3->setVisible(view == kBossMyRankView);
    m_bossRankTopBar->setVisible(view == kBossRankView || view == kBossMyRankView);
    m_bossRewardTopBar->setVisible(view == kBossRewardView);
    if (view == kBossRankView) {
        if (!m_rankList) {
            m_rankList = make<BossRankListLayer>();
            m_rankList->setCellSize(m_rankRow, m_unfoldedRankRow);
            m_rankList->setScrollBar(m_scrollbar);
            m_rankList->setBlankTips(m_rankBlankTips);
            m_rankList->initUI(m_listRect->contentSize());
            m_rankList->setPosition(place);
        }
        // Choosing the tab already open changes nothing here, since the list still has its parent.
        if (!m_rankList->parent())
            addChild(m_rankList);
    } else if (view == kBossRewardView) {
        if (!m_rewardList) {
            m_rewardList = BossRewardListLayer::create();
            m_rewardList->setCellSize(m_rewardRow);
            m_rewardList->initUI(m_listRect->contentSize());
            m_rewardList->setScrollBar(m_scrollbar);
            m_rewardList->setPosition(place);
            // Done only when the list is built, after initUI; on later visits the list is not
            // centred on the player's reward again.
            m_rewardList->makeSelfRewardCenter();
        }
        if (!m_rewardList->parent())
            addChild(m_rewardList);
    } else if (view == kBossMyRankView) {
        if (!m_myRankList) {
            m_myRankList = make<BossMyRankListLayer>();
            m_myRankList->setCellSize(m_rankRow, m_unfoldedRankRow);
            m_myRankList->setScrollBar(m_scrollbar);
            m_myRankList->setBlankTips(m_myRankBlankTIps);
            m_myRankList->initUI(m_listRect->contentSize());
            m_myRankList->setPosition(place);
        }
        if (!m_myRankList->parent())
            addChild(m_myRankList);
    }
    // Lists out of view are detached rather than hidden, while the members keep them alive for the
    // next visit. A view that matches none of the three leaves no list on the screen.
    const auto takeOff = [view](Node* list, int shownIn) {
        if (list && view != shownIn && list->parent())
            list->removeFromParent();
    };
    takeOff(m_rankList.get(), kBossRankView);
    takeOff(m_rewardList.get(), kBossRewardView);
    takeOff(m_myRankList.get(), kBossMyRankView);
}

void BossRankLayer::showCard(const qv_res::BossReward& reward)
{
    // Veil and card are built together at the first use, and the veil stands for both: if the card
    // could not be loaded, later calls do not try again and return with the veil still hidden and
    // untouchable.
    if (!m_overlay) {
        m_overlay = BossColorLayer::create();
        m_overlay->setPosition(0, 0);
        m_overlay->setContentSize({contentSize().width * scaleX(), contentSize().height * scaleY()});
        m_overlay->setColor(colors::Black);
        m_overlay->setOpacity(kOverlayOpacity);
        m_overlay->setVisible(false);
        m_overlay->setTouchEnabled(false);
        addChild(m_overlay, kOverlayZ);
        m_bigCard = CardLayer::createWithLoader();
        if (m_bigCard) {
            m_bigCard->setVisible(false);
            addChild(m_bigCard, kCardZ);
        }
    }
    if (!m_bigCard)
        return;
    if (reward.rewardType == kCardReward || reward.rewardType == kFragmentReward) {
        if (const CardInfo* info = proxy<ConfigProxy>().cardInfo(reward.rewardParam)) {
            m_bigCardData = make<CardVO>();
            m_bigCardData->initWithCardInfo(info);
            m_bigCard->setData(m_bigCardData, true);
            if (reward.rewardType == kFragmentReward) {
                m_bigCard->showDebrisMask();
                m_bigCard->showDebrisCount(reward.rewardCount);
            }
        }
    }
    // A card still shrinking from closeBigCard has a hide waiting at the end of its sequence;
    // unless stopped, it would take the newly opened card away.
    m_bigCard->stopAllActions();
    m_bigCard->setPosition(contentSize().width * scaleX() * 0.5f, contentSize().height * scaleY() * 0.5f);
    m_bigCard->setScale(0);
    m_bigCard->setVisible(true);
    m_bigCard->runAction(act::eased(act::scaleTo(kCardSeconds, 1), ease::out(kCardEaseRate)));
    m_overlay->setVisible(true);
    m_overlay->setTouchEnabled(true);
}

void BossRankLayer::closeBigCard()
{
    // The card stays visible until its closing sequence ends, so a second call in that time passes
    // this check and restarts the shrinking from the current scale.
    if (!m_bigCard || !m_bigCard->isVisible())
        return;
    m_bigCard->stopAllActions();
    m_bigCard->runAction(
        act::sequence({act::eased(act::scaleTo(kCardSeconds, 0), ease::in(kCardEaseRate)), act::hide()}));
    // The veil goes at once, without waiting the 0.23 seconds of the card's shrinking, so touches
    // reach the list again meanwhile.
    m_overlay->setVisible(false);
    m_overlay->setTouchEnabled(false);
}
