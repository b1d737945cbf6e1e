/*
 * Runs the screens around one Baal: its details before a fight, the result afterwards, and the
 * rows of those who fought it with their rewards. After bind has tied a layer to its layout,
 * setData, setFightResult or setDate copies the record it is given, and the layer draws from that
 * copy. Buttons send notifications or net requests. The reward handlers mark the local copy once
 * the request has been sent, so the next tap meets the changed state without waiting for the
 * answer. The factory at the end creates the layers that BaalMediator shows.
 */
#include "Baal/View/Component/BaalDetailLayer.h"

#include "Baal/BaalNotifications.h"
#include "Baal/Model/BaalProxy.h"
#include "Baal/View/Component/BaalListLayer.h"
#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/ScrollBarLayer.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/UI/TabControl.h"
#include "Common/UI/WindowRewardLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/Saturate.h"
#include "Fight/FightNotifications.h"
#include "Fight/Model/RoundProxy.h"
#include "Friend/Model/FriendProxy.h"
#include "Home/HomeNotifications.h"
#include "Main/Global.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/action/Actions.h"
#include "engine/base/Utf8.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "net/service/NetRequest.h"
#include "proto/kbr/Text.h"

#include <limits>

using namespace engine;
using namespace qv_proto;
using Notify = BaalNotifications;

namespace {

constexpr int kEliteBaal = 2;
constexpr const char* kEliteMusic = "400";
constexpr const char* kMusic = "390";
constexpr const char* kKilledMusic = "330";
constexpr const char* kLostMusic = "320";
constexpr const char* kAliveMusic = "340";
constexpr int kFrontmost = std::numeric_limits<int>::min() + 1;
constexpr float kTutorialDelay = 2.5f;
constexpr int kSpiritPearl = 3;
constexpr int kNoFriendsRow = 17002;
constexpr Color kGrey{128, 128, 128};
constexpr const char* kHpBarImage = "allinternal/baal/xsjiesuan_xieshenHP.png";
// In slot k of the result screen the card has tag k, its bar k + 10 and its decoration k + 20, so
// slot 1 holds the tags 1, 11 and 21.
constexpr int kBarTagOffset = 10, kDecorationTagOffset = 20;
constexpr float kRewardFadeOut = 0.4f, kCloseDelay = 0.5f, kCloseFadeIn = 0.6f, kBarSeconds = 0.3f;
constexpr int kPageButtonPriority = -200;
constexpr float kRowHeight = 372;
// Reward card b of a row has tag 1 + b and its placeholder 11 + b: the second card is tag 2 and
// replaces placeholder 12.
constexpr int kFirstCardTag = 1, kFirstPlaceholderTag = 11;
constexpr std::size_t kStolenTipBytes = 127;

BaalProxy& baals()
{
    return proxy<BaalProxy>();
}

void sendCinematic(const char* name, const CinematicVO& event)
{
    mvc::send(ModuleNames::CINEMATIC, name, event);
}

// The value is cut to INT64_MAX before the cast, because anything from 2^63 upwards would
// otherwise become a negative number; saturate then limits it once more before it is printed.
std::string decimal(std::uint64_t value)
{
    return fmt::format("{}", saturate(static_cast<std::int64_t>(std::min<std::uint64_t>(value, INT64_MAX))));
}

} // namespace

// The detail screen

BaalDetailLayer::~BaalDetailLayer()
{
    // Effects are stopped here as well as in onExit, which covers a layer that is destroyed
    // without having left a scene.
    stopAllEffects();
}

void BaalDetailLayer::bind(Binder& layout)
{
    layout.member("baalDisplay", m_baalDisplay);
    layout.member("cardBox", m_cardBox);
    layout.member("hpValue", m_hpValue);
    layout.member("pkValue", m_pkValue);
    layout.member("baalName", m_baalName);
    layout.member("level", m_level);
    layout.member("countDown", m_countDownText);
    layout.member("killButton", m_killButton);
    layout.member("changeTacticButton", m_changeTacticButton);
    layout.member("laterButton", m_laterButton);
    layout.selector("onKill", &BaalDetailLayer::_onKill);
    layout.selector("onChangeTactic", &BaalDetailLayer::_onChangeTactic);
    layout.selector("onLater", &BaalDetailLayer::_onLater);
}

