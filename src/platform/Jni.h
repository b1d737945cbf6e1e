#pragma once

#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Calls into the Java shell:
///
///     jni::callStatic("platform/p91/P91Helper", "pay", "(II)V", {0, 0});
///
/// Without a VM, or where a class, method or field is missing or a method throws, nothing happens and the result reads
/// as false, 0 or empty; no Java exception stays pending. Texts cross as standard UTF-8, and null reads as empty.
/// Any thread may call, but a Value stays on the thread that got it.
namespace jni {

/// A null VM is ignored.
void setVm(JavaVM* vm);

class Value;

/// One argument of a call, or the new value of a field. It must suit its place in the signature.
class Argument {
public:
    Argument(bool value) { m_raw.z = value; }
    Argument(int value) { m_raw.i = value; }
    Argument(std::int64_t value) { m_raw.j = value; }
    Argument(const char* text) : m_text(text) {}
    Argument(const std::string& text) : m_text(text) {}
    Argument(std::string_view text) : m_text(text) {}
    Argument(const Value& object);

private:
    friend class Arguments;

    jvalue m_raw{};
    std::optional<std::string_view> m_text;
};

/// A result, or any Java object. It owns a local reference, and every operation is safe on null.
class Value {
public:
    Value() = default;
    /// Refers to an object that was passed to an entry point.
    explicit Value(jobject object);
    Value(Value&& other) noexcept;
    Value& operator=(Value&&) = delete;
    ~Value();

    /// Whether the method or field that gave this value exists.
    bool found() const { return m_found; }
    bool toBool() const { return m_number != 0; }
    int toInt() const { return static_cast<int>(m_number); }
    std::int64_t toInt64() const { return m_number; }
    /// Of a String.
    std::string text() const;
    /// Of a byte[]: no more than it holds, nor than the limit.
    std::string bytes(std::size_t limit = std::string::npos) const;
    /// Of a List.
    int size() const;
    Value at(int index) const;
    std::vector<std::string> texts() const;

    jobject object() const { return m_object; }
    /// Gives the reference up, to be the result of an entry point.
    jobject release();

    Value call(const char* method, const char* signature, std::initializer_list<Argument> arguments = {}) const;

    Value field(const char* name, const char* signature) const;
    int intField(const char* name) const { return field(name, "I").toInt(); }
    std::string textField(const char* name) const;
    void setField(const char* name, int value) const { setField(name, "I", value); }
    void setField(const char* name, std::int64_t value) const { setField(name, "J", value); }
    void setField(const char* name, std::string_view text) const;

private:
    friend struct Result;

    void setField(const char* name, const char* signature, const Argument& value) const;

    jobject m_object = nullptr;
    std::int64_t m_number = 0;
    bool m_found = false;
};

Value callStatic(const char* className, const char* method, const char* signature,
                 std::initializer_list<Argument> arguments = {});

Value newObject(const char* className, const char* signature = "()V", std::initializer_list<Argument> arguments = {});
Value newString(std::string_view text);
Value newByteArray(std::string_view bytes);
Value newArrayList(const std::vector<std::string>& texts);

/// A String that was passed to an entry point.
inline std::string text(jstring string)
{
    return Value(string).text();
}

} // namespace jni
