/*
 * Opens the settings pages by notification and tap, and checks what is stored, sent, shown or
 * opened in the browser. SettingsScreens puts a recorder in place of the URL opener, and its open
 * method sends a page's notification and lets the screen settle before a test looks up nodes by
 * name. Feedback and Gallery build on it and open their own page in the constructor, so their
 * tests begin with that page in place.
 */
#include "support/GameTest.h"

#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/CheckBox.h"
#include "Common/UI/InputDisplayRichLabel.h"
#include "Common/UI/TextFields.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Login/LoginNotifications.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Settings/Model/SettingsProxy.h"
#include "Settings/SettingsNotifications.h"
#include "Settings/View/GMLayer.h"
#include "Settings/View/PictureLayer.h"
#include "Settings/View/SettingsPages.h"
#include "System/SystemNotifications.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/UserDefaults.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "platform/DrumletHelper.h"
#include "proto/card.h"
#include "proto/player.h"

#include <algorithm>

using namespace engine;
using namespace qv_proto;
using Notify = SettingsNotifications;

namespace {

class SettingsScreens : public GameTest {
protected:
    SettingsScreens()
    {
        // Links are recorded instead of opened. opensPages is read at each call, so a test can
        // change the host's answer between two links.
        setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return opensPages;
        });
    }
    // The opener captures this; left in place, it would write into a destroyed fixture when a
    // later test opens a link.
    ~SettingsScreens() override { setUrlOpener(nullptr); }

    void open(const char* page)
    {
        notify(ModuleNames::SETTINGS, page);
        settle();
    }
    // Null when no such page is open. Callers that dereference the result at once rely on the page
    // standing.
    template <class Page>
    static Node* part(std::string_view name)
    {
        auto* page = find<Page>();
        return page ? named(*page, name) : nullptr;
    }

    std::vector<std::string> opened;
    bool opensPages = true;
};

TEST_F(SettingsScreens, TheSwitchesAreStoredAtOnceAndStartOrStopTheMusic)
{
    open(Notify::SHOW_SETTINGS);
    ASSERT_TRUE(find<SettingsLayer>());
    const int& stops = count(mvc::Facade::kCoreKey, SoundNotifications::STOP_MUSIC);
    const int& plays = count(mvc::Facade::kCoreKey, SoundNotifications::PLAY_MUSIC);

    tap("onClickMusic");
    EXPECT_EQ(stops, 1);
    // The fallback passed to getBool is the opposite of the expected value, so an entry that was
    // not stored fails the check.
    EXPECT_FALSE(UserDefaults::instance().getBool("musicEnable", true));
    tap("onClickMusic");
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(UserDefaults::instance().getBool("musicEnable", false));

    tap("onClickSound");
    EXPECT_FALSE(UserDefaults::instance().getBool("soundEnable", true));
    // The sound switch has to reach the setting shared by the buttons as well as the store.
    EXPECT_FALSE(Button::settings().soundEnabled);
    tap("onClickSound");
    EXPECT_TRUE(Button::settings().soundEnabled);
}

TEST_F(SettingsScreens, TheVersionNamesTheServerAndTheSecurityButtonOnlyOneChannel)
{
    EXPECT_EQ(SettingsLayer::versionText(""), "v2112");
    EXPECT_EQ(SettingsLayer::versionText("Amber Vale"), "Amber Vale v2112");
    // The name comes first and the whole text is cut to 127 characters, so a name of 200 leaves no
    // room for the version.
    EXPECT_EQ(SettingsLayer::versionText(std::string(200, 'x')).size(), 127u);

    for (const auto& [channel, shows] : {std::pair{2002, true}, std::pair{2001, false}}) {
        proxy<LoginProxy>().m_channelId = channel;
        open(Notify::SHOW_SETTINGS);
        ASSERT_TRUE(part<SettingsLayer>("systemButton"));
        EXPECT_EQ(part<SettingsLayer>("systemButton")->isVisible(), shows) << channel;
        EXPECT_TRUE(textOf("version") == "v2112");
        // Left at the end of each round, so that the second channel is met by a page opened after
        // it was set.
        leaveScreen();
    }
}

