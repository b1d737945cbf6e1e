#include "Active/View/Component/ActiveEntryPages.h"

#include "Active/ActiveNotifications.h"
#include "Active/Model/ActiveProxy.h"
#include "Boss/BossNotifications.h"
#include "Boss/Model/BossProxy.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/ScreenLink.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/LocalTime.h"
#include "Common/Util/Saturate.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "NeedForFight/Model/NeedForFightProxy.h"
#include "NeedForFight/NeedForFightNotifications.h"
#include "engine/base/Clock.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr auto kTexts = "active";
constexpr int kHighestLowRankLevel = 39;
constexpr int kMostDots = 3;
constexpr float kDotSeconds = 0.3f;
enum GuildFightStage { kSigningUp = 0, kMatching = 1, kFighting = 2 };
enum GuildFightView { kFightView = 1, kRankView = 3 };

void hide(std::initializer_list<Node*> nodes)
{
    for (Node* node : nodes)
        node->setVisible(false);
}

void show(std::initializer_list<Node*> nodes)
{
    for (Node* node : nodes)
        node->setVisible(true);
}

std::time_t serverNow()
{
    return Clock::instance().now() + proxy<PlayerProxy>().m_serverTimeOffset;
}

/// Ends a page's count-down, which may not exist.
void endCountDown(Ref<CountDownHelper>& countDown)
{
    if (countDown)
        countDown->end();
    countDown = nullptr;
}

/// Opens another feature's screen, with the way back to this page, or floats "Not open yet".
void openFromHub(const char* comeBack, const char* module, const char* notification, mvc::Body body = {})
{
    if (!ScreenLink::checkOpen(module, notification))
        return;
    PageStackManager::instance().pushPage({ModuleNames::ACTIVE, comeBack, {}});
    mvc::send(module, notification, body);
}

std::string clockText(std::int64_t seconds)
{
    return fmt::format("{:02}:{:02}:{:02}", seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                       seconds % kSecondsPerMinute);
}

} // namespace

// The bath house

Ref<ActiveBathLayer> ActiveBathLayer::createActiveBathLayer()
{
    return readLayout<ActiveBathLayer>(kLayout);
}

void ActiveBathLayer::bind(Binder& layout)
{
    layout.member("rootBath", m_rootBath);
    layout.member("timeBg", m_timeBg);
    layout.member("enterBathBtn", m_enterBathBtn);
    layout.member("bathOverBtn", m_bathOverBtn);
    layout.member("countDownLabel", m_countDownLabel);
    layout.member("countWord", m_countWord);
    layout.member("bathingLabel", m_bathingLabel);
    layout.selector("onEnterBathClick", &ActiveBathLayer::onEnterBathClick);
    layout.selector("onBathOverClick", &ActiveBathLayer::onBathOverClick);
}

void ActiveBathLayer::onEnter()
{
    Layer::onEnter();
    m_dots = 0;
    schedule(&ActiveBathLayer::_updateTime, 1);
    _updateTime();
    changeBathState();
}

void ActiveBathLayer::changeBathState()
{
    const auto& bath = proxy<ActiveProxy>();
    m_entering = false;
    const int state = bath.state;
    m_countDownLabel->setVisible(state == BATH_STATE_CLOSED);
    m_countWord->setVisible(state == BATH_STATE_CLOSED);
    m_bathingLabel->setVisible(state == BATH_STATE_BATHING);
    m_enterBathBtn->setEnabled(state != BATH_STATE_CLOSED);
    m_bathOverBtn->setVisible(state == BATH_STATE_BATHED);
    m_timeBg->setVisible(state == BATH_STATE_CLOSED || state == BATH_STATE_BATHING);
    if (state == BATH_STATE_BATHING)
        schedule(&ActiveBathLayer::_bathingCount, kDotSeconds);
    if (!ActiveProxy::g_getBathInfo) {
        hide({m_countDownLabel, m_countWord, m_bathingLabel, m_bathOverBtn, m_timeBg});
        m_enterBathBtn->setEnabled(false);
    }
}

