// How the war's map follows the periodic state of the field.

#include "Common/UI/SequenceSprite.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "NationFight/View/Component/GameMap.h"
#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/PictureActions.h"
#include "proto/nation_fight.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <iterator>
#include <numeric>
#include <span>
#include <unordered_map>

using namespace engine;

namespace {

constexpr float kPlateScale = 0.75f;
constexpr float kFullHp = 10;
constexpr int kFightFps = 18, kFightFrames = 3;
constexpr float kFightScale = 0.4f;
constexpr int kHighlightFps = 40, kHighlightFrames = 40;
constexpr const char* kHighlightPictures = "effects/quest_selected/PIC_%02d.png";
constexpr const char* kOwnMark = "UI/nation/own_mark.png";
const Vec2 kHighlightPlace{50, 0};
constexpr float kHighlightScale = 1.5f;
constexpr int kFightZ = 11;

Vec2 pointOf(const qv_proto::POINT& point)
{
    return {point.x, point.y};
}

Vec2 vec(const WarPoint& point)
{
    return {point.x, point.y};
}

/// The height of a fight's effect above the middle of its pair: the more level the two stand, the higher.
float effectLift(float dy)
{
    for (const auto& [over, lift] :
         std::initializer_list<std::pair<float, float>>{{50, 0}, {40, 10}, {30, 20}, {20, 30}, {10, 40}})
        if (dy > over)
            return lift;
    return 50;
}

} // namespace

std::vector<std::string> GameMap::ownUnitPictures()
{
    std::vector<std::string> files{kOwnMark};
    std::ranges::move(SequenceSprite::pictureFiles(kHighlightPictures, kHighlightFrames), std::back_inserter(files));
    return files;
}

std::uint8_t GameMap::nationOf(std::uint64_t id) const
{
    const auto found = m_known.find(id);
    return found == m_known.end() ? 0 : found->second.nation;
}

void GameMap::takeNames()
{
    // Only the answers that came since they were last read: a state brings none, and answers a few at a time. The units
    // are told only of what changed, since they lie all over memory.
    const auto& war = proxy<NationFightProxy>();
    const std::optional<std::uint64_t> since = std::exchange(m_namesTakenAt, war.extraInfoEdition());
    if (since == m_namesTakenAt)
        return;
    if (!since) {
        for (const auto& [id, info] : war.extraInfos())
            takeName(id, info);
        return;
    }
    for (const std::uint64_t id : war.answeredSince(*since))
        if (const PlayerNameNationInfo* info = war.extraInfo(id))
            takeName(id, *info);
}

void GameMap::takeName(std::uint64_t id, const PlayerNameNationInfo& info)
{
    Known& known = m_known[id];
    const bool renamed = known.name != info.name;
    if (!renamed && known.nation == info.nation)
        return;
    if (renamed)
        known.name = info.name;
    known.nation = info.nation;
    if (const auto unit = m_units.find(id); unit != m_units.end()) {
        unit->second.nation = info.nation;
        unit->second.nameGiven = unit->second.nameGiven && !renamed;
    }
}

