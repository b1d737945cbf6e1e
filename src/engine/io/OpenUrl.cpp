#include "engine/io/OpenUrl.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

std::function<bool(const std::string&)> hostOpener;

} // namespace

bool openUrl(const std::string& url)
{
    // The query may carry an account's credentials.
    logInfo("Opening {}", url.substr(0, url.find('?')));
    return hostOpener && hostOpener(url);
}

void setUrlOpener(std::function<bool(const std::string&)> opener)
{
    hostOpener = std::move(opener);
}

} // namespace engine
