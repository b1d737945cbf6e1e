/*
 * Shows the guild dungeon: a scrolling map of stages, the result of a fight, the spoils of a stage
 * and the queue of wishers for one spoil. Taps send requests, and the screens take what they show
 * from the shared `GuildProxy`, which therefore has to be written before a refresh is called. The
 * mediator's rows at the end open, refresh and close the screens on notifications. Stages are
 * numbered from 1, while spoils and places in the queue are indexed from 0, and the helpers at the
 * top convert between the two.
 */
#include "Guild/View/GuildDungeonLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Guild/Controller/GuildDungeonReplies.h"
#include "Guild/GuildNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Guild/View/GuildGoods.h"
#include "Guild/View/GuildListLayer.h"
#include "Guild/View/GuildMediator.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "Tactic/TacticNotifications.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"
#include "proto/guild_dungeon.h"
#include "proto/kbr/Text.h"
#include "res/campaign.h"
#include "res/guild.h"

#include <cmath>
#include <limits>

using namespace engine;
using namespace qv_proto;
using ombrel_kbr::textOf;

namespace {

constexpr auto kTexts = "Guild";

GuildProxy& guild()
{
    return proxy<GuildProxy>();
}

void sendToGuild(const char* name)
{
    mvc::send(ModuleNames::GUILD, name);
}

void goHome()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}

/// Sets the label to the text of `key`; a missing text leaves it as it was.
void showText(Label* label, std::string_view key)
{
    if (const std::string& text = tr(key, kTexts); !text.empty())
        label->setText(text);
}

const qv_res::GuildDungeonStage* stageRow(int stage)
{
    return configTable<qv_res::GuildDungeonStage>().find(stage);
}

std::uint8_t stageStatus(int stage)
{
    const auto& status = guild().dungeonStageStatus;
    // Stage 1 reads entry 0. A stage outside the array gives 0, which has no bit set and so shows
    // as locked.
    return stage >= 1 && stage <= std::ssize(status) ? status[stage - 1] : 0;
}

/// The spoil of a stage at an index from 0.
const qv_res::GuildDungeonSpoil* spoilRow(int stage, int index)
{
    // Stage 3 at index 0 gives 301, and at index 4 gives 305. The sum is made in 64 bits, so that
    // a huge stage number cannot overflow before the range check below.
    const std::int64_t sn = std::int64_t{stage} * 100 + index + 1;
    if (sn < 0 || sn > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    return configTable<qv_res::GuildDungeonSpoil>().find(static_cast<std::int32_t>(sn));
}

void pushDungeonPage()
{
    // Records the map as the page to come back to. It has to run before the next screen is asked
    // for, and `GuildDungeonWishLayer::goBack` relies on it by popping the page.
    PageStackManager::instance().pushPage({ModuleNames::GUILD, GuildNotifications::CMD_SHOW_GUILD_DUNGEON_LAYER, {}});
}

std::string percentText(std::string_view sign, float part, float whole)
{
    // A part of 250 in a whole of 1000 with the sign "+" gives "+25.00%". A whole of 0 or less
    // gives 0.00% instead of a division by zero.
    const float percent = whole > 0 ? part / whole * 100 : 0;
    return fmt::format("{}{:.2f}%", sign, percent);
}

} // namespace

// The map's scroll view

Ref<GuildDungeonScrollView> GuildDungeonScrollView::create(Size viewSize, Node* container)
{
    const auto view = make<GuildDungeonScrollView>();
    if (!view)
        return nullptr;
    view->setViewSize(viewSize);
    if (container)
        view->setContainer(container);
    return view;
}

void GuildDungeonScrollView::setContentOffset(Vec2 offset, bool animated)
{
    // An animated move is handed on with its offset as given; the limits below apply to direct
    // placement.
    if (animated) {
        animateContentOffset(offset, kAnimatedSeconds);
        return;
    }
    const Vec2 least = minContainerOffset();
    const Vec2 most = maxContainerOffset();
    // With limits of -500 and 0, an offset of 30 becomes 0 and one of -600 becomes -500. Should
    // the limits cross, the lower one wins, since it is applied last.
    placeContainer({std::max(least.x, std::min(most.x, offset.x)), std::max(least.y, std::min(most.y, offset.y))});
}

void GuildDungeonScrollView::decelerate(float)
{
    // A finger back on the map ends the glide, unless the map is out of bounds and still has to
    // come back.
    if (isDragging() && !isOutOfBounds()) {
        stopScrolling();
        return;
    }
    const Vec2 distance = scrollDistance();
    const Vec2 reached = contentOffset() + distance;
    // The full distance is used for this frame, and the shortened one is stored for the next, so
    // the glide slows step by step.
    setScrollDistance(distance * kDeceleration);
    setContentOffset(reached);
    // The outer bounds lie a fifth of the view beyond the limits, as far as a drag may pull the map.
    const Size view = viewSize();
    const Vec2 least = minContainerOffset() - Vec2{view.width, view.height} * 0.2f;
    const Vec2 most = maxContainerOffset() + Vec2{view.width, view.height} * 0.2f;
    // Both axes must have slowed down, while one edge on either axis is enough. The edge test uses
    // `reached`, the offset before `setContentOffset` limits it; the placed offset would never get
    // as far as the outer bounds.
    const bool slow = std::abs(distance.x) <= kStopSpeed && std::abs(distance.y) <= kStopSpeed;
    const bool atEdge = reached.x <= least.x || reached.x >= most.x || reached.y <= least.y || reached.y >= most.y;
    if (slow || atEdge)
        springBack();
}

