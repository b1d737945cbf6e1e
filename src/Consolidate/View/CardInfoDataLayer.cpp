/*
 * Shows one card's details, with its talents, its skill and the campaign levels that drop it, and
 * zooms the card between a small and a large view. `setCardData` fills everything but the talents,
 * which come from `setInbornInfo`, either called directly or once scrolling has rested. A tap does
 * not switch the view itself: it emits the mediator's signal, which comes back through
 * `onChangeMode`. The button handlers use the current card without a check, so a card must be set
 * before they can run.
 */
#include "Consolidate/View/CardInfoDataLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Gestures.h"
#include "Common/UI/ListContainer.h"
#include "Common/UI/SimpleRichLabelTTF.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/ResourceLoader.h"
#include "Common/Util/StringUtil.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/View/CardInfoPanels.h"
#include "Consolidate/View/CardMediators.h"
#include "Main/Game.h"
#include "Main/Model/CardInbornProxy.h"
#include "Main/Model/PageStackManager.h"
#include "Quest/Model/QuestProxy.h"
#include "Quest/QuestNotifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "QuestElite/Model/EliteQuestProxy.h"
#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <iterator>

using namespace engine;
using ombrel_kbr::textOf;

/// One talent of a card. A long description makes it reach below its bottom edge.
class CardTalentRow : public Node {
public:
    /// Gives the height that it needs.
    float show(const qv_res::Inborn& talent, const CardVO& card)
    {
        m_level->setText(std::to_string(+talent.level));
        m_name->setText(textOf(talent.name));
        m_name->setColor(CardInbornProxy::getInbornColor(talent, card));

        auto& talents = proxy<CardInbornProxy>();
        // The text is a new child on each call, so a row is meant to be filled once.
        const auto text =
            SimpleRichLabelTTF::create(m_model->dimensions().width, m_model->fontName(), m_model->fontSize());
        text->setDefaultColor(m_model->color());
        text->initWithString(talents.getInbornDesc(talent.id), talents.getInbornFontDefination(talent.id));
        text->placeTopLeft(m_model->position());
        addChild(text);
        // The text hangs down from the model's y. With y at 60, a text 90 high reaches 30 below
        // the row, so a row 80 high needs 110. A text 40 high stays inside, and the maximum with 0
        // keeps the row at 80.
        return contentSize().height + std::max(text->contentSize().height - m_model->position().y, 0.f);
    }

private:
    void bind(Binder& layout) override
    {
        layout.member("level", m_level);
        layout.member("name", m_name);
        layout.member("description", m_model);
    }

    Ref<Label> m_level, m_name;
    Ref<Label> m_model; ///< Unseen: gives the description its place, width and font.
};

namespace {

constexpr int kTouchPriority = 2;
// Sideways travel beyond this makes a touch a swipe instead of a tap.
constexpr float kTapReach = 10;
constexpr float kZoomSeconds = 0.23f;
constexpr std::string_view kZoomSound = "300";
constexpr float kStillnessCheckSeconds = 0.1f;
constexpr std::int64_t kStillAfterMs = 500;
constexpr int kNoLevel = -1;

std::string skillIcon(int skill)
{
    return fmt::format("icon/skill/{}.jpg", skill);
}

} // namespace

std::vector<std::string> CardInfoDataLayer::picturesOf(const CardVO& card)
{
    std::vector<std::string> pictures = layoutPictureFiles(kLayout);
    std::ranges::move(layoutPictureFiles(CardLayer::kLayout), std::back_inserter(pictures));
    std::ranges::move(CardLayer::sheetPictures(), std::back_inserter(pictures));
    // The same test as in `showSkill`, so no icon is asked for that would not be shown.
    if (configRow<qv_res::Skill>(card.m_skill))
        pictures.push_back(skillIcon(card.m_skill));
    return pictures;
}

