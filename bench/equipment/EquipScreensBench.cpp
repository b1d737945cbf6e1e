#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/ScrollSynthesisLayer.h"
#include "Equipment/View/Set/EquipSetLayer.h"
#include "FrameLoop.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/base/Clock.h"
#include "support/GameBench.h"

#include <chrono>

namespace {

/// Frames after the opening that settle what it started: pictures decoded on the worker, move-ins.
constexpr int kSettlingFrames = 90;
constexpr int kCountedFrames = 600;

/// A team of five, each card wearing an item of each type, with more in the bag.
void dressTeam(GameBench& game)
{
    constexpr std::array kCards{1001, 1014, 1050, 2001, 2017};
    constexpr std::array kItems{1401, 2401, 3401, 4401};
    auto& model = proxy<EquipmentProxy>();
    auto& tactic = proxy<TacticProxy>();
    model.clear();
    std::uint32_t id = 1;
    for (int slot = 0; slot < static_cast<int>(kCards.size()); ++slot) {
        if (!tactic.getTeamCardVO(slot))
            tactic.m_teamCardIds[slot] = game.giveCard(kCards[slot], 30)->m_cardId;
        qv_proto::CardArmInfo armed{.card_rid = tactic.m_teamCardIds[slot]};
        for (const int templateId : kItems) {
            const qv_proto::Equipment item{
                .id = id++, .ptt_id = static_cast<std::uint16_t>(templateId), .level = 20, .level_max = 20};
            EquipVO equip;
            equip.initWithEquipment(item);
            model.addEquipVo(equip);
            *armed.add_equipments() = item;
        }
        model.m_armedInfos.push_back(armed);
    }
    tactic.m_openedCount = static_cast<int>(kCards.size());
    tactic.m_selectedSlot = 0;
}

/// Scrolls and fragments of every star, one synthesis under way and a protection from robbers, so that both
/// count-downs tick.
void stockScrolls()
{
    auto& model = proxy<EquipmentProxy>();
    for (const int star : {3, 4, 5, 6}) {
        model.addScroll(star * 100 + 1, 2);
        for (int part = 1; part <= 3; ++part)
            model.addScroll(star * 1000 + 10 + part, part);
    }
    const auto now = engine::Clock::instance().now();
    qv_proto::ScrollSynthesisInfo synthesis{.synth_id = 1, .recipe_id = 301};
    synthesis.end_time = static_cast<decltype(synthesis.end_time)>(now + 3600);
    model.pushScrollSynthesisInfo(synthesis);
    model.m_protectEndTime = now + 7200;
}

/// Each frame of a screen that stays open, after it has settled. "cpu" is the game's thread up to the point where it
/// waits for the pixels, which with a software driver includes GL's vertex work.
template <class Screen>
void framesOf(benchmark::State& state, std::string_view opener, mvc::Body body = {})
{
    bench::screenFrames<Screen>(
        state, [&] { mvc::send(ModuleNames::EQUIP, opener, body); }, kSettlingFrames, kCountedFrames);
}

void SetPageFrame(benchmark::State& state)
{
    dressTeam(GameBench::instance());
    framesOf<EquipSetLayer>(state, EquipNotifications::SHOW_EQUIP_SET_PAGE, 1);
}
BENCHMARK(SetPageFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void ScrollSynthesisFrame(benchmark::State& state)
{
    proxy<EquipmentProxy>().clear();
    stockScrolls();
    framesOf<ScrollSynthesisLayer>(state, EquipNotifications::SHOW_EQUIP_SYNTHESIS);
}
BENCHMARK(ScrollSynthesisFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
