#include "Cinematic/View/StoryBeginLayer.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/QActions.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/UI/SuckEffectNode.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/CardVO.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;

namespace {

constexpr int kStoryTouchPriority = -1011;
constexpr float kShrunkScale = 0.8f;
constexpr const char* kSuckSound = "630";

/// Hides the node, and gives a picture of it.
Ref<Texture> takePicture(Node* node)
{
    const auto canvas = make<RenderTexture>(node->contentSize());
    node->setScale(1);
    node->setPosition(node->anchorInPoints());
    canvas->paint(node);
    node->setVisible(false);
    return make<Texture>(canvas->toImage());
}

std::array<Vec2, 3> positionsOf(const std::array<Ref<Node>, 3>& nodes)
{
    return {nodes[0]->position(), nodes[1]->position(), nodes[2]->position()};
}

} // namespace

void StoryBeginLayer::bind(Binder& layout)
{
    layout.member("movieNode", m_movieNode);
    layout.member("fitMask", m_fitMask);
    layout.member("storyTips", m_storyTips);
    layout.member("card", m_card);
    layout.member("controlNodeDst", m_destination);
    layout.members("controlLeft{}", m_leftControls);
    layout.members("controlRight{}", m_rightControls);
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
    m_card->runAction(act::scaleTo(0.5f, kShrunkScale));
    m_card->runAction(act::sequence({act::eased(act::moveBy(0.3f, {0, 30}), ease::out(6)),
                                     act::eased(act::moveBy(0.3f, {0, -40}), ease::backIn), act::delay(0.2f),
                                     act::call(this, &StoryBeginLayer::_doSuckEffect)}));
}

void StoryBeginLayer::_doSuckEffect()
{
    const auto effect = make<SuckEffectNode>();
    effect->m_fast = true;
    effect->m_startPoint = m_card->position();
    effect->m_endPoint = m_destination->position();
    effect->setTexture(takePicture(m_card));
    effect->setScale(kShrunkScale);
    effect->setLeftControlPoints(positionsOf(m_leftControls));
    effect->setRightControlPoints(positionsOf(m_rightControls));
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
