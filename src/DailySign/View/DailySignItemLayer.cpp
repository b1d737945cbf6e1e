/*
 * Draws the dice board's map and plays the walk of a roll across it. A map piece, prize or ring
 * whose picture the texture cache does not give is left out. The square reached and the month's
 * rows come from DailySignProxy, which must already hold the new position when characterMove()
 * runs. That call hides the cube and its glow, lights the squares by timed actions and ends in
 * _playRewardAnimationComplete(), which drops the prizes passed and reports through walkEnded. The
 * list of prizes stays sorted by square, and the searches and the clean-up rely on that.
 */
#include "DailySign/View/DailySignItemLayer.h"

#include "Common/Data/StringSetting.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/Util/Layouts.h"
#include "DailySign/DailySignNotifications.h"
#include "DailySign/Model/DailySignProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/base/Clock.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "res/reward.h"
#include "res/system.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr const char* kRingPicture = "UI/common/donghua_dicebg.png";
constexpr const char* kMarkerPicture = "UI/signin/cube_128.png";
constexpr const char* kHitEffectLayout = "prize_list_item5.ccbi";
constexpr const char* kLastSquareLightLayout = "sign_bg_light.ccbi";
constexpr const char* kPrizeSound = "300";
constexpr const char* kStepSound = "205";
constexpr int kPieceZ = -1;
// From the bottom up: the map pieces, the layout's squares, the last square's light, the prizes,
// then the glow and the rings of a step. The cube goes one above the glow, at 670.
constexpr int kLastLightZ = 667, kPrizeZ = 668, kMarkerZ = 669;
constexpr int kCurrency = 1, kBagGoods = 2, kCard = 4;
constexpr float kSmallPicture = 64;

std::string mapPieceFile(int number)
{
    return fmt::format("UI/signin/sign_map_{:02}.jpg", number);
}

std::string prizePicture(const qv_res::DiceSigninConfig& row)
{
    return fmt::format("{}.png", ombrel_kbr::textOf(row.image_path));
}

/// The rows whose prizes the board lays out: those of squares not reached yet.
std::vector<const qv_res::DiceSigninConfig*> prizeRows(int month)
{
    const int reached = proxy<DailySignProxy>().getCurrentPos();
    auto rows = DailySignProxy::monthRows(month);
    // Type 0 is a square without a prize. The current square counts as reached, so a marker on 10
    // leaves the prizes from 11 on.
    std::erase_if(rows, [reached](const auto* row) { return row->reward_type == 0 || reached >= row->pos; });
    return rows;
}

Texture* cachedTexture(std::string_view file)
{
    // Null is an ordinary answer here, and callers skip what they wanted to draw.
    return TextureCache::instance().loadIfPresent(file);
}

std::string textIfAny(std::string_view key, std::string_view table)
{
    // Asked first, so that a key without a text gives an empty string.
    return StringSetting::instance().hasString(key, table) ? tr(key, table) : std::string();
}

/// The name and description of what a square gives.
std::pair<std::string, std::string> prizeTexts(const qv_res::DiceSigninConfig& row)
{
    // Goods and cards are both looked up in the goods table. An id it lacks gives two empty texts,
    // and the prize is still laid out.
    if (row.reward_type == kBagGoods || row.reward_type == kCard) {
        const auto* goods = configTable<qv_res::Goods>().find(row.reward_id);
        if (!goods)
            return {};
        return {std::string(ombrel_kbr::textOf(goods->name)), std::string(ombrel_kbr::textOf(goods->desc))};
    }
    if (row.reward_type == kCurrency)
        return {textIfAny(fmt::format("money_{}", row.reward_id), "common"),
                textIfAny(fmt::format("money_{}_desc", row.reward_id), "common")};
    return {};
}

Ref<Node> readEffect(std::string_view file)
{
    return readLayout<Layer>(file);
}

} // namespace

// The marker

Ref<DailySignCharacterLayer> DailySignCharacterLayer::create(Vec2 position, std::string_view textureFile,
                                                             float halfEdge)
{
    auto cube = make<DailySignCharacterLayer>();
    cube->m_cubePos = position;
    cube->m_size = halfEdge;
    cube->m_texture = TextureCache::instance().load(textureFile);
    return cube;
}

void DailySignCharacterLayer::setcubePosition(Vec2 position, float time)
{
    // The cube jumps here at its next draw; the time is only stored for getLstCubePostion() and
    // moves nothing.
    m_cubePos = position;
    m_positionTime = time;
}

