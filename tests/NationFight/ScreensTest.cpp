#include "Chat/Model/ChatProxy.h"
#include "Common/UI/SequenceSprite.h"
#include "Common/Util/SoundRecorder.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "NationFight/View/Component/GameMap.h"
#include "NationFight/View/Layer/NationFightLayer.h"
#include "NationFight/View/Layer/NationFightRankingLayer.h"
#include "NationFight/View/Layer/NationKickListLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Utf8.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "proto/chat.h"
#include "proto/kbr/Text.h"
#include "proto/nation_fight.h"
#include "support/GameTest.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace qv_proto;
using Notify = NationFightNotifications;
using engine::Vec2;

namespace {

constexpr const char* kWar = ModuleNames::NATION_FIGHT;
constexpr std::uint64_t kAlly = 501, kEnemy = 502, kThird = 503, kFar = 504;

class WarScreens : public GameTest {
protected:
    explicit WarScreens(engine::Size window = {768, 1024}) : GameTest(window)
    {
        PlayerProxy::ACTOR_ID = kActorId;
        proxy<NationProxy>().m_nationType = qv_res::NATION_QI;
    }
    static NationFightProxy& war() { return proxy<NationFightProxy>(); }
    static PlayerProxy& me() { return proxy<PlayerProxy>(); }

    static PlayerMiniInfo unit(std::uint64_t id, Vec2 pos, Vec2 dest, std::uint8_t hp = 10)
    {
        return {.player_id = id,
                .pos = {.x = static_cast<std::int16_t>(pos.x), .y = static_cast<std::int16_t>(pos.y)},
                .target_pos = {.x = static_cast<std::int16_t>(dest.x), .y = static_cast<std::int16_t>(dest.y)},
                .avatar_hp = hp,
                .card_total_hp = hp};
    }
    static PlayerMiniInfo standing(std::uint64_t id, Vec2 pos, std::uint8_t hp = 10) { return unit(id, pos, pos, hp); }

    static void know(std::uint64_t id, const char* name, std::uint8_t nation, std::int32_t avatar = 11002)
    {
        war().askExtraInfo(id);
        QueryPlayerExtraInfoAck ack{.avatar = avatar, .level = 20, .nation = nation};
        ombrel_kbr::setText(ack.name, name);
        reply(ack);
    }
    void field(std::vector<PlayerMiniInfo> units)
    {
        auto ack = std::make_unique<NFSyncStatAck>();
        for (const PlayerMiniInfo& each : units)
            *ack->add_info() = each;
        reply(*ack);
        // A state's last steps follow it within seven frames.
        run(GameMap::kLatestCull / 60.f);
    }
    NationFightLayer* openWar()
    {
        notify(kWar, Notify::SHOW_NATION_FIGHT_LAYER);
        settle(0.2f);
        return find<NationFightLayer>();
    }
    /// The war's screen with the view opened over the own castle, as a player entering sees it.
    NationFightLayer* openWarOverOwnCastle()
    {
        NationFightLayer* screen = openWar();
        GameMap* map = screen->map();
        const std::optional<Vec2> castle = map->ownCastle();
        EXPECT_TRUE(castle);
        if (castle)
            map->setCameraPosition(*castle, 0);
        run(0.05f);
        return screen;
    }
    /// A box stands whole within the map's view and over none of the castles' shown texts nor the own castle's mark.
    static void expectInViewClearOfCastles(GameMap& map, const engine::Rect& box, const std::string& what)
    {
        const engine::Rect view = map.worldBox();
        EXPECT_TRUE(view.contains({box.minX(), box.minY()}) && view.contains({box.maxX(), box.maxY()})) << what;
        for (const auto& text : map.ownCastleMark()->parent()->children())
            if (text->isVisible()) {
                EXPECT_FALSE(box.intersects(text->worldBox())) << what;
            }
        for (const auto& mark : map.ownCastleMark()->children())
            if (dynamic_cast<const engine::Label*>(mark.get())) {
                EXPECT_FALSE(box.intersects(mark->worldBox())) << what << " over the castle's mark";
            }
    }
    void joinAt(Vec2 pos)
    {
        auto ack = std::make_unique<NFJoinAck>();
        ack->is_in_bf = 1;
        *ack->add_player_info() = standing(kActorId, pos);
        reply(*ack);
        run(0.05f);
    }
    /// The own unit standing in the middle of the view and an ally walking left past it.
    GameMap* watchAnAllyWalkLeft()
    {
        know(kActorId, "Ada", 1);
        know(kAlly, "Al", 1);
        GameMap* map = openWar()->map();
        joinAt({0, 0});
        map->setCameraPosition({0, 0}, 0);
        field({standing(kActorId, {0, 0}), unit(kAlly, {100, 0}, {-300, 0})});
        return map;
    }
};

TEST_F(WarScreens, TheScreenCountsAsOpenBeforeItsSceneArrivesAndEntersTheNationsChat)
{
    const auto screen = NationFightLayer::Create();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(war().m_warScreenOpen) << "the join's reply may come before the scene changes";
    leaveScreen();

    ASSERT_NE(openWar(), nullptr);
    ASSERT_FALSE(sent<EnterChatRoomReq>().empty());
    EXPECT_EQ(sent<EnterChatRoomReq>().back().channel_id, CHANNEL_NATION);
    leaveScreen();
    EXPECT_FALSE(war().m_warScreenOpen);
    EXPECT_EQ(sent<QuitChatRoomReq>().size(), 1u);
}

TEST_F(WarScreens, AMarchBeforeJoiningOrBeyondTheFieldIsRefusedInTheColourOfARefusal)
{
    know(kActorId, "Ada", 1);
    GameMap* map = openWar()->map();
    ASSERT_NE(map, nullptr);
    // The own unit stands by the field's edge, which lies 2500 from its middle; the second tap is beyond it.
    constexpr Vec2 kByTheEdge{0, 2450};
    const struct {
        bool joined;
        const char* refusal;
    } cases[] = {{false, "Join the war before you march."}, {true, "That is beyond the edge of the battlefield."}};
    for (const auto& [joined, refusal] : cases) {
        SCOPED_TRACE(refusal);
        if (joined)
            joinAt(kByTheEdge);
        map->setCameraPosition(kByTheEdge, 0);
        tap(Vec2{384, 860});
        EXPECT_TRUE(shows(refusal));
        EXPECT_NE(find<engine::Label>()->color(), engine::colors::Green)
            << "a refusal floats in the green of a success";
        run(4);
    }
    EXPECT_TRUE(sent<NFMoveReq>().empty());
}

TEST_F(WarScreens, TheWarLetsGoOfTheScreenBeforeKeepsItsGroundThroughItsOwnScreensAndLetsGoOfItAndItsSheetsAsItLeaves)
{
    scene->addChild(engine::Sprite::create("theme/bg_hall.jpg"));
    scene.reset(); // The director alone holds the screen before.
    auto& cache = engine::TextureCache::instance();
    // The activity hub's page reads the ground before it opens the war.
    const engine::Weak<engine::Texture> ground = cache.load(GameMap::kGround);
    ASSERT_TRUE(ground);

    ASSERT_NE(openWar(), nullptr);
    EXPECT_FALSE(cache.find("theme/bg_hall.jpg")) << "let go as the war opened";
    EXPECT_TRUE(ground) << "the change that opened the war kept the ground";
    const engine::Weak<engine::Texture> walks = cache.find("effects/quest_selected/goleft.png");
    const engine::Weak<engine::Texture> glow = cache.find("effects/quest_selected/goldBlink.png");
    ASSERT_TRUE(walks && glow);

    notify(kWar, Notify::SHOW_NATION_KICK_LIST_LAYER);
    settle(0.2f);
    ASSERT_NE(find<NationKickListLayer>(), nullptr);
    ASSERT_NE(openWar(), nullptr);
    EXPECT_TRUE(ground) << "the return from the kick list found the ground as it was";
    EXPECT_EQ(cache.find(GameMap::kGround), ground.get());

    tap("onHomeClick");
    settle(0.2f);
    EXPECT_FALSE(ground) << "let go with the change that leaves the war for the hub";
    EXPECT_FALSE(walks) << "the units' sheets go with the map";
    EXPECT_FALSE(glow);
    EXPECT_EQ(engine::SpriteFrameCache::instance().find("goleft_00.png"), nullptr);
}

TEST_F(WarScreens, TheOwnUnitsPicturesComeThroughTheWarsOpeningForTheReplyThatPutsThePlayerOnTheField)
{
    auto& cache = engine::TextureCache::instance();
    // The activity hub's page reads them with the map's pictures before it opens the war.
    std::vector<engine::Weak<engine::Texture>> read;
    for (const std::string& picture : GameMap::ownUnitPictures())
        read.emplace_back(cache.load(picture));
    ASSERT_GT(read.size(), 1u);
    GameMap* map = openWar()->map();
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_TRUE(read[i]) << GameMap::ownUnitPictures()[i] << " went with the change that opened the war";
    joinAt({0, 0});
    ASSERT_NE(map->selfRole(), nullptr);
    const engine::Node* mark = named(*map->selfRole(), "selfMark");
    EXPECT_TRUE(mark->isVisible());
    const auto* markPicture = dynamic_cast<const engine::Sprite*>(mark->children().front().get());
    ASSERT_NE(markPicture, nullptr);
    EXPECT_EQ(markPicture->texture(), read.front().get());
    ASSERT_NE(map->selfRole()->highlight(), nullptr);
    EXPECT_TRUE(std::ranges::find(read, map->selfRole()->highlight()->texture(),
                                  [](const auto& each) { return each.get(); }) != read.end());
}

TEST_F(WarScreens, TheMarksOfTheOwnUnitAndItsMarchAreDecodedWhileThePlayerWaitsForTheField)
{
    auto& cache = engine::TextureCache::instance();
    const std::vector<std::string> marks = GameMap::markerPictures();
    ASSERT_FALSE(marks.empty());
    for (const std::string& picture : marks)
        ASSERT_EQ(cache.find(picture), nullptr) << picture;
    openWar();
    cache.waitForDecoding();
    run(0.5f);
    // Before the join, which marks where the player stands, and the reply to the first march.
    for (const std::string& picture : marks)
        EXPECT_NE(cache.find(picture), nullptr) << picture;
    joinAt({0, 0});
    auto* sparks = find<engine::ParticleSystem>();
    ASSERT_TRUE(sparks && sparks->settings().texture) << "the own unit's mark sprays its particles";
    EXPECT_TRUE(std::ranges::any_of(marks, [&](const std::string& picture) {
        return cache.find(picture) == sparks->settings().texture.get();
    })) << "the particles' picture is decoded with the marks'";
}

TEST_F(WarScreens, AStatesPlatesAreReadInTheFramesAfterItThoseInSightFirst)
{
    know(kActorId, "Ada", 1);
    know(kEnemy, "Bodil", 2);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    // Allies far off, beyond the view and its margin, then one enemy in sight.
    constexpr std::uint64_t kFirstFar = 1000;
    constexpr int kFarOff = 20;
    auto ack = std::make_unique<NFSyncStatAck>();
    *ack->add_info() = standing(kActorId, {0, 0});
    for (std::uint64_t id = kFirstFar; id < kFirstFar + kFarOff; ++id) {
        know(id, "Al", 1);
        *ack->add_info() = standing(id, {-2400, -2400 + 20.f * static_cast<float>(id - kFirstFar)});
    }
    *ack->add_info() = standing(kEnemy, {200, 0});
    const auto isRead = [&](std::uint64_t id) {
        const auto* plate = dynamic_cast<const PlayerRole*>(map->playerOf(id));
        return plate && plate->isRead();
    };
    const auto farOffRead = [&] {
        int read = 0;
        for (std::uint64_t id = kFirstFar; id < kFirstFar + kFarOff; ++id)
            read += isRead(id);
        return read;
    };
    reply(*ack);
    ASSERT_TRUE(map->hasUnit(kEnemy));
    EXPECT_FALSE(isRead(kEnemy)) << "no plate is read in the state's own frame";
    EXPECT_EQ(farOffRead(), 0);
    // The names are spaced out by their widths before their plates are read.
    const auto widthOf = [&](std::uint64_t id) { return dynamic_cast<PlayerRole*>(map->playerOf(id))->nameWidth(); };
    const float unreadWidth = widthOf(kEnemy);
    EXPECT_GT(unreadWidth, 0);
    // The fog is painted every second frame, and the plates are read in the others.
    run(2 / 60.f);
    EXPECT_TRUE(isRead(kEnemy)) << "the one in sight first, though it came last";
    EXPECT_FLOAT_EQ(widthOf(kEnemy), unreadWidth) << "as the label read from the layout measures it";
    EXPECT_GT(farOffRead(), 0);
    EXPECT_LT(farOffRead(), kFarOff) << "a few a frame";
    run(0.5f);
    EXPECT_EQ(farOffRead(), kFarOff);
    // Named before its plate was read, it shows its name.
    bool named = false;
    for (const auto& child : map->playerOf(kEnemy)->children())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->isVisible())
            named = named || sprite->texture() != nullptr;
    EXPECT_TRUE(named);
}

