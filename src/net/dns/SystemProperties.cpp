#include "net/dns/SystemProperties.h"

#include <fmt/format.h>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace net {
namespace {

std::mutex g_mutex;
std::map<std::string, std::string> g_properties;

std::string propertyName(int number)
{
    return fmt::format("net.dns{}", number);
}

} // namespace

std::string resolverProperty(int number)
{
    const std::scoped_lock lock(g_mutex);
    return g_properties[propertyName(number)];
}

void setResolverProperty(int number, std::string address)
{
    const std::scoped_lock lock(g_mutex);
    g_properties[propertyName(number)] = std::move(address);
}

void adoptResolvers(const std::filesystem::path& resolvConf)
{
    std::ifstream file(resolvConf);
    int adopted = 0;
    for (std::string line; adopted < kResolverCount && std::getline(file, line);) {
        std::string keyword, address;
        std::istringstream(line) >> keyword >> address;
        if (keyword == "nameserver" && address.find(':') == std::string::npos)
            setResolverProperty(++adopted, address);
    }
}

} // namespace net
