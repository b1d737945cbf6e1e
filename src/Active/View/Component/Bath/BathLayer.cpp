/*
 * Draws the bath house from the state that ActiveProxy holds. onEnter picks one of two looks: with
 * the state BATH_STATE_BATHING the count-down runs and the player's picture shows, and with
 * another state both are hidden and the "been restored" words stand instead. Both ways end in
 * refreshUI, which reads the model afresh and sets the pictures of the two periods. When the
 * count-down ends, its callback moves the model on to BATH_STATE_BATHED and switches to the second
 * look. onExit drops the count-down, so a later entry starts again from the model's remaining
 * time.
 */
#include "Active/View/Component/Bath/BathLayer.h"

#include "Active/ActiveNotifications.h"
#include "Active/Model/ActiveProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// The gap below and above kClipZ is used by the two waves, at 999 and 1001: one just behind the
// player's picture and one just in front of it. Steam and description go above both.
constexpr int kClipZ = 1000, kSteamZ = 2000, kDescZ = 3000;
// Eleven frames at ten a second make one loop of the wave last 1.1 seconds.
constexpr int kWaveFrames = 11, kWaveFps = 10;
constexpr float kLowerWaveDrop = 20;
constexpr int kFirstAvatar = 11001, kOldestAvatar = 11000;

ActiveProxy& bath()
{
    return proxy<ActiveProxy>();
}

} // namespace

Ref<BathLayer> BathLayer::Create()
{
    return readLayout<BathLayer>(kLayout);
}

// The strings must match the names in the layout file, spelling included. Index 0 of m_periods is
// noon and 1 the afternoon; refreshUI pairs them by index with the periods in the server's order.
void BathLayer::bind(Binder& layout)
{
    layout.member("noonNode", m_noonNode);
    layout.member("noonStateReady", m_periods[0].ready);
    layout.member("noonStatePass", m_periods[0].pass);
    layout.member("noonStateOver", m_periods[0].over);
    layout.member("noonStateBathing", m_periods[0].bathing);
    layout.member("afterNoonNode", m_afterNoonNode);
    layout.member("afternoonStateReady", m_periods[1].ready);
    layout.member("afternoonStatePass", m_periods[1].pass);
    layout.member("afternoonStateOver", m_periods[1].over);
    layout.member("afternoonStateBathing", m_periods[1].bathing);
    layout.member("countDownWordLabel", m_countDownWordLabel);
    layout.member("countDownLabel", m_countDownLabel);
    layout.member("beenRestoreWord", m_beenRestoreWord);
    layout.member("steam", m_steam);
    layout.member("playerNode", m_playerNode);
    layout.member("playerRect", m_playerRect);
    layout.member("playerImg", m_playerImg);
    layout.member("wavePostion", m_wavePostion);
    layout.member("descNode", m_descNode);
    layout.member("tips", m_tips);
    layout.selector("onHomeClick", &BathLayer::goToHub);
    layout.selector("onChangeClick", [] { mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME); });
}

void BathLayer::onEnter()
{
    Layer::onEnter();
    setKeypadEnabled(true);
    const auto& model = bath();
    if (model.state != BATH_STATE_BATHING) {
        m_countDownLabel->setVisible(false);
        m_countDownWordLabel->setVisible(false);
        m_beenRestoreWord->setVisible(true);
        _hideCharacter();
        m_tips->setVisible(false);
        refreshUI();
        return;
    }
    const int left = static_cast<int>(model.remaining);
    if (!m_countDown)
        m_countDown = CountDownHelper::create(left, m_countDownLabel);
    // Set on a new helper and on a kept one alike, and before start, so that the count runs from
    // the model's present value.
    m_countDown->setTime(left);
    m_countDown->start(this, &BathLayer::_BathTimeCountDownComplete);
    m_countDownLabel->setVisible(true);
    m_countDownWordLabel->setVisible(true);
    m_beenRestoreWord->setVisible(false);
    _showCharacter();
    m_tips->setVisible(true);
    refreshUI();
}

// Leaving stops the count-down but does not touch the bath's state: the bath goes on in the model,
// and a new entry picks it up there.
void BathLayer::onExit()
{
    Layer::onExit();
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::BATH_LAYER_EXIT);
    if (m_countDown)
        m_countDown->end();
    m_countDown = nullptr;
}

void BathLayer::onBackKey()
{
    if (GameScreen::takesKeys())
        goToHub();
}

