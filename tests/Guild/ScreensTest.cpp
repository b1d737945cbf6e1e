/*
 * Plays both server and player to the guild screens. A test feeds in a message with reply(), or
 * fills GuildProxy by hand and sends a notification, lets the scene run, taps, and then checks the
 * texts shown, the nodes drawn and the requests recorded by sent(). Tests that need a member's
 * pages call becomeHead() first, then set memberList or newsList, and only then open the page, so
 * that it opens on the test's own data. A few checks call a static helper directly, with no page
 * open.
 */
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/InputDisplayRichLabel.h"
#include "Common/UI/MessageLayers.h"
#include "Common/UI/PopupLayer.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/UI/TextFields.h"
#include "Guild/Centring.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Guild/View/GuildApproveLayer.h"
#include "Guild/View/GuildCreateLayer.h"
#include "Guild/View/GuildListLayer.h"
#include "Guild/View/GuildMainLayer.h"
#include "Guild/View/GuildMemberLayer.h"
#include "Guild/View/GuildNewsLayer.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/EditBox.h"
#include "proto/Codes.h"
#include "proto/guild.h"
#include "support/GameTest.h"
#include "support/Lists.h"

#include <algorithm>
#include <functional>

namespace {

using namespace qv_proto;
using Notify = GuildNotifications;

// An id that the card tables know. AMemberRowShowsOnlyTheCardsThatTheTablesKnow needs it to earn a
// thumbnail, so it must stay a valid card.
constexpr int kKnownCard = 1001;

// The builders below return messages by value, so a test can change its copy before it hands it to
// reply().
class Screens : public GameTest {
protected:
    // Returns the live proxy by reference: what a test assigns through it is what the screens read
    // next.
    static GuildProxy& guild() { return proxy<GuildProxy>(); }

    // Gives each sample guild rank 5, level 2 and 3 of 30 members, so there is room in it. Tests
    // lean on these numbers: the picture test expects a 5 and a 2, and the application test fills
    // a guild by raising 3 to 30.
    static GuildInfo guildNamed(const char* name, std::uint64_t id)
    {
        GuildInfo info{.guild_id = id, .guild_level = 2, .rank_idx = 5, .curr_member_count = 3, .max_member_count = 30};
        ombrel_kbr::setText(info.guild_name, name);
        return info;
    }

    // Numbers the guilds from 100 in the order of their names, so in {"Ash Crows", "Iron Reeds"}
    // the second has id 101. Each page starts again at 100, so guilds of two pages can share an
    // id. A start of 0 makes a first page.
    static GuildListAck pageOf(std::initializer_list<const char*> names, int start = 0)
    {
        GuildListAck ack{.start_pos = start};
        for (const char* name : names) {
            // count is both the next free place and the offset of the id, so it is raised only
            // after the guild is stored. The names must fit into guild_list.
            ack.guild_list[ack.count] = guildNamed(name, 100 + static_cast<std::uint64_t>(ack.count));
            ++ack.count;
        }
        return ack;
    }

    // The title is narrowed to eight bits but keeps its sign, so -1 arrives as -1 for the test of
    // a title without a picture.
    static GuildActor memberOf(std::uint64_t rid, const char* name, int title)
    {
        GuildActor member{
            .actor_rid = rid, .level = 10, .max_active_point = 0, .title = static_cast<std::int8_t>(title)};
        ombrel_kbr::setText(member.actor_name, name);
        return member;
    }

    // Takes the normal way in, a status message, so that the game itself fills in guild and
    // rights. Title 0 is the head's. The short run comes before a test puts its own lists into the
    // proxy.
    void becomeHead()
    {
        GuildStatusAck status{.guild_id = 5, .title = 0};
        // The id stands in the message twice, beside guild_info and inside it, and both must name
        // the same guild.
        status.guild_info.guild_id = 5;
        // Grants every permission in the array, however many entries it has.
        std::ranges::fill(status.permission, 1);
        reply(status);
        run(0.1f);
    }