// Keeps a copy of the Baal for the cards, the fight and the return from the tactic screen. If
// either config row is missing, the copy is still stored, but the texts, the clock and the cards
// stay as they were.
void BaalDetailLayer::setData(const BaalBriefInfo& baal)
{
    m_baal = baal;
    const auto* kind = configRow<qv_res::BaalList>(baal.baal_ptt_id);
    const auto* image = kind ? configRow<qv_res::CharacterImage>(kind->sourceID) : nullptr;
    if (!image)
        return;
    m_baalName->setText(ombrel_kbr::textOf(image->name));
    m_level->setText(fmt::format("{}", +baal.baal_level));
    m_hpValue->setText(decimal(BaalProxy::getBaalMaxHp(baal)));
    m_pkValue->setText(fmt::format("{}", BaalProxy::getBaalForce(baal)));
    CharacterSourceUtil::showFull(m_baalDisplay, static_cast<std::uint32_t>(kind->sourceID));
    // The old clock has to end before a new one starts, or two of them would write to the same
    // label. A negative time counts as 0.
    if (m_countDown)
        m_countDown->end();
    m_countDown = CountDownHelper::create(std::max(baal.disappear_time, 0), m_countDownText);
    if (m_countDown)
        m_countDown->start();
    playSound(baal.baal_type == kEliteBaal ? kEliteMusic : kMusic);
    initCards();
}

void BaalDetailLayer::initCards()
{
    const std::vector<int> slots = BaalProxy::monsterSlots(m_baal);
    // The x positions of the layout are read once, before any slot has been moved. Reading them
    // again on a later call would add the new shift to the old one.
    if (m_slotXs.empty())
        for (int k = 0; k < kCardSlots; ++k)
            if (Node* slot = m_cardBox->childByTag(k + 1))
                m_slotXs.push_back(slot->position().x);
    const int shown = std::min<int>(std::ssize(slots), kCardSlots);
    const float step = m_slotXs.size() > 1 ? m_slotXs[1] - m_slotXs[0] : 0;
    for (int k = 0; k < kCardSlots; ++k) {
        auto* slot = dynamic_cast<HomeCardLayer*>(m_cardBox->childByTag(k + 1));
        if (!slot)
            continue;
        // Centres the visible cards by moving the row half a step for each card that is missing.
        // With a step of 100, one missing card moves every slot by 50 and two move it by 100; a
        // full row stays where the layout put it.
        if (k < std::ssize(m_slotXs))
            slot->setPositionX(m_slotXs[k] + step * (kCardSlots - shown) / 2);
        slot->setVisible(k < std::ssize(slots));
        if (k >= std::ssize(slots))
            continue;
        // An entry of slots is an index into the baal_mob arrays, not an id. It may differ from k,
        // so all monster data must be read through it.
        const int monster = slots[k];
        if (const auto card = BaalProxy::getCardVoByBaalCard(static_cast<int>(m_baal.baal_mob_ptt_id[monster]),
                                                             saturate(m_baal.baal_mob_hp[monster]), m_baal.baal_level))
            slot->setData(card);
    }
}

void BaalDetailLayer::onEnter()
{
    Layer::onEnter();
    for (Button* button : {m_killButton.get(), m_changeTacticButton.get(), m_laterButton.get()})
        button->setTouchPriority(kFrontmost);
    stopMusic();
    // The cinematic check waits 2.5 seconds after entry instead of running while the screen is
    // only just appearing.
    scheduleOnce(&BaalDetailLayer::_amCompletedHandler, kTutorialDelay);
}

void BaalDetailLayer::_amCompletedHandler(float)
{
    sendCinematic(CinematicNotifications::CHECK_ASSIT_TRIGGER,
                  CinematicVO(CinematicEvent::ScreenOpened, SceneId::BaalDetail));
}

void BaalDetailLayer::onExit()
{
    stopAllEffects();
    playSound(kHomeMusic);
    // The clock must not go on writing to a label of a screen that has left the stage.
    if (m_countDown)
        m_countDown->end();
    m_countDown = nullptr;
    // The flag set by _onChangeTactic is used up here, so leaving in another way pushes no page.
    // The pushed page carries only a number and no BaalBriefInfo, which makes
    // BaalMediator::showNewBaal fall back on m_returnBaal; the Baal must therefore be stored there
    // first.
    if (std::exchange(m_goChangeTactic, false)) {
        baals().m_returnBaal = m_baal;
        PageStackManager::instance().pushPage(
            {ModuleNames::BAAL, Notify::SHOW_NEW_BAAL, std::int64_t{BaalProxy::kReturnBaal}});
    }
    Layer::onExit();
}

