/*
 * Keeps the player's formation as a local model, answers questions about it and sends the requests
 * that change it. A request method works on a copy of the team, notes in the shared state what it
 * asked for and sends the copy, so the model itself stays as it was until `addTeamCard`,
 * `addFurnaceCard` or `setReinforcement` is called. Swap, pick and restore share one deadline,
 * which lets a single team request run at a time. Speed ranks, cheer bonuses and unlock hints are
 * stored results: their methods have to run again after the cards, the mask or the level change.
 */
#include "Tactic/Model/TacticProxy.h"

#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Find.h"
#include "Common/Util/Saturate.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "engine/base/Clock.h"
#include "net/service/NetRequest.h"

#include <bit>

namespace {

bool isTeamSlot(int slot)
{
    return slot >= 0 && slot < TacticProxy::kTeamSize;
}

auto hasCardId(std::uint64_t cardId)
{
    // The null check keeps empty cheer slots from being read, so a search for id 0 does not match
    // them.
    return [cardId](const CardVO* card) { return card && card->m_cardId == cardId; };
}

/// A little more than the connection waits for a reply, which counts from when it writes the request.
std::int64_t replyDueMs()
{
    constexpr int kPatienceMs = NetRequest::kReplyWaitMs + 200;
    return engine::Clock::instance().steadyMs() + kPatienceMs;
}

bool isBefore(std::int64_t dueMs)
{
    return engine::Clock::instance().steadyMs() < dueMs;
}

std::vector<CardVO*> fastestFirst(std::vector<CardVO*> cards)
{
    // The sort is stable, so equal speeds stay in slot order: speeds 50, 70, 50 in slots 0 to 2
    // come out as slots 1, 0, 2.
    std::ranges::stable_sort(cards, std::greater{}, &CardVO::m_speed);
    return cards;
}

} // namespace

int ReinforcementVO::restLeft() const
{
    return static_cast<int>(std::max<std::time_t>(cdEnd - engine::Clock::instance().now(), 0));
}

CardVO* TacticProxy::getTeamCardVO(int slot) const
{
    return isTeamSlot(slot) ? getTeamCardVO(m_teamCardIds[slot]) : nullptr;
}

CardVO* TacticProxy::getTeamCardVO(std::uint64_t cardId) const
{
    // Empty slots hold 0, so without the first test id 0 would count as a member of any team with
    // a gap.
    const bool isInTeam = cardId != 0 && std::ranges::count(m_teamCardIds, cardId) > 0;
    return isInTeam ? proxy<PlayerProxy>().getCardVO(cardId) : nullptr;
}

std::vector<CardVO*> TacticProxy::teamCards() const
{
    std::vector<CardVO*> cards;
    // Gaps are skipped, so an index into the result is not a slot: with cards in slots 0 and 2
    // only, index 1 is the card of slot 2.
    for (const std::uint64_t cardId : m_teamCardIds) {
        if (CardVO* card = getTeamCardVO(cardId))
            cards.push_back(card);
    }
    return cards;
}

std::vector<CardVO*> TacticProxy::fightingCards() const
{
    std::vector<CardVO*> cards = teamCards();
    // The reference replaces the entry in this local list; the team's slots keep the id of the
    // player's own card.
    for (CardVO*& card : cards) {
        if (card->m_reinforcement)
            card = card->m_reinforcement;
    }
    return cards;
}

int TacticProxy::getTeamCount() const
{
    return kTeamSize - static_cast<int>(std::ranges::count(m_teamCardIds, 0u));
}

void TacticProxy::addTeamCard(int slot, std::uint64_t cardId)
{
    if (!isTeamSlot(slot))
        return;
    // The id has to be stored first, because the lookup by slot below reads it.
    m_teamCardIds[slot] = cardId;
    if (CardVO* card = getTeamCardVO(slot)) {
        card->m_isInTeam = true;
        card->m_teamSlot = slot;
    }
}

int TacticProxy::getCurrentCanUseTacticCount() const
{
    constexpr int kSpareSlots = 2;
    // Five opened slots give 3, so `isOpenNewTactic` holds for a team of up to two cards. With
    // fewer than two opened the result is negative, which that comparison also takes as no room.
    return m_openedCount - kSpareSlots;
}

