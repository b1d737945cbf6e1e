/*
 * Runs the nation war's battle screen: the map, the buttons, the countdowns, the kill feed and the
 * nation chat. The layout binds widgets and taps to this layer, and entering it builds the map,
 * restores what the shared proxies remember and joins the chat room. Taps mostly become net
 * requests or module messages, and the methods that redraw the field, gauges and feeds read their
 * results back from those proxies. Flags for joining, chatting, being kicked and counting down
 * live there, so they outlast the screen. Leaving ends each countdown, because their callbacks
 * point into this layer.
 */
#include "NationFight/View/Layer/NationFightLayer.h"

#include "Active/ActiveNotifications.h"
#include "Chat/Model/ChatProxy.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Chat/ChatEditBoxInputBar.h"
#include "Common/UI/Chat/ChatSentence.h"
#include "Common/UI/Chat/RichLine.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/OneLineText.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Common/Util/SoundRecorder.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "engine/base/Clock.h"
#include "engine/base/Utf8.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"
#include "proto/chat.h"

using namespace engine;
using Notify = NationFightNotifications;

namespace {

constexpr auto kTexts = "nationFight";
constexpr std::uint8_t kNationChannel = qv_proto::CHANNEL_NATION;
constexpr std::uint8_t kNationChatPage = 5;
constexpr std::uint8_t kTextMessage = 1;
constexpr float kLocateSeconds = 0.5f;
// A gauge's child nodes carry the tags 1 to 10, one for each segment that setGauge switches.
constexpr int kGaugeSegments = 10;
constexpr float kNameGap = 30, kBytePitch = 6;
constexpr auto kNoTime = "--:--";
const Color kOwnName{0, 255, 0}, kOfficialName{255, 0, 0}, kOtherName{0, 0, 255};
// Larger values are drawn on top: the map lies lowest, then frames and controls, the countdown
// texts, the two feeds, and the curtain over them.
enum Depth : int { kMapZ = 5, kFrameZ = 7, kCountZ = 10, kFeedZ = 20, kCurtainZ = 30 };

NationFightProxy& war()
{
    return proxy<NationFightProxy>();
}

PlayerProxy& me()
{
    return proxy<PlayerProxy>();
}

/// Seconds on the server's clock, which the round's times are told in.
std::int64_t serverNow()
{
    return Clock::instance().now() + me().m_serverTimeOffset;
}

// Null nodes are skipped, so a widget that may be absent can stand in the list. Direct setVisible
// calls elsewhere have no such guard and need the widget to exist.
void showAll(std::initializer_list<Node*> nodes, bool visible)
{
    for (Node* node : nodes)
        if (node)
            node->setVisible(visible);
}

/// The plate under a sender's name, as wide as the name and a little more, or none.
void showNamePlate(Node& plate, const Label& name, bool shown)
{
    // The name must already have its final text, anchor and position, since the plate is laid out
    // from them. A name 80 wide gets a plate 86 wide that begins 3 to its left; the plate's height
    // is kept.
    constexpr float kPlateMargin = 3;
    plate.setVisible(shown);
    plate.setPosition(name.position() - Vec2{kPlateMargin, 0});
    plate.setContentSize({name.contentSize().width + 2 * kPlateMargin, plate.contentSize().height});
}

void leaveForHub()
{
    // Nothing returns to this field but through the hub's page, which reads the ground again: it goes with the change.
    const std::array<std::string, 1> ground{GameMap::kGround};
    TextureCache::instance().forgetAtNextChange(ground);
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_ACTIVE_LAYER);
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_NATION_FIGHT_LAYER);
}

/// Ends a countdown before it is dropped, so that a replaced one calls nothing.
void endCountDown(Ref<CountDownHelper>& countDown)
{
    if (countDown)
        countDown->end();
    countDown = nullptr;
}

} // namespace

// Returns null when the layout can't be read, and then lowers the open flag again so that nothing
// takes the screen for shown. On success the ground, unit and marker pictures are kept in the new
// screen's own members.
Ref<NationFightLayer> NationFightLayer::Create()
{
    // Raised before the layout is read, so whatever runs during the reading already finds the war
    // screen marked as open.
    war().m_warScreenOpen = true;
    auto screen = readLayout<NationFightLayer>(kLayout);
    if (!screen) {
        war().m_warScreenOpen = false;
        return nullptr;
    }
    screen->m_ground = TextureCache::instance().load(GameMap::kGround);
    for (const std::string& picture : GameMap::ownUnitPictures())
        screen->m_ownUnitPictures.emplace_back(TextureCache::instance().load(picture));
    screen->m_markerPictures = make<PicturePreload>();
    screen->m_markerPictures->load(GameMap::markerPictures(), {}, 1);
    return screen;
}

NationFightLayer::NationFightLayer()
{
    enableTouches(kScreenPriority, false);
}

NationFightLayer::~NationFightLayer() = default;

