#pragma once

#include "standin/Journal.h"
#include "standin/game/Account.h"

namespace standin {

/// Every account, each saved as one JSON file that a person may edit while the server is down.
class AccountStore {
public:
    /// Without a directory nothing is saved. A damaged file is logged, and left as it is.
    AccountStore(std::filesystem::path directory, const Journal& journal);

    const Account* find(const std::string& openId) const;
    /// An empty account with an actor id of its own. It is known from its first `commit` on.
    Account blank(const std::string& openId) const;
    void commit(Account account);

private:
    void load(const std::filesystem::path& file);
    std::filesystem::path fileOf(std::uint64_t actorId) const;

    struct Entry {
        Account account;
        Saved onDisk;
    };

    std::filesystem::path m_directory;
    const Journal& m_journal;
    std::map<std::string, Entry> m_entries;
};

} // namespace standin