// A stage

void GuildDungeonStageLayer::bind(Binder& layout)
{
    layout.member("ndTouchRect", m_touchRect);
    layout.member("ndNormalAM", m_normalAM);
    layout.member("spBg", m_bg);
    layout.member("spLock", m_lock);
    layout.member("spNormal", m_normal);
    layout.member("spPass", m_pass);
    layout.member("spSelect", m_select);
    layout.member("spSword", m_sword);
    layout.member("btnFight", m_fightButton);
    layout.member("btnWish", m_wishButton);
    layout.member("btnOpen", m_openButton);
    layout.selector("onClick_Fight", &GuildDungeonStageLayer::_onClick_Fight);
    layout.selector("onClick_Wish", &GuildDungeonStageLayer::_onClick_Wish);
    layout.selector("onClick_Open", &GuildDungeonStageLayer::_onClick_Open);
}

std::uint8_t GuildDungeonStageLayer::status() const
{
    // The node's tag is its stage number, so the layout decides which stage a node stands for.
    return stageStatus(tag());
}

void GuildDungeonStageLayer::refreshUI()
{
    // Everything is hidden first because `nodeTouched` mostly shows nodes: a stage that has just
    // been opened would otherwise keep its lock beside the new picture.
    for (Node* node : std::initializer_list<Node*>{m_lock, m_normal, m_normalAM, m_pass, m_sword, m_fightButton,
                                                   m_openButton, m_wishButton})
        node->setVisible(false);
    nodeTouched(false);
}

void GuildDungeonStageLayer::nodeTouched(bool selected)
{
    if (tag() < 1 || tag() > GuildDungeonLayer::kStages)
        return;
    const std::uint8_t bits = status();
    Node* lights = m_normalAM->parent();
    // Passed is tested before open, since a passed stage may carry both bits. Bits of 7 show as
    // passed, 3 as open, and 2 as locked with the stage before it passed.
    if (bits & kStagePassed) {
        // The halo belongs to a stage still to be fought, so one left from before the victory is
        // taken away.
        if (const auto light = lights->childByTag(kLightTag))
            light->removeFromParent();
        m_pass->setVisible(true);
        m_sword->setVisible(true);
    } else if (bits & kStageOpen) {
        m_normal->setVisible(true);
        addLight();
    } else {
        m_lock->setVisible(true);
        // A locked stage offers just the open button, and only while it is the chosen one. The
        // early return keeps the fight and wish buttons hidden.
        m_openButton->setVisible(selected);
        m_fightButton->setVisible(false);
        m_wishButton->setVisible(false);
        return;
    }
    m_fightButton->setVisible(selected);
    m_wishButton->setVisible(selected);
    m_openButton->setVisible(false);
    showSelection(selected);
}

void GuildDungeonStageLayer::showSelection(bool selected)
{
    // Each tap on the map comes through here for the stages that are not locked, so without the
    // stop another endless pulse would be added every time. One beat lasts about 0.67 seconds.
    m_select->stopAllActions();
    m_select->runAction(act::forever(act::sequence({act::scaleTo(0.1333f, 0.6f), act::scaleTo(0.1f, 0.745f),
                                                    act::scaleTo(0.27f, 0.7f), act::scaleTo(0.167f, 1.0f)})));
    m_select->setVisible(selected);
}

void GuildDungeonStageLayer::addLight()
{
    Node* lights = m_normalAM->parent();
    // The tag marks a halo that is already there; taps and refreshes call this again and must not
    // stack a second one.
    if (lights->childByTag(kLightTag))
        return;
    const auto light = readLayout(kLightLayout);
    if (!light)
        return;
    m_normalAM->setVisible(false);
    light->setTag(kLightTag);
    light->setPosition(m_normalAM->position());
    // Behind the stage's medal, as a halo around it.
    lights->addChild(light, m_normalAM->zOrder() - 1);
    // A layout without that timeline still gives a halo, just one that does not move.
    if (auto* timelines = light->timelines(); timelines && timelines->has(kLightTimeline))
        timelines->play(kLightTimeline);
}

void GuildDungeonStageLayer::_onClick_Open()
{
    auto& model = guild();
    // Noted before the checks, so the model holds the stage last tapped even when the opening is
    // refused.
    model.dungeonSelectedStage = tag();
    if (!model.hasPermission(GUILD_MAY_OPEN_STAGE)) {
        floatRefusal(tr("LowPermissionTips", kTexts));
        return;
    }
    // Permission comes first: a member who may not open stages is told so, whatever the state of
    // the stage before.
    if (!(status() & kStagePrevPassed)) {
        floatRefusal(tr("PrevStageNoPassTips", kTexts));
        return;
    }
    // The answer opens the stage that was asked about, whichever stage is chosen by then.
    const auto* row = stageRow(tag());
    if (!row)
        return;
    const int stageId = row->id;
    askYesNo(tr("GuildDungeonStageClickTips", kTexts), this,
             [stageId] { NetRequest::sendGuildDungeonOpenReq(stageId); });
}

