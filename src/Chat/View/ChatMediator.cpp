#include "Chat/View/ChatMediator.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/View/Component/ChatLayer.h"
#include "Chat/View/Component/ChatTableViewMgr.h"
#include "Common/UI/Chat/ChatEmojiLayer.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SpendGuard.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "net/service/NetRequest.h"
#include "proto/chat.h"
#include "proto/goods.h"

using namespace qv_proto;

namespace {

/// The channel that each tab of the screen keeps in `ChatProxy::curChannel`.
constexpr int kTabChannels[] = {CHANNEL_WORLD, CHANNEL_NATION, CHANNEL_GUILD, CHANNEL_SYSTEM};
constexpr int kFlowerRankingSize = 10;

} // namespace

ChatMediator::ChatMediator()
{
    on(ChatNotifications::SHOW_CHAT, &ChatMediator::showChat);
    on(ChatNotifications::CHAT_SUBMIT, &ChatMediator::chatSubmit);
    forward(ChatNotifications::RECIEVE_CHAT_MESSAGE, m_chatLayer, [](ChatLayer& chat, const mvc::Notification& news) {
        const auto* message = news.body<ChatMessage>();
        if (!message || !chat.tableManager())
            return;
        if (message->isLamp && !message->showInWorld && proxy<ChatProxy>().curChannel == CHANNEL_WORLD)
            return;
        chat.tableManager()->addNewChat(*message);
    });
    forward(ChatNotifications::CHANGE_CHAT_CHANNEL, m_chatLayer,
            [this](ChatLayer&, const mvc::Notification& news) { changeChatChannel(news.number()); });
    forward(ChatNotifications::SHOW_CACHE_MSG, m_chatLayer,
            [this](ChatLayer&) { _showCacheChat(proxy<ChatProxy>().curChannel); });
    forward(ChatNotifications::SPEAKER_COUNT_CHANGE, m_chatLayer, [](ChatLayer& chat) {
        const auto& model = proxy<ChatProxy>();
        const Goods horns{.ptt_id = GoodsId::kHorn, .count = model.speakerCount};
        mvc::send(ModuleNames::HOME, HomeNotifications::UPDATE_GOODS_ITEM_INFO, horns);
        chat.setSpeakerCount(model.freeSpeakerCount, model.speakerCount, model.bigSpeakerCount);
    });
    forward(ChatNotifications::CHAT_SENDER_PLAYER_INFO_ACK, m_chatLayer,
            [](ChatLayer& chat, const mvc::Notification& news) {
                if (const auto* details = news.body<QueryPlayerExtraInfoAck>())
                    chat.setChatSenderPlayerInfo(*details);
            });
    forward(ChatNotifications::RECONNECT_COMPLETED, m_chatLayer, [](ChatLayer&) {
        // As on opening: the world tab enters the world's channels, another tab its own.
        auto& chat = proxy<ChatProxy>();
        chat.chatOpen = true;
        if (chat.curChannel == CHANNEL_WORLD)
            chat.enterWorldChannels();
        else
            chat.enterChannel(chat.curChannel);
    });
    forward(ChatNotifications::PREV_MESSAGE_REFRESH, m_chatLayer, [](ChatLayer& chat) {
        if (chat.tableManager())
            chat.tableManager()->setLoadPrevMessageCompleted(
                proxy<ChatProxy>().getMessageInChannel(proxy<ChatProxy>().curChannel));
    });
    forward(ChatNotifications::REFRESH_FLOWER_SENDERS, m_chatLayer, [](ChatLayer& chat, const mvc::Notification& news) {
        if (const auto* history = news.body<FlowerHistoryVO>(); history && chat.tableManager())
            chat.tableManager()->refreshFlowerSender(*history);
    });
}

engine::Ref<ChatLayer> ChatMediator::loadChatLayer()
{
    return readLayout<ChatLayer, SystemNoticeLayer, ScrollBarLayer, ChatEmojiLayer, HintBubble>(ChatLayer::kLayoutFile);
}

void ChatMediator::showChat(const mvc::Notification& notification)
{
    auto& chat = proxy<ChatProxy>();
    chat.curChannel = notification.number(int{CHANNEL_WORLD});
    const engine::Ref<ChatLayer> screen = loadChatLayer();
    if (!screen)
        return;
    m_chatLayer = screen;
    screen->exited.connect(this, [this, exiting = screen.get()] { _onChatLayerExit(exiting); });
    changeScene(screen, ChatLayer::kLayoutFile);
    chat.chatOpen = true;
    if (chat.curChannel == CHANNEL_WORLD)
        chat.enterWorldChannels();
    else
        chat.enterChannel(chat.curChannel);
    screen->setInputEnable(chat.curChannel != CHANNEL_SYSTEM);
    screen->checkHasNation();
    screen->checkHasGuild();
}

void ChatMediator::_onChatLayerExit(ChatLayer* exiting)
{
    // A new chat screen may have opened before the old one left.
    if (m_chatLayer.get() != exiting)
        return;
    m_chatLayer = nullptr;
    auto& chat = proxy<ChatProxy>();
    chat.chatOpen = false;
    ChatProxy::quitAllChannel();
    chat.playingVoiceId = 0;
}

void ChatMediator::chatSubmit(const mvc::Notification& notification)
{
    const auto screen = m_chatLayer.lock();
    if (!screen)
        return;
    const int current = proxy<ChatProxy>().curChannel;
    int channel = current;
    if (screen->isBigSpeakSelected() && current == CHANNEL_WORLD)
        channel = CHANNEL_WORLD_SPEAKER;
    else if (screen->isBigSpeakSelected() && current == CHANNEL_NATION)
        channel = CHANNEL_NATION_SPEAKER;
    const std::string text = notification.text();
    const auto sending = [channel, &text] {
        return NetRequest::sendChatMessageReq(static_cast<std::uint8_t>(channel), text);
    };
    // A loudspeaker costs a horn: a second tap waits for the first's answer.
    if (channel == CHANNEL_WORLD_SPEAKER || channel == CHANNEL_NATION_SPEAKER)
        m_loudspeaking.send<SendMessageReq, SendMessageAck>(sending);
    else
        sending();
}

void ChatMediator::changeChatChannel(int tab)
{
    engine::logDebug("tabId = {}", tab);
    auto& chat = proxy<ChatProxy>();
    const auto screen = m_chatLayer.lock();
    switch (tab) {
    case ChatLayer::kWorldTab: chat.enterWorldChannels(); break;
    case ChatLayer::kNationTab:
        ChatProxy::quitAllChannel();
        chat.enterChannel(CHANNEL_NATION);
        chat.readNationChannelMsg();
        break;
    case ChatLayer::kGuildTab:
    case ChatLayer::kSystemTab:
        ChatProxy::quitAllChannel();
        chat.enterChannel(kTabChannels[tab]);
        break;
    case ChatLayer::kFlowerTab:
        ChatProxy::quitAllChannel();
        NetRequest::sendGetFlowerStatReq(PlayerProxy::ACTOR_ID);
        NetRequest::sendGetFlowerTopTenReq(0, kFlowerRankingSize);
        return;
    default: return;
    }
    chat.curChannel = kTabChannels[tab];
    if (screen)
        screen->setInputEnable(chat.curChannel != CHANNEL_SYSTEM);
}

void ChatMediator::_showCacheChat(int channel)
{
    const auto screen = m_chatLayer.lock();
    if (!screen || !screen->tableManager())
        return;
    screen->tableManager()->clearChat();
    screen->tableManager()->showChat(proxy<ChatProxy>().getMessageInChannel(channel), true);
}