TEST_F(WarScreens, ThePlatesComeBackReadAndNamedFromTheRankingAndTheKickList)
{
    // A row of allies in sight, then two whose long names, side by side, would lie over each other: the row's plates
    // come first, so that plates read anew a few a frame leave the pair's unread when the names are spaced out.
    constexpr std::uint64_t kRow = 1000, kLeft = 2001, kRight = 2002;
    constexpr int kRowLength = 20;
    // The head of the avatar that `know` gives.
    constexpr const char* kHead = "character/Head/Male_002.png";
    know(kActorId, "Ada", 1);
    std::vector<PlayerMiniInfo> units{standing(kActorId, {0, 0})};
    for (std::uint64_t id = kRow; id < kRow + kRowLength; ++id) {
        know(id, "Al", 1);
        units.push_back(standing(id, {-250 + 25.f * static_cast<float>(id - kRow), 250}));
    }
    know(kLeft, "Anselm Greythorn", 1);
    know(kRight, "Calpian Ironwood", 1);
    units.push_back(standing(kLeft, {-60, -200}));
    units.push_back(standing(kRight, {60, -200}));
    const auto plateOf = [&](std::uint64_t id) { return dynamic_cast<PlayerRole*>(find<GameMap>()->playerOf(id)); };
    const auto named = [&](std::uint64_t id) {
        for (const auto& child : plateOf(id)->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->isVisible())
                if (sprite->texture())
                    return true;
        return false;
    };

    openWar();
    joinAt({0, 0});
    field(units);
    run(1);
    ASSERT_TRUE(plateOf(kLeft) && plateOf(kLeft)->isRead());
    const float width = plateOf(kLeft)->nameWidth();
    EXPECT_GT(width, 200) << "wide enough to reach over its neighbour's";
    EXPECT_TRUE(find<GameMap>()->isLabelled(kLeft));
    EXPECT_FALSE(find<GameMap>()->isLabelled(kRight)) << "its name would lie over its neighbour's";

    for (const char* away : {Notify::SHOW_NATION_FIGHT_RANK_LAYER, Notify::SHOW_NATION_KICK_LIST_LAYER}) {
        const engine::Weak<PlayerRole> before = plateOf(kLeft);
        notify(kWar, away);
        settle(0.2f);
        ASSERT_FALSE(find<NationFightLayer>()) << away;
        openWar();
        // The change back lets go of what no screen has used since the change before.
        EXPECT_TRUE(engine::TextureCache::instance().find(kHead)) << away << ": the units' heads are kept too";
        joinAt({0, 0});
        auto ack = std::make_unique<NFSyncStatAck>();
        for (const PlayerMiniInfo& each : units)
            *ack->add_info() = each;
        reply(*ack);
        GameMap* map = find<GameMap>();
        ASSERT_TRUE(map && map->hasUnit(kLeft)) << away;
        EXPECT_EQ(plateOf(kLeft), before.get()) << away << ": the plate that the field left";
        for (const std::uint64_t id : {kLeft, kRight}) {
            EXPECT_TRUE(plateOf(id)->isRead()) << away << " " << id << ": read in the state's own frame";
        }
        EXPECT_EQ(plateOf(kLeft)->nameWidth(), width) << away;
        // Names show as they are spaced out, by the state's third frame.
        run(GameMap::kLatestSight / 60.f);
        EXPECT_TRUE(map->isLabelled(kLeft)) << away;
        EXPECT_FALSE(map->isLabelled(kRight)) << away << ": spaced out by the widths of the names";
        EXPECT_TRUE(named(kLeft)) << away;
        run(1);
    }

    // Kept over the ranking only while the war is open.
    const engine::Weak<PlayerRole> kept = plateOf(kLeft);
    notify(kWar, Notify::SHOW_NATION_FIGHT_RANK_LAYER);
    settle(0.2f);
    EXPECT_TRUE(kept.get());
    tap("onNavigationClick");
    settle(0.2f);
    EXPECT_FALSE(kept.get()) << "let go as the war left for the hub";
}

// The scores and flags that the last state carried show as the field comes back, before the join's reply brings the
// next state; a score that no state has told reads 0, as the field's first does.
TEST_F(WarScreens, TheCastlesScoresAndTheMinesFlagsComeBackFromTheRankingAndTheKickListAsTheLastStateLeftThem)
{
    const auto scoreOf = [&](int nation) {
        return dynamic_cast<const engine::Label*>(find<GameMap>()->castleScoreLabel(nation))->text();
    };
    openWar();
    EXPECT_EQ(scoreOf(1), "0") << "before the first state";
    joinAt({0, 0});
    EXPECT_EQ(scoreOf(1), "0") << "the join's reply tells no score";
    auto state = std::make_unique<NFSyncStatAck>();
    *state->add_info() = standing(kActorId, {0, 0});
    for (const std::uint16_t score : {120, 0, 45})
        state->add_nation_score(score);
    for (const std::uint8_t owner : {2, 0, 1})
        state->add_flag_owner(owner);
    reply(*state);
    run(0.2f);

    for (const char* away : {Notify::SHOW_NATION_FIGHT_RANK_LAYER, Notify::SHOW_NATION_KICK_LIST_LAYER}) {
        notify(kWar, away);
        settle(0.2f);
        ASSERT_FALSE(find<NationFightLayer>()) << away;
        notify(kWar, Notify::SHOW_NATION_FIGHT_LAYER);
        GameMap* map = find<GameMap>();
        ASSERT_TRUE(map) << away;
        EXPECT_EQ(scoreOf(1), "120") << away;
        EXPECT_EQ(scoreOf(2), "0") << away;
        EXPECT_EQ(scoreOf(3), "45") << away;
        EXPECT_EQ(scoreOf(4), "0") << away << ": no state scored it";
        EXPECT_TRUE(map->capturePointFlag(1)) << away;
        EXPECT_FALSE(map->capturePointFlag(2)) << away << ": held by nobody";
        EXPECT_TRUE(map->capturePointFlag(3)) << away;
        EXPECT_FALSE(map->capturePointFlag(4)) << away;
        joinAt({0, 0});
        run(0.2f);
    }
}

// The map of the return opens over the own unit's last known place, "On the field" showing, before the join's reply; a
// player who only watches finds the view where he left it.
TEST_F(WarScreens, TheViewComesBackFromTheRankingAndTheKickListWhereThePlayerWas)
{
    const auto viewOf = [&] { return find<GameMap>()->world()->position(); };
    const auto hasStarted = [&] { return named(*find<NationFightLayer>(), "hasStarted")->isVisible(); };
    GameMap* map = openWar()->map();
    const Vec2 middle = map->world()->position();
    joinAt({-900, 700});
    field({standing(kActorId, {-1000, 800})});
    map->setCameraPosition({-1000, 800}, 0);
    const Vec2 overUnit = map->world()->position();
    ASSERT_NE(overUnit, middle);

    for (const char* away : {Notify::SHOW_NATION_FIGHT_RANK_LAYER, Notify::SHOW_NATION_KICK_LIST_LAYER}) {
        notify(kWar, away);
        settle(0.2f);
        ASSERT_FALSE(find<NationFightLayer>()) << away;
        notify(kWar, Notify::SHOW_NATION_FIGHT_LAYER);
        ASSERT_TRUE(find<GameMap>()) << away;
        EXPECT_EQ(viewOf(), overUnit) << away << ": as the map is built";
        EXPECT_TRUE(hasStarted()) << away;
        run(1 / 60.f);
        EXPECT_EQ(viewOf(), overUnit) << away << ": in the first frame, before the join's reply";
        EXPECT_TRUE(hasStarted()) << away;
        joinAt({-1000, 800});
        EXPECT_EQ(viewOf(), overUnit) << away << ": the reply leaves it there";
    }

    // An onlooker is not on the field: the view he dragged to comes back.
    reply(NFLeaveAck{});
    run(0.05f);
    find<GameMap>()->setCameraPosition({1200, -600}, 0);
    const Vec2 watched = viewOf();
    ASSERT_NE(watched, overUnit);
    notify(kWar, Notify::SHOW_NATION_FIGHT_RANK_LAYER);
    settle(0.2f);
    notify(kWar, Notify::SHOW_NATION_FIGHT_LAYER);
    run(1 / 60.f);
    EXPECT_EQ(viewOf(), watched) << "the view that the map left";
    EXPECT_FALSE(hasStarted());

    // From the hub the field opens at its middle, as at the first entry.
    tap("onHomeClick");
    settle(0.2f);
    openWar();
    EXPECT_EQ(viewOf(), middle);
}

// Back from the ranking or the kick list, the field's first frame shows the units of the latest state that the war
// holds, where that state put them and named, and the fog as deep as the field that left had made it, cut where the own
// unit stands; the table of places is left to the states that follow.
TEST_F(WarScreens, TheFieldComesBackFromTheRankingAndTheKickListInItsFirstFrameAsTheLatestStateLeftIt)
{
    createSurface();
    know(kActorId, "Ada", 1);
    know(kAlly, "Al", 1);
    know(kEnemy, "Eve", 4);
    openWar();
    // Back on the field, with no gathering that fogs it all.
    const auto join = [&] {
        auto ack = std::make_unique<NFJoinAck>();
        ack->is_in_bf = ack->is_in_bf_before = 1;
        *ack->add_player_info() = standing(kActorId, {0, 0});
        reply(*ack);
        run(0.05f);
    };
    join();
    field({standing(kActorId, {0, 0}), unit(kAlly, {200, 0}, {600, 0}), standing(kEnemy, {-350, 60})});
    // The fog's darkness over a place of the field, from its picture.
    const auto darkness = [&](Vec2 at) {
        FogPicture& fog = find<StenciledNode>()->picture();
        return fog.at(static_cast<int>(at.x * GameMap::kFogScale) + fog.width() / 2,
                      fog.height() / 2 - static_cast<int>(at.y * GameMap::kFogScale));
    };
    const Vec2 far{-2000, -2000}, own{0, 0};
    for (int frame = 0; frame < 6; ++frame)
        shot();
    const std::uint8_t deep = darkness(far);
    ASSERT_GT(deep, 200) << "three redraws deep";
    ASSERT_LT(darkness(own), 50);

    Vec2 allyAt{200, 0};
    for (const char* away : {Notify::SHOW_NATION_FIGHT_RANK_LAYER, Notify::SHOW_NATION_KICK_LIST_LAYER}) {
        notify(kWar, away);
        settle(0.2f);
        ASSERT_FALSE(find<NationFightLayer>()) << away;
        // Meanwhile the ally walked on, as a state that the war holds tells.
        allyAt += Vec2{100, 0};
        auto state = std::make_unique<NFSyncStatAck>();
        for (const PlayerMiniInfo& each :
             {standing(kActorId, {0, 0}), unit(kAlly, allyAt, {600, 0}), standing(kEnemy, {-350, 60})})
            *state->add_info() = each;
        reply(*state);
        const WarPoint tableHeld = me().m_nfTracks[kAlly].current;

        notify(kWar, Notify::SHOW_NATION_FIGHT_LAYER);
        GameMap* map = find<GameMap>();
        ASSERT_TRUE(map) << away;
        for (const std::uint64_t id : {kActorId, kAlly, kEnemy}) {
            EXPECT_TRUE(map->hasUnit(id) && map->isShown(id)) << away << " " << id;
            EXPECT_TRUE(map->isLabelled(id)) << away << " " << id;
        }
        ASSERT_TRUE(map->playerOf(kAlly)) << away;
        // Walking on from there as the screen opens.
        EXPECT_NEAR(map->playerOf(kAlly)->position().x, allyAt.x, 5) << away << ": where the latest state put it";
        EXPECT_EQ(map->playerOf(kEnemy)->position(), Vec2(-350, 60)) << away;
        EXPECT_EQ(me().m_nfTracks[kAlly].current, tableHeld) << away << ": the table waits for the next state";
        EXPECT_GE(darkness(far), deep) << away << ": the fog that the field left";
        shot();
        EXPECT_GE(darkness(far), deep) << away << ": deepened from there in the first frame, not begun again";
        EXPECT_LT(darkness(own), 50) << away;

        // The next state goes on from there.
        join();
        field({standing(kActorId, {0, 0}), unit(kAlly, allyAt + Vec2{50, 0}, {600, 0}), standing(kEnemy, {-350, 60})});
        EXPECT_TRUE(map->hasUnit(kAlly) && map->isShown(kAlly)) << away;
        EXPECT_EQ(me().m_nfTracks[kAlly].previous, tableHeld) << away;
        allyAt += Vec2{50, 0};
    }
}

// The fall that the field saw before it left is not counted again as the return shows the latest state.
TEST_F(WarScreens, AFallThatTheFieldSawIsNotCountedAgainAsTheFieldComesBack)
{
    know(kActorId, "Ada", 1);
    openWar();
    joinAt({0, 0});
    const int& counted = count(kWar, Notify::COUNT_DOWN_DEAD);
    field({standing(kActorId, {0, 0}, 0)});
    ASSERT_EQ(counted, 1);
    const std::int64_t fell = me().m_nfDeathTime;
    notify(kWar, Notify::SHOW_NATION_FIGHT_RANK_LAYER);
    settle(2);
    notify(kWar, Notify::SHOW_NATION_FIGHT_LAYER);
    ASSERT_TRUE(find<GameMap>());
    EXPECT_FALSE(find<GameMap>()->hasUnit(kActorId));
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(me().m_nfDeathTime, fell) << "the countdown goes on from the fall";
}