void BaalDetailLayer::_onKill()
{
    startBaalFight(m_fighting, m_baal);
    sendCinematic(CinematicNotifications::CHECK_ACTION, CinematicVO(CinematicEvent::Touch));
}

void BaalDetailLayer::_onChangeTactic()
{
    // The flag comes before the notification, because showing the tactic screen can take this
    // layer off the stage and onExit reads the flag at that moment.
    m_goChangeTactic = true;
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
}

void BaalDetailLayer::_onLater()
{
    mvc::send(ModuleNames::FIGHT, FightNotifications::BACK_TO_QUEST);
}

// The result of a fight

void BaalFightResultLayer::bind(Binder& layout)
{
    layout.member("winTitle", m_winTitle);
    layout.member("loseTitle", m_loseTitle);
    layout.member("ballImage", m_ballImage);
    layout.member("cardNode", m_cardNode);
    layout.member("rewardItemIcon", m_rewardItemIcon);
    layout.member("rewardItemNameLabel", m_rewardItemNameLabel);
    layout.member("rewardCountLabel", m_rewardCountLabel);
    layout.member("helpTip", m_helpTip);
    layout.member("infoNode", m_infoNode);
    layout.member("roundCountLabel", m_roundCountLabel);
    layout.member("levelLabel", m_levelLabel);
    layout.member("nameLabel", m_nameLabel);
    layout.member("combatForceLabel", m_combatForceLabel);
    layout.member("hpBarTop", m_hpBarTop);
    layout.member("laterButton", m_laterButton);
    layout.member("changeTacticButton", m_changeTacticButton);
    layout.member("fightButton", m_fightButton);
    layout.member("helpButton", m_helpButton);
    layout.member("closeButton", m_closeButton);
    layout.member("getRewardButton", m_getRewardButton);
    bindTitleBar(layout);
    layout.selector("onLaterClick", &BaalFightResultLayer::_onLaterClick);
    layout.selector("onChangeTacticClick", &BaalFightResultLayer::_onChangeTacticClick);
    layout.selector("onFiightClick", &BaalFightResultLayer::_onFiightClick);
    layout.selector("onHelpClick", &BaalFightResultLayer::_onHelpClick);
    layout.selector("onCloseClick", &BaalFightResultLayer::_onCloseClick);
    layout.selector("onGetRewardClick", &BaalFightResultLayer::_onGetRewardClick);
}

void BaalFightResultLayer::onEnter()
{
    GameScreen::onEnter();
    setKeypadEnabled(true);
}

void BaalFightResultLayer::onExit()
{
    stopAllEffects();
    GameScreen::onExit();
}

void BaalFightResultLayer::onTransitionFinished()
{
    // Fires only for a living Baal with an id that this player discovered and hasn't yet asked
    // help for. These are the conditions under which the help button can be used.
    if (!BaalProxy::baalIsDie(m_baal) && m_baal.baal_id != 0 && m_baal.discoverer_rid == PlayerProxy::ACTOR_ID &&
        !m_baal.is_open_assist)
        sendCinematic(CinematicNotifications::CHECK_ASSIT_TRIGGER,
                      CinematicVO(CinematicEvent::ScreenOpened, SceneId::BaalFightResult));
}

