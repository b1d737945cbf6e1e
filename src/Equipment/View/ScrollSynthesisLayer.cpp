/*
 * Shows the recipes of one star as a row of scrolls, the chosen one amid a circle of its
 * fragments, and drives its synthesis from the first request to the gathering. A tab or a scroll
 * id fills m_recipes; choose copies one entry into m_current, and refreshState redraws the page
 * from that copy and from what EquipmentProxy holds. The clicks send their requests through
 * guards, and the two countdowns call back into the page when their time is up. onLoaded has to
 * build the list and the tabs before a scroll can be shown.
 */
#include "Equipment/View/ScrollSynthesisLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PageStackManager.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/base/Clock.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "net/service/NetRequest.h"
#include "proto/goods.h"
#include "proto/scroll.h"

#include <cmath>
#include <numbers>

using namespace engine;
using Notify = EquipNotifications;

namespace {

// The star whose tab and recipes onLoaded opens with; showScroll may move on to another.
constexpr int kFirstStar = 3;
constexpr int kListPriority = -6;
constexpr Color kCountDownColor{255, 0, 0};
/// What the protection button asks for: one Scroll Ward, an item of the bag.
constexpr std::uint16_t kRobberyProtection = 22, kItemKind = 2, kScrollWard = 18;
/// Four fragments sit on the diagonals, the others start at the top.
constexpr int kFourTurn = 45;
constexpr float kPopSeconds = 0.8f, kPopScale = 2.0f, kPopEaseRate = 3;
constexpr float kGatherSeconds = 0.8f;
constexpr float kGlowSeconds = 1;
/// Just below what a mask's edge lets through, so that the cut follows the circle.
constexpr float kMaskThreshold = 0.5f;

EquipmentProxy& equipment()
{
    return proxy<EquipmentProxy>();
}

/// Fades in and out for ever, a second each way.
void glowForever(Node* node)
{
    // The running fade is stopped first, since a refresh calls this again for the same light and
    // two fades would fight over its opacity.
    node->stopAllActions();
    node->runAction(act::forever(act::sequence({act::fadeIn(kGlowSeconds), act::fadeOut(kGlowSeconds)})));
}

/// A node's position in the space of another node.
Vec2 placeIn(const Node& space, const Node& node)
{
    // Goes through world space, so the two nodes may hang anywhere in the tree. A node without a
    // parent has its position read as a world position.
    return space.toLocal(node.parent() ? node.parent()->toWorld(node.position()) : node.position());
}

} // namespace

void ScrollFragmentLayer::bind(Binder& layout)
{
    // The names are keys of the layout and have to change together with it; onLoaded uses the icon
    // and the label without a check.
    layout.member("circleLight", m_circleLight);
    layout.member("circleBg", m_circleBg);
    layout.member("icon", m_icon);
    layout.member("circleMask", m_circleMask);
    layout.member("countBubble", m_countBubble);
    layout.member("bubbleBg", m_bubbleBg);
    layout.member("countLabel", m_countLabel);
}

void ScrollFragmentLayer::onLoaded()
{
    // Icon and count stay hidden until setFragment has given them a picture and a number.
    m_icon->setVisible(false);
    m_countLabel->setVisible(false);
    // The icon is cut to the circle of the mask, whatever picture it is given.
    const auto stencil = make<Sprite>();
    stencil->setTexture(TextureCache::instance().load(kMask));
    // The mask gets the size at which the icon is drawn, not that of its picture: an icon of 100
    // at scale 0.8 needs a mask of 80.
    stencil->setContentSize(m_icon->contentSize() * m_icon->scale());
    const auto clip = make<ClippingNode>(stencil);
    clip->setAlphaThreshold(kMaskThreshold);
    // The clip takes over the icon's place. This has to be read before the icon itself is moved to
    // the clip's origin below.
    clip->setPosition(m_icon->position());
    stencil->setPosition({});
    // Parent and depth are read while the icon still hangs there. m_icon is a Ref, so the icon
    // outlives its removal.
    Node* parent = m_icon->parent();
    const int z = m_icon->zOrder();
    m_icon->removeFromParent();
    m_icon->setPosition({});
    clip->addChild(m_icon);
    // The old depth keeps the clipped icon in its layer among its siblings.
    parent->addChild(clip, z);
}