TEST_F(WarScreens, TheFogsDiscIsReadOnceForTheWarsOwnScreensAndGoesAsTheWarLeaves)
{
    // As the hub's page hands it over.
    auto handed = std::make_shared<const VisionDisc>(VisionDisc::of(engine::Image::load(GameMap::kVisionDisc).value()));
    war().m_visionDisc = handed;
    ASSERT_NE(openWar(), nullptr);
    EXPECT_EQ(war().m_visionDisc, handed) << "the map took the disc that it was handed";
    leaveScreen();
    EXPECT_FALSE(war().m_visionDisc) << "let go with the war's last screen";
    handed.reset();

    // Without one, the first map reads it, and the war's own screens share it.
    ASSERT_NE(openWar(), nullptr);
    const std::weak_ptr<const VisionDisc> read = war().m_visionDisc;
    ASSERT_FALSE(read.expired());
    EXPECT_GT(read.lock()->width, 1) << "the file's picture";
    EXPECT_FALSE(engine::TextureCache::instance().find(GameMap::kVisionDisc)) << "nothing draws it: no texture";
    for (const char* other : {Notify::SHOW_NATION_KICK_LIST_LAYER, Notify::SHOW_NATION_FIGHT_RANK_LAYER}) {
        notify(kWar, other);
        settle(0.2f);
        ASSERT_NE(openWar(), nullptr) << other;
        EXPECT_EQ(war().m_visionDisc, read.lock()) << other << ": the return's map found the disc as it was";
    }
    tap("onHomeClick");
    settle(0.2f);
    EXPECT_TRUE(read.expired()) << "let go as the war left for the hub";
}

TEST_F(WarScreens, FightEffectsAreMadeOnlyForHostilePairsThatComeWithinReach)
{
    know(kActorId, "Ada", 1);
    know(kAlly, "Al", 1);
    know(kEnemy, "Bo", 2);
    know(kThird, "Cy", 3);
    know(kFar, "Dee", 4);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    // The enemy stands 100 from the player and 60 from the ally; the third nation's unit 101 from the enemy.
    field({standing(kActorId, {0, 0}), standing(kAlly, {40, 0}), standing(kEnemy, {100, 0}), standing(kThird, {201, 0}),
           standing(kFar, {2000, 2000})});
    EXPECT_NE(map->fightOf(kActorId, kEnemy), nullptr);
    EXPECT_NE(map->fightOf(kAlly, kEnemy), nullptr);
    EXPECT_EQ(map->fightOf(kActorId, kAlly), nullptr) << "one nation";
    EXPECT_EQ(map->fightOf(kEnemy, kThird), nullptr) << "101 apart";
    EXPECT_EQ(map->fightCount(), 2u) << "far pairs make nothing";
    ASSERT_TRUE(map->fightOf(kActorId, kEnemy)->playing);

    field(
        {standing(kActorId, {0, 0}), standing(kAlly, {40, 0}), standing(kEnemy, {150, 0}), standing(kThird, {201, 0})});
    EXPECT_FALSE(map->fightOf(kActorId, kEnemy)->playing);
    EXPECT_TRUE(map->fightOf(kEnemy, kThird)->playing);
    settle(0.5f);
    saveShot("war_fights.png");
}

TEST_F(WarScreens, AFightsEffectFollowsEitherOfItsPairAndAUnitThatComesWithinReachOfOneStandingStillFights)
{
    // The fights' step passes over the pairs of which neither has changed since it last came: each change below is one
    // unit's.
    know(kActorId, "Ada", 1);
    know(kEnemy, "Bo", 2);
    know(kThird, "Cy", 3);
    know(kFar, "Dee", 1);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    static_assert(kActorId < kEnemy && kEnemy < kThird && kThird < kFar);
    std::map<std::uint64_t, Vec2> at{{kActorId, {0, 0}}, {kEnemy, {60, 0}}, {kThird, {400, 0}}, {kFar, {-400, 0}}};
    const auto step = [&](std::uint64_t id, Vec2 to) {
        at[id] = to;
        std::vector<PlayerMiniInfo> units;
        for (const auto& [each, place] : at)
            units.push_back(standing(each, place));
        field(units);
    };
    // Level pairs: the effect stands 50 above their middle.
    const auto effectAt = [&](std::uint64_t a, std::uint64_t b) -> std::optional<Vec2> {
        const Opponent* fight = map->fightOf(a, b);
        if (!fight || !fight->playing || !fight->effect || fight->effect->parent() != map->unitsNode())
            return std::nullopt;
        return fight->effect->position();
    };
    step(kActorId, {0, 0});
    EXPECT_EQ(effectAt(kActorId, kEnemy), (Vec2{30, 50}));
    step(kActorId, {0, 0});
    EXPECT_EQ(effectAt(kActorId, kEnemy), (Vec2{30, 50})) << "a state in which nobody moved";

    step(kEnemy, {80, 0});
    EXPECT_EQ(effectAt(kActorId, kEnemy), (Vec2{40, 50})) << "the second of the pair moved";
    step(kActorId, {20, 0});
    EXPECT_EQ(effectAt(kActorId, kEnemy), (Vec2{50, 50})) << "the first of the pair moved";

    // Cy, after both by id, comes within reach of the two, who stand still; then Bo, before Dee, comes to Dee.
    step(kThird, {100, 0});
    EXPECT_EQ(effectAt(kActorId, kThird), (Vec2{60, 50}));
    EXPECT_EQ(effectAt(kEnemy, kThird), (Vec2{90, 50}));
    step(kEnemy, {-350, 0});
    EXPECT_EQ(effectAt(kEnemy, kFar), (Vec2{-375, 50}));
    EXPECT_EQ(effectAt(kActorId, kEnemy), std::nullopt) << "out of reach";
    EXPECT_EQ(effectAt(kEnemy, kThird), std::nullopt) << "out of reach";
    EXPECT_EQ(effectAt(kActorId, kThird), (Vec2{60, 50})) << "neither moved";

    // Dee, of Ada's nation, comes beside her: no fight, until it turns to another nation where it stands.
    step(kFar, {-20, 0});
    EXPECT_EQ(map->fightOf(kActorId, kFar), nullptr) << "one nation";
    PlayerNameNationInfo turned = *war().extraInfo(kFar);
    turned.nation = 4;
    war().setExtraInfo(kFar, turned);
    step(kFar, {-20, 0});
    EXPECT_EQ(effectAt(kActorId, kFar), (Vec2{0, 50}));
}

TEST_F(WarScreens, AFightsEffectOffTheViewIsLeftUndrawnAndShowsInStepWithTheOthersAsTheViewComesToIt)
{
    know(kActorId, "Ada", 1);
    know(kEnemy, "Bo", 2);
    know(kThird, "Cy", 3);
    know(kFar, "Dee", 4);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    map->setCameraPosition({0, 0}, 0);
    // Ada and Bo fight in the middle of the view, Cy and Dee far beyond its right edge.
    field({standing(kActorId, {0, 0}), standing(kEnemy, {60, 0}), standing(kThird, {1800, 0}),
           standing(kFar, {1860, 0})});
    const Opponent* seen = map->fightOf(kActorId, kEnemy);
    const Opponent* unseen = map->fightOf(kThird, kFar);
    ASSERT_TRUE(seen && unseen && seen->playing && unseen->playing);
    EXPECT_TRUE(seen->effect->isVisible());
    EXPECT_FALSE(unseen->effect->isVisible());

    // Brought into view beside the one that played all along, after a while off the view and after many rounds.
    for (const float away : {0.4f, 3.3f}) {
        run(away);
        map->setCameraPosition({930, 0}, 0);
        for (int frame = 0; frame < 12; ++frame) {
            run(1.f / 60);
            ASSERT_TRUE(seen->effect->isVisible() && unseen->effect->isVisible());
            EXPECT_TRUE(unseen->effect->isPlaying());
            EXPECT_EQ(unseen->effect->texture(), seen->effect->texture())
                << "out of step with the effect that was in view, after " << away << " s away";
        }
        map->setCameraPosition({-300, 0}, 0);
        run(1.f / 60);
        EXPECT_FALSE(unseen->effect->isVisible());
    }
    map->setCameraPosition({2330, 0}, 0);
    run(1.f / 60);
    EXPECT_TRUE(unseen->effect->isVisible());
    EXPECT_FALSE(seen->effect->isVisible());
}

TEST_F(WarScreens, AUnitThatGoesEndsItsFightsOnEitherSideAndLeavesTheOthers)
{
    // Three nations within reach of each other: each pair fights.
    know(kActorId, "Ada", 1);
    know(kEnemy, "Bo", 2);
    know(kThird, "Cy", 3);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    const std::vector<PlayerMiniInfo> all{standing(kActorId, {0, 0}), standing(kEnemy, {60, 0}),
                                          standing(kThird, {30, 50})};
    field(all);
    ASSERT_EQ(map->fightCount(), 3u);

    // Bo, between the others by id, goes: a pair is named by its lower id first, so Bo was second in one and first in
    // the other.
    static_assert(kActorId < kEnemy && kEnemy < kThird);
    map->deletePlayer(kEnemy);
    EXPECT_EQ(map->fightCount(), 1u);
    EXPECT_EQ(map->fightOf(kActorId, kEnemy), nullptr);
    EXPECT_EQ(map->fightOf(kEnemy, kThird), nullptr);
    EXPECT_NE(map->fightOf(kActorId, kThird), nullptr);
    field(all);
    EXPECT_EQ(map->fightCount(), 3u) << "Bo fights both again";

    // The other two going leave none of their fights behind.
    map->deletePlayer(kActorId);
    map->deletePlayer(kThird);
    EXPECT_EQ(map->fightCount(), 0u);
    field(all);
    EXPECT_EQ(map->fightCount(), 3u);
    EXPECT_TRUE(map->fightOf(kEnemy, kThird)->playing);
}

TEST_F(WarScreens, AStateShowsItsUnitsWhereTheyAreAtOnceThenWhoIsInSightItsFightsAndItsFarEnemiesGoneOneStepAFrame)
{
    know(kActorId, "Ada", 1);
    know(kAlly, "Al", 1);
    know(kEnemy, "Bo", 2);
    know(kThird, "Cy", 3);
    know(kFar, "Dee", 3);
    constexpr std::uint64_t kEve = 505, kFay = 506;
    know(kEve, "Eve", 2);
    know(kFay, "Fay", 2);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    // Bo stands out of reach and Cy within the player's sight, fighting Eve, and Fay just beyond it; seen twice, so
    // that all count as having moved.
    const std::vector<PlayerMiniInfo> before{standing(kActorId, {0, 0}), standing(kEnemy, {300, 0}),
                                             standing(kThird, {10, 300}), standing(kEve, {10, 330}),
                                             standing(kFay, {300, 300})};
    field(before);
    field(before);
    ASSERT_TRUE(map->hasUnit(kThird));
    ASSERT_NE(map->fightOf(kThird, kEve), nullptr);
    ASSERT_TRUE(map->fightOf(kThird, kEve)->playing);
    const auto frame = [&] { run(1.f / 60); };
    // Each later step runs in a frame that does not paint the fog unless it is due: with the state coming as the next
    // frame paints none, those frames are the odd ones after it, on which each step falls due.
    const auto beforeAFrameThatPaintsNoFog = [&] {
        // The fog paints every second frame that is stepped, drawn or not.
        if (find<StenciledNode>()->paintsThisFrame())
            frame();
        ASSERT_FALSE(find<StenciledNode>()->paintsThisFrame());
    };

    // Bo comes within reach, Cy leaves for beyond the player's sight, Dee comes into it and Al onto the player's name.
    beforeAFrameThatPaintsNoFog();
    reply(*[] {
        auto ack = std::make_unique<NFSyncStatAck>();
        for (const PlayerMiniInfo& each :
             {standing(kActorId, {0, 0}), standing(kEnemy, {80, 0}), standing(kThird, {10, 420}),
              standing(kEve, {10, 330}), standing(kFar, {-200, 100}), standing(kAlly, {30, 0}),
              unit(kFay, {300, 300}, {600, 300})})
            *ack->add_info() = each;
        return ack;
    }());
    frame();
    ASSERT_NE(map->playerOf(kFar), nullptr);
    EXPECT_EQ(map->playerOf(kFar)->position(), Vec2(-200, 100)) << "in the frame of the state";
    EXPECT_TRUE(map->isShown(kFar));
    ASSERT_NE(map->headOf(kFar), nullptr) << "dressed at once, as it comes into view";
    EXPECT_TRUE(map->headOf(kFar)->isVisible());
    ASSERT_NE(map->playerOf(kAlly), nullptr);
    EXPECT_EQ(map->playerOf(kAlly)->position(), Vec2(30, 0));
    EXPECT_TRUE(map->isShown(kAlly));
    EXPECT_LT(map->playerOf(kEnemy)->position().x, 300) << "walking already";
    for (std::uint64_t frames = 1; frames <= GameMap::kLatestCull; ++frames) {
        if (frames > 1)
            frame();
        const bool sight = frames >= GameMap::kLatestSight;
        EXPECT_EQ(map->isShown(kThird), !sight) << frames;
        if (map->hasUnit(kThird)) {
            EXPECT_EQ(map->fightOf(kThird, kEve)->playing, !sight)
                << frames << ": its fight goes with it, though Eve is still within its reach";
        }
        // A name shows once it is known not to lie over another's; the player's, placed first, stays.
        EXPECT_EQ(map->isLabelled(kFar), sight) << frames;
        EXPECT_FALSE(map->isLabelled(kAlly)) << frames << ": Al's name lies over the player's";
        EXPECT_TRUE(map->isLabelled(kActorId)) << frames;
        EXPECT_EQ(map->fightOf(kActorId, kEnemy) != nullptr, frames >= GameMap::kLatestFights) << frames;
        EXPECT_EQ(map->hasUnit(kThird), frames < GameMap::kLatestCull) << frames;
        // Fay, out of sight, turns to walk right: nothing of her shows meanwhile.
        EXPECT_FALSE(map->isShown(kFay)) << frames;
        const auto [left, right] = map->walkersOf(kFay);
        ASSERT_TRUE(left && right) << "in view";
        EXPECT_FALSE(left->isVisible() || right->isVisible()) << frames;
    }
    ASSERT_NE(map->fightOf(kActorId, kEnemy), nullptr);
    EXPECT_TRUE(map->fightOf(kActorId, kEnemy)->playing);

    // Cy comes back into sight, having moved: it shows only as the sight is judged, and nothing of it before.
    beforeAFrameThatPaintsNoFog();
    reply(*[] {
        auto ack = std::make_unique<NFSyncStatAck>();
        for (const PlayerMiniInfo& each : {standing(kActorId, {0, 0}), standing(kThird, {10, 300})})
            *ack->add_info() = each;
        return ack;
    }());
    for (std::uint64_t frames = 1; frames <= GameMap::kLatestSight; ++frames) {
        frame();
        const bool sight = frames >= GameMap::kLatestSight;
        ASSERT_TRUE(map->hasUnit(kThird)) << frames;
        EXPECT_EQ(map->isShown(kThird), sight) << frames;
        EXPECT_EQ(map->playerOf(kThird)->isVisible(), sight) << frames;
        const auto [left, right] = map->walkersOf(kThird);
        for (const engine::Sprite* walker : {left, right})
            EXPECT_FALSE(walker && walker->isVisible() && !sight) << frames;
        EXPECT_TRUE(!sight || (left && left->isVisible()) || (right && right->isVisible())) << frames;
        EXPECT_FALSE(map->headOf(kThird) && map->headOf(kThird)->isVisible() && !sight) << frames;
    }

    // A state that comes before the steps of the one before have run has them run first.
    const std::vector<PlayerMiniInfo> apart{standing(kActorId, {0, 0}), standing(kEnemy, {300, 0})};
    for (int i = 0; i < 2; ++i) {
        auto ack = std::make_unique<NFSyncStatAck>();
        for (const PlayerMiniInfo& each : apart)
            *ack->add_info() = each;
        reply(*ack);
    }
    EXPECT_FALSE(map->fightOf(kActorId, kEnemy)->playing) << "Bo is out of reach again";
}

