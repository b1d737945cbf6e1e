#include "engine/base/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PictureActions.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "support/Stage.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// ThreadSanitizer calls the hooks for malloc alone, and the driver takes a picture's storage from posix_memalign.
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_ALLOCATOR_HOOKS 1
// Of the sanitizers' runtime, whose headers GCC does not ship.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, std::size_t),
                                                         void (*free)(const volatile void*));
#endif

namespace engine {
namespace {

using namespace colors;

Ref<ColorLayer> box(Color color, Rect rect = {0, 0, 100, 100})
{
    auto layer = make<ColorLayer>(color, rect.size);
    layer->setPosition(rect.origin);
    return layer;
}

/// 20 by 20: red and green above, blue and white below.
Ref<Texture> quarters()
{
    Image image(20, 20, White);
    image.paste(Image(10, 10, Red), 0, 0);
    image.paste(Image(10, 10, Green), 10, 0);
    image.paste(Image(10, 10, Blue), 0, 10);
    return make<Texture>(image);
}

template <class T>
Ref<T> holding(Ref<T> parent, Node* child)
{
    parent->addChild(child);
    return parent;
}

Ref<ClippingNode> scissor(Rect rect, Node* child)
{
    auto clip = ClippingNode::create(rect.size);
    clip->setPosition(rect.origin);
    child->setPosition(child->position() - rect.origin);
    return holding(clip, child);
}

Ref<ClippingNode> stencil(Rect rect, bool inverted, Node* child)
{
    auto shape = make<DrawNode>();
    shape->addRect(rect);
    auto clip = make<ClippingNode>(shape);
    clip->setInverted(inverted);
    return holding(clip, child);
}

struct Pixels : StageTest {
    Pixels() : StageTest({100, 100}) {}

    /// The colours by their initials, at the middle of every tenth of the row or column; '?' is any mixed one.
    std::string row(int y) { return scan({5, y}, {10, 0}); }
    std::string column(int x) { return scan({x, 5}, {0, 10}); }

    std::string scan(Vec2 point, Vec2 step)
    {
        static const std::map<char, Color> kInitials{{'.', Black}, {'R', Red},   {'G', Green},
                                                     {'B', Blue},  {'W', White}, {'Y', Yellow}};
        const Image image = shot();
        std::string initials(10, '?');
        for (char& initial : initials) {
            for (const auto& [letter, color] : kInitials) {
                if (IsColor(color).Matches(image.at(static_cast<int>(point.x), 99 - static_cast<int>(point.y))))
                    initial = letter;
            }
            point += step;
        }
        return initials;
    }

    template <class T = Sprite>
    Ref<T> addQuarters()
    {
        auto sprite = add<T>(quarters());
        sprite->setPosition(50, 50);
        sprite->setFixedSize({100, 100});
        return sprite;
    }
};

TEST_F(Pixels, ZOrderThenArrivalDecideWhatIsOnTop)
{
    auto parent = box(White, {0, 0, 20, 100});
    auto red = box(Red, {40, 0, 30, 100});
    parent->addChild(box(Yellow, {80, 0, 10, 100}), 1);
    parent->addChild(red);
    parent->addChild(box(Green, {60, 0, 40, 100}));
    parent->addChild(box(Blue, {0, 0, 50, 100}), -1);
    scene->addChild(parent);
    EXPECT_EQ(row(50), "WWBBRRGGYG");

    red->setZOrder(0);
    EXPECT_EQ(row(50), "WWBBRRRGYG");
    parent->setVisible(false);
    EXPECT_EQ(row(50), "..........");
}

TEST_F(Pixels, BlendsMixPremultipliedColours)
{
    const std::pair<Blend, Color> cases[] = {{Blend::normal(), {128, 0, 100}},
                                             {Blend::additive(), {128, 0, 200}},
                                             {{BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha}, {0, 0, 100}}};
    auto top = box(Red.withAlpha(128));
    scene->addChild(holding(box({0, 0, 200}), top));
    for (const auto& [blend, expected] : cases) {
        top->setBlend(blend);
        EXPECT_THAT(pixelAt(50, 50), IsColor(expected));
    }
}

/// A picture of 10 by 10 whose alpha grows downwards and whose colours shift across, premultiplied.
Ref<Texture> ramp()
{
    Image image(10, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const int alpha = 20 + 25 * y;
            const auto channel = [](int value) { return static_cast<std::uint8_t>(value); };
            image.at(x, y) = {channel(alpha * x / 9), channel(alpha * (9 - x) / 9), channel(alpha / 2), channel(alpha)};
        }
    }
    return make<Texture>(image);
}

TEST_F(Pixels, AnAdditiveDrawOnTheWindowJoinsTheNormalOnesAndAddsTheSameColours)
{
    // A program of the node's own is never merged, so this one draws with (One, One) as it stands.
    const auto separate = make<Shader>("void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }");
    const auto texture = ramp();
    const auto drawAt = [&](float x, Blend blend, Shader* shader) {
        auto sprite = add<Sprite>(texture);
        sprite->setFixedSize({40, 100});
        sprite->setPosition(x, 50);
        sprite->setBlend(blend);
        sprite->setShader(shader);
        return sprite;
    };
    const auto draw = [&](Shader* additiveShader) {
        scene->removeAllChildren();
        scene->addChild(box({90, 200, 40}, {0, 0, 50, 100}));
        scene->addChild(box(White, {50, 0, 50, 100}));
        drawAt(30, Blend::normal(), nullptr);
        drawAt(50, Blend::additive(), additiveShader)->setColor({255, 128, 40});
        drawAt(70, Blend::normal(), nullptr)->setOpacity(160);
        shot();
        const int before = Renderer::instance().statistics().drawCalls;
        Image image = shot();
        return std::pair(std::move(image), Renderer::instance().statistics().drawCalls - before);
    };
    const auto [merged, mergedCalls] = draw(nullptr);
    const auto [apart, apartCalls] = draw(separate.get());
    EXPECT_EQ(mergedCalls, 2);
    EXPECT_EQ(apartCalls, 4);
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            differing += merged.at(x, y) != apart.at(x, y);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_THAT(merged.at(50, 95), testing::Ne(merged.at(20, 95))) << "the additive picture shows";
}

// A node faded out to nothing leaves every pixel as it was, under the blendings that keep what lies below, and so costs
// no call and parts no batches; under one that multiplies, its clear colour still darkens what lies below.
TEST_F(Pixels, ADrawFadedOutToNothingIsLeftOutWhereItChangesNoPixel)
{
    const auto picture = quarters();
    const auto cover = make<Texture>(Image(20, 20, Yellow));
    const auto draw = [&](std::optional<Blend> faded) {
        scene->removeAllChildren();
        for (const float x : {25.f, 75.f}) {
            auto half = add<Sprite>(picture);
            half->setFixedSize({50, 100});
            half->setPosition(x, 50);
            if (x == 25 && faded) {
                auto over = add<Sprite>(cover);
                over->setFixedSize({100, 100});
                over->setPosition(50, 50);
                over->setOpacity(0);
                over->setBlend(*faded);
            }
        }
        shot();
        const int before = Renderer::instance().statistics().drawCalls;
        Image image = shot();
        return std::pair(std::move(image), Renderer::instance().statistics().drawCalls - before);
    };
    const auto [without, withoutCalls] = draw(std::nullopt);
    for (const Blend blend : {Blend::normal(), Blend::additive()}) {
        const auto [with, calls] = draw(blend);
        EXPECT_EQ(calls, withoutCalls);
        EXPECT_TRUE(std::ranges::equal(with.pixels(), without.pixels()));
    }
    const auto [darkened, darkenedCalls] = draw(Blend{BlendFactor::DestinationColor, BlendFactor::Zero});
    EXPECT_EQ(darkenedCalls, withoutCalls + 2);
    const Color left = darkened.at(25, 50);
    EXPECT_EQ(std::tuple(left.r, left.g, left.b), std::tuple(0, 0, 0));
    EXPECT_EQ(darkened.at(75, 50), without.at(75, 50));
}

TEST_F(Pixels, AnAdditiveDrawKeepsTheAlphaItAddsWhereThatIsRead)
{
    createSurface();
    auto canvas = make<RenderTexture>(Size(100, 100));
    auto glow = box(Red.withAlpha(128));
    glow->setBlend(Blend::additive());
    canvas->paint(glow);
    canvas->paint(glow);
    EXPECT_THAT(canvas->toImage().at(50, 50), IsColor({255, 0, 0, 255}));

    // The stencil's alpha test sees the alpha of an additive shape.
    auto shape = make<Sprite>(make<Texture>(Image(100, 100, White.withAlpha(200))));
    shape->setPosition(50, 50);
    shape->setBlend(Blend::additive());
    auto clip = holding(add<ClippingNode>(shape), box(Green));
    clip->setAlphaThreshold(0.5f);
    EXPECT_EQ(row(50), "GGGGGGGGGG");
}

TEST_F(Pixels, ASpriteIsUprightAndCanBeCutMirroredAndTinted)
{
    auto sprite = addQuarters();
    EXPECT_EQ(row(75) + row(25), "RRRRRGGGGGBBBBBWWWWW");
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    EXPECT_EQ(row(75), "WWWWWBBBBB");
    sprite->setTextureRect({11, 11, 8, 8});
    sprite->setColor(Yellow);
    EXPECT_EQ(row(75), "YYYYYYYYYY");
}

TEST_F(Pixels, ANineSliceKeepsItsBorders)
{
    Image frame(30, 30, Red);
    frame.paste(Image(30, 19, Green), 0, 11);
    frame.paste(Image(14, 14, Blue), 8, 8);
    auto panel = add<NineSlice>(SpriteFrame::whole(make<Texture>(frame)));
    panel->setPosition(50, 50);
    panel->setContentSize({100, 80});
    EXPECT_EQ(row(50), "GBBBBBBBBG");
    EXPECT_EQ(column(50), ".GBBBBBBR.");
}

TEST_F(Pixels, ANineSliceDrawsOnlyTheSlicesThatCoverPixelsUnlessItsPictureNeedsTheirDraws)
{
    // Borders are a third of the picture unless they are set. One draw in a frame earns a picture of 30 by 30 its
    // place in the atlas, while one of 200 by 200 needs three.
    struct Case {
        int side;
        std::optional<NineSlice::Insets> insets;
        Size size;
        std::vector<int> drawn; ///< Rows from the top, each from the left.
    };
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8};
    const Case cases[] = {
        {30, std::nullopt, {100, 80}, all},
        {30, NineSlice::Insets{}, {100, 80}, {4}},               // The picture scaled whole, as a round button's.
        {30, std::nullopt, {100, 20}, {0, 1, 2, 6, 7, 8}},       // No room between the top and bottom borders.
        {30, std::nullopt, {20, 20}, {0, 2, 6, 8}},              // Nor between the left and right.
        {30, NineSlice::Insets{30, 0, 0, 0}, {100, 80}, {3, 4}}, // The left border is the whole picture.
        {200, NineSlice::Insets{}, {100, 80}, all},
        {200, std::nullopt, {100, 20}, {0, 2, 6, 8}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.drawn));
        auto panel = make<NineSlice>(SpriteFrame::whole(make<Texture>(Image(test.side, test.side, Red))));
        if (test.insets)
            panel->setInsets(*test.insets);
        panel->setContentSize(test.size);
        const NineSlice::Slices slices = panel->slices();
        std::vector<int> drawn;
        for (const NineSlice::Slice& slice : panel->drawnSlices())
            drawn.push_back(
                static_cast<int>(std::ranges::find(slices, slice.target, &NineSlice::Slice::target) - slices.begin()));
        EXPECT_EQ(drawn, test.drawn);
    }
}

