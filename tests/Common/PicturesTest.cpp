/*
 * Draws sprites, windows, bars and small widgets and compares single pixels with colours worked
 * out beforehand, and tests the loaders that bring pictures in from the package, the download
 * directory or a server. Most pictures are plain squares written by the fixture, so an expected
 * colour can be reckoned by hand. Loading takes two steps in the tests: they wait for the decoding
 * or the network to finish, then run frames, in which the results are handed over and the
 * callbacks come. Filters and settings take effect when the sprite is next drawn, which pixelAt
 * brings about.
 */
#include "Common/UI/Bar.h"
#include "Common/UI/CCAsyncRemoteSprite.h"
#include "Common/UI/CCSwapWindow.h"
#include "Common/UI/CheckBox.h"
#include "Common/UI/FightTips.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/MarqueeLabel.h"
#include "Common/UI/NavigationLayer.h"
#include "Common/UI/NumericComponent.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/ShaderSprites.h"
#include "Common/UI/TextFields.h"
#include "Common/Util/AssetManagerHelper.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/MaskUtil.h"
#include "Common/Util/PicturePreload.h"
#include "Common/Util/ResourceLoader.h"
#include "Main/Global.h"
#include "engine/io/FileSystem.h"
#include "engine/io/HttpClient.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureCache.h"
#include "support/GameTest.h"

#include <httplib.h>

#include <sys/stat.h>

#include <thread>

using namespace engine;
using testing::ElementsAre;

namespace {

class Pictures : public GameTest {
protected:
    /// Writes a picture of 40x40 in one colour, and gives its path.
    std::string plain(Color color)
    {
        // The name holds all four channels, so pictures of different colours never share a file or
        // a cached texture.
        const std::string path =
            dataDirectory.path() / fmt::format("{}_{}_{}_{}.png", color.r, color.g, color.b, color.a);
        Image(40, 40, color).save(path);
        return path;
    }

