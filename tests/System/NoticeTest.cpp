/*
 * Tests the download and display of the notice against a web server run inside the test. The index
 * names a list, the list names the pictures, and each is fetched in turn into the notice folder
 * before the popup may open. `Notices` points the installed settings at `NoticeServer`, `publish`
 * and `serve` fill it, `download` drives the chain, and `asked` shows what was requested. A second
 * download within a test needs `m_isLoading` reset by hand, since the flag stays up after a
 * failure.
 */
#include "support/GameTest.h"

#include "Main/Global.h"
#include "System/Model/NoticeProxy.h"
#include "System/SystemNotifications.h"
#include "System/View/NoticeLayer.h"
#include "engine/base/Clock.h"
#include "engine/input/Keys.h"
#include "engine/io/FileSystem.h"
#include "engine/io/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "net/base/Settings.h"

#include <httplib.h>

#include <thread>

using namespace engine;
using testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

TEST(NoticeNames, ANameThatCouldLeadOutOfTheFolderIsRefused)
{
    using namespace std::string_literals;
    // A step upwards is refused even where the result would stay inside, as in `pieces/../a.png`,
    // while two dots within a name are harmless and `./` is dropped. The name with a zero byte is
    // an `s` literal, because a plain one would end at that byte and pass as `a`.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"list.xml", "list.xml"},
        {"pieces/0605/a.png", "pieces/0605/a.png"},
        {"./a.png", "a.png"},
        {"a..b.png", "a..b.png"},
        {"", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"../a.png", std::nullopt},
        {"pieces/../../a.png", std::nullopt},
        {"pieces/../a.png", std::nullopt},
        {"a\0.png"s, std::nullopt},
        {".", std::nullopt},
        {"pieces/", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        const auto relative = NoticeProxy::relativeName(name);
        EXPECT_EQ(relative ? std::optional(relative->string()) : std::nullopt, expected) << name;
    }
}

TEST(NoticeNames, TheIndexNamesItsListWithoutTheWhiteSpaceAround)
{
    // White space is taken off at both ends only. What remains must still satisfy the rules for
    // names, so `../list.xml` is refused after trimming, and so is a name with a blank or line
    // break left inside it.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"notice_0605.xml", "notice_0605.xml"},
        {"  notice_0605.xml\r\n", "notice_0605.xml"},
        {"\tdir/list.xml \n\n", "dir/list.xml"},
        {" \n ", std::nullopt},
        {"", std::nullopt},
        {" ../list.xml\n", std::nullopt},
        {"./ \t0", std::nullopt},
        {"./\nlist.xml\n", std::nullopt},
        {"./list.xml\n", "list.xml"},
    };
    for (const auto& [text, expected] : cases) {
        const auto name = NoticeProxy::listNameInIndex(text);
        EXPECT_EQ(name ? std::optional(name->string()) : std::nullopt, expected) << text;
    }
}

/// A web server for the notice, which counts what is asked of it.
class NoticeServer {
public:
    // Binding comes before the thread starts, so the port chosen by the system is already part of
    // the origin when the constructor returns.
    NoticeServer()
    {
        m_http.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on the server's threads while the test reads and changes the same
            // members, so every access to the files and the record takes this lock.
            const std::lock_guard lock(m_mutex);
            // Recorded before the lookup, so requests answered with 404 show up in `asked` too.
            m_asked.push_back(request.path);
            const auto file = m_files.find(request.path);
            if (file == m_files.end())
                response.status = 404;
            else
                response.set_content(file->second, "application/octet-stream");
        });
        m_origin = fmt::format("http://127.0.0.1:{}", m_http.bind_to_any_port("127.0.0.1"));
        m_thread = std::jthread([this] { m_http.listen_after_bind(); });
    }
    // Stopping makes `listen_after_bind` return. The thread can then be joined when the members
    // are destroyed; without the stop that join would wait for ever.
    ~NoticeServer() { m_http.stop(); }

    const std::string& origin() const { return m_origin; }
    void serve(const std::string& path, std::string body)
    {
        const std::lock_guard lock(m_mutex);
        m_files[path] = std::move(body);
    }
    // Returns a copy made under the lock, so the caller can compare it while further requests come
    // in.
    std::vector<std::string> asked()
    {
        const std::lock_guard lock(m_mutex);
        return m_asked;
    }
    // Drops the record of requests only; the files are still served.
    void forget()
    {
        const std::lock_guard lock(m_mutex);
        m_asked.clear();
    }

private:
    httplib::Server m_http;
    std::string m_origin;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::vector<std::string> m_asked;
    // Declared last and so destroyed first: the thread is joined while the server, mutex and maps
    // that it uses still exist.
    std::jthread m_thread;
};