void CardInfoDataLayer::bind(Binder& layout)
{
    m_stats.bind(layout, "Txt");
    layout.member("card", m_cardLayer);
    layout.member("tagNode", m_tagNode);
    layout.member("details", m_details);
    layout.member("nameTxt", m_name);
    layout.member("advanceTimeTxt", m_growth);
    layout.member("lvTxt", m_level);
    layout.member("maxLvFlag", m_maxLevelFlag);
    layout.member("descTxt", m_description);
    layout.member("elementButton", m_elementButton);
    layout.member("elementIcon", m_elementIcon);
    layout.member("profButton", m_profButton);
    layout.member("profIcon", m_profIcon);
    layout.member("skillIcon", m_skillIcon);
    layout.member("skillNameLabel", m_skillName);
    layout.member("tanlentScrollView", m_talents);
    layout.member("questButton", m_story.button);
    layout.member("questName", m_story.label);
    layout.member("eliteQuestButton", m_elite.button);
    layout.member("eliteQuestName", m_elite.label);

    layout.selector("onElementClick", &CardInfoDataLayer::onElementClick);
    layout.selector("onProfClick", &CardInfoDataLayer::onProfClick);
    layout.selector("onSkillClick", &CardInfoDataLayer::onSkillClick);
    // The handlers capture the layer and read the level when pressed, so they follow what
    // `showSources` last found.
    layout.selector("openQuest",
                    [this] { openCampaign(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST, m_story.level); });
    layout.selector("openEliteQuest", [this] {
        openCampaign(ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST, m_elite.level);
    });
}

void CardInfoDataLayer::onLoaded()
{
    enableTouches(kTouchPriority, false);
    m_talents->setDirection(ScrollDirection::Vertical);
    // No card is set yet at first, so this places the card layer without animation and keeps the
    // details hidden.
    showBase(false);
    mediator<ConsolidataUIMediator>().m_changeModeSignal.connect(this, &CardInfoDataLayer::onChangeMode);
}

// Filling

void CardInfoDataLayer::setCardData(CardVO* card, bool artLater)
{
    // Talents on show belong to a template, so they stay when another card of the same template
    // follows. The test needs the old card and must come before `m_card` is replaced.
    if (!m_card || m_card->m_pttId != card->m_pttId)
        setInbornHide();
    m_card = card;
    // In the large view the details are filled but stay hidden until `showBase` reveals them.
    m_details->setVisible(!m_large);
    showArt(artLater);
    CardLabels::showName(m_name, m_growth, *card);
    m_level->setText(std::to_string(card->m_level));
    m_maxLevelFlag->setVisible(card->m_level >= card->m_maxLevel);
    m_stats.show(CardRules::statsOf(*card));
    m_description->setText(StringUtil::withLineBreaks(card->m_msg));
    showKinds();
    showSkill();
    showSources();
}

void CardInfoDataLayer::showArt(bool later)
{
    auto& loader = ResourceLoader::instance();
    // Without this, art still loading for the previous card could arrive late and cover the new
    // one. The exchange clears the id, so a finished or stopped load is not stopped again.
    loader.stopItemById(std::exchange(m_artLoad, 0));
    const std::string path = CardResourceUtil::cardArtPath(m_card->m_pttId);
    // Art already in the cache is shown at once even when the caller allows a delay.
    const bool now = !later || TextureCache::instance().find(path);
    m_cardLayer->setData(m_card, now);
    if (now)
        return;
    logDebug("ResourceLoader load card jpg:{}", path);
    m_artLoad = loader.loadImg(path, m_cardLayer.get(), &CardLayer::setMainCardTexture);
}

void CardInfoDataLayer::showKinds()
{
    // Cards of this profession have both buttons hidden, though their icons are still set below.
    const bool fights = m_card->m_profession != quorvel::JING;
    m_elementButton->setVisible(fights);
    m_profButton->setVisible(fights);
    CardResourceUtil::showElement(m_elementIcon, m_card->m_element);
    CardResourceUtil::showProfession(m_profIcon, m_card->m_profession);
}

void CardInfoDataLayer::showSkill()
{
    const auto* skill = configRow<qv_res::Skill>(m_card->m_skill);
    m_skillName->setText(skill ? textOf(skill->name) : "");
    if (skill)
        m_skillIcon->setImage(skillIcon(m_card->m_skill));
}

