#pragma once

#include "Main/Controller/ReplyCommand.h"
#include "proto/mail.h"

/// A page of the mailbox. A full page asks for the next of the same kind while the mail screen is open.
class GetMailListAckCMD : public ReplyCommand<qv_proto::GetMailListAck> {
    void onSuccess(const qv_proto::GetMailListAck& ack) override;
};

/// An attachment taken: the mail is read, and what it held is credited and shown.
class GetMailAttachAckCMD : public ReplyCommand<qv_proto::GetMailAttachAck> {
    void onSuccess(const qv_proto::GetMailAttachAck& ack) override;
};

class DeleteMailAckCMD : public ReplyCommand<qv_proto::DeleteMailAck> {
    void onSuccess(const qv_proto::DeleteMailAck& ack) override;
};

/// A mail read, with a reward for reading it, if it has one.
class ReadMailAckCMD : public ReplyCommand<qv_proto::ReadMailAck> {
    void onSuccess(const qv_proto::ReadMailAck& ack) override;
};

/// A new mail has come; it is fetched with the next opening of its list.
class HasNewMailAckCMD : public ReplyCommand<qv_proto::HasNewMailAck> {
    void onSuccess(const qv_proto::HasNewMailAck& ack) override;
};

class UnreadMailCountACKCMD : public ReplyCommand<qv_proto::UnreadMailCountAck> {
    void onSuccess(const qv_proto::UnreadMailCountAck& ack) override;
};

namespace MailHints {
inline constexpr const char* kMail = "mailNew";
inline constexpr const char* kReports = "mailBrNew";
} // namespace MailHints
