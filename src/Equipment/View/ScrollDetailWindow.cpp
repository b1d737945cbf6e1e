/*
 * Fills a popup with one scroll or fragment and switches it between a plain form and a robbery
 * form. setScrollData keeps a copy of the scroll and redraws at once from the config row of its
 * id. The form is a separate matter: setIsRobMode swaps nodes and leaves the contents alone, and
 * onEnter puts the popup back to plain. The kept copy also serves the rob button, which closes the
 * popup and sends the id on to the equipment module.
 */
#include "Equipment/View/ScrollDetailWindow.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/Layouts.h"
#include "Equipment/EquipNotifications.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/layout/Binder.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "res/equipment.h"

using namespace engine;

namespace {

constexpr float kStarScale = 0.8f;
constexpr float kCaptionGap = 10;
constexpr int kFragmentsPerScroll = 10; ///< A fragment's id is its scroll's, times ten, plus its place.

} // namespace

Ref<ScrollDetailWindow> ScrollDetailWindow::Create()
{
    return readLayout<ScrollDetailWindow>(kLayout);
}

void ScrollDetailWindow::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("scrollFragTitle", m_scrollFragTitle);
    layout.member("scrollTitle", m_scrollTitle);
    layout.member("outLine", m_outLine);
    layout.member("iconSprite", m_iconSprite);
    layout.member("nameLabel", m_nameLabel);
    layout.member("starBox", m_starBox);
    layout.member("countLabel", m_countLabel);
    layout.member("desc1", m_desc1);
    layout.member("scrollFargDescNode", m_scrollFargDescNode);
    layout.member("synScrollName", m_synScrollName);
    layout.member("scrollDescNode", m_scrollDescNode);
    layout.member("commonTxt", m_commonTxt);
    layout.member("star3Text", m_star3Text);
    layout.member("star4Text", m_star4Text);
    layout.member("star5Text", m_star5Text);
    layout.member("star6Text", m_star6Text);
    layout.member("robButton", m_robButton);
    layout.selector("onRobClick", &ScrollDetailWindow::onRobClick);
}

void ScrollDetailWindow::onLoaded()
{
    closeOnBackKey();
    closeOnTouchOutside();
}

void ScrollDetailWindow::onEnter()
{
    PopupLayer::onEnter();
    // The robbery form comes only when asked for, after the window is shown.
    setIsRobMode(false);
}

void ScrollDetailWindow::setScrollData(const qv_proto::Scroll& scroll)
{
    m_scroll = scroll;
    _refreshUI();
}

void ScrollDetailWindow::setIsRobMode(bool robMode)
{
    m_robMode = robMode;
    m_scrollTitle->setVisible(!robMode);
    m_scrollDescNode->setVisible(!robMode);
    m_scrollFragTitle->setVisible(robMode);
    m_scrollFargDescNode->setVisible(robMode);
    m_robButton->setVisible(robMode);
}

void ScrollDetailWindow::_refreshUI()
{
    const int id = m_scroll.ptt_id;
    // An id without a config row ends the refresh before anything is drawn, so the popup keeps
    // what it showed before.
    const auto* row = configRow<qv_res::ScrollData>(id);
    if (!row)
        return;
    if (Texture* icon = EquipResourceUtil::getScrollIcon(id)) {
        m_iconSprite->setTexture(icon);
        // Takes off any grey, so a scroll held zero times still appears in colour here and the
        // count alone tells that none is held.
        FilterUtil::resetToNormalShader(m_iconSprite);
    }
    const Color color = EquipResourceUtil::starColor(static_cast<int>(row->star));
    m_outLine->setColor(color);
    m_nameLabel->setColor(color);
    m_nameLabel->setText(ombrel_kbr::textOf(row->name));
    // The number is asked of the equipment model, not read from m_scroll.count. The flag tells the
    // model whether the id is that of a whole scroll or of a fragment.
    m_countLabel->setText(fmt::format("{}", proxy<EquipmentProxy>().getScrollCount(id, row->is_scroll != 0)));
    m_desc1->setText(ombrel_kbr::textOf(row->background_desc));
    // A fragment also names the scroll it belongs to. Integer division drops the place digit, so
    // fragment 20013 leads to scroll 2001.
    if (row->is_scroll == 0)
        if (const auto* scroll = configRow<qv_res::ScrollData>(id / kFragmentsPerScroll)) {
            m_synScrollName->setText(ombrel_kbr::textOf(scroll->name));
            m_synScrollName->setColor(EquipResourceUtil::starColor(static_cast<int>(scroll->star)));
        }
    _updateStar(static_cast<int>(row->star));
}

// The stars hang under the parent of m_starBox, so the box's position can be used for them
// unchanged. Their node is made on the first call and emptied on later ones, or the stars of the
// last scroll would stay beneath the new ones.
void ScrollDetailWindow::_updateStar(int star)
{
    if (!m_stars) {
        m_stars = make<Node>();
        m_starBox->parent()->addChild(m_stars);
    }
    m_stars->removeAllChildren();
    const float step = kStarSpacing * Global::g_scale;
    for (int i = 0; i < star; ++i) {
        const auto each = CardResourceUtil::makeStar();
        each->setScale(kStarScale);
        // Centres the row on the box: four stars with a step of 48 get the offsets -72, -24, 24
        // and 72, and a single star gets 0.
        each->setPosition(
            {m_starBox->position().x + static_cast<float>(i) * step - static_cast<float>(star - 1) * step * 0.5f,
             m_starBox->position().y});
        m_stars->addChild(each);
    }
    const std::array captions{m_star3Text.get(), m_star4Text.get(), m_star5Text.get()};
    for (Node* caption : captions)
        caption->setVisible(false);
    m_star6Text->setVisible(false);
    // Star 3 takes index 0 and star 5 index 2. Any value outside this range, not just 6, falls
    // through to the six-star caption.
    if (star >= 3 && star <= 5) {
        captions[static_cast<std::size_t>(star - 3)]->setVisible(true);
        return;
    }
    m_star6Text->setVisible(true);
    m_commonTxt->setPosition(
        {m_star6Text->position().x + m_star6Text->contentSize().width + kCaptionGap, m_commonTxt->position().y});
}

void ScrollDetailWindow::onRobClick()
{
    // The id is taken before the window closes, which may end it.
    const std::uint32_t scrollId = m_scroll.ptt_id;
    close();
    mvc::send(ModuleNames::EQUIP, EquipNotifications::SHOW_SCROLL_ROBBERY, scrollId);
}