// The order of the steps at the end matters. showKilled sets the buttons for the outcome,
// moveButtonsForHelper may then hide the help button, and only after both can the help tip follow
// the state of that button.
void BaalFightResultLayer::setFightResult(const BaalBriefInfo& baal)
{
    m_baal = baal;
    const auto* kind = configRow<qv_res::BaalList>(baal.baal_ptt_id);
    const auto* image = kind ? configRow<qv_res::CharacterImage>(kind->sourceID) : nullptr;
    if (!image)
        return;
    m_nameLabel->setText(ombrel_kbr::textOf(image->name));
    m_roundCountLabel->setText(fmt::format("{}", +baal.round_num));
    m_combatForceLabel->setText(fmt::format("{}", BaalProxy::getBaalForce(baal)));
    m_levelLabel->setText(fmt::format("{}", +baal.baal_level));

    // The bar is created on the first call and takes the place of m_hpBarTop, which only marks the
    // position and is then hidden. Later calls reuse the bar and just set new values.
    if (!m_hpBar) {
        m_hpBar = Bar::createBar("", kHpBarImage);
        m_hpBar->setPosition(m_hpBarTop->position());
        m_infoNode->addChild(m_hpBar);
        m_hpBarTop->setVisible(false);
    }
    const std::uint64_t hp = BaalProxy::getBaalHp(baal), most = BaalProxy::getBaalMaxHp(baal);
    // A Baal without a maximum shows an empty bar.
    m_hpBar->setMaxValue(most == 0 ? 1.f : static_cast<float>(most));
    m_hpBar->setValue(most == 0 ? 0.f : static_cast<float>(hp), false, kBarSeconds);
    CharacterSourceUtil::showFull(m_ballImage, static_cast<std::uint32_t>(kind->sourceID));

    showKilled(BaalProxy::baalIsDie(baal));
    _initCards();
    if (baal.discoverer_rid != PlayerProxy::ACTOR_ID)
        moveButtonsForHelper();
    showPearls();
    m_helpButton->setEnabled(!baal.is_open_assist);
    m_helpTip->setVisible(m_helpButton->isVisible() && m_helpButton->isEnabled());
}

void BaalFightResultLayer::showKilled(bool killed)
{
    m_loseTitle->setVisible(!killed);
    m_winTitle->setVisible(killed);
    // The close button starts hidden in both outcomes. For a killed Baal it appears once the
    // reward button has been pressed; for a living one the other buttons lead on.
    m_closeButton->setVisible(false);
    m_getRewardButton->setVisible(killed);
    if (killed) {
        m_ballImage->setColor(kGrey);
        for (Button* button :
             {m_laterButton.get(), m_changeTacticButton.get(), m_fightButton.get(), m_helpButton.get()})
            button->setVisible(false);
        playSound(kKilledMusic);
    } else {
        playSound(kLostMusic);
        playSound(kAliveMusic);
    }
}

// Someone who didn't discover the Baal can't ask for help, so the other three buttons move as a
// group until the tactic button stands at the x of the reward button. With later, tactic and fight
// at 100, 300 and 500 and the reward button at 320, they end at 120, 320 and 520. The distances
// are taken before anything moves, and a second call changes nothing.
void BaalFightResultLayer::moveButtonsForHelper()
{
    m_helpButton->setVisible(false);
    const float tactic = m_changeTacticButton->position().x;
    const float dl = m_laterButton->position().x - tactic, df = m_fightButton->position().x - tactic;
    const float moved = m_getRewardButton->position().x;
    m_changeTacticButton->setPositionX(moved);
    m_laterButton->setPositionX(moved + dl);
    m_fightButton->setPositionX(moved + df);
}

void BaalFightResultLayer::showPearls()
{
    const auto* pearl = configRow<qv_res::Goods>(kSpiritPearl);
    if (!pearl)
        return;
    const std::string icon = formatText("UI/common/tongyong_%szhu.png", ombrel_kbr::textOf(pearl->img));
    // If the texture can't be loaded, the icon keeps the image it already has. The name and the
    // count are set either way.
    if (TextureCache::instance().loadIfPresent(icon))
        m_rewardItemIcon->setImage(icon);
    m_rewardItemNameLabel->setText(ombrel_kbr::textOf(pearl->name));
    m_rewardCountLabel->setText(fmt::format("x{}", baals().m_rewardSpiritPearl));
}

void BaalFightResultLayer::_initCards()
{
    const std::vector<int> slots = BaalProxy::monsterSlots(m_baal);
    for (int k = 0; k < kCardSlots; ++k) {
        // Tags start at 0 on this screen, while the slots of the detail screen start at 1. The
        // same k names both the slot and the card inside it.
        Node* slot = m_cardNode->childByTag(k);
        auto* card = slot ? dynamic_cast<HomeCardLayer*>(slot->childByTag(k)) : nullptr;
        Node* bar = slot ? slot->childByTag(k + kBarTagOffset) : nullptr;
        Node* decoration = slot ? slot->childByTag(k + kDecorationTagOffset) : nullptr;
        if (!card || k >= std::ssize(slots)) {
            // A slot without a monster loses its card, bar and decoration together. The cast gives
            // the list one element type, and parts that the layout lacks are null and skipped.
            for (Node* node : {static_cast<Node*>(card), bar, decoration})
                if (node)
                    node->setVisible(false);
            continue;
        }
        const int monster = slots[k];
        const std::uint32_t hp = m_baal.baal_mob_hp[monster], most = m_baal.baal_mob_hp_max[monster];
        // The bar is scaled to the share of life that is left: 250 of 1000 gives 0.25. A maximum
        // of 0 gives an empty bar instead of a division by zero, and dividing as double keeps
        // large 32-bit values exact.
        if (bar)
            bar->setScaleX(most == 0 ? 0.f : static_cast<float>(static_cast<double>(hp) / most));
        if (const auto shown = BaalProxy::getCardVoByBaalCard(static_cast<int>(m_baal.baal_mob_ptt_id[monster]),
                                                              saturate(hp), m_baal.baal_level)) {
            card->setData(shown);
            card->setLevelVisible(false);
            // A monster without life still shows its card, but disabled.
            if (hp == 0)
                card->setEnable(false);
        }
    }
}