void ActiveBathLayer::_updateTime()
{
    auto& bath = proxy<ActiveProxy>();
    if (bath.state != BATH_STATE_CLOSED)
        return;
    const auto left = static_cast<std::int64_t>(bath.nextOpenTime - bath.serverTime);
    if (left < 1) {
        // Without a period to wait for there is nothing to open.
        if (bath.nextOpenTime == 0) {
            m_countDownLabel->setText("");
            return;
        }
        bath.state = BATH_STATE_OPEN;
        bath.remaining = 0;
        changeBathState();
        return;
    }
    m_countDownLabel->setText(hoursText(left));
}

void ActiveBathLayer::_bathingCount()
{
    if (++m_dots > kMostDots)
        m_dots = 0;
    if (proxy<ActiveProxy>().state != BATH_STATE_BATHING) {
        unschedule(&ActiveBathLayer::_bathingCount);
        return;
    }
    m_bathingLabel->setText(tr("bathing", kTexts) + std::string(static_cast<std::size_t>(m_dots), '.'));
}

void ActiveBathLayer::onEnterBathClick()
{
    const int state = proxy<ActiveProxy>().state;
    if (state == BATH_STATE_BATHING || state == BATH_STATE_BATHED) {
        onBathOverClick();
        return;
    }
    const PlayerVO& player = proxy<PlayerProxy>().player();
    const int missing = player.m_energyMax - player.m_energy;
    if (missing >= kWorthyEnergy) {
        enterBath();
        return;
    }
    askYesNo(tr("bath_info", kTexts, std::max(missing, 0)), this, &ActiveBathLayer::enterBath);
}

void ActiveBathLayer::enterBath()
{
    // A second tap before the answer would be refused as a second bath.
    if (m_entering)
        return;
    NetRequest::sendEnterBathHouseReq();
    m_entering = true;
    m_enterBathBtn->setEnabled(false);
}

void ActiveBathLayer::onBathOverClick()
{
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_BATH_LAYER);
}

// The world boss

Ref<ActiveBossLayer> ActiveBossLayer::createActiveBossLayer()
{
    return readLayout<ActiveBossLayer>(kLayout);
}

void ActiveBossLayer::bind(Binder& layout)
{
    layout.member("rootBoss", m_rootBoss);
    layout.member("timeBg", m_timeBg);
    layout.member("bossCountWord", m_bossCountWord);
    layout.member("bossCountDownLabel", m_bossCountDownLabel);
    layout.member("enterBossBtn", m_enterBossBtn);
    layout.member("rankButton", m_rankButton);
    layout.selector("onEnterBossClick",
                    [] { ScreenLink::open(ModuleNames::BOSS, BossNotifications::SHOW_BOSS_LAYER, true); });
    layout.selector("onBossRankClick", [] {
        openFromHub(ActiveNotifications::SHOW_BOSS_LAYER, ModuleNames::BOSS, BossNotifications::SHOW_RANK_LAYER);
    });
}

void ActiveBossLayer::onEnter()
{
    Layer::onEnter();
    hide({m_rankButton, m_enterBossBtn});
    NetRequest::sendGlobalBossStatusReq();
}

void ActiveBossLayer::onExit()
{
    endCountDown();
    Layer::onExit();
}

void ActiveBossLayer::endCountDown()
{
    ::endCountDown(m_countDown);
}

void ActiveBossLayer::refreshBossStatus()
{
    const auto& boss = proxy<BossProxy>();
    if (boss.m_isOpen) {
        m_enterBossBtn->setEnabled(true);
        show({m_enterBossBtn});
        hide({m_rankButton, m_bossCountDownLabel, m_bossCountWord, m_timeBg});
        return;
    }
    endCountDown();
    hide({m_enterBossBtn});
    show({m_rankButton, m_bossCountDownLabel, m_bossCountWord, m_timeBg});
    const std::int64_t left = std::int64_t{boss.m_startTime} - boss.m_serverTime;
    // A start that has passed while the boss is closed would ask again at once, and again: the next status will tell.
    if (left < 1) {
        m_bossCountDownLabel->setText("");
        return;
    }
    m_countDown = CountDownHelper::create(saturate(left), m_bossCountDownLabel);
    if (m_countDown)
        m_countDown->start(this, [] { NetRequest::sendGlobalBossStatusReq(); });
}