// The strings must match the names in the layout exactly. A name with braces fills a numbered
// array whose entries belong together by index: row, killer and victim in the kill feed, and line,
// name, content and plate in the chat.
void NationFightLayer::bind(Binder& layout)
{
    layout.member("cdKuang", m_cdKuang);
    layout.member("countTimeLabel", m_countTimeLabel);
    layout.member("countTimeLabelTip", m_countTimeLabelTip);
    layout.member("clearCdButton", m_clearCdButton);
    layout.member("cdKuangDead", m_cdKuangDead);
    layout.member("countTimeLabelDead", m_countTimeLabelDead);
    layout.member("countTimeLabelDeadTip", m_countTimeLabelDeadTip);
    layout.member("clearCdButtonDead", m_clearCdButtonDead);
    layout.member("startBtn", m_startBtn);
    layout.member("endBtn", m_endBtn);
    layout.member("guanliBtn", m_guanliBtn);
    layout.member("locateBtn", m_locateBtn);
    layout.member("infoBtn", m_infoBtn);
    layout.member("observeBtn", m_observeBtn);
    layout.member("hasStarted", m_hasStarted);
    layout.member("notStarted", m_notStarted);
    layout.member("paidui_tip", m_paiduiTip);
    layout.member("player_num", m_playerNum);
    layout.member("card_total_hp", m_cardTotalHp);
    layout.member("avatar_hp", m_avatarHp);
    layout.member("m_countDown", m_countDownLabel);
    layout.member("roundCaption", m_roundCaption);
    layout.member("startChatBtn", m_startChatBtn);
    layout.member("endChatBtn", m_endChatBtn);
    layout.member("pressButton", m_pressButton);
    layout.member("sendButton", m_sendButton);
    layout.member("faceButton", m_faceButton);
    layout.member("voiceButton", m_voiceButton);
    layout.member("buttonKey", m_buttonKey);
    layout.member("inputAreaNode", m_inputAreaNode);
    layout.member("shadowNode", m_shadowNode);
    layout.member("inputBox", m_inputBox);
    layout.member("senderNameTips", m_senderNameTips);
    layout.member("zhanBaoNode", m_zhanBaoNode);
    layout.members("zhanBao_{}", m_killRows);
    layout.members("zhanBao_killer_{}", m_killers);
    layout.members("zhanBao_victim_{}", m_victims);
    layout.member("message_node", m_messageNode);
    layout.members("message_node_{}", m_chatLines);
    layout.members("message_name_{}", m_chatNames);
    layout.members("message_content_{}", m_chatContents);
    layout.members("message_plate_{}", m_chatNamePlates);
    layout.member("micNode", m_micNode);
    layout.member("talkNode", m_talkNode);
    layout.member("cancelSendNode", m_cancelSendNode);
    layout.member("heimu", m_heimu);
    layout.member("title", m_title);
    layout.selector("onHomeClick", &NationFightLayer::_onHomeClick);
    layout.selector("onChangeClick", &NationFightLayer::_onChangeClick);
    layout.selector("onStartClick", &NationFightLayer::_onStartClick);
    layout.selector("onEndClick", &NationFightLayer::_onEndClick);
    layout.selector("onGuanliClick", &NationFightLayer::_onGuanliClick);
    layout.selector("onLocateClick", &NationFightLayer::_onLocateClick);
    layout.selector("onInfoClick", &NationFightLayer::_onInfoClick);
    // The layout's selector is still bound, but a tap on it does nothing; the same holds for the
    // other empty handlers here.
    layout.selector("onClearCdClick", [] {});
    layout.selector("onClearCdDeadClick", [] {});
    layout.selector("onObserveClick", &NationFightLayer::_onObserveClick);
    layout.selector("onEndChatClick", &NationFightLayer::_onEndChatClick);
    layout.selector("onStartChatClick", &NationFightLayer::_onStartChatClick);
    layout.selector("onRecorderClick", &NationFightLayer::_onRecorderClick);
    layout.selector("onSendClick", &NationFightLayer::_onSendClick);
    layout.selector("onFaceClick", [] {});
    layout.selector("onVoiceClick", &NationFightLayer::_onVoiceClick);
    layout.selector("onKeyButtonClick", &NationFightLayer::_onKeyButtonClick);
}

void NationFightLayer::onLoaded()
{
    // These are static settings, shared by whatever else uses the classes. They are taken from the
    // input box before the bar is made, so the chat's lines follow the font and height that the
    // layout gives.
    LabelChatNode::fontName = m_inputBox->fontName();
    LabelChatNode::fontSize = static_cast<int>(m_inputBox->fontSize());
    LineControl::DEFAULT_LINE_HEIGHT = static_cast<int>(m_inputBox->contentSize().height);
    // Only a template of the chat's font: it would show over the hint.
    m_inputBox->setVisible(false);
    m_inputBar = make<ChatEditBoxInputBar>(m_inputAreaNode, m_shadowNode);
    m_senderNameTips->setText(trOr("点击此处给同国队友发送信息", "chatHint", kTexts));
    m_inputBar->setPlaceholder(m_senderNameTips);
    // The title bar is the theme's; its text is as fixed as the screen's others.
    m_title->setDrawnWhole(true);
}

