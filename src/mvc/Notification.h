#pragma once

#include "engine/base/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace mvc {

/// What a notification carries: nothing, a number (any integer, enumerator or bool), a text, or any other value.
///
/// Only numbers are copied. All else is borrowed until the send returns, so a receiver copies or holds what it wants
/// to keep. A pointer, `Ref` or `Weak` stands for what it points to, and for nothing when it is null.
class Body {
public:
    Body() = default;
    Body(std::nullptr_t) {}

    template <class T>
    requires(!std::is_same_v<T, Body>) Body(const T& value)
    {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            m_type = &typeid(std::int64_t);
            m_number = static_cast<std::int64_t>(value);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            m_type = &typeid(std::string);
            m_text = value;
        } else if constexpr (std::is_pointer_v<T>) {
            if (value)
                *this = Body(*value);
        } else if constexpr (requires { value.operator->() == value.get(); }) {
            *this = Body(value.get());
        } else {
            m_type = &typeid(T);
            m_address = &value;
            if constexpr (std::is_polymorphic_v<T>)
                m_object = engine::objectOf(&value);
        }
    }

    bool empty() const { return !m_type; }

private:
    friend class Notification;

    const std::type_info* m_type = nullptr;
    const void* m_address = nullptr;
    const engine::Object* m_object = nullptr;
    std::int64_t m_number = 0;
    std::string_view m_text;
};

/// A named event on its way to the mediators and the command that listen for it. It is valid only during the call.
/// Reading the body as something that it is not logs a defect and gives what an empty body would.
class Notification {
public:
    explicit Notification(std::string_view name, Body body = {}, std::string_view type = {})
        : m_name(name), m_body(body), m_type(type)
    {}

    std::string_view name() const { return m_name; }
    /// A free text by which senders tell cases of one name apart.
    std::string_view type() const { return m_type; }
    bool hasBody() const { return !m_body.empty(); }
    /// The body, to pass on in another notification.
    const Body& rawBody() const { return m_body; }

    /// The number, or `fallback` without a body: `number()`, `number<bool>()`, `number(Page::First)`.
    template <class T = int>
    T number(T fallback = {}) const
    {
        return expect(typeid(std::int64_t)) ? static_cast<T>(m_body.m_number) : fallback;
    }
    std::string text() const { return std::string(expect(typeid(std::string)) ? m_body.m_text : ""); }

    /// The value, or null without a body. An engine object can be read as any of its classes, and be changed;
    /// any other value only as its own type, and as const.
    template <class T>
    auto* body() const
    {
        static_assert(std::is_class_v<T> && !std::is_same_v<T, std::string>, "use number() or text()");
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return carries<T>() || expect(typeid(T)) ? object<T>() : nullptr;
        else
            return expect(typeid(T)) ? static_cast<const T*>(m_body.m_address) : nullptr;
    }

    /// For a name that comes with several kinds of body: whether this one is a `T`. Any number is an `int`, any
    /// text a `std::string`.
    template <class T>
    bool carries() const
    {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return object<T>() != nullptr;
        else
            return hasBody() && *m_body.m_type == typeid(std::conditional_t<std::is_class_v<T>, T, std::int64_t>);
    }

private:
    template <class T>
    T* object() const
    {
        return dynamic_cast<T*>(const_cast<engine::Object*>(m_body.m_object));
    }
    /// Whether the body has this type; one of another type is logged.
    bool expect(const std::type_info& type) const;

    std::string_view m_name;
    Body m_body;
    std::string_view m_type;
};

} // namespace mvc