TEST_F(WarScreens, ACrowdOfFarEnemiesIsHiddenInOneStepAndTakenAwayAFewAFrame)
{
    know(kActorId, "Ada", 1);
    constexpr int kCrowd = 70;
    const auto crowd = [](int y) {
        std::vector<PlayerMiniInfo> units{standing(kActorId, {0, 0})};
        for (int i = 0; i < kCrowd; ++i)
            units.push_back(standing(700 + i, {-350.f + i * 10, static_cast<float>(y)}));
        return units;
    };
    for (int i = 0; i < kCrowd; ++i)
        know(700 + i, "Chu", 2);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    field(crowd(-300));
    field(crowd(-300));
    ASSERT_EQ(map->unitCount(), 1u + kCrowd);
    // Those within 400 of the player show.
    std::vector<bool> inSight(kCrowd);
    for (int i = 0; i < kCrowd; ++i)
        inSight[i] = map->isShown(700 + i);
    ASSERT_EQ(std::ranges::count(inSight, true), 53);

    // The whole crowd steps beyond the player's sight.
    reply(*[&] {
        auto ack = std::make_unique<NFSyncStatAck>();
        for (const PlayerMiniInfo& each : crowd(-420))
            *ack->add_info() = each;
        return ack;
    }());
    std::size_t left = kCrowd;
    for (std::uint64_t frames = 1; left > 0; ++frames) {
        run(1.f / 60);
        ASSERT_LE(frames, GameMap::kLatestCull + kCrowd / GameMap::kRemovalsPerFrame) << "all should be gone";
        for (int i = 0; i < kCrowd; ++i)
            EXPECT_EQ(map->isShown(700 + i), inSight[i] && frames < GameMap::kLatestSight) << frames;
        const std::size_t now = map->unitCount() - 1;
        EXPECT_EQ(now, frames < GameMap::kLatestCull ? kCrowd : left - std::min(left, GameMap::kRemovalsPerFrame))
            << frames;
        left = now;
    }
    EXPECT_TRUE(map->hasUnit(kActorId));
}

TEST_F(WarScreens, AUnitRemovedLeavesNothingSoItWalksAgainWhenSeenWithTheSameTarget)
{
    know(kActorId, "Ada", 1);
    know(kEnemy, "Bo", 2);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    field({standing(kActorId, {0, 0}), unit(kEnemy, {50, 0}, {50, 300})});
    ASSERT_NE(map->selfRole(), nullptr);
    ASSERT_EQ(map->fightCount(), 1u);

    // The own unit falls: its plate goes, with its fights, and the death countdown starts once.
    const int& deaths = count(kWar, Notify::COUNT_DOWN_DEAD);
    field({standing(kActorId, {0, 0}, 0), unit(kEnemy, {50, 0}, {50, 300})});
    EXPECT_FALSE(map->hasUnit(kActorId));
    EXPECT_EQ(map->selfRole(), nullptr);
    EXPECT_EQ(map->fightCount(), 0u);
    field({standing(kActorId, {0, 0}, 0), unit(kEnemy, {50, 0}, {50, 300})});
    EXPECT_EQ(deaths, 1);

    map->deletePlayer(kEnemy);
    field({standing(kActorId, {0, 0}), unit(kEnemy, {50, 0}, {50, 300})});
    ASSERT_NE(map->playerOf(kEnemy), nullptr);
    // The fight's effect, that of the fight before or not, plays from its start where the pair stands.
    ASSERT_NE(map->fightOf(kActorId, kEnemy), nullptr);
    const SequenceSprite* effect = map->fightOf(kActorId, kEnemy)->effect;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), map->unitsNode());
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NE(effect->texture(), nullptr);
    run(2);
    EXPECT_GT(map->playerOf(kEnemy)->position().y, 30) << "marches on from where it was seen";
}

TEST_F(WarScreens, AnEnemyWhoMovedStaysWithinAnOwnUnitsBoxAndShowsWithinItsSight)
{
    // The player and an ally of Qi, 780 apart, and Chu's units around them that stand where they stood in the state
    // before: within 400 of an own unit in both directions an enemy stays on the map, and within 400 of one it shows.
    struct Case {
        std::uint64_t id;
        Vec2 at;
        bool kept, shown;
    };
    const Case cases[] = {
        {601, {300, 10}, true, true},      // 290 from the player
        {602, {1180, 10}, true, true},     // 390 from the ally, a square of the search beyond it
        {603, {310, 310}, true, false},    // 300 and 300 from the player: within the box, 424 away
        {604, {10, 420}, false, false},    // 410 above the player
        {605, {2000, 2000}, false, false}, // far from both
    };
    know(kActorId, "Ada", 1);
    know(kAlly, "Al", 1);
    std::vector<PlayerMiniInfo> units{standing(kActorId, {10, 10}), standing(kAlly, {790, 10})};
    for (const Case& each : cases) {
        know(each.id, "Chu", 2);
        units.push_back(standing(each.id, each.at));
    }
    GameMap* map = openWar()->map();
    joinAt({10, 10});
    field(units);
    field(units);
    for (const Case& each : cases) {
        EXPECT_EQ(map->hasUnit(each.id), each.kept) << each.id;
        EXPECT_EQ(map->isShown(each.id), each.shown) << each.id;
    }
}

TEST_F(WarScreens, AnEnemyThatAStateLeavesOutIsJudgedByWhereTheLastStateThatNamedItSawIt)
{
    know(kActorId, "Ada", 1);
    know(kEnemy, "Bo", 2);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    field({standing(kActorId, {0, 0}), standing(kEnemy, {300, 0})});
    field({standing(kActorId, {0, 0}), standing(kEnemy, {300, 0})});
    ASSERT_TRUE(map->isShown(kEnemy));

    // States that name only the player: Bo stays while the player stands near where Bo was last seen.
    field({standing(kActorId, {0, 0})});
    field({standing(kActorId, {0, 0})});
    EXPECT_TRUE(map->hasUnit(kEnemy));
    EXPECT_TRUE(map->isShown(kEnemy));
    // The player walks off; Bo, by the place that the tables still hold, is left beyond sight and taken away.
    field({standing(kActorId, {-500, 0})});
    EXPECT_FALSE(map->hasUnit(kEnemy));
}

TEST_F(WarScreens, APlatesNameIsOnePictureThatTheStatesOfTheFieldDoNotMakeAgain)
{
    know(kActorId, "Ada", 1);
    know(kEnemy, "Bodil", 2);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    field({standing(kActorId, {0, 0}), standing(kEnemy, {200, 0})});
    const auto pictureOf = [&]() -> engine::Sprite* {
        engine::Node* plate = map->playerOf(kEnemy);
        if (!plate)
            return nullptr;
        for (const auto& child : plate->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->isVisible())
                return sprite;
        return nullptr;
    };
    engine::Sprite* picture = pictureOf();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->texture(), nullptr);
    EXPECT_FALSE(named(*map->playerOf(kEnemy), "myName")->isVisible()) << "the label would draw the name again";
    const engine::Rect first = picture->textureRect();
    EXPECT_GT(first.size.width, first.size.height) << "five letters side by side";

    // Every state names each unit again; the picture stays where it was on the glyph page, where a new one would not.
    field({standing(kActorId, {0, 0}), standing(kEnemy, {200, 0})});
    field({standing(kActorId, {0, 0}), standing(kEnemy, {200, 0})});
    EXPECT_EQ(pictureOf()->textureRect(), first);
    const engine::Texture* page = picture->texture();

    // Nor does a plate made anew for the name, as one is when the unit comes back into sight or the field opens again.
    map->deletePlayer(kEnemy);
    field({standing(kActorId, {0, 0}), standing(kEnemy, {200, 0})});
    ASSERT_NE(pictureOf(), nullptr);
    EXPECT_EQ(pictureOf()->textureRect(), first);
    leaveScreen();
    map = openWar()->map();
    joinAt({0, 0});
    field({standing(kActorId, {0, 0}), standing(kEnemy, {200, 0})});
    ASSERT_NE(pictureOf(), nullptr);
    EXPECT_EQ(pictureOf()->texture(), page);
    EXPECT_EQ(pictureOf()->textureRect(), first);
}

TEST_F(WarScreens, APlateThatAUnitGaveUpShowsOnlyWhatItsNextUnitBrings)
{
    // Bodil walks east, then leaves the map; a unit not yet named comes, and is later named Cy.
    know(kActorId, "Ada", 1);
    know(kEnemy, "Bodil", 2);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    field({standing(kActorId, {0, 0}), unit(kEnemy, {200, 0}, {380, 0})});
    const auto nameOf = [&](std::uint64_t id) -> engine::Sprite* {
        for (const auto& child : map->playerOf(id)->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->isVisible())
                return sprite;
        return nullptr;
    };
    ASSERT_NE(map->playerOf(kEnemy), nullptr);
    ASSERT_NE(nameOf(kEnemy), nullptr);
    const float bodil = nameOf(kEnemy)->textureRect().size.width;
    // Dee comes after Bodil, so her plate lies over his.
    know(kFar, "Dee", 1);
    field({standing(kActorId, {0, 0}), standing(kFar, {-100, 0})});
    ASSERT_NE(map->playerOf(kEnemy), nullptr);
    const engine::Node* bodilsPlate = map->playerOf(kEnemy);
    map->deletePlayer(kEnemy);
    EXPECT_FALSE(bodilsPlate->parent() && bodilsPlate->isVisible()) << "a plate kept for the next unit shows nothing";

    // The own unit falls in the state that brings the next one: its plate, marked as the own, goes to no one.
    field({standing(kActorId, {0, 0}, 0), standing(kThird, {-200, 0})});
    ASSERT_NE(map->playerOf(kThird), nullptr);
    EXPECT_FALSE(named(*map->playerOf(kThird), "selfMark")->isVisible());
    // Bodil's plate or another, the newcomer's lies over Dee's, as any plate that comes lies over those there.
    const auto& plates = map->unitsNode()->children();
    const auto placeOf = [&](std::uint64_t id) {
        return std::ranges::find_if(plates, [&](const auto& child) { return child.get() == map->playerOf(id); }) -
               plates.begin();
    };
    EXPECT_GT(placeOf(kThird), placeOf(kFar));
    EXPECT_EQ(nameOf(kThird), nullptr) << "no name is known for it";
    run(2);
    EXPECT_EQ(map->playerOf(kThird)->position(), Vec2(-200, 0)) << "Bodil's walk went with Bodil";

    // Back on its feet, the own unit keeps Cy in sight once Cy's nation is known.
    know(kThird, "Cy", 2);
    field({standing(kActorId, {0, 0}), standing(kThird, {-200, 0})});
    ASSERT_NE(map->playerOf(kThird), nullptr);
    ASSERT_NE(nameOf(kThird), nullptr);
    EXPECT_LT(nameOf(kThird)->textureRect().size.width, bodil) << "two letters, not five";
}

TEST_F(WarScreens, APlateTakesTheNewNameOfItsUnit)
{
    know(kActorId, "Ada", 1);
    know(kEnemy, "Bodil", 2);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    field({standing(kActorId, {0, 0}), standing(kEnemy, {200, 0})});
    const auto nameWidth = [&] {
        for (const auto& child : map->playerOf(kEnemy)->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->isVisible())
                return sprite->textureRect().size.width;
        return 0.f;
    };
    const float bodil = nameWidth();
    ASSERT_GT(bodil, 0);

    // The player is known anew, under another name, as after the hub asks about the field again.
    PlayerNameNationInfo renamed = *war().extraInfo(kEnemy);
    renamed.name = "Cy";
    war().setExtraInfo(kEnemy, renamed);
    field({standing(kActorId, {0, 0}), standing(kEnemy, {200, 0})});
    EXPECT_GT(nameWidth(), 0);
    EXPECT_LT(nameWidth(), bodil) << "two letters, not five";
}