// The guild fight

Ref<ActiveGuildFightLayer> ActiveGuildFightLayer::createActiveGuildFightLayer()
{
    return readLayout<ActiveGuildFightLayer>(kLayout);
}

void ActiveGuildFightLayer::bind(Binder& layout)
{
    layout.member("rootFight", m_rootFight);
    layout.member("upBg", m_upBg);
    layout.member("downBg", m_downBg);
    layout.member("enterFightBtn", m_enterFightBtn);
    layout.member("detailBtn", m_detailBtn);
    layout.member("lbGotoFightCountDown", m_lbGotoFightCountDown);
    layout.member("lbGotoFightWord", m_lbGotoFightWord);
    layout.member("lbGotoSearchWord", m_lbGotoSearchWord);
    layout.member("lbGotoSearchCountDown", m_lbGotoSearchCountDown);
    layout.member("lbSearching", m_lbSearching);
    layout.member("lbEndFightCountDown", m_lbEndFightCountDown);
    layout.member("lbEndFightWord", m_lbEndFightWord);
    layout.member("lbSearchFailed", m_lbSearchFailed);
    layout.member("lbSuccessSearchWord", m_lbSuccessSearchWord);
    layout.member("lbEnemy", m_lbEnemy);
    layout.member("guildRankButton", m_guildRankButton);
    layout.selector("onDetailClick", [this] { openGuildFight(kFightView); });
    layout.selector("onGuildRankClick", [this] { openGuildFight(kRankView); });
    layout.selector("onEnterNeedForFightClick", [this] {
        auto& guild = proxy<GuildProxy>();
        if (guild.guildFightState == kFighting && m_countDown)
            guild.guildFightTimeLeft = static_cast<std::uint32_t>(std::max(m_countDown->remaining(), 0));
        openGuildFight(kFightView);
    });
}

void ActiveGuildFightLayer::openGuildFight(int view)
{
    openFromHub(ActiveNotifications::SHOW_GUILD_LAYER, ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_FIGHT,
                view);
}

void ActiveGuildFightLayer::onEnter()
{
    Layer::onEnter();
    m_askedForOpponent = false;
    hideAll();
}

void ActiveGuildFightLayer::onExit()
{
    endCountDown(m_countDown);
    Layer::onExit();
}

void ActiveGuildFightLayer::hideAll()
{
    hide({m_upBg, m_downBg, m_enterFightBtn, m_detailBtn, m_lbGotoFightCountDown, m_lbGotoFightWord, m_lbGotoSearchWord,
          m_lbGotoSearchCountDown, m_lbSearching, m_lbEndFightCountDown, m_lbEndFightWord, m_lbSearchFailed,
          m_lbSuccessSearchWord, m_lbEnemy, m_guildRankButton});
}

void ActiveGuildFightLayer::refresh()
{
    hideAll();
    _refreshGuildFightStatus();
}

void ActiveGuildFightLayer::countDownInto(Label* label)
{
    endCountDown(m_countDown);
    const int left = saturate(std::int64_t{proxy<GuildProxy>().guildFightTimeLeft});
    // With no time left the stage is changing: the next state will tell, without asking at network speed.
    if (left < 1) {
        label->setText("");
        return;
    }
    m_countDown = CountDownHelper::create(left, label);
    if (m_countDown)
        m_countDown->start(this, [] { NetRequest::sendGuildFightStateQuery(); });
}