void GuildDungeonStageLayer::_onClick_Fight()
{
    // A passed stage is refused here without asking the server, although its fight button is
    // shown.
    if (status() & kStagePassed) {
        floatRefusal(tr("DungeonStageAlreadyPassTips", kTexts));
        return;
    }
    const auto* row = stageRow(tag());
    if (!row)
        return;
    const int stageId = row->id;
    // The flag is false for a fight begun on the map. `_onClick_FightAgain` sends the same request
    // with true, which lets the reply tell the two apart.
    m_fighting.send<GuildDungeonCombatReq, GuildDungeonCombatAck>([stageId] {
        return guild().sendFlagged(GuildDungeonCombatReq::kMsgId, false,
                                   [stageId] { return NetRequest::sendGuildDungeonCombatReq(stageId); });
    });
}

void GuildDungeonStageLayer::_onClick_Wish()
{
    // The page is pushed before the request, so that leaving the wish screen leads back to this
    // map.
    pushDungeonPage();
    if (const auto* row = stageRow(tag()))
        NetRequest::sendGuildDungeonBidStatusReq(row->id);
}

// The map

Ref<GuildDungeonLayer> GuildDungeonLayer::create()
{
    return readLayout<GuildDungeonLayer, GuildDungeonStageLayer, SystemNoticeLayer>(kLayout);
}

void GuildDungeonLayer::bind(Binder& layout)
{
    layout.member("ndScrollContentParent", m_scrollContentParent);
    layout.member("btnBack", m_backButton);
    layout.member("btnHome", m_homeButton);
    layout.member("ndScrollContainer", m_scrollContainer);
    layout.member("consolidateBtn", m_consolidateButton);
    layout.member("buzhenBtn", m_tacticButton);
    layout.member("fightCountLabel", m_fightCountLabel);
    layout.member("ndStageInfo", m_stageInfo);
    layout.member("ndStageHint", m_stageHint);
    layout.member("lbStageName", m_stageName);
    layout.member("lbStageStatus", m_stageStatus);
    layout.member("lbPreStageName", m_preStageName);
    layout.member("lbPreStageStatus", m_preStageStatus);
    layout.selector("onBackClick", &GuildDungeonLayer::goBack);
    layout.selector("onHomeClick", &GuildDungeonLayer::navigate);
    layout.selector("onConsolidateClick", &GuildDungeonLayer::_onConsolidateClick);
    layout.selector("onTacticClick", &GuildDungeonLayer::_onTacticClick);
}

void GuildDungeonLayer::onLoaded()
{
    // The reference keeps the map alive between its removal from the layout and its new place as
    // the scroll view's container; without it the removal could destroy the node.
    const Ref<Node> map = m_scrollContentParent->childByTag(kMapTag);
    if (map)
        map->removeFromParent();
    m_scrollView = GuildDungeonScrollView::create(m_scrollContainer->contentSize(), map);
    m_scrollView->setDirection(ScrollDirection::Vertical);
    m_scrollView->setPosition({0, 0});
    m_scrollView->setScrollDelegate(this);
    m_scrollView->setBounces(false);
    m_scrollContainer->addChild(m_scrollView);
    // The map opens at its foot, where the first stage lies.
    m_scrollView->setContentOffset({0, 0});
    // Comes after the scroll view has its container, because `stage` looks for the stage nodes in
    // there.
    refreshUI();
}

void GuildDungeonLayer::onEnter()
{
    GameScreen::onEnter();
    enableTouches(kTouchPriority, false);
}

GuildDungeonStageLayer* GuildDungeonLayer::stage(int tag) const
{
    Node* map = m_scrollView ? m_scrollView->container() : nullptr;
    // Null while there is no map, for a tag without a node and for a node of another type, so
    // callers test the result.
    return map ? dynamic_cast<GuildDungeonStageLayer*>(map->childByTag(tag)) : nullptr;
}

void GuildDungeonLayer::showStageInfoPanel(bool shown)
{
    m_stageInfo->setVisible(shown);
    // In the panel's place while it is closed, what a tap on the map does.
    m_stageHint->setVisible(!shown);
}

void GuildDungeonLayer::refreshUI()
{
    showStageInfoPanel(false);
    // What is left stands before the slash, and the day's full number after it.
    m_fightCountLabel->setText(fmt::format("{}/{}", guild().dungeonRemainCount, kFightsPerDay));
    for (int tag = 1; tag <= kStages; ++tag)
        if (auto* node = stage(tag))
            node->refreshUI();
}

bool GuildDungeonLayer::onTouchBegan(Touch&)
{
    return isVisible();
}

void GuildDungeonLayer::onTouchEnded(Touch& touch)
{
    // A drag that moved the map is no choice of a stage, so the panel and the selection stay as
    // they are.
    if (isScrollGesture(*m_scrollView->container(), touch))
        return;
    // Closed before the search, so a tap beside all stages leaves it closed and a tap on one opens
    // it again with new content.
    showStageInfoPanel(false);
    for (int tag = 1; tag <= kStages; ++tag) {
        auto* node = stage(tag);
        Node* area = node ? node->childByTag(kTouchAreaTag) : nullptr;
        if (!area)
            continue;
        // The bounding box is given in the space of the area's parent, so the touch is converted
        // to that space first.
        const bool inside = area->boundingBox().contains(area->parent()->toLocal(touch.location()));
        // Told to every stage and not just the one hit, which is how the stage chosen before loses
        // its buttons.
        node->nodeTouched(inside);
        if (inside)
            showStageInfo(tag);
    }
}

