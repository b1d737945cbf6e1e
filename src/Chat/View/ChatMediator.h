#pragma once

#include "Common/UI/SpendGuard.h"
#include "mvc/Roles.h"

class ChatLayer;
class SendFlowerLayer;
class TopFlowerLayer;
class TopFlowerRewardLayer;

/// Opens the chat screen, enters and quits the channels of its tabs, sends what is typed, and passes what arrives on
/// to the screen while it is open.
class ChatMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "ChatMediator";

    ChatMediator();

    /// Null while the chat screen is not there.
    ChatLayer* chatLayer() const { return m_chatLayer; }
    engine::Ref<ChatLayer> loadChatLayer();
    /// Null while no window for giving flowers is open.
    SendFlowerLayer* sendFlowerLayer() const { return m_sendFlowerLayer; }
    TopFlowerLayer* topFlowerLayer() const { return m_topFlowerLayer; }
    TopFlowerRewardLayer* topFlowerRewardLayer() const { return m_topFlowerRewardLayer; }

private:
    void showChat(const mvc::Notification& notification);
    void changeChatChannel(int tab);
    void chatSubmit(const mvc::Notification& notification);
    void _onChatLayerExit(ChatLayer* exiting);
    void _showCacheChat(int channel);
    void _showTopFlowerLayer();
    void showSendFlowerLayer(const mvc::Notification& notification);

    engine::Weak<ChatLayer> m_chatLayer;
    // Each window clears its own slot as it goes: a weak reference forgets a window that is gone.
    engine::Weak<SendFlowerLayer> m_sendFlowerLayer;
    engine::Weak<TopFlowerLayer> m_topFlowerLayer;
    engine::Weak<TopFlowerRewardLayer> m_topFlowerRewardLayer;
    SpendGuard m_loudspeaking;
};
