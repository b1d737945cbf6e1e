#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "support/OffscreenSurface.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <ostream>

namespace engine {

inline void PrintTo(const Color& color, std::ostream* out)
{
    *out << "rgba(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ")";
}

} // namespace engine

/// Matches a colour but for the GPU's rounding.
inline testing::Matcher<engine::Color> IsColor(engine::Color expected)
{
    const auto near = [](std::uint8_t engine::Color::*channel, const char* name, int value) {
        constexpr int kTolerance = 3;
        return testing::Field(name, channel,
                              testing::AllOf(testing::Ge(value - kTolerance), testing::Le(value + kTolerance)));
    };
    return testing::AllOf(near(&engine::Color::r, "r", expected.r), near(&engine::Color::g, "g", expected.g),
                          near(&engine::Color::b, "b", expected.b), near(&engine::Color::a, "a", expected.a));
}

/// A fixture with an empty scene running in a window of the given size. GL starts only when a test asks for pixels.
class StageTest : public testing::Test {
protected:
    explicit StageTest(engine::Size window = {768, 1024})
    {
        director.setFrameSize(window);
        director.setDesignResolution(window);
        scene = engine::make<engine::Scene>();
        director.replaceScene(scene);
        director.step(0);
    }

    ~StageTest() override { director.shutDown(); }

    /// Makes a node and adds it to the scene.
    template <class T, class... Args>
    engine::Ref<T> add(Args&&... args)
    {
        auto node = engine::make<T>(std::forward<Args>(args)...);
        scene->addChild(node);
        return node;
    }

    /// Steps frames of a sixtieth of a second, without drawing.
    void run(float seconds)
    {
        for (long frame = std::lround(seconds * 60); frame > 0; --frame)
            director.step(1.f / 60);
    }

    /// Starts GL, or replaces the context as a phone may in the background.
    void createSurface()
    {
        m_surface.reset();
        m_surface.emplace(director.frameSize());
    }

    /// Draws a frame and gives the window's pixels.
    engine::Image shot()
    {
        if (!m_surface)
            createSurface();
        return director.capture();
    }

    /// Draws a frame and hands it to the driver, as a window's swap does, without waiting for the driver's threads to
    /// have drawn it: on a busy machine they may still be drawing it as the next frame begins.
    void drawAndSend()
    {
        if (!m_surface)
            createSurface();
        director.draw();
        m_surface->send();
    }

    /// Draws a frame and gives the draw calls that it made.
    int drawCallsOfAShot()
    {
        const int before = engine::Renderer::instance().statistics().drawCalls;
        shot();
        return engine::Renderer::instance().statistics().drawCalls - before;
    }

    /// Draws a frame and gives the pixel above and to the right of a point in world space.
    engine::Color pixelAt(float x, float y)
    {
        const engine::Vec2 pixel = director.worldToFrame({x + 0.25f, y + 0.25f});
        return shot().at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    engine::Director& director = engine::Director::instance();
    engine::Ref<engine::Scene> scene;

private:
    std::optional<OffscreenSurface> m_surface;
};