void BaalFightResultLayer::_onBackHomeClick()
{
    PageStackManager::instance().popPage();
    sendCinematic(CinematicNotifications::CHECK_ACTION, CinematicVO(CinematicEvent::Touch));
}

void BaalFightResultLayer::_onNavigationClick()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void BaalFightResultLayer::_onLaterClick()
{
    mvc::send(ModuleNames::BAAL, Notify::SHOW_BAAL);
}

void BaalFightResultLayer::_onChangeTacticClick()
{
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
}

void BaalFightResultLayer::_onFiightClick()
{
    // The request captures a copy of the id instead of this, so it doesn't depend on the layer or
    // on later changes to m_baal.
    const std::uint64_t baalId = m_baal.baal_id;
    m_fighting.send<BaalCombatReq, BaalCombatAck>([baalId] { return NetRequest::sendBaalCombarReq(baalId); });
}

void BaalFightResultLayer::_onHelpClick()
{
    // Disabled before anything is sent, so a second tap can't ask twice. It stays disabled in the
    // branch without friends too, where an error text appears and no request goes out.
    m_helpButton->setEnabled(false);
    if (proxy<FriendProxy>().m_totalFriendCount > 0) {
        // Marks the local copy at once, so onTransitionFinished no longer treats this Baal as one
        // that help can still be asked for.
        m_baal.is_open_assist = 1;
        NetRequest::sendBaalAskForHelpReq(m_baal.baal_id);
    } else {
        floatErrorText(kNoFriendsRow);
    }
    m_helpTip->setVisible(false);
    sendCinematic(CinematicNotifications::CHECK_ACTION, CinematicVO(CinematicEvent::Touch));
}

void BaalFightResultLayer::_onCloseClick()
{
    PageStackManager::instance().popPage();
}

void BaalFightResultLayer::_onGetRewardClick()
{
    // The two buttons take turns: the reward button is gone after 0.4 seconds, the close button
    // starts at 0.5 and is fully visible at 1.1. Since showKilled hid the close button, the
    // callback has to make it visible at opacity 0 before the fade can be seen.
    m_getRewardButton->setEnabled(false);
    m_getRewardButton->runAction(act::fadeOut(kRewardFadeOut));
    m_closeButton->runAction(act::sequence({act::delay(kCloseDelay), act::callWithNode([](Node* node) {
                                                node->setVisible(true);
                                                node->setOpacity(0);
                                            }),
                                            act::fadeIn(kCloseFadeIn)}));
    // A reward that was collected earlier still gets the change of buttons above, but no second
    // request.
    if (m_baal.get_reward)
        return;
    const std::uint64_t baalId = m_baal.baal_id;
    // The mark is set only if send reports success; otherwise the record still counts as not
    // collected.
    if (m_collecting.send<GetBaalRewardReq, GetBaalRewardAck>(
            [baalId] { return NetRequest::sendGetBaalRewardReq(baalId, PlayerProxy::ACTOR_ID); }))
        m_baal.get_reward = 1;
}

// A row of the fight details

void BaalFightDetailItemLayer::bind(Binder& layout)
{
    layout.member("cardHard", m_cardHard);
    layout.member("playerName", m_playerName);
    layout.member("killValue", m_killValue);
    layout.member("level", m_level);
    layout.member("rewardedTipLabel", m_rewardedTipLabel);
    layout.member("rewardButton", m_rewardButton);
    layout.member("addFriendButton", m_addFriendButton);
    layout.member("rewardTimeLabel", m_rewardTimeLabel);
    layout.member("rewardTime", m_rewardTime);
    layout.member("rewardTipLebl", m_rewardTipLebl);
    layout.member("receivedLabel", m_receivedLabel);
    layout.selector("onReward", &BaalFightDetailItemLayer::_onReward);
    layout.selector("onAddFriend", [] {});
}

