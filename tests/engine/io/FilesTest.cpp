/*
 * Checks file lookup, whole-file writing, saved defaults, property lists and XML parsing against
 * real files in a temporary directory. The fixture points the shared FileSystem at a package
 * folder there, so a bare name goes through the search paths while at() gives a full path.
 * Defaults are mostly proved by opening the same path through a second object, which sees just
 * what reached the disk. The tests of the Xml suite parse strings and need no fixture.
 */
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/io/UserDefaults.h"
#include "engine/io/Xml.h"
#include "support/ChildProcess.h"
#include "support/TemporaryDirectory.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The members are initialised before the constructor's body runs, so at() and files are ready when
// it names the package folder. That folder does not exist yet; a test's first writeFile into it
// makes it.
class Files : public testing::Test {
protected:
    Files() { files.setPackageDirectory(at("package")); }

    std::string at(std::string_view name) const { return directory.path() / name; }

    TemporaryDirectory directory;
    // This is the process-wide instance, so what a test sets here is not undone by the end of the
    // fixture.
    FileSystem& files = FileSystem::instance();
};

TEST_F(Files, EarlierSearchPathsWinAndThePackageRootComesLast)
{
    // The three files share a name and differ in content, so the text read tells which folder
    // answered.
    writeFile(at("package/a.txt"), "root");
    writeFile(at("package/sound/a.txt"), "sound");
    writeFile(at("download/a.txt"), "download");
    EXPECT_EQ(files.read("a.txt"), "root");
    files.addSearchPath("sound");
    EXPECT_EQ(files.read("a.txt"), "sound");
    // The new list replaces the old one. A missing final slash is added before comparing, so the
    // two spellings of the download folder become one entry, which keeps its first place.
    files.setSearchPaths({at("download"), "sound/", at("download/")});
    EXPECT_EQ(files.read("a.txt"), "download");
    EXPECT_THAT(files.searchPaths(), ElementsAre(at("download/"), "sound/"));

    // Lookup must notice the removal and fall through to the next path; a remembered location
    // would fail here.
    std::filesystem::remove(at("download/a.txt"));
    EXPECT_EQ(files.read("a.txt"), "sound");
    // A full path skips the search: as a bare name the same file would lose to the copy in sound.
    EXPECT_EQ(files.read(at("package/a.txt")), "root");
    // package/sound is there, but as a folder, and only files count. The empty name would
    // otherwise resolve to a search folder itself.
    EXPECT_FALSE(files.exists("sound"));
    EXPECT_FALSE(files.exists(""));
}

TEST_F(Files, AFailedWriteLeavesTheOldBytes)
{
    writeFile(at("save"), "old");
    // The non-empty directory occupies the name that the write needs for its new bytes. It can be
    // neither opened as a file nor replaced by one, so the write has to fail before it touches the
    // old file.
    std::filesystem::create_directories(at("save.new/blocked"));
    EXPECT_FALSE(writeFile(at("save"), "new"));
    EXPECT_EQ(readFile(at("save")), "old");
}

TEST_F(Files, DefaultsKeepWhatWasFlushed)
{
    // The length is given because the text holds a zero byte: three bytes for the character, then
    // quote, newline, 0xff, zero and x make 8. Without it the string would end after 6. The 0xff
    // is not valid UTF-8 and must still come back unchanged.
    const std::string awkward("名\"\n\xff\0x", 8);
    UserDefaults first(at("defaults"));
    first.setInt("speed", -3);
    first.setBool("music", false);
    first.setString("名", awkward);
    ASSERT_TRUE(first.flush());
    // Changed after the flush and while first is still alive, so the second reader must see -3 and
    // not 4.
    first.setInt("speed", 4);

    const UserDefaults second(at("defaults"));
    EXPECT_EQ(second.getInt("speed"), -3);
    // The fallback is the opposite of the stored value, so a lost key could not pass for a stored
    // false.
    EXPECT_FALSE(second.getBool("music", true));
    EXPECT_EQ(second.getString("名"), awkward);
    EXPECT_EQ(second.getInt("never", 7), 7);
}

