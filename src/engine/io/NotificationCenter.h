#pragma once

#include "engine/base/Object.h"
#include "engine/base/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a poster sends along: an object, a number, or neither.
struct Notice {
    Object* object = nullptr;
    int value = 0;
};

/// Named events between engine objects that do not know each other. Posting is synchronous and may nest. Observers are
/// called in the order in which they came; one that is added during a post does not hear that post, nor does one that
/// is removed before its turn. An observation ends with its owner. Engine thread only.
class NotificationCenter : public Singleton<NotificationCenter> {
public:
    using Callback = std::function<void(const Notice&)>;

    /// An owner observes a name once: observing it again changes nothing.
    void addObserver(Object* owner, std::string_view name, Callback callback);
    void removeObserver(const Object* owner, std::string_view name);

    void post(std::string_view name, const Notice& notice = {});

private:
    struct Observer {
        Weak<Object> owner;
        Callback callback;
        bool removed = false;
    };

    std::map<std::string, std::vector<std::shared_ptr<Observer>>, std::less<>> m_observers;
};

} // namespace engine
