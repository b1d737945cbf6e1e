/*
 * Downloads a picture, saves it to a local file and shows it from there. `initWithUrl` starts the
 * request, the response goes through `show`, and `loaded` then tells the listeners the outcome:
 * the sprite, or null on failure.
 */
#include "Common/UI/CCAsyncRemoteSprite.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/HttpClient.h"

using namespace engine;

Ref<CCAsyncRemoteSprite> CCAsyncRemoteSprite::createWithURL(const std::string& url, const std::string& localPath)
{
    const auto sprite = make<CCAsyncRemoteSprite>();
    sprite->initWithUrl(url, localPath);
    return sprite;
}

void CCAsyncRemoteSprite::initWithUrl(const std::string& url, const std::string& localPath)
{
    // With either text empty no request is made, so `loaded` does not fire at all.
    if (url.empty() || localPath.empty())
        return;
    logDebug("start load card:{}", url);
    // The captured `Ref` keeps the sprite alive until the response has been handled, even if it
    // has left the scene.
    HttpClient::instance().get(url, [self = Ref(this), localPath](const HttpResponse& response) {
        self->loaded.emit(self->show(response, localPath) ? self.get() : nullptr);
    });
}

void CCAsyncRemoteSprite::onExit()
{
    Sprite::onExit();
    // A response that arrives later still saves the file and sets the texture, but no longer calls
    // these listeners.
    loaded.clear();
}

bool CCAsyncRemoteSprite::show(const HttpResponse& response, const std::string& localPath)
{
    logDebug("response code: {}", response.status);
    if (!response.succeeded) {
        logWarning("response failed, error buffer: {}", response.error);
        return false;
    }
    if (!writeFile(localPath, response.body)) {
        logError("can not open destination file {}", localPath);
        return false;
    }
    // Past the cache, which may hold an earlier download of that name.
    const auto picture = Texture::create(localPath);
    // If the file cannot be read as a picture, the old texture stays and the result is false,
    // though the file has been written.
    if (picture)
        setTexture(picture);
    return picture != nullptr;
}
