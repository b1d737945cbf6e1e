/*
 * Lists the guild's applicants and sends the officer's decision on each. The rows and the screen
 * read the list in `GuildProxy` in place, so the model has to be changed before a refresh or a
 * removal is called. A decision only sends a request; the row stays until `deleteItem` or a
 * refresh. Scrolling to the end asks for the next page, which `refreshListData` then adds to the
 * table.
 */
#include "Guild/View/GuildApproveLayer.h"

#include "Common/UI/NumericComponent.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/LastOnline.h"
#include "Common/Util/Layouts.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;
using namespace qv_proto;

namespace {

constexpr std::int8_t kAccept = 1, kReject = 0;
constexpr int kMostVip = 20, kRedVip = 9;
constexpr Color kVipRed{255, 0, 0};

GuildProxy& guild()
{
    return proxy<GuildProxy>();
}

} // namespace

// The sprite `place` only marks where the number goes: it is hidden, and the digits take over its
// position, scale, parent and depth. This has to run before `show`, which uses both nodes
// unchecked.
void VipMark::attach(Sprite* badge, Sprite* place)
{
    m_badge = badge;
    place->setVisible(false);
    m_number = NumericComponent::create(NumericComponent::kVipDigits);
    m_number->setPosition(place->position());
    m_number->setScale(place->scale());
    place->parent()->addChild(m_number, place->zOrder());
}

void VipMark::show(int vip)
{
    // Level 0 and level 21 hide badge and number alike; the tint is still set, but is not seen.
    const bool shown = vip > 0 && vip <= kMostVip;
    m_badge->setVisible(shown);
    m_number->setVisible(shown);
    const Color tint = vip >= kRedVip ? kVipRed : colors::White;
    m_badge->setColor(tint);
    m_number->setColor(tint);
    if (shown)
        m_number->setVlaue(vip);
}

Ref<GuildApproveItemLayer> GuildApproveItemLayer::create()
{
    return readLayout<GuildApproveItemLayer>(kLayout);
}

void GuildApproveItemLayer::bind(Binder& layout)
{
    layout.member("lbMemberLevel", m_levelLabel);
    layout.member("lbMemberGS", m_gearLabel);
    layout.member("lbMemberLastOnLine", m_lastOnlineLabel);
    layout.member("lbMemberName", m_nameLabel);
    layout.member("spVip", m_vip);
    layout.member("spVipNumber", m_vipNumber);
    layout.member("spMemberAvatar", m_avatar);
    layout.member("btnPass", m_passButton);
    layout.member("btnReject", m_rejectButton);
    layout.selector("onClick_Pass", [this] { decide(kAccept); });
    layout.selector("onClick_Reject", [this] { decide(kReject); });
}

void GuildApproveItemLayer::onLoaded()
{
    // The sprites exist only once the layout has been read, so the mark is attached here and not
    // in the constructor.
    m_vipMark.attach(m_vip, m_vipNumber);
}

void GuildApproveItemLayer::setData(int row)
{
    const auto& applicants = guild().applicantList;
    // A row beyond the list is left as it was, which covers a list that has shrunk since the table
    // counted it.
    if (row < 0 || row >= static_cast<int>(applicants.size()))
        return;
    // A copy, so that `decide` names the applicant shown in the row even after the list has moved
    // on.
    m_applicant = applicants[row];
    m_nameLabel->setText(ombrel_kbr::textOf(m_applicant.actor_name));
    m_levelLabel->setText(std::to_string(m_applicant.level));
    m_gearLabel->setText(std::to_string(m_applicant.gear_score));
    CharacterSourceUtil::showHead(m_avatar, static_cast<std::uint32_t>(m_applicant.avatar));
    m_lastOnlineLabel->setText(lastOnlineText(m_applicant.online_seconds));
    m_vipMark.show(m_applicant.vip_level);
    // Read again for each row shown, so a changed permission takes effect with the next reload.
    const bool mayApprove = guild().hasPermission(GUILD_MAY_APPROVE);
    m_passButton->setEnabled(mayApprove);
    m_rejectButton->setEnabled(mayApprove);
}

