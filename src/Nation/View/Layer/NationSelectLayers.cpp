/*
 * Lets a player look at nations and pick one, either as a first choice (NationSelectLayer) or to
 * defect for a price in silver (QuisleLayer). Both pages collect their buttons by tag and pass
 * clicks to NationPickLayer::pick, which records the nation in NationProxy's m_queryNationType and
 * requests its info. setKingInfo and setNationNotice then fill in the king and the notice. A pick
 * commits to nothing: the change button sends the choice, and for defecting a box must first be
 * answered with yes while the same selection still stands.
 */
#include "Nation/View/Layer/NationSelectLayers.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/GameScreen.h"
#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/NumericComponent.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr auto kTexts = "nation";
constexpr int kFirstButtonTag = 100;
constexpr int kRichestVipWithWhiteTitle = 8;
constexpr Color kVipRed{255, 48, 48};
constexpr Color kPenaltyRed{255, 0, 0};
constexpr Color kPenaltyGreen{0, 255, 0};

NationProxy& nation()
{
    return proxy<NationProxy>();
}

// With an empty path or a failed load the sprite keeps the picture it has.
void showPicture(Sprite* sprite, const std::string& path)
{
    if (Texture* picture = path.empty() ? nullptr : TextureCache::instance().load(path))
        sprite->setTexture(picture);
}

// Button i has the tag 100 + i. One that the layout lacks leaves a null entry, which the onLoaded
// methods log and skip.
template <std::size_t N>
void takeButtons(Layer& page, std::array<Ref<NationButtonLayer>, N>& buttons)
{
    for (std::size_t i = 0; i < N; ++i)
        buttons[i] = page.childByTag<NationButtonLayer>(kFirstButtonTag + static_cast<int>(i));
}

} // namespace

// A button

void NationButtonLayer::bind(Binder& layout)
{
    layout.member("normalNode", m_normalNode);
    layout.member("nationFlagSprite", m_flagSprite);
    layout.member("slectedNode", m_selectedNode);
    layout.selector("onNationButtonClick", &NationButtonLayer::clickHandler);
}

// Handlers are tied to a button's index and read its nation at the click, so this call is enough
// to make the button stand for another nation.
void NationButtonLayer::setNationType(int nation)
{
    showPicture(m_flagSprite, NationProxy::getNationNameTexturePath(nation));
    m_nationType = nation;
}

void NationButtonLayer::setSelected(bool selected)
{
    m_selected = selected;
    m_selectedNode->setVisible(selected);
}

void NationButtonLayer::setEnable(bool enabled)
{
    m_enabled = enabled;
    FilterUtil::showGray(m_flagSprite, !enabled);
}

// A selected button ignores further clicks, so the same nation is not requested twice in a row. It
// marks itself before calling the handler, because pick only clears the other buttons.
void NationButtonLayer::clickHandler()
{
    if (m_selected || !m_enabled)
        return;
    setSelected(true);
    if (m_onChange)
        m_onChange(true, this);
}

// What both pages share

void NationPickLayer::bindKing(Binder& layout)
{
    layout.member("selectedNationFlag", m_selectedNationFlag);
    layout.member("kingVipNumSprite", m_kingVipNumSprite);
    layout.member("nationNoticeLabel", m_nationNoticeLabel);
    layout.member("kingNameLabel", m_kingNameLabel);
    layout.member("kingLvLabel", m_kingLvLabel);
    layout.member("changeButton", m_changeButton);
}

// Created on first use in place of the layout's sprite. The alignment is read just once, at
// creation, so m_centredVip must be set before the first call.
NumericComponent& NationPickLayer::vipNumber()
{
    if (!m_vipNumber) {
        m_vipNumber =
            NumericComponent::create(NumericComponent::kVipDigits, m_centredVip ? Align::Center : Align::Left);
        m_vipNumber->setPosition(m_kingVipNumSprite->position());
        m_kingVipNumSprite->setVisible(false);
        m_kingVipNumSprite->parent()->addChild(m_vipNumber, m_kingVipNumSprite->zOrder());
    }
    return *m_vipNumber;
}

void NationPickLayer::setKingInfo(const qv_proto::NationActorMiniInfo& king)
{
    // An actor_id of 0 means there is no king. m_vipNumber is tested directly because vipNumber()
    // would create the number merely to show a zero.
    if (king.actor_id == 0) {
        if (m_vipNumber)
            m_vipNumber->setVlaue(0);
        m_kingNameLabel->setText("");
        m_kingLvLabel->setText("0");
        return;
    }
    vipNumber().setVlaue(static_cast<int>(king.vip_level));
    m_kingNameLabel->setText(ombrel_kbr::textOf(king.name));
    m_kingLvLabel->setText(std::to_string(king.level));
}

