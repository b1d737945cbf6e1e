#pragma once

#include "standin/Journal.h"
#include "standin/game/Account.h"

namespace standin {

inline constexpr std::uint64_t kFirstActorId = 10001;

/// Where the ids of an account's cards and equipment begin. Like a real server's records, no two accounts share one:
/// a phone keeps its marks on cards and equipment by id, for whoever signs in on it. Each account has 65535 ids, which
/// for the first 32767 accounts stay below 2^31, as the client's stored marks need.
constexpr std::uint32_t firstIdOf(std::uint64_t actorId)
{
    constexpr std::uint32_t kIdsPerAccount = 1u << 16;
    return static_cast<std::uint32_t>((actorId - kFirstActorId + 1) * kIdsPerAccount);
}

/// Every account, each saved as one JSON file that a person may edit while the server is down. An open id and an
/// actor id name one account each: of two files that claim the same, the second read is passed over.
class AccountStore {
public:
    /// Without a directory nothing is saved. A damaged file is logged, and left as it is.
    AccountStore(std::filesystem::path directory, const Journal& journal);

    const Account* find(const std::string& openId) const;
    const Account* findByActor(std::uint64_t actorId) const;
    /// The one with the lowest actor id, if several share the name. An empty name finds nobody.
    const Account* findByName(std::string_view name) const;
    /// Every account, by actor id. The pointers last until the next `commit`.
    std::vector<const Account*> all() const;

    /// An empty account with an actor id of its own: `wanted` if no account or file has it, else one above all; its
    /// cards and equipment take ids from `firstIdOf` it. It is known from its first `commit` on.
    Account blank(const std::string& openId, std::uint64_t wanted = 0) const;
    /// Refuses, with `std::logic_error`, an account that takes another's actor id.
    void commit(Account account);

private:
    void load(const std::filesystem::path& file);
    std::filesystem::path fileOf(std::uint64_t actorId) const;

    struct Entry {
        Account account;
        /// The file's text as last written or read: one block, rather than a tree of small ones made anew at each
        /// change, which would be left among the blocks of the moment.
        std::string onDisk;
        /// Whether the file holds `account`: false until its first write, and after one that failed.
        bool isWritten = false;
    };

    std::filesystem::path m_directory;
    const Journal& m_journal;
    std::map<std::string, Entry> m_entries; ///< by open id
    std::map<std::uint64_t, std::string> m_openIdByActor;
};

/// The states that belong to the world rather than to one account, such as a boss's hit points, saved together as
/// one JSON file by their names.
class SharedStates {
public:
    /// Without a file nothing is saved. A damaged file is logged, and left as it is until the next change.
    SharedStates(std::filesystem::path file, const Journal& journal);

    /// Null for a state that nobody has saved.
    Saved find(const std::string& name) const;
    void commit(const std::map<std::string, Saved>& changed);

private:
    std::filesystem::path m_file;
    const Journal& m_journal;
    std::map<std::string, Saved> m_states;
};

} // namespace standin
