/*
 * Offers a refill of energy or of PK points and sends the request that pays for it. setType picks
 * the page and refreshUI fills it in, with the item button when the bag holds enough and the gold
 * button otherwise. Each click that leads to a request goes through pay, whose guard lets one
 * request wait at a time. What an energy restore costs depends on the units that GoodsProxy gives,
 * so both the display and the payment read them through energyUnits.
 */
#include "Home/View/Item/WindowsEnergy.h"

#include "Common/UI/Amounts.h"
#include "Common/Util/Layouts.h"
#include "Home/Model/GoodsProxy.h"
#include "Home/Model/Mall.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "proto/Codes.h"
#include "proto/goods.h"

#include <bit>

using namespace engine;

namespace {

// Price of one unit: a restore that counts 4 units costs 40 gold.
constexpr int kGoldPerEnergyUnit = 10;
constexpr int kGoldPerPKRestore = 80;

/// 1, 2, 4 or 8.
int energyUnits()
{
    return proxy<GoodsProxy>().getUseNumOnce(PaidFunc::kRestoreEnergy);
}

// Takes a power of two from 1 to 8. The number of trailing zero bits is the index, so 4, binary
// 100, gives 2 and the word "four". For 0 or 16 the index lies past the end and at() throws.
const std::string& wordFor(unsigned units)
{
    constexpr std::array kWords{"one", "two", "four", "eight"};
    return tr(kWords.at(std::countr_zero(units)), "goods");
}

void setAllVisible(bool visible, std::initializer_list<Node*> nodes)
{
    for (Node* node : nodes)
        node->setVisible(visible);
}

} // namespace

Ref<WindowsEnergy> WindowsEnergy::Create()
{
    return readLayout<WindowsEnergy>("window_energy.ccbi");
}

void WindowsEnergy::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("back", m_back);
    layout.member("bar", m_bar);
    layout.member("energyPage", m_energyPage);
    layout.member("pkPage", m_pkPage);
    layout.member("itemBtn", m_itemBtn);
    layout.member("goldBtn", m_goldBtn);
    layout.member("pkBtn", m_pkBtn);
    layout.member("goldForPKBtn", m_goldForPKBtn);
    layout.member("value", m_value);
    layout.member("goldNum", m_goldNum);
    layout.member("itemNum", m_itemNum);
    layout.member("useLimitNum", m_useLimitNum);
    layout.member("useItem", m_useItem);
    layout.member("useGold", m_useGold);
    layout.member("useItemForPK", m_useItemForPK);
    layout.member("useGoldForPK", m_useGoldForPK);
    layout.member("useItemNum", m_useItemNum);
    layout.member("money1", m_money1);
    layout.selector("onUseItemClick", &WindowsEnergy::onUseItemClick);
    layout.selector("onUseGoldClick", &WindowsEnergy::onUseGoldClick);
    layout.selector("onUsePKClick", &WindowsEnergy::onUsePKClick);
    layout.selector("onUseGoldForPKClick", &WindowsEnergy::onUseGoldForPKClick);
}

void WindowsEnergy::onLoaded()
{
    closeOnBackKey();
    closeOnTouchOutside(m_back);
}

// Neither bind nor onLoaded fills in a number or picks a page, so a new window needs this call.
void WindowsEnergy::setType(Type type)
{
    m_type = type;
    refreshUI();
}

void WindowsEnergy::refreshUI()
{
    proxy<PlayerProxy>().recoverPoints();
    m_energyPage->setVisible(m_type == Type::Energy);
    m_pkPage->setVisible(m_type == Type::PK);
    m_type == Type::Energy ? _updateUIForEnergy() : _updateUIForPK();
}