class Notices : public GameTest {
protected:
    Notices() : m_settings(net::settings())
    {
        // Only the two web entries change, and the rest of the settings stay as installed. The
        // untouched copy in `m_settings` goes back in the destructor, as the installed settings
        // outlive the fixture.
        net::Settings here = m_settings;
        here.web.noticeBase = server.origin() + "/active/";
        here.web.noticeIndex = "index.txt";
        net::installSettings(here);
        // Level 11 is the lowest at which the notice opens by itself, and being at home is the
        // other condition. Tests about either one change it themselves.
        setLevel(11);
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::NOTIFY_ENTER_HOME);
    }
    ~Notices() override { net::installSettings(m_settings); }

    /// A picture of that width and height, as the server holds it.
    std::string picture(int width, int height)
    {
        // The size is part of the file name, so pictures of different sizes do not overwrite each
        // other.
        const auto path = m_drawings.path() / fmt::format("drawn_{}x{}.png", width, height);
        Image(width, height, colors::White).save(path.string());
        return FileSystem::instance().read(path.string()).value();
    }

    // The index text is served exactly as given, but the list is always placed at `list.xml`, so
    // an index that is to lead to it must name that. Piece names go into the XML unescaped.
    void publish(std::string_view index, const std::vector<std::string>& names)
    {
        server.serve("/active/index.txt", std::string(index));
        std::string list = "<notice>";
        for (const std::string& name : names)
            list += fmt::format("<piece name=\"{}\"/>", name);
        server.serve("/active/list.xml", list + "</notice>");
    }

    /// Runs the download to its end, a transfer at a time.
    void download()
    {
        mvc::send(ModuleNames::SYSTEM, SystemNotifications::LOAD_NOTICE_DATA);
        // Each reply is handled while the game runs and may ask for the next file, so waiting and
        // running alternate. Twenty rounds are more than the longest chain here needs, and the
        // fixed number ends the loop even if the chain stalls.
        for (int step = 0; step < 20; ++step) {
            HttpClient::instance().waitUntilIdle();
            run(0.2f);
        }
    }

    fs::path noticeFolder() const { return dataDirectory.path() / "notice"; }
    static NoticeProxy& notices() { return proxy<NoticeProxy>(); }

    NoticeServer server;

private:
    net::Settings m_settings;
    TemporaryDirectory m_drawings;
};

TEST_F(Notices, ThePicturesComeOneByOneAndTheNoticeOpensAtHomeWithThemInOrder)
{
    publish(" list.xml\n", {"one.png", "pieces/0605/two.png", "three.png"});
    server.serve("/active/one.png", picture(268, 100));
    server.serve("/active/pieces/0605/two.png", picture(134, 300));
    server.serve("/active/three.png", picture(536, 50));
    download();
    // The strict order shows that a picture is asked for only after the one before it.
    EXPECT_THAT(server.asked(), ElementsAre("/active/index.txt", "/active/list.xml", "/active/one.png",
                                            "/active/pieces/0605/two.png", "/active/three.png"));
    EXPECT_TRUE(fs::exists(noticeFolder() / "pieces/0605/two.png"));
    EXPECT_TRUE(notices().m_isLoaded);
    EXPECT_FALSE(notices().m_isLoading);

    // The moment of opening is not known exactly, so it is bracketed between this reading and one
    // taken afterwards.
    const std::int64_t beforeOpening = Global::serverTime();
    run(5.1f);
    const auto* popup = find<NoticeLayer>();
    ASSERT_NE(popup, nullptr);
    // Each as wide as the window's room, 536 points: the first twice, the second four times, the third once.
    const auto pieces = popup->pieces();
    ASSERT_EQ(pieces.size(), 3u);
    const std::vector<float> heights{200, 1200, 50};
    // The heights after scaling are 100 x 2, 300 x 4 and 50 x 1, together 1450. Stacked downwards,
    // the pieces start at 1450, 1250 and 50, and the last one ends at 0.
    float top = 1450;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FLOAT_EQ(pieces[i]->contentSize().width * pieces[i]->scale(), 536) << i;
        EXPECT_FLOAT_EQ(pieces[i]->position().y, top) << i;
        EXPECT_EQ(pieces[i]->tag(), static_cast<int>(i));
        top -= heights[i];
    }
    EXPECT_TRUE(NoticeProxy::isShow);
    EXPECT_GE(NoticeProxy::getLastAutoShowTime(), beforeOpening);
    EXPECT_LE(NoticeProxy::getLastAutoShowTime(), Global::serverTime());

    tap("onCloseClick");
    EXPECT_EQ(find<NoticeLayer>(), nullptr);
    EXPECT_FALSE(NoticeProxy::isShow);
    run(10);
    EXPECT_EQ(find<NoticeLayer>(), nullptr) << "once a run";
}