GameMap::MapUnit& GameMap::addUnit(std::uint64_t id, Vec2 pos, const Rect& view)
{
    MapUnit& unit = m_units[id];
    m_unitOrderStale = true;
    // Another's plate is read in the frames after, those in sight first: until then it shows nothing, as it does until
    // its unit's name is known, which comes later still for most.
    auto& kept = m_kept.plates;
    const auto own = id == PlayerProxy::ACTOR_ID ? kept.end() : kept.find(id);
    if (own != kept.end()) {
        unit.role = std::move(own->second);
        kept.erase(own);
    } else if (id != PlayerProxy::ACTOR_ID && !m_sparePlates.empty()) {
        unit.role = std::move(m_sparePlates.back());
        m_sparePlates.pop_back();
    } else if (id != PlayerProxy::ACTOR_ID && !kept.empty()) {
        unit.role = std::move(kept.begin()->second);
        kept.erase(kept.begin());
        unit.role->forget();
    } else {
        unit.role = id == PlayerProxy::ACTOR_ID ? PlayerRole::Create() : PlayerRole::CreateUnread();
    }
    if (!unit.role)
        unit.role = make<PlayerRole>();
    if (!unit.role->isRead())
        m_unreadPlates.push_back(unit.role);
    // A layer is placed by its corner unless told otherwise: the plate's middle stands on the unit.
    unit.role->setAnchorIgnored(false);
    unit.role->setAnchor({0.5f, 0.5f});
    unit.role->setPosition(pos);
    unit.role->setScale(kPlateScale);
    unit.role->setNameShown(false);
    unit.nameShown = false;
    // A plate given on is still on the stage, and lies on top of those of its order as one that joins would.
    if (const int order = id == PlayerProxy::ACTOR_ID ? 10 : 9; unit.role->parent() == m_unitsNode)
        unit.role->setZOrder(order);
    else
        m_unitsNode->addChild(unit.role, order);
    unit.facingLeft = true;
    // Off the view its pictures wait unmade, until it comes into view.
    unit.onScreen = inArea(view, pos);
    unit.near = inArea(picturesArea(view), pos);
    setRoleVisible(unit, unit.roleVisible);
    unit.hpFrame.place(m_frameBatch);
    unit.cardHp.place(m_cardBarBatch);
    unit.avatarHp.place(m_avatarBarBatch);
    unit.walkLeft.place(m_walkLeftBatch);
    unit.walkRight.place(m_walkRightBatch);
    if (unit.onScreen) {
        makePictures(unit, pos);
        startWalking(unit);
    }

    if (id == PlayerProxy::ACTOR_ID) {
        m_selfRole = unit.role;
        unit.role->setNameColor(PlayerRole::kGreen);
        auto highlight = SequenceSprite::create(kHighlightFps, kHighlightFrames, kHighlightPictures);
        highlight->openBlend(false);
        highlight->m_isLoop = true;
        highlight->setAnchor({0.5f, 0.5f});
        highlight->setPosition(kHighlightPlace);
        highlight->setScale(kHighlightScale);
        unit.role->addChild(highlight);
        highlight->play();
        unit.role->setHighlight(highlight);
        unit.role->showAsOwn();
    }
    return unit;
}

void GameMap::checkDeath(std::uint64_t id, const MapUnit& unit)
{
    const bool alive = unit.avatarHpValue != 0 && unit.cardTotalHp != 0;
    if (id != PlayerProxy::ACTOR_ID) {
        if (!alive)
            deletePlayer(id);
        return;
    }
    if (alive) {
        m_deathCountdownArmed = true;
        return;
    }
    deletePlayer(id);
    if (std::exchange(m_deathCountdownArmed, false)) {
        proxy<PlayerProxy>().m_nfDeathTime = Clock::instance().nowMs();
        mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::COUNT_DOWN_DEAD);
    }
}

void GameMap::takePlayer(const qv_proto::PlayerMiniInfo& player, const TableEntry& entry, MapUnit* onMap,
                         const Rect& view)
{
    const std::uint64_t id = player.player_id;
    const Vec2 pos = pointOf(player.pos), dest = pointOf(player.target_pos);
    const bool alive = player.avatar_hp != 0 && player.card_total_hp != 0;
    if (!onMap && !alive) {
        // A fallen unit that the map does not show needs no plate to take away again.
        if (id == PlayerProxy::ACTOR_ID && std::exchange(m_deathCountdownArmed, false)) {
            proxy<PlayerProxy>().m_nfDeathTime = Clock::instance().nowMs();
            mvc::send(ModuleNames::NATION_FIGHT, NationFightNotifications::COUNT_DOWN_DEAD);
        }
        return;
    }
    MapUnit& unit = onMap ? *onMap : addUnit(id, pos, view);
    if (!onMap) {
        unit.nation = nationOf(id);
        takeEntry(unit, entry);
        if (unit.onScreen)
            m_arrivalsInView.push_back(id);
    }
    unit.reportedPosition = pos;
    unit.reportedTarget = dest;
    unit.pendingWalk = MapUnit::Walk{dest, calculate_distance(pos, dest) / kWalkSpeed};
    if (!unit.shown) {
        unit.role->setPosition(pos);
        placePictures(unit, pos);
    }
    unit.avatarHpValue = player.avatar_hp;
    unit.cardTotalHp = player.card_total_hp;
    // An enemy that has moved shows or not as the culling and `showNearEnemies` find it, a few frames later: shown
    // here first, the pictures of each one kept out of sight would be shown and hidden again in every state. One that
    // comes waits for them unseen.
    if (alive && (unit.nation == m_ownNation || !unit.moved))
        show(unit);
    else if (!onMap)
        hide(unit);
    // As it sets off: the units' other looks follow a few frames later.
    face(unit);
    checkDeath(id, unit);
}

