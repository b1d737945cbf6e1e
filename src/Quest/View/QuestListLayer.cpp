#include "Quest/View/QuestListLayer.h"

#include "Cinematic/CinematicNotifications.h"
#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/AtlasPlaces.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/PicturePreload.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "Quest/QuestNotifications.h"
#include "Quest/View/LevelInfoLayer.h"
#include "Quest/View/QuestLevelButton.h"
#include "Quest/View/QuestLevelLayer.h"
#include "Quest/View/QuestLevelTreasure.h"
#include "Quest/View/QuestMediator.h"
#include "Quest/View/TileRing.h"
#include "engine/action/Actions.h"
#include "engine/io/EngineThread.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr int kSwipePriority = -7;
constexpr float kSwipeStart = 15;
constexpr float kSwipeToTurn = 100;
constexpr float kSlideBackSeconds = 0.2f;
constexpr const char* kSelectMarkLayout = "quest_list_ditu_item2.ccbi";
/// A card's picture costs the software driver about a million instructions to upload, as a tile does.
constexpr int kLevelPicturesAtOnce = 1;

void addDistinct(std::vector<std::string>& pictures, std::vector<std::string> more)
{
    for (std::string& picture : more) {
        if (std::ranges::find(pictures, picture) == pictures.end())
            pictures.push_back(std::move(picture));
    }
}

bool hasSeveralChapters()
{
    return proxy<QuestProxy>().m_curDrama > QuestProxy::kFirstDrama;
}

} // namespace

QuestScrollView::QuestScrollView(Size viewSize, float margin) : ScrollView(viewSize), m_margin(margin)
{
    setDirection(ScrollDirection::Vertical);
    setBounces(false);
}

Vec2 QuestScrollView::minContainerOffset() const
{
    return {0, m_margin + std::min(viewSize().height - containerSize().height, 0.f)};
}

QuestListLayer::QuestListLayer() : LevelMapScreen({ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST, {}}) {}

void QuestListLayer::bind(Binder& layout)
{
    LevelMapScreen::bind(layout);
    layout.member("chapterBtn", m_chapterBtn);
    layout.member("dramaLabel", m_dramaLabel);
    layout.member("rewardBubble", m_rewardBubble);
    layout.member("mapOutline", m_mapOutline);
    layout.member("firstdownPos", m_foldIcon);
    layout.selector("onMapClick", [] {
        mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_MAP);
        reportGuidedTouch();
    });
}

void QuestListLayer::lockToLevel(int level)
{
    auto& quest = proxy<QuestProxy>();
    m_lockLevel = quest.m_selectedLevel = level;
    quest.m_mapPage = level % 100;
    quest.m_selectedDrama = level / 100;
    quest.m_isCurDramaSelected = false;
}

void QuestListLayer::onEnter()
{
    LevelMapScreen::onEnter();
    m_outlineOrigin = m_mapOutline->position();
    playSound(kHomeMusic);
    arrangeButtons();
    setRewardBubble();
    // The buttons and marks around the map are drawn in every frame: drawn from their own textures in the first, they
    // took their places in the atlas amid the drawing of the next. The map prepares its own as it shows.
    prepareAtlasPlaces(*this, m_scrollView.get(), kMostPixelsPlacedAhead);
}

/// Without the button for the chapters, the other two move to the middle.
void QuestListLayer::arrangeButtons()
{
    m_chapterBtn->setVisible(hasSeveralChapters());
    m_chapterBtn->setTouchPriority(m_backBtn->touchPriority());
    if (m_chapterBtn->isVisible() || !m_consolidateBtn->isVisible() || !m_buzhenBtn->isVisible())
        return;
    m_buzhenBtn->setPosition(m_helpBtn->position());
    m_consolidateBtn->setPosition(m_fightBtn->position());
}

void QuestListLayer::onTransitionFinished()
{
    load();
    const CinematicVO opened(CinematicEvent::ScreenOpened, SceneId::QuestList);
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_TRIGGER, opened);
    mvc::send(ModuleNames::CINEMATIC, CinematicNotifications::CHECK_ASSIT_TRIGGER, opened);
    mediator<QuestMediator>().showPendingGains();
}

void QuestListLayer::load()
{
    auto& quest = proxy<QuestProxy>();
    m_dramaId = quest.m_selectedDrama = quest.viewedDrama();
    // Before the levels enter, so that they come first among the handlers of this priority.
    enableTouches(kSwipePriority, false);
    prefetchLevelLayouts();
    // In the opening, which has the time for it, rather than in the frame that writes the first tile.
    TileRing::instance().prepare();
    preparePicture();
    if (const auto* drama = configRow<qv_res::Drama>(m_dramaId)) {
        m_dramaLabel->setText(ombrel_kbr::textOf(drama->name));
        quest.awaitDramaInfo(m_dramaId);
        NetRequest::sendGetDungeonInfoReq(m_dramaId);
    }
}