TEST_F(Pixels, ANineSliceWithoutBordersShowsThePictureScaledWhole)
{
    Image frame(30, 30, Red);
    frame.paste(Image(30, 19, Green), 0, 11);
    frame.paste(Image(14, 14, Blue), 8, 8);
    const auto picture = make<Texture>(frame);
    auto panel = add<NineSlice>(SpriteFrame::whole(picture));
    panel->setInsets({});
    panel->setPosition(50, 50);
    panel->setContentSize({100, 80});
    const Image sliced = shot();
    panel->removeFromParent();
    auto sprite = add<Sprite>(picture);
    sprite->setPosition(50, 50);
    sprite->setFixedSize({100, 80});
    const Image whole = shot();
    EXPECT_TRUE(std::ranges::equal(whole.pixels(), sliced.pixels()));
}

TEST_F(Pixels, ANineSliceWithAProgramOfItsOwnIsOneDrawCall)
{
    // Its program has uniforms, as a pressed button's does, so no draw of it joins another.
    const auto shader = make<Shader>("uniform float amount;"
                                     "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * amount; }");
    Image frame(30, 30, Red);
    frame.paste(Image(30, 19, Green), 0, 11);
    frame.paste(Image(14, 14, Blue), 8, 8);
    auto panel = add<NineSlice>(SpriteFrame::whole(make<Texture>(frame)));
    panel->setShader(shader);
    panel->setUniform("amount", 1);
    panel->setPosition(50, 50);
    // The left and right borders shrink to nothing, and their slices cover no pixel.
    panel->setInsets({0, 8, 0, 8});
    panel->setContentSize({100, 80});
    const int before = Renderer::instance().statistics().drawCalls;
    EXPECT_EQ(row(85), "RRRRRRRRRR");
    EXPECT_EQ(Renderer::instance().statistics().drawCalls - before, 1);
    EXPECT_EQ(column(50), ".GBBBBBBR.");
}

TEST_F(Pixels, ABarUncoversItsPictureFromTheMidpoint)
{
    auto bar = addQuarters<ProgressTimer>();
    bar->setPercentage(70);
    EXPECT_EQ(row(75), "RRRRRGG...");
    bar->setMidpoint({0.5f, 1});
    bar->setBarChangeRate({0, 1});
    EXPECT_EQ(column(25), "...BBRRRRR");
    bar->setPercentage(std::nanf(""));
    EXPECT_EQ(column(25), "..........");
}

TEST_F(Pixels, AGradientRunsFromItsStartColour)
{
    auto gradient = add<GradientLayer>();
    gradient->setStartColor(Red);
    gradient->setEndColor(Blue);
    EXPECT_THAT(pixelAt(50, 75), IsColor({192, 0, 63}));
}

