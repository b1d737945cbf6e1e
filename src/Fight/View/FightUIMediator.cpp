#include "Fight/View/FightUIMediator.h"

#include "Common/UI/Effect.h"
#include "Common/UI/FightTips.h"
#include "Common/UI/QActions.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/PicturePreload.h"
#include "Common/Util/ScreenShape.h"
#include "Fight/FightNotifications.h"
#include "Fight/FightSounds.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/CardComponent.h"
#include "Fight/View/FightLayer.h"
#include "Fight/View/FightOverlays.h"
#include "Fight/View/FightPictures.h"
#include "Fight/View/FightSoundFiles.h"
#include "Fight/View/WaveWarmUp.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "NeedForFight/View/Layer/fightScene/NeedForFightSceneLayer.h"
#include "Settings/Model/SettingsProxy.h"
#include "engine/action/Scheduler.h"
#include "engine/audio/Audio.h"
#include "engine/io/EngineThread.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr int kEffectLayerZOrder = 1, kCountLayerZOrder = 5;
constexpr int kEffectZOrder = 50;
constexpr float kSceneChangeSeconds = 0.2f;
constexpr float kCountInDelay = 0.1f, kCountInSeconds = 1.5f;
constexpr std::array kTimeScaleBySpeed{1.f, 1.5f, 2.f, 2.f};
constexpr int kTeamFightOverlayZOrder = 10;
/// What the worker finishes together is uploaded in one frame: asked for all at once, the wave's fifty-odd pictures
/// took 2 to 3 ms of each of the fight's first three frames, nearly all of it the larger sheets, which take 0.15 to
/// 0.7 ms each. One of them a frame brings them all in well before the first skill; the small ones come as they did.
constexpr long kLargeWavePicture = 256L * 256;
constexpr int kLargeWavePicturesAFrame = 1;

bool isTeamFight()
{
    return proxy<RoundProxy>().m_fightType == FightType::TeamFightRecord;
}

} // namespace

FightUIMediator::FightUIMediator()
{
    on(FightNotifications::SHOW_FIGHT, &FightUIMediator::showFight);
    on(FightNotifications::INIT_LEADER, &FightUIMediator::initLeader);
    on(FightNotifications::FIGHT_LAYER_EXIT, &FightUIMediator::onScreenExit);
    on(FightNotifications::FIGHT_CLEAR_ROUND, &FightUIMediator::cancelCountIn);
    on(FightNotifications::PLAY_FIGHT_COUNT, &FightUIMediator::playFightCount);
    on(FightNotifications::CHANGE_SPEED, &FightUIMediator::changeSpeed);
    on(FightNotifications::LEVEL_COMPLETED, &FightUIMediator::onLevelCompleted);
    on(FightNotifications::ENTER_SET_TACTIC, &FightUIMediator::readMarchBackground);
    on(FightNotifications::CHANGE_FIGHT_SCENE_COMPLETED,
       [this](const mvc::Notification&) { m_marchBackground.reset(); });
    on(NeedForFightNotifications::NFF_SHOW_FIGHT_BEGIN_ANIM_END, [this](const mvc::Notification&) {
        sendNotification(FightNotifications::INIT_LEADER);
        sendNotification(FightNotifications::ENTER_ARENA);
    });
    on(FightNotifications::REFRESH_CURRENT_FIGHTER, [this](const mvc::Notification&) {
        if (const auto overlay = m_teamFightOverlay.lock())
            overlay->setCurrentFighter(proxy<NeedForFightProxy>().atkPlayerIndex);
    });
}

CardComponent* FightUIMediator::getCardComponent(int pos) const
{
    return m_fightLayer ? m_fightLayer->getCardComponent(pos) : nullptr;
}

Vec2 FightUIMediator::getPostionByDisplayPos(int pos) const
{
    return m_fightLayer ? m_fightLayer->placeOf(pos) : Vec2{};
}

void FightUIMediator::addEffect(Node* effect, int zOrder) const
{
    addChildToTipsLayer(effect, kEffectZOrder + zOrder);
}

bool FightUIMediator::addChildToTipsLayer(Node* node, int zOrder) const
{
    if (!node || !m_effectLayer || node->parent())
        return false;
    m_effectLayer->addChild(node, zOrder);
    return true;
}

void FightUIMediator::showTips(FightTips* tips, int zOrder) const
{
    if (!addChildToTipsLayer(tips, zOrder))
        return;
    tips->keepNumberWithin(shownPart(*m_effectLayer));
    tips->show();
}

void FightUIMediator::shake(float seconds, float strength) const
{
    if (m_fightLayer)
        ScreenShake::shake(*m_fightLayer->parent(), seconds, strength * Global::g_scale);
}