TEST_F(Notices, UnsafeNamesFetchNothingAndWriteNothingOutsideTheFolder)
{
    // The index itself climbs out: nothing more is asked.
    server.serve("/active/index.txt", "../list.xml");
    download();
    EXPECT_THAT(server.asked(), ElementsAre("/active/index.txt"));

    // Then a list of which only one name is sound.
    server.forget();
    // Stands for a new run; with the flag still up from the refused index, the second download
    // would not begin.
    notices().m_isLoading = false;
    publish("list.xml", {"/tmp/abs.png", "../up.png", "", "a/../../b.png", "fine.png"});
    server.serve("/active/fine.png", picture(56, 10));
    download();
    EXPECT_THAT(server.asked(), ElementsAre("/active/index.txt", "/active/list.xml", "/active/fine.png"));
    EXPECT_THAT(notices().noticeNames(), ElementsAre("fine.png"));
    std::vector<fs::path> written;
    // Collects the files that lie in the data directory but not in the notice folder. A name that
    // climbs one step, such as `../up.png`, would land there.
    for (const auto& entry : fs::recursive_directory_iterator(dataDirectory.path()))
        if (entry.is_regular_file() && !entry.path().string().starts_with(noticeFolder().string()))
            written.push_back(fs::relative(entry.path(), dataDirectory.path()));
    EXPECT_THAT(written, testing::Each(testing::Not(testing::HasSubstr("png")))) << "only settings beside the folder";
    // Looks one level higher still, which the walk above does not reach.
    EXPECT_FALSE(fs::exists(dataDirectory.path().parent_path() / "up.png"));
}

TEST_F(Notices, APictureThatDoesNotDecodeIsLeftOut)
{
    publish("list.xml", {"good.png", "broken.png"});
    server.serve("/active/good.png", picture(268, 10));
    server.serve("/active/broken.png", "not a picture");
    download();
    EXPECT_TRUE(notices().m_isLoaded);
    run(5.1f);
    const auto* popup = find<NoticeLayer>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->pieces().size(), 1u);
    // The picture of 268 x 10 is doubled to 20 points high. A top at 20 means that no room is kept
    // for the broken one.
    EXPECT_FLOAT_EQ(popup->pieces()[0]->position().y, 20);
}

TEST_F(Notices, AMissingPictureEndsTheDownloadForTheRun)
{
    publish("list.xml", {"one.png", "gone.png", "three.png"});
    server.serve("/active/one.png", picture(56, 20));
    download();
    // `three.png` is missing from the requests because the chain stops at the first picture that
    // cannot be had.
    EXPECT_THAT(server.asked(),
                ElementsAre("/active/index.txt", "/active/list.xml", "/active/one.png", "/active/gone.png"));
    EXPECT_FALSE(notices().m_isLoaded);
    EXPECT_TRUE(notices().m_isLoading) << "so the home screen does not ask again";
    run(6);
    EXPECT_EQ(find<NoticeLayer>(), nullptr);
}

TEST_F(Notices, AListWithoutPicturesNeverOpensByItselfAndOpensEmptyFromTheSettingsPage)
{
    publish("list.xml", {});
    download();
    run(6);
    EXPECT_FALSE(notices().m_isLoaded);
    EXPECT_EQ(find<NoticeLayer>(), nullptr);
    // Opening by hand does not depend on `m_isLoaded`, so the popup comes up even with nothing to
    // show.
    notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_NOTICE_LAYER);
    ASSERT_NE(find<NoticeLayer>(), nullptr);
    EXPECT_TRUE(find<NoticeLayer>()->pieces().empty());
}

TEST_F(Notices, WhatIsOnDiskIsNotFetchedAgain)
{
    publish("list.xml", {"one.png"});
    server.serve("/active/one.png", picture(56, 20));
    download();
    server.forget();
    notices().m_isLoading = false;
    download();
    // The index is asked for each time, as only it tells which list is current. The list and the
    // picture are taken from the folder.
    EXPECT_THAT(server.asked(), ElementsAre("/active/index.txt"));
    EXPECT_TRUE(notices().m_isLoaded);
}

