#include "Fight/Controller/BattleFiller.h"

#include "Baal/Model/BaalProxy.h"
#include "Common/Data/CardSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Fight/FightNotifications.h"
#include "Main/Game.h"
#include "Main/Model/ConfigProxy.h"
#include "Main/Model/PlayerProxy.h"
#include "proto/combat.h"

using namespace engine;
using namespace qv_proto;

namespace {

/// The world boss stands at the middle of the top side, always as this card, and casts with this action.
constexpr int kBossTemplate = 1062;
constexpr int kBossSkillAction = 40;
/// What the world boss's side has in place of a hero.
constexpr int kBossHeroHp = 1'000'000;

void fillHero(const CombatPlayer& record, PlayerVO& hero, bool takesId = true, bool takesLevel = true)
{
    if (takesLevel)
        hero.setLv(record.level);
    if (takesId)
        hero.m_actorId = record.leader_id;
    hero.m_hpNow = record.hp_now;
    hero.m_hpMax = record.hp_max;
}

/// The growth stage of the card at a position of the player's side, and whether it is lent.
std::pair<int, bool> ownGrowth(const CombatRecord& record, int pos, const BattleKind& kind)
{
    if (const CardVO* owned = proxy<PlayerProxy>().getCardVO(record.cards[pos].id))
        return {owned->m_growth, false};
    if (kind.lentCard)
        return {kind.lentCard->m_growth, true};
    const bool recordHasIt = kind.unheldTakeRecordGrowth && pos < std::ssize(record.growth);
    return {recordHasIt ? record.growth[pos] : 0, false};
}

/// A card of the kind's definition, at its growth stage; null if it has none.
Ref<CardVO> definedCard(const CombatRecord& record, const BattleKind& kind, int pos)
{
    const CombatCard& entry = record.cards[pos];
    const CardInfo* info = kind.definition(entry.ptt_id, pos);
    if (!info)
        return nullptr;
    const auto card = make<CardVO>();
    if (!kind.takesGrowth)
        card->m_growth = 0;
    else if (kind.playerAttacks && BattlePos::isOwnSide(pos))
        std::tie(card->m_growth, card->m_isReinforcement) = ownGrowth(record, pos, kind);
    else if (pos < std::ssize(record.growth))
        card->m_growth = record.growth[pos];
    card->initWithCardInfo(info);
    return card;
}

/// Null for an empty position and for a card that the kind knows no definition of.
Ref<CardVO> battleCard(const CombatRecord& record, const BattleKind& kind, int pos)
{
    const CombatCard& entry = record.cards[pos];
    if (entry.id == 0 || entry.ptt_id <= 0)
        return nullptr;
    const auto card =
        kind.monster && !BattlePos::isOwnSide(pos) ? kind.monster(entry.ptt_id) : definedCard(record, kind, pos);
    if (!card) {
        logError("A card of template {} at position {} is left out of the fight: it has no definition", +entry.ptt_id,
                 pos);
        return nullptr;
    }
    card->m_cardId = entry.id;
    card->m_hp = entry.hp_max;
    card->m_curHp = entry.hp_now;
    card->m_anger = entry.anger;
    card->m_battlePos = pos;
    return card;
}

void fillCards(const CombatRecord& record, const BattleKind& kind, RoundProxy& round)
{
    const int positions = std::min<int>(std::ssize(record.cards), 2 * BattlePos::kCardsPerSide);
    for (int pos = 0; pos < positions; ++pos)
        if (const auto card = battleCard(record, kind, pos))
            (BattlePos::isOwnSide(pos) ? round.m_selfCards : round.m_enemyCards).push_back(card);
    logDebug("initPlayerDATA READY");
}

void fillRounds(const CombatRecord& record, const BattleKind& kind, RoundProxy& round)
{
    for (const SkillResult& result : record.results) {
        if (result.round == 0)
            continue;
        RoundVO& made = round.m_roundList.emplace_back(RoundVO::create(result, round.m_attackPlayer.m_actorId));
        if (kind.adjustRound)
            kind.adjustRound(made);
        round.m_diedPositions.insert(round.m_diedPositions.end(), made.m_diedPosList.begin(), made.m_diedPosList.end());
    }
}

} // namespace

CombatRecord CombatRecord::of(const CombatFlow& flow)
{
    CombatRecord record;
    record.attacker = &flow.atk_player;
    record.defender = &flow.def_player;
    record.cards = flow.each_cards();
    record.growth = std::span<const std::uint8_t>(flow.cards_grow).first(record.cards.size());
    record.results = flow.each_skill_results();
    return record;
}

