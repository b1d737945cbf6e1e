#include "platform/Jni.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace jni {
namespace {

constexpr const char* kStringType = "Ljava/lang/String;";
// JNI's own string functions speak a variant of UTF-8 that garbles emoji, and may abort on bytes that are not text.
constexpr const char* kCharset = "utf-8";

std::atomic<JavaVM*> theVm = nullptr;

JNIEnv* environment()
{
    JavaVM* vm = theVm;
    void* env = nullptr;
    return vm && vm->AttachCurrentThread(&env, nullptr) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

/// Clears the exception, if the last operation left one.
bool failed(JNIEnv& env, const char* what)
{
    if (!env.ExceptionCheck())
        return false;
    env.ExceptionClear();
    engine::logWarning("Java: {} is missing or has failed", what);
    return true;
}

char resultType(const char* signature)
{
    return std::strchr(signature, ')')[1];
}

} // namespace

/// Makes the Value of something that exists.
struct Result {
    static Value number(std::int64_t number)
    {
        Value value;
        value.m_number = number;
        value.m_found = true;
        return value;
    }

    static Value adopt(jobject object)
    {
        auto value = number(0);
        value.m_object = object;
        return value;
    }

    static Value none() { return number(0); }
};

/// Arguments as JNI wants them, with the Java strings made for the call.
class Arguments {
public:
    Arguments(std::initializer_list<Argument> arguments)
    {
        for (const auto& argument : arguments) {
            m_raw.push_back(argument.m_raw);
            if (argument.m_text)
                m_raw.back().l = m_strings.emplace_back(newString(*argument.m_text)).object();
        }
    }

