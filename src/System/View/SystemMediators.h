#pragma once

#include "mvc/Roles.h"

class GetItemInfoLayer;
class ShareLayer;
class ShareSelectCardLayer;

/// Shows what the player obtains, and leads the player through a share. All that comes while the popup is open joins
/// it.
class SystemUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SystemUIMediator";

    SystemUIMediator();

    /// The share screen that the service's answer goes to, or null.
    ShareLayer* shareLayer() const { return m_share.get(); }

private:
    void showGetItemInfo(const mvc::Notification& notification);
    void checkShare();
    void showShare(const mvc::Notification& notification);
    void onShareResult(const mvc::Notification& notification);
    void showShareSuccess();
    void showInvitationShare();
    void showShareSelectCard();
    void onChooserButton(std::string_view button);

    engine::Weak<GetItemInfoLayer> m_getItemInfo;
    engine::Weak<ShareLayer> m_share;
    engine::Weak<ShareSelectCardLayer> m_shareSelect;
};

/// Explains a gift package for any screen that asks.
class GiftDetailUIMeditor : public mvc::Mediator {
public:
    static constexpr const char* NAME = "GiftDetailUIMeditor";

    GiftDetailUIMeditor();
};
