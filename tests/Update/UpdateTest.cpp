/*
 * Runs the updater against a file server on the local machine, from the list of updates over the
 * questions to the player down to the unpacked files and the stored version. Updater drives whole
 * updates: a test serves its files, starts the manager, answers the dialogs and waits for an
 * outcome. Workers drives the downloader and the unpacker directly and collects what they report.
 * Both work in the background, so their results arrive when the director is stepped, which the
 * waiting helpers do.
 */
#include "Common/Util/MD5.h"
#include "Update/Controller/HDUpdateManager.h"
#include "Update/Controller/UpdateManager.h"
#include "Update/Model/UpdateFiles.h"
#include "Update/Model/UpdateProxy.h"
#include "Update/View/LoadingHDAssetLayer.h"
#include "Update/View/LoginPreloadLayer.h"
#include "engine/io/FileSystem.h"
#include "net/base/Settings.h"
#include "standin/wire/FileServer.h"
#include "standin/wire/Zip.h"
#include "support/GameTest.h"
#include "support/Loopback.h"

#include <sys/stat.h>

using namespace engine;
using namespace testing;
using standin::Interruption;
using standin::zipOf;
using ErrorCode = Downloader::ErrorCode;

namespace {

// The digest is the MD5 of these 26 letters, so the two must be changed together.
constexpr auto kAlphabet = "abcdefghijklmnopqrstuvwxyz", kAlphabetDigest = "c3fcd3d76192e4007dfb496cca67e13b";

/// Sets the process's file mode mask for as long as it lives.
class ProcessUmask {
public:
    // Setting the mask returns the one before, which is kept so that the destructor can restore
    // it. The mask belongs to the whole process, so without this it would leak into later tests.
    explicit ProcessUmask(mode_t mask) : m_before(::umask(mask)) {}
    // A copy would restore the mask a second time, at some other moment.
    ProcessUmask(const ProcessUmask&) = delete;
    ProcessUmask& operator=(const ProcessUmask&) = delete;
    ~ProcessUmask() { ::umask(m_before); }

private:
    mode_t m_before;
};

class Updater : public GameTest {
protected:
    // The server is a member and thus runs before this body, so its origin is known. Packages have
    // a base of their own, and a test must serve them below /packages/.
    Updater()
    {
        net::Settings settings;
        settings.web.resourceBase = settings.web.assetBase = web.origin() + "/";
        settings.web.packageBase = web.origin() + "/packages/";
        net::installSettings(settings);
    }

    /// Hands over what the workers report, with the clock standing still.
    void await(auto condition)
    {
        // Stepping by 0 delivers results without letting timers advance. A failed ASSERT leaves
        // just this function and not the test that called it, so the checks after it still run.
        ASSERT_TRUE(loopback::eventually([&] {
            director.step(0);
            return condition();
        }));
    }
    void awaitText(std::string_view text)
    {
        await([text] { return shows(text); });
        // Half a second more lets the dialog settle before its button is tapped.
        run(0.5f);
    }
    void answer(std::string_view question, std::string_view button)
    {
        awaitText(question);
        tap(button);
    }

    // The list must be served before the manager starts, as the start fetches it. Serving it again
    // replaces the one before.
    void start(const std::string& entries)
    {
        web.serve("/updateConf_plat_none.xml", "<u>" + entries + "</u>");
        update::UpdateManager::instance().start();
    }
    // The size is 9 whatever the file's real length, so tests that use this do not depend on it.
    // With "continue" the entries after this one are considered as well.
    static std::string entry(std::string_view test, std::string_view url, std::string_view md5)
    {
        return fmt::format(R"(<if {} newVer="2.0.0" done="continue"><update url="{}" size="9" md5="{}"/></if>)", test,
                           url, md5);
    }
    // Serves the archive and returns an entry with its true digest. A test that wants a mismatch
    // replaces the served file afterwards.
    std::string offerArchive(const std::string& archive)
    {
        web.serve("/a.zip", archive);
        return entry(R"(assetVer="s:2.0.0")", "a.zip", quorvel::MD5(archive).toString());
    }

    /// Offers an archive of one file "meant" that comes with the wrong digest, and takes each retry up to "failed too
    /// often". Returns the offer.
    std::string failTooOften()
    {
        const std::string offer = offerArchive(zipOf({{"file", "meant"}}));
        // This must follow offerArchive, which has just served the right archive under the same
        // name.
        web.serve("/a.zip", zipOf({{"file", "forged"}}));
        start(offer);
        answer("There is new content.", "Yes");
        // The first download and four retries make five damaged files. The fifth brings the final
        // message instead of another question.
        for (int retry = 0; retry < 4; ++retry)
            answer("A file of the update is damaged.", "Yes");
        answer("failed too often", "OK");
        return offer;
    }

