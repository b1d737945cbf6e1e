#include "shell/JavaVm.h"

#include <sstream>

namespace shell {
namespace {

constexpr const char* kRenderer = "com/morvask/quorvel/Renderer";
constexpr const char* kDevice = "com/morvask/quorvel/Device";
constexpr const char* kTakesText = "(Ljava/lang/String;)V";
constexpr const char* kTakesTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kGivesText = "()Ljava/lang/String;";

/// Frees the local references made while it lives.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : m_env(env) { m_env->PushLocalFrame(kCapacity); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    ~LocalFrame() { m_env->PopLocalFrame(nullptr); }

private:
    static constexpr int kCapacity = 8;

    JNIEnv* m_env;
};

} // namespace

template <class... Args>
std::string JavaVm::call(const char* className, const char* method, const char* signature, const Args&... arguments)
{
    const LocalFrame frame(m_env);
    const jclass type = m_env->FindClass(className);
    rethrowPending();
    const jmethodID id = m_env->GetStaticMethodID(type, method, signature);
    rethrowPending();
    jobject result = nullptr;
    if (std::string_view(signature).ends_with('V'))
        m_env->CallStaticVoidMethod(type, id, toJava(arguments)...);
    else
        result = m_env->CallStaticObjectMethod(type, id, toJava(arguments)...);
    rethrowPending();
    return toText(result);
}

JavaVm::JavaVm(const std::filesystem::path& classes, const std::filesystem::path& dataDirectory, bool checked,
               const std::filesystem::path& classList)
{
    std::vector<std::string> flags{
        "-Djava.class.path=" + classes.string(),
        "-Xrs",   // Signals are the shell's business.
        "-Xss8m", // The VM would otherwise fence this thread's stack in at one megabyte.
        "-Xint",  // A few calls a minute need no compiler, nor its threads.
        "-Xmx32m",
        // What the calls leave behind, some 60 KB a minute, fills the young generation's pages once, and they stay: a
        // third of the heap by default, and at 2 MB they took the first half hour to fill; 1 MB fills in the first
        // minutes.
        "-Xmn1m",
        // The heap starts at its least, 2 MB, so that the old generation starts at 1 MB and grows only as a full
        // collection finds that what lives there needs more. Committed whole from the start, it took in some 400 KB of
        // what each young collection promoted, page after page for hours, and kept those pages, since no full
        // collection ran until all 30 MB were taken.
        "-Xms2m", "-XX:+UseSerialGC", "-XX:-UsePerfData",
        "-XX:+AllowUserSignalHandlers",   // The network code ignores SIGPIPE.
        "-XX:+SuppressFatalErrorMessage", // A crash in native code aborts, for the sanitizer or debugger to explain.
    };
    // The platform's own archive maps some 12 MB, for classes of which the start needs some 6 MB. The build archives
    // only those that the start loads, which the VM then maps in far less time than it takes to read them.
    if (classList.empty()) {
        if (const std::filesystem::path archive = archiveOf(classes, QUORVEL_ARCHIVED_CLASSES); !archive.empty())
            flags.push_back("-XX:SharedArchiveFile=" + archive.string());
        flags.emplace_back("-Xshare:auto"); // Without an archive that fits, from the modules.
    } else {
        flags.insert(flags.end(), {"-Xshare:off", "-XX:DumpLoadedClassList=" + classList.string()});
    }
    if (checked)
        flags.emplace_back("-Xcheck:jni");
    std::vector<JavaVMOption> options;
    for (auto& flag : flags)
        options.push_back({flag.data(), nullptr});

    JavaVMInitArgs arguments{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data(), JNI_FALSE};
    if (JNI_CreateJavaVM(&m_vm, reinterpret_cast<void**>(&m_env), &arguments) != JNI_OK)
        throw std::runtime_error("cannot start the Java VM");
    call(kDevice, "open", kTakesText, dataDirectory.string());
}

std::filesystem::path JavaVm::archiveOf(const std::filesystem::path& classes, const std::filesystem::path& archivedFor)
{
    // The path as the archive holds it: any other, the same file or not, is left to the platform's archive.
    if (classes != archivedFor)
        return {};
    const std::filesystem::path archive = std::filesystem::path(classes).replace_extension(".jsa");
    std::error_code missing;
    const auto made = std::filesystem::last_write_time(archive, missing);
    if (missing)
        return {};
    const auto changed = std::filesystem::last_write_time(classes, missing);
    return !missing && made >= changed ? archive : std::filesystem::path();
}

void JavaVm::handOver()
{
    if (m_vm->DetachCurrentThread() != JNI_OK)
        throw std::runtime_error("the Java VM cannot leave the thread that started it");
    m_env = nullptr;
}

void JavaVm::takeOver()
{
    void* env = nullptr;
    if (m_vm->AttachCurrentThread(&env, nullptr) != JNI_OK)
        throw std::runtime_error("the Java VM cannot be taken over");
    m_env = static_cast<JNIEnv*>(env);
}

void JavaVm::loadClient(const std::filesystem::path& library)
{
    call(kRenderer, "loadClient", kTakesText, std::filesystem::absolute(library).string());
}

void JavaVm::surfaceCreated(int width, int height)
{
    call(kRenderer, "nativeInit", "(II)V", width, height);
}

void JavaVm::pause()
{
    call(kRenderer, "nativeOnPause", "()V");
}

void JavaVm::resume()
{
    call(kRenderer, "nativeOnResume", "()V");
}

void JavaVm::destroy()
{
    call(kRenderer, "nativeOnDestroy", "()V");
}

void JavaVm::setDeviceDefault(const std::string& name, const std::string& value)
{
    call(kDevice, "setDefault", kTakesTwoTexts, name, value);
}

void JavaVm::setDeviceProperty(const std::string& name, const std::string& value)
{
    call(kDevice, "set", kTakesTwoTexts, name, value);
}

void JavaVm::claimDevice(const std::string& account)
{
    call(kDevice, "claim", kTakesText, account);
}

void JavaVm::raiseDeviceEvent(const std::string& event, int code)
{
    call(kDevice, "raise", "(Ljava/lang/String;I)V", event, code);
}

std::vector<std::string> JavaVm::takeDeviceJournal()
{
    std::istringstream journal(call(kDevice, "takeJournal", kGivesText));
    std::vector<std::string> calls;
    for (std::string line; std::getline(journal, line);)
        calls.push_back(line);
    return calls;
}

std::string textOf(JNIEnv* env, jstring text)
{
    if (!text)
        return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

void JavaVm::rethrowPending()
{
    if (!m_env->ExceptionCheck())
        return;
    const jthrowable thrown = m_env->ExceptionOccurred();
    m_env->ExceptionClear();
    const jmethodID toString = m_env->GetMethodID(m_env->GetObjectClass(thrown), "toString", kGivesText);
    const jobject description = m_env->CallObjectMethod(thrown, toString);
    m_env->ExceptionClear();
    throw std::runtime_error(toText(description));
}

} // namespace shell