void GuildDungeonLayer::showStageInfo(int stage)
{
    const auto* row = stageRow(stage);
    if (!row)
        return;
    m_stageName->setText(textOf(row->name));
    // The stars are tagged from 1 up, so a hardness of 3 shows the first three and hides the rest.
    for (int star = 1; star <= kStars; ++star)
        if (Node* node = m_stageInfo->childByTag(star))
            node->setVisible(row->hardness >= star);
    const std::uint8_t bits = stageStatus(stage);
    showText(m_stageStatus, bits & kStageOpen ? "OpenTips" : "LockTips");
    // `prefix` is a key into the plot table, where the name of the stage before is found. Without
    // that row or the leading text, the label keeps what it showed.
    const auto* plot = configTable<qv_res::Plot>().find(row->prefix);
    if (const std::string& prefix = tr("PrevStagePrexTips", kTexts); plot && !prefix.empty())
        m_preStageName->setText(prefix + std::string(textOf(plot->name)));
    showText(m_preStageStatus, bits & kStagePrevPassed ? "PassTips" : "NoPassTips");
    showStageInfoPanel(true);
}

void GuildDungeonLayer::goBack()
{
    // Leads to the guild's main page by name, where the wish screen goes back by popping the page
    // stack.
    sendToGuild(GuildNotifications::CMD_SHOW_GUILD_MAIN_LAYER);
}

void GuildDungeonLayer::navigate()
{
    goHome();
}

void GuildDungeonLayer::_onTacticClick()
{
    // Pushed first, as in `_onConsolidateClick`, so the map is on the stack before another module
    // puts up its screen.
    pushDungeonPage();
    mvc::send(ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW);
}

void GuildDungeonLayer::_onConsolidateClick()
{
    pushDungeonPage();
    mvc::send(ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CONSOLIDATA);
}

// The result of a fight

Ref<GuildDungeonFightResultLayer> GuildDungeonFightResultLayer::create()
{
    return readLayout<GuildDungeonFightResultLayer>(kLayout);
}

std::string GuildDungeonFightResultLayer::addedProgress(std::uint32_t damage, std::int64_t hpMax)
{
    // Damage of 500 against 20000 hit points gives "+2.50%".
    return percentText("+", static_cast<float>(damage), static_cast<float>(hpMax));
}

std::string GuildDungeonFightResultLayer::totalProgress(std::int64_t hpMax, std::int64_t hpNow)
{
    // Taken apart before the difference, which a senseless pair would overflow.
    return percentText("", static_cast<float>(static_cast<double>(hpMax) - static_cast<double>(hpNow)),
                       static_cast<float>(hpMax));
}

void GuildDungeonFightResultLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("lbDamageNumber", m_damage);
    layout.member("lbSilverNumber", m_silver);
    layout.member("lbAddProgress", m_addProgress);
    layout.member("lbTotalProgress", m_totalProgress);
    layout.member("btnQuit", m_quitButton);
    layout.member("lbLastBlood", m_lastBlood);
    layout.selector("onClick_FightAgain", &GuildDungeonFightResultLayer::_onClick_FightAgain);
    layout.selector("onClick_Quit", &GuildDungeonFightResultLayer::_onClick_Quit);
}

void GuildDungeonFightResultLayer::onEnter()
{
    PopupLayer::onEnter();
    closeOnBackKey();
    // The numbers are read once, on entering, so the settled values must be in the model before
    // the window is shown.
    const auto& model = guild();
    m_damage->setText(std::to_string(model.settleDamage));
    m_silver->setText(std::to_string(model.settleSilverAdd));
    m_addProgress->setText(addedProgress(model.settleDamage, model.settleMobHpMax));
    m_totalProgress->setText(totalProgress(model.settleMobHpMax, model.settleMobHpNow));
    // A fight that began before another member's took the last hit points ends with none left, but dealt nothing.
    m_lastBlood->setVisible(model.settleMobHpNow == 0 && model.settleDamage > 0);
}

void GuildDungeonFightResultLayer::onBackKey()
{
    // While another window lies above this one, the key is not meant for it.
    if (isTopmost())
        _onClick_Quit();
}

void GuildDungeonFightResultLayer::_onClick_FightAgain()
{
    // Copied first, so the request names the stage that was just fought even if the model changes
    // while the window closes.
    const int stage = guild().dungeonStageId;
    close();
    guild().sendFlagged(GuildDungeonCombatReq::kMsgId, true,
                        [stage] { return NetRequest::sendGuildDungeonCombatReq(stage); });
}

void GuildDungeonFightResultLayer::_onClick_Quit()
{
    // The window goes before the map returns, so it is not left over the new screen.
    close();
    returnToGuildDungeonMap();
}

// A spoil

Ref<GuildDungeonWishItemLayer> GuildDungeonWishItemLayer::create()
{
    return readLayout<GuildDungeonWishItemLayer>(kLayout);
}

