/*
 * Checks parts of the engine that report back later or from elsewhere: notices, HTTP requests and
 * sound. Work done on other threads reaches the engine only when the handed-over work is run, so
 * the tests first wait for it to finish, check that nothing has arrived yet, and then run it. The
 * HTTP test talks to a server of its own on the local machine, and the sound tests write their
 * files into a temporary directory and choose SDL's audio driver through the environment.
 */
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/io/EngineThread.h"
#include "engine/io/FileSystem.h"
#include "engine/io/HttpClient.h"
#include "engine/io/NotificationCenter.h"
#include "support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <httplib.h>

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(NotificationCenter, ObserversMayComeAndGoDuringAPost)
{
    auto& center = NotificationCenter::instance();
    std::string heard;
    Object removed, late, steady;
    auto dying = make<Object>();
    center.addObserver(dying, "n", [&](const Notice&) {
        center.removeObserver(&removed, "n");
        center.addObserver(&late, "n", [&](const Notice&) { heard += 'L'; });
        // The observer ends inside its own callback, which still writes its mark on the next line,
        // so the function must outlive its owner until it returns.
        dying.reset();
        heard += 'D';
    });
    center.addObserver(&removed, "n", [&](const Notice&) { heard += 'R'; });
    for (int twice = 0; twice < 2; ++twice)
        center.addObserver(&steady, "n", [&](const Notice& notice) { heard += std::to_string(notice.value); });

    center.post("n", {.value = 1});
    center.post("n", {.value = 2});
    // In the first post the removed observer is silent and the new one waits. In the second the
    // dead one is silent, and the one added twice is heard once.
    EXPECT_EQ(heard, "D12L");
}

TEST(HttpClient, ReportsEveryOutcomeInOrderAndOnlyWithinAFrame)
{
    httplib::Server server;
    // The zero byte in the middle shows that a body is passed on by its length, not cut like a C
    // string.
    server.Get("/page", [](auto&, auto& reply) { reply.set_content("a\0b"s, "text/plain"); });
    server.Get("/moved", [](auto&, auto& reply) { reply.set_redirect("/page"); });
    server.Get("/trap", [](auto&, auto& reply) { reply.set_redirect("file:///etc/passwd"); });
    const auto base = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    const std::jthread serving([&] { server.listen_after_bind(); });

    HttpClient client;
    std::vector<std::string> outcomes;
    for (const auto& url : {base + "/moved", base + "/absent", base + "/trap", "file:///etc/passwd"s}) {
        client.get(url, [&](const HttpResponse& response) {
            outcomes.push_back(response.succeeded ? response.body : response.error);
        });
    }
    client.waitUntilIdle();
    // Without this the thread would go on listening, and its destructor, which joins it, would
    // never return.
    server.stop();

    // The requests are finished, yet no callback has run on the client's own account.
    EXPECT_TRUE(outcomes.empty());
    runHandedOverWork();
    EXPECT_THAT(outcomes, ElementsAre("a\0b"s, "HTTP status 404", "Unsupported protocol", "Unsupported protocol"));
}

class Sound : public testing::Test {
protected:
    Sound()
    {
        // 8-bit mono at 8000 Hz, 256 samples, under the extension of another format.
        const auto header = "RIFF\x24\1\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\0\1\0\0"s;
        // The header is a `std::string` literal because it contains zero bytes, at which a plain C
        // string would end.
        writeFile(directory.path() / "tone.mp3", header + std::string(256, '\x90'));
        writeFile(directory.path() / "noise.mp3", "no sound at all");
        FileSystem::instance().setPackageDirectory(directory.path().string());
    }

    TemporaryDirectory directory;
    LogRecorder log{LogLevel::Warning};
    // Declared last and so destroyed first, while the directory and the log still exist.
    Audio audio;
};

TEST_F(Sound, PlaysByContentAndNamesWhatItCannotPlay)
{
    // Set after the fixture has built `audio`, so the test relies on the device being opened no
    // earlier than the first sound. The last argument replaces a value left by another test.
    setenv("SDL_AUDIODRIVER", "dummy", true);
    audio.playEffect("tone.mp3");
    audio.playMusic("tone.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.playEffect("noise.mp3");
    audio.playEffect("noise.mp3");
    audio.playMusic("absent.mp3");
    // Music that cannot be loaded still ends the music that was playing.
    EXPECT_FALSE(audio.isMusicPlaying());
    // The damaged effect was asked for twice but is reported once.
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("noise.mp3"), HasSubstr("absent.mp3")));
}

TEST_F(Sound, DecodesEffectsAheadAndLeavesFailuresForTheirPlay)
{
    setenv("SDL_AUDIODRIVER", "dummy", true);
    // A damaged file would leave its error in the worker's storage of SDL, which a leak check counts.
    const std::vector<std::string> effects{"tone.mp3", "absent.mp3", "tone.mp3"};
    audio.decodeEffectsAhead(effects);
    audio.waitForDecoding();
    EXPECT_FALSE(audio.hasDecoded("tone.mp3")); // It is kept by the engine's thread, in the next frame.
    runHandedOverWork();
    EXPECT_TRUE(audio.hasDecoded("tone.mp3"));
    // The absent file has failed by now, but only playing it below reports that.
    EXPECT_THAT(log.lines(), ElementsAre());
    audio.playEffect("absent.mp3");
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("absent.mp3")));

    // What was asked for before an unloading is not kept after it.
    audio.unloadEffect("tone.mp3");
    // Only "tone.mp3", whose decoding is then overtaken by the unloading on the next line, so the
    // result is dropped when it arrives.
    audio.decodeEffectsAhead(std::span(effects).first(1));
    audio.unloadEffect("tone.mp3");
    audio.waitForDecoding();
    runHandedOverWork();
    EXPECT_FALSE(audio.hasDecoded("tone.mp3"));
}

TEST_F(Sound, IsSilentWithoutADevice)
{
    setenv("SDL_AUDIODRIVER", "none", true);
    audio.playMusic("tone.mp3");
    audio.playEffect("tone.mp3");
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isMusicPlaying());
    // A missing device is not worth a warning, unlike a missing file.
    EXPECT_THAT(log.lines(), ElementsAre());
}

} // namespace
} // namespace engine
