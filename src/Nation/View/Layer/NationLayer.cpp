/*
 * Runs the page of the player's own nation, with three views (nation, welfare, defecting) between
 * which showView switches. Officials and notice are handed to setNationInfo, while the ranking,
 * the opening state and the welfare are read from the shared NationProxy. onEnter requests both
 * kinds of data, and refreshNationRank repaints the ranking and decides whether the mask covers
 * the page. The mask counts down to the opening hour and then requests the ranking again. onLoaded
 * has to run before the notice is touched, because it creates the two widgets that edit and draw
 * it.
 */
#include "Nation/View/Layer/NationLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/KbrResLoader/ErrorText.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/InputDisplayRichLabel.h"
#include "Common/UI/SystemNoticeLayer.h"
#include "Common/UI/TextFields.h"
#include "Common/Util/CountDownHelper.h"
#include "Common/Util/FeatureUnlockCheck.h"
#include "Common/Util/Layouts.h"
#include "Common/Util/LocalTime.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Nation/Model/NationProxy.h"
#include "Nation/NationNotifications.h"
#include "Nation/View/Layer/NationSelectLayers.h"
#include "engine/base/Utf8.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr auto kTexts = "nation";
// The ranking loops read m_prestigeList[place - 1] up to this place, so the list must hold at
// least ten entries.
constexpr int kPlaces = 10;
// The marker of a place has the tag 100 + place under m_nationNode, so place 4 is 104.
constexpr int kPodiumTag = 100;
// A row's child has the tag place * 100 + child under m_rankInfoNode: the prestige label of place
// 3 is 302.
constexpr int kRowTagsPerPlace = 100;
enum RowChild { kNameChild = 1, kPrestigeChild = 2, kTrendChild = 3 };
constexpr int kMaskZ = 20;
constexpr float kNoticeFontSize = 50;
constexpr int kTermsPerCycle = 5;
constexpr int kNationsOpenHour = 6;
constexpr int kOpeningGraceSeconds = 30;
enum WelfareKind { kSilver = 1, kStone = 2, kAmethyst = 3 };
/// The error table's row that the server answers a second welfare of the day with.
constexpr int kWelfareTakenRow = 9570;

NationProxy& nation()
{
    return proxy<NationProxy>();
}

// Null after a failed load, which is logged here; callers then leave the sprite's present picture
// alone.
Texture* cachedPicture(std::string_view path)
{
    Texture* picture = TextureCache::instance().load(path);
    if (!picture)
        logError("error, define getCacheTexture getTextureFailed! {}", path);
    return picture;
}

} // namespace

// The mask

void NationNotOpenMaskLayer::bind(Binder& layout)
{
    layout.member("openCountLabel", m_openCountLabel);
}

// Clearing the pointer matters as much as ending the count: startCountDown refuses to begin while
// it is set, so the mask could not count again after being re-entered.
void NationNotOpenMaskLayer::onExit()
{
    if (m_countDown)
        m_countDown->end();
    m_countDown = nullptr;
    Layer::onExit();
}

// Takes today's date from the server's clock and sets it to six o'clock. At 05:58:20 there are 100
// seconds left, and the count runs for 130 with the grace added.
void NationNotOpenMaskLayer::startCountDown()
{
    const std::time_t now = Global::serverTime();
    std::tm opening = localTime(now);
    opening.tm_hour = kNationsOpenHour;
    opening.tm_min = opening.tm_sec = 0;
    const std::int64_t left = static_cast<std::int64_t>(std::mktime(&opening)) - now;
    // From six o'clock on, left is zero or negative and the mask hides. A count that is still in
    // its grace seconds is not ended here; it runs out and requests the ranking.
    if (left < 1) {
        setVisible(false);
        return;
    }
    // refreshNationRank calls this on every refresh while the nations are closed, so a running
    // count is kept instead of being restarted.
    if (m_countDown)
        return;
    m_countDown = CountDownHelper::create(static_cast<int>(left) + kOpeningGraceSeconds, m_openCountLabel);
    if (m_countDown)
        m_countDown->start(this, &NationNotOpenMaskLayer::onCountDownComplete);
}

void NationNotOpenMaskLayer::onCountDownComplete()
{
    // Dropped so that a later startCountDown is not refused as already running.
    m_countDown = nullptr;
    setVisible(false);
    NetRequest::sendNationPrestigeRankReq();
}

// The welfare