/// Decoded on the engine's thread, the pictures of a chapter would cost its first frame tens of milliseconds. Those
/// that the cache lacks come from the worker, and the picture is built in the frame after the one that uploads them.
void QuestListLayer::preparePicture()
{
    m_pictures = make<PicturePreload>();
    m_pictures->load(QuestLevelLayer::picturesOf(m_dramaId),
                     [this] { runOnEngineThread(callback(this, &QuestListLayer::loadPicture)); });
    if (!m_pictures->isLoading())
        loadPicture();
}

void QuestListLayer::loadPicture()
{
    m_levelLayer = QuestLevelLayer::create(m_dramaId, m_listRect);
    if (!m_levelLayer)
        return showMessage("can not find " + QuestLevelLayer::layoutOf(m_dramaId));
    m_scrollView = make<QuestScrollView>(m_listRect->contentSize(), m_levelLayer->margin());
    m_scrollView->setContainer(m_levelLayer);
    addMap(m_scrollView);
    updateScrolling();

    QuestLevelButton* locked = m_levelLayer->buttonOf(m_lockLevel);
    centerOn(locked ? locked->center().y : m_listPosition.y);
    // Each upload costs the software driver a million instructions or more: one to a frame, after the tiles.
    m_levelLayer->loadBackground([this] { runOnEngineThread(callback(this, &QuestListLayer::prepareLevelPictures)); });
    if (locked)
        locked->setClicked();
    // The stars may have come while the pictures were being decoded.
    if (m_hasDramaInfo) {
        m_levelLayer->refreshQuestStar();
        m_levelLayer->refreshTreasure();
    }
}

/// Parsed on the worker while the chapter's pictures are decoded, so that neither listing their pictures for
/// prepareLevelPictures() nor the first tap on a level parses them, and their fonts measure their characters ahead.
void QuestListLayer::prefetchLevelLayouts()
{
    for (const char* layout : {LevelInfoLayer::kLayout, QuestLevelButtonCard::kLayout, kSelectMarkLayout})
        prefetchLayout(layout);
}

/// What a tap on an open level shows, the card that rises above it, the panel and the mark of the selection, would
/// be decoded on the engine's thread in the frame of the tap: tens of milliseconds for the first card, which brings the
/// border sheet of large cards. They come from the worker after the chapter's tiles, one to a frame, and the mark, the
/// panel and the open levels' cards are then built one to a frame, so that the first tap on a level shows them at once.
void QuestListLayer::prepareLevelPictures()
{
    std::vector<std::string> pictures = m_levelLayer->cardPicturesOfOpenLevels();
    for (const char* layout : {LevelInfoLayer::kLayout, kSelectMarkLayout})
        addDistinct(pictures, layoutPictureFiles(layout));
    const auto buildMark = callback(this, &QuestListLayer::buildSelectMark);
    m_levelPictures = make<PicturePreload>();
    m_levelPictures->load(
        pictures, [buildMark] { runOnEngineThread(buildMark); }, kLevelPicturesAtOnce);
    if (!m_levelPictures->isLoading())
        runOnEngineThread(buildMark);
}

/// One to a frame: the panel and a card take half a million instructions and more each.
void QuestListLayer::buildSelectMark()
{
    if (!m_selectMark)
        m_selectMark = readLayout(kSelectMarkLayout);
    runOnEngineThread(callback(this, &QuestListLayer::buildInfoPanel));
}

void QuestListLayer::buildInfoPanel()
{
    if (!m_infoPanel)
        m_infoPanel = LevelInfoLayer::create();
    runOnEngineThread(callback(this, &QuestListLayer::buildLevelCard));
}

void QuestListLayer::buildLevelCard()
{
    if (m_levelLayer && m_levelLayer->buildCardOfOpenLevel())
        runOnEngineThread(callback(this, &QuestListLayer::buildLevelCard));
}

void QuestListLayer::centerOn(float y)
{
    m_scrollView->setContentOffset({0, m_listRect->contentSize().height / 2 - y});
}

void QuestListLayer::lockMap(bool locked)
{
    m_isMapLocked = locked;
    updateScrolling();
}

void QuestListLayer::updateScrolling()
{
    if (m_scrollView)
        m_scrollView->setTouchEnabled(!m_isMapLocked && m_lockLevel == 0 && !m_swipe.isSideways());
}