TEST_F(SettingsScreens, TheSecurityServiceIsPolledUntilItAnswersAndAMissingOneIsOffered)
{
    proxy<LoginProxy>().m_channelId = 2002;
    open(Notify::SHOW_SETTINGS);
    tap("onClickSystem");
    // Three seconds without an answer must bring no verdict. The answer is then handed to
    // DrumletHelper directly, and the page has 1.1 s to notice it.
    run(3);
    EXPECT_FALSE(shows("found nothing wrong"));
    DrumletHelper::instance().onComleteHandler(2, "", "");
    run(1.1f);
    EXPECT_TRUE(shows("The security check has found nothing wrong."));

    tap("onClickSystem");
    // The first argument picks the message: 2 above reports a clean result, -1 a service that is
    // not installed.
    DrumletHelper::instance().onComleteHandler(-1, "", "");
    run(1.1f);
    ASSERT_TRUE(shows("The security service is not installed. Fetch it now?"));
    tap("Yes");
    EXPECT_THAT(opened, testing::ElementsAre("https://security.quorvel.test/install.html"));
}

TEST_F(SettingsScreens, OnlyWebPagesAreOpened)
{
    for (const char* page : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "httpx://a", ""})
        openWebPage(page);
    openWebPage("http://forum.quorvel.test/");
    openWebPage("https://guide.quorvel.test/?topic=1");
    EXPECT_THAT(opened, testing::ElementsAre("http://forum.quorvel.test/", "https://guide.quorvel.test/?topic=1"));
}

TEST_F(SettingsScreens, APageSaysWhetherItOpensOutsideTheGame)
{
    const std::pair<bool, const char*> cases[] = {
        {true, "The page opens in your browser."},
        {false, "This page cannot be opened on this device."},
    };
    for (const auto& [hostOpens, said] : cases) {
        opensPages = hostOpens;
        openWebPage("http://forum.quorvel.test/");
        run(0.5f);
        EXPECT_TRUE(shows(said)) << hostOpens;
        EXPECT_EQ(find<engine::Label>()->color() == engine::colors::Green, hostOpens)
            << "only a page that opens floats in the green of a success";
        // Lets the message float away, so that the next case finds its own label and not this one.
        run(3);
    }
    openWebPage("file:///etc/passwd");
    run(0.5f);
    EXPECT_TRUE(shows("This page cannot be opened on this device.")) << "nor is what is not a web page";
}

TEST_F(SettingsScreens, SigningOutAsksFirstAndThenShowsTheLogin)
{
    open(Notify::SHOW_SETTINGS);
    const int& logOuts = count(mvc::Facade::kCoreKey, Notifications::LOGIN_OUT_CMD);
    const int& logins = count(ModuleNames::LOGIN, LoginNotifications::SHOW_LOGIN_VIEW);
    tap("onLoginOut");
    ASSERT_TRUE(shows("Sign out of this account?"));
    tap("No");
    EXPECT_EQ(logOuts, 0);
    // A No leaves the page usable and the question can be asked again; only the Yes signs out.
    tap("onLoginOut");
    tap("Yes");
    EXPECT_EQ(logOuts, 1);
    EXPECT_EQ(logins, 1);
}

TEST_F(SettingsScreens, TheTabsOpenEachOtherAndTheButtonsOfNoticesAndLinksWaitForWhatTheyNeed)
{
    open(Notify::SHOW_SETTINGS);
    // The cast relies on the node of this name being a Button. The pointer belongs to the settings
    // page, so it is read before the tabs replace that page.
    const auto* notice = static_cast<Button*>(part<SettingsLayer>("noticeButton"));
    EXPECT_FALSE(notice->isEnabled());
    EXPECT_TRUE(shows("No notices yet")) << "the button that is off says why";
    const int& notices = count(ModuleNames::SYSTEM, SystemNotifications::SHOW_NOTICE_LAYER);
    tap("Feedback");
    settle();
    EXPECT_TRUE(find<GMLayer>());
    tap("Guide");
    settle();
    ASSERT_TRUE(find<SettingsStrategyLayer>());
    // Without a channel of the platform's own, the links have nowhere to go.
    EXPECT_FALSE(part<SettingsStrategyLayer>("bbsButton")->isVisible());
    EXPECT_FALSE(part<SettingsStrategyLayer>("strategyButton")->isVisible());
    tap("Gallery");
    settle();
    EXPECT_TRUE(find<PictureLayer>());
    tap("Settings");
    settle();
    ASSERT_TRUE(find<SettingsLayer>());
    // Walking through all the tabs and back must not open the notices by itself.
    EXPECT_EQ(notices, 0);
}

// The feedback form

class Feedback : public SettingsScreens {
protected:
    Feedback() { open(Notify::SHOW_GM); }
    /// The hidden field that takes the keys.
    static DTCursorTextField* field()
    {
        // Found by its type among the direct children. GMLayer has to be open, since the container
        // is dereferenced unchecked.
        for (Node* node : part<GMLayer>("containerNode")->children())
            if (auto* typed = dynamic_cast<DTCursorTextField*>(node))
                return typed;
        return nullptr;
    }
    void type(std::string_view text)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(field());
        field()->onInsertText(text);
    }
    static std::vector<bool> ticks()
    {
        std::vector<bool> states;
        for (Node* node : part<GMLayer>("containerNode")->children())
            if (auto* box = dynamic_cast<CheckBox*>(node))
                states.push_back(box->isSelected());
        return states;
    }
};