void GameMap::showFlagsByZoom()
{
    const bool show = static_cast<double>(proxy<NationFightProxy>().m_mapScale) < kFlagZoom;
    for (const auto& [id, unit] : units())
        unit.flag.show(show, unit.role);
    // Only the own plate carries a highlight, and the others' plates lie all over memory.
    if (PlayerRole* own = m_selfRole.get(); own && own->highlight())
        own->highlight()->setVisible(show);
}

bool GameMap::pairFighters()
{
    // Each with its nation and place, so that a pair is tested without looking either up. Only pairs of which one has
    // changed since the last pairing can have come within reach: a fight lasts as long as both of its units.
    std::vector<Fighter> fighters;
    fighters.reserve(m_units.size());
    bool anyChanged = false;
    for (const auto& [id, unit] : units()) {
        if (unit.leaving)
            continue;
        const std::pair as{unit.reportedPosition, unit.nation};
        const bool changed = unit.pairedAs != as;
        if (changed)
            unit.pairedAs = as;
        anyChanged = anyChanged || changed;
        if (unit.nation != 0)
            fighters.push_back({id, unit.nation, unit.reportedPosition, &unit, changed});
    }
    if (fighters.size() < 2 || !anyChanged)
        return anyChanged;
    const Squares<Fighter> squares(fighters, kFightDistance, [](const Fighter& fighter) { return fighter.at; });
    for (const Fighter& fighter : fighters)
        if (fighter.changed)
            squares.eachNear(fighter.at, [&](const Fighter& other) {
                // A pair of two that changed is tested once, from the lower id.
                if ((other.changed ? other.id > fighter.id : other.id != fighter.id) &&
                    other.nation != fighter.nation && calculate_distance(fighter.at, other.at) <= kFightDistance)
                    other.id > fighter.id ? startFight(fighter, other) : startFight(other, fighter);
                return false;
            });
    return true;
}

void GameMap::startFight(const Fighter& attacker, const Fighter& defender)
{
    // A pair that met already keeps its fight, effect and all: its units know it without a search of all the fights.
    const PairKey key{attacker.id, defender.id};
    if (std::ranges::find(attacker.unit->fights, key) != attacker.unit->fights.end())
        return;
    Fight& fight = m_fights[key];
    attacker.unit->fights.push_back(key);
    defender.unit->fights.push_back(key);
    fight = {.opponent = {.attacker = attacker.id, .defender = defender.id},
             .attacker = attacker.unit,
             .defender = defender.unit};
    Ref<SequenceSprite>& effect = fight.opponent.effect;
    if (!m_spareEffects.empty()) {
        effect = std::move(m_spareEffects.back());
        m_spareEffects.pop_back();
        return;
    }
    effect = SequenceSprite::create(kFightFps, kFightFrames, "effects/quest_selected/harm_%02d.png");
    effect->openBlend(false);
    effect->m_isLoop = true;
    effect->setAnchor({0.5f, 0.5f});
    effect->setScale(kFightScale);
}

void GameMap::playFights(double seconds)
{
    const Rect view = picturesArea(visibleArea());
    for (auto& [key, each] : m_fights) {
        const MapUnit& attacker = *each.attacker;
        const MapUnit& defender = *each.defender;
        if (attacker.leaving || defender.leaving)
            continue;
        // A pair that has not moved since its effect was last placed keeps it as it is, playing or not.
        const std::pair at{attacker.reportedPosition, defender.reportedPosition};
        if (each.placedAt == at)
            continue;
        each.placedAt = at;
        const auto [a, b] = at;
        Opponent& fight = each.opponent;
        if (calculate_distance(a, b) <= kFightDistance) {
            if (!fight.playing && fight.effect->parent() != m_unitsNode) {
                m_unitsNode->addChild(fight.effect, kFightZ);
                fight.playing = true;
                each.startedAt = m_clock - seconds;
            }
            if (fight.playing) {
                fight.effect->setPosition((a.x + b.x) / 2, (a.y + b.y) / 2 + effectLift(std::abs(a.y - b.y)));
                showEffect(each, inArea(view, fight.effect->position()));
            }
        } else if (fight.playing && fight.effect->parent() == m_unitsNode) {
            fight.effect->removeFromParent();
            fight.playing = false;
        }
    }
}

