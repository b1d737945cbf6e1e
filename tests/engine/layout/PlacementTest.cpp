/*
 * Reads small layouts and compares the resulting boxes, colours and texts with worked values. Most
 * cases sit in a root of 400 by 200 with y pointing up, where a plain number in a position is a
 * percentage of the parent and a signed number after it is an offset in units. The later tests
 * cover gradients, labels, scrolling and styles, which rest on the same placement.
 */
#include "LayoutFixture.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/ScrollView.h"

namespace {

using namespace engine;
using Placement = LayoutFixture;

TEST_F(Placement, PutsTheTaggedNodeWhereTheLayoutSaysAsAChildOfTheRoot)
{
    write("part.ccbi", R"(<layer size="100,40"/>)");
    // Each box is left, bottom, width, height. In the second case 25 is 100 of 400 and 100-20 is
    // 200 less 20; the height of 0 follows the picture's proportions, so 120 by 60 centred on
    // (100, 180) begins at (40, 150). In the third, -100 and +10 count from the centre and give
    // (100, 110), and 50%-20 is a width of 180; the left anchor puts the edge itself at 100.
    const std::pair<std::string, Rect> cases[]{
        {R"(<sprite tag="1" image="box.png"/>)", {170, 85, 60, 30}},
        {R"(<sprite tag="1" image="box.png" at="25,100-20" size="120,0"/>)", {40, 150, 120, 60}},
        {R"(<nine tag="1" image="box.png" at="-100,+10" size="50%-20,10%" anchor="left"/>)", {100, 100, 180, 20}},
        {R"(<fill tag="1" size="40" anchor="top-right"/>)", {360, 160, 40, 40}},
        {R"(<layer tag="1" size="100,50" at="25,25" scale="2"/>)", {0, 0, 200, 100}},
        {R"(<node tag="1"/>)", {0, 0, 400, 200}},
        {R"(<node tag="1" at="10,10"/>)", {40, 20, 0, 0}},
        {R"(<include tag="1" file="part.ccbi" at="50,0" scale=".5"/>)", {175, -10, 50, 20}},
        {R"(<include tag="1" file="part.ccbi" size="100%,20"/>)", {0, 90, 400, 20}},
        {R"(<group size="100" at="75,50"><fill tag="1" size="50%" anchor="bottom-left"/></group>)", {250, 50, 50, 50}},
        {R"(<row gap="10"><node size="30,60"/><fill tag="1" size="20"/></row>)", {210, 90, 20, 20}},
        {R"(<row size="300,50"><fill tag="1" size="20"/><node each="1..2" size="20"/></row>)", {90, 90, 20, 20}},
        {R"(<row gap="0"><label w="80" text="i"/><fill tag="1" size="20,100"/></row>)", {230, 50, 20, 100}},
        {R"(<column gap="4" align="left" anchor="top"><node size="100,10"/><fill tag="1" size="20"/></column>)",
         {150, 166, 20, 20}},
        {R"(<grid cols="2" gap="10"><fill each="-1..1" tag="{}" size="20"/></grid>)", {175, 75, 20, 20}},
    };
    // Rows and their like are centred as a whole. A row of 30, a gap of 10 and 20 is 60 wide, runs
    // from 170 to 230, and so puts its last item at 210. With a width of 300 and no gap, three
    // items get 100 each: the row starts at 50 and the first item of 20 at 90.
    for (const auto& [children, box] : cases) {
        const auto root = read(R"(<layer size="400,200">)" + children + "</layer>");
        ASSERT_TRUE(root && root->childByTag(1)) << children;
        // Containers place their contents as children of the root, so the tagged node is found
        // there and its box is in the root's coordinates. The group centred at 75 percent begins
        // at 300 less 50, which is the 250 expected of its bottom-left child.
        const Rect actual = root->childByTag(1)->boundingBox();
        // The extra parentheses keep the commas of the braces from splitting the macro's
        // arguments.
        EXPECT_THAT(
            (std::array{actual.minX(), actual.minY(), actual.size.width, actual.size.height}),
            testing::Pointwise(testing::FloatNear(.01f), {box.minX(), box.minY(), box.size.width, box.size.height}))
            << children;
    }
}

TEST_F(Placement, AGradientCoversItsParentAndShadesFromOneColourTowardsAnotherInItsDirection)
{
    // Without attributes a gradient runs downwards from black to clear. In #0000ff80 the last pair
    // is the opacity, 128. A direction given in numbers is kept as written, not brought to length
    // 1.
    const struct {
        std::string attributes;
        Color from, to;
        Vec2 direction;
    } cases[]{
        {"", colors::Black, colors::Clear, {0, -1}},
        {R"(from="#ff0000" to="#0000ff80" direction="right")", {255, 0, 0}, {0, 0, 255, 128}, {1, 0}},
        {R"(to="#ffffff" direction="up")", colors::Black, colors::White, {0, 1}},
        {R"(direction="-1,2")", colors::Black, colors::Clear, {-1, 2}},
    };
    for (const auto& [attributes, from, to, direction] : cases) {
        const auto root = read(R"(<layer size="400,200"><gradient tag="1" )" + attributes + "/></layer>");
        const auto* gradient = root ? root->childByTag<GradientLayer>(1) : nullptr;
        ASSERT_TRUE(gradient) << attributes;
        EXPECT_EQ(gradient->boundingBox(), Rect(0, 0, 400, 200)) << attributes;
        EXPECT_EQ(gradient->startColor(), from) << attributes;
        EXPECT_EQ(gradient->endColor(), to) << attributes;
        EXPECT_EQ(gradient->direction(), direction) << attributes;
    }
}

TEST_F(Placement, ALabelShrinksToItsRoomOnATallPhoneOrWrapsInItsBox)
{
    // The text source belongs to the class and not to one reader. The name after the @ is split at
    // its first dot: goods is the table, and the rest, with its dots, is the key.
    LayoutReader::setTextSource([](const std::string& key, const std::string& table) { return table + '/' + key; });
    const auto root = read(R"(<layer><label tag="1" at="50+200,50" align="left" text="@goods.a.long.key.indeed"/>
                                     <label tag="2" size="100,0" text="one two three four"/></layer>)");
    const Label* line = root->childByTag<Label>(1);
    EXPECT_EQ(line->text(), "goods/a.long.key.indeed");
    // 50+200 is half the layer's width plus 200. The left edge has to stay there while the line
    // shrinks, so the room is gained on the right only.
    EXPECT_FLOAT_EQ(line->boundingBox().minX(), 584);
    EXPECT_LE(line->boundingBox().maxX(), 704);
    // A height of 0 lets the box grow with its text, and more than two font sizes shows that the
    // words were wrapped at 100.
    EXPECT_GT(root->childByTag(2)->contentSize().height, 2 * Label::kDefaultFontSize);
}

TEST_F(Placement, AScrollViewStartsAtTheTopOfItsContent)
{
    const auto view = read<ScrollView>(
        R"(<scroll size="100"><column gap="0"><fill each="1..5" tag="{}" size="50"/></column></scroll>)");
    EXPECT_EQ(view->containerSize(), Size(100, 250));
    // Five items of 50 make a container 250 high in a view of 100. The first item is the topmost,
    // from 200 to 250 in the container; showing the top moves the container down by 150, which
    // puts the item at 50.
    EXPECT_EQ(view->container()->childByTag(1)->worldBox(), Rect(25, 50, 50, 50));
}

TEST_F(Placement, StylesLayerUnderTheElementAndFillTheirPartsFromIt)
{
    // Each style builds on the one its is attribute names: big takes label and gold from text but
    // replaces pt, tag and z. The style late names no element and only adds attributes.
    write("theme/styles.xml", R"(<sheets><styles>
        <palette gold="#ffcc00"/>
        <style name="text" is="label" pt="20" color="gold" tag="1" z="1"/>
        <style name="big" is="text" pt="30" tag="2" z="2"/>
        <style name="late" z="3" tag="3"/>
        </styles></sheets>)");
    // A part with an if is kept only when that parameter is given, so without a note the box has
    // one child. Attributes yield in order: the element's tag 4 beats late's 3, and late's z of 3
    // beats the 2 of big.
    const auto root = read(R"(<layer>
        <style name="box" is="node" params="title note"><big if="title" style="late" text="$title!" tag="4"/><text if="note"/></style>
        <box tag="7" title="Hi"/></layer>)");

    const Node* box = root->childByTag(7);
    ASSERT_EQ(box->children().size(), 1u);
    const Label* title = box->childByTag<Label>(4);
    // The parameter's name ends before the exclamation mark, which stays in the text.
    EXPECT_EQ(title->text(), "Hi!");
    EXPECT_EQ(title->zOrder(), 3);
    EXPECT_EQ(title->fontSize(), 30);
    EXPECT_EQ(title->color(), Color::hex(0xffcc00));
}

} // namespace
