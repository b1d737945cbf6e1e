/*
 * Shows what a level-up brought: the new values, the gains that float up beside the hero, and a
 * way to the formation screen when a new tactic has opened. The layout is read and its labels
 * bound first, then setData fills them from the table rows of the old and the new level and starts
 * the timers. Two seconds later showSecTacticView decides between letting the player close the
 * popup and prompting for the formation. That choice rests on m_isGuide and m_canClose, which
 * setData sets.
 */
#include "Fight/View/Result/LevelupLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Fight/FightSounds.h"
#include "Fight/Model/RoundProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "Tactic/TacticNotifications.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "proto/dungeon.h"

using namespace engine;

namespace {

constexpr int kGuidedLevel = 10103, kLevelAfterGuided = 10104;
constexpr float kPromptDelay = 2;
constexpr float kFirstGainDelay = 3.5f, kGainInterval = 0.4f;
constexpr float kGainScatter = 25;
constexpr int kPromptShade = 140;

void openFormation()
{
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
}

// The prompt hangs from the running scene rather than from the popup, so it neither scales with
// the popup nor goes away with it.
void showPrompt(Node* prompt)
{
    Director::instance().runningScene()->addChild(prompt, RemindSetTacticLayer::kZOrder);
}

} // namespace

Ref<LevelupLayer> LevelupLayer::createLevelupLayer()
{
    return readLayout<LevelupLayer>(kLayout);
}

// The hero's full picture depends on the avatar and is set only in onEnter, so the layout's own
// list is extended with it here, unless its path is empty.
std::vector<std::string> LevelupLayer::pictures()
{
    std::vector<std::string> files = layoutPictureFiles(kLayout);
    const auto& hero = proxy<PlayerProxy>().player();
    if (std::string full = CharacterSourceUtil::picturePath(PlayerResourceUtil::kFull, hero.m_avatar); !full.empty())
        files.push_back(std::move(full));
    return files;
}

// Both conditions must hold: a replay of 10103 after the quest has moved beyond 10104 is an
// ordinary level-up.
bool LevelupLayer::isGuided()
{
    return proxy<RoundProxy>().m_stageId == kGuidedLevel && proxy<QuestProxy>().m_curLevel == kLevelAfterGuided;
}

// The strings are the layout's own names, so a spelling such as "firendsLabel" cannot be changed
// here alone.
void LevelupLayer::bind(Binder& layout)
{
    layout.member("playerDisplay", m_playerDisplay);
    layout.member("hpLabel", m_hp.value);
    layout.member("hpAddLabel", m_hp.gain);
    layout.member("attackLabel", m_attack.value);
    layout.member("attackAddLabel", m_attack.gain);
    layout.member("defLabel", m_defence.value);
    layout.member("defAddLabel", m_defence.gain);
    layout.member("friends", m_friendsRow);
    layout.member("firendsLabel", m_friends.value);
    layout.member("firendsAddLabel", m_friends.gain);
}

void LevelupLayer::onEnter()
{
    PopupLayer::onEnter();
    closeOnBackKey();
    closeOnTouchOutside();
    setScale(0);
    // The popup stays at scale 0 for one second and grows for half a second, so its timeline and
    // sound start 1.5 seconds after it enters.
    runAction(act::sequence({act::delay(1), act::scaleTo(0.5f, 1), act::call(this, &LevelupLayer::scaleOver)}));
    CharacterSourceUtil::showFull(m_playerDisplay, proxy<PlayerProxy>().player().m_avatar);
}

void LevelupLayer::scaleOver()
{
    playTimeline(this, "movie");
    playSound(FightSounds::kLevelUp);
}

// Does nothing while m_canClose is false, as in a guided level-up until showSecTacticView finds no
// new tactic.
void LevelupLayer::close()
{
    if (m_canClose)
        PopupLayer::close();
}

// The gain is clamped at zero while the value shown stays the real one: 100 to 120 gives "120" and
// "+20", 120 to 100 gives "100" and "+0".
int LevelupLayer::StatLabels::show(int before, int after) const
{
    const int gained = std::max(after - before, 0);
    value->setText(std::to_string(after));
    gain->setText(formatText("+%d", gained));
    return gained;
}

