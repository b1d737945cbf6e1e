/*
 * Shows the goods in the bag as rows and carries out what their use button stands for.
 * GoodsListTab fetches the list and fills each row by index through GoodsLayer::setData; a tap
 * then passes the row's goods id to use. Depending on the id, that opens a screen or window, pays
 * with the item, or asks the server to use one. Screens reached from here find their way back
 * either by a flag in GoodsProxy or by a page pushed on the stack, which is why there are two
 * helpers for leaving.
 */
#include "Home/View/Item/BagRows.h"

#include "Chat/ChatNotifications.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/GoodsDetailLayers.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/ScreenLink.h"
#include "Common/Util/GoodsLook.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Equipment/EquipNotifications.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/Model/Mall.h"
#include "Main/Game.h"
#include "Main/Model/PageStackManager.h"
#include "Nation/Model/NationProxy.h"
#include "Nation/NationNotifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "Rank/RankNotifications.h"
#include "System/SystemNotifications.h"
#include "net/service/NetRequest.h"
#include "proto/Codes.h"

using namespace engine;
using qv_proto::GOODS_KIND_ITEM;

namespace {

constexpr int kSignInPage = 3;

/// For the screens that find their way back by the bag's flag.
void visit(std::string_view module, std::string_view notification, int body)
{
    // Checked before the flag is set, so a screen that cannot be opened leaves m_needBack
    // untouched.
    if (!ScreenLink::checkOpen(module, notification))
        return;
    proxy<GoodsProxy>().m_needBack = true;
    mvc::send(module, notification, body);
}

/// For those that go by the stack of pages.
void goTo(std::string_view module, std::string_view notification)
{
    // A refusal must come before the push, or the stack would hold a page for a visit that never
    // took place.
    if (!ScreenLink::checkOpen(module, notification))
        return;
    PageStackManager::instance().pushPage({ModuleNames::HOME, HomeNotifications::SHOW_ITEMlIST, {}});
    mvc::send(module, notification);
}

void goToArena()
{
    auto& nation = proxy<NationProxy>();
    // Without a nation the player is asked to choose one first. Agreeing leads to that choice
    // only; the arena needs another tap on the use button.
    if (nation.m_nationType != qv_res::NATION_INVALID)
        return goTo(ModuleNames::RANK, RankNotifications::SHOW_RANK_MAIN);
    askYesNo(tr("selectNation", "nation"), &nation,
             [] { mvc::send(ModuleNames::NATION, NationNotifications::SHOW_SELECT_NATION); });
}

void use(int goodsId)
{
    switch (goodsId) {
    case GoodsId::kSkyPearl:
    case GoodsId::kLandPearl:
    case GoodsId::kSpiritPearl: return visit(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SUMMON, goodsId);
    case GoodsId::kSoulChip:
        // The body is an int, so true travels as 1.
        return visit(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_UPGRADE_SELECT, true);
    case GoodsId::kDie: return visit(ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST, kSignInPage);
    case GoodsId::kEnergyPotion: return mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_WINDOW_ENERGY);
    case GoodsId::kPKPotion: Mall::payWithItems(PaidFunc::kRestorePK, goodsId, 1); return;
    case GoodsId::kExpPotion: return mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_WINDOW_EXP);
    case GoodsId::kHorn:
    case GoodsId::kGreatHorn:
    // The cast discards what open returns, since this function returns nothing.
    case GoodsId::kFlower: return void(ScreenLink::open(ModuleNames::CHAT, ChatNotifications::SHOW_CHAT));
    case GoodsId::kAgateKey:
    case GoodsId::kGoldKey: return mvc::send(ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST);
    case GoodsId::kRobberyToken: return goTo(ModuleNames::EQUIP, EquipNotifications::SHOW_SCROLL_LIST);
    case GoodsId::kRobberyProtection: return goTo(ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_SYNTHESIS);
    case GoodsId::kArenaProtection: return goToArena();
    // The box falls through on purpose: besides the notification and the request for the server
    // list, it sends the ordinary use request.
    case GoodsId::kTransferBox:
        mvc::send(ModuleNames::HOME, HomeNotifications::SELECT_SERVER_YUEGUANG);
        NetRequest::sendTransferableServerListReq();
        [[fallthrough]];
    // Goods without a case of their own end here, one piece per tap.
    default: NetRequest::sendGoodsUseReq(GOODS_KIND_ITEM, goodsId, 1);
    }
}

/// Energy can also be restored with gold.
bool isUsable(int goodsId)
{
    return goodsId == GoodsId::kEnergyPotion || proxy<GoodsProxy>().getGoodsCountByID(goodsId) > 0;
}

} // namespace

void GoodsLayer::bind(Binder& layout)
{
    layout.member("icon", m_icon);
    layout.member("nameLabel", m_nameLabel);
    layout.member("numLabel", m_numLabel);
    layout.member("limitLine", m_limitLine);
    layout.member("useLimitNum", m_useLimitNum);
    layout.member("useBtn", m_useBtn);
    m_desc.bind(layout, "descLabel");
    layout.selector("onUseClick", &GoodsLayer::_onUseClick);
    layout.selector("onIconDetailClick",
                    [this] { CommonGoodsDetailLayer::showGoodsDetail(GOODS_KIND_ITEM, m_goodsId); });
}

void GoodsLayer::setData(const qv_res::Goods& row)
{
    m_goodsId = row.id;
    // Goods without a look get an empty one, so show is called either way and the code below needs
    // no test.
    const GoodsLook look = GoodsLook::of(GOODS_KIND_ITEM, m_goodsId).value_or(GoodsLook{});
    look.show(m_nameLabel, m_icon);
    m_desc.show(look.desc);
    m_numLabel->setText(std::to_string(proxy<GoodsProxy>().getGoodsCountByID(m_goodsId)));
    // Set for all goods first; for the energy potion _showLimitUse then overrides it, as isUsable
    // is always true there and the uses left must decide.
    m_useBtn->setEnabled(isUsable(m_goodsId));
    m_limitLine->setVisible(m_goodsId == GoodsId::kEnergyPotion);
    if (m_goodsId == GoodsId::kEnergyPotion)
        _showLimitUse(PaidFunc::kRestoreEnergy);
}

void GoodsLayer::_showLimitUse(int funcId)
{
    const auto& goods = proxy<GoodsProxy>();
    const int usesLeft = goods.getRemainUseTime(funcId);
    m_useLimitNum->setText(std::to_string(usesLeft));
    // A maximum of kNotFound counts as no limit and keeps the button enabled even at 0 uses left.
    // With a maximum on record, 0 left disables it.
    m_useBtn->setEnabled(usesLeft > 0 || goods.getMaxUse(funcId) == qv_res::kNotFound);
}

void GoodsLayer::_onUseClick()
{
    // Tested again at the tap, because the count may have changed since setData drew the row.
    if (isUsable(m_goodsId))
        use(m_goodsId);
}

// The lambda looks up m_goods when a row is filled, not when the tab is built, so each index must
// fit the list of that moment.
GoodsListTab::GoodsListTab(Size rowSize)
    : RowList(rowSize, "item_list_goods.ccbi", [this](GoodsLayer& row, int index) { row.setData(*m_goods[index]); })
{}

void GoodsListTab::refreshUI()
{
    // The list is replaced before showRows is told its size, so that rows are filled from the new
    // goods. An empty list asks for 0 rows.
    m_goods = Mall::listedGoods();
    showRows(m_goods.size());
}