void FightUIMediator::showFight()
{
    if (m_fightLayer) {
        m_fightLayer->switchBotCardsCanDrag(false);
        m_fightLayer->setReviveRectInvisible();
        m_fightLayer->resetGoFight();
    } else {
        buildScene();
    }
    if (m_fightLayer && isTeamFight()) {
        m_fightLayer->hideUIForTeamFight();
        showTeamFightOverlay();
    }
    if (m_fightLayer) {
        const std::vector<std::string> pictures = FightPictures::ofWave(proxy<RoundProxy>());
        m_pictures = make<PicturePreload>();
        m_pictures->loadInTurn(pictures, kLargeWavePicture, kLargeWavePicturesAFrame);
        // Read as the entrance showed them, the own cards' heads took 0.9 ms of its frame, and the world boss's figure
        // and panel 1.6 ms of another. Decoded after the wave's pictures, they are uploaded where they show, as before.
        TextureCache::instance().decodeAhead(FightPictures::ofEntrance(proxy<RoundProxy>()), m_pictures.get());
        // The owl's or the dragon's lesson, as a skill starts it, read its first face in the frame that showed it: 1.7
        // ms.
        TextureCache::instance().decodeAhead(FightPictures::ofLesson(proxy<RoundProxy>()), m_pictures.get());
        letGoOfEarlierWaves(pictures);
        m_wavePictures.insert(pictures.begin(), pictures.end());
        m_warmUp = make<WaveWarmUp>(*m_fightLayer, pictures);
        if (const auto* settings = mvc::find<SettingsProxy>(); settings && settings->m_soundEnabled)
            Audio::instance().decodeEffectsAhead(FightSoundFiles::ofWave(proxy<RoundProxy>()));
    }
}

void FightUIMediator::showTeamFightOverlay()
{
    auto overlay = m_teamFightOverlay.lock();
    if (!overlay) {
        overlay = NeedForFightSceneLayer::create(Global::g_sceneX != 0 || Global::g_sceneY != 0);
        if (!overlay)
            return;
        m_fightLayer->addChild(overlay, kTeamFightOverlayZOrder);
        m_teamFightOverlay = overlay;
    }
    mvc::send(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::NFF_UPDATE_FIGHT_LAYER_VALUE, overlay.get());
    overlay->refreshPassRound();
}

void FightUIMediator::buildScene()
{
    TextureCache::instance().purgeIfOverLimit();
    // The fight's first backdrop and its cards are read as it is built, beside what the screens before the map left.
    TextureCache::instance().letGoOfLongUnused();
    playSound(proxy<RoundProxy>().m_fightType == FightType::Baal ? FightSounds::kBaalMusic : FightSounds::kMusic);
    const auto screen = FightLayer::create();
    if (!screen)
        return;
    // The screen before, a map most often, draws nothing through the fight: its pictures go as the fight opens, and
    // come again as it ends.
    TextureCache::instance().forgetAllUnusedAtNextChange();
    const auto effects = make<Layer>();
    const auto scene = make<Scene>();
    scene->addChild(screen);
    scene->addChild(effects, kEffectLayerZOrder);
    Director::instance().replaceScene(scene);
    m_fightLayer = screen;
    m_effectLayer = effects;
    scheduleOnce(&FightUIMediator::checkScreenEntered, kSceneChangeSeconds);
    sendNotification(FightNotifications::CHECK_PLAYER_STATE);
}

/// A scene that another overtakes in the same frame never enters the stage, and so reports no exit.
void FightUIMediator::checkScreenEntered()
{
    if (!m_fightLayer)
        return onScreenExit();
    m_picturesBefore = TextureCache::instance().forgottenForAReturn();
    // The march lets it go too.
    m_picturesBefore.push_back(FightPictures::waveBackground(1));
}

/// The skills play no more: their animations and their pools go, in the frames that have time to spare, while the
/// pictures of the screens before come back once those have gone, one a frame on the worker, each uploaded in a frame
/// of its own. Those are held through the change of scene that leaves the fight.
void FightUIMediator::onLevelCompleted()
{
    if (!m_fightLayer)
        return;
    m_pictures.reset();
    ::Effect::cleanCache();
    for (const std::string& picture : m_wavePictures) {
        if (picture.starts_with(FightPictures::kAnimations) || picture.starts_with(FightPictures::kEffects))
            TextureCache::instance().forgetIfUnused(picture);
    }
    if (m_picturesBefore.empty())
        return;
    // Read beside the skills' pictures, which the frames let go of a few at a time, they had made the highest moment
    // of a fight of many skills, the boss's among them: the skills' 12 MB beside the screens before's backdrops.
    constexpr int kMostFramesWaited = 60;
    m_framesBeforeReading = kMostFramesWaited;
    schedule(&FightUIMediator::readScreenBefore);
}

void FightUIMediator::readScreenBefore()
{
    if (TextureCache::instance().isLettingGo() && --m_framesBeforeReading > 0)
        return;
    unschedule(&FightUIMediator::readScreenBefore);
    m_screenBefore = make<PicturePreload>();
    m_screenBefore->load(std::exchange(m_picturesBefore, {}), {}, 1);
}

