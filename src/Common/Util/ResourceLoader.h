#pragma once

#include "engine/base/Object.h"
#include "engine/base/Singleton.h"

#include <deque>
#include <optional>
#include <string>

namespace engine {
class Texture;
}

/// Loads pictures in the background, one at a time, so that a list of them does not stall. A load that takes more
/// than a second and a half is given up.
class ResourceLoader : public engine::Object, public engine::Singleton<ResourceLoader> {
public:
    /// Queues a load and gives its id, which is never 0. `onLoaded` is a method of `target` or a lambda, and takes the
    /// texture. It is not called if the load fails or is stopped, or if `target` has gone.
    template <class T, class Handler>
    int loadImg(std::string_view path, T* target, Handler onLoaded)
    {
        return enqueue(path, engine::callback(target, onLoaded));
    }
    void stopItemById(int id);
    void stopAllItem();

private:
    using Loaded = std::function<void(engine::Texture*)>;

    struct LoadItem {
        int id;
        std::string path;
        Loaded onLoaded; ///< Empty once the load is stopped.
        std::optional<std::int64_t> startMs;
    };

    int enqueue(std::string_view path, Loaded onLoaded);
    void update();
    void startFirst();
    void finish(int id, engine::Texture* texture);

    std::deque<LoadItem> m_queue; ///< Only the first can be under way.
    int m_lastId = 0;
};
