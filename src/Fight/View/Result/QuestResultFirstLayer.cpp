/*
 * Plays the presentation of one card as a chain in which each step arms the next. The layout's
 * animations call back into fadeInComplete() and zoomInComplete(), which put into m_nextTouch what
 * the coming touch may do. The second accepted touch shakes the card, the end of the shake starts
 * the funnel, and the funnel's completion tells the fight module to go on and removes the layer.
 */
#include "Fight/View/Result/QuestResultFirstLayer.h"

#include "Common/UI/Cards/CardLayer.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/Util/StringUtil.h"
#include "Fight/FightNotifications.h"
#include "Fight/FightSounds.h"
#include "Main/Game.h"
#include "Main/Model/CardVO.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/widget/Control.h"

using namespace engine;

void QuestResultFirstLayer::bind(Binder& layout)
{
    layout.member("card", m_card);
    layout.member("descNode", m_descNode);
    layout.member("descStar", m_descStar);
    layout.member("descCardName", m_descCardName);
    layout.member("descLabel", m_descLabel);
    layout.member("textBg", m_textBg);
    m_funnel.bind(layout);
    layout.member("cardIcon", m_cardIcon);
    layout.selector("fadeInComplete", &QuestResultFirstLayer::fadeInComplete);
    layout.selector("zoomInComplete", &QuestResultFirstLayer::zoomInComplete);
}

void QuestResultFirstLayer::setCardData(const CardVO& card)
{
    m_card->m_nameFlashEnabled = false;
    m_card->setData(&card);
    m_descStar->setText(tr("cardStarName", "common", card.m_star));
    m_descCardName->setText(card.m_name);
    for (Label* label : {m_descStar, m_descCardName})
        label->setColor(CardResourceUtil::nameColor(card));
    m_descLabel->setText(StringUtil::withLineBreaks(card.m_msg));
}

void QuestResultFirstLayer::onEnter()
{
    Layer::onEnter();
    m_funnel.prepareCanvas(m_card->contentSize());
    enableTouches(Control::kDefaultTouchPriority, false);
    playSound(FightSounds::kFirstCard);
    // Keeps the icon out of sight until doSuckEffect() grows it to 1.35 and lets it settle at 1.
    m_cardIcon->setScale(0);
}

void QuestResultFirstLayer::fadeInComplete()
{
    playTimeline(this, "loop");
    m_nextTouch = NextTouch::Zooms;
}

void QuestResultFirstLayer::zoomInComplete()
{
    m_nextTouch = NextTouch::Collects;
    m_card->displayBestCard(false);
}

bool QuestResultFirstLayer::onTouchBegan(Touch&)
{
    // Reading and resetting in one step means that a touch during an animation finds Ignored, so
    // neither the zoom nor the collecting starts twice.
    const NextTouch touch = std::exchange(m_nextTouch, NextTouch::Ignored);
    if (touch == NextTouch::Zooms) {
        playSound(FightSounds::kFirstCardZoom);
        playTimeline(this, "click");
    } else if (touch == NextTouch::Collects) {
        shakeCard();
        m_descLabel->runAction(act::fadeOut(1.5f));
        m_textBg->runAction(act::fadeOut(1.5f));
    }
    return touch != NextTouch::Ignored;
}

void QuestResultFirstLayer::shakeCard()
{
    m_descNode->setVisible(false);
    CardFunnel::shake(m_card, act::call(this, &QuestResultFirstLayer::doSuckEffect));
}

void QuestResultFirstLayer::doSuckEffect()
{
    const auto effect = m_funnel.swallow(m_card);
    effect->completed.connect(this, &QuestResultFirstLayer::suckComplete);
    addChild(effect);
    effect->start();

    m_cardIcon->runAction(act::sequence({act::scaleTo(0.6f, 1.35f), act::scaleTo(0.6f, 1)}));
    // Must come before the new sound, which it would otherwise cut off as well.
    stopAllEffects();
    playSound(FightSounds::kSuckIn);
}

void QuestResultFirstLayer::suckComplete()
{
    // Removal comes last, because it may release the layer whose method is still running.
    mvc::send(ModuleNames::FIGHT, FightNotifications::SHOW_RESULT_FRIST_COMPLETE);
    removeFromParent();
}