TEST_F(Pixels, ClipsNestAndEndWithTheirNode)
{
    const Rect left(0, 0, 60, 100);
    const Rect middle(30, 0, 50, 100);
    const std::pair<Ref<Node>, std::string> cases[] = {
        {scissor(left, scissor(middle, box(Red))), "...RRR...G"},
        {scissor(left, scissor({70, 0, 20, 100}, box(Red))), ".........G"},
        {stencil(left, false, stencil(middle, false, box(Red))), "...RRR...G"},
        {stencil(left, true, stencil(middle, false, box(Red))), "......RR.G"},
        {stencil(left, false, stencil(middle, true, box(Red))), "RRR......G"},
        {scissor(left, stencil(middle, true, box(Red))), "RRR......G"},
        {holding(stencil(left, false, stencil(middle, false, box(Red))), box(Blue, {0, 0, 10, 100})), "B..RRR...G"},
    };
    scene->addChild(box(Green, {90, 0, 10, 100}), 1);
    for (const auto& [clip, expected] : cases) {
        scene->addChild(clip);
        EXPECT_EQ(row(50), expected);
        clip->removeFromParent();
    }
}

TEST_F(Pixels, ARectangularClipCutsTheUprightQuadsThatCrossItAndLeavesTheRestToTheScissor)
{
    // The picture's upper half is red on the left and green on the right, its lower half blue and white. The clip keeps
    // x from 30 to 80; a second sprite of the picture, right of it, joins the batch of the first unless that one takes
    // the scissor.
    const std::tuple<std::string_view, std::function<void(Sprite&)>, int, std::string> cases[] = {
        {"upright", [](Sprite&) {}, 75, "...RRGGGRG"},
        {"flipped", [](Sprite& sprite) { sprite.setFlipX(true); }, 75, "...GGRRRRG"},
        {"mirrored", [](Sprite& sprite) { sprite.setScaleX(-1); }, 75, "...GGRRRRG"},
        {"upside down", [](Sprite& sprite) { sprite.setScaleY(-1); }, 75, "...BBWWWRG"},
    };
    const auto texture = quarters();
    for (const auto& [name, shape, y, expected] : cases) {
        auto sprite = make<Sprite>(texture);
        sprite->setFixedSize({100, 100});
        sprite->setPosition(50, 50);
        shape(*sprite);
        auto clip = scissor({30, 0, 50, 100}, sprite);
        scene->addChild(clip);
        auto beside = add<Sprite>(texture);
        beside->setFixedSize({18, 100});
        beside->setPosition(91, 50);
        const int before = Renderer::instance().statistics().drawCalls;
        EXPECT_EQ(row(y), expected) << name;
        EXPECT_EQ(Renderer::instance().statistics().drawCalls - before, 1) << name;
        clip->removeFromParent();
        beside->removeFromParent();
    }
}

TEST_F(Pixels, ARectangularClipConfinesTurnedQuadsAndShapesThroughTheScissor)
{
    auto slanted = make<Sprite>(quarters());
    slanted->setFixedSize({60, 60});
    slanted->setPosition(50, 50);
    slanted->setRotation(45);
    scene->addChild(scissor({30, 0, 50, 100}, slanted));
    auto triangle = make<DrawNode>();
    triangle->addPolygon(std::array<Vec2, 3>{{{0, 0}, {100, 0}, {100, 20}}}, Yellow);
    scene->addChild(scissor({30, 0, 50, 100}, triangle));
    EXPECT_THAT(row(50), testing::MatchesRegex("\\.\\.\\.[^.]{5}\\.\\."));
    EXPECT_EQ(row(2), "...YYYYY..");
}

TEST_F(Pixels, DrawsOnBothSidesOfARectangularClipJoinOneBatch)
{
    const auto texture = quarters();
    const auto drawAt = [&](Node& parent, float left, float width) {
        auto sprite = make<Sprite>(texture);
        sprite->setFixedSize({width, 100});
        sprite->setPosition(left + width / 2, 50);
        parent.addChild(sprite);
    };
    drawAt(*scene, 0, 20);
    auto clip = ClippingNode::create({50, 100});
    clip->setPosition(30, 0);
    scene->addChild(clip);
    drawAt(*clip, 20, 40);
    // This one lies over the part of the last that the clip cuts away.
    drawAt(*scene, 86, 14);
    const int before = Renderer::instance().statistics().drawCalls;
    EXPECT_EQ(row(75), "RG...RRG.G");
    EXPECT_EQ(Renderer::instance().statistics().drawCalls - before, 1);
}

TEST_F(Pixels, AScreenThatDrewMuchInItsBatchesLeavesTheirRoomBehindAtTheChangeOfScene)
{
    const auto texture = quarters();
    for (int i = 0; i < 2000; ++i)
        add<Sprite>(texture)->setPosition(50, 50);
    shot();
    const std::size_t heavy = Renderer::instance().batchRoom();
    EXPECT_GT(heavy, 2000 * 6 * sizeof(float[2]));

    scene = make<Scene>();
    director.replaceScene(scene);
    director.step(0);
    scene->addChild(box(Red));
    EXPECT_EQ(row(50), "RRRRRRRRRR");
    EXPECT_LT(Renderer::instance().batchRoom(), heavy / 10);
}

TEST_F(Pixels, TheWindowsEdgesCutUprightQuadsLeaveOutWhatLiesBeyondAndKeepOtherDrawsAcrossThemApart)
{
    const auto texture = quarters();
    const auto drawAt = [&](Vec2 place, Size size) {
        auto sprite = add<Sprite>(texture);
        sprite->setFixedSize(size);
        sprite->setPosition(place);
        return sprite;
    };
    // Within, across the right edge, wholly beyond the left, within again, and turned across the bottom edge: the
    // software driver clips every triangle of a call that reaches off the window, so only the turned one is apart.
    drawAt({20, 50}, {40, 100});
    drawAt({90, 50}, {40, 100});
    drawAt({-60, 50}, {100, 100});
    drawAt({60, 50}, {20, 100});
    drawAt({50, 0}, {30, 30})->setRotation(45);
    const int before = Renderer::instance().statistics().drawCalls;
    EXPECT_EQ(row(75), "RRGG.RGRRG");
    EXPECT_EQ(Renderer::instance().statistics().drawCalls - before, 2);
}

TEST_F(Pixels, APlainColourLayerAsStencilClipsAsItsRectangleDoes)
{
    // A layer 50 wide, its middle at x 55; turned, it lies across the window from y 30 to 80. Upright and not inverted,
    // it clips as a rectangle: the red within and the green beside it take one call, not one each and the stencil's.
    const std::tuple<std::string_view, std::function<void(ColorLayer&, ClippingNode&)>, int, std::string, int> cases[] =
        {
            {"upright", [](ColorLayer&, ClippingNode&) {}, 50, "...RRRRRGG", 1},
            {"mirrored", [](ColorLayer& layer, ClippingNode&) { layer.setScaleX(-1); }, 50, "...RRRRRGG", 1},
            {"inverted", [](ColorLayer&, ClippingNode& clip) { clip.setInverted(true); }, 50, "RRR.....GG", 3},
            {"turned", [](ColorLayer& layer, ClippingNode&) { layer.setRotation(90); }, 20, "........GG", 3},
            {"with a child",
             [](ColorLayer& layer, ClippingNode&) {
                 layer.addChild(box(White, {0, 0, 1, 1}));
             },
             50, "...RRRRRGG", 3},
        };
    for (const auto& [name, shape, y, expected, calls] : cases) {
        auto layer = make<ColorLayer>(White, Size{50, 100});
        layer->setAnchorIgnored(false);
        layer->setAnchor({0.5f, 0.5f});
        layer->setPosition(55, 50);
        auto clip = make<ClippingNode>(layer);
        clip->addChild(box(Red, {0, 0, 80, 100}));
        shape(*layer, *clip);
        scene->addChild(clip);
        auto beside = box(Green, {80, 0, 20, 100});
        scene->addChild(beside);
        const int before = Renderer::instance().statistics().drawCalls;
        EXPECT_EQ(row(y), expected) << name;
        EXPECT_EQ(Renderer::instance().statistics().drawCalls - before, calls) << name;
        clip->removeFromParent();
        beside->removeFromParent();
    }
}

