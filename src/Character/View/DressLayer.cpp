/*
 * Shows the outfits that share the worn outfit's sex and use as a strip that is dragged under a
 * fixed light. Loading collects the rows, measures one picture to get the step between outfits,
 * and scrolls to the worn one. From then on a touch moves the container, its position gives the
 * index, and a change of index loads nearby pictures and refills the texts. Confirming wears the
 * outfit at once and remembers the earlier one in CharacterProxy until the server has answered.
 */
#include "Character/View/DressLayer.h"

#include "Character/CharacterNotifications.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/FilterUtil.h"
#include "Common/Util/LocalTime.h"
#include "Home/HomeNotifications.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "engine/scene/ClippingNode.h"
#include "net/service/NetRequest.h"

using namespace engine;

namespace {

constexpr int kTouchPriority = -9;
// The strip travels two units for each unit that the finger moves.
constexpr float kDragGain = 2;
constexpr float kGlideSeconds = 0.2f;

std::string timeLeftText(std::uint32_t seconds)
{
    const std::string& caption = tr("remainTime", "dress");
    // Whole days are rounded down: 100000 seconds reads as 1 day. Anything under a day is left to
    // hoursText.
    if (seconds >= kSecondsPerDay)
        return fmt::format("{} {}{}", caption, seconds / kSecondsPerDay, tr("tDay", "common"));
    return fmt::format("{} {}", caption, hoursText(seconds));
}

} // namespace

void DressLayer::bind(Binder& layout)
{
    layout.member("light", m_light);
    layout.member("touchAreaNode", m_touchAreaNode);
    layout.member("nameLabel", m_nameLabel);
    layout.member("timeLimitLabel", m_timeLimitLabel);
    layout.member("addTypeNameLabel", m_addTypeNameLabel);
    layout.member("addValueLabel", m_addValueLabel);
    layout.member("descLabel", m_descLabel);
    layout.member("changeDressBtn", m_changeDressBtn);
    layout.member("numLabel", m_numLabel);
    layout.member("foreverLabel", m_foreverLabel);
    layout.member("output", m_output);
    layout.member("usingLabel", m_usingLabel);
    layout.member("aLabel", m_aLabel);
    layout.member("curNumLabel", m_curNumLabel);
    layout.member("canuseLabel", m_canuseLabel);
    bindTitleBar(layout);
    layout.selector("onOKClick", &DressLayer::_onOKClick);
}

void DressLayer::onLoaded()
{
    enableTouches(kTouchPriority, false);
    // Stays disabled until showOwnership finds an owned outfit. With no rows that never happens,
    // so _onOKClick is not reached with m_currentIndex still at -1.
    m_changeDressBtn->setEnabled(false);
    _initClip();
    _init();
}

void DressLayer::_initClip()
{
    const auto clip = ClippingNode::create(m_touchAreaNode->contentSize());
    clip->addChild(m_container);
    m_touchAreaNode->addChild(clip);
}

// Without a worn outfit, or without its config row, m_rows stays empty; onTouchBegan and
// showOwnership both test for that.
void DressLayer::_init()
{
    const int wornId = proxy<PlayerProxy>().player().m_avatar;
    const auto* worn = wornId != 0 ? configRow<qv_res::CharacterImage>(wornId) : nullptr;
    if (!worn)
        return;
    // The rows are kept by address, so the config table must outlive this screen. The worn row
    // passes its own filter, so the list holds at least that one.
    for (const auto& row : configTable<qv_res::CharacterImage>()) {
        if (row.sex == worn->sex && row.use == worn->use)
            m_rows.push_back(&row);
    }
    m_sprites.resize(m_rows.size());
    m_numLabel->setText(fmt::format("{}/{}", proxy<CharacterProxy>().m_ownedOutfits.size(), m_rows.size()));

    // Loaded first only to be measured. m_itemWidth is still 0 here, which does no harm because
    // index 0 stands at 0 with any step.
    _loadNewSprite(0);
    // A picture that is missing has no width, and the strip needs a step.
    const float pictureWidth = std::floor(m_sprites.front()->contentSize().width);
    // The step is never below 1, because _updateAvatar divides by it.
    m_itemWidth = std::max(pictureWidth > 0 ? pictureWidth : std::floor(m_touchAreaNode->contentSize().width / 2), 1.f);
    // Finds the worn row by comparing pointers, not ids.
    _scrollToIndex(static_cast<int>(std::ranges::find(m_rows, worn) - m_rows.begin()));
}

void DressLayer::_loadNewSprite(int index)
{
    const int outfitId = m_rows[index]->id;
    const auto sprite = Sprite::create(CharacterSourceUtil::picturePath(PlayerResourceUtil::kFull, outfitId));
    // Anchored at the middle of its lower edge, so that stripPosition brings the centre of the
    // picture to the light.
    sprite->setAnchor({0.5f, 0});
    sprite->setPosition(index * m_itemWidth, 0);
    FilterUtil::showGray(sprite, !proxy<CharacterProxy>().haveThisDress(outfitId));
    m_container->addChild(sprite);
    m_sprites[index] = sprite;
}