void ActiveGuildFightLayer::_refreshGuildFightStatus()
{
    const auto& guild = proxy<GuildProxy>();
    if (guild.guildInfo.guild_id == 0)
        return;
    const bool hasOpponent = guild.guildFightAvailable;
    switch (guild.guildFightState) {
    case kSigningUp:
        show({m_downBg, m_lbGotoSearchCountDown, m_lbGotoSearchWord, m_guildRankButton});
        countDownInto(m_lbGotoSearchCountDown);
        break;
    case kMatching:
        if (guild.guildFightMatching) {
            show({m_downBg, m_lbSearching});
        } else if (hasOpponent) {
            show({m_upBg, m_lbGotoFightCountDown, m_lbGotoFightWord, m_downBg, m_lbSuccessSearchWord});
            if (!guild.enemyGuildName.empty()) {
                m_lbEnemy->setText(guild.enemyGuildName);
                show({m_lbEnemy, m_detailBtn});
            } else if (!m_askedForOpponent) {
                m_askedForOpponent = true;
                NetRequest::sendGuildFightMemberQuery(false);
            }
            countDownInto(m_lbGotoFightCountDown);
        } else {
            show({m_downBg, m_lbSearchFailed});
        }
        break;
    case kFighting:
        if (hasOpponent) {
            show({m_downBg, m_lbEndFightCountDown, m_lbEndFightWord, m_enterFightBtn});
            countDownInto(m_lbEndFightCountDown);
        } else {
            show({m_downBg, m_lbSearchFailed});
        }
        break;
    default: break;
    }
}

// The nation war

Ref<ActiveNationFightLayer> ActiveNationFightLayer::createActiveNationFightLayer()
{
    return readLayout<ActiveNationFightLayer>(kLayout);
}

std::vector<ActiveNationFightLayer::MapPicture> ActiveNationFightLayer::mapPictures()
{
    using enum MapPicture::Read;
    constexpr const char* kCodes[] = {"QI", "CHU", "YAN", "HAN", "ZHAO", "WEI", "QIN", "CHIN", "TANG", "SONG"};
    const auto awaitedOr = [](bool awaited, MapPicture::Read read) { return awaited ? Awaited : read; };
    std::vector<MapPicture> pictures;
    // The own unit's mark and highlight, which the war's screen holds until the player is on the field.
    pictures.push_back({"UI/nation/own_mark.png", AtTheTap});
    for (int frame = 0; frame < 40; ++frame)
        pictures.push_back(
            {fmt::format("effects/quest_selected/PIC_{:02}.png", frame), awaitedOr(frame % 10 == 9, AtTheTap)});
    for (const char* step : {"goleft_00", "goleft_01", "goright_00", "goright_01"})
        pictures.push_back({fmt::format("effects/quest_selected/{}.png", step), AtTheTap});
    // The castles, their names and their flags, which the map reads as it is built.
    for (const std::string_view code : kCodes) {
        pictures.push_back({fmt::format("UI/all_string/{}_CHENG.png", code), ByTheMap});
        pictures.push_back(
            {fmt::format("UI/all_string/{}_Zi.png", code), awaitedOr(code == "YAN" || code == "CHIN", ByTheMap)});
    }
    for (const std::string_view code : kCodes)
        pictures.push_back({fmt::format("UI/all_string/{}_FLAG.png", code), awaitedOr(code == "WEI", ByTheMap)});
    for (const std::string_view code : kCodes)
        pictures.push_back({fmt::format("UI/all_string/{}_F.png", code), awaitedOr(code == "WEI", AtTheTap)});
    pictures.push_back({"UI/nation/Gold_Mine.png", ByTheMap});
    pictures.push_back({"UI/nation/GameMap_Earth.jpg", Awaited});
    return pictures;
}

void ActiveNationFightLayer::bind(Binder& layout)
{
    layout.member("rootFight", m_rootFight);
    layout.member("upBg", m_upBg);
    layout.member("downBg", m_downBg);
    layout.member("layLoadingBar", m_layLoadingBar);
    layout.member("layLoadingRate", m_layLoadingRate);
    layout.member("ttfLoadingText", m_ttfLoadingText);
    layout.member("enterFightBtn", m_enterFightBtn);
    layout.member("observeFightBtn", m_observeFightBtn);
    layout.member("detailBtn", m_detailBtn);
    layout.member("nationRankButton", m_nationRankButton);
    layout.member("nationFightCountDown", m_nationFightCountDown);
    layout.member("nationGotoFightWord", m_nationGotoFightWord);
    layout.member("nationGotoFightWord_di", m_nationGotoFightWordDi);
    layout.member("nationGotoFightWord_lun", m_nationGotoFightWordLun);
    layout.selector("onEnterClick", &ActiveNationFightLayer::onEnterClick);
    layout.selector("onObserveClick", &ActiveNationFightLayer::onObserveClick);
    layout.selector("onDetailClick", [] {});
    layout.selector("onNationRankClick", &ActiveNationFightLayer::onNationRankClick);
}