    /// The guild's main page, open to its head.
    void openMainPageAsHead()
    {
        // The status goes in first, so that the page opens for a player who already heads guild 5.
        becomeHead();
        notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_MAIN_LAYER);
        settle();
    }
};

TEST_F(Screens, AFirstPageAfterAnotherIsReadAgainWhole)
{
    // The answer alone brings up the list page; no notification is sent for it.
    reply(pageOf({"Ash Crows", "Iron Reeds", "Jade Wardens"}));
    settle();
    ASSERT_TRUE(find<GuildListLayer>());
    EXPECT_TRUE(shows("Iron Reeds"));
    // A search restarts the list; its answer is a first page of its own.
    reply(pageOf({"Moonlit Ferry"}));
    // Both pages start at 0, so the second must replace the first and not be added to it. Moonlit
    // Ferry also has id 100, as Ash Crows had, so a row kept because its id is unchanged would
    // still show the old name.
    settle();
    EXPECT_TRUE(shows("Moonlit Ferry"));
    EXPECT_FALSE(shows("Iron Reeds")) << "rows of the former list stayed";
    EXPECT_FALSE(shows("Ash Crows"));
}

// Ten guilds fill places 0 to 9, so the next page starts at 10. The request waits until the
// loading row has been seen, and while it is unanswered a further pull must not repeat it.
TEST_F(Screens, APullPastTheEndAsksForTheGuildsAfterThoseItHoldsOnceAMomentLater)
{
    reply(pageOf({"Ash Crows", "Iron Reeds", "Jade Wardens", "Moonlit Ferry", "Lantern Keepers", "Owl Court",
                  "Red Hollow", "Salt Lamps", "Tide Bells", "Wren Gate"}));
    settle();
    ASSERT_TRUE(find<GuildListLayer>());
    // Counts afresh over everything sent so far at each call. Filtering on start_pos 10 keeps a
    // request for the first page out of the sum.
    const auto asksAfterTen = [this] {
        return std::ranges::count_if(sent<GuildListReq>(), [](const GuildListReq& ask) { return ask.start_pos == 10; });
    };
    auto* table = find<QCCTableView>();
    ASSERT_TRUE(table);
    pullPastEnd(*this, *table);
    EXPECT_TRUE(shows("Loading"));
    EXPECT_EQ(asksAfterTen(), 0) << "the loading row shows for a moment first";
    // Long enough for the delayed request to go out. The second pull gets the same time, or a
    // repeated request could slip out after the check.
    run(0.7f);
    EXPECT_EQ(asksAfterTen(), 1);
    pullPastEnd(*this, *table);
    run(0.7f);
    EXPECT_EQ(asksAfterTen(), 1) << "a pull while the page is on its way asks for nothing more";
}

// Confirming closes the window that holds the edit box, so the name has to be taken from the box
// before that. The check is on the request, where a name read too late would be missing.
TEST_F(Screens, TheNameOfANewGuildIsReadBeforeItsWindowCloses)
{
    reply(pageOf({"Ash Crows"}));
    settle();
    tap("onClick_CreateGuild");
    settle();
    auto* box = find<engine::EditBox>();
    ASSERT_TRUE(box);
    box->setText("Owls");
    tap("onClick_CreateByYinbi");
    const auto created = sent<GuildCreateReq>();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(ombrel_kbr::textOf(created[0].guild_name), "Owls");
    // The kind of payment travels in the request: this button sends 1.
    EXPECT_EQ(created[0].type, 1);
}

// Both ways of paying must refuse an empty name alike: the window closes, a message floats up that
// is not green, and nothing is sent.
TEST_F(Screens, AGuildWithoutANameIsRefusedInTheColourOfARefusal)
{
    reply(pageOf({"Ash Crows"}));
    settle();
    for (const char* create : {"onClick_CreateByYinbi", "onClick_CreateByZijing"}) {
        SCOPED_TRACE(create);
        tap("onClick_CreateGuild");
        settle();
        tap(create);
        EXPECT_FALSE(find<GuildCreateLayer>());
        ASSERT_TRUE(find<MessageFloatLayer>());
        EXPECT_TRUE(shows("Give your guild a name first."));
        EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green)
            << "a refusal floats in the green of a success";
        // Gives the message time to go, so that the first button's refusal cannot pass for the
        // second's.
        run(3);
    }
    EXPECT_TRUE(sent<GuildCreateReq>().empty());
}