void WindowsEnergy::_updateUIForEnergy()
{
    const PlayerVO& player = proxy<PlayerProxy>().player();
    showPoints(m_value, m_bar, player.m_energy, player.m_energyMax);

    const int units = energyUnits();
    const bool hasItems = showMeans(GoodsId::kEnergyPotion, units);
    setAllVisible(hasItems, {m_itemBtn, m_useItem, m_useItemNum});
    setAllVisible(!hasItems, {m_goldBtn, m_useGold, m_money1});
    m_useItem->setText(tr("restoreEnergy", "goods", wordFor(units)));
    m_useGold->setText(tr("restoreEnergyByMoney", "goods", kGoldPerEnergyUnit * units));
    // Both digits are pictures named by the number of units, so there must be one for each value
    // that energyUnits can give.
    for (Sprite* digit : {m_useItemNum, m_money1})
        digit->setImage(fmt::format("UI/number/{}.png", units));

    const int restoresLeft = proxy<GoodsProxy>().getRemainUseTime(PaidFunc::kRestoreEnergy);
    m_useLimitNum->setText(std::to_string(restoresLeft));
    // With no restores left both buttons are disabled, though one of them stays in view.
    m_itemBtn->setEnabled(restoresLeft > 0);
    m_goldBtn->setEnabled(restoresLeft > 0);
}

void WindowsEnergy::_updateUIForPK()
{
    const PlayerVO& player = proxy<PlayerProxy>().player();
    showPoints(m_value, m_bar, player.m_pkValue, player.m_pkValueMax);

    const bool hasItem = showMeans(GoodsId::kPKPotion, 1);
    setAllVisible(hasItem, {m_pkBtn, m_useItemForPK});
    setAllVisible(!hasItem, {m_goldForPKBtn, m_useGoldForPK});
}

// Fills in both amounts but shows just one: with 3 potions held and 4 needed the gold appears,
// with 4 held the potions do. The callers pick the button by the result, so that it matches the
// amount shown.
bool WindowsEnergy::showMeans(int goodsId, int needed)
{
    const int held = proxy<GoodsProxy>().getGoodsCountByID(goodsId);
    m_itemNum->setText(std::to_string(held));
    m_goldNum->setText(std::to_string(proxy<PlayerProxy>().player().m_gold));
    // Each number lies in a node with its caption.
    m_itemNum->parent()->setVisible(held >= needed);
    m_goldNum->parent()->setVisible(held < needed);
    return held >= needed;
}

bool WindowsEnergy::pay(const std::function<bool()>& request)
{
    // A refused restore of energy is counted back by its reply's command.
    return m_paying.send<qv_proto::ActorFuncReq, qv_proto::ActorFuncAck>(request);
}

void WindowsEnergy::onUseItemClick()
{
    const int units = energyUnits();
    // Counted only if pay has sent the request, so a click during the wait uses up no restore.
    if (pay([units] { return Mall::payWithItems(PaidFunc::kRestoreEnergy, GoodsId::kEnergyPotion, units); }))
        proxy<GoodsProxy>().updateFuncLimit(PaidFunc::kRestoreEnergy, 1);
}

void WindowsEnergy::onUseGoldClick()
{
    const int price = kGoldPerEnergyUnit * energyUnits();
    // The wait is tested first, so the purse is not even asked while a request is unanswered.
    if (m_paying.isWaiting() || !Purse::checkAffordable(qv_proto::MONEY_GOLD, price))
        return;
    if (pay([price] { return Mall::payWithGold(PaidFunc::kRestoreEnergy, price); }))
        proxy<GoodsProxy>().updateFuncLimit(PaidFunc::kRestoreEnergy, 1);
}

// PK restores are not counted against a limit here, so the result of pay is not needed.
void WindowsEnergy::onUsePKClick()
{
    pay([] { return Mall::payWithItems(PaidFunc::kRestorePK, GoodsId::kPKPotion, 1); });
}

void WindowsEnergy::onUseGoldForPKClick()
{
    if (!m_paying.isWaiting() && Purse::checkAffordable(qv_proto::MONEY_GOLD, kGoldPerPKRestore))
        pay([] { return Mall::payWithGold(PaidFunc::kRestorePK, kGoldPerPKRestore); });
}