void WelfareLayer::bind(Binder& layout)
{
    layout.member("welfareTitleLabel", m_titleLabel);
    layout.member("getButton", m_getButton);
    layout.member("silverTxt", m_silverLabel);
    layout.member("stoneTxt", m_stoneLabel);
    layout.member("amethystTxt", m_amethystLabel);
    // Stays null when the layout lacks it, hence the check in showTaken.
    layout.optional().member("takenLabel", m_takenLabel);
    layout.selector("onGetClick", &WelfareLayer::onGetClick);
}

void WelfareLayer::onEnter()
{
    Layer::onEnter();
    refreshRank();
}

// No clock runs here: seconds is only compared with zero. 0 enables the button, while 3600 greys
// it and shows the label. Whether the nations are open is not considered, so refreshRank has to
// have the last word.
void WelfareLayer::startCountDown(int seconds)
{
    m_getButton->setEnabled(seconds == 0);
    showTaken(seconds != 0);
}

void WelfareLayer::showTaken(bool taken)
{
    if (!m_takenLabel)
        return;
    if (taken)
        m_takenLabel->setText(errorText(kWelfareTakenRow));
    m_takenLabel->setVisible(taken);
}

// Three states come out of this. While the nations are closed, the button is grey, the title blank
// and the amounts are dashes, without a claim that the welfare was taken. When they are open, the
// remaining time decides: zero enables the button, anything else greys it and shows the label.
void WelfareLayer::refreshRank()
{
    const auto& model = nation();
    const bool taken = model.getCountDownTime() != 0;
    m_getButton->setEnabled(model.m_nationOpen && !taken);
    showTaken(model.m_nationOpen && taken);
    if (!model.m_nationOpen) {
        for (Label* amount : {m_silverLabel.get(), m_stoneLabel.get(), m_amethystLabel.get()})
            amount->setText("---");
        m_titleLabel->setText("");
        return;
    }
    m_titleLabel->setText(tr("welfareTitle", kTexts, model.m_ownLastPos));
    // Without a row for this place the amounts keep their earlier text; so does an amount whose
    // kind is absent from the row. Entries of other kinds are passed over.
    const auto* row = configRow<qv_res::NationWelfare>(model.m_ownLastPos);
    if (!row)
        return;
    for (const qv_res::Welfare& welfare : row->welfare) {
        Label* amount = welfare.fareParam == kSilver     ? m_silverLabel.get()
                        : welfare.fareParam == kStone    ? m_stoneLabel.get()
                        : welfare.fareParam == kAmethyst ? m_amethystLabel.get()
                                                         : nullptr;
        if (amount)
            amount->setText(std::to_string(welfare.fareCount));
    }
}

// Only sends the request. The button stays enabled until startCountDown or refreshRank is called
// with the new state.
void WelfareLayer::onGetClick()
{
    NetRequest::sendNationWelfareReq();
    reportGuidedTouch();
}

// The page

Ref<NationLayer> NationLayer::create()
{
    return readLayout<NationLayer, NationNotOpenMaskLayer>(kLayout);
}

void NationLayer::bind(Binder& layout)
{
    layout.member("nationNode", m_nationNode);
    layout.member("kingHat", m_kingHat);
    layout.member("rankInfoNode", m_rankInfoNode);
    layout.member("flagSprite", m_flagSprite);
    layout.member("selfIndexSprite", m_selfIndexSprite);
    layout.member("handOfKingTxt", m_handOfKingTxt);
    layout.member("marshalTxt", m_marshalTxt);
    layout.member("kingTxt", m_kingTxt);
    layout.member("noticeTxt", m_noticeTxt);
    layout.member("modifyNoticeButton", m_modifyNoticeButton);
    layout.member("welfareTabButton", m_welfareTabButton);
    layout.member("quisleTabButton", m_quisleTabButton);
    layout.member("nationTabButton", m_nationTabButton);
    layout.member("nationBubble", m_nationBubble);
    layout.member("kingLastNode", m_kingLastNode);
    layout.member("kingLastCountSprite", m_kingLastCountSprite);
    layout.member("nationNotOpenMask", m_mask);
    layout.selector("onBackHomeClick", &NationLayer::goBack);
    layout.selector("onNavigationClick", &NationLayer::navigate);
    layout.selector("onModifyNoticeClick", &NationLayer::onModifyNoticeClick);
    layout.selector("onWelfareClick", &NationLayer::onWelfareClick);
    layout.selector("onQuisleTabClick", &NationLayer::onQuisleTabClick);
    layout.selector("onNationTabClick", &NationLayer::onNationTabClick);
}

