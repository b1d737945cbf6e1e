#include "Cinematic/View/GuideLayers.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/View/QuestLevelButtonGuide.h"
#include "Common/Util/ScreenShape.h"
#include "Main/Game.h"
#include "Quest/View/LevelButton.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/layout/Timelines.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace {

constexpr int kTouchesToGiveUp = 5;
constexpr int kDraggedCard = 1018; // Stone Warden
constexpr float kPressedScale = 0.94f;

GuideLines linesOf(const CinematicVO& step)
{
    return {step.text("desc1"), step.text("desc2"), step.text("desc3")};
}

/// The box a node takes in its parent at its full size, while a timeline still grows it.
Rect restingBox(const Node& node)
{
    const Size size = node.contentSize();
    const Vec2 pivot = node.position() + (node.isAnchorIgnored() ? node.anchorInPoints() : Vec2{});
    const Vec2 anchor = node.anchor();
    return Rect({pivot.x - anchor.x * size.width, pivot.y - anchor.y * size.height}, size);
}

/// Narrows the strip to its words, or widens it back to the layer's width, with its words in its middle; its middle
/// stands at `centre` across the layer.
void fitWayOut(Node& wayOut, float width, float centre)
{
    wayOut.setContentSize({width, wayOut.contentSize().height});
    for (const auto& child : wayOut.children())
        child->setPositionX(width / 2);
    wayOut.setPositionX(wayOut.position().x + centre - wayOut.boundingBox().center().x);
}

/// Where the window cuts both ends of the screen, as a 640 x 960 one does, its edges hold what lessons point at: the
/// bottom bar, and the buttons along a list's foot. There the strip narrows to its words and stands by the lesson's
/// own words, on the side away from what they point at.
bool besideTheWords(Node& wayOut, const Node* words, const Node* target, const Rect& shown)
{
    constexpr float kGap = 6;
    constexpr float kMargin = 14;
    if (!words || !words->isVisible() || !target || wayOut.children().empty())
        return false;
    const Rect box = restingBox(*words);
    const float room = shown.size.width - 2 * kGap;
    const float width = std::min(wayOut.children().front()->contentSize().width + 2 * kMargin, room);
    const float centre = std::clamp(box.center().x, shown.minX() + kGap + width / 2, shown.maxX() - kGap - width / 2);
    fitWayOut(wayOut, width, centre);
    const float height = wayOut.contentSize().height;
    const bool above = target->boundingBox().center().y < box.center().y;
    const float bottom =
        std::clamp(above ? box.maxY() + kGap : box.minY() - kGap - height, shown.minY(), shown.maxY() - height);
    wayOut.setPositionY(wayOut.position().y + bottom - wayOut.boundingBox().minY());
    return true;
}

/// Whether a label of the screen, outside the lesson's own layer, shows within the box.
bool coversALabel(const Node& node, const Node& lesson, const Rect& box)
{
    if (&node == &lesson || !node.isVisible() || node.displayedOpacity() == 0)
        return false;
    if (const auto* label = dynamic_cast<const Label*>(&node);
        label && !label->text().empty() && label->worldBox().intersects(box))
        return true;
    return std::ranges::any_of(node.children(), [&](const auto& child) { return coversALabel(*child, lesson, box); });
}

/// The strip that tells how to skip a lesson runs along the window's top where the window shows room above the
/// screen's own top, in which the news ticker lies, and along the window's bottom where the ticker takes the top and
/// the window shows the screen's foot whole, unless it would lie there over the screen's words: a tall window that
/// shows no room above the screen, as a 640 x 1024 one, drops the home's bottom bar to its very edge.
void placeWayOut(Node& wayOut, const Node* words = nullptr, const Node* target = nullptr)
{
    const Node* layer = wayOut.parent();
    if (!layer || !layer->isRunning())
        return;
    const Rect shown = shownPart(*layer);
    // The layer lies over the screen, bar the shift that follows the bottom bar.
    const float screenTop = layer->contentSize().height - layer->position().y;
    const float screenBottom = -layer->position().y;
    const float height = wayOut.contentSize().height;
    const bool roomAbove = shown.maxY() - screenTop >= height;
    const bool footCut = shown.minY() > screenBottom + 0.5f;
    if (!roomAbove && footCut && besideTheWords(wayOut, words, target, shown))
        return;
    fitWayOut(wayOut, layer->contentSize().width, layer->contentSize().width / 2);
    wayOut.setPositionY(roomAbove ? shown.maxY() - height : shown.minY());
    const Scene* screen = Director::instance().runningScene();
    if (!roomAbove && screen && coversALabel(*screen, *layer, wayOut.worldBox()))
        besideTheWords(wayOut, words, target, shown);
}

} // namespace

void GuideBoxLayer::bind(Binder& layout)
{
    layout.members("desc{}", m_lines);
}

void GuideBoxLayer::setDesc(const GuideLines& lines)
{
    constexpr float kLineHeight = 28;
    const auto used = std::ranges::count_if(lines, [](const std::string& line) { return !line.empty(); });
    float y = (contentSize().height + static_cast<float>(used - 1) * kLineHeight) / 2;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        m_lines[index]->setText(lines[index]);
        m_lines[index]->setPositionY(y);
        if (!lines[index].empty())
            y -= kLineHeight;
    }
}

void GuidePointerLayer::bind(Binder& layout)
{
    layout.member("arrow", m_arrow);
    layout.member("box", m_box);
}

