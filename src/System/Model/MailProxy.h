#pragma once

#include "mvc/Roles.h"
#include "proto/Codes.h"
#include "proto/mail.h"

/// The pages of the mailbox that have been fetched: ordinary mail and battle reports. Queries work on the kind shown.
class MailProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "MailProxy";

    int getMailListSize() { return static_cast<int>(listOf(m_mailType).size()); }
    /// Null outside the list.
    qv_proto::MailFullStruct* getMail(int index);
    /// Appends each mail to the list of its own kind.
    void updateMailData(const qv_proto::GetMailListAck& ack);
    void deleteMail(std::uint64_t rid);
    void clear();

    int m_mailType = qv_proto::MAIL_TYPE_NORMAL; ///< The kind shown.
    /// Where the last page asked for begins, for each kind.
    int m_mailIndex = 0;
    int m_brMailIndex = 0;

private:
    std::vector<qv_proto::MailFullStruct>& listOf(int mailType);

    std::vector<qv_proto::MailFullStruct> m_mailList;
    std::vector<qv_proto::MailFullStruct> m_brMailList;
};