void GuildApproveItemLayer::decide(std::int8_t approveOp)
{
    NetRequest::sendGuildJoinApproveReq(m_applicant.actor_rid, approveOp);
}

Ref<GuildApproveLayer> GuildApproveLayer::create()
{
    return readLayout<GuildApproveLayer, GuildApproveItemLayer>(kLayout);
}

void GuildApproveLayer::bind(Binder& layout)
{
    layout.member("ndScrollRect", m_scrollRect);
    layout.member("lbEmptyTips", m_emptyTips);
    layout.member("btnBack", m_backButton);
    layout.member("btnHome", m_homeButton);
    layout.selector("onHomeClick", &GuildApproveLayer::goBack);
    layout.selector("onChangeClick", &GuildApproveLayer::navigate);
}

void GuildApproveLayer::onLoaded()
{
    // One row is read just to be measured, before the table can ask `cellSizeForTable`. If its
    // layout cannot be read, the size keeps its default.
    if (const auto row = GuildApproveItemLayer::create())
        m_rowSize = row->contentSize();
    m_table = QCCTableView::create(this, m_scrollRect->contentSize());
    m_table->setRowGap(kRowGap);
    m_table->setDelegate(this);
    m_table->m_foldEnabled = false;
    m_table->setHasExtraData(false);
    m_scrollRect->addChild(m_table);
    refreshUI();
}

void GuildApproveLayer::refreshUI()
{
    const auto& model = guild();
    m_emptyTips->setVisible(model.applicantList.empty());
    m_table->setHasExtraData(model.applicantHasMore);
    // Builds the table anew, for a list that was replaced; `refreshListData` is the counterpart
    // for a page that was appended.
    m_table->reloadData();
}

void GuildApproveLayer::refreshListData()
{
    m_table->setHasExtraData(guild().applicantHasMore);
    m_table->loadExtra();
}

void GuildApproveLayer::deleteItem(int row)
{
    // The applicant must already be gone from the model, because the table's row count and the
    // empty hint below both come from there.
    m_table->removeCellAtIndex(row);
    m_emptyTips->setVisible(guild().applicantList.empty());
}

int GuildApproveLayer::numberOfCellsInTableView(QCCTableView*)
{
    return static_cast<int>(guild().applicantList.size());
}

Ref<QCCTableViewCell> GuildApproveLayer::tableCellAtIndex(QCCTableView* table, int index)
{
    // A cell that has scrolled out is used again, and `setData` then overwrites what it showed.
    Ref<GuildApproveCell> cell = table->dequeueCell<GuildApproveCell>();
    if (!cell)
        cell = make<GuildApproveCell>();
    if (cell)
        cell->row().setData(index);
    return cell;
}

Ref<QCCTableViewLoadingItem> GuildApproveLayer::tableOnloadingItem()
{
    // Made at the first request and kept. If it could not be made, the member stays null and the
    // next call tries again.
    if (!m_loadingItem) {
        const auto item = CommonLoadingItemLayer::createCommonLoadingItemLayer();
        if (item) {
            item->setLoadingTipsStatic(tr("ApproveStaticTips", "Guild"));
            item->setLoadingTipsDynamic(tr("ApproveDynamicTips", "Guild"));
        }
        m_loadingItem = item;
    }
    return m_loadingItem;
}

void GuildApproveLayer::tableScrollend()
{
    _loadExtraData();
}

void GuildApproveLayer::_loadExtraData()
{
    auto& model = guild();
    if (!model.applicantHasMore)
        return;
    // The count loaded so far is where the next page starts: with 20 loaded, the request asks from
    // 20. The false flag marks a reply that refreshes this screen and opens none.
    const int start = model.applicantLoadedCount;
    model.sendFlagged(GuildGetApplicantListReq::kMsgId, false,
                      [start] { return NetRequest::sendGuildGetApplicantListReq(start); });
}

void GuildApproveLayer::goBack()
{
    mvc::send(ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_MAIN_LAYER);
}

void GuildApproveLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