void BaalFightDetailItemLayer::onExit()
{
    // The clock calls back into this row, so it has to end before the row leaves the scene.
    endCountDown();
    Layer::onExit();
}

void BaalFightDetailItemLayer::endCountDown()
{
    if (m_countDown)
        m_countDown->end();
    m_countDown = nullptr;
}

void BaalFightDetailItemLayer::setDate(const BaalPlayerInfo& player, int protectTime, std::uint64_t baalId)
{
    m_player = player;
    // The count limits the loop over card_ptt_id, so the copy is cut to kRewardCards before
    // anything uses it.
    m_player.card_count = std::min<std::uint8_t>(m_player.card_count, kRewardCards);
    m_protectTime = protectTime;
    m_baalId = baalId;
    m_playerName->setText(ombrel_kbr::textOf(player.player_name));
    m_killValue->setText(fmt::format("{}", player.damage_to_baal));
    m_level->setText(fmt::format("{}", +player.player_level));
    // A negative avatar becomes 0 first, as the cast to unsigned would turn it into a huge id.
    CharacterSourceUtil::showHead(m_cardHard, static_cast<std::uint32_t>(std::max<int>(player.player_avatar, 0)));
    updateState();
    updateCards();
}

// Chooses what the row shows from its owner and the collected and stolen marks. In the player's
// own row the button stays until the reward is collected, even if part of it was stolen. In
// another player's row the button appears only while the reward is neither collected nor stolen.
// All parts are hidden first, so nothing remains from the state before.
void BaalFightDetailItemLayer::updateState()
{
    for (Node* node : {static_cast<Node*>(m_rewardButton.get()), static_cast<Node*>(m_addFriendButton.get()),
                       static_cast<Node*>(m_rewardedTipLabel.get()), static_cast<Node*>(m_rewardTipLebl.get()),
                       static_cast<Node*>(m_rewardTime.get()), static_cast<Node*>(m_rewardTimeLabel.get()),
                       static_cast<Node*>(m_receivedLabel.get())})
        node->setVisible(false);
    m_rewardButton->setEnabled(true);
    const bool collected = m_player.is_get_reward, stolen = m_player.reward_been_stolen;
    if (m_player.player_rid == PlayerProxy::ACTOR_ID) {
        m_rewardedTipLabel->setVisible(stolen);
        m_receivedLabel->setVisible(collected);
        m_rewardButton->setVisible(!collected);
    } else if (collected) {
        m_receivedLabel->setVisible(true);
        m_rewardedTipLabel->setVisible(stolen);
    } else if (stolen) {
        m_rewardedTipLabel->setVisible(true);
    } else {
        m_rewardButton->setVisible(true);
        endCountDown();
        // During the protection time the button is visible but disabled. With 60 seconds the clock
        // runs down from 60, then _onClockComplete calls updateState again and the other branch
        // enables the button and shows its tip.
        if (m_protectTime > 0) {
            m_rewardTime->setVisible(true);
            m_rewardTimeLabel->setVisible(true);
            m_countDown = CountDownHelper::create(m_protectTime, m_rewardTime);
            if (m_countDown)
                m_countDown->start(this, &BaalFightDetailItemLayer::_onClockComplete);
            m_rewardButton->setEnabled(false);
        } else {
            m_rewardButton->setEnabled(true);
            m_rewardTipLebl->setVisible(true);
        }
    }
    m_addFriendButton->setVisible(false);
}

void BaalFightDetailItemLayer::_onClockComplete()
{
    // The time must be 0 before updateState runs, or that method would start another clock.
    // Dropping the pointer first also keeps it from calling end on the clock that has just
    // finished.
    m_protectTime = 0;
    m_countDown = nullptr;
    updateState();
}

