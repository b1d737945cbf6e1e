/*
 * Connects chat notifications to the chat screen, the flower windows and the flower ranking, and
 * passes the player's choices on to ChatProxy and the network. The windows are held by references
 * that can turn empty, so a handler locks one before using it. The selected tab lives in
 * ChatProxy::curChannel, which decides which channels are entered, where a text is sent and what
 * is listed. Opening the screen enters channels, switching tabs changes them, and the exit of the
 * noted screen leaves them all.
 */
#include "Chat/View/ChatMediator.h"

#include "Chat/ChatNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Chat/View/Component/ChatLayer.h"
#include "Chat/View/Component/ChatTableViewMgr.h"
#include "Chat/View/Component/SendFlowerLayer.h"
#include "Chat/View/Component/TopFlowerLayer.h"
#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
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
#include "System/Model/VIPProxy.h"
#include "net/service/NetRequest.h"
#include "proto/chat.h"
#include "proto/goods.h"

using namespace qv_proto;

namespace {

/// The channel that each tab of the screen keeps in `ChatProxy::curChannel`.
constexpr int kTabChannels[] = {CHANNEL_WORLD, CHANNEL_NATION, CHANNEL_GUILD, CHANNEL_SYSTEM};
constexpr int kFlowerRankingSize = 10;
constexpr int kFlowerMallRow = 62;
// Either this level or the VIP level below is enough: level 5 with VIP 1 may send flowers, level
// 19 with VIP 0 may not.
constexpr int kFlowersFromLevel = 20;
constexpr int kFlowersFromVip = 1;

} // namespace