// May run more than once for one screen, so it sets up again what onExit took down. The map is the
// exception: it is made at the first entry and kept for later ones.
void NationFightLayer::onEnter()
{
    Layer::onEnter();
    war().m_rankOpenedFromHub = false;

    for (Node* node : std::initializer_list<Node*>{m_clearCdButton, m_countTimeLabel, m_countTimeLabelTip,
                                                   m_clearCdButtonDead, m_countTimeLabelDead, m_countTimeLabelDeadTip})
        node->setZOrder(kCountZ);
    for (Node* node :
         std::initializer_list<Node*>{m_cdKuang, m_cdKuangDead, m_paiduiTip, m_playerNum, m_locateBtn, m_sendButton,
                                      m_faceButton, m_buttonKey, m_voiceButton, m_inputAreaNode, m_pressButton})
        node->setZOrder(kFrameZ);
    // Both feeds start hidden and appear when showReceiveMessage or showFightMessage first has
    // something to draw.
    for (Node* node : std::initializer_list<Node*>{m_messageNode, m_zhanBaoNode}) {
        node->setZOrder(kFeedZ);
        node->setVisible(false);
    }
    m_heimu->setZOrder(kCurtainZ);
    m_startBtn->setTouchPriority(kWarButtonPriority);
    m_endBtn->setTouchPriority(kWarButtonPriority);

    if (!m_map) {
        m_map = GameMap::create(kViewSize, kWorldSize);
        war().m_mapPicturesAhead = nullptr;
        if (m_map) {
            m_map->setDelegate(this);
            m_map->setDataSource(this);
            // Remembered apart because keepField below empties m_keptField, while the later
            // showLatestState call still has to know that a field was handed over.
            const bool back = m_keptField.has_value();
            // The first frame shows where the player was, rather than the middle of the field until the join's
            // reply: over the own unit's last known place, or the view that the screen before left.
            if (war().m_isJoined && war().m_ownPositionKnown)
                m_map->setCameraPosition({war().m_ownX, war().m_ownY}, 0);
            else if (back)
                m_map->setCameraPosition(m_keptField->view, 0);
            // The exchange moves the field out and leaves the optional empty, so a kept field is
            // used once only.
            if (back)
                m_map->keepField(*std::exchange(m_keptField, std::nullopt));
            m_map->setPosition(contentSize().width / 2, contentSize().height / 2);
            addChild(m_map, kMapZ);
            // And it shows the field as the latest state left it, rather than no unit until the join's reply, or
            // until the next state for one who watches.
            if (back)
                m_map->showLatestState();
            // Needs the map already placed and added, because the feed's world box is converted
            // into the map's coordinates. It also has to run before the gather countdown is
            // placed, which keeps clear of wherever the feed ends up.
            placeKillFeed();
            placeGatherCountdown();
        }
    }
    const bool joined = war().m_isJoined;
    m_startBtn->setVisible(!joined);
    m_observeBtn->setVisible(joined);
    m_notStarted->setVisible(!joined);
    if (joined)
        m_hasStarted->setVisible(true);
    showAll({m_micNode}, false);

    // Raised here as well as in Create, since onExit lowers it and the same screen may be entered
    // again.
    war().m_warScreenOpen = true;
    // The screen opens with its chat closed, whichever way the last one was left.
    war().m_chatOpen = false;
    mvc::send(ModuleNames::NATION_FIGHT, Notify::NATION_FIGHT_PAIDUI);
    // The flags and start times are held by the player's proxy, so a countdown that was running
    // when the screen was left goes on with what remains of it, not from the full time.
    me().m_nfJoinCountDown ? countDown() : hideCountDown();
    me().m_nfDeadCountDown ? countDownDead() : hideCountDownDead();
    // Reading the flag also clears it, so a kick that came before this entry sends the two
    // requests once, and a later kickPlayer finds nothing left to handle.
    if (std::exchange(war().m_wasKicked, false)) {
        NetRequest::nationFightLeaveReq();
        NetRequest::nationFightObserveReq();
    }
    // The round clock is chosen afresh at each entry, as onExit has dropped the old one.
    countDownGameOver();
    m_inputBar->setRootView(this);
    m_inputAreaNode->setVisible(false);
    NetRequest::sendEnterChatRoomReq(kNationChannel, 0, kNationChatPage);
}

// Undoes what onEnter began: the recording, the open flag, the countdowns and the chat room. The
// countdowns are ended and not merely released, since each would otherwise call a method of this
// layer when it ran out.
void NationFightLayer::onExit()
{
    dropRecording();
    Layer::onExit();
    mvc::send(ModuleNames::NATION_FIGHT, Notify::NATION_FIGHT_LAYER_EXIT);
    war().m_warScreenOpen = false;
    endCountDown(m_startCountDown);
    endCountDown(m_deathCountDown);
    endCountDown(m_endCountDown);
    NetRequest::sendQuitChatRoomReq(kNationChannel);
}

// --- Buttons

void NationFightLayer::_onStartClick()
{
    if (war().m_isJoined) {
        floatRefusal(tr("hasStarted", kTexts));
        return;
    }
    // Watching is given up before joining is asked for, so the requests go out in that order.
    // _onObserveClick does the reverse: it leaves the fight first, then asks to watch.
    NetRequest::nationFightLeaveObserveReq();
    NetRequest::nationFightJoinReq();
}