void DailySignCharacterLayer::getLstCubePostion(Vec2& position, float& time) const
{
    position = m_cubePos;
    time = m_positionTime;
}

void DailySignCharacterLayer::advanceAngles(std::uint32_t elapsedMs)
{
    const float seconds = static_cast<float>(elapsedMs) / 1000;
    // The remainder keeps an angle below a full turn: a yaw of 350 after 100 ms gains 16.8 and
    // becomes 6.8. The angles are shared, so a cube built anew carries on the turn of the one
    // before it.
    const auto turn = [seconds](float& angle, float speed) { angle = std::fmod(angle + seconds * speed, 360.0f); };
    turn(s_angles.yaw, kYawSpeed);
    turn(s_angles.pitch, kPitchSpeed);
    turn(s_angles.roll, kRollSpeed);
}

Vec2 DailySignCharacterLayer::screenPlacement(const Renderer& renderer) const
{
    const Vec2 world = parent() ? parent()->toWorld(m_cubePos) : m_cubePos;
    const float eye = renderer.camera().eyeDistance;
    // With the eye this close there is no room to bring the cube forward. draw() makes the same
    // test and then uses a depth of 0, so the two must agree.
    if (eye <= kDepth)
        return world;
    // Drawn nearer the eye, the cube would drift away from the centre; pull it in so that it covers its square.
    const Rect area = renderer.camera().area;
    const Vec2 centre = area.origin + Vec2(area.size.width / 2, area.size.height / 2);
    // With the eye at 1000 the factor is 0.8: a square 100 right of the centre is drawn 80 right,
    // and the perspective at depth 200 widens that to 100 again.
    return centre + (world - centre) * ((eye - kDepth) / eye);
}