// Shows the material and the number held. For a recipe that needs 2: with 0 held the icon is dark
// and has neither bubble nor light, with 1 it is dark but has both, and with 2 the dark mask goes.
void ScrollFragmentLayer::setFragment(const qv_res::SynthesisMateial& material)
{
    m_material = material;
    const int id = static_cast<int>(material.material1_id);
    FilterUtil::resetToNormalShader(m_icon);
    if (Texture* picture = EquipResourceUtil::getScrollIcon(id))
        m_icon->setTexture(picture);
    // Kept as well as shown, because a tap on the icon passes this number on to the detail page.
    m_held = equipment().getScrollCount(id, false);
    m_countLabel->setText(fmt::format("{}", m_held));
    // Fitted after the text is set, since the bubble is measured against the label.
    fitBubble(*m_bubbleBg, *m_countLabel);
    m_icon->setVisible(true);
    m_circleMask->setVisible(m_held < material.material1_count);
    const bool any = m_held != 0;
    for (Node* node : {static_cast<Node*>(m_countLabel.get()), static_cast<Node*>(m_bubbleBg.get()),
                       static_cast<Node*>(m_circleLight.get())})
        node->setVisible(any);
    if (any)
        glowForever(m_circleLight);
    else
        m_circleLight->stopAllActions();
}

Ref<ScrollSynthesisLayer> ScrollSynthesisLayer::Create()
{
    // The further types are those of the layout's own nodes: the fragment icons and the sample
    // list item.
    return readLayout<ScrollSynthesisLayer, ScrollFragmentLayer, ScrollListItem>(kLayout);
}

void ScrollSynthesisLayer::bind(Binder& layout)
{
    layout.member("tabNode", m_tabNode);
    layout.member("originItem", m_originItem);
    layout.member("scroll_name_label", m_scrollNameLabel);
    layout.member("listRect", m_listRect);
    layout.member("fragmentsNode", m_fragmentsNode);
    layout.member("light_bg3", m_lightBgs[0]);
    layout.member("light_bg4", m_lightBgs[1]);
    layout.member("light_bg5", m_lightBgs[2]);
    layout.member("centerNode", m_centerNode);
    layout.member("center_light", m_centerLight);
    layout.member("synthAm", m_synthAm);
    layout.member("center_icon", m_centerIcon);
    layout.member("evolutionButton", m_evolutionButton);
    layout.member("countDownNode", m_countDownNode);
    layout.member("countDownLabel", m_countDownLabel);
    layout.member("gatherButton", m_gatherButton);
    layout.member("scrollPageLabel", m_scrollPageLabel);
    layout.member("protectCdNode", m_protectCdNode);
    layout.member("protectCountDownTxt", m_protectCountDownTxt);
    layout.member("robberyProtectShieldLabel", m_robberyProtectShieldLabel);
    layout.member("noRobberyProtectShieldLabel", m_noRobberyProtectShieldLabel);
    layout.member("btnProtect", m_btnProtect);
    bindTitleBar(layout);
    layout.selector("onClickCenterIcon", &ScrollSynthesisLayer::onClickCenterIcon);
    layout.selector("onEvolutionClick", &ScrollSynthesisLayer::onEvolutionClick);
    layout.selector("onGatherClick", &ScrollSynthesisLayer::onGatherClick);
    layout.selector("onProtectButtonClick", &ScrollSynthesisLayer::onProtectButtonClick);
}

void ScrollSynthesisLayer::onLoaded()
{
    // The list asks for a cell through the first function and fills it for an index through the
    // second, so its row count must not exceed m_recipes.
    m_list = make<RowList<ScrollListItem>>(
        m_originItem->contentSize(), [] { return ScrollListItem::Create(); },
        [this](ScrollListItem& cell, int index) { showRecipe(cell, index); });
    m_list->setDirection(ScrollDirection::Horizontal);
    m_list->placeIn(m_listRect);
    m_list->setTouchPriority(kListPriority);
    m_list->rowTapped.connect(this, [this](ScrollListItem* cell, Touch) { choose(cell->index()); });
    // The sample item is hidden but kept: showScroll still reads its width to work out how far to
    // scroll.
    m_originItem->setVisible(false);
    m_synthAm->setVisible(false);
    m_tabs = TabControl::create(m_tabNode, this, &ScrollSynthesisLayer::setScrollStar);
    addChild(m_tabs, m_tabNode->zOrder());
    m_tabs->select(kFirstStar);
    setScrollStar(kFirstStar);
    enableTouches(0, false);
}