void NationFightLayer::_onEndClick()
{
    showMessageBox(MessageBoxConf::createMessageBoxConf(MB_TYPE_YES_NO, tr("quitGame", kTexts), this,
                                                        [this](MessageBoxButton button) { leaveNationFight(button); }));
}

// Receives the message box's answer; whatever isn't yes leaves the fight and the screen as they
// were. The leave request goes out before the change to the hub.
void NationFightLayer::leaveNationFight(int button)
{
    if (button != MB_BUTTON_YES)
        return;
    war().m_chatOpen = false;
    NetRequest::nationFightLeaveReq();
    leaveForHub();
}

// Goes to the hub without a leave request, unlike leaveNationFight, so going back this way does
// not itself take the player out of the fight.
void NationFightLayer::_onHomeClick()
{
    war().m_chatOpen = false;
    leaveForHub();
}

void NationFightLayer::_onChangeClick()
{
    war().m_chatOpen = false;
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void NationFightLayer::_onObserveClick()
{
    NetRequest::nationFightLeaveReq();
    NetRequest::nationFightObserveReq();
}

// Only marks that the camera should glide. The move is made by showSelfPlace, which uses up the
// mark, and a joined player repeats the join request here.
void NationFightLayer::_onLocateClick()
{
    war().m_locateRequested = true;
    if (war().m_isJoined)
        NetRequest::nationFightJoinReq();
}

void NationFightLayer::_onGuanliClick()
{
    mvc::send(ModuleNames::NATION_FIGHT, Notify::SHOW_NATION_KICK_LIST_LAYER);
}

void NationFightLayer::_onInfoClick()
{
    mvc::send(ModuleNames::NATION_FIGHT, Notify::SHOW_NATION_FIGHT_RANK_LAYER);
}

void NationFightLayer::_onStartChatClick()
{
    // While this is set, showSelfPlace and showWarButtonsUnlessChatting keep their buttons hidden,
    // so a state arriving in the meantime doesn't put them back over the chat bar.
    war().m_chatOpen = true;
    showAll({m_startChatBtn, m_pressButton, m_startBtn, m_observeBtn, m_guanliBtn, m_infoBtn, m_endBtn}, false);
    showAll({m_endChatBtn, m_sendButton, m_inputAreaNode, m_voiceButton}, true);
}

// Besides closing the bar, it puts back the war's buttons. Which of start and observe returns
// depends on whether the player is joined now, as that may have changed while the chat was open.
void NationFightLayer::_onEndChatClick()
{
    war().m_chatOpen = false;
    dropRecording();
    m_startChatBtn->setVisible(true);
    showAll({m_endChatBtn, m_sendButton, m_faceButton, m_buttonKey, m_voiceButton, m_inputAreaNode, m_pressButton},
            false);
    m_startBtn->setVisible(!war().m_isJoined);
    m_observeBtn->setVisible(war().m_isJoined);
    showAll({m_guanliBtn, m_infoBtn, m_endBtn}, true);
}

void NationFightLayer::_onSendClick()
{
    // An empty text sends no request, but the input bar is told to send in either case.
    const std::string text = m_inputBar->text();
    if (!text.empty())
        NetRequest::sendChatMessageReq(kNationChannel, text);
    m_inputBar->sendMessage();
}

// Swaps typing for speaking: the text area and the voice button give way to the key button, which
// leads back, and the press button. _onKeyButtonClick makes the opposite swap.
void NationFightLayer::_onVoiceClick()
{
    m_inputAreaNode->setVisible(false);
    showAll({m_voiceButton}, false);
    showAll({m_buttonKey, m_pressButton}, true);
}

void NationFightLayer::_onKeyButtonClick()
{
    // Comes first because the press button is about to be hidden, and a recording must not run on
    // without it.
    dropRecording();
    m_inputAreaNode->setVisible(true);
    showAll({m_buttonKey, m_pressButton}, false);
    showAll({m_voiceButton}, true);
}

// --- The voice

void NationFightLayer::_onRecorderClick()
{
    auto& recorder = SoundRecorder::instance();
    // A second press during a recording is ignored; otherwise it would start the recorder again
    // and reset the prompt that onTouchMoved has chosen.
    if (recorder.isRecording())
        return;
    engine::logInfo("sound recorder");
    recorder.startRecoder();
    // 0 means that the finger is on the press button and the talk prompt shows; 1 means that it
    // has slid off and the cancel prompt shows.
    m_cancelState = 0;
    showAll({m_micNode, m_talkNode}, true);
    m_cancelSendNode->setVisible(false);
}

// May be called whether or not a recording runs: the recorder is stopped only if it is recording,
// while the state and the microphone panel are reset each time.
void NationFightLayer::dropRecording()
{
    auto& recorder = SoundRecorder::instance();
    if (recorder.isRecording())
        recorder.stopRecoder();
    m_cancelState = 0;
    showAll({m_micNode}, false);
}

bool NationFightLayer::onTouchBegan(Touch&)
{
    return true;
}

void NationFightLayer::onTouchMoved(Touch& touch)
{
    if (!SoundRecorder::instance().isRecording())
        return;
    // The prompts change only when the finger crosses the button's edge. Sliding off in state 0
    // shows the cancel prompt and sets 1, further moves outside change nothing, and sliding back
    // restores the talk prompt and 0.
    const bool onButton = isTouchOn(m_pressButton, touch);
    if (!onButton && m_cancelState == 0) {
        m_talkNode->setVisible(false);
        m_cancelSendNode->setVisible(true);
        m_cancelState = 1;
    } else if (onButton && m_cancelState == 1) {
        m_talkNode->setVisible(true);
        m_cancelSendNode->setVisible(false);
        m_cancelState = 0;
    }
}

void NationFightLayer::onTouchEnded(Touch&)
{
    // The war's chat carries no voice: a recording begun here goes nowhere.
    dropRecording();
}

void NationFightLayer::onTouchCancelled(Touch&)
{
    dropRecording();
}

// --- The map

void NationFightLayer::gameMapClicked(GameMap*, Vec2 p)
{
    if (!war().m_isJoined) {
        floatRefusal(tr("notStarted", kTexts));
        return;
    }
    // The point is measured from the field's centre, so its length is its distance from there. A
    // tap exactly on the radius is already refused.
    if (std::sqrt(p.x * p.x + p.y * p.y) >= kFieldRadius) {
        floatRefusal(tr("forbidden", kTexts));
        return;
    }
    // The casts drop the fraction towards zero, so a tap at (120.7, -35.2) is sent as (120, -35).
    // The target point kept below is the unrounded one. The radius check above has to come first,
    // since it bounds what is cast.
    NetRequest::moveToPosReq({.x = static_cast<std::int16_t>(p.x), .y = static_cast<std::int16_t>(p.y)});
    war().m_targetPoint = {p.x, p.y};
}

// Marks the unit with an orange square of 100 by 100, centred on it, and puts it at the player's
// own position. The index is not used.
void NationFightLayer::aliveUnitAtIndex(GameMap*, AliveUnit* unit, unsigned)
{
    auto marker = make<ColorLayer>(Color{255, 127, 0}, Size{100, 100});
    marker->setAnchorIgnored(false);
    marker->setAnchor({0.5f, 0.5f});
    unit->addChild(marker);
    unit->setPosition(war().m_ownX, war().m_ownY);
}

// This and the forwarding methods after it can be called before onEnter has made the map, or after
// its creation failed; they then do nothing.
void NationFightLayer::allParticipantMove()
{
    if (m_map)
        m_map->moveFight();
}

void NationFightLayer::showBlink()
{
    if (m_map)
        m_map->showBlink();
}

void NationFightLayer::hideBlink()
{
    if (m_map)
        m_map->hideBlink();
}

void NationFightLayer::updateJifen()
{
    if (m_map)
        m_map->updateJifen();
}

void NationFightLayer::processQuitMessage()
{
    if (m_map)
        m_map->processQuitMessage();
}

void NationFightLayer::clearMapShadow()
{
    if (m_map)
        m_map->clearMapShadow();
}

void NationFightLayer::showVisions()
{
    if (m_map)
        m_map->showVisions();
}

void NationFightLayer::hideVisions()
{
    if (m_map)
        m_map->hideVisions();
}

// --- The field

void NationFightLayer::showSelfPlace()
{
    auto& nf = war();
    m_startBtn->setVisible(false);
    m_observeBtn->setVisible(!nf.m_chatOpen);
    m_hasStarted->setVisible(true);
    m_notStarted->setVisible(false);
    // Either countdown keeps the locate button hidden, even for a player who has joined.
    const bool counting = me().m_nfJoinCountDown || me().m_nfDeadCountDown;
    m_locateBtn->setVisible(!counting && nf.m_isJoined);
    if (!nf.m_ownPositionKnown || !m_map)
        return;
    // A tap on locate glides the camera for half a second, while other updates jump there at once.
    // The request is taken only after the check above, so it stays pending until the own position
    // is known.
    const float seconds = std::exchange(nf.m_locateRequested, false) ? kLocateSeconds : 0;
    m_map->setCameraPosition({nf.m_ownX, nf.m_ownY}, seconds);
    m_map->showBlinkPlayer();
}

void NationFightLayer::quitNationFight()
{
    m_startBtn->setVisible(true);
    showAll({m_observeBtn, m_hasStarted, m_locateBtn}, false);
    m_notStarted->setVisible(true);
    hideCountDown();
    hideCountDownDead();
    // Hidden a second time because hideCountDown and hideCountDownDead can both show it again
    // while m_isJoined is still set.
    m_locateBtn->setVisible(false);
    if (m_map)
        m_map->quitFight();
}

void NationFightLayer::kickPlayer()
{
    // Clears the flag as it reads it. The buttons change only for the player who was kicked,
    // whereas the map is told in either case.
    if (std::exchange(war().m_wasKicked, false)) {
        m_startBtn->setVisible(true);
        m_observeBtn->setVisible(false);
    }
    if (m_map)
        m_map->kickPlayer();
}

// Entering the queue hides the locate button, but leaving it doesn't bring the button back; that
// is left to showSelfPlace and the methods that hide the countdowns.
void NationFightLayer::showPaidui(bool queued)
{
    showAll({m_paiduiTip, m_playerNum}, queued);
    if (queued)
        m_locateBtn->setVisible(false);
}

void NationFightLayer::setPaiduiInfo(std::uint8_t size, std::uint8_t position)
{
    // The queue's size comes first: a size of 12 and a position of 3 read 12/3.
    m_playerNum->setText(fmt::format("{}/{}", +size, +position));
}

// Shows the segments whose tag is no higher than the value: 7 shows tags 1 to 7 and hides 8 to 10.
// A value of 0 or less hides them all, one above 10 shows them all, and a missing segment is
// skipped.
void NationFightLayer::setGauge(Node* gauge, int value)
{
    for (int tag = 1; tag <= kGaugeSegments; ++tag)
        if (Node* segment = gauge->childByTag<Node>(tag))
            segment->setVisible(value >= tag);
}

void NationFightLayer::setCardTotalHp(int value)
{
    setGauge(m_cardTotalHp, value);
}

void NationFightLayer::setAvatarHp(int value)
{
    setGauge(m_avatarHp, value);
}

void NationFightLayer::setHp()
{
    const auto& nf = war();
    // The announced count is held between 0 and the size of the list, so a negative count reads
    // nothing and a large one can't run past the end.
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(nf.m_playerCount, 0)), nf.m_players.size());
    for (std::size_t i = 0; i < count; ++i)
        if (nf.m_players[i].player_id == PlayerProxy::ACTOR_ID) {
            setCardTotalHp(nf.m_players[i].card_total_hp);
            setAvatarHp(nf.m_players[i].avatar_hp);
            return;
        }
}

