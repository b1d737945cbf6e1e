/*
 * Holds the fetched mail in two lists and keeps account of the pages still to come.
 * `requestPage()` and `takePageReply()` count the same debt up and down, so each reply must be
 * taken exactly once; otherwise an old page could pass for a new one.
 */
#include "System/Model/MailProxy.h"

#include "Common/Util/Find.h"
#include "engine/base/Log.h"
#include "net/service/NetRequest.h"

using namespace qv_proto;

MailFullStruct* MailProxy::getMail(int index)
{
    return elementAt(listOf(m_mailType), index);
}

MailFullStruct* MailProxy::findMail(std::uint64_t rid)
{
    // The pointer leads into a vector, so it must not be kept across `updateMailData()`,
    // `deleteMail()` or `clear()`.
    for (auto* list : {&m_mailList, &m_brMailList})
        for (MailFullStruct& mail : *list)
            if (mail.mail_rid == rid)
                return &mail;
    return nullptr;
}

void MailProxy::updateMailData(const GetMailListAck& ack)
{
    for (const MailFullStruct& mail : ack.each_mail_list())
        listOf(mail.mail_type).push_back(mail);
}

void MailProxy::deleteMail(std::uint64_t rid)
{
    // Only the list of the kind shown is searched.
    if (eraseFirst(listOf(m_mailType), [rid](const auto& mail) { return mail.mail_rid == rid; }))
        engine::logDebug("delete mail {}", rid);
}

void MailProxy::clear()
{
    m_mailIndex = m_brMailIndex = 0;
    m_mailList.clear();
    m_brMailList.clear();
    // With 2 pages owed, both become stale. If one more is then requested, the next two replies
    // are dropped and the third counts.
    for (Owed& owed : m_owed)
        owed.stalePages = owed.pages;
}

void MailProxy::requestPage(int mailType, int start)
{
    (isReport(mailType) ? m_brMailIndex : m_mailIndex) = start;
    const auto kind = static_cast<MAIL_TYPE>(isReport(mailType) ? MAIL_TYPE_BATTLE_REPORT : MAIL_TYPE_NORMAL);
    // A request that was not sent brings no reply, so counting it would shift the account.
    if (NetRequest::sendGetMailListReq(start, kPageSize, kind))
        ++owedOf(mailType).pages;
}

bool MailProxy::takePageReply(int mailType)
{
    Owed& owed = owedOf(mailType);
    owed.pages = std::max(owed.pages - 1, 0);
    if (owed.stalePages == 0)
        return true;
    --owed.stalePages;
    return false;
}

std::optional<int> MailProxy::nextPageStart(int mailType, int mailsInPage) const
{
    const int index = isReport(mailType) ? m_brMailIndex : m_mailIndex;
    // A short page is the last one: from start 10, five mails lead on to 15, three end the chain.
    if (index > kLastPageStart || mailsInPage != kPageSize)
        return std::nullopt;
    return index + kPageSize;
}

std::optional<int> MailProxy::markRead(std::uint64_t rid)
{
    MailFullStruct* mail = findMail(rid);
    // Mail already read gives nothing, so a caller sees each change from unread to read once.
    if (!mail || mail->is_read != 0)
        return std::nullopt;
    mail->is_read = 1;
    return int{mail->mail_type};
}

std::vector<MailFullStruct>& MailProxy::listOf(int mailType)
{
    return isReport(mailType) ? m_brMailList : m_mailList;
}