void TacticProxy::refreshUnlock()
{
    if (!configRow<qv_res::TacticUnlock>(playerLevel()))
        return;
    // The count must be set before `findNextUnlockLevel`, which compares against it. A mask of
    // binary 10111 gives 4 and leaves slot 3 locked; the cap keeps bits beyond the seven slots
    // from raising the count above the team size.
    m_openedCount = std::min(std::popcount(m_openedMask), kTeamSize);
    findNextUnlockLevel(playerLevel());
    for (int slot = 0; slot < kTeamSize; ++slot) {
        TacticLockVO& lock = m_lockStates[slot];
        if (const auto* row = configTable<TacticUnlockLevelConfManager>().find(slot)) {
            lock.levelNeed = row->nextUnlockLevel;
            lock.friendNeed = row->nextUnlockFriend;
        }
        lock.state = m_openedMask >> slot & 1 ? TacticLockState::Opened : TacticLockState::Locked;
    }
}

/// Friends open slots ahead of their level, so the levels whose slots are open already are passed over.
void TacticProxy::findNextUnlockLevel(int playerLevel)
{
    // With four slots open at level 10, a row for 10 that unlocks three is passed over, and if the
    // row for 11 unlocks four, its next level is the one kept.
    for (int level = playerLevel; const auto* row = configTable<qv_res::TacticUnlock>().find(level); ++level) {
        m_nextUnlockLevel = row->nextUnlockLevel;
        if (TacticUnlockConfManager::getUnlockCount(row) >= m_openedCount)
            return;
    }
    // Reached when the rows end before one covers the opened count; the hint then lies one above
    // the level that the last row names.
    ++m_nextUnlockLevel;
}

const qv_proto::CardGS* TacticProxy::getCardbyId(std::uint64_t cardId) const
{
    return findIf(m_gearScore.each_team_card_gs(), [&](const auto& score) { return score.card_rid == cardId; });
}

void TacticProxy::calcTeamSpeedNum()
{
    int rank = 0;
    for (CardVO* card : fastestFirst(fightingCards()))
        card->m_speedRank = ++rank;
}

std::vector<CardVO*> TacticProxy::getTeamCardVosBySpeed() const
{
    return fastestFirst(teamCards());
}

bool TacticProxy::isAwaitingTeam() const
{
    return isBefore(m_teamReplyDueMs);
}

bool TacticProxy::beginTeamRequest(TeamRequest kind)
{
    // A refusal changes nothing, so the notes of the request in flight survive. The deadline also
    // runs out by itself, without a reply.
    if (isAwaitingTeam())
        return false;
    m_teamReplyDueMs = replyDueMs();
    m_exchangePending = kind;
    return true;
}

void TacticProxy::exchangeTacticFull(int slotA, int slotB)
{
    // The slots are tested before `beginTeamRequest`, which starts the deadline; the other way
    // round, a bad slot would block team requests without anything being sent.
    if (!isTeamSlot(slotA) || !isTeamSlot(slotB) || !beginTeamRequest(TeamRequest::Swap))
        return;
    TeamIds team = m_teamCardIds;
    std::swap(team[slotA], team[slotB]);
    m_exchangeSlots = {slotA, slotB};
    NetRequest::sendDungeonTeamsetRequset(team);
}

void TacticProxy::replaceTeamCard(int slot, std::uint64_t incomingId)
{
    if (!isTeamSlot(slot) || !beginTeamRequest(TeamRequest::Pick))
        return;
    m_pickedSlot = slot;
    m_pickedCardId = incomingId;
    TeamIds team = m_teamCardIds;
    team[slot] = incomingId;
    // A cheering card changes two lists at once, so team and cheer cards go out in one request.
    if (isInFurnace(incomingId))
        replaceTeamFromFurnace(team, m_teamCardIds[slot], incomingId);
    else
        NetRequest::sendDungeonTeamsetRequset(team);
}