// --- Countdowns

void NationFightLayer::countDown()
{
    endCountDown(m_startCountDown);
    m_startCountDown = CountDownHelper::create(kCountDownSeconds, m_countTimeLabel);
    const std::int64_t joined = me().m_nfJoinTime;
    // With less than a second left the countdown is over, so it goes straight to the hidden state
    // without starting. This is also how a stale flag is cleared when the screen is entered late.
    if (m_startCountDown->surplusTime(joined) < 1) {
        hideCountDown();
        return;
    }
    showCountDown();
    m_startCountDown->setCompleteSelector(this, &NationFightLayer::hideCountDown);
    m_startCountDown->start(joined);
}

void NationFightLayer::showCountDown()
{
    // onEnter reads this flag to decide whether to resume, so it has to follow what is on the
    // screen.
    me().m_nfJoinCountDown = true;
    showAll({m_cdKuang, m_countTimeLabel, m_countTimeLabelTip}, true);
    m_locateBtn->setVisible(false);
    mvc::send(ModuleNames::NATION_FIGHT, Notify::HIDE_VISIONS);
}

// Serves as the completion callback, as the way out for an expired count, and as the plain reset
// in onEnter and quitNationFight. Locate returns only for a player who is joined and not queued.
void NationFightLayer::hideCountDown()
{
    me().m_nfJoinCountDown = false;
    showAll({m_cdKuang, m_countTimeLabel, m_countTimeLabelTip, m_clearCdButton}, false);
    m_locateBtn->setVisible(war().m_isJoined && !war().m_inQueue);
    showWarButtonsUnlessChatting();
    mvc::send(ModuleNames::NATION_FIGHT, Notify::SHOW_VISIONS);
}

