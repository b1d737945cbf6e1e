/*
 * Checks that parsed layouts can be reused without changing what a reading gives. One test parses
 * files ahead, alters them unnoticed and expects the earlier content; the other reads a layout
 * twice through an include that overrides its size. Parsing ahead ends on this thread, so the test
 * must wait and run the handed-over work before it reads.
 */
#include "LayoutFixture.h"

#include "engine/io/EngineThread.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/layout/Timelines.h"
#include "engine/text/Label.h"

#include <filesystem>

namespace engine {
namespace {

using LayoutFiles = LayoutFixture;

TEST_F(LayoutFiles, AFetchedLayoutAndThoseThatItIncludesAreReadAsTheyWereParsedAhead)
{
    write("outer.ccbi", R"(<layer><label tag="1" text="outer"/><include tag="2" file="inner.ccbi"/></layer>)");
    write("inner.ccbi", R"(<layer><label tag="3" text="inner"/></layer>)");
    write("damaged.ccbi", "<layer>");
    // Gives an empty text for each node that is missing, so a failed reading shows up as an
    // unequal pair instead of a null access.
    const auto texts = [this](const char* file) {
        const Ref<Node> root = reader.read(file);
        const Label* outer = root ? root->childByTag<Label>(1) : nullptr;
        const Node* inner = root ? root->childByTag(2) : nullptr;
        const Label* innerText = inner ? inner->childByTag<Label>(3) : nullptr;
        return std::pair(outer ? outer->text() : "", innerText ? innerText->text() : "");
    };
    const auto fresh = texts("outer.ccbi");

    // A later change that keeps the time of writing is not seen, which shows that nothing was parsed again.
    write("fetched.ccbi", R"(<layer><label tag="1" text="outer"/><include tag="2" file="part.ccbi"/></layer>)");
    write("part.ccbi", R"(<layer><label tag="3" text="inner"/></layer>)");
    prefetchLayout("fetched.ccbi");
    prefetchLayout("damaged.ccbi");
    // An include is known only once the file that holds it is parsed. The first round completes
    // the files asked for, and the second gives part.ccbi, one level down, its turn.
    for (int round = 0; round < 2; ++round) {
        waitForLayoutPrefetch();
        runHandedOverWork();
    }
    for (const char* file : {"fetched.ccbi", "part.ccbi"}) {
        const auto path = *FileSystem::instance().find(file);
        const auto written = std::filesystem::last_write_time(path);
        write(file, "<layer/>");
        std::filesystem::last_write_time(path, written);
    }
    EXPECT_EQ(texts("fetched.ccbi"), fresh);

    EXPECT_FALSE(reader.read("damaged.ccbi"));
    // The damage was met ahead and again at the reading, yet it must be reported once.
    EXPECT_EQ(defects.lines().size(), 1u);
}

TEST_F(LayoutFiles, AnIncludedLayoutGivenASizeKeepsAllElseThatItsRootSays)
{
    write("part.ccbi", R"(
        <layer size="100,40" z="3" opacity="128" rotate="30">
          <timeline name="spin" auto="1"><key rotate="0:10 1:90"/></timeline>
        </layer>)");
    write("holder.ccbi", R"(<layer size="400,200"><include tag="1" file="part.ccbi" size="50,20"/></layer>)");
    // The second reading shows that the first did not write its changes into whatever is kept of
    // the parsed file.
    for (int reading = 0; reading < 2; ++reading) {
        const Ref<Node> root = reader.read("holder.ccbi");
        const Node* part = root ? root->childByTag(1) : nullptr;
        ASSERT_TRUE(part);
        EXPECT_EQ(part->contentSize(), Size(50, 20));
        EXPECT_EQ(part->zOrder(), 3);
        EXPECT_EQ(part->opacity(), 128);
        // The rotation is 10 and not the root's 30, because the automatic timeline has already
        // applied its key at time 0.
        EXPECT_FLOAT_EQ(part->rotation(), 10);
        ASSERT_TRUE(part->timelines());
        EXPECT_EQ(part->timelines()->runningName(), "spin");
    }
    // Read on its own, the part has its own size again: the 50 by 20 belonged to the include
    // alone.
    EXPECT_EQ(reader.read("part.ccbi")->contentSize(), Size(100, 40));
}

} // namespace
} // namespace engine