ChatMediator::ChatMediator()
{
    on(ChatNotifications::SHOW_CHAT, &ChatMediator::showChat);
    on(ChatNotifications::CHAT_SUBMIT, &ChatMediator::chatSubmit);
    forward(ChatNotifications::RECIEVE_CHAT_MESSAGE, m_chatLayer, [](ChatLayer& chat, const mvc::Notification& news) {
        const auto* message = news.body<ChatMessage>();
        if (!message || !chat.tableManager())
            return;
        // Announcements not meant for world chat are kept off the world tab only; on another tab
        // they are passed on to the table.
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
    // Two windows use the same answer and either may be open without the other, so each is looked
    // up by itself.
    on(ChatNotifications::CHAT_SENDER_PLAYER_INFO_ACK, [this](const mvc::Notification& news) {
        const auto* details = news.body<QueryPlayerExtraInfoAck>();
        if (!details)
            return;
        if (const auto chat = m_chatLayer.lock())
            chat->setChatSenderPlayerInfo(*details);
        if (const auto window = m_sendFlowerLayer.lock())
            window->setPlayerInfo(static_cast<std::uint32_t>(details->avatar), false);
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
    // The table gets the tab's whole list again, not just the added page.
    forward(ChatNotifications::PREV_MESSAGE_REFRESH, m_chatLayer, [](ChatLayer& chat) {
        if (chat.tableManager())
            chat.tableManager()->setLoadPrevMessageCompleted(
                proxy<ChatProxy>().getMessageInChannel(proxy<ChatProxy>().curChannel));
    });
    on(ChatNotifications::SHOW_SEND_FLOWER_LAYER, &ChatMediator::showSendFlowerLayer);
    on(ChatNotifications::HIDE_SEND_FLOWER_LAYER, [this](const mvc::Notification& news) {
        // Only the window that is noted here: another may have closed late.
        if (const auto window = m_sendFlowerLayer.lock(); window && news.body<SendFlowerLayer>() == window.get())
            m_sendFlowerLayer = nullptr;
    });
    on(ChatNotifications::SEND_FLOWER_ACK, [this](const mvc::Notification& news) {
        // No body becomes nullopt and a body becomes its text, so the window can tell an empty
        // text from none.
        if (const auto window = m_sendFlowerLayer.lock())
            window->sendFlowerDone(news.hasBody() ? std::optional<std::string>(news.text()) : std::nullopt);
    });
    on(ChatNotifications::SHOW_TOP_FLOWER_REWARD_LAYER,
       [this](const mvc::Notification&) { openOnce(m_topFlowerRewardLayer, &TopFlowerRewardLayer::createLayer); });
    // As with the flower window, the sender is compared with the noted window, so a late close
    // cannot drop its successor.
    on(ChatNotifications::HIDE_TOP_FLOWER_REWARD_LAYER, [this](const mvc::Notification& news) {
        if (const auto window = m_topFlowerRewardLayer.lock();
            window && news.body<TopFlowerRewardLayer>() == window.get())
            m_topFlowerRewardLayer = nullptr;
    });
    forward(ChatNotifications::REFRESH_TOP_FLOWER_LAYER, m_topFlowerLayer, &TopFlowerLayer::refreshUI);
    forward(ChatNotifications::REFRESH_TOP_FLOWER_DATA, m_topFlowerLayer, &TopFlowerLayer::refreshData);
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
    // Noted before the scene changes: if an older chat screen exits during the change,
    // _onChatLayerExit already finds the new one here and leaves the channels alone.
    m_chatLayer = screen;
    // The lambda keeps a bare pointer, used only for comparison. A counted reference held by the
    // screen's own signal would keep the screen alive.
    screen->exited.connect(this, [this, exiting = screen.get()] { _onChatLayerExit(exiting); });
    changeScene(screen, ChatLayer::kLayoutFile);
    chat.chatOpen = true;
    if (chat.curChannel == CHANNEL_WORLD)
        chat.enterWorldChannels();
    else
        chat.enterChannel(chat.curChannel);
    // The system tab can be read but not written to.
    screen->setInputEnable(chat.curChannel != CHANNEL_SYSTEM);
    screen->checkHasNation();
    screen->checkHasGuild();
}

// Suppose screen B is noted while A is still leaving: A differs from m_chatLayer, so its exit ends
// at the check, B's channels stay entered and chatOpen stays true. Only the noted screen's exit
// closes the chat.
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
    // The loudspeaker applies to the world and nation tabs only. Selected on the nation tab, it
    // turns CHANNEL_NATION into CHANNEL_NATION_SPEAKER; on the guild tab the selection has no
    // effect and the text goes out as guild chat.
    int channel = current;
    if (screen->isBigSpeakSelected() && current == CHANNEL_WORLD)
        channel = CHANNEL_WORLD_SPEAKER;
    else if (screen->isBigSpeakSelected() && current == CHANNEL_NATION)
        channel = CHANNEL_NATION_SPEAKER;
    const std::string text = notification.text();
    // The text is captured by reference, so this must be called before the method returns.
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
        // The former tab's channels are left before the new one is entered; in the other order
        // quitAllChannel would leave the new one as well.
        ChatProxy::quitAllChannel();
        chat.enterChannel(CHANNEL_NATION);
        chat.readNationChannelMsg();
        break;
    case ChatLayer::kGuildTab:
    case ChatLayer::kSystemTab:
        ChatProxy::quitAllChannel();
        // The tab number is also the index into kTabChannels, so that table has to keep the order
        // of ChatLayer's tabs.
        chat.enterChannel(kTabChannels[tab]);
        break;
    case ChatLayer::kFlowerTab:
        ChatProxy::quitAllChannel();
        NetRequest::sendGetFlowerStatReq(PlayerProxy::ACTOR_ID);
        NetRequest::sendGetFlowerTopTenReq(0, kFlowerRankingSize);
        _showTopFlowerLayer();
        // The ranking is no channel: returning here leaves curChannel at the last chat tab and the
        // input as it was.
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
    // Emptied first, since the list that follows holds the whole tab again and its messages would
    // otherwise show twice.
    screen->tableManager()->clearChat();
    screen->tableManager()->showChat(proxy<ChatProxy>().getMessageInChannel(channel), true);
}

void ChatMediator::_showTopFlowerLayer()
{
    if (const auto old = m_topFlowerLayer.lock(); old && old->isRunning())
        old->removeFromParent();
    const auto screen = TopFlowerLayer::createLayer();
    if (!screen)
        return;
    m_topFlowerLayer = screen;
    changeScene(screen, TopFlowerLayer::kLayoutFile);
}

void ChatMediator::showSendFlowerLayer(const mvc::Notification& notification)
{
    const auto* speaker = notification.body<ChatMessage>();
    const auto* mallRow = configTable<MallConfigManager>().GetConfigData(kFlowerMallRow);
    if (!speaker || !mallRow)
        return;
    if (proxy<VIPProxy>().m_vipLevel < kFlowersFromVip && proxy<PlayerProxy>().player().getLv() < kFlowersFromLevel) {
        // A missing text makes the refusal silent; the window stays shut either way.
        if (StringSetting::instance().hasString("flowerSenderErrorTips", "chat"))
            floatRefusal(tr("flowerSenderErrorTips", "chat"));
        return;
    }
    // One window at a time: a second tap on a flower waits for the first window to close.
    if (const auto open = m_sendFlowerLayer.lock(); open && open->parent())
        return;
    const auto window = SendFlowerLayer::createLayer(speaker->senderId, speaker->senderName, *mallRow);
    if (!window)
        return;
    // Noted before opening, since the close, the server's answer and the player's details all
    // reach the window through this reference.
    m_sendFlowerLayer = window;
    window->open(false);
}
