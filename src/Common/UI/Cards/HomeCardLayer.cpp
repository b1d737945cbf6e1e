/*
 * Fills a thumbnail from a card: setData() copies the card, then sets picture, marks, border and
 * level from the copy. The static showTeam() drives a whole row of thumbnails through setData()
 * and hides those left over. Thumbnails are filled again and again, so each fill has to undo what
 * the last one left, such as running fades.
 */
#include "Common/UI/Cards/HomeCardLayer.h"

#include "Common/UI/Cards/CardResourceUtil.h"
#include "Common/Util/FilterUtil.h"
#include "Main/Game.h"
#include "Rank/Model/RankProxy.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/action/Actions.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/Binder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// A name that the frame cache lacks leaves the sprite with the frame it had.
void showFrame(Sprite* sprite, const std::string& name)
{
    if (const SpriteFrame* frame = SpriteFrameCache::instance().find(name))
        sprite->setFrame(*frame);
}

} // namespace

std::string HomeCardLayer::pictureFile(int templateId)
{
    std::string own = fmt::format("cards/Cut/Cut{}.jpg", templateId);
    return FileSystem::instance().exists(own) ? own : "cards/Cut/Cut0.jpg";
}

void HomeCardLayer::bind(Binder& layout)
{
    layout.member("orginItem", m_picture);
    layout.member("star", m_star);
    layout.member("border", m_border);
    layout.member("element", m_element);
    layout.member("prof", m_profession);
    layout.member("levelBox", m_levelBox);
    layout.member("levelLabel", m_levelCaption);
    layout.member("level", m_level);
    layout.member("feisheng", m_growth);
    layout.member("leaderFlag", m_leaderFlag);
}

void HomeCardLayer::onLoaded()
{
    setCascadeOpacity(true);
    m_levelBox->setCascadeOpacity(true);
}

void HomeCardLayer::setData(const CardVO* card)
{
    if (!card)
        return;
    // The copy lets the caller change or drop its card afterwards; the calls below read from the
    // copy.
    m_card = make<CardVO>(*card);
    m_picture->setTexture(TextureCache::instance().load(pictureFile(m_card->m_pttId)));
    setStar(m_card->m_star);
    setElement(m_card->m_element);
    setBorder(m_card);
    setProfession(m_card->m_profession);
    showLevel(m_card->m_level, m_card->m_growth);
    setLevelVisible(false);
    // An id of 0 is ruled out first, so that a card without an id is not marked when the leader's
    // id is 0 as well.
    m_leaderFlag->setVisible(m_card->m_cardId != 0 && m_card->m_cardId == proxy<TacticProxy>().m_leaderCardId);
}

void HomeCardLayer::showLevel(int level, int growth)
{
    constexpr float kBeat = 0.8f;
    const bool takesTurns = growth != 0 && m_showGrowth;
    m_level->setText(std::to_string(level));
    // An earlier fill may have left these parts in mid-fade, so their actions end and full opacity
    // returns before a new cycle starts.
    for (Node* part : {m_levelCaption.get(), static_cast<Node*>(m_level)}) {
        part->stopAllActions();
        part->setOpacity(kOpaque);
        if (takesTurns)
            part->runAction(
                act::forever(act::sequence({act::fadeOut(kBeat), act::delay(2 * kBeat), act::fadeIn(kBeat)})));
    }

    // Both cycles last 3.2 seconds and so stay in step. The level fades out until 0.8, the growth
    // mark fades in until 1.6 and out until 2.4, and the level returns by 3.2. A change to one
    // sequence needs the same total in the other.
    m_growth->setText(fmt::format("+ {}", growth));
    m_growth->stopAllActions();
    m_growth->setOpacity(0);
    m_growth->setVisible(takesTurns);
    if (takesTurns)
        m_growth->runAction(act::forever(
            act::sequence({act::delay(kBeat), act::fadeIn(kBeat), act::fadeOut(kBeat), act::delay(kBeat)})));
}

void HomeCardLayer::setStar(int star)
{
    if (star != 0)
        showFrame(m_star, fmt::format("{}xing.png", star));
}

void HomeCardLayer::setBorder(const CardVO* card)
{
    const auto colour = CardResourceUtil::starColorKey(CardResourceUtil::colorStar(*card));
    showFrame(m_border, fmt::format("SK_{}.png", colour));
}

void HomeCardLayer::setElement(quorvel::Element element)
{
    CardResourceUtil::showElement(m_element, element);
}

void HomeCardLayer::setProfession(quorvel::Profession profession)
{
    CardResourceUtil::showProfession(m_profession, profession);
}

void HomeCardLayer::setEnable(bool enabled)
{
    for (Sprite* part : {m_picture, m_border, m_profession, m_element, m_star})
        FilterUtil::showGray(part, !enabled);
}

void HomeCardLayer::showDebrisMask()
{
    constexpr int kMaskZOrder = 100;
    if (m_debrisMask)
        return;
    // The mask is a child of the thumbnail and takes the picture's position once, here; it does
    // not follow a later move of the picture.
    m_debrisMask = Sprite::create("allinternal/common/mix_debris_mask_narrow.png");
    m_debrisMask->setPosition(m_picture->position());
    addChild(m_debrisMask, kMaskZOrder);
}

void HomeCardLayer::showTeam(std::span<const qv_proto::CardMiniInfo> team, Node& holder, int firstTag)
{
    constexpr int kThumbnails = 5;
    std::array<Ref<HomeCardLayer>, kThumbnails> row;
    for (int i = 0; i < kThumbnails; ++i)
        row[i] = holder.childByTag<HomeCardLayer>(firstTag + i);
    showTeam(team, row);
}

void HomeCardLayer::showTeam(std::span<const qv_proto::CardMiniInfo> team,
                             std::span<const engine::Ref<HomeCardLayer>> row)
{
    std::size_t shown = 0;
    for (const qv_proto::CardMiniInfo& mini : team) {
        // Empty slots do not use up a thumbnail: for the ids 7, 0, 9 the third card goes to the
        // second thumbnail. Cards beyond the row are dropped.
        if (mini.ptt_id == 0 || shown >= row.size())
            continue;
        // The place is counted before the null test, so a missing thumbnail uses up its card and
        // the later cards keep their places.
        HomeCardLayer* thumbnail = row[shown++];
        if (!thumbnail)
            continue;
        const auto card = make<CardVO>();
        const bool known = RankProxy::setCardVoByCard(mini, *card);
        thumbnail->setVisible(known);
        if (!known)
            continue;
        // The order matters: setData() reads m_showGrowth as it starts the fades, and hides the
        // level box, which is therefore shown after it.
        thumbnail->m_showGrowth = false;
        thumbnail->setData(card);
        thumbnail->setLevelVisible(true);
    }
    for (; shown < row.size(); ++shown)
        if (row[shown])
            row[shown]->setVisible(false);
}