// Puts the page into its state before any data: names blank, flag, mask and ranking rows hidden,
// so that nothing from the layout passes for real data. The nation tab starts disabled because
// m_viewType starts as NATION_VIEW.
void NationLayer::onLoaded()
{
    m_nationBubble->addHintKeys({"nationNew"});
    m_nationTabButton->setEnabled(false);
    makeNoticeEditor();
    m_flagSprite->setVisible(false);
    for (Label* name : {m_kingTxt.get(), m_handOfKingTxt.get(), m_marshalTxt.get()})
        name->setText("");
    m_mask->setVisible(false);
    m_mask->setZOrder(kMaskZ);
    _hideRankInfo();
}

// Replaces the layout's notice label with two widgets in the same place: an entry that takes the
// keyboard input and a rich label that draws the text. Both copy their look and position from
// m_noticeTxt, so that label is read first and hidden last.
void NationLayer::makeNoticeEditor()
{
    m_noticeEntry = DTCursorTextField::textFieldWithPlaceHolder("", m_noticeTxt->fontName(), kNoticeFontSize);
    m_noticeEntry->setDesignedSize(m_noticeTxt->dimensions());
    m_noticeEntry->setAnchor(m_noticeTxt->anchor());
    m_noticeEntry->setPosition(m_noticeTxt->position());
    // The entry must not draw its own text, or it would appear on top of the display's. Whether it
    // can be used is governed by setVisible instead.
    m_noticeEntry->setOpacity(0);
    m_noticeEntry->setLimitNum(kMostNoticeBytes);
    m_noticeEntry->imeSwitched.connect(
        this, [this](bool open) { open ? m_noticeDisplay->startInput() : m_noticeDisplay->stopInput(); });
    m_noticeEntry->textInput.connect(this, &NationLayer::onNoticeInput);
    m_noticeEntry->setVisible(false);
    m_noticeEntry->setString("");
    m_noticeTxt->parent()->addChild(m_noticeEntry, m_noticeTxt->zOrder());

    m_noticeDisplay = InputDisplayRichLabel::create(m_noticeTxt->dimensions().width, m_noticeTxt->fontName(),
                                                    m_noticeTxt->fontSize());
    m_noticeDisplay->setTextColor(m_noticeTxt->color());
    // Goes half the width left and half the height up: a label of 400 by 200 at (300, 300) puts
    // the display at (100, 400), the upper left corner of a label anchored at its centre.
    m_noticeDisplay->setPosition(m_noticeTxt->position() +
                                 Vec2{-m_noticeTxt->dimensions().width / 2, m_noticeTxt->dimensions().height / 2});
    m_noticeTxt->parent()->addChild(m_noticeDisplay, m_noticeTxt->zOrder());
    m_noticeTxt->setVisible(false);
}

void NationLayer::_hideRankInfo()
{
    for (int place = 1; place <= kPlaces; ++place) {
        for (const int child : {kNameChild, kPrestigeChild, kTrendChild})
            if (Node* row = m_rankInfoNode->childByTag<Node>(place * kRowTagsPerPlace + child))
                row->setVisible(false);
        // Markers 101 to 103 stay as the layout has them until refreshNationRank sets them.
        if (place > 3)
            if (Node* marker = m_nationNode->childByTag<Node>(kPodiumTag + place))
                marker->setVisible(false);
    }
}

void NationLayer::onEnter()
{
    GameScreen::onEnter();
    auto& model = nation();
    // The pages for choosing a nation leave the last nation looked at in this shared field, so it
    // is set back to the player's own before the request.
    model.m_queryNationType = model.m_nationType;
    NetRequest::sendNationInfoReq(static_cast<std::uint8_t>(model.m_nationType));
    FeatureUnlockCheck::instance().clearNewFeature(FeatureKey::Nation);
    m_noticeEntry->setRootView(this);
    // Paints the ranking already held by the proxy at once, so the rows need not stay empty until
    // the reply to the request below.
    if (model.m_prestigeLoaded)
        refreshNationRank();
    NetRequest::sendNationPrestigeRankReq();
}

void NationLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::Nation);
}