// The wait is checked when the button is tapped: the row is already on the screen before the time
// is set.
TEST_F(Screens, JoiningWaitsOutTheCoolDown)
{
    reply(pageOf({"Ash Crows"}));
    settle();
    // This is a moment in server time, not a duration. 3725 seconds are 1 h, 2 min and 5 s. The
    // odd seconds are not shown, and they leave some slack for the clock to move on before the
    // tap.
    guild().enterGuildTime = static_cast<int>(Global::serverTime()) + 3725;
    tap("onClick_JoinReq");
    EXPECT_TRUE(sent<GuildJoinReq>().empty());
    EXPECT_TRUE(shows("1 h 2 min"));
    EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green);
}

// The server's answer carries only an id, so both the message and the mark depend on finding guild
// 100 in the list. That is Ash Crows, the first name given to pageOf().
TEST_F(Screens, AnApplicationSaysItWasSentAndMarksItsRow)
{
    GuildListAck page = pageOf({"Ash Crows", "Iron Reeds"});
    // Raises the second guild from 3 to 30 of 30 members, which makes it full.
    page.guild_list[1].curr_member_count = page.guild_list[1].max_member_count;
    reply(page);
    settle();
    EXPECT_TRUE(shows("Full")) << "a full guild's button says why it is off";
    reply(GuildJoinAck{.guild_id = 100});
    settle();
    EXPECT_TRUE(shows("You have applied to Ash Crows."));
    EXPECT_TRUE(shows("Applied"));
}

// The question is about a member, not about a place in the list. It must keep Bea's id, 21,
// because by the time of the Yes her place holds Cy, 22.
TEST_F(Screens, AYesOnAKickBoxRemovesTheMemberItNamed)
{
    becomeHead();
    guild().memberList = {memberOf(kActorId, "Ada", 0), memberOf(21, "Bea", 2)};
    notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_MEMBER_LAYER);
    settle();
    tap("onClick_KickMember");
    settle();
    // News refills the list, and Bea's row now shows Cy.
    guild().memberList = {memberOf(kActorId, "Ada", 0), memberOf(22, "Cy", 2)};
    // Makes the open page read the new list while the question is still unanswered.
    mvc::send(ModuleNames::GUILD, Notify::CMD_DATA_UPDATED);
    tap("Yes");
    const auto kicks = sent<GuildKickReq>();
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks[0].kickee_rid, 21u);
}

// The picture has to swallow the tap that closes it. A tap that went through would land on the row
// and unfold its panel.
TEST_F(Screens, TheMembersHelpPictureClosesAtATapThatReachesNothingBehindIt)
{
    becomeHead();
    guild().memberList = {memberOf(21, "Bea", 2)};
    notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_MEMBER_LAYER);
    settle();
    auto* row = find<GuildMemberItemLayer>();
    ASSERT_TRUE(row);
    // Measured before the picture opens over the row. The tap goes to this point and not to a
    // named handler, so that it could reach the row.
    const engine::Vec2 onRow = row->worldBox().center();
    // The second round shows that the picture can be opened again after it was closed. The same
    // row is used in both, so the page must stay open throughout.
    for (int time = 0; time < 2; ++time) {
        tap("onClick_QuestInfo");
        settle();
        ASSERT_TRUE(find<PopupLayer>()) << "opened a second time: " << time;
        tap(onRow);
        settle();
        EXPECT_FALSE(find<PopupLayer>());
        EXPECT_FALSE(row->panel()->isVisible()) << "the tap unfolded the row behind the picture";
    }
}