    // Gives nothing for a missing file and an empty text for an empty one, and the tests rely on
    // the difference.
    static std::optional<std::string> downloaded(std::string_view name) { return readFile(UpdateFiles::pathOf(name)); }
    static void place(std::string_view name, std::string_view bytes) { writeFile(UpdateFiles::pathOf(name), bytes); }

    standin::FileServer web{{}};
    // A live reference: it goes on counting, so tests compare it before and after a step without
    // fetching it again.
    const int& completions = count("update", "updateCompleted");
};

TEST_F(Updater, SelectsEntriesByVersionAndChannelAndDropsUnsafeOnes)
{
    const std::string older = R"(appVer="s:1.12.41")";
    // The number is how many entries remain to be run. An unknown letter such as x selects
    // nothing, and neither does a channel list without a match, while -1 in the list admits the
    // test's channel. A package without a digest is dropped but an archive without one is kept.
    // Addresses that are absolute or climb out with ".." are dropped too. Two entries with
    // "continue" both count; after one with "end" the total is one.
    const std::pair<std::string, std::size_t> cases[] = {
        {entry(older, "a.apk", "1"), 1},
        {entry(R"(appVer="b:1.12.40")", "a.apk", "1"), 0},
        {entry(R"(appVer="b:1.13")", "a.apk", "1"), 1},
        {entry(R"(appVer="x:1.12.41")", "a.apk", "1"), 0},
        {entry(R"(assetVer="e:")", "a.zip", ""), 1},
        {entry(older + R"( channel="12,2015")", "a.apk", "1"), 0},
        {entry(older + R"( channel="12,-1")", "a.apk", "1"), 1},
        {entry(older, "a.apk", "1") + entry(older, "b.apk", "1"), 2},
        {R"(<if appVer="e:1.12.40" newVer="2" done="end"/>)" + entry(older, "b.apk", "1"), 1},
        {entry(older, "a.apk", ""), 0},
        {entry(older, "/tmp/a.apk", "1"), 0},
        {entry(older, "b/../../a.apk", "1"), 0},
    };
    auto& model = proxy<UpdateProxy>();
    for (const auto& [entries, selected] : cases) {
        // The same model serves all cases, so loading a list must replace the entries of the one
        // before; otherwise the counts would add up.
        ASSERT_TRUE(model.initUpdateConfig("<u>" + entries + "</u>"));
        model.checkRunableScript();
        EXPECT_EQ(model.runnableScripts().size(), selected) << entries;
    }
}

TEST_F(Updater, ResumesACutTransferAndTheNewFileWinsOverThePackagedOne)
{
    const LogRecorder log;
    // New directories ask for 0777, and the mask 027 leaves 0750, which is checked at the end.
    const ProcessUmask umask(027);
    // The packaged file must exist, or reading "new" later would not show that the downloaded one
    // wins.
    ASSERT_TRUE(FileSystem::instance().exists("config/Card.xml"));
    const std::string archive = zipOf({{"config/"}, {"config/Card.xml", "new"}, {"empty"}});
    // The server cuts the transfer after 70 bytes. They stay on disk, and the retry asks for the
    // rest from byte 70, as the log shows.
    web.interrupt("/a.zip", {Interruption::Kind::Cut, 70});
    start(offerArchive(archive));
    answer("There is new content.", "Yes");
    awaitText("The download was interrupted.");
    EXPECT_EQ(downloaded("a.zip"), archive.substr(0, 70));

    tap("Yes");
    await([&] { return completions == 1; });
    EXPECT_TRUE(log.contains("at:70"));
    EXPECT_EQ(FileSystem::instance().read("config/Card.xml"), "new");
    EXPECT_EQ(downloaded("empty"), "");
    // The archive is deleted once its content is in place, while the empty file it held exists.
    EXPECT_EQ(downloaded("a.zip"), std::nullopt);
    EXPECT_EQ(UpdateProxy::getCurAssetVersion(), "2.0.0");
    EXPECT_EQ(std::filesystem::status(UpdateFiles::pathOf("config")).permissions(), std::filesystem::perms{0750});
}

TEST_F(Updater, FinishesAnUnpackingThatAKillCutShort)
{
    const std::string archive = zipOf({{"one", "1"}, {"two", "22"}});
    // The state a kill leaves behind: the archive is complete, the first file is finished and the
    // second is half written under its temporary name. Unpacking again must finish the second file
    // and leave no ".part" behind.
    place("a.zip", archive);
    place("one", "1");
    place("two.part", "2");
    start(offerArchive(archive));
    answer("There is new content.", "Yes");
    await([&] { return completions == 1; });
    EXPECT_EQ(downloaded("two"), "22");
    EXPECT_EQ(downloaded("two.part"), std::nullopt);
}

TEST_F(Updater, OffersFourRetriesOfAFileWithTheWrongDigest)
{
    failTooOften();
    // After the last message the game ends, and neither the damaged archive nor anything out of it
    // stays on disk.
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(downloaded("a.zip"), std::nullopt);
    EXPECT_EQ(downloaded("file"), std::nullopt);
}

TEST_F(Updater, ANewStartCountsItsOwnRetriesAndMakesItsDirectoryAgain)
{
    const std::string offer = failTooOften();
    ASSERT_TRUE(director.hasEnded());

    // The game starts again, with a writable directory that has never been used.
    director.shutDown();
    // A fresh scene takes the place of the one that was shut down, so that the dialogs of the
    // second start have somewhere to appear.
    director.replaceScene(make<Scene>());
    director.step(0);
    const TemporaryDirectory elsewhere;
    // This must come before the start, which writes there. The directory is empty, so the folder
    // "res" has to be created before the download can be stored.
    FileSystem::instance().setWritableDirectory(elsewhere.path().string());
    start(offer);
    answer("There is new content.", "Yes");
    // The server still has the wrong archive. The first failure asks for a retry instead of saying
    // "failed too often", so the count has begun anew.
    awaitText("A file of the update is damaged.");
    web.serve("/a.zip", zipOf({{"file", "meant"}}));
    tap("Yes");
    await([&] { return completions == 1; });
    EXPECT_EQ(readFile((elsewhere.path() / "res/file").string()), "meant");
}

TEST_F(Updater, AHostileArchiveFailsTheUpdate)
{
    // A version is stored first so that the test can see it go: after the failed installation it
    // is empty and not still 1.0.0.
    UpdateProxy::setCurAssetVersion("1.0.0");
    start(offerArchive(zipOf({{"../escaped", "x"}})));
    answer("There is new content.", "Yes");
    answer("could not be installed", "OK");
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(UpdateProxy::getCurAssetVersion(), "");
    EXPECT_EQ(downloaded("../escaped"), std::nullopt);
    EXPECT_EQ(downloaded("a.zip"), std::nullopt);
}

TEST_F(Updater, OnlyAnOptionalUpdateCanBeDeclined)
{
    // With canSkip a "No" counts as a completed update and the game goes on. Without it the same
    // answer ends the game and the count stays at 1. Nothing is served, as neither answer leads to
    // a download.
    start(entry(R"(assetVer="s:2.0.0" canSkip="1")", "a.zip", ""));
    answer("There is new content.", "No");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(director.hasEnded());

    start(entry(R"(assetVer="s:2.0.0")", "a.zip", ""));
    answer("There is new content.", "No");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(director.hasEnded());
}

TEST_F(Updater, InstallsAPackageLastAndLeavesItPending)
{
    const LogRecorder log;
    web.serve("/packages/b.apk", kAlphabet);
    // The package stands first in the list, yet the archive is unpacked before the package is
    // handed over for installation.
    start(entry(R"(appVer="s:2.0.0")", "b.apk", kAlphabetDigest) + offerArchive(zipOf({{"file", "new"}})));
    answer("You need version 2.0.0", "Yes");
    // The log is the signal to wait for, because no completion is counted while the package is
    // pending. Its file and its install data stay, so that a later start can check them.
    await([&] { return log.contains("install apk!"); });
    EXPECT_EQ(downloaded("file"), "new");
    EXPECT_EQ(downloaded("b.apk"), kAlphabet);
    EXPECT_EQ(UpdateProxy::getInstallData().value().url, "b.apk");
    EXPECT_EQ(completions, 0);
}

TEST_F(Updater, WithoutAScriptItNeedsTheFullPackAndChecksAPendingPackage)
{
    auto& manager = update::UpdateManager::instance();
    // No list is served in this test, so every start here goes the way without a script. With no
    // full pack on disk either, all that is left is the message.
    manager.start();
    answer("The update server cannot be reached.", "OK");

    place("comm/comm_assets.zip", zipOf({{"file", "packed"}}));
    // The version is what follows "assets:" on the first line; the second line is ignored.
    place("comm/comm_version.txt", "assets:1.5\nmore");
    manager.start();
    run(0.25f);
    EXPECT_TRUE(shows("Preparing the game"));
    saveShot("full_pack.png");
    run(0.1f);
    await([&] { return completions == 1; });
    EXPECT_EQ(downloaded("file"), "packed");
    EXPECT_EQ(UpdateProxy::getCurAssetVersion(), "1.5");

    // The stored digest belongs to the alphabet but the file holds other bytes, so the check
    // fails. Both the file and the note of the pending installation are removed, and the next
    // start does not meet them again.
    UpdateProxy::setInstallData({UpdateKind::Application, "2.0.0", kAlphabetDigest, "b.apk"});
    place("b.apk", "swapped since the download");
    manager.start();
    run(0.4f);
    awaitText("missing or damaged");
    EXPECT_EQ(downloaded("b.apk"), std::nullopt);
    EXPECT_FALSE(UpdateProxy::getInstallData());
}

TEST_F(Updater, TheHdPackCountsOnlyWhenAllItsArchivesAreIn)
{
    using State = update::HDUpdateState;
    auto& manager = update::HDUpdateManager::instance();
    auto& model = proxy<UpdateProxy>();
    UpdateProxy::setCurAssetVersion("3");
    UpdateProxy::setHdEnable(true);
    // Neither archive has a digest, so a wrong file passes the download and is noticed when it is
    // unpacked.
    model.initUpdateConfig(R"(<u><hd newVer="3"><update url="1.zip" size="1" md5=""/>
                                                <update url="2.zip" size="1" md5=""/></hd></u>)");
    model.setUpdateViewState(UpdateViewState::DownloadingHd);
    run(0.1f);
    EXPECT_EQ(find<LoadingHDAssetLayer>(), nullptr) << "no device qualifies";
    // The parts are made visible by hand so that the message and the picture further down have
    // something to show.
    for (Node* part : director.runningScene()->children().front()->children())
        part->setVisible(true);
    // Starts a download, waits until the manager has stopped working and returns the state it
    // ended in, so the three attempts below read as a sequence on one manager.
    const auto outcome = [&] {
        manager.startDownloadHdAssets();
        await([&] { return !manager.isWorking(); });
        return manager.state();
    };

    // The second archive is missing, so the download fails. Next it is there but cannot be
    // unpacked, and at last both are good. The pack counts as available after the third attempt
    // and not before.
    web.serve("/1.zip", zipOf(standin::withDirectories({"ccb/1536x2048/login_mainPage.ccbi"})));
    EXPECT_EQ(outcome(), State::Failed);
    run(0.5f);
    EXPECT_TRUE(shows("The download failed."));
    saveShot("hd.png");
    web.serve("/2.zip", "no archive");
    EXPECT_EQ(outcome(), State::InstallFailed);
    EXPECT_FALSE(manager.checkHDAvalible());
    web.serve("/2.zip", zipOf({{"sharp.png"}}));
    EXPECT_EQ(outcome(), State::Completed);
    EXPECT_TRUE(manager.checkHDAvalible());

    const int& switches = count("update", "updateResolution");
    // The second call finds the setting already made and must not switch again. The width 1536 is
    // that of the folder in the first archive.
    manager.setHDSetting();
    manager.setHDSetting();
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(director.winSize().width, 1536);
}

/// The downloader and the unpacker on their own.
class Workers : public Updater, public DownloaderDelegateProtocol, public UnPackDelegate {
protected:
    // An empty file to begin with, so that a test can tell "left as it was" from "deleted".
    Workers() { place("file", ""); }

