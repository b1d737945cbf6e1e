/*
 * Shows the card being fed with a preview of its gains, and plays the feed once the server has
 * answered. initData() redraws everything from ConsolidataProxy and keeps a copy of the card in
 * m_before, against which the preview and the count of levels are measured. A confirm sets m_busy
 * and emits a signal; the reply starts the stage's animation, whose end runs countLevelsUp() and
 * then reset(), which clears m_busy and redraws. A touch during the animation jumps straight to
 * reset().
 */
#include "Consolidate/View/ConsolidataLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/Bar.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/PopupLayer.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/PicturePreload.h"
#include "Common/Util/StringUtil.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Consolidate/View/ConsolidataPlaceLayer.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "Quest/QuestNotifications.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using Notify = ConsolidataNotifications;

/// Offers to evolve a card that has reached its maximum level.
class UpgradeTipsLayer : public PopupLayer {
    void bind(Binder& layout) override
    {
        PopupLayer::bind(layout);
        layout.member("buzhen", m_frame);
        layout.selector("onCancelClick", &UpgradeTipsLayer::close);
        layout.selector("onUpgradeClick", [this] {
            close();
            // Sent without a body, so the evolution screen picks its tab by the materials at hand.
            mvc::send(ModuleNames::CONSOLIDATA, Notify::SHOW_UPGRADE_SELECT);
        });
    }
    void onLoaded() override
    {
        closeOnBackKey();
        closeOnTouchOutside(m_frame);
    }

    Ref<Node> m_frame;
};

namespace {

constexpr std::string_view kBarImage = "allinternal/consolidata/qianghua_jingyantiao.png";
constexpr std::string_view kLevelUpSound = "131";
constexpr float kReplySeconds = 3;
constexpr float kBarSeconds = 0.3f;
constexpr float kCountSeconds = 3;
constexpr float kFull = 100;
/// How many of the automatic choice's cards' pictures are read ahead at a time, each sent to the GPU in bands.
constexpr int kAutoChoicePicturesAtOnce = 1;

// A card with 150 of the 600 points that its level needs gives 25. A card at its maximum level is
// shown full whatever its points, and a level that needs no points gives 0 instead of a division
// by zero.
float expPercent(const CardVO& card)
{
    if (card.m_level >= card.m_maxLevel)
        return kFull;
    const int needed = CardRules::expOfLevel(card.m_level);
    return needed > 0 ? card.m_exp * kFull / needed : 0;
}

} // namespace

Ref<ConsolidataLayer> ConsolidataLayer::create()
{
    return readLayout<ConsolidataLayer, ConsolidataPlaceLayer, ConsolidataCardComponent, CardLayer>(kLayout);
}

void ConsolidataLayer::bind(Binder& layout)
{
    m_stats.bind(layout, "Txt");
    m_gains.bind(layout, "AddTxt");
    layout.member("consolidataPlaceLayer", m_stage);
    layout.member("confirmButton", m_confirmButton);
    layout.member("autoButton", m_autoButton);
    layout.member("cardInfoContainer", m_cardInfo);
    layout.member("emptyTips", m_emptyTips);
    layout.member("xpBarTop", m_barPlace);
    layout.member("maxFlag", m_maxFlag);
    layout.member("inbornNode", m_inbornNode);
    layout.member("skillTxt", m_skillTxt);
    layout.member("nameTxt", m_name);
    layout.member("advanceTimeTxt", m_growth);
    layout.member("lvTxt", m_level);
    layout.selector("onBackHomeClick", &ConsolidataLayer::goBack);
    layout.selector("onConsolidataClick", &ConsolidataLayer::onConsolidataClick);
    layout.selector("onAutoComposeClick", &ConsolidataLayer::onAutoComposeClick);
}

