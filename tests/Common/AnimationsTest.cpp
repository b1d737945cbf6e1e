/*
 * Checks the animation classes by running a scene for set stretches of time and then looking at
 * nodes, signals, pixels or cached textures. The fixture writes a tiny hand-made effect into the
 * download directory, which the effect tests load by name; the other tests build their nodes in
 * place. Each expectation follows from the frame rate, mostly ten a second, and the sum of the
 * runs before it. Tests that count on decoded pictures wait for the decoder first, so that its
 * speed decides nothing.
 */
#include "Common/UI/Bar.h"
#include "Common/UI/Cards/CardFunnel.h"
#include "Common/UI/Effect.h"
#include "Common/UI/QActions.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/UI/SuckEffectNode.h"
#include "Common/Util/AssetManagerHelper.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/Binder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "support/GameTest.h"

#include <map>
#include <set>

using namespace engine;
using testing::ElementsAre;

namespace {

/// Little-endian 16-bit words; an id is two of them.
std::string words(std::initializer_list<int> values)
{
    std::string bytes;
    // The low byte goes first. Shifting a negative value keeps its sign, so -4 becomes FC FF, and
    // zero bytes survive because they are added as a list of characters.
    for (const int value : values)
        bytes += {static_cast<char>(value), static_cast<char>(value >> 8)};
    return bytes;
}

/// One module of 20x10, one frame that places it at (-4, 6) beside an unknown one, and three entries of that frame.
const std::string kSpark = words({1, 7, 0, 0, 0, 20, 10}) + words({1, 9, 0, 2, 7, 0, -4, 6, 8, 0, 0, 0}) +
                           words({1, 0x3000, 0, 3, 9, 0, 0, 0, 0, 9, 0, 0, 100, 0, 9, 0, 0, 200, -50});

class Animations : public GameTest {
protected:
    Animations()
    {
        const std::string stem = AssetManagerHelper::instance().downloadDirectory() + "/effect/spark";
        writeFile(stem + ".bin", kSpark);
        writeFile(stem + ".png", *FileSystem::instance().read("theme/star.png"));
    }

