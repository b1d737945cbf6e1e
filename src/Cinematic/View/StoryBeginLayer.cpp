#include "Cinematic/View/StoryBeginLayer.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/QActions.h"
#include "Common/UI/SequenceSprite.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/CardVO.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"

using namespace engine;

namespace {

constexpr int kStoryTouchPriority = -1011;
constexpr const char* kSuckSound = "630";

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
}

void StoryBeginLayer::onEnter()
{
    Layer::onEnter();
    playSound(kHomeMusic);
}

void StoryBeginLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::StoryBegin);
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

    const auto summoning = SequenceSprite::create(32, 10, "effects/Summon_one/PIC_%02d.jpg");
    summoning->setScale(m_movieNode->scale() * Global::g_scale);
    summoning->setPosition(m_movieNode->position());
    summoning->setCompleteListener(this, &StoryBeginLayer::_onSequenceAmComplete);
    summoning->play();
    addChild(summoning, 0);
}

void StoryBeginLayer::showStoryCard()
{
    constexpr int kGoldenPilgrim = 3573;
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