void ConsolidataLayer::onLoaded()
{
    m_autoChoice = make<ChoiceAmongAllCards>(Notify::AUTO_CONSOLIDATA);
    m_bar = Bar::createBar("", kBarImage);
    m_barPlace->addChild(m_bar);
    m_stage->m_animationCompleteSignal.connect(this, &ConsolidataLayer::countLevelsUp);
    m_stage->m_mainCardSignal.connect(this, &ConsolidataLayer::onMainCardTapped);
    m_stage->m_materialSignal.connect(this, &ConsolidataLayer::onMaterialTapped);
    enableTouches(0, false);
    // Comes last because it already uses the bar created above.
    initData();
}

void ConsolidataLayer::onEnter()
{
    GameScreen::onEnter();
    stopMusic();
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Feeding);
}

void ConsolidataLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::Consolidata);
}

void ConsolidataLayer::onExit()
{
    GameScreen::onExit();
    stopAllEffects();
    // The large pictures of the fed card and of the cards that the automatic choice would take, 1.3 MB each, are shown
    // by the card screens alone: the screen after keeps those that it shows, and a map, which shows none, would
    // otherwise keep them unused through its stay.
    std::vector<std::string> pictures = std::move(m_autoChoiceFiles);
    // The move has emptied the member, so another exit does not hand over the same files again.
    if (const CardVO* card = proxy<ConsolidataProxy>().m_selectedCard)
        pictures.push_back(CardResourceUtil::cardArtPath(card->m_pttId));
    TextureCache::instance().forgetAtNextChange(pictures, TextureCache::Release::OverFrames);
}

// Showing the card

void ConsolidataLayer::initData()
{
    const auto& model = proxy<ConsolidataProxy>();
    const CardVO* card = model.m_selectedCard;
    m_stage->initData();
    m_emptyTips->setVisible(!card);
    m_cardInfo->setVisible(card != nullptr);
    m_inbornNode->setVisible(false);
    m_skillTxt->setText("");
    // Passes the present state back in: a wait goes on, but the buttons are matched to the card
    // and materials that the model holds now.
    setConfirmEnable(!m_busy);
    if (!card)
        return;

    // A copy, not a pointer: the feed changes the card in the model, while the animation still has
    // to start from the old values.
    m_before = *card;
    if (canTakeMaterials())
        readAutoChoiceAhead();
    CardLabels::showName(m_name, m_growth, *card);
    TextBlinkController::stop(m_level, std::to_string(card->m_level));
    m_maxFlag->setVisible(card->m_level >= card->m_maxLevel);
    m_stats.show(CardRules::statsOf(*card));
    m_gains.clear();
    m_bar->stopBlink();
    m_bar->setValue(expPercent(*card), isRunning(), kBarSeconds);
    // The preview is dereferenced only when there are materials, so it must have been calculated
    // whenever the list is not empty.
    if (!model.m_materialCards.empty())
        showPreview(*model.m_feedAfter);
    offerEvolution();
}

void ConsolidataLayer::readAutoChoiceAhead()
{
    // The automatic choice shows the large pictures of the cards that it takes in the frame of the tap.
    std::vector<std::string> pictures;
    for (const auto& card : proxy<ConsolidataProxy>().autoChoice().materials)
        pictures.push_back(CardResourceUtil::cardArtPath(card->m_pttId));
    m_autoChoicePictures = make<PicturePreload>();
    m_autoChoicePictures->loadInBands(pictures, {}, kAutoChoicePicturesAtOnce);
    // Added to the list, not put in its place: initData() may run many times during one stay, and
    // onExit() must release the pictures of every choice read ahead. The same file may be listed
    // twice.
    m_autoChoiceFiles.insert(m_autoChoiceFiles.end(), pictures.begin(), pictures.end());
}

