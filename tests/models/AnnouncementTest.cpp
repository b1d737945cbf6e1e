/*
 * Checks how a lamp message, an event number with parameters, becomes an announcement or nothing.
 * The fixture's lamp builds such a message for the player Ada, and worded passes it through
 * SystemMsgParser and returns the text. Further tests cover the choice of what world chat shows
 * and the clean-up of markup for the system channel.
 */
#include "Chat/Model/SystemMsgParser.h"
#include "Common/KbrResLoader/Config.h"
#include "proto/chat.h"
#include "support/GameTest.h"

namespace {

class Announcements : public GameTest {
protected:
    static qv_proto::RevolvingLampMessage lamp(std::uint16_t event, std::initializer_list<int> parameters)
    {
        qv_proto::RevolvingLampMessage message{.player_name = "Ada", .event_type = event};
        for (const int parameter : parameters)
            message.add_param(parameter);
        return message;
    }
    static std::string worded(const qv_proto::RevolvingLampMessage& message)
    {
        const auto announcement = SystemMsgParser::parserMsg(message);
        return announcement ? announcement->text : "nothing";
    }
};

constexpr int kEmberMonk = 1010;

TEST_F(Announcements, EachEventFillsItsWordingOrGivesNothing)
{
    // The name is read from the table, so the expected text follows the data; the parameter 10103
    // leads to row 101.
    const std::string chapter = configRow<qv_res::Drama>(101)->name;
    EXPECT_EQ(worded(lamp(1, {10103})), "Ada has cleared " + chapter + "!");
    EXPECT_EQ(worded(lamp(2, {kEmberMonk, 3})), "Ada has raised Ember Monk to +3!");
    EXPECT_EQ(worded(lamp(6, {kEmberMonk})), "Ada has won the 3-star hero Ember Monk!");
    auto flowers = lamp(10, {99});
    // The count is set by hand because the text is copied straight into the array, closing zero
    // included.
    flowers.string_param_count = 1;
    std::ranges::copy("Bo", flowers.string_params[0]);
    EXPECT_EQ(worded(flowers), "Ada has given Bo flowers (99)!");

    // In turn: a raised hero without its level, no parameter at all, a negative number, and an
    // event that 1 does not suit.
    for (const auto& senseless : {lamp(2, {kEmberMonk}), lamp(4, {}), lamp(11, {-1}), lamp(13, {1})})
        EXPECT_EQ(worded(senseless), "nothing") << senseless.event_type;
}

TEST_F(Announcements, WorldChatGetsEveryFullEvolutionButFewLesserOnes)
{
    // The same message is parsed 400 times, because for a lesser growth the answer varies from
    // call to call.
    const auto shownOf400 = [](int growth) {
        int shown = 0;
        for (int i = 0; i < 400; ++i)
            shown += SystemMsgParser::parserMsg(lamp(2, {kEmberMonk, growth}))->showInWorld;
        return shown;
    };
    EXPECT_EQ(shownOf400(4), 400);
    // The bounds are wide to allow for chance: at least one is shown, but fewer than one in five.
    EXPECT_THAT(shownOf400(3), testing::AllOf(testing::Gt(0), testing::Lt(80)));
}

TEST_F(Announcements, TheSystemChannelDropsHeadingMarksAndEmptyColours)
{
    // The two empty colours are nested, so the outer one becomes empty only once the inner one is
    // gone. A colour that holds text stays.
    EXPECT_EQ(SystemMsgParser::replaceSysMsgToChannelShow(
                  "/pHi/p[color=ff0000][color=00ff00][/color][/color] [color=0000ff]all[/color]"),
              "[System] Hi [color=0000ff]all[/color]");
}

} // namespace
