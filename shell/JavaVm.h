#pragma once

#include <jni.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace shell {

/// A Java string's text, or an empty one for null.
std::string textOf(JNIEnv* env, jstring text);

/// The Java VM with the stand-in SDK classes of shell/java. A process can have only one, ever, and it is used on one
/// thread: the one that made it, unless that one has handed it over. Whatever fails throws `std::runtime_error`.
class JavaVm {
public:
    /// The device keeps its state below `dataDirectory`. With `checked`, any misuse of JNI ends the process. The VM
    /// maps the classes that it loads as it starts from `archiveOf(classes)`, or else from the platform's own archive;
    /// with a `classList` it reads them all, and lists them there instead.
    JavaVm(const std::filesystem::path& classes, const std::filesystem::path& dataDirectory, bool checked,
           const std::filesystem::path& classList = {});
    JavaVm(JavaVm&& other) noexcept : m_vm(other.m_vm), m_env(std::exchange(other.m_env, nullptr)) {}
    JavaVm& operator=(JavaVm&&) = delete;

    /// The archive beside `classes` (shell.jsa beside shell.jar) if it was made after them and for them where they
    /// lie, as the build makes it from `archivedFor`; else an empty path. One that does not fit, older than the jar as
    /// while a build makes the jar again, or made for a jar elsewhere as in a copy of the build, the VM would map and
    /// then give up, and with it room that the loader or the GL driver may have taken meanwhile, for a crash as the
    /// game starts.
    static std::filesystem::path archiveOf(const std::filesystem::path& classes,
                                           const std::filesystem::path& archivedFor);

    /// This thread uses it no more, and another may take it over.
    void handOver();
    /// This thread uses it from now on, once the thread before has handed it over.
    void takeOver();

    /// Loads a library as an application would, which runs its JNI_OnLoad.
    void loadClient(const std::filesystem::path& library);
    void surfaceCreated(int width, int height);
    void pause();
    void resume();
    void destroy();

    /// See Device.java.
    void setDeviceDefault(const std::string& name, const std::string& value);
    void setDeviceProperty(const std::string& name, const std::string& value);
    /// Names the account of a phone at its first launch; later it keeps the one that it has.
    void claimDevice(const std::string& account);
    void raiseDeviceEvent(const std::string& event, int code);
    std::vector<std::string> takeDeviceJournal();
    /// For natives that the shell gives the Java side.
    JNIEnv* env() const { return m_env; }

private:
    /// Calls a static method that gives nothing or a String.
    template <class... Args>
    std::string call(const char* className, const char* method, const char* signature, const Args&... arguments);
    jint toJava(int number) { return number; }
    jstring toJava(const std::string& text) { return m_env->NewStringUTF(text.c_str()); }
    std::string toText(jobject string) { return textOf(m_env, static_cast<jstring>(string)); }
    void rethrowPending();

    JavaVM* m_vm = nullptr;
    JNIEnv* m_env = nullptr; ///< The using thread's
};

} // namespace shell
