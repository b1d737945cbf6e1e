#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

struct Timer;

/// Base of all that is reference-counted. Make one with `make<T>()`, own it with `Ref<T>`, know it with `Weak<T>`.
///
/// An object starts with one reference, its maker's, so it may also live on the stack, in a member or in a
/// singleton; nobody may then hold a `Ref` beyond its end. Counting is not atomic: use objects on the engine's thread.
///
/// An object can own timers. They end with it, stand still while it `isPaused()`, and follow the time scale.
class Object {
public:
    Object();
    /// A copy is a new object: it shares no references and no timers.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment): copies nothing
    virtual ~Object();

    /// Runs after construction, when virtual calls work. Returning false makes `make` give null.
    virtual bool init() { return true; }
    virtual bool isPaused() const { return false; }

    /// Calls `method`, which takes nothing or the seconds since its last call, every `interval` seconds (0: every
    /// frame). Scheduling it again only changes the interval.
    template <class T, class... Elapsed>
    void schedule(void (T::*method)(Elapsed...), float interval = 0)
    {
        startTimer(keyOf(method), callerOf(method), interval, true);
    }
    /// Calls `method` once after `delay` seconds (0: next frame). Scheduling it again does not restart the wait.
    template <class T, class... Elapsed>
    void scheduleOnce(void (T::*method)(Elapsed...), float delay = 0)
    {
        startTimer(keyOf(method), callerOf(method), delay, false);
    }
    template <class T, class... Elapsed>
    void unschedule(void (T::*method)(Elapsed...))
    {
        stopTimer(keyOf(method));
    }
    template <class T, class... Elapsed>
    bool isScheduled(void (T::*method)(Elapsed...)) const
    {
        return findTimer(keyOf(method)) != nullptr;
    }
    /// Counts `seconds` as already waited by the running timer of `method`, as though it had started that much earlier.
    template <class T, class... Elapsed>
    void backdate(void (T::*method)(Elapsed...), double seconds)
    {
        backdateTimer(keyOf(method), seconds);
    }
    /// Calls `work` once after `delay` seconds. Each call adds a timer, which only `unscheduleAll` cancels.
    void after(float delay, std::function<void()> work);
    void unscheduleAll();

    /// How many objects exist. A test finds leaks by comparing two readings.
    static std::size_t liveCount();
    int referenceCount() const { return m_references; }

    /// The bytes of a pointer to a method.
    using TimerKey = std::array<std::byte, 2 * sizeof(std::size_t)>;

private:
    friend class Hold;
    friend class Watch;

    template <class Method>
    static TimerKey keyOf(Method method)
    {
        static_assert(sizeof method <= sizeof(TimerKey));
        TimerKey key{};
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }
    template <class T, class... Elapsed>
    std::function<void(float)> callerOf(void (T::*method)(Elapsed...))
    {
        return [self = static_cast<T*>(this), method]([[maybe_unused]] float elapsed) {
            (self->*method)(static_cast<Elapsed>(elapsed)...);
        };
    }
    void startTimer(const TimerKey& key, std::function<void(float)> callback, float interval, bool repeats);
    void addTimer(Timer timer);
    void stopTimer(const TimerKey& key);
    void backdateTimer(const TimerKey& key, double seconds);
    Timer* findTimer(const TimerKey& key) const;

    mutable int m_references = 1;
    mutable std::shared_ptr<bool> m_alive; // Made for the first Weak.
    std::vector<std::shared_ptr<Timer>> m_timers;
};

/// One reference to an object of any type: what `Ref` is made of.
class Hold {
public:
    Hold() = default;
    explicit Hold(const Object* object) : m_object(object)
    {
        if (m_object)
            ++m_object->m_references;
    }
    Hold(const Hold& other) : Hold(other.m_object) {}
    Hold(Hold&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    Hold& operator=(Hold other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Hold()
    {
        if (m_object && --m_object->m_references == 0)
            destroy(m_object);
    }

    /// Takes over the reference that a new object starts with.
    static Hold adopt(const Object* object);
    const Object* object() const { return m_object; }

private:
    static void destroy(const Object* object);

    const Object* m_object = nullptr;
};

/// Knowledge of an object of any type: what `Weak` is made of.
class Watch {
public:
    Watch() = default;
    explicit Watch(const Object* object);
    Watch(const Watch&);
    Watch& operator=(const Watch&);
    ~Watch();

    /// Null from the moment the last reference goes, so also while the destructors run.
    const Object* object() const;

private:
    const Object* m_object = nullptr;
    std::shared_ptr<bool> m_alive;
};

/// The object behind a pointer, which may also point to an interface that the object implements.
template <class T>
const Object* objectOf(T* pointer)
{
    if constexpr (std::is_base_of_v<Object, T>)
        return pointer;
    else
        return dynamic_cast<const Object*>(pointer);
}

/// An owning pointer. It converts from and to `T*`, so parameters are plain pointers; never keep the plain pointer
/// of a temporary (`Sprite* s = make<Sprite>()` dangles). A member may name a class that is only declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : m_pointer(pointer), m_hold(objectOf(pointer)) {}
    Ref(T* pointer, Hold hold) : m_pointer(pointer), m_hold(std::move(hold)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : m_pointer(other.get()), m_hold(other.hold()) {}
    Ref(const Ref&) = default;
    Ref(Ref&& other) noexcept : m_pointer(other.m_pointer), m_hold(std::move(other.m_hold))
    {
        other.m_pointer = nullptr;
    }
    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_pointer, other.m_pointer);
        std::swap(m_hold, other.m_hold);
        return *this;
    }

    T* get() const { return m_pointer; }
    T* operator->() const { return m_pointer; }
    T& operator*() const { return *m_pointer; }
    operator T*() const { return m_pointer; }
    void reset() { *this = nullptr; }
    const Hold& hold() const { return m_hold; }

    /// The same object as a `U`, or null.
    template <class U>
    Ref<U> as() const
    {
        return dynamic_cast<U*>(m_pointer);
    }

private:
    T* m_pointer = nullptr;
    Hold m_hold;
};

/// A pointer that turns null when its object goes. `T` is an `Object`, or an interface that one implements.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) : m_pointer(pointer), m_watch(objectOf(pointer)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Ref<U>& ref) : m_pointer(ref.get()), m_watch(ref.hold().object())
    {}

    T* get() const { return m_watch.object() ? m_pointer : nullptr; }
    /// Keeps the object for as long as the result lives: use it around a call that may remove the object.
    Ref<T> lock() const { return {get(), Hold(m_watch.object())}; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    void reset() { *this = nullptr; }

private:
    T* m_pointer = nullptr;
    Watch m_watch;
};

/// Constructs and initialises an object; null if its `init` fails.
template <class T, class... Args>
Ref<T> make(Args&&... args)
{
    T* made = new T(std::forward<Args>(args)...);
    Ref<T> ref(made, Hold::adopt(made));
    if (!static_cast<Object*>(made)->init())
        return nullptr;
    return ref;
}

/// A callback that keeps `owner` alive while it runs, and does nothing once `owner` is gone. `function` is a method
/// of the owner or a lambda. For callbacks handed to something that may outlive the owner, such as a message box.
template <class T, class Function>
auto callback(T* owner, Function function)
{
    return [owner, watch = Watch(objectOf(owner)), function](auto&&... args) {
        const Hold hold(watch.object());
        if (!hold.object())
            return;
        if constexpr (std::is_member_function_pointer_v<Function>)
            (owner->*function)(std::forward<decltype(args)>(args)...);
        else
            function(std::forward<decltype(args)>(args)...);
    };
}

} // namespace engine
