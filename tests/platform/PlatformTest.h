#pragma once

#include "Login/Model/LoginProxy.h"
#include "platform/Jni.h"
#include "platform/PlatformAPI.h"
#include "proto/kbr/Text.h"
#include "shell/JavaVm.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

/// The stand-in SDKs in a real VM that checks every JNI call, with the client loaded into it.
struct JavaSide {
    JavaSide()
    {
        java.setDeviceDefault("channel", "2000");
        java.setDeviceDefault("zaphAppId", "zaph-app");
        java.setDeviceDefault("jyAppId", "jy-app");
        java.loadClient(CLIENT_LIBRARY);
        PlatformAPI::instance().init();
    }

    TemporaryDirectory deviceDirectory;
    shell::JavaVm java{JAVA_CLASSES, deviceDirectory.path(), true};
};

class PlatformTest : protected JavaSide, public GameTest {
protected:
    static constexpr const char* kP91 = "2070";
    static constexpr const char* kXiaomi = "2062";

    PlatformTest()
    {
        OrbkitAPI::instance();
        calls();
    }

    void useChannel(const std::string& channel)
    {
        java.setDeviceProperty("channel", channel);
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
    std::vector<std::string> calls() { return java.takeDeviceJournal(); }
    void nextFrame() { director.step(0); }

    PlatformAPI& platform = PlatformAPI::instance();
    LoginProxy& login = proxy<LoginProxy>();
};