TEST_F(Pixels, AnAlphaThresholdClipsToTheStencilsPicture)
{
    Image half(100, 100);
    half.paste(Image(50, 100, White), 0, 0);
    auto shape = make<Sprite>(make<Texture>(half));
    shape->setPosition(50, 50);
    auto clip = holding(add<ClippingNode>(shape), box(Red));
    EXPECT_EQ(row(50), "RRRRRRRRRR");
    clip->setAlphaThreshold(0.5f);
    EXPECT_EQ(row(50), "RRRRR.....");
}

TEST_F(Pixels, TheWorldIsLetterboxedOverTheBackgroundAndShiftedByTheSceneOffset)
{
    director.setDesignResolution({30, 50});
    director.setSceneOffset({-5, 0});
    director.setProjection(Projection::Perspective);
    director.initBackViewPort(box(Blue));
    scene->addChild(box(Red, {0, 0, 15, 50}));
    scene->addChild(scissor({25, 0, 5, 50}, box(Green)));
    EXPECT_EQ(row(50), "BBRRBBGBBB");
    EXPECT_EQ(director.frameToWorld({40, 20}), Vec2(10, 40));
    director.setSceneOffset({});
}

TEST_F(Pixels, TheBackgroundIsLeftOutOnlyWhileAnOpaqueCoverFillsTheWindow)
{
    director.initBackViewPort(box(Blue));
    // As a screen's backdrop is, within a group of the screen.
    const auto screen = add<Node>();
    const auto group = make<Node>();
    screen->addChild(group);
    const auto cover = make<ColorLayer>(Red, Size{100, 100});
    group->addChild(cover, {}, Director::kBackgroundCoverTag);
    const auto drawCalls = [&] {
        const int before = Renderer::instance().statistics().drawCalls;
        shot();
        return Renderer::instance().statistics().drawCalls - before;
    };
    EXPECT_EQ(row(50), "RRRRRRRRRR");
    EXPECT_EQ(drawCalls(), 1);

    cover->setPositionX(10);
    EXPECT_EQ(row(50), "BRRRRRRRRR");
    cover->setPositionX(0);
    cover->setOpacity(128);
    EXPECT_EQ(drawCalls(), 2);
    cover->setOpacity(Node::kOpaque);
    cover->setVisible(false);
    EXPECT_EQ(row(50), "BBBBBBBBBB");
}

TEST_F(Pixels, PopupsStackAboveOneVeilThatLeavesWithTheLast)
{
    scene->addChild(box(White));
    auto first = box(Red, {0, 0, 30, 100});
    auto second = box(Green, {20, 0, 20, 100});
    director.addPopup(first);
    director.addPopup(second);
    run(0.25f);
    EXPECT_THAT(pixelAt(90, 50), IsColor({165, 165, 165}));
    run(1);
    EXPECT_EQ(row(50), "RRGG??????");

    director.removePopup(second);
    EXPECT_THAT(pixelAt(90, 50), IsColor({75, 75, 75}));
    first->removeFromParent();
    EXPECT_EQ(row(50), "WWWWWWWWWW");
}

TEST_F(Pixels, ARenderTextureKeepsWhatIsPaintedUprightAndClipped)
{
    createSurface();
    auto canvas = add<RenderTexture>(Size(100, 100));
    canvas->setPosition(50, 50);
    canvas->paint(scissor({0, 70, 100, 30}, box(Red)));
    canvas->paint(stencil({0, 0, 100, 20}, false, box(Green)));
    EXPECT_EQ(column(50), "GG.....RRR");

    const Image image = canvas->toImage();
    EXPECT_THAT(image.at(50, 0), IsColor(Red));
    EXPECT_THAT(image.at(50, 50), IsColor(Clear));
    canvas->clear(Blue);
    EXPECT_EQ(column(50), "BBBBBBBBBB");
}

TEST_F(Pixels, ARenderTexturesPictureThatAnotherNodeDrawsComesBackAfterALostContext)
{
    struct Drawer : Node {
        Ref<RenderTexture> canvas;
        void draw(Renderer& renderer, const Affine& toWorld) override
        {
            const Rect all(0, 0, 100, 100);
            renderer.drawQuad(material(canvas->readiedTexture()), toWorld, all, all, White);
        }
    };
    createSurface();
    auto drawer = add<Drawer>();
    drawer->canvas = make<RenderTexture>(Size(100, 100));
    drawer->canvas->paint(box(Red, {0, 0, 50, 100}));
    EXPECT_EQ(row(50), "RRRRR.....");
    RenderTexture::preserveAll();
    createSurface();
    EXPECT_EQ(row(50), "RRRRR.....");
}

TEST_F(Pixels, APaintedSpriteShowsItsCanvasTheRightWayUpAndAgainAfterALostContext)
{
    createSurface();
    auto canvas = make<RenderTexture>(Size(100, 100));
    canvas->paint(box(Red, {0, 0, 100, 50}));
    auto sprite = add<PaintedSprite>(canvas);
    sprite->setPosition(50, 50);
    canvas.reset();
    EXPECT_EQ(column(50), "RRRRR.....");
    RenderTexture::preserveAll();
    createSurface();
    EXPECT_EQ(column(50), "RRRRR.....");
}

TEST_F(Pixels, PaintingATextureInMidFrameLeavesTheClipsInForce)
{
    struct Painter : RenderTexture {
        Painter() : RenderTexture({100, 100}) { setPosition(50, 50); }
        void draw(Renderer&, const Affine&) override { paint(box(Red)); }
    };
    auto painter = make<Painter>();
    scene->addChild(scissor({0, 0, 60, 100}, stencil({30, 0, 70, 100}, false, painter)));
    EXPECT_EQ(row(50), "...RRR....");
    EXPECT_THAT(painter->toImage().at(90, 50), IsColor(Red));
}

TEST_F(Pixels, APainterAtTheFrameStartPaintsWhatThatFrameShowsUntilItsOwnerStopsIt)
{
    createSurface();
    auto canvas = add<RenderTexture>(Size(100, 100));
    canvas->setPosition(50, 50);
    Renderer& renderer = Renderer::instance();
    const auto first = make<Node>(), second = make<Node>();
    int firstFrames = 0, secondFrames = 0;
    renderer.paintAtFrameStart(*first, [&] {
        canvas->paint(box(++firstFrames % 2 ? Red : Green));
        if (firstFrames == 2)
            renderer.stopPaintingAtFrameStart(*second);
    });
    renderer.paintAtFrameStart(*second, [&] { ++secondFrames; });

    EXPECT_EQ(row(50), "RRRRRRRRRR");
    EXPECT_EQ(row(50), "GGGGGGGGGG");
    EXPECT_EQ(secondFrames, 1) << "stopped by the first painter in the second frame, before its turn";
    renderer.stopPaintingAtFrameStart(*first);
    EXPECT_EQ(row(50), "GGGGGGGGGG");
    EXPECT_EQ(firstFrames, 2);
}