TEST_F(Feedback, ExactlyOneKindIsTickedAndTheBugAtFirst)
{
    ASSERT_TRUE(find<GMLayer>());
    EXPECT_EQ(find<GMLayer>()->kind(), GMLayer::kBug);
    // The node's position is in its parent's coordinates, so the parent turns it into the world
    // point that is tapped.
    tap(part<GMLayer>("suggestBoxPos")->parent()->toWorld(part<GMLayer>("suggestBoxPos")->position()));
    EXPECT_EQ(find<GMLayer>()->kind(), GMLayer::kSuggestion);
    // The ticked box touched again stays ticked.
    tap(part<GMLayer>("suggestBoxPos")->parent()->toWorld(part<GMLayer>("suggestBoxPos")->position()));
    EXPECT_EQ(find<GMLayer>()->kind(), GMLayer::kSuggestion);
    EXPECT_EQ(std::ranges::count(ticks(), true), 1);

    // The choice belongs to one visit: a page opened anew starts with the bug again.
    leaveScreen();
    open(Notify::SHOW_GM);
    EXPECT_EQ(find<GMLayer>()->kind(), GMLayer::kBug);
}

TEST_F(Feedback, TheTextIsSentWithItsKindAndFacesAsTagsAndThenCleared)
{
    // With nothing typed, the button sends no request.
    tap("onOkClick");
    EXPECT_TRUE(sent<FeedbackReq>().empty());

    tap(part<GMLayer>("otherBoxPos")->parent()->toWorld(part<GMLayer>("otherBoxPos")->position()));
    type("Hi ");
    type("[/12]");
    tap("onOkClick");
    const auto feedback = sent<FeedbackReq>();
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(feedback[0].feedback_type, GMLayer::kOther);
    EXPECT_EQ(feedback[0].actor_rid, PlayerProxy::ACTOR_ID);
    // 9 is 3 for "Hi ", 5 for the tag "[/12]" and 1 for the closing zero, which content_len counts
    // too. The length is given because a string built from the literal alone would stop before
    // that zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(feedback[0].content), feedback[0].content_len),
              std::string("Hi [/12]\0", 9));
    EXPECT_TRUE(part<GMLayer>("tips")->isVisible());

    // The first sending cleared the text, so this tap has nothing to send.
    tap("onOkClick");
    EXPECT_EQ(sent<FeedbackReq>().size(), 1u);
}

TEST_F(Feedback, TheLimitIsToldOncePerVisit)
{
    const int& floated = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);
    for (int visit = 1; visit <= 2; ++visit) {
        ASSERT_TRUE(field());
        // Emitted twice per visit but told once, so the count equals the visit: 1, then 2. Opening
        // the page again at the end of the round starts the next visit.
        field()->limitReached.emit();
        field()->limitReached.emit();
        EXPECT_EQ(floated, visit);
        EXPECT_TRUE(shows("Feedback may be at most 300 characters long."));
        EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green)
            << "a refusal floats in the green of a success";
        open(Notify::SHOW_GM);
    }
}

TEST_F(Feedback, ALongTextRunsDownwardsWithinItsBox)
{
    std::string text;
    // 12 times 24 characters make 288, which stays under the limit of 300, so the whole text is
    // taken.
    for (int i = 0; i < 12; ++i)
        text += "The owl spoke too fast. ";
    type(text);
    const Rect box = part<GMLayer>("rect")->worldBox();
    const auto* display = find<InputDisplayRichLabel>();
    ASSERT_TRUE(display);
    // Each starts at the opposite edge of the box, so the first label measured replaces both, and
    // the later ones widen the span.
    float top = box.minY(), bottom = box.maxY();
    for (const auto& child : display->children()) {
        // Only the labels are measured; children of another type are passed over.
        if (!dynamic_cast<const Label*>(child.get()))
            continue;
        const Rect item = child->worldBox();
        EXPECT_TRUE(box.contains(item.origin) && box.contains({item.maxX(), item.maxY()}))
            << "'" << static_cast<const Label&>(*child).text() << "' at " << item.minX() << "," << item.minY();
        top = std::max(top, item.maxY());
        bottom = std::min(bottom, item.minY());
    }
    EXPECT_GT(top - bottom, 4 * 24.f) << "the text takes several lines";
}

// The gallery

