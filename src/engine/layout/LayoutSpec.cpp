#include "engine/layout/LayoutSpec.h"

#include <mutex>
#include <set>

namespace engine {
namespace {

/// Every text that a layout has given, for the life of the process; the layouts of all screens share a few thousand.
class StringPool {
public:
    const std::string* keep(std::string_view text)
    {
        const std::scoped_lock lock(m_mutex);
        auto found = m_texts.find(text);
        if (found == m_texts.end())
            found = m_texts.emplace(text).first;
        return &*found;
    }

private:
    std::mutex m_mutex;
    std::set<std::string, std::less<>> m_texts;
};

StringPool& pool()
{
    // Never destroyed, so that a node that outlives the statics at exit still finds its texts.
    static auto* const texts = new StringPool;
    return *texts;
}

} // namespace

SharedString::SharedString(std::string_view text) : m_text(text.empty() ? nullptr : pool().keep(text)) {}

const std::string& SharedString::none()
{
    static const std::string empty;
    return empty;
}

} // namespace engine
