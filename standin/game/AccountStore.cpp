/*
 * Keeps the accounts in memory and mirrors each to a JSON file named by its actor id. The
 * constructor reads the files; after that the lookups give read-only pointers, and a change comes
 * back as a whole account through `commit`. That compares first the accounts and then their saved
 * text, so that an unchanged one costs no write. `SharedStates` does the like for one file of
 * named states.
 */
#include "standin/game/AccountStore.h"

#include <fstream>
#include <json/json.h>

namespace fs = std::filesystem;

namespace standin {
namespace {

/// A saved form as its file holds it.
std::string textOf(const Json::Value& value)
{
    return Json::writeString(Json::StreamWriterBuilder(), value) + '\n';
}

/// Through a draft, so that a crash leaves the old file or the new one, never half of one.
bool writeWhole(const fs::path& file, const std::string& text)
{
    // "10001.json" is drafted as "10001.new", which the account store, reading only ".json",
    // passes over if a crash leaves it behind.
    const fs::path draft = fs::path(file).replace_extension("new");
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // The flush brings a failed write to light here, and the stream is closed by the end of the
    // condition, before the rename.
    if ((std::ofstream(draft) << text << std::flush).fail())
        return false;
    fs::rename(draft, file, error);
    return !error;
}

Saved readWhole(const fs::path& file)
{
    auto saved = std::make_shared<Json::Value>();
    // Throws on text that is not JSON; both callers catch it and log the file as damaged.
    std::ifstream(file) >> *saved;
    return saved;
}

} // namespace

AccountStore::AccountStore(fs::path directory, const Journal& journal)
    : m_directory(std::move(directory)), m_journal(journal)
{
    // A directory that does not exist yet gives no files instead of an exception.
    std::error_code absent;
    std::vector<fs::path> files;
    for (const fs::path& file : fs::directory_iterator(m_directory, absent)) {
        if (file.extension() == ".json")
            files.push_back(file);
    }
    // In a steady order, so that the same file wins a clash on every machine.
    std::ranges::sort(files);
    for (const fs::path& file : files)
        load(file);
}

void AccountStore::load(const fs::path& file)
{
    try {
        const Saved saved = readWhole(file);
        Account account;
        Archive::load(saved, account);
        // Both ids are checked before either map is touched, so that the maps keep naming the same
        // accounts.
        if (m_entries.contains(account.openId) || m_openIdByActor.contains(account.actor.id)) {
            m_journal.log(fmt::format("{} is passed over: its open id {} or actor id {} is another account's",
                                      file.string(), account.openId, account.actor.id));
            return;
        }
        m_openIdByActor[account.actor.id] = account.openId;
        // The text is rendered anew rather than taken as it stood, so a person's own spacing does
        // not count as a difference. The account counts as written, so the file stays untouched
        // until something changes.
        m_entries[account.openId] = {account, textOf(*saved), true};
    } catch (const std::exception& error) {
        m_journal.log(fmt::format("{} is damaged and is passed over: {}", file.string(), error.what()));
    }
}

const Account* AccountStore::find(const std::string& openId) const
{
    const auto entry = m_entries.find(openId);
    return entry == m_entries.end() ? nullptr : &entry->second.account;
}

const Account* AccountStore::findByActor(std::uint64_t actorId) const
{
    const auto openId = m_openIdByActor.find(actorId);
    return openId == m_openIdByActor.end() ? nullptr : find(openId->second);
}

const Account* AccountStore::findByName(std::string_view name) const
{
    for (const Account* account : all()) {
        if (!name.empty() && account->actor.name == name)
            return account;
    }
    return nullptr;
}

std::vector<const Account*> AccountStore::all() const
{
    std::vector<const Account*> accounts;
    for (const auto& [_, openId] : m_openIdByActor)
        accounts.push_back(find(openId));
    return accounts;
}

Account AccountStore::blank(const std::string& openId, std::uint64_t wanted) const
{
    std::error_code ignored;
    Account account{.openId = openId, .actor = {.id = kFirstActorId}};
    // The file is looked for as well as the map, because one that was passed over at loading is in
    // no map, and an account with its id would overwrite it.
    if (wanted != 0 && !m_openIdByActor.contains(wanted) &&
        (m_directory.empty() || !fs::exists(fileOf(wanted), ignored)))
        account.actor.id = wanted;
    else {
        // One above the highest: 10001 and 10005 give 10006. If 42 is the only id, the result is
        // still 10001.
        if (!m_openIdByActor.empty())
            account.actor.id = std::max(account.actor.id, m_openIdByActor.rbegin()->first + 1);
        while (!m_directory.empty() && fs::exists(fileOf(account.actor.id), ignored))
            ++account.actor.id;
    }
    // Actor 10003 starts at 3 * 65536 = 196608, and as the counter goes up before use, its first
    // card gets 196609.
    account.lastId = firstIdOf(account.actor.id);
    return account;
}

void AccountStore::commit(Account account)
{
    if (const auto holder = m_openIdByActor.find(account.actor.id);
        holder != m_openIdByActor.end() && holder->second != account.openId)
        throw std::logic_error(fmt::format("actor id {} is taken by {}", account.actor.id, holder->second));
    const auto [place, isNew] = m_entries.try_emplace(account.openId);
    Entry& entry = place->second;
    // Most calls change nothing, or nothing but what they read, and are not saved form by form.
    if (!isNew && entry.isWritten && entry.account == account)
        return;
    if (const std::uint64_t former = entry.account.actor.id; former != account.actor.id) {
        // An account that takes another actor id leaves the file of its former one, which nobody else holds now.
        if (const auto holder = m_openIdByActor.find(former);
            holder != m_openIdByActor.end() && holder->second == account.openId) {
            m_openIdByActor.erase(holder);
            std::error_code ignored;
            if (!entry.onDisk.empty() && !m_directory.empty())
                fs::remove(fileOf(former), ignored);
        }
        // Empty text means that no file is known under the present id, so another change of id
        // would have nothing to remove.
        entry.onDisk.clear();
    }
    m_openIdByActor[account.actor.id] = account.openId;
    entry.account = std::move(account);
    if (m_directory.empty())
        return;
    std::string text = textOf(*Archive::save(entry.account));
    // The states were compared above by address, so one with the same content in a new block gets
    // this far. The text then shows that there is nothing to write.
    entry.isWritten = entry.onDisk == text;
    if (entry.isWritten)
        return;

    const fs::path file = fileOf(entry.account.actor.id);
    // After a failure `onDisk` keeps the old text and `isWritten` is false, so the next commit
    // tries again even if the account is the same.
    entry.isWritten = writeWhole(file, text);
    if (entry.isWritten)
        entry.onDisk = std::move(text);
    else
        m_journal.log(fmt::format("{} cannot be written", file.string()));
}

fs::path AccountStore::fileOf(std::uint64_t actorId) const
{
    return m_directory / fmt::format("{}.json", actorId);
}

SharedStates::SharedStates(fs::path file, const Journal& journal) : m_file(std::move(file)), m_journal(journal)
{
    std::error_code error;
    if (m_file.empty() || !fs::exists(m_file, error))
        return;
    try {
        Archive::load(readWhole(m_file), m_states);
    } catch (const std::exception& failure) {
        m_journal.log(fmt::format("{} is damaged and is passed over: {}", m_file.string(), failure.what()));
    }
}

Saved SharedStates::find(const std::string& name) const
{
    const auto state = m_states.find(name);
    return state == m_states.end() ? nullptr : state->second;
}

void SharedStates::commit(const std::map<std::string, Saved>& changed)
{
    bool isNew = false;
    // The call stands left of `||` so that it runs for every state; the other way round, the first
    // change would keep the later ones from being stored.
    for (const auto& [name, saved] : changed)
        isNew = keepUnlessChanged(m_states[name], saved) || isNew;
    if (!isNew || m_file.empty())
        return;
    if (!writeWhole(m_file, textOf(*Archive::save(m_states))))
        m_journal.log(fmt::format("{} cannot be written", m_file.string()));
}

} // namespace standin