void GameMap::makePictures(MapUnit& unit, Vec2 at) const
{
    const std::array walkersBefore{unit.walkLeft.get(), unit.walkRight.get()};
    unit.eachPicture([at, near = unit.near](Picture& picture, const Look& look) {
        if (!picture || picture.get())
            return;
        auto sprite = make<Sprite>(picture.batch()->texture());
        sprite->setAnchor(look.anchor);
        sprite->setPosition(at + look.offset);
        sprite->setScale(look.scale);
        picture.batch()->addChild(sprite);
        picture.make(std::move(sprite), look.offset, near);
    });
    // A walker just made shows its first picture.
    const std::array walkers{std::pair{unit.walkLeft.get(), &m_walkLeftFrames},
                             std::pair{unit.walkRight.get(), &m_walkRightFrames}};
    for (std::size_t i = 0; i < walkers.size(); ++i)
        if (const auto [walker, frames] = walkers[i]; walker && walker != walkersBefore[i] && !frames->empty())
            walker->setFrame(frames->front());
    showBars(unit);
}

void GameMap::showBars(const MapUnit& unit)
{
    if (!unit.barsShow)
        return;
    if (unit.cardHp.get())
        unit.cardHp->setScaleY(unit.cardTotalHp / kFullHp);
    if (unit.avatarHp.get())
        unit.avatarHp->setScaleY(unit.avatarHpValue / kFullHp);
}

void GameMap::dress(std::uint64_t id, MapUnit& unit, const NationFightProxy& war)
{
    if (const std::pair hp{unit.cardTotalHp, unit.avatarHpValue}; unit.barsShow != hp) {
        unit.barsShow = hp;
        showBars(unit);
    }
    const std::uint8_t nation = unit.nation;
    // Each state names every unit again; the plate is told only of a name that it has not been given.
    if (!unit.nameGiven)
        if (const auto known = m_known.find(id); known != m_known.end()) {
            unit.role->setNameNation(&known->second.name, nation);
            unit.nameGiven = true;
        }
    bool placed = false;
    if (nation >= 1 && nation <= 10) {
        if (!unit.nationName) {
            unit.nationName.place(m_nameArtBatches[nation]);
            unit.nationName.show(unit.shown && unit.labelled, unit.role);
            placed = true;
        }
        if (!unit.flag) {
            unit.flag.place(m_flagBatches[nation]);
            unit.flag.hide();
            placed = true;
        }
    }
    // A head, once placed, stays: its avatar is looked up only until then.
    const PlayerNameNationInfo* info = unit.head ? nullptr : war.extraInfo(id);
    const auto key = static_cast<std::uint8_t>((info ? info->avatar : 0) & 0xFF);
    if (const std::string* image = unit.head ? nullptr : headImage(key)) {
        // A head's batch is made when the first unit with that head appears, and its picture takes its place in the
        // atlas then, as the map's other pictures do as it opens.
        Ref<SpriteBatch>& batch = m_headBatches[key];
        if (!batch) {
            batch = SpriteBatch::create(*image);
            m_headsNode->addChild(batch);
            if (Texture* const picture = batch->texture())
                Renderer::instance().prepareAtlasPlaces(std::span(&picture, 1));
        }
        unit.head.place(batch);
        unit.head.show(unit.shown, unit.role);
        placed = true;
    }
    if (placed && unit.onScreen)
        makePictures(unit, unit.reportedPosition);
}

void GameMap::face(MapUnit& unit)
{
    if (const Vec2 p = unit.reportedPosition; unit.reportedTarget.x < p.x)
        unit.facingLeft = true;
    else if (unit.reportedTarget.x > p.x)
        unit.facingLeft = false;
    // A unit out of sight stays so until the sight is next judged.
    unit.walkLeft.show(unit.shown && unit.facingLeft, unit.role);
    unit.walkRight.show(unit.shown && !unit.facingLeft, unit.role);
}

void GameMap::dressUnits()
{
    const auto& war = proxy<NationFightProxy>();
    for (const auto& [id, unit] : units())
        dress(id, unit, war);
}

void GameMap::dressArrivalsInView()
{
    // By id, as all are dressed; one that a later entry of the same state took away is gone.
    const auto& war = proxy<NationFightProxy>();
    std::ranges::sort(m_arrivalsInView);
    for (const std::uint64_t id : m_arrivalsInView)
        if (const auto unit = m_units.find(id); unit != m_units.end())
            dress(id, unit->second, war);
    m_arrivalsInView.clear();
}