void ConsolidataLayer::showPreview(const CardVO& after)
{
    const bool levelsUp = after.m_level != m_before.m_level;
    if (levelsUp)
        TextBlinkController::startBlink(m_level, std::to_string(m_before.m_level), std::to_string(after.m_level));
    m_maxFlag->setVisible(after.m_level >= m_before.m_maxLevel);
    // When a level is gained the bar blinks up to full, as the remaining points belong to a later
    // level. Without one it blinks up to the new share of the same level.
    m_bar->startBlink(kBarImage, levelsUp ? kFull : expPercent(after));
    m_gains.showGains(CardRules::statsOf(m_before), CardRules::statsOf(after));
    setSkillUnlock(after);
}

void ConsolidataLayer::setSkillUnlock(const CardVO& after)
{
    std::string names;
    for (const int talentId : after.m_inborn) {
        const auto* talent = talentId != 0 ? configRow<qv_res::Inborn>(talentId) : nullptr;
        // Names the talents above the old level and up to the new one: from level 5 to 10, a
        // talent of level 5 is left out, while those of levels 6 and 10 are named. Ids of 0 and
        // ids without a row are skipped.
        if (talent && talent->level > m_before.m_level && talent->level <= after.m_level)
            names += fmt::format("{}{}", names.empty() ? "" : ",", ombrel_kbr::textOf(talent->name));
    }
    // With no new talent the text stays empty, as initData() left it, and countLevelsUp() takes
    // that as the sign to keep the talent node hidden.
    if (!names.empty())
        m_skillTxt->setText(ParamterStrUtil::replaceParams(tr("inbornActiveTips", "consolidata"), {names}));
}

void ConsolidataLayer::offerEvolution()
{
    const bool canEvolve = m_before.m_level >= m_before.m_maxLevel && m_before.m_growth < CardVO::kMaxGrowth;
    // initData() runs again and again on the same card, so an offer that is still there must not
    // be joined by a second one.
    if (!canEvolve || Global::g_isCinematicRunning || m_evolutionOffer)
        return;
    const auto offer = readLayout<UpgradeTipsLayer>("card_upgrade_tips.ccbi");
    m_evolutionOffer = offer;
    addChild(offer);
}

// Waiting for the server

void ConsolidataLayer::setConfirmEnable(bool enabled)
{
    const auto& model = proxy<ConsolidataProxy>();
    // The flag follows the argument alone, not the buttons: with no materials the confirm button
    // stays disabled even though the screen is not busy.
    m_busy = !enabled;
    m_confirmButton->setEnabled(enabled && model.m_selectedCard && !model.m_materialCards.empty());
    m_autoButton->setVisible(enabled && model.m_selectedCard);
}

void ConsolidataLayer::checkTimeOut()
{
    scheduleOnce(&ConsolidataLayer::onTimeOut, kReplySeconds);
}

// Gives the controls back without cancelling the request. A reply that comes later still runs
// startAnimation(), which disables them again.
void ConsolidataLayer::onTimeOut()
{
    showErrorText(ErrorRow::kNoAnswer);
    setConfirmEnable(true);
}

void ConsolidataLayer::stopWaiting()
{
    stopCheckTimeOut();
    setConfirmEnable(true);
}

// The feed

void ConsolidataLayer::startAnimation()
{
    // Without this the timeout could report an error and enable the buttons in the middle of the
    // animation.
    stopCheckTimeOut();
    if (!proxy<ConsolidataProxy>().m_selectedCard)
        return;
    setConfirmEnable(false);
    _clearPreState();
    m_stage->startAnimation();
}

void ConsolidataLayer::_clearPreState()
{
    // Puts the old level back in place of the blinking pair, as the count starts from it. The
    // talent text is left alone because countLevelsUp() still reads it.
    TextBlinkController::stop(m_level, std::to_string(m_before.m_level));
    closeMaxBlink();
    m_gains.clear();
    m_bar->stopBlink();
}