void ActiveNationFightLayer::onEnter()
{
    Layer::onEnter();
    m_layLoadingBar->setVisible(false);
    m_layLoadingRate->setScaleX(0);
    proxy<PlayerProxy>().m_nfEntryPageOpen = true;
    NetRequest::sendNationInfoReq(static_cast<std::uint8_t>(proxy<NationProxy>().m_nationType));
    NetRequest::getNFScoreReq();
    // Until the scores come, the round times held tell.
    countDown();
}

void ActiveNationFightLayer::onPageShown()
{
    // Not in the frame that turns to it, which may be the hub's opening.
    scheduleOnce(&ActiveNationFightLayer::readyTheTap);
}

void ActiveNationFightLayer::readyTheTap()
{
    // The tap that opens the war lets go of all that no screen holds before it reads the field's pictures: what can
    // go over frames goes in those in which the player reads this page.
    TextureCache::instance().purgeUnused();
    // And the pictures that the tap reads at once are decoded meanwhile on the worker, for the tap to upload them: it
    // had decoded them itself, some 20 ms of the war's opening, and looked for each file among the folders of the
    // downloads and of the package, some 2 ms more, which the frames of this page now do.
    m_toReadAhead.clear();
    for (auto& [picture, read] : mapPictures())
        if (read != MapPicture::Read::Awaited)
            m_toReadAhead.push_back(std::move(picture));
    if (!m_picturesAhead)
        m_picturesAhead = make<Object>();
    // From a later frame, once the frames have let go of what the purge forgot, a few at a time: the first picture that
    // the worker hands over lets go of all that is left at once, some 0.7 ms of one frame. Not for long, since a tap on
    // the war's entry may follow soon.
    constexpr int kMostFramesWaited = 6;
    m_framesBeforeReading = kMostFramesWaited;
    schedule(&ActiveNationFightLayer::readAheadSome);
}

void ActiveNationFightLayer::readAheadSome()
{
    if (TextureCache::instance().isLettingGo() && --m_framesBeforeReading > 0)
        return;
    // In three frames: a tap on the war's entry may follow soon after.
    constexpr std::size_t kReadAheadAFrame = 26;
    const auto some = std::min(m_toReadAhead.size(), kReadAheadAFrame);
    const std::vector<std::string> files(m_toReadAhead.begin(), m_toReadAhead.begin() + static_cast<long>(some));
    m_toReadAhead.erase(m_toReadAhead.begin(), m_toReadAhead.begin() + static_cast<long>(some));
    TextureCache::instance().decodeAhead(files, m_picturesAhead.get());
    if (m_toReadAhead.empty())
        unschedule(&ActiveNationFightLayer::readAheadSome);
}

void ActiveNationFightLayer::onExit()
{
    Layer::onExit();
    proxy<PlayerProxy>().m_nfEntryPageOpen = false;
    endCountDown();
}

void ActiveNationFightLayer::endCountDown()
{
    ::endCountDown(m_countDown);
}

void ActiveNationFightLayer::showRoundRunning()
{
    show({m_enterFightBtn, m_observeFightBtn});
    // The plate under the count-down goes with it: empty, it would read as a time that failed to come.
    hide({m_nationRankButton, m_upBg, m_downBg, m_nationFightCountDown, m_nationGotoFightWord, m_nationGotoFightWordDi,
          m_nationGotoFightWordLun});
}

