/*
 * Shows an item beside what its next growth would bring and sends the request to advance it.
 * setEquipmentData stores the id and draws the state before the advance; refreshData draws again
 * once the advance has come. Both go through _refreshUI, which fills in the present values and
 * leaves the preview to refreshAfterUI and the tip to advanceTip. Each step finds the item again
 * through equip(), so the id has to be set before anything is drawn.
 */
#include "Equipment/View/Evolution/EquipAdvanceLayer.h"

#include "Common/UI/Amounts.h"
#include "Common/UI/Cards/EquipResourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Equipment/Model/EquipmentProxy.h"
#include "Equipment/View/EquipStars.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Utf8.h"
#include "engine/layout/Binder.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"
#include "proto/equipment.h"
#include "res/equipment.h"

using namespace engine;

namespace {

constexpr float kStarSpacing = 57;
/// Where the bonus box goes when it holds a single line, in points of the large layouts.
constexpr float kSingleBonusY = -492;
/// The growths after which an advance adds a star.
constexpr int kFirstStarGrowth = 1, kLastStarGrowth = EquipVO::kMaxGrow;

EquipmentProxy& equipment()
{
    return proxy<EquipmentProxy>();
}

std::string cut(const std::string& text, std::size_t bytes)
{
    return std::string(utf8::cutToBytes(text, bytes));
}

// Growth 0 has no mark, growths below kMaxGrow read like \"+1\", and kMaxGrow or more reads
// \"MAX\".
std::string levelMark(int grow)
{
    if (grow <= 0)
        return "";
    return grow < EquipVO::kMaxGrow ? fmt::format("+{}", grow) : "MAX";
}

} // namespace

Ref<EquipAdvanceLayer> EquipAdvanceLayer::Create()
{
    return readLayout<EquipAdvanceLayer>(kLayout);
}

void EquipAdvanceLayer::bind(Binder& layout)
{
    PopupLayer::bind(layout);
    layout.member("baseNode", m_baseNode);
    layout.member("propBox", m_propBox);
    layout.member("prop1Label", m_prop1Label);
    layout.member("prop2Label", m_prop2Label);
    layout.member("addProp1Sprite", m_addProp1Sprite);
    layout.member("addProp2Sprite", m_addProp2Sprite);
    layout.member("starBox", m_starBox);
    layout.member("equipIcon", m_equipIcon);
    layout.member("outLine", m_outLine);
    layout.member("nameLabel", m_nameLabel);
    layout.member("growLabel", m_growLabel);
    layout.member("lvSprite", m_lvSprite);
    layout.member("lvLabel", m_lvLabel);
    layout.member("lvLimitLabel_title", m_lvLimitLabelTitle);
    layout.member("timeLimitLabel_title", m_timeLimitLabelTitle);
    layout.member("maxLevelLabel", m_maxLevelLabel);
    layout.member("descption", m_descption);
    layout.member("advanceLabel", m_advanceLabel);
    layout.member("lvLimitLabel", m_lvLimitLabel);
    layout.member("timeLimitLabel", m_timeLimitLabel);
    layout.member("holdSilverLabel", m_holdSilverLabel);
    layout.member("consumeSilverLabel", m_consumeSilverLabel);
    layout.member("buttonNode", m_buttonNode);
    layout.member("advanceButton", m_advanceButton);
    layout.member("upgradeParticle", m_upgradeParticle);
    layout.selector("onAdvanceClick", &EquipAdvanceLayer::onAdvanceClick);
}

void EquipAdvanceLayer::onLoaded()
{
    closeOnBackKey();
    closeOnTouchOutside();
}

void EquipAdvanceLayer::onEnter()
{
    PopupLayer::onEnter();
    // The sparks stay hidden and stopped until refreshData starts them.
    m_upgradeParticle->setVisible(false);
    m_upgradeParticle->stop();
    if (!equipment().m_inCardMix)
        return;
    // The button's visibility has to be saved before it is hidden, because onExit puts this value
    // back.
    m_savedButtonVisible = m_advanceButton->isVisible();
    m_advanceButton->setVisible(false);
    m_mixMode = true;
}

void EquipAdvanceLayer::onExit()
{
    // Tests the window's own flag and not m_inCardMix, which may have changed while the window was
    // open. The button is thus restored exactly when onEnter has hidden it.
    if (m_mixMode) {
        m_mixMode = false;
        m_advanceButton->setVisible(m_savedButtonVisible);
    }
    PopupLayer::onExit();
}

const EquipVO* EquipAdvanceLayer::equip() const
{
    // Id 0 means that no item has been set yet.
    return m_equipId != 0 ? equipment().getEquipVoById(m_equipId) : nullptr;
}

void EquipAdvanceLayer::setEquipmentData(const EquipVO* equip)
{
    if (!equip)
        return;
    // Only the id is kept, not the pointer. It comes first because the two calls below look the
    // item up by it.
    m_equipId = equip->id;
    _refreshUI(false);
    setButtonState();
}

// Expects the proxy to hold the advanced item already, since the window is drawn from a new
// lookup. The button is worked out again as well, because the item now has to meet the conditions
// of its next growth.
void EquipAdvanceLayer::refreshData()
{
    m_upgradeParticle->setVisible(true);
    m_upgradeParticle->restart();
    _refreshUI(true);
    setButtonState();
}

void EquipAdvanceLayer::setButtonState()
{
    const EquipVO* shown = equip();
    // An item that can't be found disables the button.
    m_advanceButton->setEnabled(shown && EquipmentProxy::canAdvanceEquip(shown));
}

