#pragma once

#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "proto/qvpkg.h"
#include "support/Stage.h"
#include "support/TemporaryDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// The whole client, wired and with the sample configuration loaded, on an empty scene and a stepped clock. There is
/// no server and no Java side: requests are recorded, and the test gives the replies. A logged defect fails the test.
///
/// Each case starts the game afresh and puts back what it changed of the client's tables, so that a program of such
/// tests also runs whole in one process, in any order.
class GameTest : public StageTest {
public:
    static constexpr std::int64_t kStartTime = 1'800'000'000;
    static constexpr std::uint64_t kActorId = 77;

    static PlayerVO& player() { return proxy<PlayerProxy>().player(); }
    /// Sets the level without the level-up that goes with it.
    static void setLevel(int level);
    /// Gives the player a card, with ids counting from 1.
    CardVO* giveCard(int templateId, int level = 1, int growth = 0);

    /// Steps the clock and the frames, by default sixty a second; a longer `frame` is a busy machine's.
    void run(float seconds, double frame = 1.0 / 60);
    /// Steps them as a play script does: each frame once the texture cache's worker has decoded what it was asked for.
    void settle(float seconds = 1);
    /// Steps `frames` frames as settle() does, and gives the most of `files` that the texture cache made textures of
    /// in any one of them: each is uploaded in the frame that makes it.
    std::ptrdiff_t mostMadeInAFrame(const std::vector<std::string>& files, int frames);
    /// How many of `files` the texture cache holds.
    static std::ptrdiff_t cachedOf(const std::vector<std::string>& files);
    /// Sends a notification, and steps until the screen that it opens is on stage.
    void notify(std::string_view module, std::string_view name, mvc::Body body = {});
    /// Changes to an empty scene.
    void leaveScreen();

    /// Delivers a server message.
    template <qv_proto::Message Ack>
    static void reply(const Ack& ack)
    {
        const auto packet = qv_proto::qvpkg::create();
        packet->emplace<Ack>() = ack;
        mvc::core().sendNotification(fmt::format("serverAck_{}", +Ack::kMsgId), *packet);
    }
    template <qv_proto::Message Req>
    static void timeOut()
    {
        mvc::core().sendNotification(fmt::format("serverAckTimeout_{}", +Req::kMsgId));
    }
    /// The requests of one kind, oldest first.
    template <qv_proto::Message Req>
    std::vector<Req> sent() const
    {
        std::vector<Req> found;
        for (const auto& packet : requests)
            if (const Req* request = packet->template as<Req>())
                found.push_back(*request);
        return found;
    }

    /// Starts counting a notification; the result follows the count.
    const int& count(std::string_view module, std::string_view name);

    /// The frontmost visible node of a class, or null.
    template <class T>
    static T* find()
    {
        for (engine::Node* node : visibleNodes())
            if (auto* typed = dynamic_cast<T*>(node))
                return typed;
        return nullptr;
    }
    /// Whether a visible label holds the text.
    static bool shows(std::string_view text);
    /// The first node of that name below `root`, seen or not; null if none.
    static engine::Node* named(engine::Node& root, std::string_view name);
    /// The text of the frontmost visible label of that name, or nothing.
    static std::optional<std::string> textOf(std::string_view name);
    /// What the window shows, in the world's points.
    static engine::Rect windowBox();
    /// Expects the box to stand a little within the window's sides, cut by neither edge.
    static void expectWithinWindowSides(std::string_view name, const engine::Rect& box);
    /// The same for each named node below `screen`.
    static void expectWithinWindowSides(engine::Node& screen, std::initializer_list<const char*> names);
    /// Touches the middle of the frontmost visible node with that selector, member name or text, and steps a frame.
    void tap(std::string_view target);
    void tap(engine::Node* node);
    void tap(engine::Vec2 world);
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.25f);
    /// Writes the picture into the folder named by $QUORVEL_SHOTS, if that is set.
    void saveShot(std::string_view fileName);

    /// The requests that the connection has queued.
    std::vector<std::unique_ptr<qv_proto::qvpkg>> requests;
    /// While set, the connection queues nothing, as when it refuses a repeat of an awaited request.
    bool refuseRequests = false;
    /// A test that provokes a defect clears this. Those that a worker thread logs join it at the end of a frame.
    std::vector<std::string> defects;
    /// Clears them once the pictures asked for have been read, so that a missing one is forgotten too.
    void clearDefects();
    TemporaryDirectory dataDirectory;

protected:
    explicit GameTest(engine::Size window = {768, 1024});
    ~GameTest() override;

private:
    /// From front to back.
    static std::vector<engine::Node*> visibleNodes();

    /// Moves in what the worker threads have logged.
    void takeWorkersDefects();

    const std::thread::id m_testThread = std::this_thread::get_id();
    std::mutex m_workersMutex;
    std::vector<std::string> m_workersDefects;
    engine::LogListener m_defectListener;
    std::deque<int> m_counts;
    std::uint64_t m_lastCardId = 0;
};

/// The shapes of window that the screens lay out for: the scene's own, a tall phone's, and a narrow one that cuts it.
inline auto windowShapes()
{
    return testing::Values(engine::Size(768, 1024), engine::Size(720, 1280), engine::Size(640, 960));
}

/// Names a test of a window shape by its size, as "640x960".
inline std::string windowShapeName(const testing::TestParamInfo<engine::Size>& info)
{
    return fmt::format("{}x{}", info.param.width, info.param.height);
}