void ActiveNationFightLayer::countDown()
{
    if (m_preloading)
        return;
    const auto& war = proxy<NationFightProxy>();
    const auto now = static_cast<std::uint32_t>(serverNow());
    endCountDown();
    if (war.m_roundStartTime <= now && now <= war.m_roundEndTime) {
        showRoundRunning();
        mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_NATION_FIGHT_BUBBLE);
        return;
    }
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::HIDE_NATION_FIGHT_BUBBLE);
    hide({m_enterFightBtn, m_observeFightBtn});
    show({m_nationRankButton, m_upBg, m_downBg, m_nationFightCountDown, m_nationGotoFightWord, m_nationGotoFightWordDi,
          m_nationGotoFightWordLun});
    m_nationGotoFightWord->setText(std::to_string(proxy<PlayerProxy>().m_nfRound + 1));
    // Without a next round there is nothing to count to: the difference would wrap or fall below zero.
    if (war.m_nextRoundStartTime <= now) {
        m_nationFightCountDown->setText("");
        return;
    }
    m_countDown =
        CountDownHelper::create(saturate(std::int64_t{war.m_nextRoundStartTime} - now), m_nationFightCountDown);
    if (m_countDown)
        m_countDown->start(this, &ActiveNationFightLayer::countDownComplete);
}

void ActiveNationFightLayer::countDownComplete()
{
    m_countDown = nullptr;
    // The times held are those of the round before and of this one: asked again, the scores tell this one's and the
    // next's, which the war's screen counts to once this round is over.
    NetRequest::getNFScoreReq();
    showRoundRunning();
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::SHOW_NATION_FIGHT_BUBBLE);
}

void ActiveNationFightLayer::onEnterClick()
{
    startPreload(true);
}

void ActiveNationFightLayer::onObserveClick()
{
    startPreload(false);
}

void ActiveNationFightLayer::onNationRankClick()
{
    if (!ScreenLink::checkOpen(ModuleNames::ACTIVE, ActiveNotifications::NATION_FIGHT_PAIMING))
        return;
    proxy<NationFightProxy>().m_rankOpenedFromHub = true;
    mvc::send(ModuleNames::ACTIVE, ActiveNotifications::NATION_FIGHT_PAIMING);
}

void ActiveNationFightLayer::startPreload(bool entering)
{
    if (proxy<NationProxy>().m_nationType == qv_res::NATION_INVALID) {
        floatRefusal(tr("noNation", "nationFight"));
        return;
    }
    // One preload hands over once; a tap while it runs changes nothing.
    if (m_preloading ||
        !ScreenLink::checkOpen(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_FIGHT_LAYER))
        return;
    m_preloading = true;
    m_entering = entering;
    // What is not decoded ahead by now is read here, as all of it once was.
    m_toReadAhead.clear();
    unschedule(&ActiveNationFightLayer::readAheadSome);
    hide({m_enterFightBtn, m_observeFightBtn});
    m_layLoadingBar->setVisible(true);
    m_loaded = 0;
    // Most are read at once, so that the map opens on cached pictures; the progress follows the few read behind. The
    // ground is decoded and uploaded while this page still stands, and for a moment takes twice its 15 MB: what no
    // screen holds goes first, most of it let go of since the page opened.
    auto& cache = TextureCache::instance();
    cache.purgeUnused(TextureCache::Release::AtOnce);
    // The fog reads only the alpha of its disc, which the worker decodes first, while the pictures are read here. The
    // rest of the picture goes there too, before the worker comes to the ground.
    m_discAwaited = true;
    m_visionDisc = nullptr;
    cache.decodeAsync<VisionDisc>(
        NationFightState::kVisionDiscFile, this, &VisionDisc::of,
        [](const VisionDisc& disc) { return disc.alpha.size() + disc.rows.size() * sizeof(VisionDisc::Row); },
        [this](std::optional<VisionDisc> disc) { onVisionDiscDecoded(std::move(disc)); });
    for (const auto& [picture, read] : mapPictures()) {
        if (read == MapPicture::Read::Awaited)
            cache.loadAsync(picture, this, [this](Texture*) { onPictureLoaded(); });
        else if (read == MapPicture::Read::AtTheTap)
            cache.load(picture);
    }
}

