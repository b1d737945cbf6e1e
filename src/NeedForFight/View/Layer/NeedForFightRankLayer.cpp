/*
 * Shows the team fight rankings as tabs over a scrolling table. The screen builds a new list layer
 * for each view; that layer sends the request for its type and draws its rows straight from the
 * lists in NeedForFightRankProxy. When refresh is called, the layer passes the list's hasMore flag
 * to the table and has it load the extra rows, and scrolling to the end asks for more. The rows
 * live in the proxy rather than in the layers, so they outlast a change of tab and are cleared
 * when the screen exits.
 */
#include "NeedForFight/View/Layer/NeedForFightRankLayer.h"

#include "Common/UI/RankLoadingItemLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "NeedForFight/View/Layer/TeamFightViews.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "net/service/NetRequest.h"

using namespace engine;
using namespace qv_proto;
using namespace TeamFightViews;
using ombrel_kbr::textOf;

namespace {

constexpr float kRowGap = 22;
constexpr int kMedalPlaces = 3;
constexpr int kMostPlace = 99999;

} // namespace

void NeedForFightRankListItem::bind(Binder& layout)
{
    layout.member("Bg", m_bg);
    layout.member("SelfBg", m_selfBg);
    layout.members("rank{}Sprite", m_medals);
    layout.member("numberContainer", m_numbers);
    layout.member("top3Node", m_top3);
    layout.member("other1", m_other1);
    layout.member("other2", m_other2);
    for (int i = 0; i < std::ssize(m_members); ++i) {
        // Layout names count from 1 while the array counts from 0: member 0 is bound to Face1,
        // Name1, level1 and zhanli1.
        const int n = i + 1;
        layout.member(fmt::format("Face{}", n), m_members[i].face);
        layout.member(fmt::format("Name{}", n), m_members[i].name);
        layout.member(fmt::format("level{}", n), m_members[i].level);
        layout.member(fmt::format("zhanli{}", n), m_members[i].strength);
    }
    layout.member("Guan", m_stage);
    layout.member("Huihe", m_round);
}

// Places 1 to 3 light one medal and hide the digits; from 4 on all medals are off and the number
// is composed of digit sprites.
void NeedForFightRankListItem::showPlace(int place)
{
    for (int i = 0; i < kMedalPlaces; ++i)
        m_medals[i]->setVisible(place == i + 1);
    m_numbers->setVisible(place > kMedalPlaces);
    if (place <= kMedalPlaces)
        return;
    // Five digit pictures hold at most 99999.
    const std::string digits = std::to_string(std::min(place, kMostPlace));
    // The first digit's width serves for all of them, and the run is centred in the container.
    // With a container 100 wide and digits 20 wide, place 42 starts at (100 - 2 * 20) * 0.5 = 30,
    // and its second digit stands at 50.
    const auto* first = m_numbers->childByTag<Sprite>(1);
    const float width = first ? first->contentSize().width : 0;
    const float start = (m_numbers->contentSize().width - static_cast<float>(digits.size()) * width) * 0.5f;
    // The digit sprites carry the tags 1 to kMostDigits, from left to right. Those beyond the
    // number's length are hidden, since a reused row may have shown a longer number before.
    for (int k = 1; k <= kMostDigits; ++k) {
        auto* digit = m_numbers->childByTag<Sprite>(k);
        if (!digit)
            continue;
        const bool shown = k <= std::ssize(digits);
        digit->setVisible(shown);
        digit->setPositionX(start + static_cast<float>(k - 1) * width);
        if (!shown)
            continue;
        // Subtracting '0' turns the character into its value, so place 42 loads paiming_4.png and
        // then paiming_2.png.
        const std::string file = formatText("allinternal/rank/paiming_%d.png", digits[k - 1] - '0');
        // If a picture can't be loaded, the sprite keeps the texture it had and only the log tells
        // of it.
        if (Texture* texture = TextureCache::instance().load(file))
            digit->setTexture(texture);
        else
            logError("error, define getCacheTexture getTextureFailed! {}", file);
    }
}

// Rows are reused, so both backgrounds are set each time and no state of the previous team
// remains. info.list must hold an element for each of the three members.
void NeedForFightRankListItem::setData(const TeamFightRankInfo& info, int place, bool isSelf)
{
    showPlace(place);
    m_stage->setText(formatText("%d", info.stage_pass));
    m_round->setText(formatText("%d", info.round_pass));
    m_bg->setVisible(!isSelf);
    m_selfBg->setVisible(isSelf);
    for (int i = 0; i < std::ssize(m_members); ++i) {
        const ActorTeamFightRankInfo& member = info.list[i];
        CharacterSourceUtil::showHead(m_members[i].face, static_cast<std::uint32_t>(member.avatar));
        m_members[i].name->setText(textOf(member.name));
        m_members[i].level->setText(formatText("%d", member.level));
        m_members[i].strength->setText(gearScoreText(member.gs));
    }
}

bool NeedForFightRankTabCellView::init()
{
    m_item = readLayout<NeedForFightRankListItem>(NeedForFightRankListItem::kLayout);
    if (m_item)
        addChild(m_item);
    // Without its layout the cell has no item to fill, and setData would go through a null
    // reference; init reports the failure instead.
    return m_item != nullptr;
}

// Returns the proxy's own list for the current type, not a copy: what loadMore writes here is seen
// by everyone who reads the proxy.
NFFRankList& NeedForFightRankListLayer::list() const
{
    return proxy<NeedForFightRankProxy>().lists[m_type];
}