// Hides what does not belong to the view, then shows the rest. The welfare and defecting pages are
// built when first shown and kept as hidden children afterwards. If a layout fails to load, the
// pointer stays null and the next call tries again.
void NationLayer::showView(int view)
{
    // Has to be set before refreshNationRank below, which reads it to decide on the mask.
    m_viewType = view;
    m_noticeEntry->setVisible(false);
    const bool open = nation().m_nationOpen;
    m_nationNode->setVisible(view == NATION_VIEW);
    // The mask covers the nation and the welfare, never the way out of the nation.
    m_mask->setVisible(view != QUISLE_VIEW && !open);
    if (m_welfarePage)
        m_welfarePage->setVisible(view == WELFARE_VIEW);
    if (m_quislePage)
        m_quislePage->setVisible(view == QUISLE_VIEW);
    switch (view) {
    case NATION_VIEW:
        m_noticeEntry->setVisible(m_canEditNotice);
        refreshNationRank();
        break;
    case WELFARE_VIEW:
        if (!m_welfarePage) {
            m_welfarePage = readLayout<WelfareLayer>(WelfareLayer::kLayout);
            if (m_welfarePage)
                addChild(m_welfarePage);
        }
        if (m_welfarePage) {
            m_welfarePage->setVisible(true);
            // The order counts: startCountDown enables the button whenever no time is left, and
            // refreshRank then disables it again if the nations are closed.
            m_welfarePage->startCountDown(nation().getCountDownTime());
            m_welfarePage->refreshRank();
        }
        break;
    case QUISLE_VIEW:
        if (!m_quislePage) {
            m_quislePage = readLayout<QuisleLayer, NationButtonLayer>(QuisleLayer::kLayout);
            if (m_quislePage)
                addChild(m_quislePage);
        }
        if (m_quislePage)
            m_quislePage->setVisible(true);
        break;
    default: break;
    }
    // The tab of the open view is the disabled one.
    m_nationTabButton->setEnabled(view != NATION_VIEW);
    m_welfareTabButton->setEnabled(view != WELFARE_VIEW);
    m_quisleTabButton->setEnabled(view != QUISLE_VIEW);
}

// Shows the plain hat for a first term or none, and a numbered picture for consecutive terms.
void NationLayer::showKingTerms(int terms)
{
    m_kingHat->setVisible(terms < 2);
    m_kingLastNode->setVisible(terms >= 2);
    if (terms <= 0)
        return;
    int shown = terms;
    // The pictures repeat after five terms: 7 becomes 2, while 10 leaves a remainder of 0 and
    // becomes 5.
    if (terms > kTermsPerCycle) {
        shown = terms % kTermsPerCycle;
        if (shown == 0)
            shown = kTermsPerCycle;
    }
    // No picture is looked up for a count of 1, which also comes up at 6 and 11 terms.
    if (shown == 1) {
        m_kingLastNode->setVisible(false);
        return;
    }
    if (Texture* picture = cachedPicture(fmt::format("UI/all_string/king_last_time_{}.png", shown)))
        m_kingLastCountSprite->setTexture(picture);
}

// Overwrites the entry and the display together, so text being typed is lost when new info
// arrives. The flag follows the proxy's own nation, not a field of the message.
void NationLayer::setNationInfo(const qv_proto::NationInfo& info)
{
    showKingTerms(info.king_cont_count);
    m_kingTxt->setText(ombrel_kbr::textOf(info.king.name));
    m_handOfKingTxt->setText(ombrel_kbr::textOf(info.prime_minister.name));
    m_marshalTxt->setText(ombrel_kbr::textOf(info.general.name));
    std::string notice(ombrel_kbr::textOf(info.notice));
    if (notice.empty())
        notice = tr("NATION_NOTICE_INVALID", kTexts);
    m_noticeEntry->setString(notice);
    m_noticeDisplay->setContent(notice);
    const std::string flag = NationProxy::getNationFlag(nation().m_nationType);
    if (Texture* picture = flag.empty() ? nullptr : cachedPicture(flag))
        m_flagSprite->setTexture(picture);
    m_flagSprite->setVisible(true);
}

