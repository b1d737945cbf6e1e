/*
 * Reads layouts whose elements name C++ classes, and checks how ids and selector names find their
 * way to them. A class states its wishes in bind(); the reader matches them against the elements
 * below it and then calls onLoaded(), children before parents. Those hooks and the selectors leave
 * their trace in one list of events, while disagreements are told by the recorded log. Some
 * disagreements still give a node and others give none, and the tests keep the two groups apart.
 */
#include "LayoutFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Shared because the hooks and the selector lambda have no way to the fixture. The fixture's
// constructor empties it, so each test sees only its own events.
std::vector<std::string> events;

struct Card : Layer {
    void bind(Binder& layout) override { layout.member("name", name); }
    void onLoaded() override { events.push_back("card " + (name ? name->text() : "?")); }

    Ref<Label> name;
};

// Asks for buy and onBuy through the plain binder, which makes them required. What goes through
// optional() may be absent without a report.
struct Shop : Layer {
    void bind(Binder& layout) override
    {
        layout.member("buy", buy);
        layout.selector("onBuy", &Shop::onBuy);
        Binder optional = layout.optional();
        optional.member("card", card);
        optional.member("name", name);
        // The placeholder counts from 1 and the array from 0, so star2 lands in stars[1].
        optional.members("star{}", stars);
        optional.selector("onClose", [] { events.push_back("close"); });
    }
    void onLoaded() override { events.push_back("shop"); }
    void onBuy(Button* sender) { events.push_back("buy " + sender->name()); }

    Ref<Button> buy;
    Ref<Card> card;
    Ref<Label> name;
    std::array<Ref<Sprite>, 3> stars;
};

class Binding : public LayoutFixture {
protected:
    Binding()
    {
        events.clear();
        // The reader makes classes by the name in the class attribute, so a class not added here
        // is reported as having no loader.
        reader.add<Shop, Card>();
    }
};

TEST_F(Binding, GivesEachNameToTheNearestClassThatAsksForIt)
{
    // Card binds name but no star, so Ada stays with this card while star3 passes outwards through
    // the include to Shop. In the same way buy, inside the second card below, reaches Shop.
    write("card.ccbi", R"(<layer class="Card" size="100"><label id="name" text="Ada"/><sprite id="star3"/></layer>)");
    const auto shop = read<Shop>(R"(
        <layer class="Shop">
          <include id="card" file="card.ccbi"/>
          <layer class="Card"><label id="name" text="Bo"/><button id="buy" on="onBuy" down="onClose"/></layer>
          <label id="name" text="Shop"/>
          <sprite each="1..2" id="star{}" tag="1{}"/>
        </layer>)");

    ASSERT_TRUE(shop);
    EXPECT_THAT(defects.lines(), IsEmpty());
    EXPECT_EQ(shop->name->text(), "Shop");
    // The element repeated over 1..2 puts its number into id and tag alike: the second copy is
    // star2 with tag 12.
    EXPECT_EQ(shop->stars[1], shop->childByTag(12));
    EXPECT_EQ(shop->stars[2]->parent(), shop->card);
    EXPECT_EQ(shop->buy->selectorName(), "onBuy");
    // The down selector answers pressed and the on selector answers clicked, hence close before
    // buy. The second word of 'buy buy' is the sender's name, which came from its id.
    shop->buy->pressed.emit(shop->buy);
    shop->buy->clicked.emit(shop->buy);
    EXPECT_THAT(events, ElementsAre("card Ada", "card Bo", "shop", "close", "buy buy"));
}

TEST_F(Binding, ReportsEachDisagreementAndStillBuildsTheRest)
{
    // Apart from the first, each case supplies the required button and selector, so its one flaw
    // is the only thing to report. The first leaves out just the selector.
    const std::pair<std::string, std::string> cases[]{
        {R"(<button id="buy"/>)", "no selector 'onBuy'"},
        {R"(<button id="buy" on="onBuy"/><node id="extra"/>)", "no class that binds member 'extra'"},
        {R"(<button id="buy" on="onBuy"/><button on="onExtra"/>)", "no class that binds selector 'onExtra'"},
        {R"(<button id="buy" on="onBuy"/><layer class="Stranger"/>)", "no loader for class 'Stranger'"},
        {R"(<button id="buy" on="onBuy"/><sprite class="Card"><label id="name"/></sprite>)", "no base class"},
        {R"(<button id="buy" on="onBuy"/><include file="gone.ccbi"/>)", "gone.ccbi"},
    };
    for (const auto& [children, complaint] : cases) {
        // A recorder for each case keeps its lines apart, and the matcher then insists on exactly
        // one complaint.
        const LogRecorder log(LogLevel::Defect);
        EXPECT_TRUE(read<Shop>(R"(<layer class="Shop">)" + children + "</layer>"));
        EXPECT_THAT(log.lines(), ElementsAre(HasSubstr(complaint)));
    }
}

