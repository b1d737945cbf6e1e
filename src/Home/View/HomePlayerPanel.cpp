/*
 * Fills the top of the home screen from the player model and keeps the figures moving while points
 * recover. The bind methods tie layout nodes to members, onLoaded adds the experience bar and the
 * lights, and updatePlayerInfo then redraws level, name, purse, avatar and both meters. The
 * countdown of a recovering meter has updatePlayerInfo as its callback, so one refresh sets up the
 * next. The tips layer stays hidden until a finger rests on its area, yet its figures are renewed
 * with each refresh.
 */
#include "Home/View/HomePlayerPanel.h"

#include "Character/CharacterNotifications.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Amounts.h"
#include "Common/UI/Bar.h"
#include "Common/UI/ScreenLink.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "System/Model/VIPProxy.h"
#include "System/SystemNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/widget/Control.h"
#include "platform/PlatformAPI.h"

using namespace engine;
using Global::g_scale;

namespace {

constexpr int kPanelTouchPriority = -8;
constexpr int kAddGoldTouchPriority = -2;

constexpr Color kMaleName{255, 204, 0};
constexpr Color kFemaleName{255, 102, 204};
constexpr Color kRecoveringHint{239, 229, 219};
constexpr Color kFullHint{200, 0, 0};
constexpr Color kOverfullHint{255, 0, 0};

// For countdowns that only show time. Those in showMeter have something to do as well, so they
// pass start a callback.
Ref<CountDownHelper> startCountDown(int seconds, Label* label)
{
    const auto countDown = CountDownHelper::create(seconds, label);
    countDown->start();
    return countDown;
}

// The state picks both the text and its colour. With the key "energyTips" and a maximum of 10, 5
// points look up "energyTips", 10 points "energyTipsFull" and 12 points "energyTipsMaxFull".
void showPointsHint(Label* label, const std::string& key, int points, int maximum)
{
    // The literals decay to plain character pointers inside the pairs, so the three branches share
    // one type despite their different lengths.
    const auto [suffix, color] = points < maximum    ? std::pair{"", kRecoveringHint}
                                 : points == maximum ? std::pair{"Full", kFullHint}
                                                     : std::pair{"MaxFull", kOverfullHint};
    label->setText(tr(key + suffix, "home"));
    label->setColor(color);
}

} // namespace

void HomePlayerTipsLayer::bind(Binder& layout)
{
    layout.member("current_exp", m_currentExp);
    layout.member("levelup_exp", m_levelUpExp);
    layout.member("time_now", m_timeNow);
    layout.member("tp_countdown", m_energyFullTime);
    layout.member("sp_countdown", m_pkFullTime);
}

void HomePlayerTipsLayer::onEnter()
{
    Layer::onEnter();
    m_clock = CountDownHelper::create(0, m_timeNow);
    // Set before start. The clock is made once per entry, while updateCountDown replaces only the
    // other two countdowns.
    m_clock->m_clockMode = true;
    m_clock->start();
    updateCountDown();
}

void HomePlayerTipsLayer::updateCountDown()
{
    auto& model = proxy<PlayerProxy>();
    const PlayerVO& player = model.player();
    const auto* row = configTable<qv_res::Character>().find(player.getLv());
    m_currentExp->setText(std::to_string(player.m_exp));
    // Shows what is still missing, not the total: a row of 500 with 120 gained gives 380. A level
    // without a row gives 0.
    m_levelUpExp->setText(std::to_string(row ? std::int64_t{row->xp} - player.m_exp : 0));
    m_pkCountDown = startCountDown(model.getPKValueFullTime(), m_pkFullTime);
    m_energyCountDown = startCountDown(model.getEnergyFullTime(), m_energyFullTime);
}

void HomePlayerPanel::bind(Binder& layout)
{
    // This assignment replaces the whole Meter and empties its node references, so it must stand
    // before the lines that bind them. The same holds for m_pk below.
    m_energy = {&PlayerVO::m_energy, "energyTips"};
    layout.member("userEnergyLabel", m_energy.value);
    layout.member("userEnergyBar", m_energy.bar);
    layout.member("userEnergyCountDown", m_energy.nextPoint);
    layout.member("countDownLabel", m_energy.hint);
    layout.member("energyHintPlate", m_energy.hintPlate);
    m_pk = {&PlayerVO::m_pkValue, "pkTips"};
    layout.member("userPKLabel", m_pk.value);
    layout.member("userPKBar", m_pk.bar);
    layout.member("userPKCountDown", m_pk.nextPoint);
    layout.member("pkCountDownLabel", m_pk.hint);
    layout.member("pkHintPlate", m_pk.hintPlate);

    layout.member("userLevelLabel", m_level);
    layout.member("userNameLabel", m_name);
    layout.member("nameBg", m_nameBg);
    layout.member("vipTouchBtn", m_vipButton);
    layout.member("vipNumSprite", m_vipLevel);
    layout.member("userGlodLabel", m_gold);
    layout.member("userSilverLabel", m_silver);
    layout.member("userStoneLabel", m_stone);
    layout.member("addGlodButton", m_addGoldButton);
    layout.member("userXPBar", m_xpBarHost);
    layout.member("playerImageButton", m_avatarButton);
    layout.member("playerImage", m_avatar);
    layout.member("playerAnimationPos", m_avatarBackground);
    layout.member("hit_tips", m_tipsArea);
    layout.member("tips", m_tips);
    layout.selector("onVipClick", [] { ScreenLink::open(ModuleNames::SYSTEM, SystemNotifications::SHOW_VIP_LAYER); });
    layout.selector("onAddGlod", [] { PlatformAPI::instance().pay(); });
}