    // At ten entries a second the spark's three entries last 0.3 seconds, which the run lengths
    // below count on.
    Ref<Effect> addSpark()
    {
        const auto effect = Effect::create("spark");
        effect->setFps(10);
        scene->addChild(effect);
        return effect;
    }
};

TEST(AnimationFile, KeepsTheWholeRecordsOfAFileThatIsCutAnywhere)
{
    // The blocks end at bytes 14, 38 and 76, and each counts only once it is whole. At 75 bytes
    // two of the three animation entries are complete, yet the animation is still empty. The frame
    // has two parts although module 8 does not exist.
    for (std::size_t length = 0; length <= kSpark.size(); ++length) {
        const GamespriteBinReader reader(std::string_view(kSpark).substr(0, length));
        EXPECT_EQ(reader.modules().size(), length >= 14 ? 1 : 0);
        EXPECT_EQ(reader.getFrame(9).size(), length >= 38 ? 2 : 0);
        EXPECT_EQ(reader.getAnimation(0x3000).size(), length == kSpark.size() ? 3 : 0);
    }
}

TEST_F(Animations, AnEffectPlaysItsEntriesOnceAndReportsOnlyItsOwnEnd)
{
    std::vector<Effect*> completed;
    Effect::setListener(scene.get(), [&](Effect* effect) { completed.push_back(effect); });
    const auto first = addSpark();
    const auto flash = make<Node>();
    first->m_attachNode = flash;
    first->m_attachIndex = 1;
    first->playOnce();
    run(0.25f);
    EXPECT_TRUE(flash->parent());
    const auto second = addSpark();
    second->playOnce();

    // The first effect is now at 0.45 seconds, past its 0.3, while the second has played only 0.2.
    run(0.2f);
    EXPECT_FALSE(flash->parent());
    EXPECT_THAT(completed, ElementsAre(first.get()));
    // The last entry stays, at (200, -50) with y counted downwards. The left edge is 200 - 4 =
    // 196; the top is -50 + 6 = -44 and the bottom -34, which with y upwards is a box from 34 to
    // 44.
    EXPECT_EQ(first->children().front()->children().front()->worldBox(), Rect(196, 34, 20, 10));
    run(1);
    EXPECT_THAT(completed, ElementsAre(first.get(), second.get()));
}

TEST_F(Animations, ThePoolTakesBackEffectsThatCompletedOrWereDropped)
{
    std::vector<Effect*> playing;
    for (int i = 0; i < 4; ++i) {
        playing.push_back(addSpark());
        playing.back()->m_attachNode = make<Node>();
        // Five rounds last 1.5 seconds and one lasts 0.3, so after 1.1 seconds only the fourth
        // effect has finished.
        playing.back()->play(i == 3 ? 1 : 5);
    }
    EXPECT_EQ(std::set(playing.begin(), playing.end()).size(), 4);
    run(1.1f);
    const auto completed = addSpark();
    EXPECT_EQ(completed.get(), playing[3]);

    // An effect taken off the scene while playing is reused too, and must come back without the
    // node attached in its former use.
    playing[1]->removeFromParent();
    const auto dropped = addSpark();
    EXPECT_EQ(dropped.get(), playing[1]);
    EXPECT_FALSE(dropped->m_attachNode);
}

TEST_F(Animations, ASequenceShowsEachFrameAndCompletesOneStepAfterTheLast)
{
    const auto sprite = add<SequenceSprite>(10, 3, "UI/all_string/VIP_%d.png");
    std::string seen;
    sprite->m_triggerFrame = 2;
    sprite->triggered.connect(sprite.get(), [&] { seen += 't'; });
    sprite->setCompleteListener(sprite.get(), [&](SequenceSprite*) { seen += 'c'; });
    // Each step adds what was signalled during it and then the digit of the picture, the fifth
    // character from the end of a name like VIP_2.png, or '-' for none. The exchange empties the
    // string, so a call returns only its own steps.
    const auto watch = [&](int steps) {
        for (; steps > 0; --steps) {
            run(0.1f);
            seen += sprite->texture() ? sprite->texture()->file().end()[-5] : '-';
        }
        return std::exchange(seen, {});
    };
    sprite->play(1);
    // The argument 1 holds the first picture back by a step, so the six steps read -, 0, 1, t2,
    // c-, -. When the completion is told, the picture is already gone.
    EXPECT_EQ(watch(6), "-01t2c--");
    sprite->m_isLoop = true;
    sprite->m_loopStartFrame = 1;
    sprite->play();
    // Later rounds begin at frame 1, so 0 shows once, the trigger fires in both rounds that reach
    // frame 2, and no completion is told.
    EXPECT_EQ(watch(6), "01t21t21");
    // A frame beyond the last becomes the last, and jumping to the trigger frame does not fire it.
    sprite->gotoAndStop(9);
    EXPECT_EQ(watch(2), "22");
}

TEST_F(Animations, ASequencePlayedAsThoughItHadBegunEarlierKeepsThePaceOfOneThatDid)
{
    const auto pictureOf = [](const SequenceSprite& sprite) {
        return sprite.texture() ? sprite.texture()->file().end()[-5] : '-';
    };
    // Late by less than a round and by many, the later rounds of a loop beginning at its first frame or after it.
    struct Case {
        double since;
        int loopStart;
    };
    // The first round lasts 0.3 seconds, but with a loop start of 1 the later ones last only 0.2,
    // so a long delay cannot simply be divided by the full round.
    for (const auto [since, loopStart] : {Case{0.05, 0}, Case{0.1, 0}, Case{0.25, 0}, Case{0.4, 0}, Case{6.25, 0},
                                          Case{0.25, 1}, Case{6.25, 1}, Case{30, 2}}) {
        const auto sequence = [this, loopStart] {
            const auto sprite = add<SequenceSprite>(10, 3, "UI/all_string/VIP_%d.png");
            sprite->m_isLoop = true;
            sprite->m_loopStartFrame = loopStart;
            return sprite;
        };
        const auto early = sequence();
        early->play();
        // The 0.01 absorbs the rounding error of adding up 0.05: a delay of 0.25 gives five steps
        // and not a sixth.
        for (double waited = 0; waited + 0.01 < since; waited += 0.05)
            run(0.05f);
        const auto late = sequence();
        late->playSince(since);
        std::string seenEarly, seenLate;
        for (int frame = 0; frame < 12; ++frame) {
            run(0.05f);
            seenEarly += pictureOf(*early);
            seenLate += pictureOf(*late);
        }
        EXPECT_EQ(seenLate, seenEarly) << since << " late, looping from " << loopStart;
        early->removeFromParent();
        late->removeFromParent();
    }
}

// Each picture of a glow shows for a few frames: earning its place in the atlas by being drawn, it would draw from its
// own texture in the first, with a call of its own that also parts the batches of what lies around it.
TEST_F(Animations, ASequenceCanGiveEachPictureItsAtlasPlaceAsItShows)
{
    shot();
    const int& calls = Renderer::instance().statistics().drawCalls;
    const auto callsOfFrames = [&](const char* pictures, bool placesInAtlas) {
        const auto sprite = add<SequenceSprite>(10, 10, pictures);
        sprite->m_placesInAtlas = placesInAtlas;
        // Drawn over the sequence from the atlas, it joins its batch only if that is drawn from the atlas too.
        const auto star = add<Sprite>();
        star->setTexture(TextureCache::instance().load("theme/star.png"));
        star->setPosition(sprite->position());
        sprite->play();
        // Being drawn is what earns a place in the atlas, so the star gets its own before anything
        // is counted.
        shot();
        shot();
        run(0.1f); // The first picture shows for two steps.
        std::vector<int> counted;
        for (int step = 0; step < 4; ++step) {
            TextureCache::instance().waitForDecoding();
            run(0.1f);
            const int before = calls;
            shot();
            counted.push_back(calls - before);
        }
        sprite->removeFromParent();
        star->removeFromParent();
        return counted;
    };
    const std::vector<int> earned = callsOfFrames("UI/all_string/VIP_%d.png", false);
    // Uses other pictures than the call before, which has already drawn its own.
    const std::vector<int> given = callsOfFrames("effects/quest_selected/PIC_%02d.png", true);
    // From its own texture a picture takes one call and the star above it another; with both in
    // the atlas they share one, hence one call less at each step.
    for (std::size_t frame = 0; frame < earned.size(); ++frame)
        EXPECT_EQ(given[frame], earned[frame] - 1) << frame;
}

TEST_F(Animations, ASequenceHasItsNextPicturesDecodedBeforeTheyAreDue)
{
    auto& cache = TextureCache::instance();
    const auto sprite = add<SequenceSprite>(10, 10, "UI/all_string/VIP_%d.png");
    sprite->play();
    cache.waitForDecoding();
    // This frame is far shorter than the 0.1 seconds of a picture, so the sequence still shows
    // picture 0, and its reach of three ends at picture 3.
    run(1.f / 60);
    EXPECT_TRUE(cache.find("UI/all_string/VIP_1.png"));
    EXPECT_TRUE(cache.find("UI/all_string/VIP_3.png"));
    EXPECT_FALSE(cache.find("UI/all_string/VIP_4.png"));
    run(0.25f); // The first frame shows for two steps, and then the second.
    cache.waitForDecoding();
    run(1.f / 60);
    EXPECT_TRUE(cache.find("UI/all_string/VIP_4.png"));
    EXPECT_FALSE(cache.find("UI/all_string/VIP_5.png"));

    // One that lets each picture go after showing it has only the next decoded.
    const auto movie = add<SequenceSprite>(10, 5, "effects/Fire/PIC_%02d.png");
    movie->m_releaseFrameTexture = true;
    movie->play();
    cache.waitForDecoding();
    run(1.f / 60);
    EXPECT_TRUE(cache.find("effects/Fire/PIC_01.png"));
    EXPECT_FALSE(cache.find("effects/Fire/PIC_02.png"));

    // A picture that is missing is reported when it is due, not before.
    const auto gappy = add<SequenceSprite>(10, 2, "UI/all_string/none_%d.png");
    gappy->play();
    cache.waitForDecoding();
    run(1.f / 60);
    // Both pictures are missing, but only the first is due, so there is one defect and not two.
    EXPECT_EQ(defects.size(), 1);
    defects.clear();
}

TEST_F(Animations, ASequenceThatAsksAheadInTurnHasItsNextPicturesComeOneAFrame)
{
    auto& cache = TextureCache::instance();
    const auto pictureOf = [](int frame) { return fmt::format("UI/all_string/VIP_{}.png", frame); };
    const auto sprite = add<SequenceSprite>(10, 10, "UI/all_string/VIP_%d.png");
    sprite->m_asksAheadInTurn = true;
    sprite->play();
    // One picture is asked for in each frame, so after the second frame pictures 1 and 2 are there
    // and 3 is not. Without the flag all three come after the first frame, as the test above
    // shows.
    for (int frame = 1; frame <= 3; ++frame) {
        cache.waitForDecoding();
        run(1.f / 60);
        EXPECT_TRUE(cache.find(pictureOf(frame))) << frame;
        EXPECT_FALSE(cache.find(pictureOf(frame + 1))) << frame;
    }
    cache.waitForDecoding();
    run(1.f / 60);
    EXPECT_FALSE(cache.find(pictureOf(4))) << "no further ahead than at once";
    run(0.15f); // The first frame shows for two steps, and then the second, which asks only for picture 4.
    cache.waitForDecoding();
    run(1.f / 60);
    EXPECT_TRUE(cache.find(pictureOf(4)));
    EXPECT_FALSE(cache.find(pictureOf(5)));
}

TEST_F(Animations, AFadeOnAContainerReachesItsChildren)
{
    const auto container = add<Node>();
    const auto child = make<Sprite>(), grandchild = make<Sprite>();
    container->addChild(child);
    child->addChild(grandchild);
    // The clone is what runs, so it must have kept the target opacity of 128.
    container->runAction(QFadeIn::create(0.5f, 128)->clone());
    run(1);
    EXPECT_EQ(grandchild->displayedOpacity(), 128);

    const auto fade = QFadeOut::create(1);
    // The container stands at 128, yet the fade begins at the given 200 and is at 100 halfway;
    // from 128 it would be at 64.
    fade->setStartOpacity(200);
    container->runAction(fade);
    run(0.5f);
    EXPECT_NEAR(child->displayedOpacity(), 100, 1);
}

TEST_F(Animations, MovesEndWhereTheyShould)
{
    const auto wave = make<WaveUtil>();
    const std::pair<std::function<void(Node*)>, Vec2> cases[] = {
        {[](Node* n) {
             // Speed and pull count in sixtieths of a second: after 28 of them x is 100 + 2 * 28 =
             // 156 and y is 100 + 28 * 28 - 28 * 28 / 2 = 492.
             n->runAction(CastMoveTo::create(28 / 60.f, {2, 28}, 1));
         },
         {156, 492}},
        {[](Node* n) {
             // The node starts 100 to the right of the centre (0, 100). A quarter turn brings it
             // straight above, and the 50 puts it 150 from the centre instead of 100.
             n->runAction(CircleMoveBy::create(1, {{0, 100}, 100, 90, 50}));
         },
         {0, 250}},
        {[](Node* n) {
             n->runAction(CircleMoveBy::create(1, {{0, 100}, 100, 720, 0, true, true}));
         },
         {0, 100}},
        {[](Node* n) {
             // The short shake ends while the long one still runs; neither may take a shaken
             // position for the node's own place.
             n->runAction(act::spawn({ScreenShake::create(1, 20), ScreenShake::create(0.5f, 9)}));
         },
         {100, 100}},
        {[&](Node* n) { wave->waveSprite(n, 3, {}); }, {100, 100}},
        {[&](Node* n) {
             wave->waveSprite(n, {9, 9}, 5, {});
         },
         {100, 100}},
    };
    for (const auto& [start, end] : cases) {
        const auto node = add<Node>();
        node->setPosition(100, 100);
        start(node);
        run(0.05f);
        // Several cases end where they start, so an action that did nothing would pass without
        // this look in between.
        EXPECT_NE(node->position(), Vec2(100, 100));
        run(1.2f);
        EXPECT_LT(node->position().distanceTo(end), 0.01) << end.x << ", " << end.y;
    }
}

TEST_F(Animations, ASuckedInPictureLeavesItsPlaceForItsEndPointAndThenSaysSo)
{
    createSurface();
    for (const bool hasPicture : {true, false}) {
        SCOPED_TRACE(hasPicture);
        const auto effect = add<SuckEffectNode>();
        if (hasPicture)
            effect->setTexture(make<Texture>(Image(40, 40, colors::Red)));
        effect->setScale(0.25f);
        // The new scale replaces the old one. Multiplied, they would give 0.125 and half a width
        // below 8, and the pixel at 228 would be black.
        effect->setScale(0.5f); // Half of its width is then 31.5.
        effect->m_startPoint = {200, 300};
        effect->m_endPoint = {600, 900};
        effect->setLeftControlPoints(std::array<Vec2, 3>{{{168, 250}, {170, 500}, {400, 800}}});
        effect->setRightControlPoints(std::array<Vec2, 3>{{{232, 250}, {240, 500}, {500, 800}}});
        int completions = 0;
        effect->completed.connect(effect, [&] { ++completions; });
        effect->start();
        EXPECT_THAT(pixelAt(228, 300), IsColor(hasPicture ? colors::Red : colors::Black));
        EXPECT_THAT(pixelAt(235, 300), IsColor(colors::Black));

        run(0.3f);
        EXPECT_EQ(completions, 0) << "it takes about a second";
        run(2);
        // Without a picture no completion is reported, so code that waits for one has to set a
        // picture first.
        EXPECT_EQ(completions, hasPicture ? 1 : 0);
        EXPECT_THAT(pixelAt(200, 300), IsColor(colors::Black));
        effect->removeFromParent();
    }
}

TEST_F(Animations, ASwallowedCardIsPaintedWholeIntoTheCanvasMadeAheadOrIntoOneOfItsOwnSize)
{
    createSurface();
    CardFunnel funnel;
    Bindings bindings;
    Binder binder(bindings);
    funnel.bind(binder);
    const std::map<std::string, Vec2> places{{"controlNodeDst", {600, 900}}, {"controlLeft1", {168, 250}},
                                             {"controlLeft2", {170, 500}},   {"controlLeft3", {400, 800}},
                                             {"controlRight1", {232, 250}},  {"controlRight2", {240, 500}},
                                             {"controlRight3", {500, 800}}};
    // Takes the place of a layout: bind() has named the nodes the funnel wants, and each gets one
    // at its position. A name that the map lacks makes at() throw.
    for (const auto& member : bindings.members) {
        const auto node = add<Node>();
        node->setPosition(places.at(member.name));
        member.assign(node);
    }
    // The first canvas fits the 40 by 40 card and the second does not. Painted into the larger
    // one, the card would leave part of the picture empty, which the look at the far corner would
    // find.
    for (const Size ahead : {Size(40, 40), Size(60, 60)}) {
        SCOPED_TRACE(ahead.width);
        funnel.prepareCanvas(ahead);
        const auto card = add<Sprite>(make<Texture>(Image(40, 40, colors::Red)));
        card->setPosition(200, 300);
        const auto effect = funnel.swallow(card);
        effect->setScale(0.15625f); // Shrunk already, the picture is then 63 by 90 around the card's place.
        scene->addChild(effect);
        effect->start();
        EXPECT_FALSE(card->isVisible());
        EXPECT_THAT(pixelAt(200, 300), IsColor(colors::Red));
        EXPECT_THAT(pixelAt(228, 340), IsColor(colors::Red)) << "the card fills the picture to its far corner";
        effect->removeFromParent();
        card->removeFromParent();
    }
}

TEST_F(Animations, ABarClampsItsValueAndALaterValueEndsAnAnimation)
{
    const auto bar = Bar::createCardBar();
    scene->addChild(bar);
    bar->setMaxValue(200);
    // A maximum of 0 is ignored: 999 is still clamped to 200 below.
    bar->setMaxValue(0);
    bar->setValue(0, true, 1);
    run(0.5f);
    EXPECT_NEAR(bar->percentage(), 50, 0.1);
    // The animation towards 0 has half a second left here; if it went on, the run would pull the
    // bar down again.
    bar->setValue(999);
    run(1);
    EXPECT_EQ(bar->value(), 200);
    EXPECT_EQ(bar->percentage(), 100);
}

} // namespace