TEST_F(Binding, AMemberLeftEmptyGivesNoNodeRatherThanOneThatItsCodeWouldMeetNullIn)
{
    // This text cannot be parsed, so the include in the last case makes no node and buy stays
    // empty although its id is written.
    write("card.ccbi", "<");
    const std::pair<std::string, std::string> cases[]{
        {R"(<button on="onBuy"/>)", "1.ccbi:1: no member 'buy', which Shop binds"},
        {R"(<sprite id="buy"/><button on="onBuy"/>)", "it is engine::Sprite"},
        {R"(<include id="buy" file="card.ccbi"/><button on="onBuy"/>)", "no member 'buy'"},
    };
    for (const auto& [children, complaint] : cases) {
        const LogRecorder log(LogLevel::Defect);
        EXPECT_FALSE(read<Shop>(R"(<layer class="Shop">)" + children + "</layer>")) << children;
        // Contains allows further lines, since a case may also report the cause, such as the
        // damaged include.
        EXPECT_THAT(log.lines(), Contains(HasSubstr(complaint)));
    }
}

TEST_F(Binding, ADamagedFileGivesOneLineAndNoNode)
{
    // The style's only part is an element of the same style, so expanding it would never end
    // without a limit on depth.
    write("theme/styles.xml", R"(<sheets><styles><style name="nest" is="node"><nest/></style></styles></sheets>)");
    // The numbers in the first two complaints are those of the files that read() writes, counted
    // from 1 in each test. A case put in front of them would shift both.
    const std::pair<std::string, std::string> cases[]{
        {"<layer>\n<node>\n</layer>", "1.ccbi:3:"},
        {"", "2.ccbi:1:"},
        {"<layer>\n\n<lable/></layer>", ":3: 'lable' is not an element"},
        {R"(<sprite text="a"/>)", "<sprite> has no attribute 'text'"},
        {R"(<node at="50,x"/>)", "'x' is not a number"},
        {R"(<node size="nan"/>)", "'nan' is not a number"},
        {R"(<node opacity=".5"/>)", "'.5' is not a whole number"},
        {R"(<node opacity="256"/>)", "'256' is not an opacity from 0 to 255"},
        {R"(<node z="1.5"/>)", "'1.5' is not a whole number"},
        {R"(<node color="#12345"/>)", "not a colour"},
        {R"(<gradient to="sky"/>)", "'sky' is not a colour"},
        {R"(<gradient direction="0,0"/>)", "other than 0,0"},
        {R"(<gradient direction="south"/>)", "'south' is not down, up, left, right"},
        {R"(<node style="bold"/>)", "no style 'bold'"},
        {R"(<nest/>)", "nested too deeply"},
        {R"(<node><node each="1..99999"/></node>)", "not a usable range"},
        {R"(<node><timeline><key node="ghost" scale="0:1"/></timeline></node>)", "'ghost'"},
        {R"(<node><timeline><key scale="1:1 0:2"/></timeline></node>)", "order of time"},
    };
    for (const auto& [xml, complaint] : cases) {
        const LogRecorder log(LogLevel::Defect);
        EXPECT_FALSE(read(xml)) << xml;
        EXPECT_THAT(log.lines(), ElementsAre(HasSubstr(complaint)));
    }
}

TEST_F(Binding, RefusesARootOfAnotherClassAndAFileThatIncludesItself)
{
    EXPECT_FALSE(read<Shop>("<layer/>"));
    // This is the second read() of the test, so its text is stored as 2.ccbi and includes itself.
    EXPECT_FALSE(read(R"(<include file="2.ccbi"/>)"));
    EXPECT_THAT(defects.lines(), ElementsAre(HasSubstr("no root of class 'Shop'"), HasSubstr("includes itself")));
}

TEST_F(Binding, AnOwnerTakesWhatIsLeftAndIsNotCalledOnceItIsGone)
{
    Director::instance(); // Has nodes of its own, which stay.
    const size_t before = Object::liveCount();
    {
        auto owner = make<Shop>();
        // The root is a plain node that binds nothing, so its names fall to the owner. The owner
        // is not loaded by this file: it gets no onLoaded(), and its missing buy is not reported.
        const auto root = read(R"(<node><button tag="1" on="onClose"/><sprite id="star1"/></node>)", owner);
        auto* button = root->childByTag<Button>(1);
        EXPECT_TRUE(owner->stars[0]);
        button->clicked.emit(button);
        // The button outlives the owner here. Its second click must find the owner gone and do
        // nothing, so only one close is recorded.
        owner.reset();
        button->clicked.emit(button);
    }
    EXPECT_THAT(events, ElementsAre("close"));
    EXPECT_THAT(defects.lines(), IsEmpty());
    // An equal count shows that root, button and owner do not keep each other alive in a cycle.
    EXPECT_EQ(Object::liveCount(), before);
}

} // namespace
