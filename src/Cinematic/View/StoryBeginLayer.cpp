#include "Cinematic/View/StoryBeginLayer.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/QActions.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/PicturePreload.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/CardVO.h"
#include "engine/base/Format.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <iterator>

using namespace engine;

namespace {

constexpr int kStoryTouchPriority = -1011;
constexpr const char* kSuckSound = "630";
constexpr int kGoldenPilgrim = 3573;
constexpr const char* kSummoning = "effects/Summon_one/PIC_%02d.jpg";
constexpr int kSummoningFrames = 10;
constexpr int kSummoningFps = 32;

} // namespace

void StoryBeginLayer::bind(Binder& layout)
{
    layout.member("movieNode", m_movieNode);
    layout.member("fitMask", m_fitMask);
    layout.member("storyTips", m_storyTips);
    layout.member("card", m_card);
    m_funnel.bind(layout);
    layout.selector("flipCompleted", [this] { m_card->displayBestCard(true); });
}

void StoryBeginLayer::onLoaded()
{
    enableTouches(kStoryTouchPriority, false);
    decodePicturesAhead();
}

/// The script's cue to summon the card comes a second or so after the scene opens. Decoded then, the card's art and
/// the sheets of its border and icons held up that frame by some 80 ms, most of it the border's. They come one to a
/// frame, since each costs the driver milliseconds to upload.
void StoryBeginLayer::decodePicturesAhead()
{
    std::vector<std::string> pictures = CardLayer::picturesOf(kGoldenPilgrim);
    pictures.push_back(formatText(kSummoning, 0));
    m_pictures = make<PicturePreload>();
    m_pictures->load(pictures, {}, 1);
}

void StoryBeginLayer::onEnter()
{
    Layer::onEnter();
    m_funnel.prepareCanvas(m_card->contentSize());
    playSound(kHomeMusic);
}

void StoryBeginLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::StoryBegin);
}

void StoryBeginLayer::onExit()
{
    Layer::onExit();
    // Nothing comes back to the story. The rule of two changes would keep its largest pictures through the choice of
    // the first card, and let them go as home opens, with that screen's cards: together they held up home's second
    // frame by 2.4 to 3.2 ms. They go in the choice's frames instead, all but those that the renderer's atlas holds,
    // whose room the pictures after them would otherwise take earlier than they do.
    std::vector<std::string> pictures = SequenceSprite::pictureFiles(kSummoning, kSummoningFrames);
    std::ranges::move(CardLayer::bestCardPictures(), std::back_inserter(pictures));
    pictures.push_back(CardResourceUtil::cardArtPath(kGoldenPilgrim));
    TextureCache::instance().forgetAtNextChange(pictures, TextureCache::Release::OverFrames,
                                                TextureCache::Atlas::Spared);
}

void StoryBeginLayer::fadeOut()
{
    runAction(QFadeOut::create(1.5f));
}

void StoryBeginLayer::playJinChanziCG()
{
    showStoryCard();
    m_fitMask->setVisible(true);
    m_storyTips->setVisible(true);

    const auto summoning = SequenceSprite::create(kSummoningFps, kSummoningFrames, kSummoning);
    summoning->setScale(m_movieNode->scale() * Global::g_scale);
    summoning->setPosition(m_movieNode->position());
    summoning->setCompleteListener(this, &StoryBeginLayer::_onSequenceAmComplete);
    summoning->play();
    addChild(summoning, 0);
}

void StoryBeginLayer::showStoryCard()
{
    CardVO card;
    card.m_pttId = kGoldenPilgrim;
    card.m_star = 5;
    card.m_profession = quorvel::XIAN;
    card.m_element = quorvel::ELEM_GOLD;
    card.m_name = tr("jinChanziName", "preload");
    m_card->setData(&card);
}

void StoryBeginLayer::_onSequenceAmComplete()
{
    playTimeline(this, "flipAm");
    m_card->runAction(act::sequence({act::delay(2.5f), act::call(this, &StoryBeginLayer::_startSuck)}));
    m_storyTips->setVisible(false);
    m_fitMask->setVisible(false);
}

void StoryBeginLayer::_startSuck()
{
    m_canSkip = true;
    CardFunnel::shake(m_card, act::call(this, &StoryBeginLayer::_doSuckEffect));
}

void StoryBeginLayer::_doSuckEffect()
{
    const auto effect = m_funnel.swallow(m_card);
    effect->m_fast = true;
    effect->completed.connect(this, &StoryBeginLayer::_cgCompleted);
    addChild(effect);
    effect->start();
    m_suckEffect = effect;
    stopAllEffects();
    playSound(kSuckSound);
}

void StoryBeginLayer::_cgCompleted()
{
    if (!std::exchange(m_canSkip, false))
        return;
    if (m_suckEffect)
        m_suckEffect->removeFromParent();
    m_card->removeFromParent();
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::EXECUTE);
}