void BathLayer::onMenuKey()
{
    if (GameScreen::takesKeys())
        mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

void BathLayer::goToHub()
{
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_ACTIVE_LAYER);
}

void BathLayer::refreshUI()
{
    const auto& model = bath();
    // Periods are judged by the server's time from the model, not by the device's clock. With
    // open_time 100 and close_time 200, 99 gives ready, 100 already counts as open, and 201 gives
    // over or pass.
    const double now = model.serverTime;
    const auto periods = model.bathInfo.each_bath_house_info();
    for (std::size_t p = 0; p < m_periods.size(); ++p) {
        const PeriodPictures& pictures = m_periods[p];
        // All four are hidden first, so a period shows at most one picture, and one that the
        // server did not send shows none.
        for (Sprite* picture : {pictures.ready.get(), pictures.pass.get(), pictures.over.get(), pictures.bathing.get()})
            picture->setVisible(false);
        if (p >= periods.size())
            continue;
        const qv_proto::BathHouseInfo& period = periods[p];
        if (now < period.open_time) {
            pictures.ready->setVisible(true);
        } else if (now < period.close_time) {
            // While the period is open the player's own state decides; player_bath_time is looked
            // at once it has closed, to tell a bath taken from one missed.
            pictures.bathing->setVisible(model.state == BATH_STATE_BATHING);
            pictures.over->setVisible(model.state == BATH_STATE_BATHED);
        } else if (now > period.close_time) {
            (period.player_bath_time != 0 ? pictures.over : pictures.pass)->setVisible(true);
        }
    }
}

void BathLayer::_showCharacter()
{
    // A level without a row in the Character table ends the call before anything on the screen
    // changes.
    const PlayerVO& player = proxy<PlayerProxy>().player();
    if (!configRow<qv_res::Character>(player.getLv()))
        return;
    // Numbers below 11000 fall back to 11001: 10999 becomes 11001, while 11000 itself is kept.
    const int avatar = player.m_avatar < kOldestAvatar ? kFirstAvatar : player.m_avatar;
    const std::string path = CharacterSourceUtil::picturePath(PlayerResourceUtil::kFull, avatar);
    // With no path or no texture the picture keeps the texture it had.
    if (Texture* picture = path.empty() ? nullptr : TextureCache::instance().load(path))
        m_playerImg->setTexture(picture);
    m_playerNode->setVisible(true);
    // The texture above is renewed at each call, but the clip and the waves are built once.
    // Without this test a second call would add another pair of waves.
    if (m_clip)
        return;
    auto window = make<DrawNode>();
    window->addRect({{0, 0}, m_playerRect->contentSize()}, colors::White, 1, colors::White);
    window->setPosition(m_playerRect->position());
    m_clip = make<ClippingNode>(window);
    // Inverted, the clip hides what lies inside m_playerRect and lets the rest of the picture
    // through.
    m_clip->setInverted(true);
    // The member holds the picture while it moves.
    m_playerImg->removeFromParent(false);
    m_clip->addChild(m_playerImg);
    m_playerNode->addChild(m_clip, kClipZ);
    m_steam->setZOrder(kSteamZ);
    m_descNode->setZOrder(kDescZ);
    for (const auto& [frames, drop, z] : {std::tuple{"effects/wave1/PIC_%02d.png", 0.0f, kClipZ - 1},
                                          std::tuple{"effects/wave2/PIC_%02d.png", kLowerWaveDrop, kClipZ + 1}}) {
        auto wave = SequenceSprite::create(kWaveFps, kWaveFrames, frames);
        wave->m_isLoop = true;
        // The front wave sits lower by kLowerWaveDrop times the screen scale: at a scale of 1.5,
        // 30 points below the back one.
        wave->setPosition(m_wavePostion->position() - Vec2{0, drop * Global::g_scale});
        wave->setScale(Global::g_scale);
        m_playerNode->addChild(wave, z);
        wave->play();
    }
}

void BathLayer::_hideCharacter()
{
    m_playerNode->setVisible(false);
}

void BathLayer::_BathTimeCountDownComplete()
{
    m_countDownLabel->setVisible(false);
    m_countDownWordLabel->setVisible(false);
    m_beenRestoreWord->setVisible(true);
    m_tips->setVisible(false);
    // The state moves on only from BATHING, so one that has changed meanwhile is kept. It must
    // change before refreshUI, which would otherwise still show the open period as bathing.
    if (bath().state == BATH_STATE_BATHING)
        bath().state = BATH_STATE_BATHED;
    refreshUI();
    _hideCharacter();
}