void HomePlayerPanel::onLoaded()
{
    m_xpBar = Bar::createBar("", "allinternal/home/xinzhuye_jingyantiao.png");
    // updatePlayerInfo feeds this bar a share of the level's experience, so full is 1.
    m_xpBar->setMaxValue(1);
    m_xpBarHost->addChild(m_xpBar);
    m_addGoldButton->setTouchPriority(kAddGoldTouchPriority);
    m_tips->setVisible(false);
    addAvatarBackground();
    enableTouches(kPanelTouchPriority, false);
    // Comes last because it already writes to the experience bar made above.
    updatePlayerInfo();
}

void HomePlayerPanel::addAvatarBackground()
{
    const auto lights = SequenceSprite::create(8, 20, "effects/home_player_bg_animation/PIC_%02d.png");
    lights->setScale(2 * g_scale);
    lights->setPosition(m_avatarBackground->contentSize().center());
    lights->m_isLoop = true;
    lights->play();
    m_avatarBackground->addChild(lights, -1);
}

// The VIP picture and the state of the gold button are read anew on each entry, not just once on
// loading.
void HomePlayerPanel::onEnter()
{
    Layer::onEnter();
    updateVIP();
    m_addGoldButton->setEnabled(PlatformAPI::instance().isAvailable(FunctionType::TopUp));
}

// Returns true only for a touch that has shown the tips; the ended and cancelled handlers hide
// them again.
bool HomePlayerPanel::onTouchBegan(Touch& touch)
{
    if (m_avatarButton->containsWorldPoint(touch.location())) {
        if (FeatureUnlockCheck::checkUnlockIn(FeatureKey::Character))
            mvc::send(ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER);
        return false;
    }
    // The gold button keeps its own touches, even where it lies within the tips area.
    if (!m_tipsArea->containsWorldPoint(touch.location()) || m_addGoldButton->isTouchInside(touch))
        return false;
    m_tips->setVisible(true);
    return true;
}

void HomePlayerPanel::updatePlayerInfo()
{
    constexpr int kFirstThreeDigitLevel = 100;
    auto& model = proxy<PlayerProxy>();
    // Goes before the tips and the meters read the model, so that both work from the same points.
    model.recoverPoints();
    m_tips->updateCountDown();
    const PlayerVO& player = model.player();
    // Without a row for the level the tips are already renewed, but the rest of the panel keeps
    // its last values.
    const auto* row = configRow<qv_res::Character>(player.getLv());
    if (!row)
        return;

    m_xpBar->setValue(shareOf(player.m_exp, row->xp), false, 0.3f);
    m_level->setText(std::to_string(player.getLv()));
    // Level 99 is still drawn at 64, level 100 at 48, both times the global scale.
    m_level->setFontSize((player.getLv() < kFirstThreeDigitLevel ? 64.f : 48.f) * g_scale);
    showName(player);
    showPurse(player);
    CharacterSourceUtil::showFull(m_avatar, player.m_avatar);
    showMeter(m_energy, player.m_energyMax, model.getEnergyOneTime());
    showMeter(m_pk, player.m_pkValueMax, model.getPKValueOneTime());
}

void HomePlayerPanel::showName(const PlayerVO& player)
{
    constexpr float kNameBgWidth = 170;
    m_name->setText(player.m_name);
    m_name->setColor(player.m_isMale == 1 ? kMaleName : kFemaleName);
    // The text is set first because its width counts here. At scale 1 a name 100 wide gives
    // max(256, 210), so the VIP mark stays 256 from the name; one 200 wide pushes it to 310. The
    // background is then stretched to reach the mark.
    const float vipX = m_name->position().x + std::max(256 * g_scale, 110 * g_scale + m_name->contentSize().width);
    m_vipButton->setPositionX(vipX);
    m_vipLevel->setPositionX(vipX);
    m_nameBg->setScaleX((vipX - m_nameBg->position().x) / kNameBgWidth);
}

void HomePlayerPanel::showPurse(const PlayerVO& player)
{
    // Reading the flag also clears it, so a figure set from elsewhere lasts for one call and the
    // next copies the model again.
    if (!std::exchange(dianzanbishiSetGold, false))
        Gold = player.m_gold;
    m_gold->setText(std::to_string(Gold));
    m_silver->setText(std::to_string(player.m_silver));
    m_stone->setText(std::to_string(player.m_stone));
}

void HomePlayerPanel::showMeter(Meter& meter, int maximum, int secondsToNextPoint)
{
    // The member pointer chosen in bind selects the field, which lets one method serve energy and
    // PK.
    const int points = proxy<PlayerProxy>().player().*meter.points;
    showPoints(meter.value, meter.bar, points, maximum);
    showPointsHint(meter.hint, meter.hintKey, points, maximum);
    meter.hintPlate->setVisible(points >= maximum);

    // Below one second there is nothing to wait for: the label is hidden and the old countdown let
    // go.
    const bool recovering = secondsToNextPoint >= 1;
    meter.nextPoint->setVisible(recovering);
    meter.countDown = recovering ? CountDownHelper::create(secondsToNextPoint, meter.nextPoint) : nullptr;
    // The refresh comes back to this method and replaces this very countdown with one for the
    // following point.
    if (recovering)
        meter.countDown->start(this, [this] { updatePlayerInfo(); });
}

// Reads the model directly and leaves the static Gold and its flag as they are.
void HomePlayerPanel::updateGold()
{
    m_gold->setText(std::to_string(proxy<PlayerProxy>().player().m_gold));
}

void HomePlayerPanel::updateVIP()
{
    const std::string picture = fmt::format("allinternal/home/vip{}.png", proxy<VIPProxy>().m_vipLevel);
    // When no texture is loaded for the level, the previous picture stays.
    if (Texture* texture = TextureCache::instance().load(picture))
        m_vipLevel->setTexture(texture);
}