void BaalFightDetailItemLayer::updateCards()
{
    const auto& config = proxy<ConfigProxy>();
    for (int b = 0; b < std::min<int>(m_player.card_count, kRewardCards); ++b) {
        if (auto* place = dynamic_cast<CardLayer*>(childByTag(kFirstCardTag + b))) {
            const CardInfo* info = config.cardInfo(m_player.card_ptt_id[b]);
            // An unknown card id skips the rest of this step, so its placeholder stays visible
            // instead of leaving a hole in the row.
            if (!info)
                continue;
            const auto card = make<CardVO>();
            card->m_pttId = m_player.card_ptt_id[b];
            card->initWithCardInfo(info);
            place->setData(card, true);
            // There is one tip per row, and it names the thief together with the first card only.
            // The text is cut to kStolenTipBytes bytes.
            if (b == 0) {
                const std::string tip = formatText(tr("stolenedTips", "baal"),
                                                   std::string(ombrel_kbr::textOf(m_player.thief_name)), card->m_name);
                m_rewardedTipLabel->setText(utf8::cutToBytes(tip, kStolenTipBytes));
            }
        }
        if (auto* placeholder = dynamic_cast<Sprite*>(childByTag(kFirstPlaceholderTag + b)))
            placeholder->setVisible(false);
    }
}

void BaalFightDetailItemLayer::_onReward()
{
    if (m_player.player_rid == PlayerProxy::ACTOR_ID)
        takeOwnReward();
    else
        takeOthersReward();
}

void BaalFightDetailItemLayer::takeOwnReward()
{
    if (!m_player.is_get_reward) {
        const std::uint64_t baalId = m_baalId;
        // The row counts as collected only if the request was sent. The redraw below happens in
        // either case and brings the button in line with the mark.
        if (m_taking.send<GetBaalRewardReq, GetBaalRewardAck>(
                [baalId] { return NetRequest::sendGetBaalRewardReq(baalId, PlayerProxy::ACTOR_ID); }))
            m_player.is_get_reward = 1;
    }
    updateState();
    updateCards();
}

void BaalFightDetailItemLayer::takeOthersReward()
{
    auto& players = proxy<PlayerProxy>();
    // Points are brought up to date before the check, so that m_pkValue isn't judged by an old
    // value.
    players.recoverPoints();
    PlayerVO& me = players.player();
    if (me.m_pkValue < 1) {
        showServerError(ErrorRow::kNoPkPoints);
        return;
    }
    if (!m_player.reward_been_stolen) {
        const std::uint64_t baalId = m_baalId, owner = m_player.player_rid;
        if (m_taking.send<GetBaalRewardReq, GetBaalRewardAck>(
                [baalId, owner] { return NetRequest::sendGetBaalRewardReq(baalId, owner); })) {
            // Taking a reward costs one point, which is deducted locally as soon as the request is
            // sent. With 1 point left this one succeeds and the next attempt ends at the check
            // above. The notification then lets BaalMediator refresh the points shown in the list.
            --me.m_pkValue;
            m_player.reward_been_stolen = 1;
            m_rewardedTipLabel->setOpacity(0);
            mvc::send(ModuleNames::BAAL, Notify::UPDATA_PK_INFO);
        }
    }
    updateState();
    updateCards();
}

// The fight details

void BaalFightDetailLayer::bind(Binder& layout)
{
    layout.member("backButton", m_backButton);
    layout.member("homeButton", m_homeButton);
    layout.member("finderPos", m_finderPos);
    layout.member("fightBox", m_fightBox);
    layout.member("noParticipator", m_noParticipator);
    bindTitleBar(layout);
}

// Before the layer runs only the copy is made, and onEnter builds the rows from it. A layer
// already on the stage is rebuilt at once, which is how BaalMediator refreshes open details.
void BaalFightDetailLayer::setData(const QueryOneBaalInfoAck& info)
{
    *m_info = info;
    if (isRunning())
        build();
}

void BaalFightDetailLayer::onEnter()
{
    GameScreen::onEnter();
    m_backButton->setTouchPriority(kPageButtonPriority);
    m_homeButton->setTouchPriority(kPageButtonPriority);
    build();
}

// The pointers lead into fight, which must stay alive and unchanged while they are used. The
// killer is added at the end only if there is one, isn't the discoverer, who has a place outside
// the list, and isn't listed yet. With discoverer 5 and participants 7 and 9, killer 9 adds
// nothing and killer 12 gives 7, 9, 12.
std::vector<const BaalPlayerInfo*> BaalFightDetailLayer::rowsOf(const BaalFightInfo& fight)
{
    std::vector<const BaalPlayerInfo*> rows;
    for (const BaalPlayerInfo& each : fight.each_participator_list())
        rows.push_back(&each);
    const std::uint64_t killer = fight.killer_info.player_rid;
    const bool listed = std::ranges::any_of(rows, [killer](const auto* row) { return row->player_rid == killer; });
    if (killer != 0 && killer != fight.discoverer_info.player_rid && !listed)
        rows.push_back(&fight.killer_info);
    return rows;
}

