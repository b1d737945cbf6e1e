/*
 * Lists the picture files that a layout would need, following its includes, timelines and sprite
 * sheets, without building nodes. A name found several times is given once, and a layout that
 * cannot be found adds nothing and logs nothing.
 */
#include "LayoutFixture.h"

#include "engine/layout/LayoutFiles.h"

namespace {

using namespace engine;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using LayoutPictures = LayoutFixture;

TEST_F(LayoutPictures, NameEachPictureOfTheLayoutItsIncludesTimelinesAndSheetsOnce)
{
    // A sprite that names a frame needs the sheet's texture, so gems.plist#gem must come out as
    // gem_sheet.png.
    write("gems.plist", R"(<plist><dict><key>frames</key><dict><key>gem</key><dict><key>frame</key>
        <string>{{0,0},{10,10}}</string></dict></dict><key>metadata</key><dict><key>textureFileName</key>
        <string>gem_sheet.png</string></dict></dict></plist>)");
    write("part.ccbi", R"(<node><sprite image="gems.plist#gem"/><sprite image="box.png"/></node>)");
    write("whole.ccbi", R"(
        <node>
          <sprite name="face" image="box.png"/>
          <button image="up.png" pressed="down.png" text="Go"/>
          <include file="part.ccbi"/>
          <include file="part.ccbi"/>
          <timeline name="blink"><key node="face" image="0:box.png 1:shut.png"/></timeline>
        </node>)");
    // The matcher fails on repeats: box.png is named by two sprites and a timeline, and its part
    // is included twice. Of the five pictures only box.png exists, so a name is listed without its
    // file being there.
    EXPECT_THAT(layoutPictureFiles("whole.ccbi"),
                UnorderedElementsAre("box.png", "up.png", "down.png", "gem_sheet.png", "shut.png"));
}

TEST_F(LayoutPictures, OfAMissingLayoutAreNoneAndLeaveTheReportToItsReader)
{
    write("holder.ccbi", R"(<node><sprite image="box.png"/><include file="gone.ccbi"/></node>)");
    EXPECT_THAT(layoutPictureFiles("gone.ccbi"), IsEmpty());
    // The missing include costs only its own pictures; the holder's are still given.
    EXPECT_THAT(layoutPictureFiles("holder.ccbi"), UnorderedElementsAre("box.png"));
    EXPECT_THAT(defects.lines(), IsEmpty());
}

} // namespace
