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
#include "engine/io/FileSystem.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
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

/// The least ready of the pictures that the package has.
TextureCache::Readiness readinessOf(std::span<const std::string> pictures)
{
    auto least = TextureCache::Readiness::Cached;
    for (const std::string& picture : pictures) {
        if (FileSystem::instance().exists(picture))
            least = std::max(least, TextureCache::instance().readinessOf(picture));
    }
    return least;
}

/// Uploads those that the worker decoded ahead, and gives those that are now cached.
std::vector<std::string> uploadReadAhead(std::span<const std::string> pictures)
{
    auto& cache = TextureCache::instance();
    std::vector<std::string> cached;
    for (const std::string& picture : pictures) {
        if (!FileSystem::instance().exists(picture))
            continue;
        switch (cache.readinessOf(picture)) {
        case TextureCache::Readiness::DecodedAhead: cache.load(picture); [[fallthrough]];
        case TextureCache::Readiness::Cached: cached.push_back(picture); break;
        default: break;
        }
    }
    return cached;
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

void QuestListLayer::readAhead()
{
    const int drama = proxy<QuestProxy>().viewedDrama();
    std::vector<std::string> pictures = QuestLevelLayer::picturesOf(drama);
    addDistinct(pictures, QuestLevelLayer::cardPicturesOfOpenLevels(drama));
    m_picturesAhead = make<Object>();
    // Those of a chapter that the player left for a fight went as the fight opened, and those that it read again for
    // its end may go as it ends.
    TextureCache::instance().decodeAhead(pictures, m_picturesAhead.get(), TextureCache::IfCached::DecodeUnlessHeld);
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
/// that readAhead() did not have decoded before the opening, as when the list is built again in the frame that asks
/// for it, and those that the cache lacks, come from the worker, and the picture is built in the frame after the one
/// that uploads them.
void QuestListLayer::preparePicture()
{
    const std::vector<std::string> pictures = QuestLevelLayer::picturesOf(m_dramaId);
    const auto readiness = readinessOf(pictures);
    m_pictures = make<PicturePreload>();
    if (readiness == TextureCache::Readiness::DecodedAhead) {
        buildPictureAhead(pictures);
    } else {
        m_pictures->load(pictures, [this] { runOnEngineThread(callback(this, &QuestListLayer::loadPicture)); });
        if (!m_pictures->isLoading())
            loadPicture();
    }
    takeCardsReadAhead();
    m_picturesAhead.reset();
}

/// With the pictures decoded during the change, the opening uploads them and builds the picture, which had taken the
/// two frames after it up to 3.5 ms each. The frame after the opening lets go of what the change forgot, as the
/// pictures' arrival there did, and the picture enters in the frame after that, where it entered when the worker
/// brought them: its tiles, its glow and all that the player does next keep their time, and the atlas its places.
void QuestListLayer::buildPictureAhead(std::span<const std::string> pictures)
{
    m_pictures->load(uploadReadAhead(pictures));
    m_pictureAhead = QuestLevelLayer::create(m_dramaId, m_listRect);
    runOnEngineThread(callback(this, [this] {
        TextureCache::instance().letGoAsAReadWould();
        runOnEngineThread(callback(this, &QuestListLayer::loadPicture));
    }));
}

/// A card's picture of 490 by 706 took a frame after the tiles 1.3 to 1.8 ms to upload: the opening does it instead.
/// They are held until prepareLevelPictures() holds them.
void QuestListLayer::takeCardsReadAhead()
{
    if (!m_picturesAhead)
        return;
    m_levelPictures = make<PicturePreload>();
    m_levelPictures->load(uploadReadAhead(QuestLevelLayer::cardPicturesOfOpenLevels(m_dramaId)));
}

void QuestListLayer::loadPicture()
{
    m_levelLayer =
        m_pictureAhead ? std::exchange(m_pictureAhead, nullptr) : QuestLevelLayer::create(m_dramaId, m_listRect);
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
    std::vector<std::string> pictures = QuestLevelLayer::cardPicturesOfOpenLevels(m_dramaId);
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