TEST_F(Pixels, NodesThatShareAProgramKeepTheirOwnUniforms)
{
    const auto shader = make<Shader>("uniform float amount; uniform sampler2D mask;"
                                     "void main() { gl_FragColor = texture2D(mask, vec2(0.5)) * amount; }");
    for (const auto& [x, color] : {std::pair{0, Green}, {50, Blue}}) {
        auto node = box(Red, {x, 0, 50, 100});
        node->setShader(shader);
        node->setUniform("amount", x == 0 ? 1 : 0.5f);
        node->setUniform("mask", make<Texture>(Image(1, 1, color)));
        scene->addChild(node);
    }
    EXPECT_THAT(pixelAt(25, 50), IsColor(Green));
    EXPECT_THAT(pixelAt(75, 50), IsColor({0, 0, 128}));
}

TEST_F(Pixels, ADrawWithUniformsShowsTheirValuesAtItsDrawAndLetsOthersJoinBatchesAcrossIt)
{
    // Its node changes the value once it has drawn, before the batch goes to GL.
    struct Fading : ColorLayer {
        Fading() : ColorLayer(colors::White, {20, 100}) {}
        void draw(Renderer& renderer, const Affine& toWorld) override
        {
            setUniform("amount", 1.f);
            ColorLayer::draw(renderer, toWorld);
            setUniform("amount", 0.f);
        }
    };
    scene->addChild(box(Red, {0, 0, 20, 100}));
    const auto fading = add<Fading>();
    fading->setPosition(40, 0);
    fading->setShader(
        make<Shader>("uniform float amount; void main() { gl_FragColor = vec4(0.0, amount, 0.0, 1.0); }"));
    scene->addChild(box(Red, {80, 0, 20, 100}));
    const int before = Renderer::instance().statistics().drawCalls;
    EXPECT_EQ(row(50), "RR..GG..RR");
    EXPECT_EQ(Renderer::instance().statistics().drawCalls - before, 2);
}

TEST_F(Pixels, ABrokenProgramIsLoggedOnceAndDrawsNothing)
{
    const LogRecorder log(LogLevel::Defect);
    addQuarters()->setShader(make<Shader>("nonsense"));
    scene->addChild(box(Green, {90, 0, 10, 100}));
    EXPECT_EQ(row(25) + row(75), ".........G.........G");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Pixels, AMeshNearerTheEyeLooksLargerAndHidesWhatIsBehind)
{
    struct Planes : Node {
        void draw(Renderer& renderer, const Affine& toWorld) override
        {
            const auto plane = [&](Color color, float left, float right, float z) {
                const Vertex fan[] = {{{left, 0}, {}, color, z},
                                      {{right, 0}, {}, color, z},
                                      {{right, 100}, {}, color, z},
                                      {{left, 100}, {}, color, z}};
                renderer.drawMesh({.depthTest = true}, toWorld, Primitive::TriangleFan, fan);
            };
            plane(Red, 40, 60, Director::instance().eyeDistance() / 2);
            plane(Green, 10, 90, 0);
        }
    };
    add<Planes>();
    director.setProjection(Projection::Perspective);
    EXPECT_EQ(row(50), ".GGRRRRGG.");
}

TEST_F(Pixels, AMeshDrawnByIndexSharesItsVerticesAndJoinsTheBatchOfTheNext)
{
    // Two squares of two triangles each, whose middle column of points both use; the second draw is green.
    struct Squares : Node {
        std::vector<std::uint32_t> indices{0, 1, 3, 3, 1, 4, 1, 2, 4, 4, 2, 5};
        void draw(Renderer& renderer, const Affine& toWorld) override
        {
            std::vector<Vertex> points;
            for (const float y : {0.f, 40.f})
                for (const float x : {0.f, 20.f, 40.f})
                    points.push_back({{x, y}, {}, Red});
            renderer.drawIndexedMesh({}, toWorld, points, indices);
            for (Vertex& point : points)
                point = {point.position + Vec2{50, 50}, {}, Green};
            renderer.drawIndexedMesh({}, toWorld, points, indices);
        }
    };
    auto squares = add<Squares>();
    const int before = Renderer::instance().statistics().drawCalls;
    EXPECT_EQ(row(20), "RRRR......");
    EXPECT_EQ(Renderer::instance().statistics().drawCalls - before, 1);
    EXPECT_EQ(row(70), ".....GGGG.");

    const LogRecorder log(LogLevel::Defect);
    squares->indices.back() = 6;
    EXPECT_EQ(row(20), "..........");
    EXPECT_EQ(log.lines().size(), 2u) << "one for each draw";
}

TEST_F(Pixels, QuadsAndMeshesOfOneMaterialGoInOneCallEachWhereItWasDrawn)
{
    // In turn: quads, a fan, a mesh by index and quads again, all of plain colour, side by side.
    struct Shapes : Node {
        void draw(Renderer& renderer, const Affine& toWorld) override
        {
            const auto quads = [&](Color color, float left) {
                std::vector<Vertex> corners;
                for (const float bottom : {0.f, 50.f}) {
                    const auto quad = Renderer::quadCorners({left, bottom, 20, 50}, {0, 0, 1, 1}, {1, 1}, color);
                    corners.insert(corners.end(), quad.begin(), quad.end());
                }
                renderer.drawQuads({}, toWorld, corners);
            };
            quads(Red, 0);
            const Vertex fan[] = {
                {{30, 0}, {}, Green}, {{50, 0}, {}, Green}, {{50, 100}, {}, Green}, {{30, 100}, {}, Green}};
            renderer.drawMesh({}, toWorld, Primitive::TriangleFan, fan);
            const Vertex points[] = {
                {{60, 0}, {}, Blue}, {{80, 0}, {}, Blue}, {{60, 100}, {}, Blue}, {{80, 100}, {}, Blue}};
            const std::uint32_t indices[] = {0, 1, 2, 2, 1, 3};
            renderer.drawIndexedMesh({}, toWorld, points, indices);
            quads(White, 90);
        }
    };
    add<Shapes>();
    const int before = Renderer::instance().statistics().drawCalls;
    EXPECT_EQ(row(25), "RR.GG.BB.W");
    EXPECT_EQ(Renderer::instance().statistics().drawCalls - before, 1);
    EXPECT_EQ(row(75), "RR.GG.BB.W");
}

TEST_F(Pixels, ARippleBendsThePictureWithinItsRadiusUntilItEnds)
{
    director.setProjection(Projection::Perspective);
    auto sprite = addQuarters();
    const Image calm = shot();
    const auto differs = [&](int fromX, int toX) {
        const Image now = shot();
        for (int x = fromX; x < toX; ++x) {
            for (int y = 0; y < 100; ++y) {
                if (!IsColor(calm.at(x, y)).Matches(now.at(x, y)))
                    return true;
            }
        }
        return false;
    };
    sprite->runAction(act::ripple(1, {.center{70, 45}, .radius = 45, .amplitude = 30}));
    run(0.6f);
    EXPECT_FALSE(differs(0, 10));
    EXPECT_TRUE(differs(30, 100));
    run(0.5f);
    EXPECT_FALSE(differs(30, 100));
}

/// A picture drawn through every cell of a ripple's grid, as a strip of triangles to a row of cells, as the ripple
/// shows it when it has run `progress` of its way.
class StandingRipple : public Node {
public:
    StandingRipple(Ref<Texture> picture, const act::Ripple& ripple, float progress)
        : m_picture(std::move(picture)),
          m_ripple(ripple),
          m_phase(2 * kPi * static_cast<float>(ripple.waves) * progress)
    {}

