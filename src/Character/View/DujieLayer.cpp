/*
 * Runs the raising of three element values: the player may lock some, pays for a raise, then keeps
 * or discards the result. Loading requests the current values, and the three update methods take
 * the replies to the request, the raise and the decision from CharacterProxy. Holdings, locks and
 * the ceiling together decide what a raise costs and whether its button is enabled. The undecided
 * result lives in the proxy, not here, so entering the layer again returns to the same choice.
 */
#include "Character/View/DujieLayer.h"

#include "Character/Model/CharacterProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Amounts.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

// The order fixes each element's index, which also picks its lock, its value and its numbered
// names in the layout.
constexpr std::array kElementNames{"huo", "mu", "shui"};
constexpr int kBaseValue = 400, kHighestValue = 800;
constexpr int kMostLocks = 2;
constexpr int kLimitsRow = 1, kLevelsPerLimit = 10;
constexpr float kBarSeconds = 0.3f;

// The numbers are row keys in the KalpaXiaohao table, so they must match it.
enum class CostRow { Advanced = 1, Ordinary = 2, OneLock = 3, TwoLocks = 4 };

struct Cost {
    int aura = 0;
    int gold = 0;
};

// An ordinary raise takes no gold, whatever its row says. A missing row counts as costing nothing.
Cost costOf(CostRow key)
{
    const auto* row = configRow<qv_res::KalpaXiaohao>(key);
    return row ? Cost{row->shaqi, key == CostRow::Ordinary ? 0 : row->zijing} : Cost{};
}

} // namespace

void DujieLayer::bind(Binder& layout)
{
    for (std::size_t i = 0; i < kElements; ++i) {
        Element& element = m_elements[i];
        layout.member(fmt::format("lockButton{}", i + 1), element.whileLocked);
        layout.member(fmt::format("unlockButton{}", i + 1), element.whileUnlocked);
        layout.member(fmt::format("ration{}", i + 1), element.valueLabel);
        layout.member(fmt::format("result{}", i + 1), element.resultLabel);
        layout.member(fmt::format("{}BarCao", kElementNames[i]), element.barPlace);
        layout.member(fmt::format("max_{}", kElementNames[i]), element.ceilingLabel);
        // These are named for the state that their button shows, not for what it does.
        layout.selector(fmt::format("lock{}", i + 1), [this, i] { setLock(i, false); });
        layout.selector(fmt::format("unlock{}", i + 1), [this, i] { setLock(i, true); });
    }
    layout.member("crossNode", m_crossNode);
    layout.member("crossXiaohaoNode", m_crossXiaohaoNode);
    layout.member("saveNode", m_saveNode);
    layout.member("shaqi", m_shaqiLabel);
    layout.member("zijing", m_goldLabel);
    layout.member("dujieButton", m_ordinary.button);
    layout.member("dujie_xiaohao_shaqi", m_ordinary.auraLabel);
    layout.member("dujie_xiaohao_zijing", m_ordinary.goldLabel);
    layout.member("gaojidujieButton", m_advanced.button);
    layout.member("gaoji_xiaohao_shaqi", m_advanced.auraLabel);
    layout.member("gaoji_xiaohao_zijing", m_advanced.goldLabel);
    layout.selector("dujie", [this] { raise(false); });
    layout.selector("gaojidujie", [this] { raise(true); });
    layout.selector("baocun", [this] { decide(true); });
    layout.selector("bubaocun", [this] { decide(false); });
}

void DujieLayer::onLoaded()
{
    // Holdings are still 0 here, so a raise with any cost stays disabled until the reply brings
    // the real amounts.
    set_shaqi_zijing_num();
    NetRequest::sendGetKalpaInfoReq();
}

void DujieLayer::onEnter()
{
    Layer::onEnter();
    setLockState();
    // Uses the proxy's flag, so a result left undecided is offered again.
    showState(proxy<CharacterProxy>().m_hasPendingChange);
}

void DujieLayer::onExit()
{
    proxy<CharacterProxy>().m_dujieShown = false;
    Layer::onExit();
}

int DujieLayer::get_attribute_up_limit(int level)
{
    const auto* row = configRow<qv_res::KalpaUpLimit>(kLimitsRow);
    if (!row)
        return kBaseValue;
    const std::array<int, 11> limits{row->level_0_up,  row->level_10_up, row->level_20_up, row->level_30_up,
                                     row->level_40_up, row->level_50_up, row->level_60_up, row->level_70_up,
                                     row->level_80_up, row->level_90_up, row->level_100_up};
    // One limit for every ten levels, the last also serving all levels above: level 57 gives index
    // 5, level_50_up, and level 125 gives 12, clamped to 10, level_100_up.
    return limits[std::clamp<int>(level / kLevelsPerLimit, 0, limits.size() - 1)];
}

void DujieLayer::update_Data()
{
    const auto& character = proxy<CharacterProxy>();
    // Comes before showValues, which ends by comparing the costs with these holdings.
    showHoldings(character.getKalpaInfo().ferocious_mien, character.getKalpaInfo().gold);
    showValues(character.getKalpaInfo().each_element_kalpa_value());
    showState(character.m_hasPendingChange);
}

void DujieLayer::update_Up_Data()
{
    const auto& raise = proxy<CharacterProxy>().getUpKalpaInfo();
    showHoldings(raise.ferocious_mien, raise.gold);
    // The deciding view may already be up from raise(); this call is what makes the result labels
    // appear, once the proxy holds a pending change.
    showState(true);
}