/// The animations and numbered pictures that only the waves before showed play no more: their pools and pictures go at
/// once, rather than stay beside the new wave's while it comes. Left to the frames with time to spare, most would wait
/// for the level's end, since a fight's frame leaves less than one of them costs to let go of.
void FightUIMediator::letGoOfEarlierWaves(const std::vector<std::string>& pictures)
{
    constexpr std::string_view kSheet = ".png";
    for (const std::string& picture : m_wavePictures) {
        const bool animation = picture.starts_with(FightPictures::kAnimations);
        if ((!animation && !picture.starts_with(FightPictures::kEffects)) ||
            std::ranges::binary_search(pictures, picture))
            continue;
        if (animation && picture.ends_with(kSheet))
            ::Effect::cleanCache(std::string_view(picture).substr(
                FightPictures::kAnimations.size(), picture.size() - FightPictures::kAnimations.size() - kSheet.size()));
        TextureCache::instance().forgetIfUnused(picture, TextureCache::Release::AtOnce);
    }
}

/// The wave was won and another follows: the march to it shows that wave's backdrop, which the player's choice of a
/// team and the next wave's answer leave the worker the time to decode. Read with the wave's other pictures, it took
/// 3.3 MB through the whole wave, a third backdrop beside the two that the march shows.
void FightUIMediator::readMarchBackground()
{
    const auto& round = proxy<RoundProxy>();
    if (!m_fightLayer || !FightPictures::hasStillBackground(round))
        return;
    const std::string background = FightPictures::waveBackground(round.m_currentWave + 1);
    m_wavePictures.insert(background);
    m_marchBackground = make<PicturePreload>();
    m_marchBackground->load(std::vector{background});
}

void FightUIMediator::initLeader()
{
    if (!m_fightLayer)
        return;
    if (isTeamFight())
        m_fightLayer->showUIForTeamFight();
    m_fightLayer->initLeaderAndCleanCards();
}

void FightUIMediator::changeSpeed()
{
    auto& round = proxy<RoundProxy>();
    round.setCurrentFrameSpeed(round.getCurrentFrameSpeed() % RoundProxy::kFastestSpeed + 1);
    Scheduler::instance().setTimeScale(kTimeScaleBySpeed.at(round.getCurrentFrameSpeed() - 1));
}

void FightUIMediator::onScreenExit()
{
    sendNotification(FightNotifications::FIGHT_CLEAR_ROUND);
    Scheduler::instance().setTimeScale(1);
    m_fightLayer.reset();
    m_effectLayer.reset();
    m_pictures.reset();
    m_marchBackground.reset();
    m_warmUp.reset();
    unschedule(&FightUIMediator::readScreenBefore);
    m_picturesBefore.clear();
    // Until the screen after has taken what it shows.
    if (m_screenBefore)
        runOnEngineThread([held = std::exchange(m_screenBefore, nullptr)] {});
    // The pools hold a copy of each animation for every card of a side, and with them their sheets, some 25 MB after a
    // fight of many skills; the next fight's warm-up fills them again while its cards come in.
    ::Effect::cleanCache();
    // Nothing returns to a fight, and the next one decodes its waves' pictures again on the worker: the screen after
    // this one need not hold them through its stay, some 30 MB after a fight of three waves.
    const std::vector<std::string> pictures(m_wavePictures.begin(), m_wavePictures.end());
    TextureCache::instance().forgetAtNextChange(pictures);
    m_wavePictures.clear();
}

void FightUIMediator::playFightCount()
{
    if (m_warmUp)
        m_warmUp->finishWithTheEntrance();
    if (const auto& rounds = proxy<RoundProxy>().m_roundList; m_fightLayer && !rounds.empty())
        m_fightLayer->markNextAttackers(rounds.front());
    scheduleOnce(&FightUIMediator::startCountIn, kCountInDelay);
}

void FightUIMediator::startCountIn()
{
    if (!m_fightLayer)
        return;
    const auto& round = proxy<RoundProxy>();
    playSound(FightSounds::kCountIn);
    if (const auto count = readLayout<FightStartCountLayer>("fight_start_count.ccbi")) {
        count->setCount(round.m_currentWave, round.m_waveCount);
        m_fightLayer->parent()->addChild(count, kCountLayerZOrder);
        m_countLayer = count;
    }
    scheduleOnce(&FightUIMediator::endCountIn, kCountInSeconds);
    if (isTeamFight())
        m_fightLayer->setWaveTextVisible(false);
    else
        m_fightLayer->setWaveText(formatText("%d/%d", round.m_currentWave, round.m_waveCount));
}

void FightUIMediator::endCountIn()
{
    cancelCountIn();
    sendNotification(FightNotifications::START_ROUND_FIGHT);
}

void FightUIMediator::cancelCountIn()
{
    unscheduleAll();
    if (m_countLayer)
        m_countLayer->removeFromParent();
}