    void draw(Renderer& renderer, const Affine&) override
    {
        const Rect area = renderer.camera().area;
        const auto point = [&](int column, int row) {
            const float u = static_cast<float>(column) / static_cast<float>(m_ripple.columns);
            const float v = static_cast<float>(row) / static_cast<float>(m_ripple.rows);
            const Vec2 position = area.origin + Vec2(u * area.size.width, v * area.size.height);
            const float inside = m_ripple.radius - position.distanceTo(m_ripple.center);
            const float strength = std::max(inside, 0.f) / m_ripple.radius;
            const float height = std::sin(m_phase + inside * 0.1f) * m_ripple.amplitude * strength * strength;
            return Vertex{position, {u, 1 - v}, White, height};
        };
        for (int row = 0; row < m_ripple.rows; ++row) {
            std::vector<Vertex> strip;
            for (int column = 0; column <= m_ripple.columns; ++column)
                strip.insert(strip.end(), {point(column, row), point(column, row + 1)});
            renderer.drawMesh({m_picture}, {}, Primitive::TriangleStrip, strip);
        }
    }

private:
    Ref<Texture> m_picture;
    act::Ripple m_ripple;
    float m_phase;
};

/// How many pixels of `picture` lie, in some channel, outside what `reference` holds around them: those that show
/// something that the reference has a pixel or more away, or not at all. The pixels along the edges, which have
/// fewer around them, are left out.
int misplacedPixels(const Image& picture, const Image& reference)
{
    constexpr int kRounding = 3;
    int misplaced = 0;
    for (int y = 1; y + 1 < picture.height(); ++y) {
        for (int x = 1; x + 1 < picture.width(); ++x) {
            const auto channel = [&](std::uint8_t Color::*value) {
                int least = 255;
                int most = 0;
                for (int aroundY = y - 1; aroundY <= y + 1; ++aroundY) {
                    for (int aroundX = x - 1; aroundX <= x + 1; ++aroundX) {
                        least = std::min<int>(least, reference.at(aroundX, aroundY).*value);
                        most = std::max<int>(most, reference.at(aroundX, aroundY).*value);
                    }
                }
                const int shown = picture.at(x, y).*value;
                return shown >= least - kRounding && shown <= most + kRounding;
            };
            misplaced += !(channel(&Color::r) && channel(&Color::g) && channel(&Color::b) && channel(&Color::a));
        }
    }
    return misplaced;
}

// The grid leaves at rest the points that its waves would move by less than half a pixel, and draws squares of
// cells as one quad where they bend so little that the points within show within half a pixel of their places, so
// its picture may differ from that of every cell by a fraction of a pixel, and by no more: on squares of three pixels,
// a point moved by two shows what lies outside the pixels around it, and a gap between a square and the cells beside
// it shows what lies beneath.
TEST_F(Pixels, ARippleLooksAsThoughEveryCellOfItsGridWereDrawn)
{
    constexpr int kSquare = 3;
    Image squares(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            squares.at(x, y) = (x / kSquare + y / kSquare) % 2 ? Red : Blue;
    }
    const struct {
        act::Ripple ripple;
        float progress;
    } cases[] = {{{.center{70, 45}, .radius = 45, .waves = 0, .amplitude = 30}, 0},
                 {{.center{5, 95}, .radius = 60, .waves = 0, .amplitude = 20, .columns = 50}, 0},
                 {{.center{-200, 50}, .radius = 50, .waves = 0, .amplitude = 30}, 0},
                 {{.center{50, 50}, .radius = 80, .waves = 2, .amplitude = 6, .columns = 50, .rows = 50}, 0.3f},
                 {{.center{30, 60}, .radius = 90, .waves = 3, .amplitude = 10, .columns = 60, .rows = 40}, 0.7f},
                 {{.center{60, 40}, .radius = 60, .waves = 1, .amplitude = 20, .columns = 80, .rows = 20}, 0.4f},
                 {{.center{60, 40}, .radius = 60, .waves = 1, .amplitude = 25, .columns = 80, .rows = 20}, 0.4f},
                 {{.center{60, 40}, .radius = 60, .waves = 1, .amplitude = 30, .columns = 80, .rows = 20}, 0.4f},
                 {{.center{40, 50}, .radius = 60, .waves = 1, .amplitude = 20, .columns = 20, .rows = 80}, 0.9f},
                 {{.center{50, 50}, .radius = 70, .waves = 1, .amplitude = 20, .columns = 12, .rows = 10}, 0.2f},
                 {{.center{40, 60}, .radius = 80, .waves = 1, .amplitude = 25, .columns = 16, .rows = 12}, 0.6f},
                 {{.center{50, 40}, .radius = 90, .waves = 1, .amplitude = 20, .columns = 13, .rows = 11}, 0.1f}};
    director.setProjection(Projection::Perspective);
    for (const auto& [ripple, progress] : cases) {
        auto sprite = add<Sprite>(make<Texture>(squares));
        sprite->setPosition(50, 50);
        const auto calm = make<Texture>(shot());
        const auto action = act::ripple(1, ripple);
        sprite->runAction(action);
        run(0.1f);
        action->update(progress);
        const Image rippled = shot();
        sprite->removeFromParent();

        add<StandingRipple>(calm, ripple, progress);
        const Image expected = shot();
        EXPECT_EQ(misplacedPixels(rippled, expected), 0) << "around " << ripple.center.x << ", " << ripple.center.y;
        scene->removeAllChildren();
    }
}

TEST_F(Pixels, RipplesPaintIntoAPictureMadeAsGLStartedWhichEachHandsOnToTheNext)
{
    const act::Ripple ripple{.center{50, 50}, .radius = 40, .waves = 0, .amplitude = 20};
    const auto rippled = [&] {
        auto node = box(Red, {20, 20, 60, 60});
        node->runAction(act::ripple(10, ripple));
        return node;
    };
    // The second time in a director that has been shut down and started again, with a new GL.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "restarted" : "first start");
        if (restarted) {
            director.shutDown();
            scene = make<Scene>();
            director.replaceScene(scene);
            director.step(0);
            createSurface();
        }
        director.setProjection(Projection::Perspective);
        add<Node>()->addChild(box(Blue));
        shot();
        const int uploads = Renderer::instance().statistics().textureUploads;

        auto first = rippled();
        scene->addChild(first);
        const Image before = shot();
        // As a screen is built while the one that it replaces still stands.
        auto second = rippled();
        first->removeFromParent();
        first.reset();
        scene->addChild(second);
        const Image after = shot();

        EXPECT_EQ(Renderer::instance().statistics().textureUploads, uploads);
        EXPECT_TRUE(std::ranges::equal(after.pixels(), before.pixels()));
        EXPECT_EQ(row(50), "BBRRRRRRBB");
    }
}

TEST_F(Pixels, RipplesDrawnInOneFrameEachShowTheirOwnNodes)
{
    director.setProjection(Projection::Perspective);
    const act::Ripple calm{.center{50, 50}, .radius = 10, .waves = 0};
    add<Node>()->addChild(box(Red, {0, 0, 50, 100}));
    add<Node>()->addChild(box(Green, {50, 0, 50, 100}));
    for (const auto& half : scene->children())
        half->runAction(act::ripple(10, calm));
    EXPECT_EQ(row(50), "RRRRRGGGGG");
}