void GuildDungeonWishItemLayer::bind(Binder& layout)
{
    layout.member("spSqrt", m_sqrt);
    layout.member("spItem", m_item);
    layout.member("spAvatar", m_avatar);
    layout.member("spOutline", m_outline);
    layout.member("spMask", m_mask);
    layout.member("btnDetail", m_detailButton);
    layout.member("lbName", m_name);
    layout.member("lbInfo", m_info);
    layout.member("btnWish", m_wishButton);
    layout.member("btnAlreadyWish", m_alreadyWishButton);
    layout.member("btnWishDetail", m_wishDetailButton);
    layout.selector("onIconDetailClick", &GuildDungeonWishItemLayer::_onIconDetailClick);
    layout.selector("onClick_Wish", &GuildDungeonWishItemLayer::_onClick_Wish);
    layout.selector("onClick_WishDetail", &GuildDungeonWishItemLayer::_onClick_WishDetail);
}

std::string GuildDungeonWishItemLayer::infoText(int index)
{
    const auto& model = guild();
    // One check serves both arrays, since spoils and wishers are counted in arrays of the same
    // length.
    if (index < 0 || index >= std::ssize(model.wishSpoilsCount))
        return {};
    const int spoils = model.wishSpoilsCount[index];
    const int wishers = model.wishBidCount[index];
    // A reward time above 0 means that there is something to hand out. With 2 spoils and 5 wishers
    // both counts are joined; before that time is set, just the 5 wishers are told; with no spoil
    // left, that alone is said.
    const bool handOut = model.wishRewardTime > 0;
    if (handOut && spoils == 0)
        return tr("ZeroSpoilTips", kTexts);
    std::string text;
    if (handOut && spoils > 0)
        text += tr("SpoilCountTips", kTexts, spoils);
    text += wishers > 0 ? tr("WisherCountTips", kTexts, wishers) : tr("ZeroWisherTips", kTexts);
    return text;
}

void GuildDungeonWishItemLayer::setData(int index)
{
    const auto& model = guild();
    const auto* spoil = spoilRow(model.dungeonStageId, index);
    // Without a table row nothing is changed, so a reused row would go on showing its former
    // spoil.
    if (!spoil)
        return;
    m_spoilId = spoil->id;
    m_index = index;
    m_kind = spoil->type;
    m_thing = spoil->ptt_id;
    // One of the two buttons is visible at a time. Before the first wish the index is negative and
    // matches no row, so every row offers the wish button.
    m_alreadyWishButton->setVisible(model.wishMyIndex == index);
    m_wishButton->setVisible(model.wishMyIndex != index);
    m_info->setText(infoText(index));
    GuildGoodsSprites{m_item, m_avatar, m_outline, m_mask, m_name}.show(m_kind, m_thing);
}

void GuildDungeonWishItemLayer::_onClick_Wish()
{
    // What the answer wishes for is the spoil that this row showed when the question was asked.
    const int spoilId = m_spoilId;
    const auto index = static_cast<std::int8_t>(m_index);
    const auto send = [spoilId, index] { NetRequest::sendGuildDungeonWishReq(spoilId, index); };
    // The first wish goes out at once; a later one would replace it, so the player is asked.
    if (guild().wishMyIndex < 0)
        send();
    else
        askYesNo(tr("DungeonWishClickTips", kTexts), this, send);
}

void GuildDungeonWishItemLayer::_onClick_WishDetail()
{
    NetRequest::sendGuildDungeonWishQueueReq(m_spoilId, static_cast<std::int8_t>(m_index));
}

void GuildDungeonWishItemLayer::_onIconDetailClick()
{
    // The detail opens in the director's popup node, and `GuildDungeonWishLayer::onTouchEnded`
    // hides it by the same node, so the two must stay in step.
    showGuildGoodsDetail(m_kind, m_thing, Director::instance().popupNode());
}

// The spoils of a stage

class GuildDungeonWishLayer::List : public ListView {
public:
    explicit List(Size rowSize) : m_rowSize(rowSize) { setVerticalFillOrder(FillOrder::TopDown); }

private:
    int cellCount() override { return spoilCount(guild().dungeonStageId); }
    // The gap is part of the cell's height, so the rows stand apart without the list knowing of a
    // gap.
    Size cellSize(int) override { return {m_rowSize.width, m_rowSize.height + kRowGap}; }
    Ref<TableViewCell> makeCell(int index) override
    {
        Ref<GuildDungeonWishItemLayer> row = dequeueCell<GuildDungeonWishItemLayer>();
        if (!row)
            row = GuildDungeonWishItemLayer::create();
        // If neither a spare row nor a new one is to be had, the null is passed on to the list.
        if (row)
            row->setData(index);
        return row;
    }

    Size m_rowSize;
};

Ref<GuildDungeonWishLayer> GuildDungeonWishLayer::create()
{
    return readLayout<GuildDungeonWishLayer, GuildDungeonWishItemLayer, SystemNoticeLayer>(kLayout);
}

int GuildDungeonWishLayer::spoilCount(int stage)
{
    int count = 0;
    // Counts up to the first missing row: with 101, 102 and 104 in the table, stage 1 has 2
    // spoils. Ids must therefore run on without gaps for all of them to be listed.
    while (count < kMostSpoils && spoilRow(stage, count))
        ++count;
    return count;
}

