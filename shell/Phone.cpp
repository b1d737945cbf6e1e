#include "shell/Phone.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileSystem.h"
#include "engine/io/UserDefaults.h"
#include "engine/scene/Director.h"
#include "net/dns/SystemProperties.h"
#include "shell/Microphone.h"

#include <dlfcn.h>
#include <future>

namespace shell {
namespace {

using engine::Director;

constexpr int kShakeSamples = 16;
constexpr double kShakeForce = 3;

#ifdef __SANITIZE_ADDRESS__
constexpr bool kCheckJni = true;
#else
constexpr bool kCheckJni = false;
#endif

/// The VM takes the longest to start, and needs nothing of the window; so it starts on a thread of its own meanwhile.
std::future<JavaVm> startJava(const Options& options)
{
    return std::async(std::launch::async, [classes = buildDirectory() / "lib/shell.jar", data = options.data] {
        JavaVm java(classes, data, kCheckJni);
        java.handOver();
        return java;
    });
}

/// Nor does the client's library need anything of either. Loaded meanwhile, it is found loaded when the VM loads it at
/// the launch; this reference to it stays, as the library does, until the process ends.
std::future<void> preloadClient(const std::filesystem::path& client)
{
    return std::async(std::launch::async, [path = std::filesystem::absolute(client)] {
        dlopen(path.c_str(), RTLD_LAZY); // As the VM loads it. If it fails, the VM's load says why.
    });
}

} // namespace

Phone::Phone(const Options& options) : Phone(options, startJava(options), preloadClient(options.client)) {}

Phone::Phone(const Options& options, std::future<JavaVm> java, std::future<void> client)
    : m_client(options.client),
      m_screenSize(options.size.value_or(WindowSize())),
      m_window(m_screenSize, options.headless),
      m_java(java.get())
{
    m_java.takeOver();
    engine::FileSystem::instance().setPackageDirectory(options.content.string());
    engine::FileSystem::instance().setWritableDirectory(options.data.string());
    net::adoptResolvers("/etc/resolv.conf");
    m_java.setDeviceDefault("channel", "");
    registerMicrophone(m_java.env(), options.headless);
    m_paySheet = engine::make<PaySheet>(m_java.env());
    if (options.keyboard > 0)
        setSoftKeyboard(options.keyboard);
    client.wait();
}

void Phone::launch(const net::Settings& settings)
{
    net::installSettings(settings);
    m_java.setDeviceDefault("channel", std::to_string(settings.platform.channelId));
    m_java.setDeviceDefault("zaphAppId", settings.platform.zaphAppId);
    m_java.setDeviceDefault("jyAppId", settings.platform.jyAppId);
    m_java.loadClient(m_client);

    // The game lays itself out once, for the screen that was asked for; the window only scales the picture.
    m_java.surfaceCreated(m_screenSize.width, m_screenSize.height);
    Director::instance().setFrameSize(m_window.pixelSize());
    engine::Clock::instance().restartFrame();
    m_launched = true;
}

bool Phone::hasQuit() const
{
    return Director::instance().hasEnded();
}

void Phone::close()
{
    if (!m_launched)
        return;
    enterBackground();
    m_java.destroy();
}

void Phone::step()
{
    Director::instance().step(engine::Clock::instance().beginFrame());
}

void Phone::draw()
{
    if (m_inBackground)
        return;
    Director::instance().setFrameSize(m_window.pixelSize());
    Director::instance().draw();
    m_window.present();
}

void Phone::enterBackground()
{
    if (std::exchange(m_inBackground, true))
        return;
    engine::TouchDispatcher::instance().cancelAll();
    m_java.pause();
    engine::UserDefaults::instance().flush();
}

void Phone::enterForeground()
{
    if (!std::exchange(m_inBackground, false))
        return;
    engine::Clock::instance().restartFrame();
    m_java.resume();
}

void Phone::loseContext()
{
    m_window.replaceContext();
    const auto size = m_window.pixelSize();
    m_java.surfaceCreated(static_cast<int>(size.width), static_cast<int>(size.height));
}

void Phone::shake()
{
    for (int sample = 0; sample < kShakeSamples; ++sample) {
        const double force = sample % 2 ? kShakeForce : -kShakeForce;
        engine::Accelerometer::instance().sampled.emit({force, force, force});
    }
}

void Phone::setSoftKeyboard(float points)
{
    if (!m_keyboard && points > 0)
        m_keyboard = engine::make<SoftKeyboard>();
    if (m_keyboard)
        m_keyboard->setHeight(points);
}

} // namespace shell