// Painted anew in every frame, a ripple's picture had parted the driver's batch of the window's draws in two, twice a
// frame; it is painted only when what it shows has changed: its draws, or the pixels that they draw from.
TEST_F(Pixels, ARipplesPictureIsPaintedAgainOnlyWhenWhatItShowsChanges)
{
    director.setProjection(Projection::Perspective);
    const auto picture = make<Texture>(Image(10, 10, White));
    auto sprite = add<Sprite>(picture);
    sprite->setPosition(50, 50);
    sprite->setFixedSize({100, 100});
    sprite->setColor(Red);
    sprite->runAction(act::ripple(10, {.center{50, 50}, .radius = 10, .waves = 0}));
    const auto callsOfAFrame = [&] {
        const int before = Renderer::instance().statistics().drawCalls;
        shot();
        return Renderer::instance().statistics().drawCalls - before;
    };
    EXPECT_EQ(row(50), "RRRRRRRRRR");
    EXPECT_EQ(callsOfAFrame(), 1) << "the bent picture alone";

    sprite->setColor(Green);
    EXPECT_EQ(row(50), "GGGGGGGGGG");
    sprite->setPositionX(100);
    EXPECT_EQ(row(50), ".....GGGGG");
    sprite->setColor(White);
    picture->update(Image(10, 10, Blue), 0, 0);
    EXPECT_EQ(row(50), ".....BBBBB");
    EXPECT_EQ(callsOfAFrame(), 1);
}

TEST_F(Pixels, StreaksAndParticlesStayBehindAsTheirNodeMovesOn)
{
    auto streak = add<MotionStreak>(1000.f, 0.f, 10.f, Red, nullptr);
    auto sparks = add<ParticleSystem>();
    sparks->settings() = {.emissionRate = 100, .life{1000}, .startSize{8}, .startColor = Green};
    for (float x : {15, 45, 65}) {
        streak->setPosition(x - 5, 25);
        sparks->setPosition(x, 75);
        run(0.05f);
    }
    EXPECT_EQ(row(25), ".RRRRR....");
    EXPECT_EQ(row(75), ".G..G.G...");
}

TEST_F(Pixels, SpritesOfOneTextureTakeOneDrawCallAndOneUpload)
{
    createSurface();
    const auto texture = quarters();
    for (int i = 0; i < 50; ++i)
        add<Node>()->addChild(make<Sprite>(texture));
    createSurface();
    const Renderer::Statistics before = Renderer::instance().statistics();
    shot();
    shot();
    EXPECT_EQ(Renderer::instance().statistics().drawCalls - before.drawCalls, 2);
    EXPECT_EQ(Renderer::instance().statistics().textureUploads - before.textureUploads, 1);
}

TEST_F(Pixels, ADrawJoinsAnEarlierBatchOfItsTextureOnlyOverWhatItDoesNotOverlap)
{
    const auto red = make<Texture>(Image(10, 10, Red));
    const auto green = make<Texture>(Image(10, 10, Green));
    const auto drawAt = [&](const Ref<Texture>& texture, float x, float width) {
        auto sprite = add<Sprite>(texture);
        sprite->setFixedSize({width, 100});
        sprite->setPosition(x, 50);
        return sprite;
    };
    // Five cards, each a red picture under a green frame: two calls for all of them.
    for (const float x : {10, 30, 50, 70, 90}) {
        drawAt(red, x, 20);
        drawAt(green, x + 5, 10);
    }
    const int before = Renderer::instance().statistics().drawCalls;
    EXPECT_EQ(row(50), "RGRGRGRGRG");
    EXPECT_EQ(Renderer::instance().statistics().drawCalls - before, 2);

    // A red one over the last green frame must wait for it.
    drawAt(red, 95, 10);
    const int after = Renderer::instance().statistics().drawCalls;
    EXPECT_EQ(row(50), "RGRGRGRGRR");
    EXPECT_EQ(Renderer::instance().statistics().drawCalls - after, 3);
}

TEST_F(Pixels, PatchedAndPaintedTexturesSurviveALostContext)
{
    auto sprite = addQuarters();
    shot();
    sprite->texture()->update(Image(10, 10, Yellow), 10, 0);
    auto canvas = add<RenderTexture>(Size(20, 200));
    canvas->clear(Blue);
    EXPECT_EQ(row(75), "BRRRRYYYYY");

    director.stopAnimation();
    createSurface();
    director.startAnimation();
    EXPECT_EQ(row(75), "BRRRRYYYYY");
}

TEST_F(Pixels, InkShowsItsCoverageInWhiteAlsoWhenPatchedAfterItsFirstDrawAndAfterALostContext)
{
    constexpr Color kHalf{128, 128, 128, 128};
    auto ink = Texture::ink(10, 10);
    ink->update(Image(5, 10, White), 0, 0);
    auto sprite = add<Sprite>(ink);
    sprite->setPosition(50, 50);
    sprite->setFixedSize({100, 100});
    // The filter mixes the fifth column with the sixth.
    EXPECT_EQ(row(45), "WWWW?.....");

    // Half the coverage, in the fourth to seventh rows of the last two columns: what runs past the edge is dropped.
    ink->update(Image(4, 4, kHalf), 8, 3);
    EXPECT_EQ(ink->coverage()[4 * 10 + 9], 128);
    EXPECT_EQ(ink->coverage()[4 * 10 + 7], 0);
    for (const bool lostContext : {false, true}) {
        SCOPED_TRACE(lostContext ? "after a lost context" : "patched");
        if (lostContext) {
            director.stopAnimation();
            createSurface();
            director.startAnimation();
        }
        EXPECT_THAT(pixelAt(85, 55), IsColor(kHalf.withAlpha(255)));
        EXPECT_THAT(pixelAt(65, 55), IsColor(Black));
        EXPECT_EQ(row(15), "WWWW?.....");
    }
}

TEST_F(Pixels, AnInkTextureSendsTheBoxesOfCoverageThatItIsToldChangedAndNothingElse)
{
    // Drawn pixel for pixel, each texel by itself: the shade of a pixel is its coverage.
    auto ink = Texture::ink(10, 10);
    ink->update(Image(10, 10, White), 0, 0);
    auto sprite = add<Sprite>(ink);
    sprite->setPosition(5, 5);
    const auto shade = [&](int column, int row) { return pixelAt(static_cast<float>(column), 9.f - row).r; };
    EXPECT_EQ(shade(0, 0), 255);

    // Rows 2 to 4 of columns 3 to 5 are told of; a pixel beside them that changed too is not.
    const std::span<std::uint8_t> coverage = ink->coverageToChange();
    for (int row = 2; row < 5; ++row)
        for (int column = 3; column < 6; ++column)
            coverage[row * 10 + column] = 100;
    coverage[3 * 10 + 7] = 100;
    ink->coverageChanged(2, 5, 3, 6);
    EXPECT_EQ(shade(3, 2), 100);
    EXPECT_EQ(shade(5, 4), 100);
    EXPECT_EQ(shade(2, 3), 255) << "left of the box";
    EXPECT_EQ(shade(6, 3), 255) << "right of the box";
    EXPECT_EQ(shade(7, 3), 255) << "not told of";

    // Told of by its row alone, the row is sent whole; two boxes told of before a draw both reach it.
    ink->coverageChanged(3, 4);
    coverage[0] = coverage[99] = 50;
    ink->coverageChanged(0, 1, 0, 1);
    ink->coverageChanged(9, 10, 9, 10);
    EXPECT_EQ(shade(7, 3), 100);
    EXPECT_EQ(shade(0, 0), 50);
    EXPECT_EQ(shade(9, 9), 50);
    EXPECT_EQ(shade(4, 3), 100);
}

