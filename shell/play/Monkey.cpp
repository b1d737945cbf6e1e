#include "shell/play/Monkey.h"

#include "engine/input/InputMethod.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace play {
namespace {

using namespace engine;

constexpr std::array kTypings{R"(type "Ada")", R"(type "名字 %s <b>")", R"(type "99999999999")", "key backspace",
                              "key enter"};
constexpr std::array kInterruptions{"draw", "draw", "draw", "key menu", "shake", "skip 300", "background 90"};
constexpr std::size_t kStepsPerInterruption = 30;
/// The back key closes the popup in front, which need not be the box that asks whether to quit.
constexpr int kBackKeysForAQuitBox = 8;

std::string written(Vec2 world)
{
    const Vec2 inScene = world - Director::instance().sceneOffset();
    return fmt::format("{:.0f} {:.0f}", inScene.x, inScene.y);
}

Node* frontBox()
{
    Node* box = nullptr;
    for (const Sighting& seen : lookAround())
        if (classOf(*seen.node) == "MessageBoxLayer")
            box = seen.node;
    return box;
}

bool isInSight(const Node* node)
{
    return node && std::ranges::any_of(lookAround(), [node](const Sighting& seen) { return seen.node == node; });
}

} // namespace

std::string Monkey::nextStep()
{
    // A box that the back key has opened asks whether to quit. Another popup may have opened over it since.
    // So does the box of a button that quits the game, which the game names.
    Node* const box = frontBox();
    const bool openedByBack = std::exchange(m_hasPressedBack, false) && box && box != m_boxBeforeBackKey.get();
    const bool namedNewly = box && box->name() == "quitBox" && box != m_namedQuitBox.get();
    if (openedByBack || namedNewly) {
        m_quitBox = box;
        m_backKeysForQuitBox = 0;
        if (namedNewly)
            m_namedQuitBox = box;
    }
    if (isInSight(m_quitBox.get()) && m_backKeysForQuitBox < kBackKeysForAQuitBox) {
        ++m_backKeysForQuitBox;
        return pressBack();
    }
    m_quitBox = nullptr;
    if (InputMethod::instance().focused() && below(2) == 0)
        return kTypings[below(kTypings.size())];

    if (below(kStepsPerInterruption) == 0)
        return kInterruptions[below(kInterruptions.size())];

    switch (below(12)) {
    case 0: return pressBack();
    case 1:
    case 2: return "wait 1";
    case 3: return "tap " + written(anyPlace());
    case 4: return "tap " + written(anyNode());
    case 5: {
        const auto from = written(anyNode());
        return fmt::format("drag {} {}", from, written(below(2) == 0 ? anyNode() : anyPlace()));
    }
    default: return "tap " + written(anyButton());
    }
}

std::string Monkey::pressBack()
{
    m_hasPressedBack = true;
    m_boxBeforeBackKey = frontBox();
    return "key back";
}

Vec2 Monkey::anyPlace()
{
    const Size world = Director::instance().winSize();
    return {below(static_cast<std::size_t>(world.width)), below(static_cast<std::size_t>(world.height))};
}

Vec2 Monkey::anyNode()
{
    return anyOf(lookAround());
}

Vec2 Monkey::anyButton()
{
    auto buttons = lookAround();
    std::erase_if(buttons, [](const Sighting& seen) { return buttonOf(seen.node) != seen.node; });
    return anyOf(std::move(buttons));
}

Vec2 Monkey::anyOf(std::vector<Sighting> sightings)
{
    std::erase_if(sightings, [](const Sighting& seen) { return !seen.inSight; });
    if (sightings.empty())
        return anyPlace();
    // The later of two draws leans towards the front, where the popups are.
    return sightings[std::max({below(sightings.size()), below(sightings.size())})].box.center();
}

} // namespace play
