#pragma once

#include "engine/base/Singleton.h"
#include "mvc/Notification.h"

#include <variant>

/// How to open a page again: the notification to send, on which facade, with what body.
struct PageReturnData {
    std::string m_moduleKey;
    std::string m_notification;
    /// The body: none, a number, or an object that the stack keeps alive.
    std::variant<std::monostate, std::int64_t, engine::Ref<engine::Object>> m_param;
};

/// The pages that "back" returns to. A screen pushes itself before it opens another.
class PageStackManager : public engine::Singleton<PageStackManager> {
public:
    static constexpr std::size_t kCapacity = 11;

    /// Replaces the top entry if that is the same page, or if the stack is full.
    void pushPage(PageReturnData page);
    /// Opens the top page and then drops it; with none, goes home.
    void popPage();
    /// Drops the top entry if it is this page, and says whether it did.
    bool checkPage(std::string_view notification);
    void clearStack() { m_pages.clear(); }

    std::size_t size() const { return m_pages.size(); }

private:
    std::vector<std::shared_ptr<const PageReturnData>> m_pages;
};