#ifdef QUORVEL_ALLOCATOR_HOOKS
/// Watches the driver's storage of one texture, by its size, through the sanitizer's allocator.
class DriverBlock {
public:
    /// A block for a picture of these pixels, its rows perhaps padded.
    DriverBlock(int width, int height)
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        EXPECT_TRUE(installed);
        // Not the picture's own pixels, which are as many bytes exactly.
        s_least = static_cast<std::size_t>(width) * height * 4 + 1;
        s_most = static_cast<std::size_t>(width + 64) * (height + 4) * 4;
        s_block = nullptr;
        s_made = s_freed = false;
    }
    ~DriverBlock() { s_least = s_most = 0; }

    bool made() const { return s_made; }
    bool freed() const { return s_freed; }

private:
    static void onMalloc(const volatile void* block, std::size_t size)
    {
        if (size >= s_least && size <= s_most && !s_made) {
            s_block = block;
            s_made = true;
        }
    }
    static void onFree(const volatile void* block)
    {
        if (s_made && block == s_block)
            s_freed = true;
    }

    static inline std::atomic<std::size_t> s_least = 0, s_most = 0;
    static inline std::atomic<const volatile void*> s_block = nullptr;
    static inline std::atomic<bool> s_made = false, s_freed = false;
};
#endif

struct Window : StageTest {
#ifdef QUORVEL_ALLOCATOR_HOOKS
    /// How a picture as large as the war's fog is painted over itself every second frame.
    enum class Painted{AtTheFrameStart, AsTheGameSteps};

    /// Whether the driver lets go of a large picture drawn in the window each frame, right behind such a painting, once
    /// both go at once, as the war leaves for the hub.
    bool groundIsLetGo(Painted painted)
    {
        createSurface();
        auto fog = add<RenderTexture>(Size(916, 916));
        fog->setPosition(384, 512);
        Renderer& renderer = Renderer::instance();
        const auto cover = box(Color{0, 0, 0, 160}, {0, 0, 916, 916});
        int frames = 0;
        const auto paintEverySecondFrame = [&] {
            if (frames++ % 2 == 0)
                fog->paint(cover);
        };
        if (painted == Painted::AtTheFrameStart)
            renderer.paintAtFrameStart(*fog, paintEverySecondFrame);
        DriverBlock ground(1000, 1000);
        auto field = make<Sprite>(make<Texture>(Image(1000, 1000, Green)));
        field->setPosition(384, 512);
        scene->addChild(field, -1);
        // Each frame is read, which waits for it as a window's swap does.
        const auto play = [&](int count, bool painting) {
            for (int frame = 0; frame < count; ++frame) {
                if (painting && painted == Painted::AsTheGameSteps)
                    paintEverySecondFrame();
                director.capture();
            }
        };
        play(40, true);
        EXPECT_TRUE(ground.made());

        field->removeFromParent();
        field = nullptr;
        renderer.stopPaintingAtFrameStart(*fog);
        fog->removeFromParent();
        add<Sprite>(quarters());
        play(20, false);
        return ground.freed();
    }

    /// Whether the driver lets go of a large picture that a painting between frames drew from, right behind another
    /// painting, once both go, as a card's picture is painted after another's as a screen is built.
    bool pictureOfASecondPaintingIsLetGo()
    {
        createSurface();
        auto fog = add<RenderTexture>(Size(916, 916));
        auto face = add<RenderTexture>(Size(500, 500));
        const auto cover = box(Color{0, 0, 0, 160}, {0, 0, 916, 916});
        DriverBlock picture(1000, 1000);
        auto card = make<Sprite>(make<Texture>(Image(1000, 1000, Green)));
        card->setScale(0.5f);
        card->setPosition(250, 250);
        for (int frame = 0; frame < 40; ++frame) {
            if (frame % 2 == 0) {
                fog->paint(cover);
                face->paint(card);
            }
            director.capture();
        }
        EXPECT_TRUE(picture.made());

        card = nullptr;
        fog->removeFromParent();
        face->removeFromParent();
        add<Sprite>(quarters());
        for (int frame = 0; frame < 20; ++frame)
            director.capture();
        return picture.freed();
    }

    /// Whether the driver lets go of a large picture once it goes, though each frame that drew it began while the
    /// driver still drew the one before, as on a busy machine: each frame covers the window many times over.
    bool pictureOfLaggingFramesIsLetGo()
    {
        createSurface();
        std::vector<Ref<ColorLayer>> covers;
        for (int layer = 0; layer < 40; ++layer)
            covers.push_back(add<ColorLayer>(Color{0, 0, 80, 40}, director.frameSize()));
        DriverBlock picture(1000, 1000);
        auto portrait = add<Sprite>(make<Texture>(Image(1000, 1000, Green)));
        portrait->setPosition(384, 512);
        for (int frame = 0; frame < 10; ++frame)
            drawAndSend();
        EXPECT_TRUE(picture.made());

        portrait->removeFromParent();
        portrait = nullptr;
        for (const auto& cover : covers)
            cover->removeFromParent();
        add<Sprite>(quarters());
        for (int frame = 0; frame < 20; ++frame)
            director.capture();
        return picture.freed();
    }
#endif
};

TEST_F(Window, APictureThatGoesIsLetGoOfByTheDriverThoughFramesBeganWithPaintingAnother)
{
#ifndef QUORVEL_ALLOCATOR_HOOKS
    GTEST_SKIP() << "the driver's blocks are watched through AddressSanitizer's allocator";
#else
    EXPECT_TRUE(groundIsLetGo(Painted::AtTheFrameStart));
#endif
}

// As a label or a card's picture is painted as a screen is built or changes, between the frames' draws.
TEST_F(Window, APictureThatGoesIsLetGoOfByTheDriverThoughPaintingsCameBetweenFrames)
{
#ifndef QUORVEL_ALLOCATOR_HOOKS
    GTEST_SKIP() << "the driver's blocks are watched through AddressSanitizer's allocator";
#else
    EXPECT_TRUE(groundIsLetGo(Painted::AsTheGameSteps));
#endif
}

TEST_F(Window, APictureThatGoesIsLetGoOfByTheDriverThoughItWasPaintedRightBehindAnotherPainting)
{
#ifndef QUORVEL_ALLOCATOR_HOOKS
    GTEST_SKIP() << "the driver's blocks are watched through AddressSanitizer's allocator";
#else
    EXPECT_TRUE(pictureOfASecondPaintingIsLetGo());
#endif
}

TEST_F(Window, APictureThatGoesIsLetGoOfByTheDriverThoughItsFramesBeganWhileTheDriverStillDrewTheLast)
{
#ifndef QUORVEL_ALLOCATOR_HOOKS
    GTEST_SKIP() << "the driver's blocks are watched through AddressSanitizer's allocator";
#else
    EXPECT_TRUE(pictureOfLaggingFramesIsLetGo());
#endif
}

// Rasterisers of the driver's own free a batch's fence under a lock that one of them may still be releasing, which
// under ThreadSanitizer ended a game in a fault inside the sanitizer, a change of scene after a monkey's "key back".
TEST_F(Window, UnderThreadSanitizerTheDriverDrawsOnTheThreadThatSendsTheDraws)
{
#ifndef __SANITIZE_THREAD__
    GTEST_SKIP() << "elsewhere the driver draws on threads of its own";
#else
    add<ColorLayer>(Red, Size(100, 100));
    for (int frame = 0; frame < 3; ++frame)
        drawAndSend();
    shot();
    std::vector<std::string> threads;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream name(thread.path() / "comm");
        std::getline(name, threads.emplace_back());
    }
    EXPECT_THAT(threads, testing::Each(testing::Not(testing::StartsWith("llvmpipe"))));
#endif
}

} // namespace
} // namespace engine