TEST_F(Files, AWriterKilledInMidFlushLeavesTheDefaultsItHadFlushed)
{
    // The child reports each flush that has returned, so the file holds that one or the next.
    const std::string padding(64 * 1024, 'x');
    // The child process runs this same test, and here role() yields the two arguments passed to
    // ChildProcess below. The loop ends only by the kill or a failed assertion, so the child never
    // goes on to the parent's half.
    if (const auto asked = ChildProcess::role("writer")) {
        UserDefaults defaults(asked->at(0));
        const int reportTo = std::stoi(asked->at(1));
        for (int flushed = 1;; ++flushed) {
            defaults.setInt("flushed", flushed);
            // The padding makes each flush write more than 64 KiB, which gives the kill a write to
            // land in. Its suffix repeats the counter, so a file mixed from two flushes would
            // show.
            defaults.setString("padding", padding + std::to_string(flushed));
            ASSERT_TRUE(defaults.flush());
            ASSERT_EQ(write(reportTo, &flushed, sizeof flushed), ssize_t{sizeof flushed});
        }
    }
    int reports[2];
    ASSERT_EQ(pipe2(reports, O_CLOEXEC), 0);
    ASSERT_EQ(fcntl(reports[1], F_SETFD, 0), 0); // Only the writer's end is handed down.
    ChildProcess writer("writer", {at("defaults"), std::to_string(reports[1])});
    // The parent must drop its own copy of the writing end. While one stays open, read() never
    // reports the end of the pipe, and the loops below would hang once the writer is gone.
    close(reports[1]);
    constexpr int kFlushesBeforeTheKill = 50;
    int reported = 0;
    while (reported < kFlushesBeforeTheKill)
        ASSERT_EQ(read(reports[0], &reported, sizeof reported), ssize_t{sizeof reported})
            << "the writer ended with status " << writer.wait();
    writer.kill();
    // Reports sent before the kill may still sit in the pipe, so they are drained until read()
    // returns 0. If 51 and 52 were queued, reported becomes 52, and the file may hold 52, or 53
    // when the kill fell between a flush and its report.
    for (int later = 0; read(reports[0], &later, sizeof later) == ssize_t{sizeof later};)
        reported = later;
    close(reports[0]);

    const UserDefaults defaults(at("defaults"));
    EXPECT_FALSE(std::filesystem::exists(at("defaults.damaged")));
    const int found = defaults.getInt("flushed");
    EXPECT_THAT(found, testing::AnyOf(reported, reported + 1));
    EXPECT_EQ(defaults.getString("padding"), padding + std::to_string(found));
}

TEST_F(Files, TheDefaultsAreThoseOfTheWritableDirectoryNamedLast)
{
    files.setWritableDirectory(at("first"));
    UserDefaults& defaults = UserDefaults::instance();
    defaults.setInt("speed", 2);
    // No flush is called in this test, so the switch itself must not lose the 2. The object keeps
    // its address while its values change, so references held elsewhere stay valid.
    files.setWritableDirectory(at("second"));
    EXPECT_EQ(&UserDefaults::instance(), &defaults);
    EXPECT_FALSE(defaults.contains("speed"));
    defaults.setInt("speed", 3);

    files.setWritableDirectory(at("first"));
    EXPECT_EQ(UserDefaults::instance().getInt("speed"), 2);
    // Opens the file directly, which shows that the 3 reached the disk of the second directory.
    EXPECT_EQ(UserDefaults(at("second/UserDefaults.json")).getInt("speed"), 3);
}

TEST_F(Files, DamagedDefaultsAreSetAsideEachUnderItsOwnName)
{
    // The first text is cut off; the second is valid JSON, but an array where named values are
    // needed. Both count as damaged.
    for (const auto* damaged : {"{\"speed\": ", "[1]"}) {
        writeFile(at("defaults"), damaged);
        UserDefaults defaults(at("defaults"));
        // Flushing puts a good file in the place of the damaged one. The next round damages that
        // file again, and its copy must take a new number instead of replacing the first copy.
        defaults.setInt("speed", 1);
        ASSERT_TRUE(defaults.flush());
    }
    EXPECT_EQ(readFile(at("defaults.damaged")), "{\"speed\": ");
    EXPECT_EQ(readFile(at("defaults.damaged2")), "[1]");
}

