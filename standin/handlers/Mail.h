#pragma once

#include "proto/mail.h"
#include "standin/Feature.h"

namespace standin {

/// A player's mailbox: ordinary mail and battle reports, newest last.
struct Mailbox {
    static constexpr auto kName = "mail";
    static constexpr std::size_t kMostMails = 60; ///< of each kind; the oldest goes first

    std::vector<qv_proto::MailFullStruct> mails;
    std::uint64_t lastId = 0;
    bool welcomed = false; ///< has had the letters of a first login

    void fields(Archive& archive) { archive("mails", mails)("lastId", lastId)("welcomed", welcomed); }
};

/// Writes a report of a lost fight into the loser's box and tells them, if they are connected. `brType` is a
/// `qv_proto::BattleReportType`; a robbery names the fragment taken.
void reportLostBattle(Call& call, Account& loser, int brType, std::uint64_t winner, std::uint32_t fragment = 0);

/// Writes a letter with an attachment into another player's box and tells them, if they are connected.
void sendLetter(Call& call, Account& whom, std::string_view subject, std::string_view body, int attachType, int id,
                int count);

} // namespace standin