void ActiveNationFightLayer::onPictureLoaded()
{
    if (!m_preloading)
        return;
    if (m_loaded < kAwaitedLoads - 1) {
        ++m_loaded;
        const int percent = m_loaded * 100 / (kAwaitedLoads - 1);
        m_ttfLoadingText->setText(
            engine::formatText(trOr("国战地图加载中：%d％", "mapLoading", "nationFight"), percent));
        m_layLoadingRate->setScaleX(static_cast<float>(m_loaded) / (kAwaitedLoads - 1));
        return;
    }
    m_loaded = kAwaitedLoads;
    enterWhenLoaded();
}

void ActiveNationFightLayer::onVisionDiscDecoded(std::optional<VisionDisc> disc)
{
    if (!m_preloading)
        return;
    // Without it the map reads the file itself, and says what is wrong with it.
    if (disc)
        m_visionDisc = std::make_shared<const VisionDisc>(std::move(*disc));
    m_discAwaited = false;
    enterWhenLoaded();
}

void ActiveNationFightLayer::enterWhenLoaded()
{
    if (m_loaded < kAwaitedLoads || m_discAwaited)
        return;
    m_preloading = false;
    auto& war = proxy<NationFightProxy>();
    war.m_visionDisc = std::move(m_visionDisc);
    war.m_mapPicturesAhead = std::move(m_picturesAhead);
    war.m_extraInfoIds.clear();
    war.forgetExtraInfos();
    if (m_entering) {
        NetRequest::nationFightLeaveObserveReq();
        NetRequest::nationFightJoinReq();
    } else {
        NetRequest::nationFightLeaveReq();
        NetRequest::nationFightObserveReq();
        // One who marched before and now watches has left the field: the war's screen opens as a watcher's, rather
        // than as a marcher's until the reply, which sent her troops back onto the field as it opened.
        war.m_isJoined = false;
    }
    mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::SHOW_NATION_FIGHT_LAYER);
}

// The team fights

Ref<ActiveNffLayer> ActiveNffLayer::createActiveNffLayer()
{
    return readLayout<ActiveNffLayer>(kLayout);
}

void ActiveNffLayer::bind(Binder& layout)
{
    layout.member("rootFight", m_rootFight);
    layout.member("timeBg", m_timeBg);
    layout.member("enterFightBtn", m_enterFightBtn);
    layout.member("lbNFFCountDown1", m_lbNFFCountDown1);
    layout.member("lbNFFCountWord1", m_lbNFFCountWord1);
    layout.member("lbNFFCountWord2", m_lbNFFCountWord2);
    layout.member("lbNFFCountDown2", m_lbNFFCountDown2);
    layout.member("lbRewardTips", m_lbRewardTips);
    layout.member("lbFightTips", m_lbFightTips);
    layout.member("lbLeaderRoomLifeTips", m_lbLeaderRoomLifeTips);
    layout.member("lbRoomLifeNumberTips", m_lbRoomLifeNumberTips);
    layout.member("lbMemberRoomLifeTips", m_lbMemberRoomLifeTips);
    layout.member("nffRankButton", m_nffRankButton);
    layout.selector("onEnterNeedForFightClick", &ActiveNffLayer::onEnterNeedForFightClick);
    layout.selector("onNFFRankClick", &ActiveNffLayer::onNFFRankClick);
}

void ActiveNffLayer::onEnter()
{
    Layer::onEnter();
    m_enterFightBtn->setVisible(true);
}

bool ActiveNffLayer::askForWindowIfStale()
{
    const auto& window = proxy<NeedForFightProxy>().getActiveTime();
    if (window.result == 0 && dayStamp(window.end_ts) == dayStamp(Global::serverTime()))
        return false;
    // Once for each refresh: the answer comes by itself, and a window that ends on another day stays so.
    if (!m_askedForWindow) {
        m_askedForWindow = true;
        NetRequest::sendNFFGetActiveTimeReq();
    }
    return true;
}