TEST_F(Files, APropertyListNestsAndAnswersWrongQuestionsEmptily)
{
    // The orphan key is followed by another key instead of a value. It must be dropped without
    // shifting login and the later keys onto the wrong values.
    writeFile(at("package/texts.xml"), R"(<?xml version="1.0"?><!DOCTYPE plist><plist><dict>
        <key>orphan</key>
        <key>login</key><dict><key>title</key><string>A &amp; B</string><key>tries</key><integer>3</integer></dict>
        <key>msgs</key><array><string/><true/></array></dict></plist>)");
    const auto list = Property::load("texts.xml");
    EXPECT_EQ(list["login"]["title"].string(), "A & B");
    EXPECT_EQ(list["login"]["tries"].toInt(), 3);
    ASSERT_EQ(list["msgs"].items().size(), 2u);
    EXPECT_TRUE(list["msgs"].items()[0].isString());
    EXPECT_TRUE(list["msgs"].items()[1].toBool());
    EXPECT_FALSE(list["orphan"]);
    // Asking an array for a name gives an empty property, which can be asked again, so a chain of
    // lookups needs no checks between its steps.
    EXPECT_FALSE(list["msgs"]["title"]["deeper"]);
}

TEST_F(Files, AMissingOrDamagedXmlFileIsOneLogLineThatNamesIt)
{
    writeFile(at("package/cut.xml"), "<a>\n<b x='1'");
    const LogRecorder log;
    EXPECT_FALSE(XmlDocument::load("cut.xml"));
    EXPECT_FALSE(Property::load("absent.xml"));
    // The matcher wants exactly two lines in this order, so a property list must not add a
    // complaint of its own to that of the loader beneath it.
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("cut.xml is damaged: line 2"), HasSubstr("absent.xml")));
}

TEST(Xml, WalksElementsAndReadsNumbersLeniently)
{
    const auto document = XmlDocument::parse("<map\nw=' +12px' h='x' big='99999999999' f='-.5'>text<!-- c -->\n"
                                             "<row><![CDATA[<1>]]></row><other/>\n<row\n/></map>");
    const auto map = document.root();
    // Leading space and a plus sign are accepted and reading stops at the first letter, so '
    // +12px' is 12.
    EXPECT_EQ(map.intAttribute("w"), 12);
    // The fallback stands in for a missing attribute only. One that is present without a number
    // gives 0, as does one too large for an int.
    EXPECT_EQ(map.intAttribute("h", 5), 0);
    EXPECT_EQ(map.intAttribute("big"), 0);
    EXPECT_EQ(map.floatAttribute("f"), -0.5f);
    EXPECT_EQ(map.children().size(), 3u);
    EXPECT_EQ(map.child("row").text(), "<1>");
    EXPECT_EQ(map.child("row").next("row").line(), 4);
    // A missing element answers each step with another missing one, and the last gives the
    // fallback.
    EXPECT_EQ(map.child("none").next().child().intAttribute("w", 5), 5);
}

TEST(Xml, AnEmptyTextIsNoDocument)
{
    EXPECT_FALSE(XmlDocument::parse(""));
    EXPECT_THAT(XmlDocument::parse("<!-- c -->\n").error(), HasSubstr("no element"));
}

TEST(Xml, RefusesEndlessNestingButNotManySiblings)
{
    std::string deep;
    std::string wide = "<a>";
    for (int i = 0; i < 200'000; ++i) {
        // The quoted '/>' must not be taken for the end of an empty element, or each level would
        // seem closed and the depth would go unnoticed.
        deep += "<a x='/>'>";
        wide += "<b/>";
    }
    EXPECT_THAT(XmlDocument::parse(deep).error(), HasSubstr("nested too deeply"));
    // All 200,000 siblings sit one level below the root, so the limit has to count depth and not
    // elements.
    EXPECT_TRUE(XmlDocument::parse(wide + "</a>"));
}

} // namespace
} // namespace engine