void CardInfoDataLayer::showSources()
{
    const auto& levels = configTable<qv_res::Plot>();
    // Gives the highest level that drops the card, within the player's progress. The button needs
    // that level's chapter too, and is disabled if either is missing.
    m_story.level = levels.getMaxLevelByDropItem(m_card->m_pttId, proxy<QuestProxy>().m_curLevel);
    const auto* level = levels.find(m_story.level);
    const auto* chapter = level ? configRow<qv_res::Drama>(level->dramaID) : nullptr;
    m_story.button->setEnabled(chapter != nullptr);
    m_story.label->setText(chapter
                               ? tr("questLinkInfo", "consolidata", std::string(textOf(chapter->name)), +level->index)
                               : tr("questNotUnlocked", "consolidata"));

    const int frontier = proxy<EliteQuestProxy>().m_frontierLevel;
    // Without an elite frontier there is nothing to search, and `kNoLevel` is passed on so that
    // the lookup below finds no row.
    m_elite.level = frontier == kNoLevel ? kNoLevel : levels.getMaxEliteLevelByDropItem(m_card->m_pttId, frontier);
    const auto* elite = levels.find(m_elite.level);
    m_elite.button->setEnabled(elite != nullptr);
    m_elite.label->setText(elite ? tr("elitequestLinkInfo", "consolidata", std::string(textOf(elite->name)))
                                 : tr("elitequestNotUnlocked", "consolidata"));
}

void CardInfoDataLayer::showQuestButtons(bool visible)
{
    m_story.button->setVisible(visible);
    m_elite.button->setVisible(visible);
}

void CardInfoDataLayer::markBoostedStats()
{
    // The order must match that of `m_stats`, which is indexed alongside: if just the attack
    // talent is on, index 1 turns green and the other three white.
    const std::array boosted{m_card->m_hpTalentOn, m_card->m_attackTalentOn, m_card->m_defenceTalentOn,
                             m_card->m_speedTalentOn};
    for (std::size_t stat = 0; stat < boosted.size(); ++stat)
        m_stats[stat].setColor(boosted[stat] ? colors::Green : colors::White);
}

// Talents

void CardInfoDataLayer::setInbornInfo()
{
    // Ends the wait begun by `showTalentsWhenStill`; otherwise the check would rebuild the rows on
    // every tick.
    unschedule(&CardInfoDataLayer::checkStillness);
    setInbornHide();
    Node* area = m_talents->container();

    float height = 0;
    for (const int talentId : m_card->m_inborn) {
        // An id of 0 is an empty place. It is skipped, as is a talent without a table row or
        // layout, and neither leaves a gap.
        const auto* talent = talentId != 0 ? configRow<qv_res::Inborn>(talentId) : nullptr;
        const auto row = talent ? readLayout<CardTalentRow>("card_info_talent.ccbi") : nullptr;
        if (!row)
            continue;
        row->setAnchor({0, 1});
        row->setPosition(0, -height);
        height += row->show(*talent, *m_card);
        area->addChild(row);
    }
    // The total height is known only now, so the rows were first stacked downwards from 0 and are
    // lifted together here. Heights of 80, 110 and 60 put the tops at 0, -80 and -190, and adding
    // 250 makes them 250, 170 and 60.
    for (Node* row : area->children())
        row->setPositionY(row->position().y + height);

    m_talents->setContainerSize({m_talents->viewSize().width, height});
    m_talents->setContentOffset(m_talents->minContainerOffset());
    // Talents that fit the view need no scrolling, so the area then takes no touches.
    m_talents->setTouchEnabled(height > m_talents->viewSize().height);
}

// Putting off the rows spares building them for cards that are merely scrolled past.
void CardInfoDataLayer::showTalentsWhenStill()
{
    schedule(&CardInfoDataLayer::checkStillness, kStillnessCheckSeconds);
}