/// The cards and loot of cleared levels are not decoded ahead, since the cache would hold them through the fights that
/// follow: a tap on one has the worker decode them, one to a frame, and the selection shows in the frame after the one
/// that uploads the last.
void QuestListLayer::onLevelButtonClick(QuestLevelButton& button)
{
    if (!showsLevel(button))
        return;
    const auto show = callback(this, [this, level = Weak<QuestLevelButton>(&button)] {
        if (level)
            showSelection(*level);
    });
    m_selectionPictures = make<PicturePreload>();
    m_selectionPictures->load(
        picturesOfSelection(button), [show] { runOnEngineThread(show); }, kLevelPicturesAtOnce);
    if (!m_selectionPictures->isLoading())
        showSelection(button);
}

bool QuestListLayer::showsLevel(const QuestLevelButton& button) const
{
    return m_levelLayer && button.parent() == m_levelLayer.get();
}

std::vector<std::string> QuestListLayer::picturesOfSelection(const QuestLevelButton& button) const
{
    std::vector<std::string> pictures = button.cardPictures();
    if (!m_selectMark)
        addDistinct(pictures, layoutPictureFiles(kSelectMarkLayout));
    if (!m_infoPanel)
        addDistinct(pictures, layoutPictureFiles(LevelInfoLayer::kLayout));
    if (const auto* plot = configRow<qv_res::Plot>(button.levelId()); plot && button.state() != LevelState::Open)
        addDistinct(pictures, LevelInfoLayer::lootPicturesOf(plot->loot));
    return pictures;
}

/// Unless the player has chosen another level, or none, while the pictures were on their way.
void QuestListLayer::showSelection(QuestLevelButton& button)
{
    if (QuestLevelButton::g_selectStage != button.levelId() || !showsLevel(button))
        return;
    button.showSelection();
    if (!Global::g_isCinematicRunning) {
        if (!m_selectMark)
            m_selectMark = readLayout(kSelectMarkLayout);
        button.onClick(m_selectMark);
    }
    m_levelLayer->prepareAtlasPlaces();
    if (!m_infoPanel)
        m_infoPanel = LevelInfoLayer::create();
    const auto* plot = configRow<qv_res::Plot>(button.levelId());
    if (!m_infoPanel || !plot)
        return;
    const bool isOpen = button.state() == LevelState::Open;
    m_infoPanel->setData(*plot, isOpen);
    popupInfoPanel(m_infoPanel);
    m_foldIcon->stopAllActions();
    m_foldIcon->runAction(act::sequence({act::delay(kSlideSeconds), isOpen ? act::show() : act::hide()}));
}

void QuestListLayer::levelButtonUnSelect()
{
    popdownInfoPanel();
    m_foldIcon->stopAllActions();
    m_foldIcon->setVisible(false);
    if (m_selectMark)
        m_selectMark->removeFromParent(false);
}

void QuestListLayer::refreshStar()
{
    m_hasDramaInfo = true;
    if (m_levelLayer)
        m_levelLayer->refreshQuestStar();
}

void QuestListLayer::refreshTreasure()
{
    if (m_levelLayer)
        m_levelLayer->refreshTreasure();
    setRewardBubble();
}

void QuestListLayer::setRewardBubble()
{
    m_rewardBubble->setCountLabel(m_chapterBtn->isVisible() ? proxy<QuestProxy>().treasureTotal() : 0);
}

bool QuestListLayer::onTouchBegan(Touch&)
{
    if (LevelButton::g_isShowLargeCard) {
        reduceCard();
        return false;
    }
    return m_scrollView && hasSeveralChapters() && m_swipe.begin(kSwipeStart, Swipe::Upright::Scrolls);
}

void QuestListLayer::onTouchMoved(Touch& touch)
{
    if (!m_swipe.move(touch))
        return;
    updateScrolling();
    m_scrollView->stopAllActions();
    m_mapOutline->stopAllActions();
    m_scrollView->setPositionX(m_listRect->boundingBox().origin.x + touch.travel().x);
    m_mapOutline->setPositionX(m_outlineOrigin.x + touch.travel().x);
}

void QuestListLayer::onTouchEnded(Touch& touch)
{
    if (!m_swipe.isSideways() || !turnChapter(Swipe::pageStep(touch, kSwipeToTurn)))
        slideBack();
}

void QuestListLayer::onTouchCancelled(Touch&)
{
    slideBack();
}

bool QuestListLayer::turnChapter(int step)
{
    if (step == 0)
        return false;
    const int drama = step > 0 ? QuestProxy::getNextDrama(m_dramaId) : QuestProxy::getPrevDrama(m_dramaId);
    if (drama == m_dramaId || !proxy<QuestProxy>().chooseDrama(drama, playerLevel()))
        return false;
    mvc::send(ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST);
    return true;
}

void QuestListLayer::slideBack()
{
    if (!m_swipe.end())
        return;
    updateScrolling();
    m_scrollView->runAction(act::moveTo(kSlideBackSeconds, m_listRect->boundingBox().origin));
    m_mapOutline->runAction(act::moveTo(kSlideBackSeconds, m_outlineOrigin));
}