void TacticProxy::restoreTeam(bool withCheer)
{
    if (m_exchangePending == TeamRequest::Restore) {
        engine::logWarning("The team sent again has had no reply either; the next login shows what the server holds");
        m_teamReplyDueMs = 0;
        return;
    }
    // The connection has given up on the request that had no reply, so it takes this one at once.
    m_teamReplyDueMs = 0;
    // This starts a new deadline only because the old one was just cleared; that one runs 200 ms
    // longer than the connection waits and could still refuse the call.
    beginTeamRequest(TeamRequest::Restore);
    if (withCheer)
        NetRequest::sendFullFormationRequset(m_teamCardIds, cheerCardIds(), m_leaderCardId);
    else
        NetRequest::sendDungeonTeamsetRequset(m_teamCardIds);
}

void TacticProxy::replaceTeamFromFurnace(const TeamIds& team, std::uint64_t outgoingId, std::uint64_t incomingId)
{
    CheerIds cheer = cheerCardIds();
    // If card 42 cheers and replaces card 11 in the team, 11 takes over the cheer slot of 42. An
    // empty team slot passes 0 here, which empties that cheer slot.
    std::ranges::replace(cheer, incomingId, outgoingId);
    // A leader that leaves the team hands the lead to the card that takes its place.
    m_leaderToSend = m_leaderCardId == outgoingId ? incomingId : m_leaderCardId;
    NetRequest::sendFullFormationRequset(team, cheer, m_leaderToSend);
}

void TacticProxy::requestReinforcement(const ReinforcementVO& offer, std::uint64_t replacedCardId)
{
    m_reinforcementChoice = offer;
    m_cardToReinforce = replacedCardId;
    NetRequest::sendSetReinforcementReq(offer.ownerRid, replacedCardId);
}

void TacticProxy::requestDominance(int skillId)
{
    if (isBefore(m_dominanceReplyDueMs))
        return;
    m_dominanceReplyDueMs = replyDueMs();
    m_pendingDominance = skillId;
    NetRequest::sendSetDominanceSkillReq(skillId);
}

int TacticProxy::getFurnaceCount() const
{
    return kCheerCapacity - static_cast<int>(std::ranges::count(cheerCardIds(), 0u));
}

int TacticProxy::getFurnaceIndex(std::uint64_t cardId) const
{
    return indexIf(m_cheerCards, hasCardId(cardId)).value_or(-1);
}

TacticProxy::CheerIds TacticProxy::cheerCardIds() const
{
    CheerIds ids{};
    std::ranges::transform(m_cheerCards, ids.begin(), [](const CardVO* card) { return card ? card->m_cardId : 0; });
    return ids;
}

void TacticProxy::addFurnaceCard(int slot, CardVO* card)
{
    if (slot < 0 || slot >= kCheerCapacity)
        return;
    // The slot is overwritten before the check, so the old card keeps its mark only if it also
    // stands in another slot. That lets two calls swap cards 1 and 2: the first puts 2 into the
    // slot of 1, and the second, replacing 2 in its old slot, still finds it in the new one.
    if (CardVO* previous = std::exchange(m_cheerCards[slot], card))
        previous->m_isFurnace = isInFurnace(previous->m_cardId);
    if (card)
        card->m_isFurnace = true;
}

void TacticProxy::calcFurnaceBuff()
{
    const auto [hp, attack, defence, speed] = cheerSums();
    // The sum is divided, not each card's share, so less is lost to rounding: two cards with 30 hp
    // give 60 / 20 = 3, not 1 + 1.
    m_cheerBuffHp = hp / kCheerShareDivisor;
    m_cheerBuffAttack = attack / kCheerShareDivisor;
    m_cheerBuffDefence = defence / kCheerShareDivisor;
    m_cheerBuffSpeed = speed / kCheerShareDivisor;
}

CardRules::Stats TacticProxy::cheerSums() const
{
    CardRules::Stats sums{};
    for (const CardVO* card : m_cheerCards) {
        // The addition runs in 64 bits, so it cannot overflow before `saturate` limits the result.
        if (card)
            std::ranges::transform(sums, CardRules::statsOf(*card), sums.begin(),
                                   [](std::int64_t sum, int value) { return saturate(sum + value); });
    }
    return sums;
}