void GuildDungeonWishLayer::bind(Binder& layout)
{
    layout.member("lbSpoilTimeout", m_spoilTimeout);
    layout.member("ndScrollRect", m_scrollRect);
    layout.member("btnBack", m_backButton);
    layout.member("btnHome", m_homeButton);
    layout.selector("onClick_Back", &GuildDungeonWishLayer::goBack);
    layout.selector("onClick_Home", &GuildDungeonWishLayer::navigate);
}

void GuildDungeonWishLayer::onLoaded()
{
    Size rowSize;
    // Read just for its size, which the list needs before it lays out a cell.
    if (const auto row = GuildDungeonWishItemLayer::create())
        rowSize = row->contentSize();
    m_list = make<List>(rowSize);
    m_list->setViewSize(m_scrollRect->contentSize());
    m_scrollRect->addChild(m_list);
    m_list->reloadData();
}

void GuildDungeonWishLayer::onEnter()
{
    GameScreen::onEnter();
    enableTouches(GuildDungeonLayer::kTouchPriority, false);
}

bool GuildDungeonWishLayer::onTouchBegan(Touch&)
{
    return isVisible();
}

void GuildDungeonWishLayer::onTouchEnded(Touch&)
{
    // A lifted finger anywhere on the screen closes an open detail.
    hideGuildGoodsDetail(Director::instance().popupNode());
}

bool GuildDungeonWishLayer::showTimeLeft()
{
    const auto& model = guild();
    // Taken in 64 bits, so the difference of two times cannot overflow.
    const std::int64_t left = std::int64_t{model.wishRewardTime} - Global::serverTime();
    if (left < 1) {
        // The hand-out is due: the status is asked for once, however long the new one is in coming.
        if (m_askedForRewardTime != model.wishRewardTime) {
            // Remembering the time itself, and not a mere yes, arms the request again as soon as
            // the server gives a new hand-out time.
            m_askedForRewardTime = model.wishRewardTime;
            NetRequest::sendGuildDungeonBidStatusReq(model.dungeonStageId);
        }
        return false;
    }
    const int seconds = static_cast<int>(left);
    // With 3725 seconds left this shows 1 hour, 2 minutes and 5 seconds.
    m_spoilTimeout->setText(tr("DungeonPassTips", kTexts, seconds / 3600, seconds % 3600 / 60, seconds % 60));
    return true;
}

void GuildDungeonWishLayer::refreshUI()
{
    if (guild().wishRewardTime > 0) {
        // The text is set at once by this call, so the player does not wait a second for the first
        // tick. When the time is already up, no timer is needed.
        if (showTimeLeft())
            schedule(&GuildDungeonWishLayer::_updateSpoilCountdown, 1.0f);
        else
            unschedule(&GuildDungeonWishLayer::_updateSpoilCountdown);
    } else {
        // No hand-out time means that the stage has not been passed, so a timer left from another
        // stage is stopped before it can overwrite the text.
        unschedule(&GuildDungeonWishLayer::_updateSpoilCountdown);
        showText(m_spoilTimeout, "DungeonNoPassTips");
    }
    m_list->reloadData();
}

void GuildDungeonWishLayer::_updateSpoilCountdown()
{
    // The timer ends itself when the time runs out or is cleared; `refreshUI` starts it again once
    // a new time is known.
    if (guild().wishRewardTime <= 0 || !showTimeLeft())
        unschedule(&GuildDungeonWishLayer::_updateSpoilCountdown);
}

void GuildDungeonWishLayer::goBack()
{
    // Returns to whatever page was pushed before this screen opened, which from the map is the map
    // itself.
    PageStackManager::instance().popPage();
}

void GuildDungeonWishLayer::navigate()
{
    goHome();
}

// A wisher

Ref<GuildDungeonWishQueueItemLayer> GuildDungeonWishQueueItemLayer::create()
{
    return readLayout<GuildDungeonWishQueueItemLayer>(kLayout);
}

void GuildDungeonWishQueueItemLayer::bind(Binder& layout)
{
    layout.member("spRank", m_rank);
    layout.member("spAvatar", m_avatar);
    layout.member("spSqrt", m_sqrt);
    layout.member("btnDetail", m_detailButton);
    layout.member("lbName", m_name);
    layout.member("lbLevel", m_level);
    layout.member("lbDamage", m_damage);
    layout.member("lbGS", m_gearScore);
    // Bound to an empty action, so a tap on the portrait does nothing.
    layout.selector("onIconDetailClick", [] {});
}