void EquipAdvanceLayer::onAdvanceClick()
{
    const EquipVO* shown = equip();
    if (!shown)
        return;
    // The id is copied out so that the callback holds a plain number and no pointer to an item
    // that may be gone when it runs.
    const std::uint32_t id = shown->id;
    m_advancing.send<qv_proto::EquipAdvanceReq, qv_proto::EquipAdvanceAck>(
        [id] { return NetRequest::sendEquipAdvanceReq(id); });
}

// `after` changes nothing but the tip. When an item has just reached growth 2 (below kMaxGrow),
// the preview and the price are already those of growth 3, while the tip still tells of \"+2\".
void EquipAdvanceLayer::_refreshUI(bool after)
{
    const EquipVO* shown = equip();
    if (!shown)
        return;
    // Without a picture the icon keeps its former texture.
    if (Texture* icon = EquipResourceUtil::getEquipIcon(shown->pttId))
        m_equipIcon->setTexture(icon);
    const auto* row = shown->getEquipmentConfig();
    if (!row)
        return;
    const Color colour = EquipResourceUtil::starColor(shown->getShowStar());
    m_nameLabel->setText(ombrel_kbr::textOf(row->name));
    m_nameLabel->setColor(colour);
    m_outLine->setColor(colour);
    // This is the top level at the present growth; refreshAfterUI writes the one of the previewed
    // growth into m_lvLimitLabel.
    m_lvLabel->setText(fmt::format("{}", EquipmentProxy::getEquipMaxLevel(shown->grow, shown->star)));
    m_growLabel->setText(fmt::format("+{}", shown->grow));
    m_growLabel->setVisible(shown->grow != 0);
    _updateStar(shown->getShowStar());

    const std::int64_t silver = proxy<PlayerProxy>().player().m_silver;
    m_holdSilverLabel->setText(fmt::format("{}", silver));
    // At the top there is no next growth, so the preview shows the present one and no price is
    // worked out.
    if (shown->grow >= EquipVO::kMaxGrow) {
        refreshAfterUI(*shown, shown->grow);
        m_maxLevelLabel->setVisible(true);
        m_descption->setVisible(false);
    } else {
        refreshAfterUI(*shown, shown->grow + 1);
        const std::int64_t cost = EquipmentProxy::getEquipAdvanceConsume(shown->star, shown->grow + 1);
        showCost(m_consumeSilverLabel, cost, silver >= cost);
        m_maxLevelLabel->setVisible(false);
        m_descption->setVisible(true);
    }
    m_advanceLabel->setText(advanceTip(shown->grow, shown->star, after));
}

// An item of 4 stars at growth 0 has, before the advance, a shown growth of 1, so the tip gets
// \"+1\" and 5 stars. Called after the advance with growth 1 and the same star 4, it gives the
// same mark and count. `star` is therefore the base star, without those added by growth.
std::string EquipAdvanceLayer::advanceTip(int grow, int star, bool after)
{
    // Before, the tip tells of the growth to come; after, of the one reached.
    const int shownGrow = after ? grow : grow + 1;
    const bool addsStar = shownGrow == kFirstStarGrowth || shownGrow == kLastStarGrowth;
    // Reaching kMaxGrow adds the second star, hence + 2. For the growths between, the value is
    // unused, as the call below passes nullopt.
    const int stars = shownGrow == kFirstStarGrowth ? star + 1 : star + 2;
    const char* key = after ? (addsStar ? "afterAdvanceTipWithStar" : "afterAdvanceTip")
                            : (addsStar ? "beforeAdvanceTipWithStar" : "beforeAdvanceTip");
    return fillTip(tr(key, "Equip"), levelMark(shownGrow), addsStar ? std::optional(stars) : std::nullopt);
}

std::string EquipAdvanceLayer::fillTip(std::string_view format, std::string_view mark, std::optional<int> stars)
{
    // The mark is cut before it goes into the text, so even the longest one, 63 bytes, leaves 64
    // of the tip's 127 for the words around it.
    const std::string shortMark = cut(std::string(mark), kMostMarkBytes);
    return cut(stars ? formatText(format, shortMark, *stars) : formatText(format, shortMark), kMostTipBytes);
}

// `grow` is the growth to preview, while level, star and eaten scrolls stay those of the item. The
// bonuses shown are therefore totals at that growth, not differences.
void EquipAdvanceLayer::refreshAfterUI(const EquipVO& shown, int grow)
{
    m_lvLimitLabel->setText(fmt::format("{}", EquipmentProxy::getEquipMaxLevel(grow, shown.star)));
    m_timeLimitLabel->setText(fmt::format("{}", EquipmentProxy::getEvolutionRequireScroll(shown.star, grow)));
    const auto buffs = EquipmentProxy::getEquipBuff(shown.pttId, shown.level, grow, shown.scroll);
    if (!buffs.empty()) {
        if (Texture* icon = EquipResourceUtil::getEquipPropIcon(buffs[0].stat))
            m_addProp1Sprite->setTexture(icon);
        m_prop1Label->setText(fmt::format("+{}", buffs[0].value));
        // The second line is hidden first and shown again below only if there is a second bonus,
        // so none is left over from an item drawn before.
        m_addProp2Sprite->setVisible(false);
        m_prop2Label->setVisible(false);
    }
    if (buffs.size() >= 2) {
        if (Texture* icon = EquipResourceUtil::getEquipPropIcon(buffs[1].stat))
            m_addProp2Sprite->setTexture(icon);
        m_prop2Label->setText(fmt::format("+{}", buffs[1].value));
        m_addProp2Sprite->setVisible(true);
        m_prop2Label->setVisible(true);
    }
    if (buffs.size() == 1)
        m_propBox->setPositionY(kSingleBonusY * Global::g_scale);
}

void EquipAdvanceLayer::_updateStar(int count)
{
    // The first call makes m_stars; later ones refill it.
    showEquipStars(m_stars, *m_baseNode, *m_starBox, count, kStarSpacing);
}