int TacticProxy::getFurnaceUnlockCount()
{
    return getFurnaceUnlockNum(playerLevel());
}

int TacticProxy::getFurnaceUnlockNum(int level)
{
    const auto* row = configTable<qv_res::TacticUnlock>().find(level);
    return row ? row->furnaceCount : 0;
}

int TacticProxy::getFurnaceUnlockLevel(int count)
{
    // The count must match a row exactly; one that the table skips gives 0.
    const auto* row =
        configTable<qv_res::TacticUnlock>().findFirst([&](const auto& each) { return each.furnaceCount == count; });
    return row ? row->level : 0;
}

bool TacticProxy::hasLinkCard(int templateId) const
{
    const auto isOfTemplate = [&](const CardVO* card) { return card && card->m_pttId == templateId; };
    // A lent card counts here in place of the team card that it stands in for.
    return std::ranges::any_of(fightingCards(), isOfTemplate) || std::ranges::any_of(m_cheerCards, isOfTemplate);
}

bool TacticProxy::isInbornActive(const qv_res::Inborn& talent, const CardVO* card) const
{
    if (!card || card->m_level < talent.level || !(getTeamCardVO(card->m_cardId) || isInFurnace(card->m_cardId)))
        return false;
    // A link of 0 asks for nothing, so a talent whose links are all 0 depends only on the card's
    // level and place.
    return std::ranges::all_of(talent.each_linkId(), [this](int linked) { return linked == 0 || hasLinkCard(linked); });
}

void TacticProxy::addReinforcement(const qv_proto::ReinforcementStruct& record)
{
    if (record.card_owner_rid == 0)
        return;
    ReinforcementVO lent;
    lent.ownerRid = record.card_owner_rid;
    lent.card = PlayerProxy::createCardVo(record.card_ptt_id, 0, record.card_level, record.card_grow);
    setReinforcement(std::move(lent), record.replace_card_rid);
}

void TacticProxy::setReinforcement(ReinforcementVO reinforcement, std::uint64_t replacedCardId)
{
    for (CardVO* card : proxy<PlayerProxy>().cards())
        card->m_reinforcement = nullptr;
    m_reinforcement = std::move(reinforcement);
    CardVO* replaced = getTeamCardVO(replacedCardId);
    if (!replaced || !m_reinforcement.card)
        return;
    replaced->m_reinforcement = m_reinforcement.card;
    m_reinforcement.card->m_isReinforcement = true;
}

const ReinforcementVO* TacticProxy::getMaxAvailableReinforce() const
{
    // The first match is the best only while the list is sorted best first, as
    // `sortReinforcementListFun` orders it.
    return findIf(m_reinforcements, [](const ReinforcementVO& offer) { return offer.restLeft() == 0; });
}

void TacticProxy::setAutoSelectReinforce()
{
    const ReinforcementVO* best = getMaxAvailableReinforce();
    if (!best)
        return;
    m_autoReinforcement = *best;
    // The card is copied so that giving it slot 7, one past the team's last, leaves the offer in
    // the list unchanged.
    m_autoReinforcement.card = engine::make<CardVO>(*best->card);
    m_autoReinforcement.card->m_teamSlot = kReinforcementSlot;
}

CardVO* TacticProxy::reinforcedCard() const
{
    const auto cards = teamCards();
    const auto found = std::ranges::find_if(cards, [](const CardVO* card) { return card->m_reinforcement.get(); });
    return found != cards.end() ? *found : nullptr;
}

bool TacticProxy::sortReinforcementListFun(const ReinforcementVO& a, const ReinforcementVO& b)
{
    // Stars decide before level: five stars at level 10 come before four stars at level 80. Equal
    // offers compare false, as a standard sort requires. Both cards must exist.
    return std::tie(a.card->m_star, a.card->m_level) > std::tie(b.card->m_star, b.card->m_level);
}

const DominanceSkillVO* TacticProxy::getDominanceSkillVo(int skillId) const
{
    return findIf(m_dominanceSkills, [&](const DominanceSkillVO& skill) { return skill.m_skillId == skillId; });
}

void TacticProxy::clearDominance()
{
    m_dominanceSkills.clear();
    m_activeDominance = 0;
}
