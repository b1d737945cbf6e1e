#pragma once

#include "mvc/Roles.h"
#include "proto/Codes.h"
#include "proto/mail.h"

#include <optional>

/// The pages of the mailbox that have been fetched: ordinary mail and battle reports. Queries work on the kind shown.
///
/// Pages come in a chain while the mail screen is open: each full page asks for the next. Replies arrive in the order
/// of the requests, so the pages still owed when the lists are cleared are known by their count and dropped.
class MailProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "MailProxy";
    static constexpr int kPageSize = 5;
    /// The last start index of a page; the screen counts out of 60.
    static constexpr int kLastPageStart = 58;

    static bool isReport(int mailType) { return mailType == qv_proto::MAIL_TYPE_BATTLE_REPORT; }

    int getMailListSize() { return static_cast<int>(listOf(m_mailType).size()); }
    /// Null outside the list.
    qv_proto::MailFullStruct* getMail(int index);
    /// In either list; null if neither holds it.
    qv_proto::MailFullStruct* findMail(std::uint64_t rid);
    /// Appends each mail to the list of its own kind.
    void updateMailData(const qv_proto::GetMailListAck& ack);
    void deleteMail(std::uint64_t rid);
    void clear();
    /// Shows ordinary mail, or battle reports for kind 4.
    void setMailType(int mailType) { m_mailType = isReport(mailType) ? qv_proto::MAIL_TYPE_BATTLE_REPORT : 0; }

    /// Asks for the page of that kind that starts at `start`, and notes it as owed.
    void requestPage(int mailType, int start);
    /// A page has come. False if it was asked for before the lists were last cleared: then it counts for nothing.
    bool takePageReply(int mailType);
    /// The start of the page after the one that has just come for that kind, or nothing when the chain ends there.
    std::optional<int> nextPageStart(int mailType, int mailsInPage) const;

    /// Marks a mail of either list read. The kind of the mail if it was unread, else nothing.
    std::optional<int> markRead(std::uint64_t rid);

    int m_mailType = qv_proto::MAIL_TYPE_NORMAL; ///< The kind shown.
    /// Where the last page asked for begins, for each kind.
    int m_mailIndex = 0;
    int m_brMailIndex = 0;

private:
    struct Owed {
        int pages = 0;      ///< asked for and not yet come
        int stalePages = 0; ///< of those, asked for before the last clear()
    };

    std::vector<qv_proto::MailFullStruct>& listOf(int mailType);
    Owed& owedOf(int mailType) { return m_owed[isReport(mailType) ? 1 : 0]; }

    std::vector<qv_proto::MailFullStruct> m_mailList;
    std::vector<qv_proto::MailFullStruct> m_brMailList;
    std::array<Owed, 2> m_owed;
};