void GameMap::marchUnits()
{
    const auto plateMove = [](const std::optional<MapUnit::Walk>& walk) {
        return walk ? act::moveTo(walk->seconds, walk->to) : nullptr;
    };
    const auto discMove = [](const std::optional<MapUnit::Walk>& walk) {
        return walk ? act::moveTo(walk->seconds, walk->to * kFogScale) : nullptr;
    };
    for (const auto& [id, unit] : units()) {
        unit.plateAtUpdate = unit.role->position();
        if (!unit.runningMove)
            unit.runningMove = plateMove(unit.pendingWalk);
        if (!unit.runningVisionMove)
            unit.runningVisionMove = discMove(unit.pendingWalk);
        if (unit.nation == m_ownNation && !unit.vision) {
            unit.vision = m_fog->addVision(unit.plateAtUpdate * kFogScale, kFogScale);
            if (unit.runningVisionMove)
                unit.vision->runAction(unit.runningVisionMove);
        }
        if (!unit.shownTarget) {
            if (unit.runningMove)
                unit.role->runAction(unit.runningMove);
            unit.shownTarget = unit.reportedTarget;
        } else if (*unit.shownTarget != unit.reportedTarget) {
            unit.runningMove = plateMove(unit.pendingWalk);
            unit.role->stopAllActions();
            unit.role->runAction(unit.runningMove);
            unit.runningVisionMove = discMove(unit.pendingWalk);
            if (unit.vision) {
                unit.vision->stopAllActions();
                unit.vision->runAction(unit.runningVisionMove);
            }
            unit.shownTarget = unit.reportedTarget;
        }
    }
}

GameMap::Track GameMap::TableEntry::track() const
{
    return {vec(places->current), vec(places->previous)};
}

bool GameMap::TableEntry::moved() const
{
    return places->moved;
}

void GameMap::takeEntry(MapUnit& unit, const TableEntry& entry)
{
    unit.track = entry.track();
    unit.moved = entry.moved();
}

GameMap::FoundUnits GameMap::findUnits(std::span<const qv_proto::PlayerMiniInfo> players,
                                       std::span<const TableEntry> entries)
{
    // The players by id, so that one walk through the map, which holds its units by id, finds them all, where a search
    // for each would read some nine units that lie all over memory. Of a player named twice the last entry counts.
    std::vector<std::pair<std::uint64_t, std::size_t>> byId(players.size());
    for (std::size_t i = 0; i < players.size(); ++i)
        byId[i] = {players[i].player_id, i};
    std::ranges::sort(byId);
    FoundUnits found{.units = std::vector<MapUnit*>(players.size()),
                     .namedTwice = std::ranges::adjacent_find(
                                       byId, {}, &std::pair<std::uint64_t, std::size_t>::first) != byId.end()};
    const auto& tracks = proxy<PlayerProxy>().m_nfTracks;
    auto named = byId.cbegin();
    for (const auto& [id, unit] : units()) {
        while (named != byId.cend() && named->first < id)
            ++named;
        bool inState = false;
        for (; named != byId.cend() && named->first == id; ++named) {
            takeEntry(unit, entries[named->second]);
            found.units[named->second] = &unit;
            inState = true;
        }
        if (inState)
            continue;
        // A unit that this state does not name keeps what the table held for it.
        const auto held = tracks.find(id);
        unit.track = held == tracks.end() ? Track{} : TableEntry{&held->second}.track();
        unit.moved = held != tracks.end() && held->second.moved;
    }
    return found;
}

bool GameMap::staysNearOwn(const Track& enemy, const OwnNearby& own)
{
    return own.anyNear(enemy.now,
                       [&](const Track& b) { return !judgeDelete(b.now, b.before, enemy.now, enemy.before); });
}

std::vector<bool> GameMap::culledUnseen(std::span<const qv_proto::PlayerMiniInfo> players,
                                        std::span<const TableEntry> entries, std::span<MapUnit* const> unitOf)
{
    // An enemy that the culling would take away again at the end of this state is not made at all.
    std::vector<bool> culled(players.size());
    // Only an enemy that the map does not show yet and that has moved can be left out; mostly there is none. The
    // units on the map have their nations at hand; the records are packed, so their fields are read by value.
    std::vector<std::uint8_t> nations(players.size());
    std::vector<bool> onMap(players.size()), candidates(players.size());
    bool anyCandidate = false, allKnown = true;
    for (std::size_t i = 0; i < players.size(); ++i) {
        onMap[i] = unitOf[i] != nullptr;
        nations[i] = onMap[i] ? unitOf[i]->nation : nationOf(players[i].player_id);
        candidates[i] = !onMap[i] && nations[i] != m_ownNation && entries[i].moved();
        anyCandidate = anyCandidate || candidates[i];
        allKnown = allKnown && nations[i] != 0;
    }
    if (!anyCandidate || !allKnown ||
        !std::ranges::all_of(units(), [](const UnitAt& each) { return each.unit.nation != 0; }))
        return culled;
    std::vector<Track> own;
    for (const auto& [id, unit] : units())
        if (unit.nation == m_ownNation)
            own.push_back(unit.track);
    for (std::size_t i = 0; i < players.size(); ++i)
        if (nations[i] == m_ownNation && !onMap[i])
            own.push_back(entries[i].track());
    const OwnNearby ownNearby(own);
    for (std::size_t i = 0; i < players.size(); ++i)
        culled[i] = candidates[i] && !staysNearOwn(entries[i].track(), ownNearby);
    return culled;
}