void ScrollSynthesisLayer::onEnter()
{
    GameScreen::onEnter();
    refreshProtectCountdown();
}

void ScrollSynthesisLayer::onExit()
{
    // Whatever leaves this page but its back button comes back to the same scroll.
    if (!m_leavingBack)
        PageStackManager::instance().pushPage(
            {ModuleNames::EQUIP, Notify::SHOW_EQUIP_SYNTHESIS, std::int64_t{m_current.prod_id}});
    GameScreen::onExit();
}

void ScrollSynthesisLayer::goBack()
{
    // Set before the pop, so that onExit finds it and does not push the page that the player is
    // just leaving.
    m_leavingBack = true;
    PageStackManager::instance().popPage();
}

void ScrollSynthesisLayer::navigate()
{
    GameScreen::navigate();
}

// Replaces the rows and chooses the first. With no recipe for the star the list is empty and
// m_current keeps the recipe chosen before.
void ScrollSynthesisLayer::setScrollStar(int star)
{
    m_recipes.clear();
    for (const Recipe* recipe : EquipmentProxy::getScrollSynthesisWithStar(star))
        m_recipes.push_back(*recipe);
    m_list->showRowsFromTop(m_recipes.size());
    if (!m_recipes.empty())
        choose(0);
}

void ScrollSynthesisLayer::showScroll(int scrollId)
{
    const auto* row = configRow<qv_res::ScrollData>(scrollId);
    if (!row)
        return;
    const int star = static_cast<int>(row->star);
    // The star comes first, because the search below runs over the recipes that this call loads.
    setScrollStar(star);
    m_tabs->select(star);
    const auto found = std::ranges::find(m_recipes, static_cast<std::uint32_t>(scrollId), &Recipe::prod_id);
    // A scroll that exists but has no recipe in this star falls back to the first row.
    const std::size_t index = found == m_recipes.end() ? 0 : static_cast<std::size_t>(found - m_recipes.begin());
    const Vec2 offset = m_list->contentOffset();
    // Moves the row left by whole cells but not past its end. With cells 100 wide, index 3 and an
    // offset of 0 this gives -300; if the list's minimum is -250, it stops at -250.
    const float x = std::max(offset.x - static_cast<float>(index) * m_originItem->contentSize().width,
                             m_list->minContainerOffset().x);
    m_list->setContentOffset({x, offset.y});
    // Fails when the star has no recipes at all, as index is then 0 and so is the size.
    if (index < m_recipes.size())
        choose(index);
}

void ScrollSynthesisLayer::choose(std::size_t index)
{
    if (index >= m_recipes.size())
        return;
    // A copy, so the chosen recipe outlasts the clearing of m_recipes when the star changes.
    m_current = m_recipes[index];
    m_scrollPageLabel->setText(fmt::format("{}/{}", index + 1, m_recipes.size()));
    refreshState();
}

// Redraws rows, fragments and protection without changing the choice; startGatherAnim runs it once
// the flying scroll has landed.
void ScrollSynthesisLayer::refreshAll()
{
    m_list->showRows(m_recipes.size());
    refreshState();
    refreshProtectCountdown();
}

void ScrollSynthesisLayer::refreshState()
{
    // Positions come before contents; the buttons and the cell marks follow from the state checked
    // last.
    layOutFragments();
    showFragments();
    checkSynthesisState();
}

// Keeps the order of the slots, so that entry k belongs to the icon with tag k.
std::vector<qv_res::SynthesisMateial> ScrollSynthesisLayer::materials() const
{
    std::vector<qv_res::SynthesisMateial> held;
    for (const auto& material : m_current.synthesisMat)
        if (material.material1_id != 0)
            held.push_back(material);
    return held;
}

// Null when no child has this tag or it is of another type; the callers test for it.
ScrollFragmentLayer* ScrollSynthesisLayer::icon(int tag) const
{
    return dynamic_cast<ScrollFragmentLayer*>(m_fragmentsNode->childByTag(tag));
}