    const jvalue* data() const { return m_raw.data(); }

private:
    std::vector<jvalue> m_raw;
    std::vector<Value> m_strings;
};

namespace {

Value findClass(const char* name)
{
    auto* env = environment();
    if (!env)
        return {};
    auto type = Result::adopt(env->FindClass(name));
    return failed(*env, name) ? Value() : std::move(type);
}

Value classOf(const Value& value)
{
    return value.object() ? Result::adopt(environment()->GetObjectClass(value.object())) : Value();
}

jclass asClass(const Value& type)
{
    return static_cast<jclass>(type.object());
}

/// The id of a method or field, or null.
template <class Id>
Id findMember(const Value& type, Id (JNIEnv::*lookUp)(jclass, const char*, const char*), const char* name,
              const char* signature)
{
    if (!type.object())
        return nullptr;
    auto& env = *environment();
    const Id id = (env.*lookUp)(asClass(type), name, signature);
    return failed(env, name) ? nullptr : id;
}

Value invokeStatic(JNIEnv& env, jclass type, jmethodID method, char result, const jvalue* arguments)
{
    switch (result) {
    case 'V': env.CallStaticVoidMethodA(type, method, arguments); return Result::none();
    case 'Z': return Result::number(env.CallStaticBooleanMethodA(type, method, arguments));
    case 'I': return Result::number(env.CallStaticIntMethodA(type, method, arguments));
    case 'J': return Result::number(env.CallStaticLongMethodA(type, method, arguments));
    default: return Result::adopt(env.CallStaticObjectMethodA(type, method, arguments));
    }
}

Value invoke(JNIEnv& env, jobject object, jmethodID method, char result, const jvalue* arguments)
{
    switch (result) {
    case 'V': env.CallVoidMethodA(object, method, arguments); return Result::none();
    case 'Z': return Result::number(env.CallBooleanMethodA(object, method, arguments));
    case 'I': return Result::number(env.CallIntMethodA(object, method, arguments));
    case 'J': return Result::number(env.CallLongMethodA(object, method, arguments));
    default: return Result::adopt(env.CallObjectMethodA(object, method, arguments));
    }
}

/// What a method returned, or an empty result if it threw.
Value unlessThrown(Value result, const char* method)
{
    return failed(*environment(), method) ? Result::none() : std::move(result);
}

Value charsetName()
{
    auto* env = environment();
    return env ? Result::adopt(env->NewStringUTF(kCharset)) : Value();
}

} // namespace

void setVm(JavaVM* vm)
{
    if (vm)
        theVm = vm;
}

Argument::Argument(const Value& object)
{
    m_raw.l = object.object();
}

Value::Value(jobject object) : m_object(object ? environment()->NewLocalRef(object) : nullptr) {}

Value::Value(Value&& other) noexcept : m_object(other.release()), m_number(other.m_number), m_found(other.m_found) {}

Value::~Value()
{
    if (m_object)
        environment()->DeleteLocalRef(m_object);
}

jobject Value::release()
{
    return std::exchange(m_object, nullptr);
}

std::string Value::text() const
{
    return call("getBytes", "(Ljava/lang/String;)[B", {charsetName()}).bytes();
}

std::string Value::bytes(std::size_t limit) const
{
    if (!m_object)
        return {};
    auto& env = *environment();
    const auto array = static_cast<jbyteArray>(m_object);
    std::string copy(std::min<std::size_t>(env.GetArrayLength(array), limit), '\0');
    env.GetByteArrayRegion(array, 0, static_cast<jsize>(copy.size()), reinterpret_cast<jbyte*>(copy.data()));
    return copy;
}

int Value::size() const
{
    return call("size", "()I").toInt();
}

Value Value::at(int index) const
{
    return call("get", "(I)Ljava/lang/Object;", {index});
}

std::vector<std::string> Value::texts() const
{
    std::vector<std::string> list;
    for (int index = 0, count = size(); index < count; ++index)
        list.push_back(at(index).text());
    return list;
}

Value Value::call(const char* method, const char* signature, std::initializer_list<Argument> arguments) const
{
    const auto id = findMember(classOf(*this), &JNIEnv::GetMethodID, method, signature);
    if (!id)
        return {};
    const Arguments raw(arguments);
    return unlessThrown(invoke(*environment(), m_object, id, resultType(signature), raw.data()), method);
}

Value Value::field(const char* name, const char* signature) const
{
    const auto id = findMember(classOf(*this), &JNIEnv::GetFieldID, name, signature);
    if (!id)
        return {};
    switch (auto& env = *environment(); signature[0]) {
    case 'I': return Result::number(env.GetIntField(m_object, id));
    case 'J': return Result::number(env.GetLongField(m_object, id));
    default: return Result::adopt(env.GetObjectField(m_object, id));
    }
}

std::string Value::textField(const char* name) const
{
    return field(name, kStringType).text();
}

void Value::setField(const char* name, std::string_view text) const
{
    setField(name, kStringType, text);
}

void Value::setField(const char* name, const char* signature, const Argument& value) const
{
    const auto id = findMember(classOf(*this), &JNIEnv::GetFieldID, name, signature);
    if (!id)
        return;
    const Arguments raw{value};
    switch (auto& env = *environment(); signature[0]) {
    case 'I': env.SetIntField(m_object, id, raw.data()->i); break;
    case 'J': env.SetLongField(m_object, id, raw.data()->j); break;
    default: env.SetObjectField(m_object, id, raw.data()->l); break;
    }
}

Value callStatic(const char* className, const char* method, const char* signature,
                 std::initializer_list<Argument> arguments)
{
    const auto type = findClass(className);
    const auto id = findMember(type, &JNIEnv::GetStaticMethodID, method, signature);
    if (!id)
        return {};
    const Arguments raw(arguments);
    return unlessThrown(invokeStatic(*environment(), asClass(type), id, resultType(signature), raw.data()), method);
}

Value newObject(const char* className, const char* signature, std::initializer_list<Argument> arguments)
{
    const auto type = findClass(className);
    const auto id = findMember(type, &JNIEnv::GetMethodID, "<init>", signature);
    if (!id)
        return {};
    const Arguments raw(arguments);
    return unlessThrown(Result::adopt(environment()->NewObjectA(asClass(type), id, raw.data())), className);
}

Value newString(std::string_view text)
{
    return newObject("java/lang/String", "([BLjava/lang/String;)V", {newByteArray(text), charsetName()});
}

Value newByteArray(std::string_view bytes)
{
    auto* env = environment();
    if (!env)
        return {};
    const auto size = static_cast<jsize>(bytes.size());
    const jbyteArray array = env->NewByteArray(size);
    if (failed(*env, "a new byte array"))
        return {};
    env->SetByteArrayRegion(array, 0, size, reinterpret_cast<const jbyte*>(bytes.data()));
    return Result::adopt(array);
}

Value newArrayList(const std::vector<std::string>& texts)
{
    auto list = newObject("java/util/ArrayList");
    for (const auto& text : texts)
        list.call("add", "(Ljava/lang/Object;)Z", {text});
    return list;
}

} // namespace jni
