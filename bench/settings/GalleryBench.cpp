/*
 * Times the scrolling of a card gallery. The screen is opened, handed a set of cards made from a
 * few templates, and given a frame before its table is measured.
 */
#include "FrameLoop.h"
#include "Main/Model/CardVO.h"
#include "Main/Model/ConfigProxy.h"
#include "Settings/SettingsNotifications.h"
#include "Settings/View/PictureLayer.h"
#include "support/GameBench.h"

namespace {

constexpr int kRowsScrolled = 20;
constexpr std::array kTemplates{1001, 1002, 1003, 1010, 1014, 1018, 1030, 1041, 1050, 2001, 2002, 2003};

/// One frame's scrolling, back and forth over the last twenty rows of a gallery of any length.
void ScrollGallery(benchmark::State& state)
{
    GameBench& game = GameBench::instance();
    mvc::send(ModuleNames::SETTINGS, SettingsNotifications::SHOW_PICTURE);
    game.run(1.f / 60);
    auto* page = game.find<PictureLayer>();
    if (!page)
        return state.SkipWithError("the gallery does not open");
    // Owns the cards, as the page is handed plain pointers. It has to last as long as the
    // scrolling does.
    std::vector<engine::Ref<CardVO>> owned;
    std::vector<CardVO*> cards;
    for (std::size_t i = 0; i < static_cast<std::size_t>(state.range()); ++i) {
        auto& card = owned.emplace_back(engine::make<CardVO>());
        // Twelve templates take turns, so card 12 looks like card 0 again.
        card->initWithCardInfo(proxy<ConfigProxy>().cardInfo(kTemplates[i % kTemplates.size()]));
        cards.push_back(card);
    }
    page->updateData(cards);
    game.run(1.f / 60);

    auto* table = page->list();
    const float rowHeight = PictureLayer::kCellSize.height;
    // At least one row, so that the range stays positive in a tall view: rows of 100 in a view of
    // 2,500 would give -500, and 100 is used instead.
    const float range = std::max(kRowsScrolled * rowHeight - table->viewSize().height, rowHeight);
    const float bottom = table->maxContainerOffset().y;
    bench::scrollToAndFro(state, range, [&](float above) { table->setContentOffset({0, bottom - above}); });
    state.counters["cells"] = static_cast<double>(table->container()->children().size());
    game.run(1.f / 60);
}
BENCHMARK(ScrollGallery)->Arg(80)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