void ConsolidataLayer::countLevelsUp()
{
    const CardVO* selected = proxy<ConsolidataProxy>().m_selectedCard;
    // If the selection is gone, the old card stands in for the new one: no levels are counted and
    // the bar ends where it began.
    const CardVO& after = selected ? *selected : m_before;
    const int levels = std::max(after.m_level - m_before.m_level, 0);
    // From two levels on, each step gets shorter: 2 levels take 1.5 seconds a step and 6 take 0.5.
    // With one level or none a step takes 1 second.
    const float stepSeconds = levels >= 2 ? kCountSeconds / levels : 1;

    std::vector<Ref<Action>> steps;
    // One step more than the levels gained. From level 5 to 7 the bar runs from the old share to
    // full at 5, from empty to full at 6, and from empty to the new share at 7.
    for (int step = 0; step <= levels; ++step) {
        const auto fill = [this, level = m_before.m_level + step](float percent) {
            m_level->setText(std::to_string(level));
            m_bar->setValue(percent);
        };
        steps.push_back(act::tween(stepSeconds, step == 0 ? expPercent(m_before) : 0,
                                   step == levels ? expPercent(after) : kFull, fill));
    }
    steps.push_back(act::call(this, &ConsolidataLayer::reset));
    stopAllActions();
    runAction(act::sequence(std::move(steps)));

    playSound(kLevelUpSound);
    // Lasts as long as all the steps together, so that the figures and the bar finish at once: for
    // 2 levels, 1.5 * 3 = 4.5 seconds.
    m_stats.count(CardRules::statsOf(m_before), CardRules::statsOf(after), stepSeconds * (levels + 1));
    m_inbornNode->setVisible(!m_skillTxt->text().empty());
}

void ConsolidataLayer::reset()
{
    // Also stops a count under way, whose last step would otherwise call this again.
    stopAllActions();
    // Must be cleared before initData(), which passes the flag on to the buttons and reads
    // pictures ahead only when not busy.
    m_busy = false;
    mvc::send(ModuleNames::CONSOLIDATA, Notify::CONSOLIDATA_PRE_CALC);
    m_stage->reset();
    initData();
}

bool ConsolidataLayer::onTouchBegan(Touch&)
{
    return m_stage->isAnimating();
}

void ConsolidataLayer::onTouchEnded(Touch&)
{
    // Checked again because the animation may have ended by itself between the press and the
    // release.
    if (!m_stage->isAnimating())
        return;
    m_stage->stopAnimation();
    reset();
    stopAllEffects();
}

// Controls

bool ConsolidataLayer::canTakeMaterials() const
{
    const CardVO* card = proxy<ConsolidataProxy>().m_selectedCard;
    return !m_busy && card && card->m_level < card->m_maxLevel;
}

void ConsolidataLayer::onConsolidataClick()
{
    // Disabled before the signal, because the handler may run to its end inside emit(): if the
    // send fails there, it enables the button again, and disabling it afterwards would leave it
    // stuck.
    setConfirmEnable(false);
    m_confirmSignal.emit();
    reportGuidedTouch();
}

void ConsolidataLayer::onAutoComposeClick()
{
    if (!canTakeMaterials())
        return;
    reportGuidedTouch();
    // The choice may come later, if cards are still arriving. Its result returns as a notification
    // that runs initData().
    m_autoChoice->ask();
}

void ConsolidataLayer::onMaterialTapped()
{
    if (!canTakeMaterials())
        return;
    mvc::send(ModuleNames::CONSOLIDATA, Notify::SHOW_SELECT_LAYER);
    reportGuidedTouch();
}

void ConsolidataLayer::onMainCardTapped()
{
    mvc::send(ModuleNames::CONSOLIDATA, Notify::SHOW_SELECT_MAIN_CARD_TO_COMPOSE);
    reportGuidedTouch();
}

void ConsolidataLayer::goBack()
{
    proxy<ConsolidataProxy>().leaveScreen();
    // During a cinematic "back" leads to the quest list and empties the page stack, instead of
    // returning to the page before.
    if (Global::g_isCinematicRunning) {
        mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
        PageStackManager::instance().clearStack();
    } else {
        PageStackManager::instance().popPage();
    }
    reportGuidedTouch();
}