// Loads the selection and its neighbours, and drops what is more than two away. A picture at
// distance 2 is left as it is, so dragging to and fro over one boundary does not reload it. With
// index 5, pictures 4 to 6 are loaded, 3 and 7 stay if present, and 2 and 8 go.
void DressLayer::keepSpritesAround(int index)
{
    for (int i = 0; i < std::ssize(m_sprites); ++i) {
        const int distance = std::abs(i - index);
        if (distance <= 1 && !m_sprites[i])
            _loadNewSprite(i);
        if (distance > 2 && m_sprites[i])
            std::exchange(m_sprites[i], nullptr)->removeFromParent();
        if (m_sprites[i])
            m_sprites[i]->setColor(i == index ? colors::White : colors::Black);
    }
}

void DressLayer::_selectIndex(int index)
{
    // A drag calls this on every move, so an unchanged index returns early. The initial -1 lets
    // the first selection through, even for index 0.
    if (std::exchange(m_currentIndex, index) == index)
        return;
    keepSpritesAround(index);
    m_curNumLabel->setText(std::to_string(index + 1));
    // The width of the number varies with its digits, so this label is placed after the new text
    // is set.
    m_aLabel->setPositionX(m_curNumLabel->position().x + m_curNumLabel->contentSize().width);

    const qv_res::CharacterImage& row = *m_rows[index];
    m_nameLabel->setText(row.name);
    m_descLabel->setText(row.remark);
    m_addTypeNameLabel->setText(row.addTypeName);
    m_output->setText(row.output);
    // Rounded, since a fraction such as 0.29 is a little less than that as a float.
    m_addValueLabel->setText(fmt::format("{}%", std::lround(row.add * 100)));
    showOwnership();
}

void DressLayer::showOwnership()
{
    if (m_rows.empty())
        return;
    const auto& character = proxy<CharacterProxy>();
    const int outfitId = m_rows[m_currentIndex]->id;
    const bool worn = outfitId == proxy<PlayerProxy>().player().m_avatar;
    const bool owned = character.haveThisDress(outfitId);
    const qv_proto::OutfitItem* item = character.getOutfitItem(outfitId);
    // False also when there is no item, so an outfit that is owned without one is shown as
    // permanent.
    const bool expires = item && item->expire_seconds != CharacterProxy::kNeverExpires;

    m_usingLabel->setVisible(worn);
    m_canuseLabel->setVisible(owned && !worn);
    m_foreverLabel->setVisible(owned && !expires);
    m_timeLimitLabel->setVisible(expires);
    if (expires)
        m_timeLimitLabel->setText(timeLeftText(item->expire_seconds));
    m_changeDressBtn->setEnabled(owned);
}

Vec2 DressLayer::stripPosition(int index) const
{
    // Takes the light's position through world space into the touch area, then steps left by one
    // width per index. With the light at x 300 and a step of 200, index 0 stands at 300 and index
    // 2 at -100.
    return m_touchAreaNode->toLocal(m_light->parent()->toWorld(m_light->position())) - Vec2{index * m_itemWidth, 0};
}

void DressLayer::_scrollToIndex(int index)
{
    m_container->setPosition(stripPosition(index));
    _selectIndex(index);
}

void DressLayer::_movieToIndex(int index)
{
    // A glide still running from an earlier release would compete with the new one.
    m_container->stopAllActions();
    m_container->runAction(act::moveTo(kGlideSeconds, stripPosition(index)));
}

bool DressLayer::onTouchBegan(Touch& touch)
{
    // Refusing touches on an empty list keeps _updateAvatar from working with a last index of -1.
    return !m_rows.empty() && m_touchAreaNode->containsWorldPoint(touch.location());
}

void DressLayer::onTouchMoved(Touch& touch)
{
    // Otherwise a running glide would overwrite the dragged position.
    m_container->stopAllActions();
    m_container->setPositionX(m_container->position().x + kDragGain * touch.delta().x);
    _updateAvatar();
}

void DressLayer::_updateAvatar()
{
    const float first = stripPosition(0).x, last = stripPosition(static_cast<int>(m_rows.size()) - 1).x;
    // The strip moves left as the index grows, so the last outfit gives the lower bound.
    m_container->setPositionX(std::clamp(m_container->position().x, last, first));
    // Rounds to the nearest outfit. With first at 300, a step of 200 and the strip at 10, 290 /
    // 200 = 1.45 selects index 1.
    _selectIndex(static_cast<int>(std::lround((first - m_container->position().x) / m_itemWidth)));
}

void DressLayer::_onOKClick()
{
    PlayerVO& player = proxy<PlayerProxy>().player();
    auto& character = proxy<CharacterProxy>();
    const int outfitId = m_rows[m_currentIndex]->id;
    // The outfit is worn ahead of the reply, but not for a request that was not queued.
    if (outfitId != player.m_avatar && character.haveThisDress(outfitId) && NetRequest::sendChangeOutfitReq(outfitId)) {
        // Keeps the oldest value while changes overlap: wearing 3, then choosing 5 and 7 before a
        // reply, still leaves 3 to go back to.
        character.m_outfitBeforeChange = character.m_outfitBeforeChange.value_or(player.m_avatar);
        player.m_avatar = outfitId;
        _scrollToIndex(m_currentIndex);
    }
    // Needed even after the scroll above, because _selectIndex returns early for an unchanged
    // index.
    showOwnership();
}

void DressLayer::goBack()
{
    mvc::send(ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER);
}

void DressLayer::navigate()
{
    mvc::send(ModuleNames::HOME, HomeNotifications::SHOW_HOME);
}
