#include "shell/play/Journal.h"

#include "engine/audio/Audio.h"
#include "engine/io/OpenUrl.h"
#include "shell/play/Script.h"

namespace play {
namespace {

constexpr std::size_t kLogLinesKept = 30;

template <class Entry, class Predicate>
bool eraseFirst(std::vector<Entry>& entries, Predicate matches)
{
    const auto found = std::ranges::find_if(entries, matches);
    if (found == entries.end())
        return false;
    entries.erase(found);
    return true;
}

std::string listed(const std::vector<std::string>& entries)
{
    // The leading space or line break lets callers put the result straight after a colon.
    return entries.empty() ? " none" : fmt::format("\n    {}", fmt::join(entries, "\n    "));
}

} // namespace

// m_listener is declared last, so the mutex and the containers that hearLog() fills exist before
// it and outlive it.
Journal::Journal(shell::JavaVm& java, StandIn* standIn)
    : m_java(java), m_standIn(standIn), m_listener(std::bind_front(&Journal::hearLog, this))
{
    engine::Audio::instance().started.connect(this, [this](const std::string& file) { note(Kind::Sound, file); });
    // A script's phone takes every page; the page is only noted.
    engine::setUrlOpener([noteUrl = engine::callback(this, [this](const std::string& url) { note(Kind::Url, url); })](
                             const std::string& url) {
        noteUrl(url);
        return true;
    });
}

void Journal::forgetSoFar()
{
    // Must come before the lock: catchUp() locks m_mutex itself through note(), and a std::mutex
    // cannot be locked twice by one thread. Pulling first also discards what was still waiting at
    // the sources.
    catchUp();
    m_requests.clear();
    const std::lock_guard lock(m_mutex);
    m_entries.clear();
}

bool Journal::take(Kind kind, std::string_view part)
{
    catchUp();
    const std::lock_guard lock(m_mutex);
    return eraseFirst(m_entries[kind], [&](const std::string& entry) { return entry.find(part) != std::string::npos; });
}

bool Journal::takeRequest(std::string_view name, const standin::Fields& fields)
{
    catchUp();
    // The name must be equal, not just contained as in take(). With no fields, the name alone
    // decides.
    return eraseFirst(m_requests, [&](const standin::ReceivedRequest& request) {
        const auto agrees = [&](const auto& field) { return request.field(field.first) == field.second; };
        return request.name == name && std::ranges::all_of(fields, agrees);
    });
}

std::string Journal::describe(Kind kind)
{
    const std::lock_guard lock(m_mutex);
    return listed(m_entries[kind]);
}

std::string Journal::describeRequests(std::string_view name, const standin::Fields& fields)
{
    std::vector<std::string> lines;
    for (const auto& request : m_requests) {
        lines.push_back(request.name);
        // Other requests show only their name. Looking for `buy` with the field `id` may list
        // `login` and then `buy id=7`.
        if (request.name == name)
            for (const auto& [path, wanted] : fields)
                lines.back() += fmt::format(" {}={}", path, request.field(path));
    }
    return listed(lines);
}

std::string Journal::endOfLog()
{
    const std::lock_guard lock(m_mutex);
    return listed({m_endOfLog.begin(), m_endOfLog.end()});
}

void Journal::failOnDefects()
{
    auto defects = m_standIn ? m_standIn->takeFaults() : std::vector<std::string>();
    const std::lock_guard lock(m_mutex);
    // Emptying m_defects here means that each defect is judged once, and that an allowed one is
    // dropped for good.
    std::ranges::move(std::exchange(m_defects, {}), std::back_inserter(defects));
    std::erase_if(defects, [&](const std::string& defect) {
        return std::ranges::any_of(m_allowed, [&](const auto& part) { return defect.find(part) != std::string::npos; });
    });
    if (!defects.empty())
        fail("the game or its content is at fault:{}", listed(defects));
}

void Journal::noteDefect(std::string defect)
{
    const std::lock_guard lock(m_mutex);
    m_defects.push_back(std::move(defect));
}

void Journal::hearLog(engine::LogLevel level, std::string_view line)
{
    const std::lock_guard lock(m_mutex);
    m_entries[Kind::Log].emplace_back(line);
    if (level == engine::LogLevel::Defect)
        m_defects.emplace_back(line);
    m_endOfLog.emplace_back(line);
    // The 31st line pushes out the first, whatever forgetSoFar() has cleared.
    if (m_endOfLog.size() > kLogLinesKept)
        m_endOfLog.pop_front();
}

void Journal::note(Kind kind, std::string text)
{
    const std::lock_guard lock(m_mutex);
    m_entries[kind].push_back(std::move(text));
}

void Journal::catchUp()
{
    for (auto& call : m_java.takeDeviceJournal())
        note(Kind::Call, std::move(call));
    if (m_standIn)
        std::ranges::move(m_standIn->takeRequests(), std::back_inserter(m_requests));
}

} // namespace play
