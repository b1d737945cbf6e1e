/*
 * Shows the nations' scores as a scrolling list on two pages, one reached from the war screen and
 * one from the activity hub. A page asks the server for the scores whenever it enters, and
 * refreshListData then sizes the list from PlayerProxy's m_nfScoreList. Each row reads its entry
 * from that same list by index when it is drawn, so rows hold no data of their own and must be
 * reset completely on every draw. The pages differ in their row type, their layout and where they
 * lead when left.
 */
#include "NationFight/View/Layer/NationFightRankingLayer.h"

#include "Active/ActiveNotifications.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr int kNations = 10;
// Tags of the pictures inside the number container. Between 4 and 9 the tag equals the rank
// itself, and ten has two pictures of its own. kTenTag has the same value as kNationPictureTag
// without a clash, because that one is looked up on the row and this one in the container.
constexpr int kNumberPrefixTag = 0, kFirstDigitTag = 4, kTenTag = 10, kTenZeroTag = 11;
enum Depth : int { kBackZ = 1, kTextZ = 2, kRankZ = 4, kPictureZ = 10 };

// A missing parent or a tag that the layout lacks is passed over, so the two row layouts need not
// hold the same children.
void showChild(Node* parent, int tag, bool visible)
{
    if (Node* child = parent ? parent->childByTag<Node>(tag) : nullptr)
        child->setVisible(visible);
}

} // namespace

// --- Rows

void NationFightRankListItem::bind(Binder& layout)
{
    layout.member("normalBack", m_normalBack);
    layout.member("selfBack", m_selfBack);
    layout.member("normalOutline", m_normalOutline);
    layout.member("selfOutline", m_selfOutline);
    layout.member("myRankFlag", m_myRankFlag);
    layout.member("scoreLabel", m_scoreLabel);
    layout.member("goldLabel", m_goldLabel);
    layout.member("numberContainer", m_numberContainer);
    layout.member("top3Node", m_top3Node);
    layout.member("rank1Sprite", m_rank1);
    layout.member("rank2Sprite", m_rank2);
    layout.member("rank3Sprite", m_rank3);
    layout.member("portaitSprite", m_portrait);
    // The one member a layout may leave out, which is why showNation tests it before use.
    layout.optional().member("nationNameLabel", m_nationName);
    layout.selector("onRowClick", [] {});
}

// Rows are used again for other nations, so everything an earlier nation may have switched on is
// set or hidden here before showFlags, showRank and showNation switch on what this one needs.
void NationFightRankListItem::setNationFightRankData(int score, int nation, int rank, int flagCount)
{
    m_normalBack->setEnabled(false);
    m_selfBack->setEnabled(false);
    for (Node* node : std::initializer_list<Node*>{m_normalBack, m_selfBack})
        node->setZOrder(kBackZ);
    for (Node* node : std::initializer_list<Node*>{m_normalOutline, m_selfOutline, m_scoreLabel, m_goldLabel})
        node->setZOrder(kTextZ);
    m_top3Node->setZOrder(kRankZ);
    m_numberContainer->setZOrder(kRankZ);

    // The backgrounds alternate by rank, whatever their names suggest: rank 3 gets m_selfBack and
    // m_selfOutline, rank 4 the normal pair.
    const bool odd = rank % 2 != 0;
    m_selfBack->setVisible(odd);
    m_selfOutline->setVisible(odd);
    m_normalBack->setVisible(!odd);
    m_normalOutline->setVisible(!odd);
    m_scoreLabel->setText(fmt::format("{}", score));
    m_goldLabel->setText(fmt::format("{}", flagCount));
    m_goldLabel->setVisible(false);

    for (Sprite* medal : {m_rank1.get(), m_rank2.get(), m_rank3.get()})
        medal->setVisible(false);
    // Hides all the digits first, since showRank turns pictures on but never off.
    for (const auto& child : m_numberContainer->children())
        child->setVisible(false);
    if (m_showsFlags)
        showFlags(flagCount);
    showRank(rank);
    showNation(nation);
}

// Lights one icon per flag from tag 81 upwards, at most six: 3 flags show tags 81 to 83, 9 flags
// show 81 to 86. With none, the picture under kNoFlagTag stands in their place.
void NationFightRankListItem::showFlags(int flagCount)
{
    for (int tag = kFirstFlagTag; tag < kFirstFlagTag + kFlagIcons; ++tag)
        showChild(this, tag, false);
    showChild(this, kNoFlagTag, flagCount <= 0);
    for (int tag = kFirstFlagTag; tag < kFirstFlagTag + std::min(flagCount, kFlagIcons); ++tag)
        showChild(this, tag, true);
}

// Ranks 1 to 3 show a medal, 4 to 9 the prefix and one digit, 10 its own two pictures. Rank 7, for
// example, shows tags 0 and 7. Any other rank shows nothing, as the caller has already hidden
// everything.
void NationFightRankListItem::showRank(int rank)
{
    Sprite* const medals[] = {m_rank1, m_rank2, m_rank3};
    if (rank >= 1 && rank <= 3) {
        medals[rank - 1]->setVisible(true);
    } else if (rank >= 4 && rank <= 9) {
        showChild(m_numberContainer, kNumberPrefixTag, true);
        showChild(m_numberContainer, rank, true);
    } else if (rank == 10) {
        showChild(m_numberContainer, kTenTag, true);
        showChild(m_numberContainer, kTenZeroTag, true);
    }
}