void DailySignCharacterLayer::draw(Renderer& renderer, const Affine&)
{
    // The clock's milliseconds wrap in 32 bits; only differences count.
    const auto now = static_cast<std::uint32_t>(Clock::instance().nowMs());
    // Unsigned subtraction survives the wrap: 5 after 4294967290 gives 11 ms. The first draw has
    // nothing to compare with and counts as 0, or the cube would leap by the clock's whole value.
    const std::uint32_t elapsed = m_hasDrawn ? now - m_lastDrawMs : 0;
    m_lastDrawMs = now;
    m_hasDrawn = true;
    if (!m_texture)
        return;

    // The quaternion takes its angles in radians about x, y and z, hence pitch, yaw, roll rather
    // than the order of the struct.
    const glm::quat turn(glm::radians(glm::vec3(s_angles.pitch, s_angles.yaw, s_angles.roll)));
    const glm::mat3 rotation = glm::mat3_cast(turn);
    const Vec2 centre = screenPlacement(renderer);
    const float s = m_size;
    const float depth = renderer.camera().eyeDistance > kDepth ? kDepth : 0;

    // Each face: its four corners in strip order, and their texture coordinates.
    struct Face {
        std::array<glm::vec3, 4> corners;
        std::array<Vec2, 4> uv;
    };
    constexpr std::array<Vec2, 4> kSideUv{Vec2{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    constexpr std::array<Vec2, 4> kCapUv{Vec2{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const std::array<Face, 6> faces{{
        {{{{-s, -s, s}, {-s, s, s}, {s, -s, s}, {s, s, s}}}, kSideUv},
        {{{{s, -s, s}, {s, s, s}, {s, -s, -s}, {s, s, -s}}}, kSideUv},
        {{{{s, -s, -s}, {s, s, -s}, {-s, -s, -s}, {-s, s, -s}}}, kSideUv},
        {{{{-s, -s, -s}, {-s, s, -s}, {-s, -s, s}, {-s, s, s}}}, kSideUv},
        {{{{-s, s, s}, {s, s, s}, {-s, s, -s}, {s, s, -s}}}, kCapUv},
        {{{{-s, -s, -s}, {s, -s, -s}, {-s, -s, s}, {s, -s, s}}}, kCapUv},
    }};
    Material look = material(m_texture);
    look.depthTest = true;
    for (const Face& face : faces) {
        std::array<glm::vec3, 4> turned;
        for (std::size_t i = 0; i < 4; ++i)
            turned[i] = rotation * face.corners[i];
        // A face that looks away is hidden by the others.
        const glm::vec3 normal = glm::cross(turned[1] - turned[0], turned[2] - turned[0]);
        if (normal.z <= 0)
            continue;
        std::array<Vertex, 4> strip;
        for (std::size_t i = 0; i < 4; ++i)
            strip[i] = {centre + Vec2(turned[i].x, turned[i].y), face.uv[i], colors::White, depth + turned[i].z};
        // The vertices are already in world space, so the identity goes along and the transform
        // given to draw() is ignored. Moving the node itself therefore does not move the cube;
        // setcubePosition() does.
        renderer.drawMesh(look, Affine{}, Primitive::TriangleStrip, strip);
    }
    advanceAngles(elapsed);
}

// The glow

void CurrentGlowEffect::onEnter()
{
    Node::onEnter();
    schedule(&CurrentGlowEffect::_schedulePlay, kPulseSeconds);
    // The timer first fires after a whole pulse, so the first ring is started by hand.
    _schedulePlay();
}

void CurrentGlowEffect::_schedulePlay()
{
    // The walk hides the glow; the timer runs on meanwhile, but no new ring starts.
    if (!isVisible())
        return;
    for (const Ref<Node>& child : children()) {
        auto* ring = dynamic_cast<Sprite*>(child.get());
        const bool pooled = std::ranges::any_of(m_pool, [ring](const auto& free) { return free.get() == ring; });
        // A ring is free once its fade has reached 0. Those already in the pool are passed over,
        // since a ring listed twice could be handed out while it is still widening. With a fade of
        // 2.5 s and a pulse of 1.1 s, the ring started at 0 s is collected at 3.3 s, so about
        // three rings serve the whole glow.
        if (ring && ring->displayedOpacity() == 0 && !pooled)
            m_pool.emplace_back(ring);
    }
    _playGuangQuanAm();
}

Sprite* CurrentGlowEffect::_getSprite()
{
    if (m_pool.empty()) {
        if (!cachedTexture(kRingPicture))
            return nullptr;
        auto ring = Sprite::create(kRingPicture);
        addChild(ring);
        // A new ring passes through the pool so that both cases leave by the same way below. The
        // bare pointer returned stays good because the ring remains a child of this node.
        m_pool.push_back(ring);
    }
    Sprite* ring = m_pool.back().get();
    m_pool.pop_back();
    return ring;
}

void CurrentGlowEffect::_playGuangQuanAm()
{
    Sprite* ring = _getSprite();
    if (!ring)
        return;
    constexpr float kFirstScale = 0.3f, kLastScale = 1.5f, kEase = 1.5f;
    ring->setScale(kFirstScale);
    ring->stopAllActions();
    // Also marks the ring as in use: left at 0, it would be collected as free by the next pulse.
    ring->setOpacity(255);
    ring->setAnchor({0.5f, 0.5f});
    ring->runAction(act::spawn({act::eased(act::scaleTo(kRingSeconds, kLastScale), ease::out(kEase)),
                                act::eased(act::fadeOut(kRingSeconds), ease::sineOut)}));
}

// The map

void DailySignItemLayer::bind(Binder& layout)
{
    // The node that the layout names here gives the map's origin and the height of one piece.
    // Without it no piece is placed and the heights below come out as 0.
    layout.member("mapOriginRect", m_mapOriginRect);
}

std::vector<std::string> DailySignItemLayer::mapPieceFiles()
{
    std::vector<std::string> files;
    // Runs from 2 to 33, which gives sign_map_02.jpg to sign_map_33.jpg.
    for (int n = kFirstPiece; n < kFirstPiece + kPieces; ++n)
        files.push_back(mapPieceFile(n));
    return files;
}

void DailySignItemLayer::loadAllMapPieces()
{
    // Pieces are appended without a look at earlier ones, so a second call would stack a second
    // set.
    for (int n = kFirstPiece; n < kFirstPiece + kPieces; ++n)
        _loadMapPiece(n);
    removeChildByTag(kPlaceholderTag);
}

void DailySignItemLayer::_loadMapPiece(int number)
{
    Texture* texture = cachedTexture(mapPieceFile(number));
    if (!texture || !m_mapOriginRect)
        return;
    auto piece = make<DailySignMapBackgroundNode>(texture);
    piece->setAnchor({0, 1});
    const Vec2 origin = m_mapOriginRect->position();
    // The place follows from the number, not from how many pieces are loaded, so a skipped picture
    // leaves its own gap and shifts nothing. With the origin at 9600 and a height of 300, the top
    // edge of piece 2 is at 9300 and that of piece 33 at 0.
    piece->setPosition(origin.x, origin.y - static_cast<float>(number - 1) * m_mapOriginRect->contentSize().height);
    piece->m_pieceIndex = number;
    // Beneath the squares that the layout lays on the map.
    addChild(piece, kPieceZ);
    m_pieces.push_back(piece);
}

float DailySignItemLayer::getTopMapPieceY() const
{
    // The top edge of piece 2, the first one, by the same sum as in _loadMapPiece().
    return m_mapOriginRect ? m_mapOriginRect->position().y - m_mapOriginRect->contentSize().height : 0;
}

float DailySignItemLayer::getBottomPieceY() const
{
    constexpr float kPiecesAboveTheBottom = 29;
    return m_mapOriginRect
               ? m_mapOriginRect->position().y - kPiecesAboveTheBottom * m_mapOriginRect->contentSize().height
               : 0;
}

DailySignMapBackgroundNode* DailySignItemLayer::getBackgroundPieceByIndex(int index) const
{
    if (index < 0 || index >= kPieces) {
        logWarning("index out of range");
        return nullptr;
    }
    // The index counts the loaded pieces, not their numbers: index 0 is piece 2 when all are
    // loaded. An index in range whose piece is not loaded gives null without a warning.
    return index < static_cast<int>(m_pieces.size()) ? m_pieces[static_cast<std::size_t>(index)].get() : nullptr;
}

Node* DailySignItemLayer::getPositionNodeByIndex(int square) const
{
    if (square < 0 || square > DailySignProxy::kLastSquare) {
        logWarning("index out of range");
        return nullptr;
    }
    // The squares hang under one node of the layout, each tagged 1000 plus its number, so square
    // 108 has tag 1108.
    const Node* squares = childByTag(kSquaresTag);
    return squares ? squares->childByTag(kSquareTagBase + square) : nullptr;
}

DailySignMapPrizeNode* DailySignItemLayer::getPrizeNodeByIndex(int square) const
{
    if (square < 0 || square > DailySignProxy::kLastSquare) {
        logWarning("index out of range");
        return nullptr;
    }
    for (const auto& prize : m_prizes) {
        if (prize->m_pos == square)
            return prize.get();
        // The list is sorted by square, so a larger one ends the search: looking for 10 among 7
        // and 12 stops at 12.
        if (prize->m_pos > square)
            break;
    }
    return nullptr;
}

std::vector<std::string> DailySignItemLayer::prizeAndMarkerFiles(int month)
{
    std::vector<std::string> files;
    const auto add = [&files](std::string file) {
        // Squares may share a picture; each file is listed once, in the order first met.
        if (std::ranges::find(files, file) == files.end())
            files.push_back(std::move(file));
    };
    for (const qv_res::DiceSigninConfig* row : prizeRows(month)) {
        add(prizePicture(*row));
        // The light belongs to the last square's prize, so its pictures are wanted only while that
        // prize is still to be won.
        if (row->pos == DailySignProxy::kLastSquare)
            for (std::string& light : layoutPictureFiles(kLastSquareLightLayout))
                add(std::move(light));
    }
    add(kMarkerPicture);
    add(kRingPicture);
    return files;
}

void DailySignItemLayer::loadAllPrizes(int month)
{
    for (const qv_res::DiceSigninConfig* row : prizeRows(month))
        _loadPrize(*row);
}

void DailySignItemLayer::_loadPrize(const qv_res::DiceSigninConfig& row)
{
    // A square that has its prize is left alone, so loading again adds only what is lacking, such
    // as a prize whose picture was not there the first time.
    if (getPrizeNodeByIndex(row.pos))
        return;
    Node* square = getPositionNodeByIndex(row.pos);
    const std::string picture = prizePicture(row);
    Texture* texture = cachedTexture(picture);
    if (!texture || !square)
        return;
    auto [name, description] = prizeTexts(row);

    auto prize = make<DailySignMapPrizeNode>(texture);
    const bool isLast = row.pos == DailySignProxy::kLastSquare;
    constexpr float kLastSquareAnchorY = 0.3f; // its picture stands on the square
    prize->setAnchor({0.5f, isLast ? kLastSquareAnchorY : 0.5f});
    prize->setPosition(square->position());
    const Size size = prize->contentSize();
    // Both sides must be under 64 scaled points for the enlargement. The factors multiply: a small
    // card ends at 1.3 / 2 = 0.65, and a small prize other than a card on the last square at 1.3 *
    // 1.3 = 1.69.
    float scale =
        size.width < Global::g_scale * kSmallPicture && size.height < Global::g_scale * kSmallPicture ? 1.3f : 1.0f;
    if (row.reward_type == kCard)
        scale /= 2;
    if (isLast) {
        constexpr float kLastSquareScale = 1.3f;
        scale *= kLastSquareScale;
        const Node* squares = childByTag(kSquaresTag);
        Node* lightPlace = squares ? squares->childByTag(kLastLightTag) : nullptr;
        // The light is optional: without its layout or its place on the map, the prize is still
        // added.
        if (auto light = readEffect(kLastSquareLightLayout); light && lightPlace) {
            light->setPosition(lightPlace->position());
            addChild(light, kLastLightZ);
        }
    }
    prize->setScale(scale);
    prize->setVisible(true);
    prize->m_pos = row.pos;
    prize->m_rewardId = row.reward_id;
    prize->m_rewardNumber = row.reward_number;
    prize->m_rewardType = row.reward_type;
    prize->m_name = std::move(name);
    prize->m_description = std::move(description);
    addChild(prize, kPrizeZ);
    // Inserted in order of square, whatever the order of loading; getPrizeNodeByIndex() and the
    // clean-up after a walk both stop at the first larger square.
    const auto at = std::ranges::upper_bound(m_prizes, row.pos, {}, [](const auto& node) { return node->m_pos; });
    m_prizes.insert(at, prize);
    // Keyed by reward, not by square, so of several squares with the same reward the one laid out
    // last sets the picture.
    proxy<DailySignProxy>().m_prizeImages[row.reward_id] = picture;
}

Vec2 DailySignItemLayer::markerPoint(const Node& square) const
{
    const float originX = m_mapOriginRect ? m_mapOriginRect->position().x : 0;
    return {square.position().x + originX, square.position().y};
}

void DailySignItemLayer::loadCharacter()
{
    // The cube is built anew on each call, while the glow is made once and kept with its rings.
    if (m_character)
        m_character->removeFromParent();
    m_character.reset();
    if (!m_glow) {
        m_glow = make<CurrentGlowEffect>();
        constexpr float kGlowScale = 0.8f;
        m_glow->setScale(kGlowScale);
        addChild(m_glow, kMarkerZ);
    }
    if (Node* square = getPositionNodeByIndex(proxy<DailySignProxy>().getCurrentPos())) {
        constexpr float kHalfEdge = 32;
        m_character = DailySignCharacterLayer::create(square->position(), kMarkerPicture, Global::g_scale * kHalfEdge);
        m_character->setAnchor({0.5f, 0.5f});
        addChild(m_character, kMarkerZ + 1);
    }
    // The cube was created at the square's bare position; this moves it, and the glow, to the
    // point that includes the map's x origin.
    updateChaacter();
}

void DailySignItemLayer::updateChaacter()
{
    Node* square = getPositionNodeByIndex(proxy<DailySignProxy>().getCurrentPos());
    if (!m_character || !square)
        return;
    const Vec2 point = markerPoint(*square);
    m_character->setcubePosition(point, 0);
    // Needs no check of its own, since loadCharacter() makes the glow before any cube.
    m_glow->setPosition(point);
}

void DailySignItemLayer::showCharacter()
{
    if (m_character)
        m_character->setVisible(true);
}

void DailySignItemLayer::hideCharacter()
{
    if (m_character)
        m_character->setVisible(false);
}

float DailySignItemLayer::characterMove()
{
    hideCharacter();
    if (m_glow)
        m_glow->setVisible(false);
    const auto& model = proxy<DailySignProxy>();
    int k = 0;
    // The square the marker leaves is lit too. From 5 to 8 four squares light up, at 0.3, 0.6, 0.9
    // and 1.2 s, and the walk ends at 2.2 s. A square without a node still takes its turn, so the
    // others keep their time. If the current position is below the last, nothing lights and only
    // the tail of 1 s remains.
    for (int square = model.getLastPos(); square <= model.getCurrentPos(); ++square) {
        ++k;
        if (Node* node = getPositionNodeByIndex(square)) {
            logDebug("DailySignItemLayer::characterMove : {}", square);
            node->runAction(act::sequence({act::delay(static_cast<float>(k) * kStepSeconds),
                                           act::call([this, node] { _playRewardEffect(node); })}));
        }
    }
    const float walk = static_cast<float>(k) * kStepSeconds + kWalkTail;
    runAction(act::sequence({act::delay(walk), act::call(this, &DailySignItemLayer::_playRewardAnimationComplete)}));
    // The cube is still hidden, so it can be put on its goal at once; it is seen there only when
    // showCharacter() runs.
    updateChaacter();
    return walk;
}

void DailySignItemLayer::_playRewardEffect(Node* square)
{
    const auto addRing = [&](float wait) {
        if (!cachedTexture(kRingPicture))
            return;
        auto ring = Sprite::create(kRingPicture);
        constexpr float kRingStartScale = 0.1f;
        ring->setScale(kRingStartScale);
        ring->setPosition(square->position());
        addChild(ring, kMarkerZ);
        constexpr float kRingSeconds = 0.5f;
        const auto widen = act::spawn({act::scaleTo(kRingSeconds, 1.0f), act::fadeOut(kRingSeconds)});
        // The second ring is on the map from the start but hidden until its wait is over. Both
        // remove themselves and never enter the glow's pool.
        if (wait > 0) {
            ring->setVisible(false);
            ring->runAction(act::sequence({act::delay(wait), act::show(), widen, act::removeSelf()}));
        } else {
            ring->runAction(act::sequence({widen, act::removeSelf()}));
        }
    };
    addRing(0);
    addRing(0.2f);

    const auto found = std::ranges::find_if(
        m_prizes, [&](const auto& prize) { return prize->m_pos == square->tag() - kSquareTagBase; });
    if (found != m_prizes.end()) {
        DailySignMapPrizeNode& prize = **found;
        if (auto hit = readEffect(kHitEffectLayout)) {
            constexpr float kHitScale = 1.5f, kHitSeconds = 1.2f;
            hit->setScale(kHitScale);
            hit->setPosition(square->position());
            addChild(hit, kPrizeZ + 1);
            hit->runAction(act::sequence({act::delay(kHitSeconds), act::removeSelf()}));
        }
        constexpr float kFlySeconds = 1.0f, kFlyScale = 4, kFlyHeight = 100;
        // The prize only fades here and stays in the list until the walk is over. Its flight lasts
        // as long as the walk's tail, so even a prize on the goal square has its full second
        // before it is removed. A shorter tail would cut that flight off.
        prize.runAction(
            act::spawn({act::scaleBy(kFlySeconds, kFlyScale),
                        act::moveBy(kFlySeconds, {0, Global::g_sceneScale * kFlyHeight}), act::fadeOut(kFlySeconds)}));
        playSound(kPrizeSound);
    }
    playSound(kStepSound);
}

void DailySignItemLayer::_playRewardAnimationComplete()
{
    const int reached = proxy<DailySignProxy>().getCurrentPos();
    int removed = 0;
    while (!m_prizes.empty()) {
        // This reference keeps the prize alive while it leaves both the map and the list.
        const Ref<DailySignMapPrizeNode> first = m_prizes.front();
        // Since the list is sorted, the first prize beyond the marker ends the clean-up.
        // Everything up to the marker goes, lit by this walk or not.
        if (first->m_pos < 0 || first->m_pos > reached)
            break;
        first->removeFromParent();
        m_prizes.erase(m_prizes.begin());
        ++removed;
    }
    if (m_glow)
        m_glow->setVisible(true);
    // After a walk that took prizes the cube stays hidden, and showCharacter() has to be called
    // from elsewhere.
    if (removed == 0)
        showCharacter();
    // Listeners hear that the walk is over before the reward window is asked for.
    walkEnded.emit(removed > 0);
    if (removed > 0)
        mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::POP_REWARD_WINDOW);
}

bool DailySignItemLayer::displayPrizeDetail(Vec2 point)
{
    for (const auto& prize : m_prizes) {
        const Size size = prize->contentSize();
        // The hit area follows the drawn scale: a picture of 100 by 80 at scale 1.3 takes taps on
        // 130 by 104, centred on the prize's position. Where areas overlap, the lower square wins,
        // as the list is sorted.
        const Size hit{size.width * prize->scaleX(), size.height * prize->scaleY()};
        const Rect area({prize->position().x - hit.width / 2, prize->position().y - hit.height / 2}, hit);
        if (area.contains(point)) {
            mvc::send(ModuleNames::DAILY_SIGN, DailySignNotifications::SHOW_PRIZE_DETAIL, prize);
            return true;
        }
    }
    return false;
}