    void onProgress(int) override {}
    void onSuccess() override { results.push_back(ErrorCode::Completed); }
    void onError(ErrorCode code) override { results.push_back(code); }
    void onUnPackHandler(UnpackError result) override { unpacked = result; }

    // The size 26 is the length of kAlphabet. The digest is left empty, so what is tested here is
    // the transfer alone.
    void fetch(const std::string& url) { downloader.startDownloadItem({url, 26, "", UpdateFiles::pathOf("file")}); }
    // Waits for at least one result and empties the list, so that the next call waits for new
    // ones. A second result that has already arrived would be returned too and fail the check for
    // one.
    std::vector<ErrorCode> takeResults()
    {
        await([&] { return !results.empty(); });
        return std::exchange(results, {});
    }

    // Members are destroyed in reverse order, so the downloader and the unpacker go before the
    // results that their reports are written to.
    std::vector<ErrorCode> results;
    std::optional<UnpackError> unpacked;
    Downloader downloader{*this};
    ZipUnpacker unpacker{*this};
};

TEST_F(Workers, AnAnswerThatIsNotTheRestOfTheFileIsNeverWritten)
{
    // The downloader holds "abc" and asks for the rest. An error page leaves the partial file for
    // a later try. A 200 means that the whole file is coming from its start, so the partial one is
    // deleted. The six bytes of the page are not written in any of the cases.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"404 Not Found", "abc"}, {"503 Unavailable", "abc"}, {"200 OK", std::nullopt}};
    loopback::Port server;
    server.listen();
    for (const auto& [status, kept] : cases) {
        place("file", "abc");
        fetch("http://" + server.entry());
        const net::Socket link = server.accept();
        const std::string page = fmt::format("HTTP/1.1 {}\r\nContent-Length: 6\r\n\r\n<html>", status);
        // The request has to arrive before the answer is written, as this server is played by
        // hand.
        loopback::awaitInput(link.descriptor());
        loopback::write(link, net::Bytes(page.begin(), page.end()));
        EXPECT_THAT(takeResults(), ElementsAre(ErrorCode::TransferFailed)) << status;
        EXPECT_EQ(downloaded("file"), kept) << status;
    }
}

TEST_F(Workers, ATransferThatCannotStartIsReported)
{
    fetch("");
    EXPECT_THAT(takeResults(), ElementsAre(ErrorCode::TransferFailed));
    // The folder "nowhere" does not exist, so the file cannot be opened and the error differs from
    // that of an empty address.
    downloader.startDownloadItem({web.origin(), 1, "", UpdateFiles::pathOf("nowhere/file")});
    EXPECT_THAT(takeResults(), ElementsAre(ErrorCode::CannotCreateFile));
}

TEST_F(Workers, ANewStartDoesNotReviveAStoppedTransfer)
{
    loopback::Port silent;
    silent.listen();
    fetch("http://" + silent.entry());
    // The accepted connection stays open and silent, so the first transfer can end by being
    // stopped and not by a lost connection. Exactly one result is expected, the new transfer's.
    const net::Socket link = silent.accept();
    downloader.stop();
    web.serve("/file", kAlphabet);
    fetch(web.origin() + "/file");
    EXPECT_THAT(takeResults(), ElementsAre(ErrorCode::Completed));
    EXPECT_EQ(downloaded("file"), kAlphabet);
}

TEST_F(Workers, AFaultyArchiveChangesNoFile)
{
    std::string corrupt = zipOf({{"file", "payload"}});
    // Changes one letter of the content and leaves the checksum as it was. This needs the content
    // to lie uncompressed in the archive, or the text would not be found.
    corrupt[corrupt.find("payload")] = 'P';
    const std::string outside = (dataDirectory.path() / "escaped").string();
    // The cases are a wrong checksum, an archive cut off at 40 bytes, an absolute path, two ways
    // of climbing out, a name of 600 characters and a file whose directory has no entry of its
    // own.
    for (const std::string& archive :
         {corrupt, corrupt.substr(0, 40), zipOf({{outside, "x"}}), zipOf({{"a/"}, {"a/../../escaped", "x"}}),
          zipOf({{"../escaped/"}}), zipOf({{std::string(600, 'n'), "x"}}), zipOf({{"unlisted/file", "x"}})}) {
        place("a.zip", archive);
        // Without this the wait below would end at once with the result of the archive before.
        unpacked.reset();
        unpacker.uncompressPack("a.zip");
        await([&] { return unpacked.has_value(); });
        EXPECT_EQ(unpacked, UnpackError::Failed);
        // The first archive holds a file of this name, so its old empty content shows that nothing
        // was replaced.
        EXPECT_EQ(downloaded("file"), "");
        EXPECT_FALSE(std::filesystem::exists(outside));
    }
}

TEST(DownloadView, ShowsMegabytesFromOneOnAndWholeKilobytesBelow)
{
    // The total picks the unit for both figures: half a megabyte reads 0.50M beside a full one but
    // 512k beside one byte less. Kilobytes are cut and not rounded, so 1023 bytes are 0k and 2047
    // are 1k.
    constexpr std::uint64_t kMegabyte = 1 << 20;
    EXPECT_EQ(LoginPreloadLayer::sizesText(kMegabyte / 2, kMegabyte), "0.50M/1.00M");
    EXPECT_EQ(LoginPreloadLayer::sizesText(kMegabyte / 2, kMegabyte - 1), "512k/1023k");
    EXPECT_EQ(LoginPreloadLayer::sizesText(1023, 2047), "0k/1k");
    EXPECT_EQ(LoginPreloadLayer::speedText(2048), "2K/S");
    EXPECT_EQ(LoginPreloadLayer::speedText(kMegabyte * 3 / 2), "1.50M/S");
}

} // namespace