// Reads the pixels of the picture's own file instead of the screen. For a picture 1000 wide and
// 600 high it scans x from 20 to 979 and y from 60 to 539, leaving out the rim, and wants the
// words between x 50 and 949.
TEST_F(Screens, TheMembersHelpPicturesWordsKeepClearOfItsFrame)
{
    becomeHead();
    notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_MEMBER_LAYER);
    settle();
    tap("onClick_QuestInfo");
    settle();
    auto* popup = find<PopupLayer>();
    ASSERT_TRUE(popup);
    const auto* help = dynamic_cast<const engine::Sprite*>(named(*popup, "spQuestInfo"));
    ASSERT_TRUE(help && help->texture());
    const auto picture = engine::Image::load(help->texture()->file());
    ASSERT_TRUE(picture);

    // The words are the bright pixels; the frame is a faint line at the rim, and the panel's face is dark.
    constexpr int kBright = 180;
    // Both start beyond the opposite edge, so any bright pixel moves them inwards. If none is
    // found, left stays greater than right and the assertion below stops the test.
    int left = picture->width(), right = -1;
    for (int y = picture->height() / 10; y < picture->height() * 9 / 10; ++y)
        for (int x = picture->width() / 50; x < picture->width() * 49 / 50; ++x) {
            const engine::Color pixel = picture->at(x, y);
            // A weighted brightness from 0 to 255, in which green counts most and blue least:
            // white gives 255, pure green only 153.
            if ((3 * pixel.r + 6 * pixel.g + pixel.b) / 10 > kBright) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_LE(left, right) << "no words in " << help->texture()->file();
    const int margin = picture->width() / 20;
    EXPECT_GE(left, margin) << "the words touch the frame's left side";
    EXPECT_LE(right, picture->width() - 1 - margin) << "the words touch the frame's right side";
}

// The guild has no donations: its help tells where its coins and its growth come from.
TEST_F(Screens, TheGuildHelpSendsForGuildCoinsToTheShopsExchangePage)
{
    // The help is opened from the list page, so this test needs no becomeHead().
    reply(pageOf({"Ash Crows"}));
    settle();
    tap("onInfoButtonClick");
    settle();
    ASSERT_TRUE(shows("About guilds"));
    EXPECT_TRUE(shows("Exchange page"));
    EXPECT_FALSE(shows("donate"));
}

TEST_F(Screens, AMemberRowShowsOnlyTheCardsThatTheTablesKnow)
{
    becomeHead();
    // The four slots hold a known card, none, an unknown one and a known one. The cast cuts
    // 999'999 to 16 bits, so the row is given 16959, and that id too must stay out of the tables.
    GuildActor member = memberOf(21, "Bea", 2);
    // An unknown card before a known one: its thumbnail stays for the next known card.
    for (const int templateId : {kKnownCard, 0, 999'999, kKnownCard})
        member.team_cards[member.team_card_count++] = {.card_rid = 1, .ptt_id = static_cast<std::uint16_t>(templateId)};
    guild().memberList = {member};
    notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_MEMBER_LAYER);
    settle();
    auto* row = find<GuildMemberItemLayer>();
    ASSERT_TRUE(row);
    // Adds up the visible thumbnails, whose tags run from 1. A hidden thumbnail must still exist
    // as a child, since each one is dereferenced.
    int shown = 0;
    for (int tag = 1; tag <= GuildMemberItemLayer::kThumbnails; ++tag)
        shown += row->panel()->childByTag(tag)->isVisible();
    EXPECT_EQ(shown, 2) << "two known cards of four slots, one empty and one unknown";
    // Whatever the unknown card has left in defects comes from this test's input, so it is dropped
    // here.
    clearDefects();
}

// A title of -1 has no badge, and the row must not even try to load one: the attempt would leave
// the picture's name in defects.
TEST_F(Screens, ATitleWithoutAPictureShowsNoBadge)
{
    becomeHead();
    guild().memberList = {memberOf(21, "Bea", -1)};
    notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_MEMBER_LAYER);
    settle();
    ASSERT_TRUE(find<GuildMemberItemLayer>());
    // Looks only for the badge's file name, so other entries do not fail the test.
    EXPECT_THAT(defects, testing::Not(testing::Contains(testing::HasSubstr("guild_title_level_"))));
    clearDefects();
}

