/*
 * Remembers pages as notifications to send again, so that going back reopens a page by sending its
 * message.
 */
#include "Main/Model/PageStackManager.h"

#include "Home/HomeNotifications.h"
#include "Main/Game.h"

namespace {

mvc::Body bodyOf(const PageReturnData& page)
{
    if (const auto* number = std::get_if<std::int64_t>(&page.m_param))
        return *number;
    if (const auto* object = std::get_if<engine::Ref<engine::Object>>(&page.m_param))
        return *object;
    return {};
}

} // namespace

void PageStackManager::pushPage(PageReturnData page)
{
    // A page pushed twice in a row leaves one entry, with the newer parameter.
    checkPage(page.m_notification);
    // The newest entry makes room, so the oldest way back is kept.
    if (m_pages.size() >= kCapacity)
        m_pages.pop_back();
    m_pages.push_back(std::make_shared<PageReturnData>(std::move(page)));
}

void PageStackManager::popPage()
{
    if (m_pages.empty()) {
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
        return;
    }
    // The shared pointer keeps the entry alive during the send, and identifies it afterwards.
    const auto page = m_pages.back();
    mvc::send(page->m_moduleKey, page->m_notification, bodyOf(*page));
    // The page that opened may have dropped its own entry, pushed another or emptied the stack.
    std::erase(m_pages, page);
}

bool PageStackManager::checkPage(std::string_view notification)
{
    if (m_pages.empty() || m_pages.back()->m_notification != notification)
        return false;
    m_pages.pop_back();
    return true;
}