TEST_F(WarScreens, AStateThatNamesAPlayerTwiceGoesByItsLastEntry)
{
    // Fallen and standing in one state, in either order, and standing twice, of a unit on the map and of one not yet.
    struct Case {
        const char* what;
        bool onMapBefore;
        std::uint8_t firstHp, lastHp;
    };
    for (const Case& each : {Case{"falls, then stands", true, 0, 10}, Case{"stands, then falls", true, 10, 0},
                             Case{"stands twice", true, 10, 10}, Case{"new, falls, then stands", false, 0, 10},
                             Case{"new, stands, then falls", false, 10, 0}, Case{"new, stands twice", false, 10, 10}}) {
        SCOPED_TRACE(each.what);
        know(kActorId, "Ada", 1);
        know(kEnemy, "Bo", 2);
        GameMap* map = openWar()->map();
        joinAt({0, 0});
        if (each.onMapBefore)
            field({standing(kActorId, {0, 0}), standing(kEnemy, {100, 0})});
        field({standing(kActorId, {0, 0}), standing(kEnemy, {150, 0}, each.firstHp),
               standing(kEnemy, {200, 0}, each.lastHp)});
        const bool stands = each.lastHp != 0;
        ASSERT_EQ(map->hasUnit(kEnemy), stands);
        if (stands) {
            EXPECT_EQ(map->playerOf(kEnemy)->position(), Vec2(200, 0));
            EXPECT_TRUE(map->isShown(kEnemy));
        }
        // One plate shown for each unit on the map, none left behind by the first entry.
        std::size_t plates = 0;
        for (const auto& child : map->unitsNode()->children())
            plates += dynamic_cast<PlayerRole*>(child.get()) != nullptr && child->isVisible();
        EXPECT_EQ(plates, map->unitCount());
        leaveScreen();
    }
}

TEST_F(WarScreens, NamesThatWouldLieOverOthersAreLeftOutTheOwnFirstThenTheOwnNations)
{
    know(kActorId, "Ada", 1);
    know(kAlly, "Al", 1);
    know(kEnemy, "Bo", 2);
    know(kFar, "Dee", 1);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    // The ally and the enemy stand on the player's name; the other ally far enough off to keep his.
    field({standing(kActorId, {0, 0}), standing(kAlly, {30, 0}), standing(kEnemy, {0, 20}), standing(kFar, {400, 0})});
    EXPECT_TRUE(map->isLabelled(kActorId));
    EXPECT_FALSE(map->isLabelled(kAlly));
    EXPECT_FALSE(map->isLabelled(kEnemy));
    EXPECT_TRUE(map->isLabelled(kFar));
    EXPECT_TRUE(map->isShown(kAlly)) << "the unit itself still shows";

    // Walked apart, the ally has his name again; the enemy, still on the player's, does not.
    field({standing(kActorId, {0, 0}), unit(kAlly, {30, 0}, {-250, 0}), standing(kEnemy, {0, 20}),
           standing(kFar, {400, 0})});
    EXPECT_FALSE(map->isLabelled(kAlly)) << "as long as his plate has not left the player's";
    run(10);
    field(
        {standing(kActorId, {0, 0}), standing(kAlly, {-250, 0}), standing(kEnemy, {0, 20}), standing(kFar, {400, 0})});
    EXPECT_TRUE(map->isLabelled(kAlly));
    EXPECT_FALSE(map->isLabelled(kEnemy));
}

TEST_F(WarScreens, NamesGiveWayToTheCastlesTextsButTheOwnDoesNot)
{
    know(kActorId, "Ada", 1);
    know(kAlly, "Al", 1);
    know(kThird, "Cy", 1);
    know(kFar, "Dee", 1);
    GameMap* map = openWar()->map();
    joinAt({0, 2225});
    // Qi's name stands under its castle, its score to the right, above it.
    field({standing(kActorId, {0, 2225}), standing(kAlly, {325, 2575}), standing(kThird, {150, 2575}),
           standing(kFar, {700, 2225})});
    EXPECT_TRUE(map->isLabelled(kActorId)) << "the own name shows on the castle's";
    EXPECT_FALSE(map->isLabelled(kAlly)) << "under the score";
    EXPECT_FALSE(map->isLabelled(kThird)) << "under the score's caption";
    EXPECT_TRUE(map->isShown(kAlly)) << "the unit itself still shows";
    EXPECT_TRUE(map->isLabelled(kFar));
}

// The castles' texts lie over the grass and the units: each written one reads by the theme's shadow, the scores too
// once they count.
TEST_F(WarScreens, TheCastlesTextsCarryTheThemesShadowOverTheField)
{
    GameMap* map = openWar()->map();
    ASSERT_NE(map->ownCastleMark(), nullptr);
    war().m_nationScores[2] = 35;
    mvc::send(kWar, Notify::UPDATE_JIFEN);
    run(0.05f);
    std::vector<const engine::Label*> texts;
    for (const auto& text : map->ownCastleMark()->parent()->children())
        if (const auto* label = dynamic_cast<const engine::Label*>(text.get()))
            texts.push_back(label);
    for (const auto& mark : map->ownCastleMark()->children())
        if (const auto* label = dynamic_cast<const engine::Label*>(mark.get()))
            texts.push_back(label);
    EXPECT_EQ(texts.size(), 2u * 10 + 1) << "each castle's caption and score, and the own castle's mark";
    for (const engine::Label* text : texts) {
        EXPECT_NE(text->shadow(), nullptr) << text->text();
    }
    EXPECT_EQ(dynamic_cast<const engine::Label*>(map->castleScoreLabel(2))->text(), "35");
}

// The scores and their captions stand beside their castles: the caption in the castle's pure red would not read on the
// rim of a castle of red, nor on the own castle's ring. The pictures are round, as wide as their boxes.
TEST_F(WarScreens, EachCastlesScoreAndItsCaptionStandClearOfTheCastlesAndTheOwnCastlesRing)
{
    GameMap* map = openWar()->map();
    ASSERT_NE(map->ownCastleMark(), nullptr);
    const auto discOf = [](const engine::Node& picture) {
        const engine::Rect box = picture.worldBox();
        return std::pair{box.center(), box.size.width / 2};
    };
    std::vector<std::pair<Vec2, float>> discs;
    for (const auto& child : map->unitsNode()->children())
        if (const auto* castle = dynamic_cast<const engine::Sprite*>(child.get());
            castle && castle->texture() && castle->texture()->file().find("_CHENG") != std::string::npos)
            discs.push_back(discOf(*castle));
    ASSERT_EQ(discs.size(), 10u);
    for (const auto& mark : map->ownCastleMark()->children())
        if (const auto* ring = dynamic_cast<const engine::Sprite*>(mark.get()))
            discs.push_back(discOf(*ring));
    ASSERT_EQ(discs.size(), 11u) << "and the own castle's ring";
    std::size_t texts = 0;
    for (int nation = 1; nation <= 10; ++nation) {
        const engine::Node* score = map->castleScoreLabel(nation);
        ASSERT_NE(score, nullptr);
        for (const auto& text : score->parent()->children()) {
            const auto* label = dynamic_cast<const engine::Label*>(text.get());
            if (!label || label->position().y != score->position().y ||
                std::abs(label->position().x - score->position().x) > 200)
                continue;
            ++texts;
            const engine::Rect box = label->worldBox();
            for (const auto& [centre, radius] : discs) {
                const Vec2 nearest{std::clamp(centre.x, box.minX(), box.maxX()),
                                   std::clamp(centre.y, box.minY(), box.maxY())};
                EXPECT_GT(nearest.distanceTo(centre), radius) << nation << ": " << label->text();
            }
        }
    }
    EXPECT_EQ(texts, 2u * 10) << "each castle's caption and score";
}

// A countdown that ends while the nation's chat is open leaves its bar as it was: Members and Ranks would lie over it
// and take the taps meant for it.
// A screen left open past the end of a round says so, counts to the next round, and from its start to its end, and
// that end to the round after it, whose times the start asked for.
TEST_F(WarScreens, AScreenLeftOpenCountsFromARoundsEndToTheNextRoundAndOnToItsEnd)
{
    // Short rounds and rests, so that a few minutes of frames cross two ends and a beginning.
    constexpr std::uint32_t kRest = 30, kRound = 40;
    const auto now = static_cast<std::uint32_t>(engine::Clock::instance().now() + me().m_serverTimeOffset);
    war().m_roundStartTime = now - 3000;
    war().m_roundEndTime = now + 10;
    war().m_nextRoundStartTime = now + 10 + kRest;
    war().m_nextRoundEndTime = now + 10 + kRest + kRound;
    openWar();
    EXPECT_EQ(textOf("roundCaption"), "Round ends in");
    EXPECT_EQ(textOf("m_countDown").value_or("").substr(0, 3), "00:");

    // A second and a little after an end, the rest of 30 seconds has 28 and some left.
    const auto expectBetweenRounds = [&](const char* when) {
        EXPECT_TRUE(shows("The round of the nation war is over.")) << when;
        EXPECT_EQ(textOf("roundCaption"), "Next round in") << when;
        EXPECT_EQ(textOf("m_countDown").value_or("").substr(0, 4), "00:2") << when;
        tap("OK");
    };
    run(11);
    expectBetweenRounds("at the first round's end");
    EXPECT_TRUE(sent<GetNFScoreReq>().empty());

    run(kRest);
    EXPECT_EQ(textOf("roundCaption"), "Round ends in");
    EXPECT_EQ(textOf("m_countDown").value_or("").substr(0, 4), "00:3");
    ASSERT_EQ(sent<GetNFScoreReq>().size(), 1u) << "the next round's start asks for the times of the round after it";
    reply(GetNFScoreAck{.curr_start_time = war().m_nextRoundStartTime,
                        .curr_end_time = war().m_nextRoundEndTime,
                        .next_start_time = war().m_nextRoundEndTime + kRest,
                        .next_end_time = war().m_nextRoundEndTime + kRest + kRound});
    run(kRound);
    expectBetweenRounds("at the second round's end");
}

TEST_F(WarScreens, ACountdownEndingWhileTheChatIsOpenLeavesTheChatsBarToIt)
{
    for (const char* countdown : {Notify::COUNT_DOWN, Notify::COUNT_DOWN_DEAD}) {
        openWar();
        war().m_isJoined = true;
        me().m_nfJoinTime = me().m_nfDeathTime = me().m_nfKilledTime = engine::Clock::instance().nowMs();
        mvc::send(kWar, countdown);
        tap("onStartChatClick");
        run(16);
        for (const char* hidden : {"guanliBtn", "infoBtn"})
            EXPECT_FALSE(named(*find<NationFightLayer>(), hidden)->isVisibleInTree()) << countdown << ": " << hidden;
        tap("onEndChatClick");
        for (const char* shown : {"guanliBtn", "infoBtn"})
            EXPECT_TRUE(named(*find<NationFightLayer>(), shown)->isVisibleInTree()) << countdown << ": " << shown;
        leaveScreen();
    }
}

TEST_F(WarScreens, TheOwnUnitAndTheOwnCastleAreMarkedAtAnyZoom)
{
    know(kActorId, "Ada", 1);
    know(kAlly, "Al", 1);
    GameMap* map = openWar()->map();
    ASSERT_NE(map->ownCastleMark(), nullptr);
    EXPECT_LT(map->ownCastleMark()->position().distanceTo({0, 2400}), 400) << "by the castle of Qi";
    joinAt({0, 0});
    field({standing(kActorId, {0, 0}), standing(kAlly, {600, 0})});
    ASSERT_NE(map->selfRole(), nullptr);
    // The plate, and the name on it, stand over the unit's own place, not beside it.
    engine::Node* plate = map->playerOf(kAlly);
    const engine::Size size = plate->contentSize();
    const Vec2 middle = map->unitsNode()->toLocal(plate->toWorld({size.width / 2, size.height / 2}));
    EXPECT_LT(middle.distanceTo({600, 0}), 1);
    EXPECT_TRUE(named(*map->selfRole(), "selfMark")->isVisible());
    EXPECT_FALSE(named(*map->playerOf(kAlly), "selfMark")->isVisible());
    war().m_mapScale = 1;
    field({standing(kActorId, {0, 0}), standing(kAlly, {600, 0})});
    EXPECT_TRUE(named(*map->selfRole(), "selfMark")->isVisible()) << "unlike the highlight, which zooming hides";
}

TEST_F(WarScreens, TheOwnUnitsMarkReadsClearOfItsCastlesTextsWhereItGathers)
{
    know(kActorId, "Ada", 1);
    GameMap* map = openWar()->map();
    ASSERT_NE(map->ownCastleMark(), nullptr);
    engine::Node* overlay = map->ownCastleMark()->parent();
    const Vec2 castle = map->unitsNode()->toLocal(overlay->toWorld(map->ownCastleMark()->position())) + Vec2{0, 330};
    joinAt(castle);
    field({standing(kActorId, castle)});
    ASSERT_NE(map->selfRole(), nullptr);
    const engine::Label* you = nullptr;
    for (const auto& child : named(*map->selfRole(), "selfMark")->children())
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) {
            you = label;
        }
    ASSERT_NE(you, nullptr);
    const engine::Rect mark = you->worldBox();
    for (const auto& child : overlay->children()) {
        const auto* label = dynamic_cast<const engine::Label*>(child.get());
        if (label && label->isVisible()) {
            EXPECT_FALSE(mark.intersects(label->worldBox())) << label->text();
        }
    }
}

