/*
 * Connects a row's five thumbnails to taps and fills them, at once through show() or later through
 * showWhenUnfolded() and showPending(). watch() has to come first, since it finds the thumbnails
 * that the others use. The player and line-up for view() are set apart from the cards shown.
 */
#include "Common/UI/Cards/RowTeam.h"

#include "Common/UI/Cards/HomeCardLayer.h"
#include "Common/UI/ClickHandle.h"
#include "Common/UI/QActions.h"
#include "Friend/Model/FriendProxy.h"
#include "engine/render/TextureCache.h"
#include "net/service/NetRequest.h"
#include "proto/equipment.h"

using namespace engine;

namespace {

/// Ahead of the row, whose own touch folds and unfolds it.
constexpr int kThumbnailPriority = -2;
constexpr float kFoldSeconds = 0.2f;

} // namespace

void RowTeam::watch(Node& team, Node& row, ClickDelegate& listener, int firstTag)
{
    for (int i = 0; i < kThumbnails; ++i) {
        // A tag without a HomeCardLayer leaves null here, which showTeam() and shownThumbnails()
        // pass over.
        m_cards[i] = dynamic_cast<HomeCardLayer*>(team.childByTag(firstTag + i));
        if (!m_cards[i])
            continue;
        const auto watcher = ClickHandle::create(m_cards[i], &listener);
        watcher->setTouchPriority(kThumbnailPriority);
        watcher->setSwallowsTouches(true);
        row.addChild(watcher);
    }
}

void RowTeam::show(std::span<const qv_proto::CardMiniInfo> cards)
{
    // A team shown now replaces one still waiting, so a later showPending() does nothing.
    m_pending.reset();
    if (std::ranges::count_if(cards, [](const auto& card) { return card.ptt_id != 0; }) > kThumbnails)
        logError("Error cards number bigger than 5!");
    HomeCardLayer::showTeam(cards, m_cards);
}

void RowTeam::showWhenUnfolded(std::span<const qv_proto::CardMiniInfo> cards, Object* owner)
{
    m_pending.emplace(cards.begin(), cards.end());
    std::vector<std::string> pictures;
    // Takes the same cards that show() will: the first five whose id is not 0.
    for (const auto& card : cards)
        if (card.ptt_id != 0 && std::ssize(pictures) < kThumbnails)
            pictures.push_back(HomeCardLayer::pictureFile(card.ptt_id));
    TextureCache::instance().decodeAhead(pictures, owner);
}

void RowTeam::showPending()
{
    if (!m_pending)
        return;
    // Moved out first, because show() resets m_pending and would otherwise destroy the cards that
    // its span refers to.
    const auto cards = std::move(*m_pending);
    show(cards);
}

void RowTeam::setPlayer(std::uint64_t actorId, std::span<const qv_proto::CardMiniInfo> lineup)
{
    m_actorId = actorId;
    m_lineup.assign(lineup.begin(), lineup.end());
}

void RowTeam::view()
{
    m_viewing.send<qv_proto::GetActorArmInfoReq, qv_proto::GetActorArmInfoAck>([this] {
        // The team is handed over before the request leaves, so it is in place when the reply
        // arrives.
        proxy<FriendProxy>().setArmTeam(m_lineup);
        return NetRequest::sendGetActorArmInfoReq(m_actorId);
    });
}

int RowTeam::shownThumbnails() const
{
    // Cards that no table knows are hidden and so not counted.
    return static_cast<int>(std::ranges::count_if(m_cards, [](const auto& card) { return card && card->isVisible(); }));
}

void RowTeam::unfold(Node& part, bool animated)
{
    part.setVisible(true);
    if (animated) {
        part.stopAllActions();
        part.runAction(QFadeIn::create(kFoldSeconds));
    } else {
        QFadeIn::setOpacity(&part, Node::kOpaque);
    }
}

void RowTeam::fold(Node& part, bool animated)
{
    if (animated) {
        part.stopAllActions();
        part.runAction(QFadeOut::create(kFoldSeconds));
    } else {
        // Leaves the part both hidden and at opacity 0; unfold() sets both again.
        part.setVisible(false);
        QFadeIn::setOpacity(&part, 0);
    }
}
