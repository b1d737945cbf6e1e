/*
 * Plays timelines declared in a layout on a live scene. The fixture reads a layer whose
 * auto-started "enter" leads into a looping "idle" and puts it on stage. The tests step the
 * Director by hand, then check the actor and the recorded events.
 */
#include "LayoutFixture.h"

#include "engine/layout/Timelines.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

using namespace engine;
using testing::ElementsAre;

struct Movie : Layer {
    void bind(Binder& layout) override
    {
        layout.member("actor", actor);
        // Looks up cue when called, so a test can replace it after the layout is read.
        layout.selector("onCue", [this] { cue(); });
    }

    Ref<Node> actor;
    std::function<void()> cue = [] {};
};

class Timeline : public LayoutFixture {
protected:
    Timeline()
    {
        reader.add<Movie>();
        const auto scene = make<Scene>();
        scene->addChild(read(R"(
            <layer class="Movie" tag="1" size="200">
              <node id="actor" at="50,50" scale="2"><sprite tag="1"/></node>
              <timeline name="enter" auto="1" next="idle">
                <key node="actor" move="0:-100,0 1:0,0" scale="0:0 1:1~in" opacity="0:0 1:200"/>
                <call at=".5" on="onCue"/>
              </timeline>
              <timeline name="idle" loop="1">
                <key node="actor" rotate="0:0 1:360" visible="0:1 .5:0"/>
                <call at=".25" on="onCue"/>
              </timeline>
            </layer>)"));
        movie = scene->childByTag<Movie>(1);
        movie->cue = [this] { events.push_back("cue"); };
        movie->timelines()->completed.connect(movie, [this](const std::string& name) { events.push_back(name); });
        Director::instance().replaceScene(scene);
        Director::instance().step(0);
    }
    // Runs while events still exists, since the movie's callbacks write to it.
    ~Timeline() override { Director::instance().shutDown(); }

    static void pass(int quarterSeconds)
    {
        while (quarterSeconds-- > 0)
            Director::instance().step(.25f);
    }

    Weak<Movie> movie;
    std::vector<std::string> events;
};

TEST_F(Timeline, MovesThroughItsKeyframesThenHandsOverToALoop)
{
    const Node& actor = *movie->actor;
    EXPECT_EQ(actor.position(), Vec2(0, 100));
    // At .5 s the eased scale is .25, times the layout's 2; the opacity is half of 200.
    pass(2);
    EXPECT_EQ(actor.position(), Vec2(50, 100));
    EXPECT_FLOAT_EQ(actor.scale(), .5f);
    EXPECT_EQ(actor.childByTag(1)->displayedOpacity(), 100);
    EXPECT_THAT(events, ElementsAre("cue"));

    // Ends "enter", then takes "idle" to 1.5 s: halfway through its second turn, with cues at .25
    // and 1.25.
    pass(2 + 6);
    EXPECT_EQ(movie->timelines()->runningName(), "idle");
    EXPECT_FLOAT_EQ(actor.rotation(), 180);
    EXPECT_FALSE(actor.isVisible());
    EXPECT_THAT(events, ElementsAre("cue", "enter", "cue", "cue"));
}

TEST_F(Timeline, AnotherOnePutsBackWhatTheLastChangedButKeepsAMoveMadeByTheGame)
{
    pass(1);
    movie->actor->setPositionY(30);
    playTimeline(movie, "idle");
    // The x that the timeline had moved to 25 returns to 100; the game's y stays.
    EXPECT_EQ(movie->actor->position(), Vec2(100, 30));
    EXPECT_EQ(movie->actor->scale(), 2);
    EXPECT_EQ(movie->actor->opacity(), 255);

    playTimeline(movie, "exit");
    EXPECT_TRUE(defects.contains("exit"));
    EXPECT_EQ(movie->timelines()->runningName(), "idle");
}

TEST_F(Timeline, WaitsWhileItsNodeIsOffStage)
{
    // movie is weak, so this reference keeps the layer alive off stage.
    const Ref<Movie> kept = movie.lock();
    kept->removeFromParent(false);
    pass(8);
    Director::instance().runningScene()->addChild(kept);
    pass(1);
    // Only the last .25 s counts, not the 2 s off stage: x goes from 0 to 25.
    EXPECT_EQ(kept->actor->position().x, 25);
}

TEST_F(Timeline, ACallMayStartAnotherOrRemoveTheNode)
{
    movie->cue = [this] {
        if (movie->timelines()->runningName() == "enter")
            playTimeline(movie, "idle");
        else
            movie->removeFromParent();
    };
    Director::instance().step(5);
    // "enter", cut short by its own call, reports no completion, and this cue records nothing.
    EXPECT_THAT(events, testing::IsEmpty());
    pass(2);
    // The call at .25 in "idle" took the layer off the scene, and nothing else owned it.
    EXPECT_FALSE(movie);
}

} // namespace