TEST_F(WarScreens, TheMapsHeadsFollowTheAvatarsLowByte)
{
    EXPECT_EQ(*GameMap::headImage(249), "character/Head/Female_025.png");
    EXPECT_EQ(*GameMap::headImage(2), "character/Head/Male_010.png");
    EXPECT_EQ(GameMap::headImage(228), nullptr);
    EXPECT_TRUE(GameMap::judgeDelete({401, 0}, {0, 0}, {0, 0}, {0, 0}));
    EXPECT_FALSE(GameMap::judgeDelete({394, 394}, {0, 0}, {0, 0}, {0, 0}));
    EXPECT_TRUE(GameMap::judgeDelete({397, 0}, {300, 0}, {0, 0}, {0, 0})) << "drawing apart";
    EXPECT_FALSE(GameMap::judgeDelete({397, 0}, {450, 0}, {0, 0}, {0, 0})) << "closing in";
}

// The units' heads, whose pictures are made as they first come, lie with the units' other pictures under every name.
TEST_F(WarScreens, TheUnitsHeadsAreDrawnUnderTheNamesOfThePlatesBeforeThem)
{
    know(kActorId, "Ada", 1);
    know(kThird, "Cy", 1);
    know(kAlly, "Al", 1, 229);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    map->setCameraPosition({0, 0}, 0);
    field({standing(kActorId, {0, 0}), standing(kThird, {-100, 0})});
    // The ally's head is the first of its kind, and comes after the plates on the field.
    field({standing(kActorId, {0, 0}), standing(kThird, {-100, 0}), standing(kAlly, {100, 0})});
    ASSERT_NE(map->headOf(kAlly), nullptr);
    const auto drawnAt = [&](const engine::Node* node) {
        while (node && node->parent() != map->unitsNode())
            node = node->parent();
        const auto& drawn = map->unitsNode()->children();
        return std::ranges::find_if(drawn, [&](const auto& child) { return child.get() == node; }) - drawn.begin();
    };
    for (const std::uint64_t id : {kActorId, kThird, kAlly}) {
        EXPECT_LT(drawnAt(map->headOf(kAlly)), drawnAt(map->playerOf(id))) << id;
    }
}

TEST_F(WarScreens, AUnitThatComesOntoTheMapOffTheViewShowsItsPicturesOnceItIsInView)
{
    know(kActorId, "Ada", 1);
    know(kAlly, "Al", 1);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    // The window shows 1833 units around the player, and the map keeps 200 beyond them: the ally stands further off.
    map->setCameraPosition({0, 0}, 0);
    field({standing(kActorId, {0, 0}), unit(kAlly, {2000, 2000}, {2000, 1500})});
    EXPECT_EQ(map->headOf(kAlly), nullptr) << "no picture is made off the view";
    EXPECT_EQ(map->walkersOf(kAlly).first, nullptr);
    EXPECT_FALSE(map->playerOf(kAlly)->isVisible());

    map->setCameraPosition({2000, 2000}, 0);
    run(1.f / 60);
    ASSERT_NE(map->headOf(kAlly), nullptr);
    EXPECT_NE(map->headOf(kAlly)->parent(), nullptr);
    EXPECT_TRUE(map->playerOf(kAlly)->isVisible());
    EXPECT_TRUE(map->headOf(kAlly)->isVisible());
}

TEST_F(WarScreens, AUnitsPicturesDrawOnlyWithinAMarginNarrowerThanItsPlatesAndNoneOfThemReachesTheWindowFromBeyondIt)
{
    know(kActorId, "Ada", 1);
    know(kAlly, "Al", 1);
    know(kEnemy, "Bo", 2);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    map->setCameraPosition({0, 0}, 0);
    // The window's right edge, in the units' space, and a place between the two margins beyond it.
    const float edge = map->unitsNode()->toLocal(map->toWorld({map->contentSize().width, 0})).x;
    const float between = edge + (GameMap::kPictureMargin + GameMap::kPlateMargin) / 2;
    field({standing(kActorId, {0, 0}), standing(kAlly, {between, 0}), standing(kEnemy, {between + 60, 0})});
    const std::vector<engine::Sprite*> pictures = map->picturesOf(kAlly);
    ASSERT_EQ(pictures.size(), 8u) << "two walkers, a frame, two bars, the nation's art, a flag and a head";
    const auto drawn = [&] {
        return std::ranges::count_if(pictures, [](const engine::Sprite* picture) { return picture->isVisible(); });
    };
    EXPECT_TRUE(map->playerOf(kAlly)->isVisible()) << "the plate's margin is the wider";
    EXPECT_EQ(drawn(), 0);
    for (const engine::Sprite* picture : pictures)
        EXPECT_NE(picture->parent(), nullptr) << "kept in its batch, in its place";

    // As it comes within the pictures' margin they draw as the map's rules have them, and not as it goes again.
    map->setCameraPosition({between - edge + 1 - GameMap::kPictureMargin, 0}, 0);
    run(1.f / 60);
    EXPECT_TRUE(map->headOf(kAlly)->isVisible());
    EXPECT_NE(map->walkersOf(kAlly).first->isVisible(), map->walkersOf(kAlly).second->isVisible());
    EXPECT_FALSE(map->flagOf(kAlly)->isVisible()) << "the field is seen too near for the flags";
    const auto shownNear = drawn();
    EXPECT_EQ(shownNear, 6);
    map->setCameraPosition({0, 0}, 0);
    run(1.f / 60);
    EXPECT_EQ(drawn(), 0);
    EXPECT_TRUE(map->playerOf(kAlly)->isVisible());

    // So no picture of a unit, nor a fight's effect, reaches as far from where it stands as the margin.
    map->setCameraPosition({between, 0}, 0);
    run(1.f / 60);
    EXPECT_EQ(drawn(), shownNear);
    const Opponent* fight = map->fightOf(kAlly, kEnemy);
    ASSERT_TRUE(fight && fight->effect && fight->effect->isVisible());
    std::vector<std::pair<const engine::Node*, engine::Vec2>> reaches{{fight->effect.get(), fight->effect->position()}};
    for (const engine::Sprite* picture : pictures)
        reaches.emplace_back(picture, map->playerOf(kAlly)->position());
    for (const auto& [node, from] : reaches) {
        const engine::Rect box = node->boundingBox();
        const float reach =
            std::max({from.x - box.minX(), box.maxX() - from.x, from.y - box.minY(), box.maxY() - from.y});
        EXPECT_LT(reach, GameMap::kPictureMargin);
    }
}

TEST_F(WarScreens, PicturesMadeAsAUnitComesIntoViewShowWhatTheStatesOffTheViewLeftThem)
{
    know(kActorId, "Ada", 1);
    know(kAlly, "Al", 1);
    know(kEnemy, "Bo", 2);
    GameMap* map = openWar()->map();
    joinAt({0, 0});
    map->setCameraPosition({2000, -2000}, 0);
    war().m_mapScale = 0.2f;
    // Al walks right; Bo stands where he stood, within the player's box but out of his sight, so kept and hidden.
    const std::vector<PlayerMiniInfo> units{standing(kActorId, {0, 0}), unit(kAlly, {-300, 0}, {100, 0}),
                                            standing(kEnemy, {310, 310})};
    field(units);
    field(units);
    ASSERT_TRUE(map->hasUnit(kEnemy));
    ASSERT_FALSE(map->isShown(kEnemy));
    ASSERT_EQ(map->walkersOf(kAlly).first, nullptr) << "off the view";

    map->setCameraPosition({0, 0}, 0);
    run(1.f / 60);
    const auto [left, right] = map->walkersOf(kAlly);
    ASSERT_TRUE(left && right && map->flagOf(kAlly) && map->headOf(kAlly));
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(right->isVisible());
    EXPECT_TRUE(map->flagOf(kAlly)->isVisible()) << "the field is seen from far enough for the flags";
    EXPECT_TRUE(map->headOf(kAlly)->isVisible());
    const auto [enemyLeft, enemyRight] = map->walkersOf(kEnemy);
    for (const engine::Sprite* picture : {enemyLeft, enemyRight, map->flagOf(kEnemy), map->headOf(kEnemy)}) {
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->isVisible());
    }
}

TEST_F(WarScreens, AUnitsTwoWalkersStepTogetherSoTheOneThatShowsAsItTurnsIsInStep)
{
    GameMap* map = watchAnAllyWalkLeft();
    // Which of its sheet's three pictures a walker shows, by the sheet's own names.
    const auto pictureOf = [](const engine::Sprite* walker, const char* sheet) {
        for (int i = 0; i < 3; ++i) {
            const engine::SpriteFrame* frame =
                engine::SpriteFrameCache::instance().find(fmt::format("{0}_{1:02}.png", sheet, i));
            if (frame && frame->texture == walker->frame().texture && frame->rect == walker->frame().rect)
                return i;
        }
        return -1;
    };
    const engine::Sprite* left = map->walkersOf(kAlly).first;
    const engine::Sprite* right = map->walkersOf(kAlly).second;
    ASSERT_TRUE(left && right);
    // Each picture shows for 0.3 s; a tenth of a second a look, so that every picture is seen in each round.
    const auto watch = [&](const char* when) {
        std::set<int> seen;
        for (int look = 0; look < 9; ++look) {
            const int shown = pictureOf(left, "goleft");
            EXPECT_EQ(pictureOf(right, "goright"), shown) << when << ", look " << look;
            seen.insert(shown);
            run(0.1f);
        }
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << when;
    };
    EXPECT_TRUE(left->isVisible());
    EXPECT_FALSE(right->isVisible());
    watch("walking left");

    field({standing(kActorId, {0, 0}), unit(kAlly, {60, 0}, {400, 0})});
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(right->isVisible());
    watch("turned right");

    // Out of sight the walkers stop; back in sight they walk anew, together.
    map->setCameraPosition({2000, 2000}, 0);
    run(0.5f);
    map->setCameraPosition({0, 0}, 0);
    run(1.f / 60);
    watch("back in sight");
}

TEST_F(WarScreens, APictureHiddenWhileItsUnitWalksShowsByItsPlate)
{
    GameMap* map = watchAnAllyWalkLeft();
    // A second's walk left, the right walker and the flag hidden all the while.
    run(1);
    const engine::Node* plate = map->playerOf(kAlly);
    const auto [left, right] = map->walkersOf(kAlly);
    ASSERT_TRUE(plate && left && right && map->flagOf(kAlly));
    ASSERT_FALSE(right->isVisible());
    ASSERT_LT(plate->position().x, 80);

    // It turns right where it has walked to, seen from far enough for the flags.
    war().m_mapScale = 0.2f;
    auto turn = std::make_unique<NFSyncStatAck>();
    *turn->add_info() = standing(kActorId, {0, 0});
    *turn->add_info() = unit(kAlly, {60, 0}, {400, 0});
    reply(*turn);
    ASSERT_TRUE(right->isVisible());
    ASSERT_TRUE(map->flagOf(kAlly)->isVisible());
    EXPECT_EQ(right->position(), plate->position()) << "as it shows, before the map's next step";
    EXPECT_EQ(map->flagOf(kAlly)->position(), plate->position() + Vec2(0, 50));
    run(0.5f);
    EXPECT_EQ(right->position(), plate->position()) << "and walking on";
}

TEST_F(WarScreens, TheUnitsPicturesDrawFromTheAtlasFromTheMapsFirstFrames)
{
    createSurface();
    // Two avatars: two heads, each with a batch of its own made as the state brings its unit.
    know(kAlly, "Al", 1, 11002);
    know(kEnemy, "Bo", 2, 11003);
    GameMap* map = openWar()->map();
    map->setCameraPosition({0, 0}, 0);
    // Two frames at a time, one of which paints the fog.
    const auto drawCalls = [&] {
        const int before = engine::Renderer::instance().statistics().drawCalls;
        for (int frame = 0; frame < 2; ++frame) {
            engine::TextureCache::instance().waitForDecoding();
            run(1.f / 60);
            shot();
        }
        return engine::Renderer::instance().statistics().drawCalls - before;
    };
    drawCalls();
    const int empty = drawCalls();
    field({standing(kAlly, {0, 0}), standing(kEnemy, {300, 0})});
    // The units' walkers, frames, bars, nations' art and heads come from nine files, each of which had drawn apart
    // until it had earned its place: most for half a second, a head in its first frame.
    EXPECT_LE(drawCalls() - empty, 1) << "the state's first two frames";
    EXPECT_LE(drawCalls() - empty, 1) << "the two after them";
}

TEST_F(WarScreens, TheCastlesDrawFromTheAtlasAsTheViewFirstComesOverThem)
{
    createSurface();
    GameMap* map = openWar()->map();
    // Far from every castle, then over the own castle, where the field opens.
    map->setCameraPosition({0, 0}, 0);
    const auto drawCalls = [&](int frames) {
        const int before = engine::Renderer::instance().statistics().drawCalls;
        for (int frame = 0; frame < frames; ++frame) {
            engine::TextureCache::instance().waitForDecoding();
            run(1.f / 60);
            shot();
        }
        return engine::Renderer::instance().statistics().drawCalls - before;
    };
    drawCalls(2);
    map->setCameraPosition({0, 2400}, 0);
    const int first = drawCalls(2);
    // Half a second on, whatever draws there has earned its place in the atlas by being drawn.
    drawCalls(30);
    // The castles and the own castle's ring had each drawn apart until then.
    EXPECT_LE(first, drawCalls(2)) << "the first two frames over the own castle";
}