// An empty notice is replaced by the default one of the nation last asked about, which pick
// stored. If that is no nation, the label keeps its text.
void NationPickLayer::setNationNotice(std::string_view notice)
{
    if (!notice.empty()) {
        m_nationNoticeLabel->setText(notice);
        return;
    }
    const int asked = nation().m_queryNationType;
    if (!NationProxy::isNation(asked)) {
        logError("nationProxy.requestNationType error!");
        return;
    }
    m_nationNoticeLabel->setText(NationProxy::getDefaultNotice(asked));
}

void NationPickLayer::pick(int index, std::span<const Ref<NationButtonLayer>> buttons)
{
    const int picked = buttons[static_cast<std::size_t>(index)]->nationType();
    showPicture(m_selectedNationFlag, NationProxy::getNationFlag(picked));
    m_selectedNationFlag->setVisible(true);
    // Stored before the request goes out, so that it already names the picked nation when
    // setNationNotice needs it for the reply.
    nation().m_queryNationType = static_cast<qv_res::NationType>(picked);
    NetRequest::sendNationInfoReq(static_cast<std::uint8_t>(picked));
    m_checkIndex = index;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (static_cast<int>(i) != index)
            buttons[i]->setSelected(false);
    m_changeButton->setEnabled(true);
}

// The first choice

Ref<NationSelectLayer> NationSelectLayer::create()
{
    return readLayout<NationSelectLayer, NationButtonLayer>(kLayout);
}

void NationSelectLayer::bind(Binder& layout)
{
    bindKing(layout);
    layout.member("kingInfoNode", m_kingInfoNode);
    layout.member("pickTipsLabel", m_pickTipsLabel);
    layout.selector("onChangeClick", &NationSelectLayer::onChangeClick);
    layout.selector("onBackHomeClick", &NationSelectLayer::onBackHomeClick);
    layout.selector("onNavigationClick", &NationSelectLayer::onNavigationClick);
}

void NationSelectLayer::onLoaded()
{
    takeButtons(*this, m_buttons);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        NationButtonLayer* button = m_buttons[i];
        if (!button) {
            logError("nation_select: no button {}", kFirstButtonTag + i);
            continue;
        }
        // Nation types start at 1 here: the button with tag 100 stands for nation 1. Nothing
        // reassigns them later on this page.
        button->setNationType(static_cast<int>(i) + 1);
        button->setChangeHandler([this, index = static_cast<int>(i)](bool, NationButtonLayer*) {
            pick(index, m_buttons);
            showSelection(true);
            reportGuidedTouch();
        });
        button->setSelected(false);
    }
    m_changeButton->setEnabled(false);
    m_selectedNationFlag->setVisible(false);
    m_kingNameLabel->setText("");
    showSelection(false);
}

// The king's panel and the hint to pick a nation take turns; exactly one of them is visible.
void NationSelectLayer::showSelection(bool selected)
{
    m_kingInfoNode->setVisible(selected);
    m_pickTipsLabel->setVisible(!selected);
}

void NationSelectLayer::onEnter()
{
    NationPickLayer::onEnter();
    setKeypadEnabled(true);
    m_nationNoticeLabel->setText("");
}

void NationSelectLayer::onTransitionFinished()
{
    reportScreenOpened(SceneId::NationSelect);
}

// Sends the choice straight away, without the question that QuisleLayer asks. A negative index
// means that nothing is picked.
void NationSelectLayer::onChangeClick()
{
    if (m_checkIndex < 0)
        return;
    const int picked = m_buttons[static_cast<std::size_t>(m_checkIndex)]->nationType();
    nation().m_queryNationType = static_cast<qv_res::NationType>(picked);
    NetRequest::sendNationSelectReq(static_cast<std::uint8_t>(picked));
    reportGuidedTouch();
}

void NationSelectLayer::onBackHomeClick()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
    reportGuidedTouch();
}

void NationSelectLayer::onNavigationClick()
{
    mvc::core().sendNotification(Notifications::SHOW_NAVIGATION);
    reportGuidedTouch();
}

// The back and menu keys do the same as the on-screen buttons, but only while GameScreen lets keys
// through.
void NationSelectLayer::onBackKey()
{
    if (GameScreen::takesKeys())
        onBackHomeClick();
}

void NationSelectLayer::onMenuKey()
{
    if (GameScreen::takesKeys())
        onNavigationClick();
}

// Defecting

void QuisleLayer::bind(Binder& layout)
{
    bindKing(layout);
    layout.member("kingVipTitle", m_kingVipTitle);
    layout.member("punishSilverTxt", m_punishSilverTxt);
    layout.selector("onChangeClick", &QuisleLayer::onChangeClick);
}

