#include "shell/play/Monkey.h"

#include "engine/input/InputMethod.h"
#include "engine/scene/Director.h"
#include "shell/play/Sight.h"

namespace play {
namespace {

using namespace engine;

constexpr std::array kTypings{R"(type "Ada")", R"(type "名字 %s <b>")", R"(type "99999999999")", "key backspace",
                              "key enter"};

std::string written(Vec2 world)
{
    const Vec2 inScene = world - Director::instance().sceneOffset();
    return fmt::format("{:.0f} {:.0f}", inScene.x, inScene.y);
}

std::ptrdiff_t openBoxes()
{
    return std::ranges::count_if(lookAround(),
                                 [](const Sighting& seen) { return classOf(*seen.node) == "MessageBoxLayer"; });
}

} // namespace

std::string Monkey::nextStep()
{
    // A box that the back key has opened asks whether to quit.
    if (const auto before = std::exchange(m_boxesBeforeBackKey, std::nullopt); before && openBoxes() > *before)
        return "key back";
    if (InputMethod::instance().focused() && below(2) == 0)
        return kTypings[below(kTypings.size())];

    switch (below(12)) {
    case 0: m_boxesBeforeBackKey = openBoxes(); return "key back";
    case 1:
    case 2: return "wait 1";
    case 3:
    case 4: return "tap " + written(anyPlace());
    case 5: {
        const auto from = written(anyPlace());
        return fmt::format("drag {} {}", from, written(anyPlace()));
    }
    default: return "tap " + written(anyButton());
    }
}

Vec2 Monkey::anyPlace()
{
    const Size world = Director::instance().winSize();
    return {below(static_cast<std::size_t>(world.width)), below(static_cast<std::size_t>(world.height))};
}

Vec2 Monkey::anyButton()
{
    auto buttons = lookAround();
    std::erase_if(buttons, [](const Sighting& seen) { return !seen.inSight || buttonOf(seen.node) != seen.node; });
    if (buttons.empty())
        return anyPlace();
    // The later of two draws leans towards the front, where the popups are.
    return buttons[std::max({below(buttons.size()), below(buttons.size())})].box.center();
}

} // namespace play