void NationFightLayer::countDownDead()
{
    endCountDown(m_deathCountDown);
    m_deathCountDown = CountDownHelper::create(kCountDownSeconds, m_countTimeLabelDead);
    // The state's stamp of the kill and the map's of the fall name one death only when they lie close together.
    const std::int64_t seen = me().m_nfDeathTime, killed = me().m_nfKilledTime;
    // Stamps closer than the countdown's length, in milliseconds, count as one death, and the
    // earlier one starts the clock. If seen is 500000 and killed 499000, and the gap of 1000 lies
    // inside that window, counting starts from 499000. If killed is left from a much older death,
    // seen is used.
    const std::int64_t from =
        std::abs(seen - killed) < kCountDownSeconds * std::int64_t{1000} ? std::min(seen, killed) : seen;
    if (m_deathCountDown->surplusTime(from) < 1) {
        hideCountDownDead();
        return;
    }
    showCountDownDead();
    m_deathCountDown->setCompleteSelector(this, &NationFightLayer::hideCountDownDead);
    m_deathCountDown->start(from);
}

void NationFightLayer::showCountDownDead()
{
    me().m_nfDeadCountDown = true;
    showAll({m_cdKuangDead, m_countTimeLabelDead, m_countTimeLabelDeadTip}, true);
    m_locateBtn->setVisible(false);
}

void NationFightLayer::hideCountDownDead()
{
    me().m_nfDeadCountDown = false;
    showAll({m_cdKuangDead, m_countTimeLabelDead, m_countTimeLabelDeadTip, m_clearCdButtonDead}, false);
    // Asks to join again once the death countdown is over. It also runs from onEnter when no death
    // countdown is set, so a joined player sends the request on entry too, unless the join
    // countdown is still running.
    if (war().m_isJoined && !me().m_nfJoinCountDown) {
        NetRequest::nationFightJoinReq();
        m_locateBtn->setVisible(true);
    }
    showWarButtonsUnlessChatting();
}