void GuildDungeonWishQueueItemLayer::setData(int index)
{
    const auto& queue = guild().wishQueue;
    // The queue can be shorter than when the list counted it, so a row beyond its end is left
    // alone.
    if (index < 0 || index >= std::ssize(queue))
        return;
    const BiderInfo& wisher = queue[index];
    m_name->setText(textOf(wisher.actor_name));
    m_level->setText(std::to_string(wisher.level));
    m_damage->setText(std::to_string(wisher.damage));
    m_gearScore->setText(std::to_string(wisher.gear_score));
    CharacterSourceUtil::showHead(m_avatar, static_cast<std::uint32_t>(wisher.avatar));
    // The place is drawn in digit pictures where the sprite stands.
    if (m_rankDigits)
        m_rankDigits->removeFromParent();
    // The sprite stays as a hidden marker: its position, parent and depth are read for the digits
    // below. The former digits had to go first, or a reused row would show two places at once.
    m_rank->setVisible(false);
    m_rankDigits = GuildListItemLayer::getCombineTexture(index + 1, false, "UI/guild/");
    if (!m_rankDigits)
        return;
    m_rankDigits->setAnchor({0.5f, 0.5f});
    m_rankDigits->setPosition(m_rank->position());
    // The height is divided by the number of digits: place 7 keeps its full height, place 12 gets
    // a half and place 100 a third.
    const int digits = static_cast<int>(std::to_string(index + 1).size());
    m_rankDigits->setScaleY(1.0f / static_cast<float>(digits));
    m_rank->parent()->addChild(m_rankDigits, m_rank->zOrder());
}

// The queue

class GuildDungeonWishQueueLayer::List : public ListView {
public:
    explicit List(Size rowSize) : m_rowSize(rowSize) { setVerticalFillOrder(FillOrder::TopDown); }

private:
    int cellCount() override { return static_cast<int>(guild().wishQueue.size()); }
    Size cellSize(int) override { return {m_rowSize.width, m_rowSize.height + GuildDungeonWishLayer::kRowGap}; }
    Ref<TableViewCell> makeCell(int index) override
    {
        Ref<GuildDungeonWishQueueItemLayer> row = dequeueCell<GuildDungeonWishQueueItemLayer>();
        if (!row)
            row = GuildDungeonWishQueueItemLayer::create();
        if (row)
            row->setData(index);
        return row;
    }

    Size m_rowSize;
};

Ref<GuildDungeonWishQueueLayer> GuildDungeonWishQueueLayer::create()
{
    return readLayout<GuildDungeonWishQueueLayer, GuildDungeonWishQueueItemLayer>(kLayout);
}

std::string GuildDungeonWishQueueLayer::rankText(int myPos)
{
    // Places count from 0 in the model and from 1 on screen, so 0 reads "1"; a negative place
    // means that the player has not wished for this spoil.
    return myPos < 0 ? tr("NoWishRankTips", kTexts) : std::to_string(myPos + 1);
}

void GuildDungeonWishQueueLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("ndScrollRect", m_scrollRect);
    layout.member("spSqrt", m_sqrt);
    layout.member("spItem", m_item);
    layout.member("spAvatar", m_avatar);
    layout.member("spOutline", m_outline);
    layout.member("spMask", m_mask);
    layout.member("lbName", m_name);
    layout.member("lbRank", m_rank);
    layout.member("btnWish", m_wishButton);
    layout.member("btnAlreadyWish", m_alreadyWishButton);
    layout.member("btnBack", m_backButton);
    layout.member("btnDetail", m_detailButton);
    layout.member("ndCardDetail", m_cardDetail);
    layout.member("ndEquipDetail", m_equipDetail);
    layout.selector("onClick_Wish", &GuildDungeonWishQueueLayer::_onClick_Wish);
    layout.selector("onClick_Back", [] { sendToGuild(GuildNotifications::CMD_HIDE_LEVEL_TWO_LAYER); });
    layout.selector("onIconDetailClick", &GuildDungeonWishQueueLayer::_onIconDetailClick);
}

void GuildDungeonWishQueueLayer::onLoaded()
{
    Size rowSize;
    if (const auto row = GuildDungeonWishQueueItemLayer::create())
        rowSize = row->contentSize();
    m_list = make<List>(rowSize);
    m_list->setViewSize(m_scrollRect->contentSize());
    m_scrollRect->addChild(m_list);
    m_list->reloadData();
    closeOnBackKey();
}

void GuildDungeonWishQueueLayer::refreshUI()
{
    // Reloaded before the spoil is looked up, so the queue is up to date even if the table has no
    // row for the spoil.
    m_list->reloadData();
    const auto& model = guild();
    const auto* spoil = spoilRow(model.dungeonStageId, model.wishQueueBidIndex);
    if (!spoil)
        return;
    m_rank->setText(rankText(model.wishQueueMyPos));
    m_alreadyWishButton->setVisible(model.wishMyIndex == model.wishQueueBidIndex);
    m_wishButton->setVisible(model.wishMyIndex != model.wishQueueBidIndex);
    GuildGoodsSprites{m_item, m_avatar, m_outline, m_mask, m_name}.show(spoil->type, spoil->ptt_id);
}

void GuildDungeonWishQueueLayer::onBackKey()
{
    // A question asked above this window takes the key first; otherwise one press would close the
    // window beneath it.
    if (isTopmost())
        sendToGuild(GuildNotifications::CMD_HIDE_LEVEL_TWO_LAYER);
}

void GuildDungeonWishQueueLayer::onTouchEnded(Touch& touch)
{
    // Both places are cleared because the detail may be in either, depending on the kind of spoil.
    // The base class then gets the touch for its own handling.
    hideGuildGoodsDetail(m_cardDetail);
    hideGuildGoodsDetail(m_equipDetail);
    PopupLayer::onTouchEnded(touch);
}