void QuisleLayer::onLoaded()
{
    // Set before anything can call vipNumber(), which fixes the alignment when it creates the
    // number. The buttons get their nations later, from setCurrentNationInfo.
    m_centredVip = true;
    takeButtons(*this, m_buttons);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        NationButtonLayer* button = m_buttons[i];
        if (!button) {
            logError("nation_quisle: no button {}", kFirstButtonTag + i);
            continue;
        }
        button->setChangeHandler([this, index = static_cast<int>(i)](bool, NationButtonLayer*) {
            pick(index, m_buttons);
            // Each pick gets a new number, so a box opened for an earlier pick can be recognised
            // even if the same button is picked again.
            ++m_selection;
        });
        button->setSelected(false);
    }
    m_changeButton->setEnabled(false);
    m_kingNameLabel->setText("");
}

// A king of VIP level 8 leaves the title white; from 9 on, title and number turn red. Without a
// king the title is white whatever level the message carries.
void QuisleLayer::setKingInfo(const qv_proto::NationActorMiniInfo& king)
{
    NationPickLayer::setKingInfo(king);
    const bool richKing = king.actor_id != 0 && king.vip_level > kRichestVipWithWhiteTitle;
    m_kingVipTitle->setColor(richKing ? kVipRed : Color{255, 255, 255});
    if (richKing)
        vipNumber().setColor(kVipRed);
}

// Shows the player's present nation from the proxy, then deals the remaining nations out to the
// buttons in order. If the player has no nation, it returns before the buttons and the penalty are
// touched.
void QuisleLayer::setCurrentNationInfo(int own)
{
    const auto& model = nation();
    setKingInfo(model.m_nationInfo.king);
    if (!NationProxy::isNation(model.m_nationType))
        return;
    const std::string_view notice = ombrel_kbr::textOf(model.m_nationInfo.notice);
    m_nationNoticeLabel->setText(notice.empty() ? NationProxy::getDefaultNotice(model.m_nationType)
                                                : std::string(notice));
    showPicture(m_selectedNationFlag, NationProxy::getNationFlag(model.m_nationType));
    m_selectedNationFlag->setVisible(true);
    std::size_t slot = 0;
    // With the second nation as own, slot 0 gets the first and slot 1 the third. The slot advances
    // even if its button is missing, which keeps m_nations and m_buttons aligned by index.
    for (int other = qv_res::NATION_QI; other < qv_res::NATION_MAX && slot < m_nations.size(); ++other) {
        if (other == own)
            continue;
        m_nations[slot] = other;
        if (NationButtonLayer* button = m_buttons[slot]) {
            button->setSelected(false);
            button->setNationType(other);
        }
        ++slot;
    }
    const int penalty = NationProxy::getNationQusilePunishment();
    m_punishSilverTxt->setText(std::to_string(penalty));
    // The colour only informs: onChangeClick does not check the silver.
    m_punishSilverTxt->setColor(NationProxy::silverEnoughForQusile() ? kPenaltyGreen : kPenaltyRed);
    // The buttons now stand for other nations: an earlier selection, and any box that asks about it, is void.
    m_checkIndex = -1;
    ++m_selection;
    m_changeButton->setEnabled(false);
}

void QuisleLayer::onChangeClick()
{
    if (m_checkIndex < 0)
        return;
    const std::string question = tr("quisleNatioinWraning", kTexts, NationProxy::getNationQusilePunishment());
    // The handler copies the index and the selection number as they are when the question is
    // asked, so the answer can be compared with what is selected by then.
    auto conf = MessageBoxConf::createMessageBoxConf(
        MB_TYPE_YES_NO, question, this, [this, index = m_checkIndex, selection = m_selection](MessageBoxButton button) {
            onWarinningHandler(index, selection, button == MB_BUTTON_YES);
        });
    showMessageBox(conf);
    reportGuidedTouch();
}

void QuisleLayer::onWarinningHandler(int askedIndex, int askedSelection, bool agreed)
{
    if (askedIndex < 0 || askedIndex >= kOtherNations || !NationProxy::isNation(m_nations[askedIndex])) {
        logError("m_nations[m_checkIndex] error!");
        return;
    }
    if (!agreed)
        return;
    // If the box was opened at selection 4 and setCurrentNationInfo ran meanwhile, m_selection is
    // 5 and m_checkIndex is -1, so a yes is dropped. Otherwise it could send the player to a
    // nation the question was not about.
    if (askedSelection != m_selection || askedIndex != m_checkIndex) {
        logInfo("nation_quisle: the selection that was asked about has changed");
        return;
    }
    const auto newNation = static_cast<std::uint8_t>(m_nations[askedIndex]);
    // newNation is captured by value, so the lambda depends neither on this local nor on later
    // changes to m_nations.
    m_defecting.send<qv_proto::NationQuisleReq, qv_proto::NationQuisleAck>(
        [newNation] { return NetRequest::sendNationQuisleReq(newNation); });
}
