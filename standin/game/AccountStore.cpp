#include "standin/game/AccountStore.h"

#include <fstream>
#include <json/json.h>

namespace fs = std::filesystem;

namespace standin {

constexpr std::uint64_t kFirstActorId = 10001;

AccountStore::AccountStore(fs::path directory, const Journal& journal)
    : m_directory(std::move(directory)), m_journal(journal)
{
    std::error_code absent;
    for (const fs::path& file : fs::directory_iterator(m_directory, absent)) {
        if (file.extension() == ".json")
            load(file);
    }
}

void AccountStore::load(const fs::path& file)
{
    try {
        auto saved = std::make_shared<Json::Value>();
        std::ifstream(file) >> *saved;
        Account account;
        Archive::load(saved, account);
        m_entries[account.openId] = {account, saved};
    } catch (const std::exception& error) {
        m_journal.log(fmt::format("{} is damaged and is passed over: {}", file.string(), error.what()));
    }
}

const Account* AccountStore::find(const std::string& openId) const
{
    const auto entry = m_entries.find(openId);
    return entry == m_entries.end() ? nullptr : &entry->second.account;
}

Account AccountStore::blank(const std::string& openId) const
{
    Account account{.openId = openId, .actor = {.id = kFirstActorId}};
    for (const auto& [_, entry] : m_entries)
        account.actor.id = std::max(account.actor.id, entry.account.actor.id + 1);
    for (std::error_code ignored; !m_directory.empty() && fs::exists(fileOf(account.actor.id), ignored);)
        ++account.actor.id;
    return account;
}

void AccountStore::commit(Account account)
{
    const Saved saved = Archive::save(account);
    Entry& entry = m_entries[account.openId];
    entry.account = std::move(account);
    if (m_directory.empty() || (entry.onDisk && *entry.onDisk == *saved))
        return;

    const fs::path file = fileOf(entry.account.actor.id), draft = fs::path(file).replace_extension("new");
    std::error_code error;
    fs::create_directories(m_directory, error);
    const bool written = !(std::ofstream(draft) << *saved << std::endl).fail();
    if (written)
        fs::rename(draft, file, error);
    if (written && !error)
        entry.onDisk = saved;
    else
        m_journal.log(fmt::format("{} cannot be written", file.string()));
}

fs::path AccountStore::fileOf(std::uint64_t actorId) const
{
    return m_directory / fmt::format("{}.json", actorId);
}

} // namespace standin
