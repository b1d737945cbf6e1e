#pragma once

namespace engine {

/// Gives `T` one instance, built on first use. It is never destroyed, so destructors may use it while the program ends.
template <class T>
class Singleton {
public:
    static T& instance()
    {
        static T* const only = new T;
        return *only;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

} // namespace engine