    // Gives back the node with its own type, so that a call of that type can be chained. A picture
    // of 40 by 40 put at 100, 100 covers 80 to 120 both ways.
    template <class T>
    Ref<T> put(Ref<T> node, Vec2 place)
    {
        node->setPosition(place);
        scene->addChild(node);
        return node;
    }
};

TEST_F(Pictures, FiltersChangeThePixels)
{
    const auto sprite = put(make<DissolveSprite>(), {100, 100});
    sprite->setImage(plain({20, 200, 0}));
    FilterUtil::setGray(sprite);
    // The usual weights for brightness give 0.299 x 20 + 0.587 x 200 = 123.
    EXPECT_THAT(pixelAt(100, 100), IsColor({123, 123, 123}));
    FilterUtil::setBlur(sprite);
    EXPECT_THAT(pixelAt(100, 100), IsColor({20, 200, 0}));

    sprite->initDissolveTexture(plain({153, 0, 0})); // 0.6
    FilterUtil::setDissolve(sprite);
    // The dissolve picture has the value 0.6 all over. At 0.4 the sprite is still untouched, at
    // 0.4875 it shows the bright edge that runs ahead of the hole, and at 0.61 it has passed 0.6
    // and is gone.
    for (const auto& [progress, color] :
         {std::pair{0.4f, Color{20, 200, 0}}, {0.4875f, {76, 255, 0}}, {0.61f, colors::Black}}) {
        // The progress is read at each draw, so the filter need not be set again.
        sprite->m_progress = progress;
        EXPECT_THAT(pixelAt(100, 100), IsColor(color)) << progress;
    }

    // Progress goes back to 0 so that only the mask changes the colour. Its alpha of 128 out of
    // 255 halves 20, 200, 0 to 10, 100, 0 over the black scene.
    sprite->m_progress = 0;
    sprite->initMaskTexture(plain({0, 0, 0, 128}));
    FilterUtil::setDissolve(sprite, true);
    EXPECT_THAT(pixelAt(100, 100), IsColor({10, 100, 0}));
    FilterUtil::setMask(sprite);
    EXPECT_THAT(pixelAt(100, 100), IsColor({10, 100, 0}));
    // With the mask as well, the grey of 123 is halved to 62.
    FilterUtil::setGray(sprite, true);
    EXPECT_THAT(pixelAt(100, 100), IsColor({62, 62, 62}));
    FilterUtil::resetToNormalShader(sprite);
    EXPECT_THAT(pixelAt(100, 100), IsColor({20, 200, 0}));
}

TEST_F(Pictures, AMaskAndAPolygonShowOnlyTheirPart)
{
    const auto sprite = put(Sprite::create(plain(colors::Red)), {100, 100});
    // Keeps the left half: the sprite covers 80 to 120 across, so 85 is inside the mask and 115
    // outside.
    MaskUtil::mask(sprite, Rect(0, 0, 20, 40));
    EXPECT_THAT(pixelAt(85, 100), IsColor(colors::Red));
    EXPECT_THAT(pixelAt(115, 100), IsColor(colors::Black));

    // The triangle is in the picture's own coordinates, with the origin at its lower left, here
    // 280, 80. The first spot is 10, 10 and lies inside; the second is 30, 30 and lies beyond the
    // slanted side, where x + y = 40.
    put(make<DrawPloySprite>(sprite->texture()), {300, 100})->setPoly(std::array<Vec2, 3>{{{0, 0}, {40, 0}, {0, 40}}});
    EXPECT_THAT(pixelAt(290, 90), IsColor(colors::Red));
    EXPECT_THAT(pixelAt(310, 110), IsColor(colors::Black));
}

TEST_F(Pictures, TheImageQueueSkipsStoppedLoadsAndStartsAgain)
{
    ResourceLoader& loader = ResourceLoader::instance();
    std::vector<std::string> loaded;
    // Gives back the id under which stopItemById finds the load.
    const auto load = [&](const char* file) {
        return loader.loadImg(file, scene.get(), [&](Texture* texture) { loaded.push_back(texture->file()); });
    };
    // The queue moves on with time and the decoding runs beside it, so the two take turns: a
    // picture decoded in one round can be reported in the next.
    const auto drain = [&] {
        for (int i = 0; i < 5; ++i) {
            run(0.3f);
            TextureCache::instance().waitForDecoding();
        }
    };
    load("theme/star.png");
    // Stopped before a frame has run, so this load must neither report nor hold up the one after
    // it.
    loader.stopItemById(load("theme/glow.png"));
    load("theme/ring.png");
    drain();

    load("theme/rays.png");
    run(0.3f);
    // Comes after the queue has had time to run but before the decoding is waited for. The load
    // must stay silent, and the queue must still take the next one.
    loader.stopAllItem();
    load("theme/halo.png");
    drain();
    EXPECT_THAT(loaded, ElementsAre("theme/star.png", "theme/ring.png", "theme/halo.png"));
}

TEST_F(Pictures, TheImageQueueDoesNotHoldItsTarget)
{
    ResourceLoader& loader = ResourceLoader::instance();
    auto target = make<Node>();
    loader.loadImg("theme/glow.png", target.get(), [&](Texture*) { ADD_FAILURE(); });
    // The reference taken out of target lives to the end of this statement, so the weak one is
    // made from a live node. The node then dies, unless the loader holds it.
    const Weak<Node> watched = std::exchange(target, nullptr).get();
    EXPECT_FALSE(watched);
    // Lets the load run to its end with its target gone; the callback must not come.
    run(0.4f);
    TextureCache::instance().waitForDecoding();
    run(0.1f);
}

// The campaign builds its chapter once the chapter's pictures are in, and at once when none had to be decoded.
TEST_F(Pictures, APreloadSaysOnceWhenTheLastPictureHasComeAndNotAtAllIfAllWereCached)
{
    TextureCache& cache = TextureCache::instance();
    // One picture is named twice, and the callback does not look for gone.png in the cache;
    // neither may keep the load waiting or bring a second call.
    const std::vector<std::string> files{"theme/star.png", "theme/glow.png", "theme/gone.png", "theme/star.png"};
    int calls = 0;
    const auto preload = make<PicturePreload>();
    preload->load(files, [&] {
        ++calls;
        EXPECT_TRUE(cache.find("theme/star.png") && cache.find("theme/glow.png"));
    });
    EXPECT_TRUE(preload->isLoading());
    cache.waitForDecoding();
    run(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(preload->isLoading());

    const auto again = make<PicturePreload>();
    // No callback comes from this load, so a caller has to ask isLoading afterwards and go on by
    // itself.
    again->load(files, [&] { ++calls; });
    EXPECT_FALSE(again->isLoading());
    run(0.1f);
    EXPECT_EQ(calls, 1);
}

// A chapter has the pictures of its levels come one to a frame, since each costs the driver an upload. One that was
// cached takes no turn.
TEST_F(Pictures, APreloadOfOneAtATimeAsksForTheNextAsEachArrives)
{
    TextureCache& cache = TextureCache::instance();
    ASSERT_TRUE(cache.load("theme/star.png"));
    const std::vector<std::string> files{"theme/star.png", plain({200, 0, 0}), plain({0, 200, 0}), plain({0, 0, 200})};
    const auto cached = [&] { return std::ranges::count_if(files, [&](auto& file) { return cache.find(file); }); };
    int calls = 0;
    const auto preload = make<PicturePreload>();
    preload->load(
        files, [&] { ++calls; }, 1);
    // One picture is cached beforehand. Waiting for the decoding alone adds none; the frame puts
    // the decoded picture into the cache and asks for the next. So the count goes from 1 to 2, 3
    // and 4, and the third frame ends the load.
    for (int frame = 1; frame <= 3; ++frame) {
        cache.waitForDecoding();
        EXPECT_EQ(cached(), frame) << "before frame " << frame;
        run(1.f / 60);
        EXPECT_EQ(cached(), frame + 1) << "after frame " << frame;
    }
    EXPECT_FALSE(preload->isLoading());
    EXPECT_EQ(calls, 1);
}

TEST_F(Pictures, TheDownloadDirectoryKeepsToTheUsersFileMask)
{
    const std::string path = dataDirectory.path() / "downloads";
    // The mask takes its bits from the full 0777, which leaves 0750.
    const mode_t before = umask(0027);
    EXPECT_TRUE(AssetManagerHelper::createDirectory(path));
    // The mask belongs to the whole process, so it is put back before anything else writes a file.
    umask(before);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms{0750});
    // False also stands for a directory that is already there.
    EXPECT_FALSE(AssetManagerHelper::createDirectory(path));
}

TEST_F(Pictures, DownloadsWinOverThePackageUntilTheyAreReset)
{
    const auto& assets = AssetManagerHelper::instance();
    writeFile(assets.downloadDirectory() + "/theme/star.png", "new");
    assets.setSearchPath();
    EXPECT_EQ(FileSystem::instance().read("theme/star.png"), "new");
    assets.reset();
    // The packaged picture is far longer than the three letters written above. A failed read
    // counts as empty and fails the check instead of throwing.
    EXPECT_GT(FileSystem::instance().read("theme/star.png").value_or("").size(), 100);
    // The reset has to leave a download directory in place, which is why creating it is refused.
    EXPECT_FALSE(AssetManagerHelper::createDirectory(assets.downloadDirectory()));
}

TEST_F(Pictures, ARemotePictureIsShownOrElseReportedAsNull)
{
    const std::string green = FileSystem::instance().read(plain({0, 200, 0})).value();
    httplib::Server server;
    server.Get("/green.png", [&](auto&, auto& reply) { reply.set_content(green, "image/png"); });
    // The port is bound before the thread starts, so the address is known and a request can
    // already connect.
    const auto base = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    const std::jthread serving([&] { server.listen_after_bind(); });

    const auto found =
        put(CCAsyncRemoteSprite::createWithURL(base + "/green.png", dataDirectory.path() / "a.png"), {50, 50});
    const auto absent = CCAsyncRemoteSprite::createWithURL(base + "/absent.png", dataDirectory.path() / "b.png");
    std::vector<Sprite*> reports;
    // Connected after the requests have started, which is early enough because the reports come in
    // the frame run below.
    for (const auto& sprite : {found, absent})
        sprite->loaded.connect(scene.get(), [&](Sprite* shown) { reports.push_back(shown); });
    HttpClient::instance().waitUntilIdle();
    // Makes listen_after_bind return. Without it the thread would never end and its join at the
    // end of the test would hang.
    server.stop();
    run(0.1f);
    // The sprite that got its picture reports itself; the one whose address has no handler on the
    // server reports null.
    EXPECT_THAT(reports, ElementsAre(found.get(), nullptr));
    EXPECT_THAT(pixelAt(50, 50), IsColor({0, 200, 0}));
}

// A plain coloured window that can paint itself into a texture, which is the picture a swap asks
// its windows for.
struct Window : ColorLayer, RenderCapture {
    explicit Window(Color color) : ColorLayer(color, {200, 200}) {}
    Ref<RenderTexture> getRenderCapture() override
    {
        const auto picture = make<RenderTexture>(contentSize());
        picture->paint(this);
        return picture;
    }
};

TEST_F(Pictures, ASwapFoldsTheFirstWindowAndUnfoldsTheSecond)
{
    createSurface();
    const auto first = add<Window>(colors::Red), second = add<Window>(colors::Blue);
    bool done = false;
    const auto swap = make<CCSwapWindow>(first, second, 1.f, [&] { done = true; });
    swap->startSwap();
    // A quarter of the way through, the first window has narrowed towards its middle: it still
    // covers 100 but no longer reaches 20. At 0.75 seconds the second one is opening in its place.
    run(0.25f);
    EXPECT_THAT(pixelAt(100, 100), IsColor(colors::Red));
    EXPECT_THAT(pixelAt(20, 100), IsColor(colors::Black));
    run(0.5f);
    EXPECT_THAT(pixelAt(100, 100), IsColor(colors::Blue));
    run(0.5f);
    EXPECT_TRUE(done && second->isVisible() && !first->isVisible());
}

/// Mostly for the eye; a picture or font that is missing fails it too.
TEST_F(Pictures, TheSmallWidgetsHaveTheirArtAndBattleTipsLeaveByThemselves)
{
    createSurface();
    scene->addChild(readLayout("common_bg.ccbi"));
    put(NavigationLayer::create(), {0, -420});
    put(readLayout("common_system_notice.ccbi"), {64, 983});
    find<MarqueeLabel>()->initLabelStr("/pNews: /pAda has summoned [color=ffd84f]a five-star hero[/color]!");
    put(readLayout("common_scroll_bar.ccbi"), {730, 300});

    // The step is added before use, so the bars stand at 84, 108 and so on up to 180.
    for (int x = 60; const auto& bar : {Bar::createEnemyBar(), Bar::creatCardHPBar(), Bar::creatCardEangerBar(),
                                        Bar::createPlayerBotBar(), Bar::createPlayerTopBar()})
        put(bar, {x += 24, 780})->setValue(60);
    for (int y = 960; const auto& bar : {Bar::createCardBar(), Bar::createBossHpBar(), Bar::createBossMainPageHpBar()})
        put(bar, {460, y -= 36})->setValue(60);

    put(NumericComponent::create(NumericComponent::kVipDigits, Align::Center), {260, 780})->setVlaue(105);
    put(CheckBox::create(), {340, 780});
    put(CheckBox::create(), {400, 780})->setSelected(true);
    put(readLayout<HintBubble>("common_hint_bubble.ccbi"), {470, 780})->updateHint("", 3);
    put(readLayout<HintBubble>("common_hint_bubble.ccbi"), {520, 780})->updateNewFeature(true);
    put(make<DTCursorTextField>("Typing", "Arial", 24.f), {620, 780})->openIME();
    put(make<ChatBox>(), {-116, 480})->setString("A line that has been sent");
    CharacterSourceUtil::showHead(put(make<Sprite>(), {300, 660}), 0);
    const auto full = put(make<Sprite>(), {520, 640});
    CharacterSourceUtil::showFull(full, 12001);
    full->setScale(0.4f);

    run(6.1f);
    // Raised only after the long run above, since tips go away by themselves and would be gone
    // before the shot.
    for (const auto& tips : {FightTips::createHurtTips({140, 300}, -120, true), FightTips::createMissTips({330, 300}),
                             FightTips::createRecoverTips({480, 300}, 35), FightTips::createBlockTips({620, 300})}) {
        scene->addChild(tips);
        tips->show();
    }
    run(0.3f);
    // The damage is passed in as a negative number and must show one minus sign, not two; the
    // healing gets a plus.
    EXPECT_TRUE(shows("-120") && !shows("--") && shows("+35"));
    saveShot("widgets.png");
    run(3);
    EXPECT_FALSE(find<FightTips>());
}

// A hero stands by the window's edge: the damage drawn at it moves in so far that it is read whole a little clear of
// the edge, and no further.
TEST_F(Pictures, AFightNumberByTheWindowsEdgeMovesInToBeReadWhole)
{
    const Rect shown{0, 0, 768, 1024};
    const auto byTheEdge = FightTips::createHurtTips({740, 500}, -19380, false);
    const auto inTheMiddle = FightTips::createHurtTips({384, 500}, -19380, false);
    const auto miss = FightTips::createMissTips({766, 500});
    for (const auto& tips : {byTheEdge, inTheMiddle, miss}) {
        scene->addChild(tips);
        tips->keepNumberWithin(shown);
        tips->show();
    }
    EXPECT_EQ(inTheMiddle->position().x, 384);
    // A miss has no number to keep in view, so it stays where it was put, 2 from the edge.
    EXPECT_EQ(miss->position().x, 766);

    run(0.3f);
    const Rect box = byTheEdge->children().front()->boundingBox();
    // The child's box is relative to the tips, so their position is added to get its place on the
    // screen.
    const Rect number(box.origin + byTheEdge->position(), box.size);
    const float margin = 32 * Global::g_scale;
    // The right end may lie from 2 short of the margin to 0.5 past it. At a scale of 1 that is
    // between 734 and 736.5.
    EXPECT_LE(number.maxX(), shown.maxX() - margin + 0.5f);
    EXPECT_GT(number.maxX(), shown.maxX() - margin - 2) << "moved no further than it must";
}

TEST_F(Pictures, TheGreyAndTheTintedSpriteFollowTheirSettings)
{
    const auto grey = put(GraySprite::create(plain({20, 200, 0})), {100, 100});
    grey->setGrayEnable(true);
    EXPECT_THAT(pixelAt(100, 100), IsColor({123, 123, 123}));
    grey->setGrayEnable(false);
    EXPECT_THAT(pixelAt(100, 100), IsColor({20, 200, 0}));

    const auto tinted = put(make<HSLSprite>(grey->texture()), {200, 100});
    // This shader paints its three uniforms as red, green and blue, so the pixel tells which
    // values the sprite handed over: 0.2 x 255 = 51, 0.4 x 255 = 102 and 1 gives 255.
    tinted->setShader(make<Shader>("uniform float fhue, saturation, brightness;"
                                   "void main() { gl_FragColor = vec4(fhue, saturation, brightness, 1.0); }"));
    tinted->m_hue = 0.2f;
    tinted->m_saturation = 0.4f;
    tinted->m_brightness = 1;
    EXPECT_THAT(pixelAt(200, 100), IsColor({51, 102, 255}));
}

TEST_F(Pictures, ATurningStencilWipesThePictureAwayForGood)
{
    createSurface();
    const auto picture = Sprite::create(plain(colors::Red));
    picture->setPosition(100, 100);
    picture->setScale(5);
    const auto stencil = Sprite::create(plain(colors::Clear)); // A spoke that starts out pointing up.
    stencil->setAnchor({0.5f, 0});
    stencil->setPosition(100, 100);
    // Stretches the 40 high picture to 100, so that the spoke reaches from the centre to the edge
    // of the target.
    stencil->setScaleY(2.5f);
    const auto target = make<RenderTexture>(Size{200, 200});
    target->setPosition(100, 100);
    add<XuanBlendLayer>()->setBlendNode({stencil, picture, target, nullptr, make<Sprite>()});

    EXPECT_THAT(pixelAt(160, 100), IsColor(colors::Red));
    // The layer turns its stencil as it draws, so the loop takes shots instead of running time.
    // After half a turn the spoke has passed over the right side and points down. The right side
    // must stay wiped, though the spoke has left it, and the left is still whole.
    while (stencil->rotation() < 180)
        shot();
    EXPECT_THAT(pixelAt(160, 100), IsColor(colors::Black));
    EXPECT_THAT(pixelAt(40, 100), IsColor(colors::Red));
}

TEST_F(Pictures, AContainerDrawsItsRenderTargetAboveItsChildren)
{
    createSurface();
    const auto container = put(make<ContainerNode>(), {100, 100});
    // The render target is only as large as this, so the red layer is cut off at 140 while the
    // blue child reaches on to 180.
    container->setContentSize({40, 40});
    container->addChild(make<ColorLayer>(colors::Blue, Size{80, 80}));
    const auto painted = make<ColorLayer>(colors::Red, Size{80, 80});
    container->addToRenderTarget(painted);
    EXPECT_THAT(pixelAt(120, 120), IsColor(colors::Red));
    EXPECT_THAT(pixelAt(160, 160), IsColor(colors::Blue));
    container->removeFromTarget(painted);
    EXPECT_THAT(pixelAt(120, 120), IsColor(colors::Blue));
}

TEST_F(Pictures, ABarBlinksBetweenItsValueAndTheOneItMayReach)
{
    const std::string white = plain(colors::White);
    const auto bar = put(Bar::createBar("", white), {120, 100});
    bar->setValue(25);
    // The bar covers 100 to 140, so 25 fills it up to 110 and 75 would fill it up to 130. Of the
    // spots below, 105 is filled, 120 lies in the blinking part and 135 beyond it.
    bar->startBlink(white, 75);
    EXPECT_THAT(pixelAt(105, 100), IsColor(colors::White));
    EXPECT_THAT(pixelAt(120, 100), IsColor({96, 96, 96}));
    EXPECT_THAT(pixelAt(135, 100), IsColor(colors::Black));
    // The blinking part is dark after 0.75 seconds and back at its first brightness after 1.5.
    run(0.75f);
    EXPECT_THAT(pixelAt(120, 100), IsColor(colors::Black));
    run(0.75f);
    EXPECT_THAT(pixelAt(120, 100), IsColor({96, 96, 96}));
    bar->stopBlink();
    run(0.1f);
    EXPECT_THAT(pixelAt(120, 100), IsColor(colors::Black));
}

TEST_F(Pictures, APopLayerDarkensWhatIsBehindItAnewAtEachEntry)
{
    add<ColorLayer>(colors::White, Size{768, 1024});
    const auto window = make<PopLayer>();
    // The same layer enters twice: its shade has to start from nothing again the second time, not
    // from where the first entry left it. White at 115 of 255 means that 45 percent of the light
    // is left.
    for (int entry = 0; entry < 2; ++entry) {
        scene->addChild(window);
        EXPECT_THAT(pixelAt(700, 1000), IsColor(colors::White));
        run(2);
        EXPECT_THAT(pixelAt(700, 1000), IsColor({115, 115, 115}));
        window->removeFromParent();
    }
}

} // namespace