TEST_F(WarScreens, TheFogPutsOffABusyFramesPaintingToTheNextAndDeepensAsOften)
{
    createSurface();
    const engine::Size size{120, 120};
    const auto layer = [](engine::Color color, engine::Size of) {
        auto made = engine::make<engine::ColorLayer>(color, of);
        made->setOpacity(color.a);
        made->setAnchorIgnored(false);
        made->setAnchor({0.5f, 0.5f});
        return made;
    };
    auto ground = layer(engine::colors::White, {768, 1024});
    ground->setPosition(384, 512);
    scene->addChild(ground, -1);
    auto fog = add<StenciledNode>(size);
    fog->setAnchorIgnored(false);
    fog->setContentSize(size);
    fog->setAnchor({0.5f, 0.5f});
    fog->setPosition(384, 512);
    // Light enough that a few paintings over one another still deepen it.
    auto cover = fog->makeCover(size, {0, 0, 0, 40});
    cover->setAnchor({0.5f, 0.5f});
    fog->getCover()->addChild(cover);

    // Each frame is stepped, perhaps spared as a state that it takes spares it, and drawn; whether the fog deepened is
    // read from the window.
    std::uint8_t before = engine::colors::White.r;
    const auto frame = [&](bool spare, bool drawn = true) {
        if (spare)
            fog->after(0, [&] { fog->putOffPainting(); });
        run(1.f / 60);
        if (!drawn)
            return false;
        const std::uint8_t now = pixelAt(384, 512).r;
        return std::exchange(before, now) != now;
    };
    // The first drawing paints, spared or not, and so does every second one after it; one spared leaves its painting to
    // the next.
    EXPECT_TRUE(frame(true)) << "the first";
    EXPECT_FALSE(frame(false));
    EXPECT_FALSE(frame(true)) << "spared";
    EXPECT_TRUE(frame(true)) << "paints what the frame before left, spared or not";
    EXPECT_TRUE(frame(false)) << "and its own painting follows as before";
    EXPECT_FALSE(frame(false));
    // A frame spared but not drawn, as a script draws only for a shot, leaves its painting to the next as well.
    frame(true, false);
    EXPECT_TRUE(frame(false));
}

TEST_F(WarScreens, TheFogDarkensTheGroundMoreWithEachRedrawButNotWhereADiscLiesAndStartsAfreshWhenCleared)
{
    createSurface();
    auto ground = engine::make<engine::ColorLayer>(engine::colors::White, engine::Size{768, 1024});
    scene->addChild(ground, -1);
    const engine::Size size{240, 240};
    auto fog = add<StenciledNode>(size);
    fog->setPosition(264, 392);
    auto cover = fog->makeCover(size, {0, 0, 0, 160});
    cover->setAnchor({0.5f, 0.5f});
    fog->getCover()->addChild(cover);
    // A disc of 100 points across on the fog's right half; its middle shows at (444, 512).
    const auto disc = fog->addVision({60, 0}, 1.f / 8);
    // What the fog lets through of the white ground, away from the disc and at its middle, in a frame drawn.
    using Seen = std::pair<int, int>;
    const auto frame = [&] {
        run(1.f / 60);
        const engine::Image drawn = shot();
        const auto at = [&](float x, float y) {
            const Vec2 pixel = director.worldToFrame({x + 0.25f, y + 0.25f});
            return static_cast<int>(drawn.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y)).r);
        };
        return Seen{at(324, 512), at(444, 512)};
    };

    // Each redraw leaves 95/255 of what the last let through: 255, then 95, 35 and 13, every second frame. The disc's
    // middle lets all through.
    const auto near = [](Seen seen, int fogged, int cut) {
        return std::abs(seen.first - fogged) <= 1 && std::abs(seen.second - cut) <= 1;
    };
    EXPECT_PRED3(near, frame(), 95, 255) << "the first";
    EXPECT_PRED3(near, frame(), 95, 255);
    EXPECT_PRED3(near, frame(), 35, 255) << "the second redraw";
    frame();
    EXPECT_PRED3(near, frame(), 13, 255) << "the third";

    // Gone, the disc cuts no more: where it lay the darkness comes as anywhere else.
    disc->removeFromParent();
    frame();
    EXPECT_PRED3(near, frame(), 5, 95);
    fog->clearMapShadow();
    frame();
    EXPECT_PRED3(near, frame(), 95, 95) << "cleared";

    // Frames that are not drawn, as a script draws only for a shot, deepen it as those drawn do: two redraws in four.
    run(4.f / 60);
    EXPECT_PRED3(near, frame(), 13, 13) << "as deep as a window that drew each frame shows it";
}

TEST_F(WarScreens, TheCameraKeepsTheWorldInViewAndAPinchStaysWithinItsBounds)
{
    GameMap* map = openWar()->map();
    ASSERT_NE(map, nullptr);
    engine::Node* world = map->world();
    auto& fingers = engine::TouchDispatcher::instance();
    const auto pinch = [&](float before, float after) {
        const Vec2 middle{384, 512};
        fingers.began({0, middle - Vec2{before / 2, 0}});
        fingers.began({1, middle + Vec2{before / 2, 0}});
        const engine::Finger moved[] = {{0, middle - Vec2{after / 2, 0}}, {1, middle + Vec2{after / 2, 0}}};
        fingers.moved(moved);
        fingers.ended(moved[0]);
        fingers.ended(moved[1]);
        run(0.05f);
    };

    // At the first scale of 0.3 the window of 550 shows 1833 units, so no centre lies beyond 2750 - 917.
    map->setCameraPosition({3000, 0}, 0);
    EXPECT_NEAR(world->position().x, -550, 0.01);
    EXPECT_NEAR(world->position().y, 0, 0.01);

    // The world is already at its right edge: only the upward part of the drag is taken.
    const int& tips = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);
    fingers.began({0, {384, 512}});
    fingers.moved(engine::Finger{0, {374, 532}});
    fingers.ended({0, {374, 532}});
    run(0.05f);
    EXPECT_NEAR(world->position().x, -550, 0.01);
    EXPECT_NEAR(world->position().y, 20, 0.01);
    EXPECT_EQ(tips, 0) << "a drag is no tap";

    struct Case {
        float before, after, scale;
        const char* why;
    };
    for (const Case& pinchCase : {Case{400, 100, 0.3f, "the world would be narrower than the window"},
                                  Case{50, 400, 0.3f, "past twice the size"}, Case{100, 200, 0.6f, "taken"},
                                  Case{200, 200, 0.6f, "no change of distance"}}) {
        pinch(pinchCase.before, pinchCase.after);
        EXPECT_NEAR(world->scale(), pinchCase.scale, 1e-4) << pinchCase.why;
        EXPECT_NEAR(war().m_mapScale, pinchCase.scale, 1e-4) << pinchCase.why;
    }

    // A finger that ends within ten points of where it went down taps, here while the player is not on the field;
    // one that ends farther does not.
    const int tapsBefore = tips;
    for (const auto& [end, taps] : {std::pair{Vec2{394, 502}, 1}, std::pair{Vec2{395, 512}, 1}}) {
        fingers.began({0, {384, 512}});
        fingers.ended({0, end});
        run(0.05f);
        EXPECT_EQ(tips - tapsBefore, taps) << end.x << " " << end.y;
    }
}

TEST_F(WarScreens, ATapOnTheMapMovesWithinTheFieldOnlyWhenJoined)
{
    NationFightLayer* screen = openWar();
    const int& tips = count(mvc::Facade::kCoreKey, Notifications::SHOW_FLOAT_MESSAGE);
    screen->gameMapClicked(screen->map(), {0, 2499});
    EXPECT_TRUE(sent<NFMoveReq>().empty());
    EXPECT_EQ(tips, 1) << "not joined";
    war().m_isJoined = true;
    screen->gameMapClicked(screen->map(), {0, 2499});
    ASSERT_EQ(sent<NFMoveReq>().size(), 1u);
    EXPECT_EQ(sent<NFMoveReq>()[0].new_pos.y, 2499);
    screen->gameMapClicked(screen->map(), {0, 2500});
    EXPECT_EQ(sent<NFMoveReq>().size(), 1u);
    EXPECT_EQ(tips, 2) << "forbidden";
}

struct WarButtons : WarScreens, testing::WithParamInterface<engine::Size> {
    WarButtons() : WarScreens(GetParam()) {}
};