void GuildDungeonWishQueueLayer::_onClick_Wish()
{
    const auto& model = guild();
    const auto* spoil = spoilRow(model.dungeonStageId, model.wishQueueBidIndex);
    if (!spoil)
        return;
    const int spoilId = spoil->id;
    const auto index = static_cast<std::int8_t>(model.wishQueueBidIndex);
    // Holds copies of the id and the index and no pointer to the window, since it hides that
    // window before it sends the wish.
    const auto send = [spoilId, index] {
        sendToGuild(GuildNotifications::CMD_HIDE_LEVEL_TWO_LAYER);
        NetRequest::sendGuildDungeonWishReq(spoilId, index);
    };
    // The same rule as in the list of spoils: a first wish is sent straight away, and a change is
    // confirmed.
    if (model.wishMyIndex >= 0)
        askYesNo(tr("DungeonWishClickTips", kTexts), this, send);
    else
        send();
}

void GuildDungeonWishQueueLayer::_onIconDetailClick()
{
    const auto& model = guild();
    const auto* spoil = spoilRow(model.dungeonStageId, model.wishQueueBidIndex);
    if (!spoil)
        return;
    // Whole equipment and its fragments share one place for the detail, and every other kind uses
    // the one for cards.
    const bool equipment = spoil->type == GOODS_KIND_EQUIP || spoil->type == GOODS_KIND_EQUIP_FRAGMENT;
    showGuildGoodsDetail(spoil->type, spoil->ptt_id, equipment ? m_equipDetail : m_cardDetail);
}

// The mediator's rows for the dungeon

void GuildMediator::listenForDungeon()
{
    on(GuildNotifications::CMD_SHOW_GUILD_DUNGEON_LAYER, [this](const auto&) {
        // A map that is still alive is left as it is. The member holds it weakly, so it empties by
        // itself once the screen is destroyed, and the next notification builds a new map.
        if (m_dungeonLayer.lock())
            return;
        const auto screen = GuildDungeonLayer::create();
        m_dungeonLayer = screen;
        changeScene(screen);
    });
    forward(GuildNotifications::CMD_UPDATE_GUILD_DUNGEON_LAYER, m_dungeonLayer, &GuildDungeonLayer::refreshUI);
    // This notification and the next are listened for, but nothing is done here.
    on(GuildNotifications::CMD_PASS_FIGHT_SCENE_PTR, [](const auto&) {});
    on(GuildNotifications::CMD_ROUND_BEGIN_HANDLER, [](const auto&) {});
    on(GuildNotifications::CMD_SHOW_WISH_LAYER, [this](const auto&) {
        // A screen already there is kept and merely refreshed. A new one needs the refresh too,
        // because loading it fills the list but does not start the countdown or set its text.
        if (!m_wishLayer.lock()) {
            const auto screen = GuildDungeonWishLayer::create();
            m_wishLayer = screen;
            changeScene(screen);
        }
        forwardTo(m_wishLayer, &GuildDungeonWishLayer::refreshUI);
    });
    forward(GuildNotifications::CMD_UPDATE_WISH_ITEM, m_wishLayer, &GuildDungeonWishLayer::refreshUI);
    on(GuildNotifications::CMD_SHOW_WISH_QUEUE_LAYER, [this](const auto&) {
        if (!m_wishQueueLayer.lock()) {
            const auto window = GuildDungeonWishQueueLayer::create();
            // Checked before the member is set, so a failed layout leaves no window to refresh and
            // the keys of the screen beneath untouched.
            if (!window)
                return;
            m_wishQueueLayer = window;
            showPopup(window);
        }
        forwardTo(m_wishQueueLayer, &GuildDungeonWishQueueLayer::refreshUI);
        // The wish screen stops hearing the back key while the queue lies above it; closing the
        // queue below turns it on again, so the two calls belong together.
        keysBeneath(m_wishLayer.lock(), false);
    });
    on(GuildNotifications::CMD_SHOW_DUNGEON_FIGHT_RESULT_LAYER, [this](const auto&) {
        // A second notification while the window is open changes nothing, since the window reads
        // its numbers on entering.
        if (m_dungeonResultLayer.lock())
            return;
        const auto window = GuildDungeonFightResultLayer::create();
        m_dungeonResultLayer = window;
        showPopup(window);
    });
    forward(GuildNotifications::CMD_HIDE_DUNGEON_FIGHT_RESULT_LAYER, m_dungeonResultLayer,
            [](GuildDungeonFightResultLayer& window) { closePopup(&window); });

    refreshOnDataUpdate(Refresh::Dungeon, [this] { forwardTo(m_dungeonLayer, &GuildDungeonLayer::refreshUI); });
    // Runs when the guild's second-level window is to be hidden, as the queue's own back button
    // asks. The locked reference keeps the window alive until it is closed.
    closeAsLevelTwo(LevelTwo::WishQueue, [this] {
        if (const auto window = m_wishQueueLayer.lock()) {
            closePopup(window);
            keysBeneath(m_wishLayer.lock(), true);
        }
    });
    // A new dungeon screen or window has to be added here as well to be counted among the guild's
    // screens.
    countsAsGuildScreen(m_dungeonLayer);
    countsAsGuildScreen(m_wishLayer);
    countsAsGuildScreen(m_wishQueueLayer);
    countsAsGuildScreen(m_dungeonResultLayer);
}