/// Where a node comes in the drawing of the tree below `root`, counting only those drawn in front of their parents.
int drawingPlace(const engine::Node& root, const engine::Node& node)
{
    // Counts the nodes visited before `node`, parents ahead of their children. With a root that
    // has children A and B, and A a child of its own, the root is 0, A is 1, A's child 2 and B 3.
    // A node outside the tree gives -1.
    int place = 0;
    const std::function<bool(const engine::Node&)> walk = [&](const engine::Node& at) {
        if (&at == &node)
            return true;
        ++place;
        // any_of stops at the first branch that holds the node, which freezes the count there.
        return std::ranges::any_of(at.children(), [&](const auto& child) { return walk(*child); });
    };
    return walk(root) ? place : -1;
}

// Later in the drawing means in front, so each emblem must have a higher place than each cloud.
TEST_F(Screens, TheCloudsDriftBehindTheGuildsPanelAndItsEmblems)
{
    openMainPageAsHead();
    auto* page = find<GuildMainLayer>();
    ASSERT_TRUE(page);
    for (const char* cloud : {"ndCloud", "ndCloudBottom"})
        for (const char* emblem : {"leftEmblem", "rightEmblem"}) {
            const int cloudPlace = drawingPlace(*page, *named(*page, cloud));
            // Without this, a cloud missing from the tree would give -1 and every emblem would
            // pass as being in front of it.
            ASSERT_GE(cloudPlace, 0) << cloud;
            EXPECT_GT(drawingPlace(*page, *named(*page, emblem)), cloudPlace) << cloud << " over " << emblem;
        }
}

TEST_F(Screens, TheOwnRowsFlagStandsClearOfItsTitleAvatarAndFoldArrow)
{
    becomeHead();
    // The player's own id makes this the row that carries the flag, and title 0 gives it a badge
    // to keep clear of.
    guild().memberList = {memberOf(PlayerProxy::ACTOR_ID, "Ada", 0)};
    notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_MEMBER_LAYER);
    settle();
    auto* row = find<GuildMemberItemLayer>();
    ASSERT_TRUE(row);
    const engine::Node* flag = named(*row, "spSelfFlag");
    ASSERT_TRUE(flag->isVisible());
    const engine::Vec2 titlePlace = named(*row, "ndMemberTitle")->position();
    const engine::Node* badge = nullptr;
    // The badge is looked up by its place: it is the sprite among the row's direct children that
    // stands exactly where ndMemberTitle does.
    for (const auto& child : row->children())
        if (dynamic_cast<const engine::Sprite*>(child.get()) && child->position() == titlePlace)
            badge = child.get();
    ASSERT_TRUE(badge) << "the head's title shows its badge";
    // World boxes are compared because the parts need not share a parent.
    for (const engine::Node* part :
         std::initializer_list<const engine::Node*>{badge, named(*row, "spMemberAvatar"), named(*row, "spDownFlag")})
        EXPECT_FALSE(flag->worldBox().intersects(part->worldBox())) << part->name();
}

// The cut may not split a character: 126 + 2 bytes would pass 127, so the é goes as a whole. The
// "!" goes too, although its single byte would still fit, because the text ends at the cut.
TEST_F(Screens, ALongSloganIsCutBetweenCharacters)
{
    openMainPageAsHead();
    auto* entry = find<DTCursorTextField>();
    ASSERT_TRUE(entry);
    for (int i = 0; i < 60; ++i)
        entry->textInput.emit(""); // clears what the field shows
    // 126 bytes, then a character of two that would end past the 127 that a slogan holds.
    entry->textInput.emit(std::string(126, 'a') + "\u00e9!");
    tap("onClick_SloganModify");
    const auto slogans = sent<GuildSetSloganReq>();
    ASSERT_EQ(slogans.size(), 1u);
    EXPECT_EQ(ombrel_kbr::textOf(slogans[0].slogan), std::string(126, 'a'));
    EXPECT_EQ(ombrel_kbr::textOf(guild().guildInfo.slogan), std::string(126, 'a')) << "shown ahead of the answer";
}