// Paints the whole ranking from the proxy and then the mask. Before the first ranking has arrived
// it changes nothing, the mask included. Rows and markers are found by tag, and those the layout
// lacks are skipped.
void NationLayer::refreshNationRank()
{
    const auto& model = nation();
    if (!model.m_prestigeLoaded)
        return;
    bool podiumShown = false;
    for (int place = 1; place <= kPlaces; ++place) {
        const NationPrestigeEntry& entry = model.m_prestigeList[place - 1];
        const int row = place * kRowTagsPerPlace;
        if (auto* name = m_rankInfoNode->childByTag<Label>(row + kNameChild)) {
            name->setText(NationProxy::getNationFullName(entry.nation));
            name->setVisible(true);
        }
        if (auto* prestige = m_rankInfoNode->childByTag<Label>(row + kPrestigeChild)) {
            prestige->setText(std::to_string(entry.prestige));
            prestige->setVisible(true);
        }
        if (auto* trend = m_rankInfoNode->childByTag<Sprite>(row + kTrendChild)) {
            // A nation that had no place before (0) counts as fallen.
            const bool risen = place - 1 < entry.lastPos;
            if (Texture* arrow = cachedPicture(risen ? "UI/nation/Guojia_ShangShengJiantou.png"
                                                     : "UI/nation/Guojia_XiaJiangJiantou.png"))
                trend->setTexture(arrow);
            // Place 3 after 5 gives 2 < 5, a rise; place 5 after 3 gives 4 < 3, a fall. An
            // unchanged place hides the arrow, so the picture chosen for it does not matter.
            trend->setVisible(entry.lastPos != place);
        }
        if (Node* marker = m_nationNode->childByTag<Node>(kPodiumTag + place)) {
            marker->setVisible(place == model.m_ownRank);
            // Only x follows the marker; the sprite keeps its height on the page. If no marker
            // matches the own rank, podiumShown stays false and the sprite is hidden after the
            // loop.
            if (place == model.m_ownRank) {
                m_selfIndexSprite->setPositionX(marker->position().x + marker->contentSize().height / 2);
                podiumShown = true;
            }
        }
    }
    m_selfIndexSprite->setVisible(podiumShown);
    // Same rule as in showView. The count is started after the mask is shown, because
    // startCountDown hides it again once six o'clock has passed.
    m_mask->setVisible(!model.m_nationOpen && m_viewType != QUISLE_VIEW);
    if (!model.m_nationOpen)
        m_mask->startCountDown();
}

// The right is remembered because showView hides the entry on the other tabs and needs it to bring
// the entry back.
void NationLayer::setCanEditNotice(bool canEdit)
{
    m_canEditNotice = canEdit;
    m_modifyNoticeButton->setEnabled(canEdit);
    m_noticeEntry->setVisible(canEdit && m_viewType == NATION_VIEW);
}

std::string NationLayer::notice() const
{
    return m_noticeDisplay->getContent();
}

// An empty piece stands for a deletion. The display holds the text that counts, and the entry is
// overwritten from it so that the two stay equal.
void NationLayer::onNoticeInput(const std::string& piece)
{
    piece.empty() ? m_noticeDisplay->deleteBack() : m_noticeDisplay->insert(piece);
    m_noticeEntry->setString(m_noticeDisplay->getContent());
}

// Sends what the display shows, limited in bytes and not in characters: 40 characters of three
// bytes make 120 bytes, over the limit of 99. The display itself is not shortened.
void NationLayer::onModifyNoticeClick()
{
    const std::string typed = m_noticeDisplay->getContent();
    NetRequest::sendNationNoticeSetReq(static_cast<std::uint8_t>(nation().m_nationType),
                                       utf8::cutToBytes(typed, kMostNoticeBytes));
    m_noticeEntry->closeIME();
    reportGuidedTouch();
}

// Asks through the nation facade, as does the defecting tab, whereas onNationTabClick calls
// showView directly.
void NationLayer::onWelfareClick()
{
    if (m_viewType != WELFARE_VIEW)
        mvc::send(ModuleNames::NATION, NationNotifications::SHOW_WELFARE);
    reportGuidedTouch();
}

void NationLayer::onQuisleTabClick()
{
    if (m_viewType != QUISLE_VIEW)
        mvc::send(ModuleNames::NATION, NationNotifications::SHOW_QUISLE);
    reportGuidedTouch();
}

void NationLayer::onNationTabClick()
{
    if (m_viewType != NATION_VIEW)
        showView(NATION_VIEW);
    reportGuidedTouch();
}

void NationLayer::goBack()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    reportGuidedTouch();
}

// The navigation itself is GameScreen's; the override adds the report of the guided touch.
void NationLayer::navigate()
{
    GameScreen::navigate();
    reportGuidedTouch();
}