void NationFightLayer::showWarButtonsUnlessChatting()
{
    // The chat's bar takes their place while it is open: shown, they would lie over it and take its taps.
    showAll({m_guanliBtn, m_infoBtn}, !war().m_chatOpen);
}

// Picks what the round clock shows. With a round from 1000 to 1600 and a server time of 1200, it
// counts 400 seconds to the end. Both limits belong to the round, and outside either known round
// it counts to the next start.
void NationFightLayer::countDownGameOver()
{
    const std::int64_t now = serverNow();
    const auto& nf = war();
    // The held times may be a round behind, when this one began while the screen was open.
    for (const auto& [start, end] :
         {std::pair{nf.m_roundStartTime, nf.m_roundEndTime}, std::pair{nf.m_nextRoundStartTime, nf.m_nextRoundEndTime}})
        if (start <= now && now <= end) {
            countRound(tr("roundEnds", kTexts), end - now, &NationFightLayer::countDownGameOverComplete);
            return;
        }
    countNextRound();
}

void NationFightLayer::countDownGameOverComplete()
{
    showMessage(tr("gameOver", kTexts));
    countNextRound();
}

// Takes the first known start that still lies ahead, trying the held round before the one after
// it. With starts at 1000 and 5000 and a time of 2000, it counts 3000 seconds.
void NationFightLayer::countNextRound()
{
    const std::int64_t now = serverNow();
    const auto& nf = war();
    for (const std::int64_t start : {std::int64_t{nf.m_roundStartTime}, std::int64_t{nf.m_nextRoundStartTime}})
        if (now < start) {
            countRound(tr("nextRound", kTexts), start - now, &NationFightLayer::nextRoundBegins);
            return;
        }
    // No round to come is known: a time would count to nothing.
    endCountDown(m_endCountDown);
    m_roundCaption->setText(tr("nextRound", kTexts));
    m_countDownLabel->setText(kNoTime);
}

void NationFightLayer::nextRoundBegins()
{
    // The reply brings the times of this round and of the one after it, which its end counts to.
    NetRequest::getNFScoreReq();
    // Doesn't wait for the reply: the next round's times are already held, and countDownGameOver
    // looks at them as well.
    countDownGameOver();
}

void NationFightLayer::countRound(const std::string& caption, std::int64_t seconds, void (NationFightLayer::*onEnd)())
{
    // The old count has to end before its label is handed to the new one; otherwise both would
    // write to it and the old callback could still fire.
    endCountDown(m_endCountDown);
    m_roundCaption->setText(caption);
    // The 64-bit span is clamped, not cut, so a very distant time gives a long count and not a
    // wrapped one.
    m_endCountDown = CountDownHelper::create(saturate(seconds), m_countDownLabel);
    m_endCountDown->start(this, onEnd);
}

// --- The feeds

std::string NationFightLayer::nationMark(std::uint8_t nation)
{
    constexpr std::array<const char*, 10> kMarks{"(齐)", "(楚)", "(燕)", "(韩)", "(赵)",
                                                 "(魏)", "(秦)", "(汉)", "(唐)", "(宋)"};
    // Nations count from 1 and the array from 0, so nation 3 takes the third mark and the text key
    // mark3. Numbers outside 1 to 10, such as 0, give an empty mark.
    if (nation < 1 || nation > kMarks.size())
        return {};
    return trOr(kMarks[nation - 1], fmt::format("mark{}", +nation), kTexts);
}

void NationFightLayer::showFighter(Label& label, const std::string& name, std::uint8_t nation)
{
    showOnOneLine(label, name, nationMark(nation));
}

// Rebuilds the list from nothing at each call, in ascending key order whatever order the feed is
// stored in. Keys absent from the feed are skipped.
void NationFightLayer::getFightMessage()
{
    auto& player = me();
    player.m_nfKills.clear();
    for (std::uint64_t key = 0; key < player.m_nfKillFeedCount; ++key)
        if (const auto kill = player.m_nfKillFeed.find(key); kill != player.m_nfKillFeed.end())
            player.m_nfKills.push_back(kill->second);
}

