#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Sprite.h"

namespace engine {
struct HttpResponse;
}

/// A sprite whose picture is downloaded into a file, and then shown.
class CCAsyncRemoteSprite : public engine::Sprite {
public:
    static engine::Ref<CCAsyncRemoteSprite> createWithURL(const std::string& url, const std::string& localPath);

    /// Hands over the sprite, or null if the picture could not be had. Leaving the stage drops the listeners.
    engine::Signal<engine::Sprite*> loaded;

    /// Does nothing unless both are given.
    void initWithUrl(const std::string& url, const std::string& localPath);
    void onExit() override;

private:
    bool show(const engine::HttpResponse& response, const std::string& localPath);
};