TEST_F(Notices, WhatIsDamagedOnDiskIsFetchedAgain)
{
    publish("list.xml", {"one.png", "two.png"});
    server.serve("/active/one.png", picture(268, 10));
    server.serve("/active/two.png", picture(268, 30));
    download();
    // Keeps only the first bytes of a file, as an interrupted write might. A failed assertion in
    // here leaves just the lambda, not the test.
    const auto cut = [](const fs::path& file, std::size_t keep) {
        const std::string bytes = engine::readFile(file.string()).value();
        ASSERT_TRUE(engine::writeFile(file.string(), bytes.substr(0, keep)));
    };
    // Twenty bytes keep `<notice><piece name=`, which is not valid XML. The second picture is cut
    // down to an empty file, while the first stays whole and so must not be fetched again.
    cut(noticeFolder() / "list.xml", 20);
    cut(noticeFolder() / "two.png", 0);

    server.forget();
    notices().m_isLoading = false;
    download();
    EXPECT_THAT(server.asked(), ElementsAre("/active/index.txt", "/active/list.xml", "/active/two.png"));
    EXPECT_THAT(notices().noticeNames(), ElementsAre("one.png", "two.png"));
    EXPECT_TRUE(notices().m_isLoaded);
    run(5.1f);
    ASSERT_NE(find<NoticeLayer>(), nullptr);
    EXPECT_EQ(find<NoticeLayer>()->pieces().size(), 2u);
}

TEST_F(Notices, AListThatDoesNotReadEndsTheDownloadAndIsAskedForInTheNextRun)
{
    server.serve("/active/index.txt", "list.xml");
    server.serve("/active/list.xml", "<notice><piece name=");
    download();
    EXPECT_TRUE(notices().noticeNames().empty());
    EXPECT_TRUE(notices().m_isLoading);
    // A list that cannot be read is not kept on disk, so the next run asks for it again.
    EXPECT_FALSE(fs::exists(noticeFolder() / "list.xml"));

    server.forget();
    notices().m_isLoading = false;
    download();
    EXPECT_THAT(server.asked(), ElementsAre("/active/index.txt", "/active/list.xml"));
}

TEST_F(Notices, ItOpensByItselfAboveLevelTenAtHomeOnceARunAndFourHoursApart)
{
    publish("list.xml", {"one.png"});
    server.serve("/active/one.png", picture(56, 20));
    setLevel(10);
    download();
    run(5.1f);
    EXPECT_EQ(find<NoticeLayer>(), nullptr) << "level 10";

    setLevel(11);
    const std::int64_t opened = Global::serverTime();
    NoticeProxy::saveLastAutoShowTime();
    // Four hours are 14400 seconds, and the limit itself already counts. The distance is taken in
    // both directions, so a clock that was set back by four hours does not block the notice.
    const std::pair<std::int64_t, bool> cases[] = {
        {opened + 14399, false}, {opened + 14400, true}, {opened - 14399, false}, {opened - 14400, true}};
    for (const auto& [now, opens] : cases) {
        // Server time is the login time plus what has passed since on the device. Taking that part
        // off `now` makes the server clock read `now`.
        Global::g_serverLoginTime = now - (Clock::instance().now() - Global::g_clientLoginTime);
        EXPECT_EQ(notices().isNoticeCanAutoShow(), opens) << now - opened;
    }
    // The last case left the clock exactly on the limit, 14400 seconds before the saved time. The
    // runs below would move it inside the four hours, so another minute back keeps the notice due
    // and leaves being away from home as the only obstacle.
    Global::g_serverLoginTime -= 60;

    mvc::send(ModuleNames::SYSTEM, SystemNotifications::NOTIFY_LEAVE_HOME);
    run(5.1f);
    EXPECT_EQ(find<NoticeLayer>(), nullptr) << "away from home";
    mvc::send(ModuleNames::SYSTEM, SystemNotifications::NOTIFY_ENTER_HOME);
    run(5.1f);
    EXPECT_NE(find<NoticeLayer>(), nullptr);
    EXPECT_FALSE(notices().isNoticeCanAutoShow()) << "shown in this run";
}

TEST_F(Notices, ItOpensAgainFromTheSettingsPageOnceAtATime)
{
    publish("list.xml", {"one.png"});
    server.serve("/active/one.png", picture(56, 20));
    // Level 5 would keep the notice from opening by itself, but does not matter when it is asked
    // for.
    setLevel(5);
    download();
    notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_NOTICE_LAYER);
    // The second request finds the popup open and must not stack another on it.
    notify(ModuleNames::SYSTEM, SystemNotifications::SHOW_NOTICE_LAYER);
    const auto open = std::ranges::count_if(Director::instance().popups(),
                                            [](Node* popup) { return dynamic_cast<NoticeLayer*>(popup); });
    EXPECT_EQ(open, 1);
    ASSERT_NE(find<NoticeLayer>(), nullptr);
    EXPECT_EQ(find<NoticeLayer>()->pieces().size(), 1u);
    EXPECT_EQ(NoticeProxy::getLastAutoShowTime(), Global::serverTime());
    KeyDispatcher::instance().press(Key::Back);
    run(0.1f);
    EXPECT_EQ(find<NoticeLayer>(), nullptr);
}

} // namespace