void CardInfoDataLayer::checkStillness()
{
    // The pause must be longer than the limit: after a scroll at 1000 ms, a check at 1500 still
    // waits and one at 1600 shows the talents.
    if (Clock::instance().steadyMs() - gsm_lastScrollTime > kStillAfterMs)
        setInbornInfo();
}

// The large view

void CardInfoDataLayer::onChangeMode(bool large, bool animated)
{
    m_large = large;
    if (large)
        showBigCard(animated);
    else
        showBase(animated);
}

void CardInfoDataLayer::showBigCard(bool animated)
{
    m_details->setVisible(false);
    moveCard(contentSize().center(), 1, animated);
}

void CardInfoDataLayer::showBase(bool animated)
{
    m_details->setVisible(m_card != nullptr);
    // The tag node marks the card's place and scale in the layout, so the small view can be moved
    // there without touching the code.
    moveCard(m_tagNode->position(), m_tagNode->scale(), animated);
}

void CardInfoDataLayer::moveCard(Vec2 place, float scale, bool animated)
{
    // A zoom still under way would otherwise go on pulling the card towards its old target.
    m_cardLayer->stopAllActions();
    // A layer that is not running would not advance an action, so the card is then put in place
    // directly.
    if (animated && isRunning()) {
        m_cardLayer->runAction(act::eased(
            act::spawn({act::moveTo(kZoomSeconds, place), act::scaleTo(kZoomSeconds, scale)}), ease::out(3)));
    } else {
        m_cardLayer->setPosition(place);
        m_cardLayer->setScale(scale);
    }
}

void CardInfoDataLayer::flashName()
{
    if (m_large)
        m_cardLayer->showCardNameNode();
}

bool CardInfoDataLayer::onTouchBegan(Touch& touch)
{
    // Refusing the touch without a card also means that `onTouchEnded` cannot switch the view
    // before one is set.
    return m_card && isTouchOn(m_cardLayer, touch);
}

void CardInfoDataLayer::onTouchEnded(Touch& touch)
{
    // Just the sideways travel counts: 10 is still a tap and 11 is not, while a vertical drag
    // passes as a tap.
    if (std::abs(touch.travel().x) > kTapReach)
        return;
    if (!m_large)
        playSound(kZoomSound);
    // Emitting the signal lets every connected listener change along with this layer, which sets
    // `m_large` in `onChangeMode`.
    mediator<ConsolidataUIMediator>().m_changeModeSignal.emit(!m_large, true);
}

// Buttons

void CardInfoDataLayer::onElementClick()
{
    if (auto* panel = mediator<ConsolidataUIMediator>().getCardElementInfoLayer()) {
        panel->setElement(m_card->m_element);
        panel->open();
    }
}

void CardInfoDataLayer::onProfClick()
{
    auto* panel = mediator<ConsolidataUIMediator>().getCardProflInfoLayer();
    // The panel opens only if it accepts the profession.
    if (panel && panel->setProfession(m_card->m_profession))
        panel->open();
}

void CardInfoDataLayer::onSkillClick()
{
    const auto* skill = configRow<qv_res::Skill>(m_card->m_skill);
    // The panel is fetched only for a skill with a table row, so an unknown skill opens nothing.
    if (auto* panel = skill ? mediator<ConsolidataUIMediator>().getCardSkillInfoLayer() : nullptr) {
        panel->setSkillData(*skill);
        panel->open();
    }
}

void CardInfoDataLayer::openCampaign(std::string_view module, std::string_view notification, int level)
{
    using Notify = ConsolidataNotifications;
    // The way back is pushed before the other module is told to open. The return to the summary
    // carries the card itself, while the return to the information screen carries no object.
    PageStackManager::instance().pushPage(
        m_returnsToSummary
            ? PageReturnData{ModuleNames::CONSOLIDATA, Notify::SHOW_SIMPLE_CARD_INFO_FROM_SETTING, Ref<Object>(m_card)}
            : PageReturnData{ModuleNames::CONSOLIDATA, Notify::SHOW_CARDINFO, {}});
    mvc::send(module, notification, level);
}