void NeedForFightRankListLayer::setRankType(NFF_RANK_TYPE type)
{
    // Stored first, because list() and the table's callbacks choose their ranking by m_type.
    m_type = type;
    if (type == NFF_RANK_SELF)
        NetRequest::sendNFFSelfRankListReq();
    else
        NetRequest::sendNFFRankListReq(static_cast<E_TFIGHT_DIFFICULTY>(type));
    // Rows already held by the proxy appear at once, without waiting for the reply.
    if (m_table)
        m_table->reloadData();
}

void NeedForFightRankListLayer::build(Size rowSize, Size viewSize)
{
    m_rowSize = rowSize;
    setContentSize(viewSize);
    m_table = QCCTableView::create(this, viewSize);
    m_table->setDelegate(this);
    m_table->m_foldEnabled = false;
    m_table->setRowGap(kRowGap);
    // No further rows are announced until refresh knows the list's hasMore.
    m_table->setHasExtraData(false);
    addChild(m_table);
}

void NeedForFightRankListLayer::refresh()
{
    // With no entries the table is left as it is.
    if (!m_table || list().entries.empty())
        return;
    m_table->setHasExtraData(list().hasMore);
    m_table->loadExtra();
}

// Returns -1 when no team holds the player, which equals no row index. If the player is in entries
// 2 and 7 the result is 2, so row 7 is drawn like any other.
int NeedForFightRankListLayer::ownRow() const
{
    const auto holdsPlayer = [](const TeamFightRankInfo& team) {
        return std::ranges::any_of(team.list, [](const auto& m) { return m.actor_id == PlayerProxy::ACTOR_ID; });
    };
    const auto& entries = list().entries;
    const auto found = std::ranges::find_if(entries, holdsPlayer);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

int NeedForFightRankListLayer::numberOfCellsInTableView(QCCTableView*)
{
    return static_cast<int>(list().entries.size());
}

Ref<QCCTableViewCell> NeedForFightRankListLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    Ref<NeedForFightRankTabCellView> cell = table->dequeueCell<NeedForFightRankTabCellView>();
    if (!cell)
        cell = make<NeedForFightRankTabCellView>();
    const auto& entries = list().entries;
    if (cell && index >= 0 && index < std::ssize(entries)) {
        // The player's own ranking begins at startPos: with 40 there, row 2 shows place 43. The
        // other rankings count from the top, and row 2 is place 3; there loadMore sets startPos to
        // the number of rows held, and adding it would shift the places.
        const int place = (m_type == NFF_RANK_SELF ? list().startPos : 0) + index + 1;
        cell->setData(entries[index], place, index == ownRow());
    }
    return cell;
}

Ref<QCCTableViewLoadingItem> NeedForFightRankListLayer::tableOnloadingItem()
{
    // Made on first demand and then kept, so the table gets the same loading item each time.
    if (!m_loadingItem)
        m_loadingItem = createRankLoadingItemLayer();
    return m_loadingItem;
}

void NeedForFightRankListLayer::tableScrollend()
{
    loadMore();
}

void NeedForFightRankListLayer::loadMore()
{
    NFFRankList& shown = list();
    if (!shown.hasMore)
        return;
    // The next page begins after the rows already held: with 20 entries, at offset 20. It is
    // written before the request goes out.
    shown.startPos = static_cast<int>(shown.entries.size());
    if (m_type != NFF_RANK_SELF)
        NetRequest::sendNFFRankListReq(static_cast<E_TFIGHT_DIFFICULTY>(m_type));
}

Ref<NeedForFightRankLayer> NeedForFightRankLayer::create()
{
    return readLayout<NeedForFightRankLayer>(kLayout);
}

void NeedForFightRankLayer::bind(Binder& layout)
{
    layout.member("listRect", m_listRect);
    layout.member("listItemRect", m_listItemRect);
    layout.member("tabNode", m_tabNode);
    layout.selector("onNavigationClick", &NeedForFightRankLayer::goBack);
    layout.selector("onBackHomeClick", &NeedForFightRankLayer::navigate);
}

void NeedForFightRankLayer::onLoaded()
{
    // This rectangle only gives the row size to showView and is not meant to be seen.
    m_listItemRect->setVisible(false);
    m_tabs = TabControl::create(m_tabNode, this, &NeedForFightRankLayer::showView);
    addChild(m_tabs, kTabsZOrder);
    m_tabs->select(NFF_RANK_LOW);
}

void NeedForFightRankLayer::setType(NFF_RANK_TYPE type)
{
    // Remembered for onEnter, which selects this tab again. The tabs must exist by now, so
    // onLoaded has to run before setType.
    m_type = type;
    showView(type);
    m_tabs->select(type);
}

void NeedForFightRankLayer::showView(int type)
{
    if (m_list)
        m_list->removeFromParent();
    m_list = make<NeedForFightRankListLayer>();
    // The table must be built before the type is set, since setRankType reloads only a table that
    // exists.
    m_list->build(m_listItemRect->contentSize(), m_listRect->contentSize());
    m_list->setRankType(static_cast<NFF_RANK_TYPE>(type));
    // A bounding box is given in the parent's coordinates, so the list is added to the rectangle's
    // parent and not to the rectangle itself.
    m_list->setPosition(m_listRect->boundingBox().origin);
    m_listRect->parent()->addChild(m_list, m_listRect->zOrder());
}

void NeedForFightRankLayer::refresh()
{
    if (m_list)
        m_list->refresh();
}

void NeedForFightRankLayer::onEnter()
{
    GameScreen::onEnter();
    m_tabs->select(m_type);
}

void NeedForFightRankLayer::onExit()
{
    proxy<NeedForFightRankProxy>().clear();
    GameScreen::onExit();
}

void NeedForFightRankLayer::goBack()
{
    PageStackManager::instance().popPage();
}

void NeedForFightRankLayer::navigate()
{
    goHome();
}