void GameMap::cullFarEnemies()
{
    m_cullList.clear();
    std::vector<Track> own;
    for (const auto& [id, unit] : units()) {
        if (unit.nation == 0)
            return;
        if (unit.nation == m_ownNation)
            own.push_back(unit.track);
    }
    const OwnNearby ownNearby(own);
    std::vector<const MapUnit*> leaving;
    for (const auto& [id, unit] : units()) {
        if (unit.nation == m_ownNation || !unit.moved || staysNearOwn(unit.track, ownNearby))
            continue;
        m_cullList.push_back(id);
        leaving.push_back(&unit);
        unit.leaving = true;
        hide(unit);
    }
    for (const MapUnit* unit : leaving)
        for (const PairKey& pair : unit->fights)
            if (const auto fight = m_fights.find(pair); fight != m_fights.end()) {
                Opponent& opponent = fight->second.opponent;
                if (opponent.effect)
                    opponent.effect->removeFromParent();
                opponent.playing = false;
            }
}

bool GameMap::removeLeaving(std::size_t most)
{
    // From the back of the list, which then holds those still to go.
    for (; most > 0 && !m_cullList.empty(); --most) {
        const std::uint64_t id = m_cullList.back();
        m_cullList.pop_back();
        if (const auto found = m_units.find(id); found != m_units.end() && found->second.leaving)
            deletePlayer(id);
    }
    return m_cullList.empty();
}

void GameMap::showNearEnemies()
{
    std::vector<Track> own;
    for (const auto& [id, unit] : units())
        if (unit.nation == m_ownNation)
            own.push_back({unit.plateAtUpdate, {}});
    const OwnNearby ownNearby(own);
    std::vector<std::pair<MapUnit*, bool>> verdicts;
    for (const auto& [id, unit] : units()) {
        if (unit.leaving || unit.nation == m_ownNation || !unit.moved)
            continue;
        const Vec2 at = unit.plateAtUpdate;
        verdicts.emplace_back(&unit, ownNearby.anyNear(at, [at](const Track& b) {
            return std::abs(b.now.x - at.x) < kVisionRadius && std::abs(b.now.y - at.y) < kVisionRadius &&
                   calculate_distance(b.now, at) < kVisionRadius;
        }));
    }
    for (const auto& [unit, near] : verdicts)
        near ? show(*unit) : hide(*unit);
}

void GameMap::moveFight()
{
    takeState(true);
}

void GameMap::showLatestState()
{
    // The death that the state shows, if it does, was counted by the map that saw it, if its countdown runs.
    m_deathCountdownArmed = !proxy<PlayerProxy>().m_nfDeadCountDown;
    takeState(false);
    runLaterSteps(true);
}

namespace {

/// Notes where a state places a player in his entry of the table of places.
void notePlace(WarTrack& places, Vec2 pos, Vec2 dest)
{
    auto& [current, previous, moved] = places;
    if (vec(current) != Vec2{}) {
        previous = current;
        current = {pos.x, pos.y};
        moved = true;
        return;
    }
    current = {pos.x, pos.y};
    if (dest.x == pos.x)
        previous.x = pos.x;
    if (dest.y == pos.y)
        previous.y = pos.y;
    moved = false;
}

} // namespace