// The hint is a label of its own and not the entry's text, so it must vanish at the first input
// and never reach the request.
TEST_F(Screens, TheHintOfAnUnsetSloganIsNoPartOfWhatIsTyped)
{
    openMainPageAsHead();
    EXPECT_TRUE(shows("Our guild has not chosen a slogan yet."));
    auto* entry = find<DTCursorTextField>();
    ASSERT_TRUE(entry);
    // A tap on the hint, away from its middle, opens the empty entry.
    const engine::Rect hint = named(*find<GuildMainLayer>(), "lbGuildSlogan")->worldBox();
    tap(engine::Vec2{hint.minX() + 20, hint.center().y});
    EXPECT_TRUE(entry->hasFocus());
    entry->textInput.emit("Wise by night.");
    EXPECT_FALSE(shows("Our guild has not chosen a slogan yet.")) << "the hint stays over the slogan";
    tap("onClick_SloganModify");
    const auto slogans = sent<GuildSetSloganReq>();
    ASSERT_EQ(slogans.size(), 1u);
    EXPECT_EQ(ombrel_kbr::textOf(slogans[0].slogan), "Wise by night.");
}

TEST_F(Screens, ALongSloganRunsDownFromTheHintsLineWithinItsBoxAndClearOfItsCaption)
{
    openMainPageAsHead();
    auto* entry = find<DTCursorTextField>();
    ASSERT_TRUE(entry);
    const engine::Node& hint = *named(*find<GuildMainLayer>(), "lbGuildSlogan");
    // Copied before anything is typed, because typing takes the hint away.
    const engine::Rect hintLine = hint.worldBox();
    entry->textInput.emit("We keep the fire lit for every friend who comes late, and a seat for the ones lost.");

    const engine::Rect box = hint.parent()->worldBox();
    // The caption is found by its text. It starts as an empty box, so the height check below
    // proves that it was found.
    engine::Rect caption{};
    for (const auto& child : hint.parent()->children())
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get()); label && label->text() == "Slogan")
            caption = label->worldBox();
    ASSERT_GT(caption.size.height, 0.f);
    const auto* display = find<InputDisplayRichLabel>();
    ASSERT_TRUE(display);
    // y grows upwards. top starts at the box's lower edge and bottom at its upper one, so the
    // first label replaces both; with no label at all the difference is negative and the last
    // check fails.
    float top = box.minY(), bottom = box.maxY();
    for (const auto& child : display->children()) {
        if (!dynamic_cast<const engine::Label*>(child.get()))
            continue;
        const engine::Rect item = child->worldBox();
        EXPECT_TRUE(box.contains(item.origin) && box.contains({item.maxX(), item.maxY()}));
        EXPECT_FALSE(item.intersects(caption)) << static_cast<const engine::Label&>(*child).text();
        top = std::max(top, item.maxY());
        bottom = std::min(bottom, item.minY());
    }
    EXPECT_NEAR(top, hintLine.maxY(), 4.f) << "the first line stands where the hint did";
    // One line would measure about one line height and two lines about two, so 1.5 tells them
    // apart.
    EXPECT_GT(top - bottom, 1.5f * hintLine.size.height) << "the slogan takes two lines";
}

// A whole of 0 gives an empty bar instead of a division by zero, and a part above the whole stops
// at a full one.
TEST_F(Screens, BarsStayWithinTheirTrough)
{
    EXPECT_EQ(barRatio(5, 0), 0.0f);
    EXPECT_EQ(barRatio(3, 4), 0.75f);
    EXPECT_EQ(barRatio(9, 4), 1.0f);
}