const CardInfo* BattleKind::cardOrMonster(int templateId, int)
{
    const auto& config = proxy<ConfigProxy>();
    if (const CardInfo* info = config.cardInfo(templateId))
        return info;
    const auto* monster = configRow<qv_res::MonsterCard>(templateId);
    return monster ? config.cardInfo(monster->cardId) : nullptr;
}

BattleKind BattleKind::ofPlayer(FightType type)
{
    BattleKind kind;
    kind.type = type;
    kind.attacker = proxy<PlayerProxy>().player();
    return kind;
}

BattleKind BattleKind::guildDungeon(const CombatPlayer& defender)
{
    BattleKind kind = ofPlayer(FightType::GuildDungeon);
    kind.attackerTakesId = kind.attackerTakesLevel = false;
    kind.takesGrowth = false;
    if (const auto* role = configRow<qv_res::GuildDungeonMonsterRole>(static_cast<std::int32_t>(defender.leader_id))) {
        kind.defender.m_name = ombrel_kbr::textOf(role->name);
        kind.defender.m_avatar = role->avatar;
    }
    kind.definition = [](int templateId, int) -> const CardInfo* {
        const auto& config = proxy<ConfigProxy>();
        if (const CardInfo* info = config.cardInfo(templateId))
            return info;
        const auto* monster = configRow<qv_res::GuildDungeonMonsterCard>(templateId);
        return monster ? config.cardInfo(monster->ptt_id) : nullptr;
    };
    return kind;
}

BattleKind BattleKind::worldBoss()
{
    BattleKind kind = ofPlayer(FightType::WorldBoss);
    kind.attackerTakesLevel = false;
    kind.defender.setLv(1);
    kind.defender.m_actorId = 1;
    kind.defender.m_hpNow = kind.defender.m_hpMax = kBossHeroHp;
    kind.definition = [](int templateId, int pos) {
        return proxy<ConfigProxy>().cardInfo(pos == BattlePos::kEnemyMiddle ? kBossTemplate : templateId);
    };
    kind.adjustRound = [](RoundVO& round) {
        if (round.m_casterPos == BattlePos::kEnemyMiddle)
            round.m_skillActionId = kBossSkillAction;
    };
    return kind;
}

BattleKind BattleKind::baal(int baalTemplateId)
{
    BattleKind kind = ofPlayer(FightType::Baal);
    if (const auto* row = configRow<qv_res::BaalList>(baalTemplateId)) {
        kind.defender.m_avatar = row->sourceID;
        if (const auto* image = configTable<qv_res::CharacterImage>().find(row->sourceID))
            kind.defender.m_name = ombrel_kbr::textOf(image->name);
    } else {
        kind.placesCards = false;
    }
    kind.monster = [](int templateId) { return BaalProxy::getCardVoByBaalCard(templateId, 0, 1); };
    return kind;
}

bool BattleKind::nameMonsterDefender(std::uint64_t actorId)
{
    const auto* leader = configRow<qv_res::MonsterCharacter>(static_cast<std::int32_t>(actorId));
    if (!leader)
        return false;
    defender.m_name = ombrel_kbr::textOf(leader->name);
    defender.m_avatar = static_cast<int>(leader->imageId);
    return true;
}

void fillBattle(const CombatRecord& record, const BattleKind& kind)
{
    auto& round = proxy<RoundProxy>();
    // A playback that is still going gives way, and nothing of its fight stays.
    mvc::send(ModuleNames::FIGHT, FightNotifications::FIGHT_CLEAR_ROUND);
    round.m_diedPositions.clear();

    round.m_fightType = kind.type;
    round.m_attackPlayer = kind.attacker;
    round.m_defendPlayer = kind.defender;
    if (record.attacker)
        fillHero(*record.attacker, round.m_attackPlayer, kind.attackerTakesId, kind.attackerTakesLevel);
    if (record.defender)
        fillHero(*record.defender, round.m_defendPlayer);
    if (kind.placesCards)
        fillCards(record, kind, round);
    fillRounds(record, kind, round);
    round.m_isWin = kind.won;
    if (!kind.inWaves)
        round.m_currentWave = round.m_waveCount = 1;
}

void refillOwnCards(std::span<const qv_proto::CombatCard> cards, const BattleKind& kind)
{
    auto& round = proxy<RoundProxy>();
    round.m_selfCards.clear();
    CombatRecord record;
    record.cards = cards.first(std::min<std::size_t>(cards.size(), BattlePos::kCardsPerSide));
    fillCards(record, kind, round);
}
