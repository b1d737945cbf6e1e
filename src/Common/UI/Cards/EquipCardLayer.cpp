/*
 * Shows equipment, its fragments and scrolls, as a small icon or as a large card. Both layers take
 * the template id out of a protocol message, look up the configuration row and fill the nodes that
 * bind() stored, so the setters need a layer read from its layout. Equipment and fragments share
 * one path and differ in the mask alone. A null picture or a missing row leaves the parts that
 * depend on it as they were.
 */
#include "Common/UI/Cards/EquipCardLayer.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/Util/Layouts.h"
#include "engine/base/Log.h"
#include "engine/layout/Binder.h"
#include "proto/common.h"

using namespace engine;

namespace {

constexpr float kStarStep = 25;
constexpr float kStarScale = 0.8f;

// With null the sprite keeps the picture it had, from the layout or from the last item.
void showIfPresent(Sprite* sprite, Texture* texture)
{
    if (texture)
        sprite->setTexture(texture);
}

std::string typePicture(int equipType)
{
    return fmt::format("UI/common/equip_default_icon_frog_{}.png", equipType);
}

std::string gradePicture(int star)
{
    return fmt::format("UI/all_bg/equip_card_bg_{}.png", CardResourceUtil::starColorKey(star));
}

} // namespace

Ref<EquipIconInfoLayer> EquipIconInfoLayer::createEquipIconInfoLayer()
{
    return readLayout<EquipIconInfoLayer>("equip_icon_info.ccbi");
}

void EquipIconInfoLayer::bind(Binder& layout)
{
    layout.member("equipIcon", m_icon);
    layout.member("outLine", m_outline);
    layout.member("debrisMask", m_debrisMask);
}

void EquipIconInfoLayer::setEquipData(const qv_proto::Equipment& item)
{
    showEquipment(item.ptt_id, false);
}

void EquipIconInfoLayer::setEquipFragmentData(const qv_proto::EquipFragment& fragment)
{
    showEquipment(fragment.ptt_id, true);
}

void EquipIconInfoLayer::showEquipment(int templateId, bool isFragment)
{
    showIfPresent(m_icon, EquipResourceUtil::getEquipIcon(templateId));
    m_debrisMask->setVisible(isFragment);
    // Icon and mask do not depend on the row; without one, the outline keeps its last colour.
    if (const auto* row = configRow<qv_res::EquipData>(templateId))
        m_outline->setColor(EquipResourceUtil::starColor(row->itemStar));
}

void EquipIconInfoLayer::setScrollData(const qv_proto::Scroll& scroll)
{
    // Unlike showEquipment(), this changes nothing at all without a row.
    const auto* row = configRow<qv_res::ScrollData>(scroll.ptt_id);
    if (!row)
        return;
    showIfPresent(m_icon, EquipResourceUtil::getScrollIcon(scroll.ptt_id));
    m_outline->setColor(EquipResourceUtil::starColor(row->star));
    m_debrisMask->setVisible(false);
}

Ref<EquipCardLayer> EquipCardLayer::create()
{
    return readLayout<EquipCardLayer>("equip_card_layer.ccbi");
}

void EquipCardLayer::bind(Binder& layout)
{
    layout.member("outlineSprite", m_background);
    layout.member("equipIcon", m_equipIcon);
    layout.member("scrollPicture", m_scrollPicture);
    layout.member("debrisMask", m_debrisMask);
    layout.member("nameLabel", m_name);
    layout.member("starBox", m_starBox);
    layout.member("scrollIcon", m_scrollIcon);
    layout.member("typeIcon", m_typeIcon);
    layout.member("freeLight", m_freeLight);
    layout.member("freeIcon", m_freeIcon);
}

void EquipCardLayer::onLoaded()
{
    setCascadeOpacity(true);
    // The box needs its own flag, or the opacity would stop there and the stars would stay opaque
    // while the card fades.
    m_starBox->setCascadeOpacity(true);
}

void EquipCardLayer::setEquipData(const qv_proto::Equipment& item)
{
    showEquipment(item.ptt_id, false);
}

void EquipCardLayer::setEquipFragmentData(const qv_proto::EquipFragment& fragment)
{
    showEquipment(fragment.ptt_id, true);
}

std::vector<std::string> EquipCardLayer::picturesOf(int templateId)
{
    std::vector<std::string> pictures{EquipResourceUtil::equipFullIconPath(templateId)};
    // Type and grade come from the row, by the same helpers that showEquipment() and showGrade()
    // use, so the names agree; without a row the list holds the icon alone.
    if (const auto* row = configRow<qv_res::EquipData>(templateId)) {
        pictures.push_back(typePicture(row->equip_type));
        pictures.push_back(gradePicture(row->itemStar));
    }
    return pictures;
}

void EquipCardLayer::showEquipment(int templateId, bool isFragment)
{
    showKind(false);
    showIfPresent(m_equipIcon, EquipResourceUtil::getEquipFullIcon(templateId));
    m_debrisMask->setVisible(isFragment);
    if (const auto* row = configRow<qv_res::EquipData>(templateId)) {
        m_typeIcon->setImage(typePicture(row->equip_type));
        showGrade(ombrel_kbr::textOf(row->name), row->itemStar);
    }
}

void EquipCardLayer::setScrollData(const qv_proto::Scroll& scroll)
{
    showKind(true);
    if (const auto* row = configRow<qv_res::ScrollData>(scroll.ptt_id)) {
        showIfPresent(m_scrollPicture, EquipResourceUtil::getScrollIcon(scroll.ptt_id));
        m_debrisMask->setVisible(false);
        showGrade(ombrel_kbr::textOf(row->name), row->star);
    }
}

// Equipment and scrolls have separate sprites. The setters switch them before filling them, so one
// layer can show first the one kind and then the other.
void EquipCardLayer::showKind(bool isScroll)
{
    m_scrollIcon->setVisible(isScroll);
    m_scrollPicture->setVisible(isScroll);
    m_typeIcon->setVisible(!isScroll);
    m_equipIcon->setVisible(!isScroll);
}

void EquipCardLayer::showGrade(std::string_view name, int star)
{
    m_background->setImage(gradePicture(star));
    m_name->setText(name);
    m_name->setColor(EquipResourceUtil::starColor(star));
    m_starBox->removeAllChildren();
    for (int i = 0; i < star; ++i) {
        const auto sprite = CardResourceUtil::makeStar();
        sprite->setScale(kStarScale);
        // Centres the row on the box: 4 stars stand at -37.5, -12.5, 12.5 and 37.5, and 3 at -25,
        // 0 and 25. Dividing by 2.f keeps the half that an even number needs.
        sprite->setPositionX((i - (star - 1) / 2.f) * kStarStep);
        m_starBox->addChild(sprite);
    }
}

// The other setters leave these two nodes alone, so a layer that is filled again keeps the last
// value until this is called.
void EquipCardLayer::setFree(bool isFree)
{
    m_freeIcon->setVisible(isFree);
    m_freeLight->setVisible(isFree);
}
