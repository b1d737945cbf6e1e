#include "engine/io/OpenUrl.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

std::function<void(const std::string&)> hostOpener;

} // namespace

void openUrl(const std::string& url)
{
    // The query may carry an account's credentials.
    logInfo("Opening {}", url.substr(0, url.find('?')));
    if (hostOpener)
        hostOpener(url);
}

void setUrlOpener(std::function<void(const std::string&)> opener)
{
    hostOpener = std::move(opener);
}

} // namespace engine