void GameMap::takeState(bool intoTable)
{
    // What the update before left for later is done first: it works from the map as it stands.
    runLaterSteps(true);
    // Asked once: the steps below ask it of every unit, some of them of every pair.
    m_ownNation = proxy<NationProxy>().m_nationType;
    auto& war = proxy<NationFightProxy>();
    auto& me = proxy<PlayerProxy>();
    takeNames();
    const std::vector<qv_proto::PlayerMiniInfo> players(
        war.m_players.begin(),
        war.m_players.begin() + std::clamp<std::ptrdiff_t>(war.m_playerCount, 0, std::ssize(war.m_players)));

    // Each player's entry, kept at hand for the steps below; the table's entries stay where they are.
    std::vector<TableEntry> entries;
    entries.reserve(players.size());
    std::vector<WarTrack> unplaced; // outside the table, for a state that it does not take
    unplaced.reserve(intoTable ? 0 : players.size());
    for (const auto& player : players) {
        const std::uint64_t id = player.player_id;
        const Vec2 pos = pointOf(player.pos), dest = pointOf(player.target_pos);
        if (intoTable) {
            WarTrack& places = me.m_nfTracks[id];
            notePlace(places, pos, dest);
            entries.push_back({&places});
        } else if (const auto held = me.m_nfTracks.find(id); held != me.m_nfTracks.end()) {
            entries.push_back({&held->second});
        } else {
            notePlace(unplaced.emplace_back(), pos, dest);
            entries.push_back({&unplaced.back()});
        }
        if (id == PlayerProxy::ACTOR_ID) {
            war.m_ownX = player.pos.x;
            war.m_ownY = player.pos.y;
            war.m_ownPositionKnown = true;
        }
    }
    const FoundUnits found = findUnits(players, entries);
    const std::vector<bool> culled = culledUnseen(players, entries, found.units);
    // Worked out once: a state brings a score of units, and the view's corners go through the map's transforms.
    const Rect view = visibleArea();
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (culled[i])
            continue;
        // A player named twice may have lost its unit to its first entry, or been given one there.
        MapUnit* onMap = found.units[i];
        if (found.namedTwice) {
            const auto unit = m_units.find(players[i].player_id);
            onMap = unit == m_units.end() ? nullptr : &unit->second;
        }
        takePlayer(players[i], entries[i], onMap, view);
    }
    showFlagsByZoom();
    dressArrivalsInView();
    marchUnits();
    // The update costs some half a frame, and painting the fog a fifth.
    m_fog->putOffPainting();
    m_laterStep = LaterStep::Sight;
    m_updateFrame = m_stepFrame = Clock::instance().frameCount();
    m_secondsSinceUpdate = 0;
}

void GameMap::runLaterSteps(bool all)
{
    // One step a frame, not in the state's own, and in a frame that does not paint the fog unless the step is due: a
    // frame that paints it costs a fifth more.
    const std::uint64_t now = Clock::instance().frameCount(), frames = now - m_updateFrame;
    const bool spare = !all && m_fog && !m_fog->paintsThisFrame();
    const auto runs = [&](std::uint64_t latest) {
        return all || (now > m_stepFrame && frames >= 2 && (spare || frames >= latest));
    };
    // Which enemies and names show is judged from where the plates stood at the update: until then they show as the
    // update before left them, and what comes meanwhile waits unseen. So do the bars and names of the units that
    // were there: only those that came into view are dressed in the state's own frame.
    if (m_laterStep == LaterStep::Sight && runs(kLatestSight)) {
        dressUnits();
        cullFarEnemies();
        showNearEnemies();
        spaceOutNames();
        m_laterStep = LaterStep::Fights;
        m_stepFrame = now;
        if (!all)
            return;
    }
    if (m_laterStep == LaterStep::Fights && runs(kLatestFights)) {
        // The effects keep the pace that they would have had if they had begun with the state.
        if (pairFighters())
            playFights(m_secondsSinceUpdate);
        m_laterStep = LaterStep::Cull;
        m_stepFrame = now;
        if (!all)
            return;
    }
    // Taking a unit away costs more than hiding it: the opening of a crowded field hides hundreds at once.
    if (m_laterStep == LaterStep::Cull && runs(kLatestCull) &&
        removeLeaving(all ? m_cullList.size() : kRemovalsPerFrame))
        m_laterStep = LaterStep::None;
}