// Converts two opposite corners and takes the box between them, which holds as long as the map
// isn't rotated. The map must exist.
Rect NationFightLayer::inMap(const Node& node) const
{
    const Rect box = node.worldBox();
    const Vec2 low = m_map->toLocal({box.minX(), box.minY()}), high = m_map->toLocal({box.maxX(), box.maxY()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Mirrors the feed to the right side when it would cover the text of the player's own castle. If
// the mirrored place would cover it too, the feed stays where the layout put it.
void NationFightLayer::placeKillFeed()
{
    const std::optional<Vec2> castle = m_map->ownCastle();
    if (!castle || !m_zhanBaoNode)
        return;
    const Rect left = inMap(*m_zhanBaoNode);
    if (!m_map->castleTextWithin(left, *castle))
        return;
    // As far from the map's right edge as it was from its left.
    const float across = m_map->contentSize().width - left.maxX() - left.minX();
    // On a map 1000 wide, a feed from 20 to 320 gives a shift of 660 and lands at 680 to 980,
    // again 20 from the edge.
    const Rect right{left.minX() + across, left.minY(), left.size.width, left.size.height};
    if (!m_map->castleTextWithin(right, *castle))
        m_zhanBaoNode->setPosition(m_zhanBaoNode->position() + Vec2{across, 0});
}

// Looks for the nearest height at which the gather countdown covers neither the castle's text nor
// the kill feed. It tries the present place, then 8 up, 8 down, 16 up and so on. If no place
// within the map's height is clear, nothing moves.
void NationFightLayer::placeGatherCountdown()
{
    const std::optional<Vec2> castle = m_map->ownCastle();
    if (!castle || !m_cdKuang || !m_zhanBaoNode)
        return;
    constexpr float kStep = 8;
    const Rect box = inMap(*m_cdKuang), feed = inMap(*m_zhanBaoNode);
    const float height = m_map->contentSize().height;
    const auto clearAt = [&](float rise) {
        const Rect moved{box.minX(), box.minY() + rise, box.size.width, box.size.height};
        return moved.minY() >= 0 && moved.maxY() <= height && !moved.intersects(feed) &&
               !m_map->castleTextWithin(moved, *castle);
    };
    for (float away = 0; away <= height; away += kStep)
        for (const float rise : {away, -away})
            if (clearAt(rise)) {
                // The frame, both texts and the button move by the same amount, so the group keeps
                // its layout.
                for (Node* node :
                     std::initializer_list<Node*>{m_cdKuang, m_countTimeLabel, m_countTimeLabelTip, m_clearCdButton})
                    node->setPosition(node->position() + Vec2{0, rise});
                return;
            }
}

void NationFightLayer::showFightMessage()
{
    m_zhanBaoNode->setVisible(true);
    for (const auto& row : m_killRows)
        row->setVisible(false);
    auto& nf = war();
    // Counts from 1 and grows only when a kill is drawn, so kills that are still waiting for a
    // name leave no gap. The loop goes on after the rows are full, so later unknown fighters are
    // still asked about.
    int row = 1;
    for (const qv_proto::KillInfo& kill : me().m_nfKills) {
        // A fighter not yet known is asked about once; the next state shows the kill.
        if (!nf.extraInfo(kill.killer)) {
            nf.askExtraInfo(kill.killer);
        } else if (!nf.extraInfo(kill.victim)) {
            nf.askExtraInfo(kill.victim);
        } else if (row <= kKillRows) {
            showDeadMessage(kill.killer, kill.victim, row);
            m_killRows[row - 1]->setVisible(true);
            ++row;
        }
    }
}

void NationFightLayer::showDeadMessage(std::uint64_t killer, std::uint64_t victim, int row)
{
    // Rows count from 1 here and the arrays from 0, so this check guards the indexing below.
    if (row < 1 || row > kKillRows)
        return;
    const auto& nf = war();
    const PlayerNameNationInfo* a = nf.extraInfo(killer);
    const PlayerNameNationInfo* b = nf.extraInfo(victim);
    if (!a || !b)
        return;
    showFighter(*m_killers[row - 1], a->name, a->nation);
    showFighter(*m_victims[row - 1], b->name, b->nation);
}

void NationFightLayer::showReceiveMessage()
{
    m_messageNode->setVisible(true);
    for (const auto& line : m_chatLines)
        line->setVisible(false);
    const auto& recent = proxy<ChatProxy>().recent;
    const auto& officials = me().m_nationOfficialIds;
    const std::size_t lines = std::min<std::size_t>(kChatLines, recent.size());
    // Messages keep their index as their row, so one that isn't text leaves its row hidden and the
    // others don't move up.
    for (std::size_t l = 0; l < lines; ++l) {
        const ChatMessage& message = recent[l];
        if (message.messageType != kTextMessage)
            continue;
        m_chatLines[l]->setVisible(true);
        Label& name = *m_chatNames[l];
        name.setText(message.senderName + ":");
        name.setAnchor({0, 0});
        name.setPosition(0, 0);
        const bool own = message.senderId == PlayerProxy::ACTOR_ID;
        // An id of 0 is never official, even if the list holds zeros in unused places.
        const bool official = std::ranges::count(officials, message.senderId) > 0 && message.senderId != 0;
        // The player's own colour wins over the official one, and only names that are neither get
        // a plate.
        name.setColor(own ? kOwnName : official ? kOfficialName : kOtherName);
        showNamePlate(*m_chatNamePlates[l], name, !own && !official);
        Label& content = *m_chatContents[l];
        // The cut comes first because it can fall inside a tag; the broken remainder is then
        // removed before the line is shown.
        showRichLine(content, withoutSplitTag(utf8::cutToBytes(message.text, kChatLineBytes)));
        content.setAnchor({0, 0});
        // The text starts after an estimate of the name's width, taken from its bytes and not from
        // the label. A name of three Chinese characters has 9 bytes in UTF-8, so the text starts
        // at 30 + 6 * 9 = 84.
        content.setPosition(kNameGap + kBytePitch * static_cast<float>(message.senderName.size() % 256), 0);
    }
}
