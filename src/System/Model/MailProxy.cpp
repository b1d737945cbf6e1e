#include "System/Model/MailProxy.h"

#include "Common/Util/Find.h"
#include "engine/base/Log.h"

using namespace qv_proto;

MailFullStruct* MailProxy::getMail(int index)
{
    return elementAt(listOf(m_mailType), index);
}

void MailProxy::updateMailData(const GetMailListAck& ack)
{
    for (const MailFullStruct& mail : ack.each_mail_list())
        listOf(mail.mail_type).push_back(mail);
}

void MailProxy::deleteMail(std::uint64_t rid)
{
    if (eraseFirst(listOf(m_mailType), [rid](const auto& mail) { return mail.mail_rid == rid; }))
        engine::logDebug("delete mail {}", rid);
}

void MailProxy::clear()
{
    m_mailIndex = m_brMailIndex = 0;
    m_mailList.clear();
    m_brMailList.clear();
}

std::vector<MailFullStruct>& MailProxy::listOf(int mailType)
{
    return mailType == MAIL_TYPE_BATTLE_REPORT ? m_brMailList : m_mailList;
}