namespace {

/// Where a unit's name and nation lie, around its plate, in the units' space; the own unit's mark stands above them.
Rect labelBox(Vec2 at, float nameWidth, bool own)
{
    constexpr float kNameArtWidth = 112, kOwnMarkWidth = 270, kBelow = 22, kAbove = 74, kOwnMark = 100;
    const float width = std::max(nameWidth * kPlateScale, own ? kOwnMarkWidth : kNameArtWidth);
    return {at.x - width / 2, at.y - kBelow, width, kBelow + kAbove + (own ? kOwnMark : 0)};
}

bool overlaps(const Rect& a, const Rect& b)
{
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

} // namespace

void GameMap::spaceOutNames()
{
    // The own unit comes first, then the castles' texts, which are drawn over the units, then the own nation's, then
    // the others, each by id, so that the same names stay from one state to the next. A name that would lie over one
    // already placed is left out.
    struct Placing {
        int rank;
        std::uint64_t id;
        MapUnit* unit;
        Rect box;
    };
    std::vector<Placing> order;
    order.reserve(m_units.size());
    for (const auto& [id, unit] : units())
        if (unit.shown && unit.role) {
            const int rank = id == PlayerProxy::ACTOR_ID ? 0 : unit.nation == m_ownNation ? 1 : 2;
            order.push_back({rank, id, &unit, labelBox(unit.plateAtUpdate, unit.role->nameWidth(), rank == 0)});
        }
    std::ranges::sort(order, {}, [](const Placing& each) { return std::pair{each.rank, each.id}; });
    for (const auto& [id, unit] : units())
        unit.labelled = false;
    // The names placed, by square, in a grid over the squares that the boxes reach.
    constexpr float kCell = 256;
    const auto cellAt = [](float x, float y) {
        return std::pair{static_cast<int>(std::floor(x / kCell)), static_cast<int>(std::floor(y / kCell))};
    };
    std::pair low{INT_MAX, INT_MAX}, high{INT_MIN, INT_MIN};
    for (const Placing& each : order) {
        const auto [x0, y0] = cellAt(each.box.origin.x, each.box.origin.y);
        const auto [x1, y1] = cellAt(each.box.origin.x + each.box.size.width, each.box.origin.y + each.box.size.height);
        low = {std::min(low.first, x0), std::min(low.second, y0)};
        high = {std::max(high.first, x1), std::max(high.second, y1)};
    }
    const int columns = order.empty() ? 0 : high.first - low.first + 1;
    const int rows = order.empty() ? 0 : high.second - low.second + 1;
    auto& placed = m_labelCells;
    placed.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (auto& boxes : placed)
        boxes.clear();
    const auto cell = [&](int x, int y) -> std::vector<Rect>& {
        return placed[static_cast<std::size_t>((y - low.second) * columns + x - low.first)];
    };
    // A castle's text reaches only the cells of the grid that the units' names reach.
    const auto placeCastleTexts = [&] {
        for (const auto& text : m_castleTexts) {
            if (!text->isVisible())
                continue;
            const Rect world = text->worldBox();
            const Vec2 from = m_unitsNode->toLocal({world.minX(), world.minY()});
            const Vec2 to = m_unitsNode->toLocal({world.maxX(), world.maxY()});
            const Rect box{from.x, from.y, to.x - from.x, to.y - from.y};
            const auto [x0, y0] = cellAt(box.origin.x, box.origin.y);
            const auto [x1, y1] = cellAt(box.origin.x + box.size.width, box.origin.y + box.size.height);
            for (int x = std::max(x0, low.first); x <= std::min(x1, high.first); ++x)
                for (int y = std::max(y0, low.second); y <= std::min(y1, high.second); ++y)
                    cell(x, y).push_back(box);
        }
    };
    bool castlesPlaced = false;
    for (const auto& [rank, id, each, box] : order) {
        if (rank > 0 && !castlesPlaced) {
            placeCastleTexts();
            castlesPlaced = true;
        }
        const auto [x0, y0] = cellAt(box.origin.x, box.origin.y);
        const auto [x1, y1] = cellAt(box.origin.x + box.size.width, box.origin.y + box.size.height);
        bool free = true;
        for (int x = x0; x <= x1 && free; ++x)
            for (int y = y0; y <= y1 && free; ++y)
                free =
                    std::ranges::none_of(cell(x, y), [&box = box](const Rect& other) { return overlaps(box, other); });
        each->labelled = free;
        if (free)
            for (int x = x0; x <= x1; ++x)
                for (int y = y0; y <= y1; ++y)
                    cell(x, y).push_back(box);
    }
    for (const auto& [id, unit] : units()) {
        if (unit.role && unit.nameShown != unit.labelled) {
            unit.role->setNameShown(unit.labelled);
            unit.nameShown = unit.labelled;
        }
        unit.nationName.show(unit.shown && unit.labelled, unit.role);
    }
}