void DujieLayer::update_confirm_Data()
{
    showValues(proxy<CharacterProxy>().getConfirmKalpaInfo().each_element_kalpa_value());
}

void DujieLayer::showHoldings(int aura, int gold)
{
    m_shaqi = aura;
    m_gold = gold;
    m_shaqiLabel->setText(std::to_string(aura));
    m_goldLabel->setText(std::to_string(gold));
}

// Needs at least kElements values, in element order, as they are indexed without a check. The
// ceiling is set first because setBar scales by it.
void DujieLayer::showValues(const std::vector<std::uint16_t>& values)
{
    m_ceiling = get_attribute_up_limit(playerLevel());
    for (std::size_t i = 0; i < kElements; ++i) {
        Element& element = m_elements[i];
        element.value = values[i];
        element.valueLabel->setText(std::to_string(element.value));
        element.ceilingLabel->setText(std::to_string(m_ceiling));
        setBar(element);
    }
    set_shaqi_zijing_num();
}

// Rebuilds the bar on each call, so that it fills from empty. The scale starts at the base value:
// with a ceiling of 600, a value of 500 fills 100 of 200.
void DujieLayer::setBar(Element& element)
{
    if (element.bar)
        std::exchange(element.bar, nullptr)->removeFromParent();
    // A ceiling at or below the base would leave the bar no range, and a value outside the base
    // and the highest gets no bar.
    if (m_ceiling <= kBaseValue || element.value < kBaseValue || element.value > kHighestValue)
        return;
    element.bar = Bar::createBar(nullptr, element.barPlace, {});
    element.bar->setPosition(element.barPlace->position());
    element.bar->setMaxValue(m_ceiling - kBaseValue);
    element.bar->setValue(0);
    element.barPlace->parent()->addChild(element.bar, element.barPlace->zOrder());
    element.bar->setValue(element.value - kBaseValue, true, kBarSeconds);
}

int DujieLayer::lockCount() const
{
    return static_cast<int>(std::ranges::count(m_locks, 1));
}

void DujieLayer::setLockState()
{
    for (std::size_t i = 0; i < kElements; ++i) {
        m_elements[i].whileLocked->setVisible(m_locks[i]);
        m_elements[i].whileUnlocked->setVisible(!m_locks[i]);
    }
}

// Must run after any change of holdings or locks that should show in the costs and buttons.
void DujieLayer::set_shaqi_zijing_num()
{
    // Two locks have a row of their own rather than twice the price of one. The surcharge applies
    // to both raises, so a lock can make an ordinary raise cost gold.
    const Cost surcharge = lockCount() == 0 ? Cost{} : costOf(lockCount() == 1 ? CostRow::OneLock : CostRow::TwoLocks);
    const auto show = [&](const Raise& raise, Cost base) {
        const int aura = base.aura + surcharge.aura, gold = base.gold + surcharge.gold;
        showCost(raise.auraLabel, aura, m_shaqi >= aura);
        showCost(raise.goldLabel, gold, m_gold >= gold);
        // Both amounts must be covered; one shortage disables the button.
        raise.button->setEnabled(m_shaqi >= aura && m_gold >= gold);
    };
    show(m_ordinary, costOf(CostRow::Ordinary));
    show(m_advanced, costOf(CostRow::Advanced));
}

// deciding and m_hasPendingChange differ between sending a raise and its reply: the keep and
// discard choice is then shown without any results.
void DujieLayer::showState(bool deciding)
{
    const auto& character = proxy<CharacterProxy>();
    m_crossNode->setVisible(!deciding);
    m_crossXiaohaoNode->setVisible(!deciding);
    m_saveNode->setVisible(deciding);
    for (std::size_t i = 0; i < kElements; ++i) {
        const Element& element = m_elements[i];
        // Locks are frozen during the choice, so they stay as they were when the raise was sent.
        element.whileLocked->setEnabled(!deciding);
        element.whileUnlocked->setEnabled(!deciding);
        element.resultLabel->setVisible(character.m_hasPendingChange);
        // Reuses the cost display, with the sign of the change in place of whether it can be paid.
        showCost(element.resultLabel, character.m_pendingChange[i], character.m_pendingChange[i] >= 0);
    }
}

void DujieLayer::setLock(std::size_t element, bool locked)
{
    // With three elements and two locks at most, one is always left free to change. Unlocking is
    // not limited.
    if (locked && lockCount() == kMostLocks)
        return floatRefusal(tr("threeLock", "cross"));
    m_locks[element] = locked;
    setLockState();
    set_shaqi_zijing_num();
}

void DujieLayer::raise(bool advanced)
{
    // One element below the ceiling is enough to go on. Before the first values arrive, value and
    // ceiling are both 0, so this refuses then as well.
    if (std::ranges::all_of(m_elements, [this](const Element& element) { return element.value >= m_ceiling; }))
        return floatRefusal(tr("reachLimit", "cross"));
    if (NetRequest::upKalpaReq(advanced, m_locks))
        showState(true);
}

void DujieLayer::decide(bool keep)
{
    auto& character = proxy<CharacterProxy>();
    // Cleared before showState, which reads both fields to hide the result labels. The values
    // themselves change only when update_confirm_Data runs.
    character.m_hasPendingChange = false;
    character.m_pendingChange = {};
    showState(false);
    NetRequest::confirmUpKalpaReq(keep);
}
