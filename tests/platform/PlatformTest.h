#pragma once

#include "Login/Model/LoginProxy.h"
#include "platform/Jni.h"
#include "platform/PlatformAPI.h"
#include "proto/kbr/Text.h"
#include "shell/JavaVm.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <optional>

/// Whether this process has started a Java VM. It can start only one, ever.
inline bool javaHasStarted()
{
    JavaVM* vm = nullptr;
    jsize count = 0;
    return JNI_GetCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0;
}

/// The stand-in SDKs in a real VM that checks every JNI call, with the client loaded into it. Since a process starts
/// only one VM, only the first test in a process has it.
struct JavaSide {
    JavaSide()
    {
        if (javaHasStarted())
            return;
        java.emplace(JAVA_CLASSES, deviceDirectory.path(), true);
        java->setDeviceDefault("channel", "2000");
        java->setDeviceDefault("zaphAppId", "zaph-app");
        java->setDeviceDefault("jyAppId", "jy-app");
        java->loadClient(CLIENT_LIBRARY);
        PlatformAPI::instance().init();
    }

    TemporaryDirectory deviceDirectory;
    std::optional<shell::JavaVm> java;
};

/// Why a test that needs a VM of its own, or none, does not run.
inline constexpr const char* kJavaHasStarted = "an earlier test of this process has started the Java VM, and a process "
                                               "starts only one: run this test in a process of its own, as ctest does";

class PlatformTest : protected JavaSide, public GameTest {
protected:
    static constexpr const char* kP91 = "2070";
    static constexpr const char* kXiaomi = "2062";

    PlatformTest()
    {
        if (!java)
            return;
        OrbkitAPI::instance();
        calls();
    }

    /// What the Java side handed over to the engine's thread reaches this test's game, not the next one.
    ~PlatformTest() override
    {
        if (java)
            nextFrame();
    }

    void SetUp() override
    {
        if (!java)
            GTEST_SKIP() << kJavaHasStarted;
    }

    void useChannel(const std::string& channel)
    {
        java->setDeviceProperty("channel", channel);
        platform.init();
    }

    void selectServer(int zone, int status = 1)
    {
        LoginProxy::Server server{};
        server.leafID = 9;
        server.staticInfo.cltAttr1 = zone;
        server.dynamicInfo.status = status;
        ombrel_kbr::setText(server.staticInfo.name, "Dawn");
        login.insertServerWithSameUpdate(server, true);
        login.changeServerById(9);
    }

    /// Replaces the command of a notification with one that keeps the bodies.
    template <class Body>
    static const std::vector<Body>& record(std::string_view module, std::string_view name)
    {
        struct Recorder : mvc::Command {
            void execute(const mvc::Notification& notification) override
            {
                bodies.push_back(*notification.body<Body>());
            }
            std::vector<Body> bodies;
        };
        return mvc::facade(module).addCommand<Recorder>(name).bodies;
    }

    /// What the Java side was asked since the last time.
    std::vector<std::string> calls() { return java->takeDeviceJournal(); }
    void nextFrame() { director.step(0); }

    PlatformAPI& platform = PlatformAPI::instance();
    LoginProxy& login = proxy<LoginProxy>();
};