TEST_F(Screens, NumbersAreDrawnInDigitPictures)
{
    // Lists the files of the digit sprites in the order of the children. When combineDigits()
    // returns no picture the list is empty.
    const auto digitsOf = [](int number, bool top, std::string_view prefix) {
        std::vector<std::string> files;
        if (const auto picture = GuildListItemLayer::combineDigits(number, top, prefix))
            for (const auto& child : picture->children())
                files.push_back(static_cast<engine::Sprite&>(*child).texture()->file());
        return files;
    };
    // The 0 inside 105 is kept as a digit of its own.
    EXPECT_THAT(digitsOf(105, false, "UI/all_string/paiming_"),
                testing::ElementsAre("UI/all_string/paiming_1.png", "UI/all_string/paiming_0.png",
                                     "UI/all_string/paiming_5.png"));
    // With `top` set, one more picture follows the digit.
    EXPECT_THAT(digitsOf(2, true, "UI/all_string/paiming_di"),
                testing::ElementsAre("UI/all_string/paiming_di2.png", "UI/guild/guild_rank_succ_2.png"));
    EXPECT_TRUE(digitsOf(0, false, "UI/guild/").empty()) << "level 0 draws nothing";
    // 1234 would name "12.png", which does not exist, and is left out.
    EXPECT_THAT(digitsOf(1234, false, "UI/guild/"), testing::ElementsAre("UI/guild/3.png", "UI/guild/4.png"));
}

TEST_F(Screens, ARowShowsItsRankAndLevelAsOnePictureEach)
{
    reply(pageOf({"Ash Crows"})); // rank 5, level 2
    settle();
    auto* row = find<GuildListItemLayer>();
    ASSERT_NE(row, nullptr);
    // Tag, number and file prefix of each picture, matching the rank and level that guildNamed()
    // gives.
    const std::tuple<int, int, const char*> pictures[] = {
        {GuildListItemLayer::kRankPictureTag, 5, "UI/all_string/paiming_"},
        {GuildListItemLayer::kLevelPictureTag, 2, "UI/guild/"},
    };
    row->setData(0); // a row filled again keeps one of each
    for (const auto& [tag, number, prefix] : pictures) {
        SCOPED_TRACE(tag);
        std::vector<engine::Node*> tagged;
        for (const auto& child : named(*row, "ndRankNum")->parent()->children())
            if (child->tag() == tag)
                tagged.push_back(child.get());
        // Filling the row a second time must replace the pictures; if they were added there would
        // be two for each tag.
        ASSERT_EQ(tagged.size(), 1U);
        auto* picture = dynamic_cast<engine::Sprite*>(tagged[0]);
        ASSERT_NE(picture, nullptr);
        // The digits are drawn into one sprite, so it has no children, yet it must be as wide as
        // the separate digits are together, to within 1.
        EXPECT_TRUE(picture->children().empty());
        EXPECT_NEAR(picture->contentSize().width,
                    GuildListItemLayer::combineDigits(number, false, prefix)->contentSize().width, 1);
    }
}

TEST_F(Screens, NewsIsCentredInItsRow)
{
    becomeHead();
    qv_proto::GuildNews joined{.time = 0, .type = 0, .para_count = 1};
    ombrel_kbr::setText(joined.paras[0], "Bea");
    guild().newsList = {joined};
    notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_NEWS_LAYER);
    settle();
    auto* row = find<GuildNewsItemLayer>();
    ASSERT_NE(row, nullptr);
    // The shown text is a sibling of lbNewsContent and is reached by its tag.
    const auto* text = dynamic_cast<SimpleRichLabelTTF*>(named(*row, "lbNewsContent")->parent()->childByTag(1669));
    ASSERT_NE(text, nullptr);
    // An empty text could count as centred, so it is ruled out first.
    ASSERT_FALSE(text->text().empty());
    EXPECT_NEAR(offCentre(*text), 0, 1);
}

TEST_F(Screens, NewsOfAKindWithoutWordingsShowsNoText)
{
    becomeHead();
    // Neither kind, below the range or above it, has a wording to choose from. The draw must end
    // without one.
    guild().newsList = {{.time = 0, .type = -3}, {.time = 0, .type = 77}};
    notify(ModuleNames::GUILD, Notify::CMD_SHOW_GUILD_NEWS_LAYER);
    settle();
    EXPECT_TRUE(find<GuildNewsLayer>()) << "the draw came to an end";
    // Each value is used once, for the first place that asks for it, so the second {$0} stays as
    // it was written.
    EXPECT_EQ(GuildNewsItemLayer::fillParams("{$0} and {$0} met {$1}", std::vector<std::string_view>{"Bea", "Cy"}),
              "Bea and {$0} met Cy");
}

} // namespace
