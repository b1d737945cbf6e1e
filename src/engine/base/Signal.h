#pragma once

#include "engine/base/Object.h"

namespace engine {

/// Tells its listeners of an event, in the order in which they connected. A connection ends with its owner.
///
/// A listener may connect, disconnect or destroy the signal while it is being called; one that connects meanwhile
/// hears the next event. A copy of a signal has no listeners, so a value that holds one can be copied freely.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() { clear(); }

    void connect(const Object* owner, std::function<void(Args...)> listener)
    {
        std::erase_if(m_slots, [](const auto& slot) { return !slot->owner.object(); });
        m_slots.push_back(std::make_shared<Slot>(Slot{Watch(owner), std::move(listener)}));
    }
    /// `method` takes the signal's arguments, or none.
    template <class Owner, class T, class... Params>
    void connect(Owner* owner, void (T::*method)(Params...))
    {
        connect(objectOf(owner), [owner, method]([[maybe_unused]] Args... args) {
            if constexpr (sizeof...(Params) == 0)
                (owner->*method)();
            else
                (owner->*method)(args...);
        });
    }

    void disconnect(const Object* owner)
    {
        for (const auto& slot : m_slots)
            if (slot->owner.object() == owner)
                slot->owner = {};
    }
    void clear()
    {
        for (const auto& slot : m_slots)
            slot->owner = {};
    }
    bool empty() const
    {
        for (const auto& slot : m_slots)
            if (slot->owner.object())
                return false;
        return true;
    }

    void emit(Args... args) const
    {
        for (const auto slots = m_slots; const auto& slot : slots)
            if (const Hold owner(slot->owner.object()); owner.object())
                slot->listener(args...);
    }

private:
    struct Slot {
        Watch owner;
        std::function<void(Args...)> listener;
    };
    std::vector<std::shared_ptr<Slot>> m_slots;
};

} // namespace engine