void ActiveNffLayer::refresh()
{
    m_askedForWindow = false;
    m_timeBg->setVisible(true);
    hide({m_lbNFFCountWord1, m_lbNFFCountWord2, m_lbNFFCountDown1, m_lbNFFCountDown2, m_lbRewardTips, m_lbFightTips,
          m_lbRoomLifeNumberTips, m_lbLeaderRoomLifeTips, m_lbMemberRoomLifeTips});
    m_enterFightBtn->setEnabled(false);
    unschedule(&ActiveNffLayer::_nffActiveTimer);
    unschedule(&ActiveNffLayer::_roomTimeTimer);
    const auto finish = [this] {
        m_nffRankButton->setVisible(!m_enterFightBtn->isEnabled());
        m_enterFightBtn->setVisible(!m_nffRankButton->isVisible());
    };
    auto& teamFight = proxy<NeedForFightProxy>();
    if (askForWindowIfStale()) {
        finish();
        return;
    }
    const auto now = Global::serverTime();
    const auto& window = teamFight.getActiveTime();
    const auto runWindowTimer = [this] {
        _nffActiveTimer();
        schedule(&ActiveNffLayer::_nffActiveTimer, 1);
    };
    if (now <= window.start_ts || now >= window.end_ts) {
        runWindowTimer();
    } else if (teamFight.status.room_info.room_id > 0) {
        m_enterFightBtn->setEnabled(true);
        _roomTimeTimer();
        schedule(&ActiveNffLayer::_roomTimeTimer, 1);
    } else if (teamFight.status.record_played < teamFight.status.combat_num) {
        m_lbFightTips->setVisible(true);
        m_enterFightBtn->setEnabled(true);
    } else if (teamFight.hasUnGotReward()) {
        m_lbRewardTips->setVisible(true);
        m_enterFightBtn->setEnabled(true);
    } else {
        runWindowTimer();
    }
    finish();
}

void ActiveNffLayer::_nffActiveTimer()
{
    if (askForWindowIfStale())
        return;
    const auto& window = proxy<NeedForFightProxy>().getActiveTime();
    const auto now = Global::serverTime();
    const auto showToStart = [&](std::int64_t left) {
        m_enterFightBtn->setEnabled(false);
        show({m_lbNFFCountDown1, m_lbNFFCountWord1});
        hide({m_lbNFFCountDown2, m_lbNFFCountWord2});
        m_lbNFFCountDown1->setText(clockText(left));
    };
    if (now <= window.start_ts) {
        showToStart(window.start_ts - now);
    } else if (now < window.end_ts) {
        m_enterFightBtn->setEnabled(true);
        // The window is open: the pair that counts to its start says nothing now.
        hide({m_lbNFFCountDown1, m_lbNFFCountWord1});
        show({m_lbNFFCountDown2, m_lbNFFCountWord2});
        m_lbNFFCountDown2->setText(clockText(window.end_ts - now));
    } else {
        showToStart(std::int64_t{window.start_ts} + kSecondsPerDay - now);
    }
}

void ActiveNffLayer::_roomTimeTimer()
{
    auto& room = proxy<NeedForFightProxy>().getRoomInfo();
    const std::int64_t left = static_cast<std::int64_t>(room.destroy_ts) - Global::serverTime();
    if (left < 1) {
        room.room_id = 0;
        hide({m_lbMemberRoomLifeTips, m_lbLeaderRoomLifeTips, m_lbRoomLifeNumberTips});
        return;
    }
    const bool leads = room.actor_list[0].actor_rid == PlayerProxy::ACTOR_ID;
    m_lbLeaderRoomLifeTips->setVisible(leads);
    m_lbMemberRoomLifeTips->setVisible(!leads);
    m_lbRoomLifeNumberTips->setVisible(true);
    m_lbRoomLifeNumberTips->setText(CountDownHelper::minutesText(saturate(left)));
}

void ActiveNffLayer::onEnterNeedForFightClick()
{
    ScreenLink::open(ModuleNames::NEED_FOR_FIGHT, NeedForFightNotifications::CHECK_NFF_STATUS);
}

void ActiveNffLayer::onNFFRankClick()
{
    const bool low = proxy<PlayerProxy>().player().getLv() <= kHighestLowRankLevel;
    openFromHub(ActiveNotifications::SHOW_NFF_LAYER, ModuleNames::NEED_FOR_FIGHT,
                low ? NeedForFightNotifications::SHOW_RANK_LOW : NeedForFightNotifications::SHOW_RANK_HIGH);
}