void LevelupLayer::setData(const qv_proto::DungeonRewardAck& ack)
{
    m_isGuide = isGuided();
    m_canClose = !m_isGuide;
    // Scheduled before the rows are looked up, so that a missing row, which returns early, cannot
    // keep a guided popup from being unlocked.
    scheduleOnce(&LevelupLayer::showSecTacticView, kPromptDelay);
    const auto* before = configRow<qv_res::Character>(ack.prev_level);
    const auto* after = configRow<qv_res::Character>(ack.curr_level);
    if (!before || !after)
        return;

    // The labels change at once and only the floating gains wait: life at 3.5 seconds, defence at
    // 3.9, attack at 4.3 and, if the limit grew, friends at 4.7.
    floatGain("quest_levelUp_label_hp", m_hp.show(before->hp, after->hp), kFirstGainDelay);
    floatGain("quest_levelUp_label_def", m_defence.show(before->def, after->def), kFirstGainDelay + kGainInterval);
    floatGain("quest_levelUp_label_atk", m_attack.show(before->atk, after->atk), kFirstGainDelay + 2 * kGainInterval);
    const int moreFriends = m_friends.show(before->friends_max, after->friends_max);
    m_friendsRow->setVisible(moreFriends > 0);
    if (moreFriends > 0)
        floatGain("quest_levelUp_label_friends", moreFriends, kFirstGainDelay + 3 * kGainInterval);
    reportScreenOpened(SceneId::Levelup);
}

void LevelupLayer::floatGain(std::string_view nameKey, int gain, float delay)
{
    const auto item = readLayout<ResultListLevelUpItemLayer>("quest_result_list_levelUp_item.ccbi");
    if (!item)
        return;
    item->setContent(tr(nameKey, "common"), formatText("+%d", gain));
    // Hidden until its delay is over, since setVisible(true) also starts the item's animation,
    // which would otherwise play too early.
    item->setVisible(false);
    item->setPosition(m_playerDisplay->position() +
                      Vec2{randomFloat(-kGainScatter, kGainScatter), randomFloat(-kGainScatter, kGainScatter)});
    item->runAction(act::sequence({act::delay(delay), act::show()}));
    addChild(item);
}

// With a new tactic, an ordinary level-up gets its prompt as a child of this popup, while a guided
// one gets it on the scene, and only if no other popup lies above.
void LevelupLayer::showSecTacticView()
{
    if (!proxy<TacticProxy>().isOpenNewTactic())
        m_canClose = true;
    else if (!m_isGuide)
        addChild(LevelUpSetTacticLayer::createLevelUpSetTacticLayer());
    else if (isTopmost())
        showPrompt(readLayout<GuideSetTacticLayer>("quest_result_tactic.ccbi"));
}

void ResultListLevelUpItemLayer::bind(Binder& layout)
{
    layout.member("nameLabel", m_name);
    layout.member("valueLabel", m_value);
}

void ResultListLevelUpItemLayer::setContent(std::string_view name, std::string_view value)
{
    m_name->setText(name);
    m_value->setText(value);
}

void ResultListLevelUpItemLayer::setVisible(bool visible)
{
    Layer::setVisible(visible);
    if (visible && timelines())
        playTimeline(this, "animation");
}

void RemindSetTacticLayer::bind(Binder& layout)
{
    layout.member("back", m_back);
    layout.selector("onBuzhen", openFormation);
}

void RemindSetTacticLayer::onEnter()
{
    PopupLayer::onEnter();
    setScale(0.1f);
    runAction(act::eased(act::scaleTo(0.3f, 1), ease::sineInOut));
    m_back->setOpacity(0);
    m_back->runAction(act::fadeTo(0.7f, kPromptShade));
}

// The base binding must run too: onEnter needs the "back" node that it fills.
void GuideSetTacticLayer::bind(Binder& layout)
{
    RemindSetTacticLayer::bind(layout);
    layout.selector("onIgnoreClick", &GuideSetTacticLayer::onIgnoreClick);
}

// Ignoring the first prompt leads to a second, which binds no such choice. Removal comes last,
// since it may release this layer.
void GuideSetTacticLayer::onIgnoreClick()
{
    showPrompt(readLayout<RemindSetTacticLayer>("quest_result_tactic2.ccbi"));
    removeFromParent();
}

Ref<LevelUpSetTacticLayer> LevelUpSetTacticLayer::createLevelUpSetTacticLayer()
{
    return readLayout<LevelUpSetTacticLayer>("quest_result_lvup_set_tactic.ccbi");
}

// This layer is a child of the popup, so unlike the prompts on the scene it goes when the popup
// does.
void LevelUpSetTacticLayer::bind(Binder& layout)
{
    layout.selector("onBuzhen", openFormation);
}