void BaalFightDetailLayer::build()
{
    // The method can run again on an open layer, so the old scroll view and the old discoverer row
    // go first; otherwise the new ones would pile up on top of them.
    if (m_scrollView)
        m_scrollView->removeFromParent();
    m_finderPos->removeAllChildren();
    const Size box = m_fightBox->contentSize();
    m_scrollView = make<ScrollView>(box);
    m_scrollView->setDirection(ScrollDirection::Vertical);
    m_scrollView->setAnchor({0, 0});
    m_scrollView->setPosition(0, 0);
    m_fightBox->addChild(m_scrollView);

    const BaalFightInfo& fight = m_info->fight_info;
    if (const auto finder = loadListItemLayer()) {
        finder->setDate(fight.discoverer_info, m_info->reward_protect_time, m_info->baal_id);
        m_finderPos->addChild(finder);
    }
    const std::vector<const BaalPlayerInfo*> rows = rowsOf(fight);
    const int n = static_cast<int>(rows.size());
    // The height is cut to a whole number, so that rows don't start at fractions: a scale of 1.1
    // gives 409.2 and therefore 409.
    const float h = static_cast<float>(static_cast<int>(kRowHeight * Global::g_scale));
    const auto container = make<Node>();
    container->setAnchor({0, 0});
    container->setContentSize({box.width, n * h});
    for (int i = 0; i < n; ++i) {
        // A row that can't be loaded leaves its place empty, since the positions depend on i and
        // the total height on n.
        const auto row = loadListItemLayer();
        if (!row)
            continue;
        // A layer stands on its lower left corner: row 0 is the top one.
        row->setPosition(0, n * h - (i + 1) * h);
        row->setDate(*rows[i], m_info->reward_protect_time, m_info->baal_id);
        container->addChild(row, {}, i);
    }
    m_noParticipator->setVisible(n == 0);
    m_scrollView->setContainer(container);
    // Starts the view at the top row by lining up the upper edges of container and box. A box of
    // 800 with three rows of 372 gives 800 - 1116 = -316; a single row gives 428 and so hangs at
    // the top as well.
    m_scrollView->setContentOffset({0, box.height - n * h});
}

Ref<BaalFightDetailItemLayer> BaalFightDetailLayer::loadListItemLayer()
{
    return readLayout<BaalFightDetailItemLayer, CardLayer>(BaalFightDetailItemLayer::kLayout);
}

void BaalFightDetailLayer::_onBackHomeClick()
{
    // BaalMediator holds this layer only weakly, so removeFromParent may release the last strong
    // reference. The local one keeps the object alive until the method ends.
    const Ref<BaalFightDetailLayer> keep = this;
    removeFromParent();
    // If the list is still alive, showBaal finds it and moves it back from the side instead of
    // loading a new one.
    mvc::send(ModuleNames::BAAL, Notify::SHOW_BAAL);
}

void BaalFightDetailLayer::_onNavigationClick()
{
    mvc::core().sendNotification(Notifications::SHOW_NAVIGATION);
}

// The factory

Ref<BaalDetailLayer> BaalShowNode::loadDetailLayer() const
{
    return readLayout<BaalDetailLayer, HomeCardLayer, SystemNoticeLayer>(BaalDetailLayer::kLayout);
}

Ref<BaalListLayer> BaalShowNode::loadListLayer() const
{
    return readLayout<BaalListLayer, SystemNoticeLayer, TControlButton, HomeCardLayer, ScrollBarLayer>(
        BaalListLayer::kLayout);
}

Ref<BaalFightDetailLayer> BaalShowNode::loadFightDetailLayer() const
{
    return readLayout<BaalFightDetailLayer, SystemNoticeLayer, TControlButton>(BaalFightDetailLayer::kLayout);
}

Ref<WindowRewardLayer> BaalShowNode::loadWindowRewardLayer() const
{
    // This window comes from its own create and not from readLayout. BaalMediator::showReward
    // checks the result for null before it uses it.
    return WindowRewardLayer::create();
}