void NationFightRankListItem::showNation(int nation)
{
    // One picture, whatever the row showed before it was used again.
    removeChildByTag(kNationPictureTag);
    if (m_nationName)
        m_nationName->setText(NationProxy::getNationName(nation));
    const std::string flag = NationProxy::getNationFlag(nation);
    if (flag.empty()) {
        // An earlier use of the row may have hidden the placeholder, so it is shown again when the
        // nation has no flag picture.
        m_portrait->setVisible(true);
        return;
    }
    auto picture = Sprite::create(flag);
    // The flag takes the placeholder's size as scaled: a placeholder 80 wide at scale 0.5 gives a
    // flag 40 wide.
    picture->setFixedSize(m_portrait->contentSize() * m_portrait->scale());
    picture->setPosition(m_portrait->position());
    addChild(picture, kPictureZ, kNationPictureTag);
    m_portrait->setVisible(false);
}

// --- Lists

template <class Item>
NationFightScoreList<Item>::NationFightScoreList(Size rowSize)
    : RowList<Item>(rowSize, Item::kLayout, [](Item& row, int index) {
          // Looked up afresh at each draw, because the scores may have been replaced since the
          // rows were counted; an index past the end leaves the row as it is.
          const auto& list = proxy<PlayerProxy>().m_nfScoreList;
          if (index < 0 || index >= std::ssize(list))
              return;
          const NationJifen& entry = list[index];
          row.setNationFightRankData(entry.score, entry.nation, entry.rank, entry.flagCount);
      })
{}

template <class Item>
void NationFightScoreList<Item>::refreshListData()
{
    // Never more rows than the scores that came.
    m_rowCount = static_cast<int>(std::min<std::size_t>(kNations, proxy<PlayerProxy>().m_nfScoreList.size()));
    this->showRowsFromTop(static_cast<std::size_t>(m_rowCount));
}

// The template bodies stand in this source file, so other files can link only against the row
// types instantiated here; a new row type needs its own line, here and for the page below.
template class NationFightScoreList<NationFightRankListItem>;
template class NationFightScoreList<NationFightPaimingListItem>;

// --- Pages

template <class Item>
void NationFightScorePage<Item>::bind(Binder& layout)
{
    layout.member("rankListUnfoldRect", m_rankListUnfoldRect);
    layout.member("scrollbar", m_scrollBar);
    layout.member("rankListItemRect", m_rankListItemRect);
    layout.member("listRect", m_listRect);
    bindTitleBar(layout);
}

// The layout's sample row serves as a measure: its size is read, then it leaves the scene so that
// it doesn't show beside the real rows.
template <class Item>
void NationFightScorePage<Item>::onLoaded()
{
    m_rowSize = m_rankListItemRect->contentSize();
    m_rankListItemRect->removeFromParent();
    m_rankListUnfoldRect->removeFromParent();
}

template <class Item>
void NationFightScorePage<Item>::onEnter()
{
    GameScreen::onEnter();
    showView();
}

// The list is made on the first entry and kept, while the scores are requested on every entry.
// Until the answer comes the rows still rest on the scores already in the proxy.
template <class Item>
void NationFightScorePage<Item>::showView()
{
    if (!m_list) {
        m_list = make<NationFightScoreList<Item>>(m_rowSize);
        m_list->placeIn(m_listRect, m_scrollBar);
    }
    NetRequest::getNFScoreReq();
}

// Does nothing before showView has made the list, so a call that comes early is harmless.
template <class Item>
void NationFightScorePage<Item>::refreshListData()
{
    if (m_list && m_scrollBar) {
        m_scrollBar->setVisible(true);
        m_list->refreshListData();
    }
}

template class NationFightScorePage<NationFightRankListItem>;
template class NationFightScorePage<NationFightPaimingListItem>;

Ref<NationFightRankingLayer> NationFightRankingLayer::Create()
{
    return readLayout<NationFightRankingLayer, NationFightRankListItem>(kLayout);
}

void NationFightRankingLayer::bind(Binder& layout)
{
    // The shared page binds the list's nodes, which onLoaded and showView go on to use without a
    // check.
    NationFightScorePage::bind(layout);
    layout.member("refreshBtn", m_refreshBtn);
    layout.selector("onRefreshClick", [] { NetRequest::getNFScoreReq(); });
}

void NationFightRankingLayer::onExit()
{
    GameScreen::onExit();
    mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::NATION_FIGHT_RANKING_LAYER_EXIT);
}

// Asks for the war screen first and sends the request second, because an answer may arrive before
// the scene has changed. A player who had joined joins again; anyone else goes back to watching.
void NationFightRankingLayer::goBack()
{
    mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_FIGHT_LAYER);
    proxy<NationFightProxy>().m_isJoined ? NetRequest::nationFightJoinReq() : NetRequest::nationFightObserveReq();
}

void NationFightRankingLayer::navigate()
{
    GameScreen::navigate();
}

Ref<NationFightPaimingLayer> NationFightPaimingLayer::Create()
{
    return readLayout<NationFightPaimingLayer, NationFightPaimingListItem>(kLayout);
}

void NationFightPaimingLayer::onExit()
{
    GameScreen::onExit();
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::NATION_FIGHT_PAIMING_EXIT);
}

// Clears the hub mark, then brings up the hub before the nation war's page within it. This
// SHOW_NATION_FIGHT_LAYER belongs to ActiveNotifications and is not the one that the war screen's
// ranking sends.
void NationFightPaimingLayer::goBack()
{
    proxy<NationFightProxy>().m_rankOpenedFromHub = false;
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_ACTIVE_LAYER);
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_NATION_FIGHT_LAYER);
}

// Leaving by navigation clears the hub mark as goBack does, so it doesn't outlast this page on
// either way out.
void NationFightPaimingLayer::navigate()
{
    proxy<NationFightProxy>().m_rankOpenedFromHub = false;
    GameScreen::navigate();
}