class Gallery : public SettingsScreens {
protected:
    Gallery() { open(Notify::SHOW_PICTURE); }
    // Plays a whole visit's replies. The total equals the number of entries, so one page completes
    // the set; templates has to fit ptt_info.
    void collect(std::vector<std::uint32_t> templates)
    {
        GetCardCollectInfoAck ack{.total_ptt_count = static_cast<std::uint16_t>(templates.size()),
                                  .ptt_count = static_cast<std::uint16_t>(templates.size())};
        for (std::size_t i = 0; i < templates.size(); ++i)
            ack.ptt_info[i].ptt_id = templates[i];
        // The total has to come alone first: it makes the proxy ask for the list, which the next
        // reply then answers.
        reply(GetCardCollectInfoAck{.total_ptt_count = ack.total_ptt_count});
        reply(ack);
        settle(0.2f);
    }
};

TEST_F(Gallery, AsksForTheCollectionAndCountsWhatTheFilterShows)
{
    const auto asked = sent<GetCardCollectInfoReq>();
    ASSERT_EQ(asked.size(), 1u);
    // A count of 0 asks for the total only; no list has been requested yet.
    EXPECT_EQ(asked[0].get_count, 0);
    // The sample's 41 cards lie in groups of 8, 7, 7, 6, 6, 3 and 4; 1001 is in group 0, 1050 in group 6, and 9999
    // is in none, so it counts nowhere.
    collect({1001, 1050, 9999});
    saveShot("gallery.png");
    EXPECT_EQ(textOf("heroNumberTxt"), "2/41");

    tap("Six stars");
    settle(0.2f);
    EXPECT_EQ(find<PictureLayer>()->getSelectedTypes(), std::vector<int>{6});
    // Group 6 has 4 cards, of which 1050 is collected.
    EXPECT_EQ(textOf("heroNumberTxt"), "1/4");
    tap("The rest");
    settle(0.2f);
    // The rest adds groups 0, 3, 2 and 1 to the six stars already chosen: 4 + 8 + 6 + 7 + 7 = 32
    // cards. Groups 4 and 5, with 9 cards, stay out. 1001 from group 0 now counts beside 1050.
    EXPECT_EQ(find<PictureLayer>()->getSelectedTypes(), (std::vector<int>{6, 0, 3, 2, 1}));
    EXPECT_EQ(textOf("heroNumberTxt"), "2/32");
}

TEST_F(Gallery, TheRowsInSightAreFilledWithHeadsDecodedWhileTheCollectionWasAwaited)
{
    const auto& textures = TextureCache::instance();
    // The reference follows the counter while before keeps a copy, so the last check fails if
    // anything was decoded between the two.
    const int& decodedHere = textures.statistics().decodedHere;
    const int before = decodedHere;
    collect({1050});
    EXPECT_NE(textures.find(CardResourceUtil::cardHeadPath(1050)), nullptr) << "of the top row, the six-star group's";
    EXPECT_EQ(decodedHere, before);
}

TEST_F(Gallery, ACardOpensItsSummaryAndTheButtonTheGrowthRewards)
{
    collect({1001});
    const int& summaries =
        count(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SIMPLE_CARD_INFO_FROM_SETTING);
    const int& prizes = count(ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST);
    // The first card of the top row, and the empty place beside the last one of its group.
    tap(Vec2{166, 676});
    EXPECT_EQ(summaries, 1);
    tap(Vec2{601, 533});
    EXPECT_EQ(summaries, 1);

    // Shows the gallery again after the card's summary, so that its button can be tapped.
    notify(ModuleNames::SETTINGS, Notify::SHOW_PICTURE);
    settle();
    tap("onExchangeButtonClick");
    EXPECT_EQ(prizes, 1);
    // Opening the gallery a second time has not piled another page on the first.
    ASSERT_EQ(PageStackManager::instance().size(), 1u);
}

TEST(PictureItem, ASpriteIsFramedPinkWhateverItsStars)
{
    // Profession 5 overrides the stars: even six of them give "fen". For the others the star count
    // picks the colour, 0 giving "fen" as well, and counts with no colour of their own, 9 and -1,
    // fall back to the "bai" of one star.
    const std::tuple<int, int, std::string_view> cases[] = {{5, 6, "fen"}, {1, 0, "fen"}, {1, 1, "bai"}, {2, 4, "zi"},
                                                            {3, 8, "hei"}, {1, 9, "bai"}, {1, -1, "bai"}};
    for (const auto& [profession, star, colour] : cases)
        EXPECT_EQ(PictureItem::frameColour(profession, star), colour) << profession << " " << star;
}

} // namespace
