#pragma once

#include "Common/UI/SpendGuard.h"
#include "mvc/Roles.h"

class ChatLayer;

/// Opens the chat screen, enters and quits the channels of its tabs, sends what is typed, and passes what arrives on
/// to the screen while it is open.
class ChatMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "ChatMediator";

    ChatMediator();

    /// Null while the chat screen is not there.
    ChatLayer* chatLayer() const { return m_chatLayer; }
    engine::Ref<ChatLayer> loadChatLayer();

private:
    void showChat(const mvc::Notification& notification);
    void changeChatChannel(int tab);
    void chatSubmit(const mvc::Notification& notification);
    void _onChatLayerExit(ChatLayer* exiting);
    void _showCacheChat(int channel);

    engine::Weak<ChatLayer> m_chatLayer;
    SpendGuard m_loudspeaking;
};