TEST_P(WarButtons, LocateTheGaugesAndTheRoundStandInTheWindowOffTheMapAndClearOfTheButtonsAndTheChatsBar)
{
    NationFightLayer* screen = openWar();
    const engine::Rect locate = named(*screen, "locateBtn")->worldBox();
    for (const char* other : {"startBtn", "guanliBtn", "infoBtn", "endBtn", "startChatBtn"})
        EXPECT_FALSE(locate.intersects(named(*screen, other)->worldBox())) << other;
    tap("onStartChatClick");
    for (const char* other : {"inputAreaNode", "faceButton", "sendButton", "voiceButton", "endChatBtn"})
        EXPECT_FALSE(locate.intersects(named(*screen, other)->worldBox())) << other;
    // The map can be dragged under anything that stands on it: what stays in one place on the screen stands beside it,
    // where the window still shows it.
    const engine::Rect window = windowBox();
    const engine::Rect map = screen->map()->worldBox();
    for (const char* each : {"card_total_hp", "avatar_hp", "cardHpName", "avatarHpName", "locateBtn", "paidui_tip",
                             "player_num", "hasStarted", "notStarted", "m_countDown"}) {
        const engine::Rect box = named(*screen, each)->worldBox();
        EXPECT_FALSE(box.intersects(map)) << each;
        EXPECT_TRUE(box.minX() >= window.minX() && box.maxX() <= window.maxX() && box.minY() >= window.minY() &&
                    box.maxY() <= window.maxY())
            << each;
    }
    EXPECT_FALSE(named(*screen, "paidui_tip")->worldBox().intersects(named(*screen, "m_countDown")->worldBox()));
    // Each gauge is named, in its own colour, and the names lie over neither gauge nor each other.
    for (const auto& [gauge, name] : {std::pair{"card_total_hp", "cardHpName"}, {"avatar_hp", "avatarHpName"}}) {
        const auto* label = dynamic_cast<const engine::Label*>(named(*screen, name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->isVisibleInTree()) << name;
        EXPECT_FALSE(label->text().empty()) << name;
        const auto* segment =
            dynamic_cast<const engine::ColorLayer*>(named(*screen, gauge)->childByTag<engine::Node>(1));
        ASSERT_NE(segment, nullptr) << gauge;
        EXPECT_EQ(label->color(), segment->color()) << name;
        for (const char* other : {"card_total_hp", "avatar_hp"})
            EXPECT_FALSE(label->worldBox().intersects(named(*screen, other)->worldBox())) << name << " over " << other;
    }
    EXPECT_FALSE(named(*screen, "cardHpName")->worldBox().intersects(named(*screen, "avatarHpName")->worldBox()));
    // The gauges' plate stands within the window's side as clearly as beside the map's frame, not a point short of it.
    expectWithinWindowSides(*screen, {"hpPlate", "cardHpName", "avatarHpName"});
    EXPECT_GE(named(*screen, "hpPlate")->worldBox().minX(), named(*screen, "mapFrame")->worldBox().maxX() + 4);
}

INSTANTIATE_TEST_SUITE_P(Windows, WarButtons, windowShapes());

struct WarFeed : WarScreens, testing::WithParamInterface<int> {
    WarFeed() { proxy<NationProxy>().m_nationType = static_cast<qv_res::NationType>(GetParam()); }
};

TEST_P(WarFeed, LiesOnTheMapClearOfEveryCastlesTextsAsTheViewOpensOverTheOwnCastle)
{
    NationFightLayer* screen = openWarOverOwnCastle();
    for (int row = 1; row <= 4; ++row)
        expectInViewClearOfCastles(*screen->map(), named(*screen, "zhanBao_" + std::to_string(row))->worldBox(),
                                   "the feed's row " + std::to_string(row));
}

INSTANTIATE_TEST_SUITE_P(Nations, WarFeed, testing::Range(1, 11));

struct WarGathering : WarScreens, testing::WithParamInterface<std::tuple<int, engine::Size>> {
    WarGathering() : WarScreens(std::get<1>(GetParam()))
    {
        proxy<NationProxy>().m_nationType = static_cast<qv_res::NationType>(std::get<0>(GetParam()));
    }
};

// Whatever the nation, its castle lies under the middle of the view as the troops gather, unless the field's edge
// holds the view back: the countdown's box then stands clear of the castle's name and mark, and of the kill feed.
TEST_P(WarGathering, TheCountdownLeavesTheOwnCastlesTextsAndTheKillFeedInSight)
{
    NationFightLayer* screen = openWarOverOwnCastle();
    for (const char* part : {"cdKuang", "countTimeLabel", "countTimeLabelTip"}) {
        const engine::Rect box = named(*screen, part)->worldBox();
        expectInViewClearOfCastles(*screen->map(), box, part);
        for (int row = 1; row <= 4; ++row)
            EXPECT_FALSE(box.intersects(named(*screen, "zhanBao_" + std::to_string(row))->worldBox()))
                << part << " over the feed's row " << row;
    }
}

// Wei's castle lies by the field's lower edge, where the view stops: its caption still reads whole there, clear of the
// castles' texts.
TEST_P(WarGathering, TheOwnCastlesCaptionStandsWholeInTheViewOverIt)
{
    GameMap* map = openWarOverOwnCastle()->map();
    ASSERT_NE(map->ownCastleMark(), nullptr);
    const engine::Rect view = map->worldBox();
    for (const auto& mark : map->ownCastleMark()->children())
        if (const auto* caption = dynamic_cast<const engine::Label*>(mark.get())) {
            const engine::Rect box = caption->worldBox();
            EXPECT_TRUE(view.contains({box.minX(), box.minY()}) && view.contains({box.maxX(), box.maxY()}))
                << caption->text();
            for (const auto& text : map->ownCastleMark()->parent()->children())
                if (text != map->ownCastleMark() && text->isVisible()) {
                    EXPECT_FALSE(box.intersects(text->worldBox())) << caption->text() << " over the castles' texts";
                }
        }
}

INSTANTIATE_TEST_SUITE_P(NationsAndWindows, WarGathering,
                         testing::Combine(testing::Range(1, 11),
                                          testing::Values(engine::Size(768, 1024), engine::Size(720, 1280),
                                                          engine::Size(640, 960))));

TEST_F(WarScreens, TheMicrophoneStopsWhenTheFingerLiftsOrTheScreenGoes)
{
    openWar();
    tap("onStartChatClick");
    tap("onVoiceClick");
    auto& recorder = SoundRecorder::instance();
    tap("onRecorderClick");
    EXPECT_FALSE(recorder.isRecording()) << "lifting the finger ends it";
    EXPECT_FALSE(shows("Recording"));
    recorder.startRecoder();
    leaveScreen();
    EXPECT_FALSE(recorder.isRecording());
}

TEST_F(WarScreens, AnUnnamedKillerIsAskedAboutOnceHoweverOftenTheFeedIsShown)
{
    know(kEnemy, "Bo", 2);
    openWar();
    const auto asked = [&] {
        return std::ranges::count_if(sent<QueryPlayerExtraInfoReq>(),
                                     [](const auto& request) { return request.player_rid == kThird; });
    };
    auto ack = std::make_unique<NFSyncStatAck>();
    *ack->add_kill_info() = {.killer = kThird, .victim = kEnemy};
    reply(*ack);
    for (int i = 0; i < 3; ++i)
        reply(NFSyncStatAck{});
    EXPECT_EQ(asked(), 1);
    know(kThird, "Cy", 3);
    reply(NFSyncStatAck{});
    EXPECT_TRUE(shows("Cy(Yan)"));
    EXPECT_TRUE(shows("Bo(Chu)"));
}

// A name too long for its column is cut between characters and marked as cut, rather than drawn too small to read, and
// keeps its nation's mark, which tells players of one name apart; a short one shows whole. All read at the feed's size.
TEST_F(WarScreens, TheFeedCutsANameTooLongForItsColumnAndKeepsItsNationAtTheFeedsOwnSize)
{
    know(kAlly, "Yorick Greythorn", 5);
    know(kEnemy, "Flora Fairweather", 10);
    know(kThird, "Bo", 2);
    know(kFar, "\xE5\x8F\xB8\xE9\xA9\xAC\xE9\x95\xBF\xE9\xA3\x8E\xE4\xB8\x87\xE9\x87\x8C\xE8\xA1\x8C",
         3); // seven Chinese
    NationFightLayer* screen = openWar();
    auto ack = std::make_unique<NFSyncStatAck>();
    *ack->add_kill_info() = {.killer = kAlly, .victim = kEnemy};
    *ack->add_kill_info() = {.killer = kThird, .victim = kFar};
    reply(*ack);
    run(0.05f);
    struct Case {
        const char* label;
        std::string begins, ends;
    };
    const std::string chinese = "\xE5\x8F\xB8\xE9\xA9\xAC"; // the first two of the seven
    const std::vector<Case> cases{{"zhanBao_killer_1", "Yorick ", "...(Zhao)"},
                                  {"zhanBao_victim_1", "Flora ", "...(Song)"},
                                  {"zhanBao_killer_2", "Bo(Chu)", "Bo(Chu)"},
                                  {"zhanBao_victim_2", chinese, "...(Yan)"}};
    const auto* shortName = dynamic_cast<const engine::Label*>(named(*screen, "zhanBao_killer_2"));
    ASSERT_NE(shortName, nullptr);
    for (const Case& each : cases) {
        const auto* label = dynamic_cast<const engine::Label*>(named(*screen, each.label));
        ASSERT_NE(label, nullptr) << each.label;
        const std::string& text = label->text();
        EXPECT_TRUE(text.starts_with(each.begins) && text.ends_with(each.ends)) << each.label << ": " << text;
        EXPECT_EQ(engine::utf8::decode(text).find(engine::utf8::kReplacement), std::u32string::npos) << text;
        // Drawn at its own size: the text at the label's font size fits the width that the label takes.
        EXPECT_LE(engine::measureText(text, label->fontName(), label->fontSize()).width,
                  label->contentSize().width + 0.5f)
            << each.label << ": " << text;
        EXPECT_FLOAT_EQ(label->contentSize().height, shortName->contentSize().height) << each.label;
    }
    // Each row lies on a plate that is drawn, dark and nearly opaque, whatever lies under it on the field.
    for (int row = 1; row <= 2; ++row) {
        const auto* plate = dynamic_cast<const engine::ColorLayer*>(
            named(*screen, "zhanBao_" + std::to_string(row))->children().front().get());
        ASSERT_NE(plate, nullptr) << row;
        EXPECT_GE(plate->displayedOpacity(), 200) << row;
    }
}

TEST_F(WarScreens, TheChatStripCutsALongLineOnACharacterAndColoursItsSender)
{
    openWar();
    auto& chat = proxy<ChatProxy>();
    std::string text(55, 'a');
    text += "战争"; // 55 + 3 + 3 bytes: the first whole character ends at 58
    chat.recent = {ChatMessage{.messageType = 1, .text = text, .senderId = kActorId, .senderName = "Ada"},
                   ChatMessage{.messageType = 2, .text = "voice", .senderName = "Bo"}};
    mvc::send(kWar, Notify::SHOW_RECEIVE_MESSAGE);
    run(0.05f);
    EXPECT_TRUE(shows(std::string(55, 'a')));
    EXPECT_FALSE(shows("\xE6\x88\x98"));
    EXPECT_TRUE(shows("Ada:"));
    EXPECT_FALSE(shows("Bo:")) << "a voice line stays hidden";
}

// The others' names are dark blue, too dark for the line's shade over the field: each stands on a light plate as wide
// as the name, against which it reads. The own green and the officers' red read on the shade.
TEST_F(WarScreens, TheChatStripPutsAnothersDarkNameOnALightPlate)
{
    constexpr std::uint64_t kKing = 601;
    me().m_nationOfficialIds = {kKing, 0, 0};
    openWar();
    proxy<ChatProxy>().recent = {ChatMessage{.messageType = 1, .text = "hi", .senderId = kActorId, .senderName = "Ada"},
                                 ChatMessage{.messageType = 1, .text = "ho", .senderId = kKing, .senderName = "Cy"},
                                 ChatMessage{.messageType = 1, .text = "ha", .senderId = kAlly, .senderName = "Bo"}};
    mvc::send(kWar, Notify::SHOW_RECEIVE_MESSAGE);
    run(0.05f);
    // The contrast of two colours, as the guidelines for readable text reckon it: 4.5 reads at this size.
    const auto luminance = [](engine::Color c) {
        const auto linear = [](std::uint8_t v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const auto contrast = [&](engine::Color a, engine::Color b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    auto* screen = find<NationFightLayer>();
    for (int line = 1; line <= 3; ++line) {
        const engine::Node* name = named(*screen, "message_name_" + std::to_string(line));
        const engine::Node* plate = named(*screen, "message_plate_" + std::to_string(line));
        ASSERT_TRUE(name && plate);
        const bool another = line == 3;
        EXPECT_EQ(plate->isVisibleInTree(), another) << line;
        if (!another)
            continue;
        const engine::Rect box = name->worldBox(), under = plate->worldBox();
        EXPECT_TRUE(under.contains({box.minX(), box.center().y}) && under.contains({box.maxX(), box.center().y}));
        EXPECT_GE(contrast(name->color(), plate->color()), 4.5);
        EXPECT_EQ(plate->displayedOpacity(), engine::Node::kOpaque);
    }
    // The lines' shades are drawn, at half strength.
    const auto* shade = named(*screen, "message_node_1")->children().front().get();
    EXPECT_NEAR(shade->displayedOpacity(), 128, 1);
    saveShot("war_chat_plates.png");
}

TEST_F(WarScreens, TheChatStripDrawsEmojiAsPicturesAndNeverHalfATag)
{
    openWar();
    auto& chat = proxy<ChatProxy>();
    chat.recent = {ChatMessage{.messageType = 1, .text = "gg [/12]", .senderName = "Bo"},
                   ChatMessage{.messageType = 1, .text = std::string(55, 'b') + "[/12]", .senderName = "Cy"}};
    mvc::send(kWar, Notify::SHOW_RECEIVE_MESSAGE);
    run(0.05f);
    EXPECT_TRUE(shows("gg"));
    EXPECT_FALSE(shows("[/")) << "neither the whole tag nor the part that the cut to 57 bytes leaves";
    EXPECT_TRUE(shows(std::string(55, 'b')));
    std::vector<std::string> pictures;
    const std::function<void(const engine::Node&)> collect = [&](const engine::Node& node) {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->texture())
            pictures.push_back(sprite->texture()->file());
        for (const auto& child : node.children())
            if (child->isVisible())
                collect(*child);
    };
    auto* strip = named(*find<NationFightLayer>(), "message_node");
    ASSERT_NE(strip, nullptr);
    collect(*strip);
    EXPECT_EQ(
        std::ranges::count_if(pictures, [](const std::string& file) { return file.find("Face/12") != file.npos; }), 1);
}

TEST_F(WarScreens, AReplacedDeathCountdownNeverCompletesSoTheReturnIsAskedOnce)
{
    openWar();
    war().m_isJoined = true;
    const std::int64_t now = engine::Clock::instance().nowMs();
    me().m_nfDeathTime = me().m_nfKilledTime = now;
    mvc::send(kWar, Notify::COUNT_DOWN_DEAD);
    run(5);
    me().m_nfDeathTime = me().m_nfKilledTime = engine::Clock::instance().nowMs();
    mvc::send(kWar, Notify::COUNT_DOWN_DEAD);
    const auto joins = sent<NFJoinReq>().size();
    run(12);
    EXPECT_EQ(sent<NFJoinReq>().size(), joins) << "the first one was ended";
    run(4);
    EXPECT_EQ(sent<NFJoinReq>().size(), joins + 1);
}

TEST_F(WarScreens, ARecycledRankingRowKeepsOneNationPicture)
{
    notify(kWar, Notify::SHOW_NATION_FIGHT_RANK_LAYER);
    settle(0.2f);
    auto row = readLayout<NationFightRankListItem>(NationFightRankListItem::kLayout);
    ASSERT_TRUE(row);
    const auto pictures = [&] {
        return std::ranges::count_if(row->children(), [](const auto& child) {
            return child->tag() == NationFightRankListItem::kNationPictureTag;
        });
    };
    row->setNationFightRankData(80, 2, 1, 3);
    row->setNationFightRankData(50, 4, 2, 0);
    EXPECT_EQ(pictures(), 1);
    EXPECT_EQ(static_cast<engine::Label*>(named(*row, "nationNameLabel"))->text(), NationProxy::getNationName(4));
    EXPECT_FALSE(NationProxy::getNationName(4).empty());
    row->setNationFightRankData(50, 11, 2, 0);
    EXPECT_EQ(pictures(), 0) << "no nation, no picture";
    EXPECT_EQ(static_cast<engine::Label*>(named(*row, "nationNameLabel"))->text(), "") << "nor a name";
    // What the row shows of the nation lies over its background, not under it.
    const int back = named(*row, "normalBack")->zOrder();
    for (engine::Node* shown :
         {named(*row, "nationNameLabel"), row->childByTag<engine::Node>(NationFightRankListItem::kNoFlagTag),
          row->childByTag<engine::Node>(81)})
        EXPECT_GT(shown->zOrder(), back);
    EXPECT_TRUE(row->childByTag<engine::Node>(NationFightRankListItem::kNoFlagTag)->isVisible());
    row->setNationFightRankData(50, 3, 2, 3);
    EXPECT_TRUE(row->childByTag<engine::Node>(83)->isVisible());
    EXPECT_FALSE(row->childByTag<engine::Node>(84)->isVisible());
    // The nations' flag icons belong to the nation's pages, which may not have brought them.
    std::erase_if(defects, [](const std::string& defect) { return defect.find("icon/nation/") != defect.npos; });
}

TEST_F(WarScreens, SelectAllMarksEveryRowInSightAndKicksNoOfficer)
{
    me().m_nationOfficialIds = {kActorId, 0, 0};
    for (std::uint64_t id = 600; id < 612; ++id)
        me().m_nfMembers.push_back({.id = id, .name = fmt::format("M{}", id), .title = id == 600 ? kKing : kNoTitle});
    notify(kWar, Notify::SHOW_NATION_KICK_LIST_LAYER);
    settle(0.2f);
    auto* page = find<NationKickListLayer>();
    ASSERT_NE(page, nullptr);
    mvc::send(kWar, Notify::REFRESH_MEMBER_LIST_UI);
    run(0.1f);
    drag({384, 300}, {384, 700});
    tap("onClickSelectAll");
    int shown = 0;
    for (int row = 0; row < 12; ++row)
        if (auto* cell = dynamic_cast<NationKickItemLayer*>(page->list()->cellAtIndex(row))) {
            EXPECT_TRUE(cell->isSelected()) << row;
            ++shown;
        }
    EXPECT_GT(shown, 0);
    tap("onClickKick");
    ASSERT_EQ(sent<ModifyNFMemberReq>().size(), 1u);
    EXPECT_EQ(sent<ModifyNFMemberReq>()[0].member_count, 11) << "the king stays";
}

TEST_F(WarScreens, OfflineTimesReadInDaysHoursMinutesAndSeconds)
{
    EXPECT_EQ(NationKickItemLayer::offlineText(90061), "Offline for 1d 1h 1m 1s");
    EXPECT_EQ(NationKickItemLayer::offlineText(59), "Offline for 59s");
}

} // namespace