// Spreads the icons evenly on a circle round the centre, clockwise from the top, and hides those
// the recipe has no use for. It also sets the name and picture of the scroll and plays the pop, so
// the pop comes with any refresh of the state, not just with a new choice.
void ScrollSynthesisLayer::layOutFragments()
{
    const int n = static_cast<int>(materials().size());
    const Vec2 centre = placeIn(*m_fragmentsNode, *m_centerNode);
    const ScrollFragmentLayer* first = icon(0);
    // The radius is measured from where icon 0 stands now. Since that icon is put back on the same
    // circle, the radius holds from one call to the next.
    const float radius = first ? (first->position() - centre).length() : 0;
    // A recipe without materials would otherwise divide by zero.
    const int step = n > 0 ? 360 / n : 0;
    for (int k = 0; k < kIcons; ++k) {
        ScrollFragmentLayer* each = icon(k);
        if (!each)
            continue;
        each->setVisible(k < n);
        if (k >= n)
            continue;
        // Three fragments stand at 90, -30 and -150 degrees; four, turned by 45, at 135, 45, -45
        // and -135; five are 72 degrees apart from 90 on.
        const int degrees = 90 - step * k + (n == 4 ? kFourTurn : 0);
        const float angle = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180;
        each->setPosition(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    // Index 0 is the background for three fragments. With any number but 3, 4 or 5 the backgrounds
    // are all hidden.
    for (int rings = 3; rings <= 5; ++rings)
        m_lightBgs[rings - 3]->setVisible(rings == n);

    const auto* row = configRow<qv_res::ScrollData>(static_cast<int>(m_current.prod_id));
    if (!row)
        return;
    m_scrollNameLabel->setText(ombrel_kbr::textOf(row->name));
    m_scrollNameLabel->setColor(EquipResourceUtil::starColor(static_cast<int>(row->star)));
    Texture* picture = EquipResourceUtil::getScrollIcon(static_cast<int>(row->ptt_id));
    if (!picture)
        return;
    m_centerIcon->setTexture(picture);
    // A copy of the picture swells to twice its scale while it fades, then removes itself; the
    // real icon stays untouched beneath.
    const auto pop = make<Sprite>();
    pop->setTexture(picture);
    pop->setContentSize(m_centerIcon->contentSize());
    pop->setPosition(m_centerIcon->position());
    m_centerNode->addChild(pop);
    pop->runAction(
        act::sequence({act::spawn({act::eased(act::fadeOut(kPopSeconds), ease::out(kPopEaseRate)),
                                   act::eased(act::scaleTo(kPopSeconds, kPopScale), ease::out(kPopEaseRate))}),
                       act::removeSelf()}));
}

void ScrollSynthesisLayer::showFragments()
{
    const auto needed = materials();
    // Bounded both ways: by the icons of the layout and by the materials of the recipe.
    for (int k = 0; k < std::min<int>(kIcons, static_cast<int>(needed.size())); ++k)
        if (ScrollFragmentLayer* each = icon(k))
            each->setFragment(needed[k]);
}

// Puts the page into one of three states: ready to start, under way with a clock, or finished and
// waiting to be gathered. It first sets up the ready state and then overrides it if the proxy
// knows a synthesis of this recipe, so that nothing is left over from the recipe shown before.
void ScrollSynthesisLayer::checkSynthesisState()
{
    auto& model = equipment();
    m_countDownNode->setVisible(false);
    m_gatherButton->setVisible(false);
    if (m_synthesisCountDown)
        m_synthesisCountDown->end();
    m_evolutionButton->setVisible(true);

    // Id 0 means that no recipe has been chosen yet, as m_current starts zeroed.
    const bool canMake = m_current.id != 0 && model.canSynthesis(m_current);
    m_centerLight->setVisible(canMake);
    m_evolutionButton->setEnabled(canMake);
    if (canMake)
        glowForever(m_centerLight);
    else
        m_centerLight->stopAllActions();

    if (model.getScrollSynthesisInfo(m_current.id)) {
        if (model.canGatherSynthesisScroll(m_current.id)) {
            m_gatherButton->setVisible(true);
            m_synthAm->setVisible(false);
        } else {
            const int left = model.getSynthesisScrollLeftTime(m_current.id);
            if (!m_synthesisCountDown) {
                m_synthesisCountDown = CountDownHelper::create(0, m_countDownLabel);
                // The clock ends in this same method, which then asks the proxy again and can swap
                // the clock for the gather button.
                m_synthesisCountDown->setCompleteSelector(this, &ScrollSynthesisLayer::checkSynthesisState);
            }
            m_synthesisCountDown->end();
            // With no time left but nothing to gather yet, the clock stays hidden and the
            // animation alone goes on.
            if (left > 0) {
                m_synthesisCountDown->setTime(left);
                m_synthesisCountDown->start();
                m_countDownNode->setVisible(true);
            }
            _playSynthAm(true);
        }
        // Overrides what canMake set above: even with fragments for another one, the recipe cannot
        // be started while its synthesis is known.
        m_evolutionButton->setEnabled(false);
        m_evolutionButton->setVisible(false);
    } else {
        m_synthAm->setVisible(false);
    }
    markSelectedCells();
}

// False plays the opening part, true the part for a synthesis under way. A refresh that comes
// while the opening still runs leaves it alone instead of cutting it short.
void ScrollSynthesisLayer::_playSynthAm(bool end)
{
    Timelines* timelines = m_synthAm->timelines();
    if (!timelines)
        return;
    m_synthAm->setVisible(true);
    if (!end)
        timelines->play("start");
    else if (timelines->runningName() != "start")
        timelines->play("end");
}

void ScrollSynthesisLayer::markSelectedCells()
{
    // Cells out of sight yield null and are skipped; showRecipe marks them when they are filled.
    for (int index = 0; index < static_cast<int>(m_recipes.size()); ++index)
        if (auto* cell = dynamic_cast<ScrollListItem*>(m_list->cellAtIndex(index)))
            cell->setSelect(cell->scrollId() == m_current.prod_id);
}

void ScrollSynthesisLayer::showRecipe(ScrollListItem& cell, int index)
{
    const Recipe& recipe = m_recipes[static_cast<std::size_t>(index)];
    if (const auto* row = configRow<qv_res::ScrollData>(static_cast<int>(recipe.prod_id)))
        cell.setScrollData(*row);
    // Compared by scroll and not by index, since the same index means another scroll after a
    // change of star.
    cell.setSelect(recipe.prod_id == m_current.prod_id);
}

bool ScrollSynthesisLayer::onTouchBegan(Touch&)
{
    // Claims the touch, so that its end is reported to onTouchEnded.
    return true;
}

void ScrollSynthesisLayer::onTouchEnded(Touch& touch)
{
    for (int k = 0; k < kIcons; ++k) {
        const ScrollFragmentLayer* each = icon(k);
        // Hidden icons keep an old place and material, so they must not answer a tap.
        if (!each || !each->isVisible() || !each->containsWorldPoint(touch.location()))
            continue;
        const auto& material = each->fragment();
        mvc::send(ModuleNames::EQUIP, Notify::SHOW_SCROLL_DETAIL,
                  qv_proto::Scroll{.ptt_id = static_cast<std::uint16_t>(material.material1_id),
                                   .count = static_cast<std::uint16_t>(each->heldCount())});
        // Sent after the detail has been asked for, as it changes that same detail.
        // onClickCenterIcon leaves it out.
        mvc::send(ModuleNames::EQUIP, Notify::CHANGE_SCROLL_DETAIL_ROB);
        return;
    }
}

void ScrollSynthesisLayer::startGatherAnim()
{
    const auto flyer = make<Sprite>();
    flyer->setTexture(m_centerIcon->texture());
    flyer->setContentSize(m_centerIcon->contentSize());
    flyer->setAnchor(m_centerIcon->anchor());
    // The flyer is a child of the page, so the icon's place is converted from the centre node's
    // space.
    flyer->setPosition(placeIn(*this, *m_centerIcon));
    addChild(flyer);
    // Every cell in sight is looked at, though those before it have scrolled away.
    Vec2 target;
    for (int index = 0; index < static_cast<int>(m_recipes.size()); ++index) {
        const auto* cell = dynamic_cast<ScrollListItem*>(m_list->cellAtIndex(index));
        if (cell && cell->scrollId() == m_current.prod_id) {
            // Half the cell's size leads from its corner to its middle: a cell of 100 by 120 at
            // (40, 10) gives (90, 70).
            target = placeIn(*this, *cell) + Vec2{cell->contentSize().width, cell->contentSize().height} / 2;
            break;
        }
    }
    // The refresh waits for the landing, so the list and buttons change when the scroll arrives;
    // the flyer goes after it.
    flyer->runAction(act::sequence({act::eased(act::moveTo(kGatherSeconds, target), ease::exponentialInOut),
                                    act::call(this, &ScrollSynthesisLayer::refreshAll), act::removeSelf()}));
}

void ScrollSynthesisLayer::refreshProtectCountdown()
{
    const std::time_t end = equipment().m_protectEndTime;
    // An end time equal to the present already counts as over, and so does 0.
    const bool protectedNow = end > Clock::instance().now();
    if (protectedNow) {
        m_protectCountDownTxt->setColor(kCountDownColor);
        if (!m_protectCountDown) {
            m_protectCountDown = CountDownHelper::create(0, m_protectCountDownTxt);
            m_protectCountDown->setCompleteSelector(this, &ScrollSynthesisLayer::onProtectionOver);
        }
        // Given as a point in time, not as seconds left, so a later entry to the page picks up the
        // same end.
        m_protectCountDown->setEndTime(end);
        m_protectCountDown->start();
    }
    m_robberyProtectShieldLabel->setVisible(protectedNow);
    m_protectCountDownTxt->setVisible(protectedNow);
    m_noRobberyProtectShieldLabel->setVisible(!protectedNow);
}

void ScrollSynthesisLayer::onProtectionOver()
{
    m_protectCountDownTxt->setVisible(false);
    m_robberyProtectShieldLabel->setVisible(false);
    m_noRobberyProtectShieldLabel->setVisible(true);
    // Cleared in the proxy too, so that the next refresh also finds the protection over.
    equipment().m_protectEndTime = 0;
}

void ScrollSynthesisLayer::onEvolutionClick()
{
    if (m_current.id == 0)
        return;
    const std::uint32_t recipeId = m_current.id;
    // The recipe id is noted inside the function that sends, so a tap that the guard holds back
    // does not overwrite the id of the request still under way.
    const bool sent = m_synthesizing.send<qv_proto::ScrollSynthesisReq, qv_proto::ScrollSynthesisAck>([&] {
        equipment().m_synthesisRecipeId = static_cast<int>(recipeId);
        return NetRequest::sendSynthesisScrollReq(recipeId);
    });
    if (sent)
        _playSynthAm(false);
}

void ScrollSynthesisLayer::onGatherClick()
{
    const auto* synthesis = equipment().getScrollSynthesisInfo(m_current.id);
    if (!synthesis)
        return;
    // The server is asked by the id of this synthesis, while the proxy notes the recipe it came
    // from.
    const std::uint64_t synthId = synthesis->synth_id;
    const std::uint32_t recipeId = m_current.id;
    m_gathering.send<qv_proto::GatherSynthesizedScrollReq, qv_proto::GatherSynthesizedScrollAck>([&] {
        equipment().m_gatherRecipeId = recipeId;
        return NetRequest::sendGatherSynthesisScrollReq(synthId);
    });
}

void ScrollSynthesisLayer::onProtectButtonClick()
{
    // Just asks for the protection; the labels change when refreshProtectCountdown finds a new end
    // time.
    m_protecting.send<qv_proto::ActorFuncReq, qv_proto::ActorFuncAck>(
        [] { return NetRequest::sendActorFuncReq(kRobberyProtection, kItemKind, kScrollWard, 1, 0); });
}

void ScrollSynthesisLayer::onClickCenterIcon()
{
    const int id = static_cast<int>(m_current.prod_id);
    mvc::send(ModuleNames::EQUIP, Notify::SHOW_SCROLL_DETAIL,
              qv_proto::Scroll{.ptt_id = static_cast<std::uint16_t>(id),
                               .count = static_cast<std::uint16_t>(equipment().getScrollCount(id, true))});
}