void GuidePointerLayer::point(std::string_view timeline, const GuideLines& lines)
{
    m_box->setDesc(lines);
    playTimeline(this, timeline);
    playTimeline(m_box, "Default Timeline");
    playTimeline(m_arrow, "start");
}

std::vector<std::string> GuideLimitLayer::pictures()
{
    std::vector<std::string> files = layoutPictureFiles(kLayout);
    files.push_back(LevelButton::glowFirstPicture());
    return files;
}

void GuideLimitLayer::bind(Binder& layout)
{
    GuidePointerLayer::bind(layout);
    layout.member("grayBack", m_grayBack);
    layout.member("rect", m_rect);
    layout.member("cycle", m_cycle);
    layout.member("begin1Button", m_begin1Button);
    layout.member("questButton", m_questButton);
    layout.member("levelButton", m_levelButton);
    layout.member("wayOut", m_wayOut);
}

void GuideLimitLayer::onLoaded()
{
    enableTouches(std::numeric_limits<int>::min());
}

void GuideLimitLayer::onEnter()
{
    GuidePointerLayer::onEnter();
    placeWayOut(*m_wayOut);
}

void GuideLimitLayer::playStep(const CinematicVO& step)
{
    const std::string timeline = step.text("timeline");
    logDebug("GuideLimitLayer::playLimit : {}", timeline);
    m_touchCount = 0;
    m_eventModule = step.text("module");
    m_eventName = step.text("event");
    m_keepsTouchInPlace = step.checkBoolParam("skipTouchCenter");
    m_area = step.getParam("isCycle") ? m_cycle : m_rect;

    m_grayBack->setVisible(step.isTrue("isTopAm"));
    m_begin1Button->setVisible(timeline == "begin1");
    m_questButton->setVisible(timeline == "begin2");
    for (Node* copy : {m_begin1Button, m_questButton})
        copy->setScale(1);
    showLevelButton(step);
    if (!timeline.empty())
        point(timeline, linesOf(step));
    // What is pointed at in the bottom bar has moved with it.
    setPositionY(step.getParam("adaptation") ? bottomBarShift() : 0);
    placeWayOut(*m_wayOut, m_box, m_area);
}

void GuideLimitLayer::showLevelButton(const CinematicVO& step)
{
    m_levelButton->setVisible(step.isTrue("isShowLevelItem"));
    if (step.getParam("iconType"))
        m_levelButton->setIconType(step.getIntParam("iconType"));
    if (step.getParam("cardId"))
        m_levelButton->setCardId(step.getIntParam("cardId"));
}

bool GuideLimitLayer::onTouchBegan(Touch& touch)
{
    if (!isVisible())
        return false;
    if (++m_touchCount == kTouchesToGiveUp) {
        mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::FORCE_SKIP_GUIDE);
        return true;
    }
    if (!m_area || !m_area->worldBox().contains(touch.location()))
        return true;
    if (!m_keepsTouchInPlace)
        pullTowards(*m_area, touch);
    (m_area == m_cycle ? m_begin1Button : m_questButton)->setScale(kPressedScale);
    if (m_eventModule.empty() || m_eventName.empty())
        return false;
    mvc::send(std::exchange(m_eventModule, {}), std::exchange(m_eventName, {}));
    return true;
}

/// So that a touch on the edge of the highlight still meets the button under it.
void GuideLimitLayer::pullTowards(const Node& area, Touch& touch) const
{
    constexpr float kCirclePull = 15;
    const Vec2 centre = area.worldBox().center();
    const Vec2 way = centre - touch.location();
    touch.displaceTo(&area == m_cycle ? touch.location() + way.normalized() * kCirclePull : centre);
}

void GuideDragCardLayer::bind(Binder& layout)
{
    layout.member("cycle", m_cycle);
    layout.member("words", m_words);
    layout.member("wayOut", m_wayOut);
}

void GuideDragCardLayer::onEnter()
{
    Layer::onEnter();
    placeWayOut(*m_wayOut, m_words, m_cycle);
}

void GuideDragCardLayer::onLoaded()
{
    constexpr int kTouchPriority = -1010;
    enableTouches(kTouchPriority);
}

bool GuideDragCardLayer::onTouchBegan(Touch& touch)
{
    constexpr float kCheckInterval = 0.2f;
    if (!isVisible())
        return false;
    if (++m_touchCount == kTouchesToGiveUp) {
        finish();
        return false;
    }
    if (!m_cycle->worldBox().contains(touch.location()))
        return true;
    schedule(&GuideDragCardLayer::checkCardArrived, kCheckInterval);
    return false;
}

bool GuideDragCardLayer::canBeFollowed()
{
    auto& team = proxy<TacticProxy>();
    for (int slot = 0; slot < TacticProxy::kTeamSize; ++slot)
        if (const CardVO* card = team.getTeamCardVO(slot); card && card->m_pttId == kDraggedCard)
            return true;
    return false;
}

void GuideDragCardLayer::checkCardArrived()
{
    constexpr int kTargetSlot = 3;
    const CardVO* card = proxy<TacticProxy>().getTeamCardVO(kTargetSlot);
    if (card && card->m_pttId == kDraggedCard) {
        logDebug("TouchChecker DragCompleted");
        finish();
    }
}

void GuideDragCardLayer::finish()
{
    removeFromParent();
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::EXECUTE);
}
