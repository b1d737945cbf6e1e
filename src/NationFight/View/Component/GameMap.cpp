#include "NationFight/View/Component/GameMap.h"

#include "Common/UI/SequenceSprite.h"
#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "Nation/Model/NationProxy.h"
#include "NationFight/Model/NationFightProxy.h"
#include "engine/action/Actions.h"
#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/PropertyList.h"
#include "engine/layout/Binder.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureActions.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"
#include "net/service/NetRequest.h"

#include <cfloat>
#include <cmath>

using namespace engine;

namespace {

/// A plate's name is 56 points, shown at 0.75 of that on a field first seen at 0.3: its picture keeps a little more.
constexpr float kNamePicturePoints = 24;
constexpr float kEarthScale = 2.8f;
constexpr const char* kMarkerLayout = "quest_level_star_treasure.ccbi";
/// The particles that the marks' layout sprays, which name their picture in their own file.
constexpr const char* kMarkerParticles = "theme/burst.plist";
constexpr const char* kWalkLeftSheet = "effects/quest_selected/goleft.plist";
constexpr const char* kWalkRightSheet = "effects/quest_selected/goright.plist";
constexpr float kWalkFrameSeconds = 0.3f;
constexpr int kWalkFrames = 3;
constexpr const char* kGlowSheet = "effects/quest_selected/goldBlink.plist";
constexpr int kGlowFrames = 40;
constexpr float kGlowFrameSeconds = 0.075f;
constexpr float kMarkerLimit = 2400;
/// More than a state takes out of sight at once on a crowded field.
constexpr std::size_t kSparePlates = 64, kSpareEffects = 64;
const Vec2 kMarkerOffset{-75, -75};
const Vec2 kOwnCastleMarkOffset{0, -330};
/// What the own castle's caption keeps from the field's edge, in the field's units.
constexpr float kOwnCastleCaptionMargin = 12;
constexpr const char* kOwnCastleRing = "UI/nation/own_castle.png";
const Color kOwnMarkColor{255, 215, 64};
/// The castles' texts lie over the grass and the units, where the scores' pure red and green would not read without the
/// theme's shadow. In the label's points, which the castles' texts draw five times larger, and the view smaller.
constexpr float kCastleTextShadow = 2;

enum Layer : int {
    kEarthZ = 1,
    kUnitsZ = 3,
    kFogZ = 7,
    kOverlayZ = 10,
};
enum UnitsLayer : int { kCastleZ = 5, kGlowZ = 5, kMineZ = 6, kBatchZ = 9, kPlateZ = 9, kOwnPlateZ = 10 };

const Color kMapColor{0, 127, 255, 127};
const Color kWorldColor{255, 255, 255, 127};
const Color kFogColor{0, 0, 0, 160};

/// The nations' castles, from nation 1; their places are the nations' spawn points too.
const std::array<NationCastle, 10> kCastleTable{{
    {{0, 2400}, "UI/all_string/QI_CHENG.png", "UI/all_string/QI_Zi.png", "UI/all_string/QI_FLAG.png"},
    {{1410, 1940}, "UI/all_string/CHU_CHENG.png", "UI/all_string/CHU_Zi.png", "UI/all_string/CHU_FLAG.png"},
    {{2280, 740}, "UI/all_string/YAN_CHENG.png", "UI/all_string/YAN_Zi.png", "UI/all_string/YAN_FLAG.png"},
    {{2280, -740}, "UI/all_string/HAN_CHENG.png", "UI/all_string/HAN_Zi.png", "UI/all_string/HAN_FLAG.png"},
    {{1410, -1940}, "UI/all_string/ZHAO_CHENG.png", "UI/all_string/ZHAO_Zi.png", "UI/all_string/ZHAO_FLAG.png"},
    {{0, -2400}, "UI/all_string/WEI_CHENG.png", "UI/all_string/WEI_Zi.png", "UI/all_string/WEI_FLAG.png"},
    {{-1410, -1940}, "UI/all_string/QIN_CHENG.png", "UI/all_string/QIN_Zi.png", "UI/all_string/QIN_FLAG.png"},
    {{-2280, -740}, "UI/all_string/CHIN_CHENG.png", "UI/all_string/CHIN_Zi.png", "UI/all_string/CHIN_FLAG.png"},
    {{-2280, 740}, "UI/all_string/TANG_CHENG.png", "UI/all_string/TANG_Zi.png", "UI/all_string/TANG_FLAG.png"},
    {{-1410, 1940}, "UI/all_string/SONG_CHENG.png", "UI/all_string/SONG_Zi.png", "UI/all_string/SONG_FLAG.png"},
}};
const std::array<Vec2, 6> kMines{{{310, 1160}, {1200, 60}, {430, -1120}, {-930, -760}, {-1010, 650}, {0, 0}}};

/// Heads by the low byte of the avatar id. Males are entered first, so 249, which both claim, shows a female head.
const std::map<std::uint8_t, std::string>& headTable()
{
    static const std::map<std::uint8_t, std::string> table = [] {
        std::map<std::uint8_t, std::string> heads;
        const auto add = [&](int firstKey, int count, const char* format, int firstNumber) {
            for (int i = 0; i < count; ++i)
                heads[static_cast<std::uint8_t>(firstKey + i)] = fmt::format(fmt::runtime(format), firstNumber + i);
        };
        add(249, 5, "character/Head/Male_{:03}.png", 1);
        add(2, 5, "character/Head/Male_{:03}.png", 10);
        add(12, 6, "character/Head/Male_{:03}.png", 20);
        add(92, 6, "character/Head/Male_{:03}.png", 100);
        for (const auto& [key, number] :
             std::initializer_list<std::pair<int, int>>{{225, 1}, {226, 2}, {227, 3}, {229, 5}})
            heads[static_cast<std::uint8_t>(key)] = fmt::format("character/Head/Female_{:03}.png", number);
        add(234, 5, "character/Head/Female_{:03}.png", 10);
        add(244, 6, "character/Head/Female_{:03}.png", 20);
        add(68, 6, "character/Head/Female_{:03}.png", 100);
        return heads;
    }();
    return table;
}

std::vector<SpriteFrame> framesOf(const char* sheet, const char* format, int count)
{
    SpriteFrameCache::instance().addSheet(sheet);
    std::vector<SpriteFrame> frames;
    for (int i = 0; i < count; ++i)
        if (const SpriteFrame* frame = SpriteFrameCache::instance().find(fmt::format(fmt::runtime(format), i)))
            frames.push_back(*frame);
    return frames;
}

Ref<Sprite> spriteIn(SpriteBatch* batch, Vec2 at, float scale, Vec2 anchor = {0.5f, 0.5f})
{
    auto sprite = make<Sprite>(batch->texture());
    sprite->setAnchor(anchor);
    sprite->setPosition(at);
    sprite->setScale(scale);
    batch->addChild(sprite);
    return sprite;
}

void removeNode(Node* node)
{
    if (node)
        node->removeFromParent();
}

/// Steps walkers of one count of pictures through them together, each picture for kWalkFrameSeconds: a unit's two
/// walkers, of which one shows at a time, so that the one that shows as the unit turns is in step with the other. A
/// walker is given a picture only as it changes, once in eighteen frames: a hundred units may walk in sight, and an
/// animation of each walker, which set its picture in every frame, had cost the frame more than all the plates' moves.
class WalkCycle final : public ActionOf<WalkCycle> {
public:
    struct Walker {
        Weak<Sprite> sprite;
        std::vector<SpriteFrame> frames;
    };

    /// The walkers have as many pictures each, at least one.
    explicit WalkCycle(std::vector<Walker> walkers)
        : ActionOf(kWalkFrameSeconds * static_cast<float>(walkers.front().frames.size())), m_walkers(std::move(walkers))
    {}

    void update(float progress) override
    {
        const auto count = static_cast<int>(m_walkers.front().frames.size());
        const int shown = std::clamp(static_cast<int>(progress * static_cast<float>(count)), 0, count - 1);
        if (std::exchange(m_shown, shown) == shown)
            return;
        for (const auto& [sprite, frames] : m_walkers)
            if (Sprite* walker = sprite.get())
                walker->setFrame(frames[static_cast<std::size_t>(shown)]);
    }

private:
    void onStart() override { m_shown = -1; }

    std::vector<Walker> m_walkers;
    int m_shown = -1; ///< The picture that the walkers show, by its place among their pictures.
};

} // namespace

// --- The name plate

Ref<PlayerRole> PlayerRole::Create()
{
    return readLayout<PlayerRole>(kLayout);
}

Ref<PlayerRole> PlayerRole::CreateUnread()
{
    auto plate = make<PlayerRole>();
    plate->m_read = false;
    return plate;
}

void PlayerRole::read()
{
    if (std::exchange(m_read, true))
        return;
    // Read as a plate of its own, whose parts then move to this one, which may be walking on the stage already.
    const Ref<PlayerRole> layout = Create();
    if (!layout)
        return;
    setContentSize(layout->contentSize());
    const std::vector<Ref<Node>> parts = layout->children();
    for (const Ref<Node>& part : parts) {
        const int order = part->zOrder();
        part->removeFromParent(false);
        addChild(part, order);
    }
    m_name = layout->m_name;
    m_selfMark = layout->m_selfMark;
    if (const std::optional<std::string> name = std::exchange(m_unreadName, std::nullopt))
        setNameNation(&*name, 0);
}

float PlayerRole::unreadNameWidth(const std::string& name)
{
    struct Look {
        std::string font;
        float points = 0, scale = 0;
    };
    static const Look look = [] {
        const Ref<PlayerRole> plate = Create();
        return plate && plate->m_name
                   ? Look{plate->m_name->fontName(), plate->m_name->fontSize(), plate->m_name->scale()}
                   : Look{};
    }();
    return look.points > 0 ? measureText(name, look.font, look.points).width * look.scale : 0;
}

void PlayerRole::bind(Binder& layout)
{
    layout.member("myName", m_name);
    layout.optional().member("selfMark", m_selfMark);
}

void PlayerRole::showAsOwn()
{
    read();
    if (m_selfMark)
        m_selfMark->setVisible(true);
}

void PlayerRole::setNameShown(bool shown)
{
    m_nameShown = shown;
    if (m_namePicture)
        m_namePicture->setVisible(shown);
}

void PlayerRole::setNameNation(const std::string* name, std::uint8_t)
{
    if (name && !m_read) {
        if (m_unreadName != *name)
            m_nameWidth = name->empty() ? 0 : unreadNameWidth(*name);
        m_unreadName = *name;
        return;
    }
    // Each state of the field names every unit again: a picture is made only for a new name.
    if (!name || !m_name || (m_namePicture && m_name->text() == *name))
        return;
    if (!m_blankName)
        m_blankName = m_name->text();
    m_name->setText(*name);
    // The label is as wide as its text, which it has just laid out.
    m_nameWidth = name->empty() ? 0 : m_name->contentSize().width * m_name->scale();
    m_nameEdition = -1;
    if (!m_namePicture) {
        m_namePicture = make<Sprite>();
        m_name->parent()->addChild(m_namePicture, m_name->zOrder());
    }
    m_namePicture->setVisible(m_nameShown);
}

void PlayerRole::setNameColor(int color)
{
    read();
    if (!m_name)
        return;
    switch (color) {
    case kRed: m_name->setColor({255, 0, 0}); break;
    case kGreen: m_name->setColor({0, 255, 0}); break;
    case kBlue: m_name->setColor({0, 0, 255}); break;
    default: return;
    }
    if (m_namePicture)
        m_namePicture->setColor(m_name->color());
}

void PlayerRole::forget()
{
    setVisible(false);
    m_unreadName.reset();
    removeNode(m_namePicture);
    m_namePicture = nullptr;
    if (m_name && m_blankName)
        m_name->setText(*m_blankName);
    m_nameShown = true;
    m_nameWidth = 0;
    m_nameEdition = -1;
}

void PlayerRole::showNameAsPicture()
{
    // Drawn at the size at which the plates show on the field as it opens, and stretched to the label's. The plates of
    // one name, those of every opening of the field and every unit that comes back into sight among them, share it.
    const std::string& text = m_name->text();
    const std::string& font = m_name->fontName();
    m_namePicture->setFrame(
        GlyphAtlas::instance().addOnce(fmt::format("{}\n{}\n{}", font, kNamePicturePoints, text),
                                       [&] { return Label::create(text, font, kNamePicturePoints)->toImage(); }));
    m_nameEdition = GlyphAtlas::instance().edition();
    m_namePicture->setAnchor(m_name->anchor());
    m_namePicture->setPosition(m_name->position());
    m_namePicture->setScale(m_name->scale() * m_name->fontSize() / kNamePicturePoints);
    m_namePicture->setColor(m_name->color());
}

void PlayerRole::prepareName()
{
    if (m_namePicture && m_nameEdition != GlyphAtlas::instance().edition())
        showNameAsPicture();
}

// --- The fog

namespace {

/// A redraw's deepening of the fog, as a layer of black in its opacity would deepen it. It is never drawn.
class FogCover : public Node {
public:
    FogCover(Size size, std::uint8_t darkness)
    {
        setContentSize(size);
        setOpacity(darkness);
    }
};

/// The picture darkens what lies below it by its colours.
constexpr Blend kFogBlend{BlendFactor::Zero, BlendFactor::OneMinusSourceColor};

/// The discs' picture, which says how far each pixel of a disc cuts the fog. Nothing draws it, so it is no texture:
/// a texture of it would be uploaded and lose its pixels at once, as it is too large for the atlas. Read here only
/// if the hub's page did not decode it ahead, and then kept for the war's other screens.
std::shared_ptr<const VisionDisc> discPicture()
{
    auto& disc = proxy<NationFightProxy>().m_visionDisc;
    if (!disc)
        disc =
            std::make_shared<const VisionDisc>(VisionDisc::of(Image::load(GameMap::kVisionDisc).value_or(Image(1, 1))));
    return disc;
}

} // namespace

StenciledNode::StenciledNode(Size size) : m_painted(make<Node>()), m_cover(make<Node>()), m_stencil(make<Node>())
{
    const auto disc = discPicture();
    m_discSize = {static_cast<float>(disc->width), static_cast<float>(disc->height)};
    m_picture = std::make_unique<FogPicture>(static_cast<int>(std::floor(size.width)),
                                             static_cast<int>(std::floor(size.height)), disc);
    const Vec2 centre{size.width / 2, size.height / 2};
    // The picture is centred on the node's centre.
    m_shown = make<Sprite>(m_picture->texture());
    m_shown->setPosition(centre);
    m_shown->setBlend(kFogBlend);
    addChild(m_shown);
    m_cover->setPosition(centre);
    m_stencil->setPosition(centre);
    m_painted->addChild(m_cover);
    m_painted->addChild(m_stencil);
}

StenciledNode::~StenciledNode() = default;

Ref<Node> StenciledNode::makeCover(Size size, Color darkness) const
{
    return make<FogCover>(size, darkness.a);
}

Ref<Node> StenciledNode::addVision(Vec2 place, float scale)
{
    auto disc = make<Node>();
    disc->setContentSize(m_discSize);
    disc->setAnchor({0.5f, 0.5f});
    disc->setPosition(place);
    disc->setScale(scale);
    m_stencil->addChild(disc);
    return disc;
}

void StenciledNode::onEnter()
{
    Node::onEnter();
    m_painted->enterStage();
    // Redrawn in every second frame that the game steps, drawn or not, as its step ends: a shot after frames that
    // were not drawn shows the fog as deep as a window that drew each of them.
    Director::instance().atEachStepEnd(*this, [this] {
        // What is put off is the painting of the frame that put it off, if any.
        const bool putOff = std::exchange(m_putOff, std::nullopt) == Clock::instance().frameCount();
        const bool owed = std::exchange(m_owed, false);
        if (!isVisibleInTree())
            return;
        const bool due = m_frame++ % 2 == 0;
        if (due && putOff)
            m_owed = true;
        else if (due || owed)
            doStencil();
    });
    // A frame that is drawn starts the redraws owed as it begins, on the picture's threads while it gathers and sends
    // the draws before the fog's.
    Renderer::instance().paintAtFrameStart(*this, [this] {
        if (m_picture)
            m_picture->startOwed();
    });
}

bool StenciledNode::paintsThisFrame() const
{
    return isVisibleInTree() && (m_owed || (m_frame % 2 == 0 && m_putOff != Clock::instance().frameCount()));
}

void StenciledNode::putOffPainting()
{
    // Not the first painting: without it the field would show for a frame with no fog at all.
    if (paintsThisFrame() && !m_owed && m_frame > 0)
        m_putOff = Clock::instance().frameCount();
}

void StenciledNode::onExit()
{
    if (m_picture)
        m_picture->finish();
    Director::instance().stopAtEachStepEnd(*this);
    Renderer::instance().stopPaintingAtFrameStart(*this);
    m_painted->exitStage();
    Node::onExit();
}

void StenciledNode::doStencil()
{
    if (!m_picture)
        return;
    // Painted over what is there: where no disc cuts it, the darkness deepens from one redraw to the next. Hidden
    // covers and discs are left out.
    m_covers.clear();
    m_discs.clear();
    const auto shown = [](const Node& node) { return node.isVisible(); };
    if (shown(*m_cover)) {
        for (const Ref<Node>& each : m_cover->children()) {
            if (shown(*each) && dynamic_cast<const FogCover*>(each.get()))
                m_covers.push_back(
                    {(m_cover->toParentTransform() * each->toParentTransform()).apply(Rect({}, each->contentSize())),
                     each->opacity()});
        }
    }
    if (shown(*m_stencil)) {
        for (const Ref<Node>& disc : m_stencil->children())
            if (shown(*disc))
                m_discs.push_back({m_stencil->toParentTransform() * disc->toParentTransform()});
    }
    m_picture->owe(m_covers, m_discs, std::exchange(m_clear, false));
}

std::unique_ptr<FogPicture> StenciledNode::givePicture()
{
    if (!m_picture)
        return nullptr;
    m_picture->finish();
    m_shown->setVisible(false);
    return std::move(m_picture);
}

void StenciledNode::takePicture(std::unique_ptr<FogPicture> picture)
{
    if (!picture || !m_picture || picture->width() != m_picture->width() || picture->height() != m_picture->height())
        return;
    m_picture = std::move(picture);
    m_shown->setTexture(m_picture->texture());
}

// --- The map

GameMap::GameMap() = default;
GameMap::~GameMap()
{
    // The units' walks and the mines' glow are this map's alone: what its sprites show goes with them, and the pictures
    // go as any unused picture does, to be read again by the next map, rather than stay with the frames' cache.
    for (const char* sheet : {kGlowSheet, kWalkLeftSheet, kWalkRightSheet})
        SpriteFrameCache::instance().removeSheet(sheet);
}

Ref<GameMap> GameMap::create(Size viewSize, Size worldSize)
{
    auto map = make<GameMap>();
    if (!map->initWithSize(viewSize, worldSize))
        return nullptr;
    return map;
}

bool GameMap::initWithSize(Size viewSize, Size worldSize)
{
    if (viewSize.width <= 0 || viewSize.height <= 0 || worldSize.width <= 0 || worldSize.height <= 0)
        return false;
    m_viewSize = viewSize;
    m_worldSize = worldSize;
    schedule(&GameMap::update);
    setColor(kMapColor);
    setOpacity(kMapColor.a);
    setContentSize(viewSize);
    setAnchorIgnored(false);
    setAnchor({0.5f, 0.5f});

    auto stencil = make<ColorLayer>(colors::White, viewSize);
    stencil->setAnchor({0.5f, 0.5f});
    stencil->setAnchorIgnored(false);
    m_clipper = make<ClippingNode>(stencil);
    m_clipper->setPosition(viewSize.width / 2, viewSize.height / 2);
    m_clipper->setAlphaThreshold(1);
    addChild(m_clipper);

    m_world = make<ColorLayer>(kWorldColor, worldSize);
    m_world->setOpacity(kWorldColor.a);
    m_world->setAnchorIgnored(false);
    m_world->setAnchor({0.5f, 0.5f});
    m_world->setScale(proxy<NationFightProxy>().m_mapScale);
    m_world->setPosition(0, 0);
    m_clipper->addChild(m_world);

    const Vec2 centre{worldSize.width / 2, worldSize.height / 2};
    m_mapSprite = Sprite::create(kGround);
    m_mapSprite->setPosition(centre);
    m_mapSprite->setScale(kEarthScale);
    m_world->addChild(m_mapSprite, kEarthZ);
    m_unitsNode = make<Node>();
    m_unitsNode->setPosition(centre);
    m_world->addChild(m_unitsNode, kUnitsZ);
    m_overlayNode = make<Node>();
    m_overlayNode->setPosition(centre);
    m_world->addChild(m_overlayNode, kOverlayZ);

    buildCastles();
    buildMines();
    // A map opened at the return from the ranking or the kick list shows the scores and flags that the last state
    // left, rather than none until the join's reply brings the next.
    updateJifen();
    buildBatches();

    const Size fogSize{worldSize.width * kFogScale, worldSize.height * kFogScale};
    m_fog = StenciledNode::create(fogSize);
    m_fog->setScale(1 / kFogScale);
    m_fog->setAnchorIgnored(false);
    m_fog->setContentSize(fogSize);
    m_fog->setAnchor({0.5f, 0.5f});
    m_fog->setPosition(centre);
    m_world->addChild(m_fog, kFogZ);
    m_fogCover = m_fog->makeCover(fogSize, kFogColor);
    m_fogCover->setAnchor({0.5f, 0.5f});
    m_fog->getCover()->addChild(m_fogCover, 5);
    return true;
}

void GameMap::buildCastles()
{
    const float scale = Global::g_scale;
    // The castles and the own castle's ring take their places in the atlas as the map opens, as the units' pictures
    // do: the view opens over the own castle and its neighbours.
    std::vector<Texture*> castlePictures;
    for (int nation = 1; nation <= 10; ++nation) {
        const NationCastle& castle = kCastleTable[nation - 1];
        m_castles.push_back(castle);
        auto building = Sprite::create(castle.castleImage);
        building->setPosition(castle.position);
        building->setScale(scale * 6);
        m_unitsNode->addChild(building, kCastleZ);
        auto name = Sprite::create(castle.nameArt);
        name->setPosition(castle.position + Vec2{0, -175});
        name->setScale(scale * 5);
        m_overlayNode->addChild(name, 3);
        m_castleTexts.push_back(name);
        auto caption = Label::create(trOr("积分:", "scoreLabel", "nationFight"), {}, 25);
        caption->setPosition(castle.position + Vec2{150, 175});
        caption->setScale(scale * 5);
        caption->setColor({255, 0, 0});
        caption->setShadow(kCastleTextShadow);
        caption->setDrawnWhole(true);
        m_overlayNode->addChild(caption, 3);
        m_castleTexts.push_back(caption);
        auto score = Label::create("0", {}, 25);
        score->setPosition(castle.position + Vec2{325, 175});
        score->setScale(scale * 5);
        score->setColor({0, 255, 0});
        score->setShadow(kCastleTextShadow);
        m_overlayNode->addChild(score, 3);
        m_castleScoreLabels[nation] = score;
        m_castleTexts.push_back(score);
        if (nation == proxy<NationProxy>().m_nationType)
            markOwnCastle(castle.position);
        castlePictures.push_back(building->texture());
    }
    std::erase(castlePictures, nullptr);
    Renderer::instance().prepareAtlasPlaces(castlePictures);
}

void GameMap::markOwnCastle(Vec2 at)
{
    // Under the castle's name, where no score or unit of the field's middle lies.
    m_ownCastleMark = make<Node>();
    m_ownCastleMark->setPosition(at + kOwnCastleMarkOffset);
    auto ring = Sprite::create(kOwnCastleRing);
    if (ring) {
        ring->setPosition(-kOwnCastleMarkOffset);
        ring->setScale(Global::g_scale * 6);
        m_ownCastleMark->addChild(ring, -1);
        if (Texture* const picture = ring->texture())
            Renderer::instance().prepareAtlasPlaces(std::span(&picture, 1));
    }
    auto caption = Label::create(tr("ownCastle", "nationFight"), {}, 25);
    caption->setScale(Global::g_scale * 5);
    caption->setColor(kOwnMarkColor);
    caption->setShadow(kCastleTextShadow);
    caption->setDrawnWhole(true);
    // Wei's castle lies so near the field's lower edge, where the view stops, that the caption would be cut there: it
    // rises as far as it must to stand whole on the field, still under the castle's name.
    const float captionHalfHeight = caption->contentSize().height * caption->scale() / 2;
    const float lowest = -m_worldSize.height / 2 + captionHalfHeight + kOwnCastleCaptionMargin;
    caption->setPositionY(std::max(0.0f, lowest - m_ownCastleMark->position().y));
    m_ownCastleMark->addChild(caption);
    m_overlayNode->addChild(m_ownCastleMark, 3);
    m_castleTexts.push_back(caption);
}

void GameMap::buildMines()
{
    m_mineBatch = SpriteBatch::create("UI/nation/Gold_Mine.png");
    m_unitsNode->addChild(m_mineBatch, kMineZ);
    m_glowBatch = SpriteBatch::create("effects/quest_selected/goldBlink.png");
    m_unitsNode->addChild(m_glowBatch, kGlowZ);
    const auto glow = framesOf(kGlowSheet, "PIC_{:02}.png", kGlowFrames);
    for (std::size_t i = 0; i < kMines.size(); ++i) {
        m_capturePoints[static_cast<int>(i) + 1] = kMines[i];
        auto shine = make<Sprite>();
        if (!glow.empty())
            shine->setFrame(glow.front());
        shine->setPosition(kMines[i]);
        shine->setScale(Global::g_scale * 12.5f);
        m_glowBatch->addChild(shine);
        if (!glow.empty())
            shine->runAction(act::forever(act::animate(glow, kGlowFrameSeconds)));
        spriteIn(m_mineBatch, kMines[i], Global::g_scale * 2);
    }
}

void GameMap::buildBatches()
{
    const auto batch = [&](const std::string& file) {
        auto made = SpriteBatch::create(file);
        m_unitsNode->addChild(made, kBatchZ);
        return made;
    };
    m_walkLeftBatch = batch("effects/quest_selected/goleft.png");
    m_walkRightBatch = batch("effects/quest_selected/goright.png");
    m_frameBatch = batch("UI/all_string/background.png");
    m_cardBarBatch = batch("UI/all_string/card_hp.png");
    m_avatarBarBatch = batch("UI/all_string/avatar_hp.png");
    for (int nation = 1; nation <= 10; ++nation) {
        m_nameArtBatches[static_cast<std::uint8_t>(nation)] = batch(kCastleTable[nation - 1].nameArt);
        m_flagBatches[static_cast<std::uint8_t>(nation)] = batch(kCastleTable[nation - 1].flag);
    }
    m_headsNode = make<Node>();
    m_unitsNode->addChild(m_headsNode, kBatchZ);
    m_walkLeftFrames = framesOf(kWalkLeftSheet, "goleft_{:02}.png", kWalkFrames);
    m_walkRightFrames = framesOf(kWalkRightSheet, "goright_{:02}.png", kWalkFrames);
    // The units' pictures take their places in the atlas as the map opens, rather than be drawn from their own
    // textures, each a draw call and a break in the units' batch, until each has been drawn for half a second.
    std::vector<Texture*> pictures;
    for (SpriteBatch* each : {m_walkLeftBatch.get(), m_walkRightBatch.get(), m_frameBatch.get(), m_cardBarBatch.get(),
                              m_avatarBarBatch.get(), m_mineBatch.get(), m_glowBatch.get()})
        pictures.push_back(each->texture());
    for (const auto* batches : {&m_nameArtBatches, &m_flagBatches})
        for (const auto& [nation, each] : *batches)
            pictures.push_back(each->texture());
    std::erase(pictures, nullptr);
    Renderer::instance().prepareAtlasPlaces(pictures);
}

void GameMap::onEnter()
{
    ColorLayer::onEnter();
    TouchDispatcher::instance().addMultiTouch(this);
}

void GameMap::onExit()
{
    TouchDispatcher::instance().removeMultiTouch(this);
    ColorLayer::onExit();
}

// --- Touches

bool GameMap::insideView(Vec2 world) const
{
    const Vec2 local = toLocal(world);
    return local.x >= 0 && local.y >= 0 && local.x <= m_viewSize.width && local.y <= m_viewSize.height;
}

Vec2 GameMap::toUnits(Vec2 world) const
{
    return m_unitsNode->toLocal(world);
}

void GameMap::onTouchesMoved(std::span<const Touch> touches)
{
    for (const Touch& touch : touches)
        m_touchStarts.try_emplace(touch.id(), toLocal(touch.startLocation()));
    if (touches.size() == 1 && insideView(touches[0].location())) {
        drag(toLocal(touches[0].location()) - toLocal(touches[0].previousLocation()));
    } else if (touches.size() == 2 && insideView(touches[0].location()) && insideView(touches[1].location())) {
        zoom(touches[0], touches[1]);
    }
}

void GameMap::onTouchesEnded(std::span<const Touch> touches)
{
    for (const Touch& touch : touches)
        m_touchStarts.erase(touch.id());
    if (touches.size() != 1 || !m_delegate)
        return;
    const Touch& touch = touches[0];
    if (!insideView(touch.location()))
        return;
    const Vec2 end = toLocal(touch.location());
    const Vec2 start = toLocal(touch.startLocation());
    if (std::abs(end.x - start.x) > kClickSlop || std::abs(end.y - start.y) > kClickSlop)
        return;
    m_delegate->gameMapClicked(this, toUnits(touch.location()));
}

void GameMap::drag(Vec2 delta)
{
    const float s = m_world->scale();
    const float limitX = s * m_worldSize.width - m_viewSize.width;
    const float limitY = s * m_worldSize.height - m_viewSize.height;
    const Vec2 p = m_world->position();
    Vec2 accepted;
    if (-limitX / 2 <= p.x + delta.x && p.x + delta.x <= limitX / 2)
        accepted.x = delta.x;
    if (-limitY / 2 <= p.y + delta.y && p.y + delta.y <= limitY / 2)
        accepted.y = delta.y;
    if (accepted != Vec2{})
        m_world->setPosition(p + accepted);
}

void GameMap::zoom(const Touch& first, const Touch& second)
{
    const float before = calculate_distance(toUnits(first.previousLocation()), toUnits(second.previousLocation()));
    const float now = calculate_distance(toUnits(first.location()), toUnits(second.location()));
    if (before <= 0)
        return;
    const float ratio = now / before;
    const float s = m_world->scale();
    if (std::abs(ratio - 1) < FLT_EPSILON || ratio * s * m_worldSize.width < m_viewSize.width ||
        ratio * s * m_worldSize.height < m_viewSize.height || ratio * s > kMaxScale)
        return;
    const float scale = s * ratio;
    m_world->setScale(scale);
    setSpacePosition(m_world->position() * ratio / scale);
    proxy<NationFightProxy>().m_mapScale = scale;
}

// --- The camera

namespace {

Vec2 clampToWorld(Vec2 point, Size world, Size view, double s)
{
    const double lx = world.width / 2.0 - view.width / 2.0 / s;
    const double ly = world.height / 2.0 - view.height / 2.0 / s;
    return {std::clamp<double>(point.x, -lx, lx), std::clamp<double>(point.y, -ly, ly)};
}

} // namespace

void GameMap::setSpacePosition(Vec2 offset)
{
    const float s = m_world->scale();
    m_world->setPosition(clampToWorld(offset, m_worldSize, m_viewSize, s) * s);
}

void GameMap::setCameraPosition(Vec2 centre, float duration)
{
    const float s = m_world->scale();
    const Vec2 target = -clampToWorld(centre, m_worldSize, m_viewSize, s) * s;
    m_world->stopAllActions();
    if (duration > 0)
        m_world->runAction(act::moveTo(duration, target));
    else
        m_world->setPosition(target);
}

Vec2 GameMap::cameraPosition() const
{
    return -m_world->position() / m_world->scale();
}

void GameMap::reloadData()
{
    if (!m_dataSource)
        return;
    const int count = std::max(m_dataSource->countAliveUnits(this), 0);
    for (int i = 0; i < count; ++i) {
        auto unit = make<AliveUnit>();
        m_unitsNode->addChild(unit);
        m_dataSource->aliveUnitAtIndex(this, unit, static_cast<unsigned>(i));
    }
}

// --- Markers

std::vector<std::string> GameMap::markerPictures()
{
    std::vector<std::string> pictures = layoutPictureFiles(kMarkerLayout);
    // A layout's list of pictures leaves out what its particles spray.
    if (const Property particles = Property::load(kMarkerParticles); particles.isDictionary())
        if (const Property& picture = particles["texture"]; picture.isString())
            pictures.push_back(picture.string());
    return pictures;
}

void GameMap::placeMarker(Ref<Node>& marker, Vec2 at)
{
    removeNode(marker);
    marker = readLayout(kMarkerLayout);
    if (!marker)
        return;
    marker->setAnchor({0.5f, 0.5f});
    marker->setScale(Global::g_scale * 1.5f);
    marker->setPosition(at + kMarkerOffset);
    m_overlayNode->addChild(marker, 10);
}

void GameMap::showBlink()
{
    const WarPoint target = proxy<NationFightProxy>().m_targetPoint;
    placeMarker(m_targetMarker, {target.x, target.y});
}

void GameMap::showBlinkPlayer()
{
    const auto& war = proxy<NationFightProxy>();
    if (war.m_ownX > kMarkerLimit || war.m_ownY > kMarkerLimit)
        return;
    placeMarker(m_playerMarker, {war.m_ownX, war.m_ownY});
}

// --- Lookups

std::span<const GameMap::UnitAt> GameMap::units()
{
    if (std::exchange(m_unitOrderStale, false)) {
        m_unitOrder.clear();
        for (auto& [id, unit] : m_units)
            m_unitOrder.push_back({id, unit});
    }
    return m_unitOrder;
}

Ref<Sprite> GameMap::chooseFlag(std::uint8_t nation)
{
    if (nation < 1 || nation > 10)
        return nullptr;
    return Sprite::create(kCastleTable[nation - 1].flag);
}

float GameMap::calculate_distance(Vec2 a, Vec2 b)
{
    return a.distanceTo(b);
}

bool GameMap::judgeDelete(Vec2 a, Vec2 aBefore, Vec2 b, Vec2 bBefore)
{
    const float dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    if (dx > 400 || dy > 400)
        return true;
    if (dx < 395 && dy < 395)
        return false;
    return calculate_distance(a, b) > calculate_distance(aBefore, bBefore);
}

int GameMap::getAvatarId(std::uint64_t playerId)
{
    const PlayerNameNationInfo* info = proxy<NationFightProxy>().extraInfo(playerId);
    return info ? info->avatar : 0;
}

const std::string* GameMap::headImage(std::uint8_t key)
{
    const auto found = headTable().find(key);
    return found == headTable().end() ? nullptr : &found->second;
}

const Opponent* GameMap::fightOf(std::uint64_t a, std::uint64_t b) const
{
    const auto found = m_fights.find(std::minmax(a, b));
    return found == m_fights.end() ? nullptr : &found->second.opponent;
}

Sprite* GameMap::flagOf(std::uint64_t id) const
{
    const auto found = m_units.find(id);
    return found == m_units.end() ? nullptr : found->second.flag.get();
}

Node* GameMap::playerOf(std::uint64_t id) const
{
    const auto found = m_units.find(id);
    return found == m_units.end() ? nullptr : found->second.role.get();
}

std::pair<Sprite*, Sprite*> GameMap::walkersOf(std::uint64_t id) const
{
    const auto found = m_units.find(id);
    if (found == m_units.end())
        return {};
    return {found->second.walkLeft.get(), found->second.walkRight.get()};
}

std::vector<Sprite*> GameMap::picturesOf(std::uint64_t id) const
{
    std::vector<Sprite*> pictures;
    if (const auto found = m_units.find(id); found != m_units.end())
        found->second.eachPicture([&](const Picture& picture, const Look&) {
            if (Sprite* sprite = picture.get())
                pictures.push_back(sprite);
        });
    return pictures;
}

Sprite* GameMap::headOf(std::uint64_t id) const
{
    const auto found = m_units.find(id);
    return found == m_units.end() ? nullptr : found->second.head.get();
}

std::optional<Vec2> GameMap::ownCastle() const
{
    const int nation = proxy<NationProxy>().m_nationType;
    if (nation < 1 || nation > static_cast<int>(std::size(kCastleTable)))
        return std::nullopt;
    return kCastleTable[nation - 1].position;
}

bool GameMap::castleTextWithin(const Rect& inView, Vec2 centre) const
{
    const float s = m_world->scale();
    const Vec2 middle = clampToWorld(centre, m_worldSize, m_viewSize, s);
    const Vec2 from = middle + (inView.origin - Vec2{m_viewSize.width / 2, m_viewSize.height / 2}) / s;
    const Rect box{from.x, from.y, inView.size.width / s, inView.size.height / s};
    return std::ranges::any_of(m_castleTexts, [&](const Ref<Node>& text) {
        Rect textBox = text->boundingBox();
        // The own castle's word stands in its mark; the others in the overlay, which lies as the units do.
        if (text->parent() != m_overlayNode)
            textBox.origin += text->parent()->position();
        return text->isVisible() && textBox.intersects(box);
    });
}

Node* GameMap::castleScoreLabel(int nation) const
{
    const auto found = m_castleScoreLabels.find(nation);
    return found == m_castleScoreLabels.end() ? nullptr : found->second.get();
}

Node* GameMap::capturePointFlag(int point) const
{
    const auto found = m_capturePointFlags.find(point);
    return found == m_capturePointFlags.end() ? nullptr : found->second.get();
}

bool GameMap::isShown(std::uint64_t id) const
{
    const auto found = m_units.find(id);
    return found != m_units.end() && found->second.shown;
}

bool GameMap::isLabelled(std::uint64_t id) const
{
    const auto found = m_units.find(id);
    return found != m_units.end() && found->second.labelled;
}

// --- Units

void GameMap::showPlayer(std::uint64_t id)
{
    if (const auto found = m_units.find(id); found != m_units.end())
        show(found->second);
}

void GameMap::show(MapUnit& unit)
{
    setRoleVisible(unit, true);
    for (Picture* picture : {&unit.hpFrame, &unit.cardHp, &unit.avatarHp, &unit.head})
        picture->show(true, unit.role);
    // As the names were last spaced out, and facing as last dressed.
    unit.nationName.show(unit.labelled, unit.role);
    unit.walkLeft.show(unit.facingLeft, unit.role);
    unit.walkRight.show(!unit.facingLeft, unit.role);
    if (unit.vision)
        unit.vision->setVisible(true);
    unit.shown = true;
}

void GameMap::hidePlayer(std::uint64_t id)
{
    if (const auto found = m_units.find(id); found != m_units.end())
        hide(found->second);
}

void GameMap::hide(MapUnit& unit)
{
    setRoleVisible(unit, false);
    if (unit.vision)
        unit.vision->setVisible(false);
    for (Picture* picture : {&unit.walkLeft, &unit.walkRight, &unit.hpFrame, &unit.cardHp, &unit.avatarHp,
                             &unit.nationName, &unit.flag, &unit.head})
        picture->hide();
    unit.shown = false;
}

void GameMap::deletePlayer(std::uint64_t id)
{
    const auto found = m_units.find(id);
    if (found == m_units.end())
        return;
    MapUnit& unit = found->second;
    if (m_selfRole.get() == unit.role.get())
        m_selfRole = nullptr;
    // The own plate carries the highlight, as it does its mark and colour. A plate kept for the next unit stays on the
    // stage, hidden: leaving it and joining it again cost a unit's coming and going more than the rest of its plate.
    if (unit.role && !unit.role->highlight() && m_sparePlates.size() < kSparePlates) {
        unit.role->stopAllActions();
        unit.role->forget();
        m_sparePlates.push_back(unit.role);
    } else {
        removeNode(unit.role);
    }
    removeNode(unit.vision);
    unit.eachPicture([](const Picture& picture, const Look&) { removeNode(picture.get()); });
    std::vector<PairKey> fights = std::move(unit.fights);
    m_units.erase(found);
    m_unitOrderStale = true;
    // Its fights end with it, and the other of each pair forgets them; the effect of a pair that meets again starts
    // afresh, as the next pair's may.
    std::ranges::sort(fights);
    for (const PairKey& pair : fights) {
        const auto fight = m_fights.find(pair);
        if (fight == m_fights.end())
            continue;
        const Ref<SequenceSprite>& effect = fight->second.opponent.effect;
        removeNode(effect);
        if (effect && m_spareEffects.size() < kSpareEffects) {
            effect->stop();
            m_spareEffects.push_back(effect);
        }
        if (const auto other = m_units.find(pair.first == id ? pair.second : pair.first); other != m_units.end())
            std::erase(other->second.fights, pair);
        m_fights.erase(fight);
    }
}

void GameMap::quitFight()
{
    deletePlayer(PlayerProxy::ACTOR_ID);
}

void GameMap::kickPlayer()
{
    const std::uint64_t kickee = proxy<NationFightProxy>().m_kickeeId;
    deletePlayer(kickee);
    if (kickee == PlayerProxy::ACTOR_ID) {
        NetRequest::nationFightLeaveReq();
        NetRequest::nationFightObserveReq();
    }
}

void GameMap::processQuitMessage()
{
    deletePlayer(proxy<NationFightProxy>().m_quitPlayerId);
}

void GameMap::updateJifen()
{
    const auto& war = proxy<NationFightProxy>();
    for (const auto& [nation, score] : war.m_nationScores)
        if (const auto label = m_castleScoreLabels.find(nation); label != m_castleScoreLabels.end())
            label->second->setText(std::to_string(score));
    for (auto& [point, flag] : m_capturePointFlags)
        removeNode(flag);
    m_capturePointFlags.clear();
    for (const auto& [point, nation] : war.m_flagOwners) {
        const auto place = m_capturePoints.find(point);
        auto flag = chooseFlag(nation);
        if (!flag || place == m_capturePoints.end())
            continue;
        flag->setPosition(place->second + Vec2{0, 200});
        flag->setScale(Global::g_scale * 3);
        m_overlayNode->addChild(flag, 5);
        m_capturePointFlags[point] = flag;
    }
}

void GameMap::clearMapShadow()
{
    m_fog->clearMapShadow();
}

void GameMap::showVisions()
{
    m_fog->getStencil()->setVisible(true);
}

void GameMap::hideVisions()
{
    m_fog->getStencil()->setVisible(false);
}

void GameMap::setRoleVisible(MapUnit& unit, bool visible)
{
    unit.roleVisible = visible;
    // Set only when it changes: an update shows hundreds of plates that show already, and they lie all over memory.
    if (const bool shows = visible && unit.onScreen; unit.role && unit.roleShows != shows) {
        unit.role->setVisible(shows);
        unit.roleShows = shows;
    }
}

void GameMap::placePictures(MapUnit& unit, Vec2 at)
{
    unit.eachPicture([at](Picture& picture, const Look&) { picture.follow(at); });
}

void GameMap::setOnScreen(MapUnit& unit, bool onScreen)
{
    unit.onScreen = onScreen;
    setRoleVisible(unit, unit.roleVisible);
    if (onScreen && unit.role)
        placePictures(unit, unit.role->position());
    if (!onScreen)
        leaveBatches(unit);
    else
        unit.eachPicture([](const Picture& picture, const Look&) {
            if (Sprite* sprite = picture.get(); sprite && !sprite->parent())
                picture.batch()->addChild(sprite);
        });
    // What it has not shown yet is made where it stands.
    if (onScreen && unit.role)
        makePictures(unit, unit.role->position());
    // A walker off the view holds no action: otherwise the runner looks at each of hundreds of them every frame.
    for (Sprite* walker : {unit.walkLeft.get(), unit.walkRight.get()})
        if (walker)
            walker->stopAllActions();
    if (onScreen)
        startWalking(unit);
}

void GameMap::startWalking(const MapUnit& unit) const
{
    std::vector<WalkCycle::Walker> walkers;
    for (const auto& [walker, frames] :
         {std::pair{unit.walkLeft.get(), &m_walkLeftFrames}, std::pair{unit.walkRight.get(), &m_walkRightFrames}}) {
        if (!walker || frames->empty())
            continue;
        // Sheets of different counts of pictures keep paces of their own.
        if (!walkers.empty() && walkers.front().frames.size() != frames->size())
            walker->runAction(act::forever(make<WalkCycle>(std::vector<WalkCycle::Walker>{{walker, *frames}})));
        else
            walkers.push_back({walker, *frames});
    }
    if (walkers.empty())
        return;
    Sprite* first = walkers.front().sprite.get();
    first->runAction(act::forever(make<WalkCycle>(std::move(walkers))));
}

void GameMap::leaveBatches(const MapUnit& unit)
{
    unit.eachPicture([](const Picture& picture, const Look&) {
        if (Sprite* sprite = picture.get(); sprite && sprite->parent())
            sprite->removeFromParent(false);
    });
}

Rect GameMap::visibleArea() const
{
    const Vec2 low = m_unitsNode->toLocal(toWorld({0, 0}));
    const Vec2 high = m_unitsNode->toLocal(toWorld({m_viewSize.width, m_viewSize.height}));
    return {std::min(low.x, high.x) - kPlateMargin, std::min(low.y, high.y) - kPlateMargin,
            std::abs(high.x - low.x) + 2 * kPlateMargin, std::abs(high.y - low.y) + 2 * kPlateMargin};
}

Rect GameMap::picturesArea(const Rect& visible)
{
    constexpr float kNarrower = kPlateMargin - kPictureMargin;
    return {visible.origin.x + kNarrower, visible.origin.y + kNarrower, visible.size.width - 2 * kNarrower,
            visible.size.height - 2 * kNarrower};
}

void GameMap::setNear(MapUnit& unit, bool near)
{
    unit.near = near;
    unit.eachPicture([near](Picture& picture, const Look&) { picture.setNear(near); });
}

bool GameMap::inArea(const Rect& area, Vec2 at)
{
    return at.x >= area.origin.x && at.y >= area.origin.y && at.x <= area.origin.x + area.size.width &&
           at.y <= area.origin.y + area.size.height;
}

void GameMap::askAhead(std::span<const UnitAt> units, std::size_t at)
{
    // Asked for in turn: a unit must have come before its plate and its pictures can be found.
    constexpr std::size_t kUnitsAhead = 8, kPlatesAhead = 4, kPicturesAhead = 2;
    constexpr std::size_t kLine = 64;
    if (at + kUnitsAhead < units.size())
        for (std::size_t offset = 0; offset < sizeof(MapUnit); offset += kLine)
            __builtin_prefetch(reinterpret_cast<const char*>(&units[at + kUnitsAhead].unit) + offset);
    if (at + kPlatesAhead < units.size())
        if (const PlayerRole* plate = units[at + kPlatesAhead].unit.role.get()) {
            __builtin_prefetch(plate);
            __builtin_prefetch(reinterpret_cast<const char*>(plate) + kLine);
        }
    if (at + kPicturesAhead < units.size())
        if (const MapUnit& unit = units[at + kPicturesAhead].unit; unit.onScreen)
            unit.eachPicture([](const Picture& picture, const Look&) {
                if (picture.isShown() && picture.get())
                    __builtin_prefetch(picture.get());
            });
}

void GameMap::update(float seconds)
{
    m_clock += seconds;
    // A timer started while the state was taken first counts the frame after it, wherever in its own frame that was.
    if ((m_laterStep == LaterStep::Sight || m_laterStep == LaterStep::Fights) &&
        Clock::instance().frameCount() > m_updateFrame)
        m_secondsSinceUpdate += seconds;
    runLaterSteps(false);
    // What lies off the view is neither followed nor drawn: with hundreds of units most of them are. Nearer, what
    // lies beyond the pictures' margin is followed but not drawn, so that the walk of the scene skips it, and shows in
    // step and in its place as the view comes to it.
    const Rect area = visibleArea();
    const Rect pictures = picturesArea(area);
    const std::span<const UnitAt> all = units();
    int platesToRead = readsPlatesThisFrame() ? kPlatesReadPerFrame : 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        askAhead(all, i);
        MapUnit& unit = all[i].unit;
        if (!unit.role)
            continue;
        const Vec2 at = unit.role->position();
        const bool inView = inArea(area, at);
        if (inView != unit.onScreen)
            setOnScreen(unit, inView);
        if (platesToRead > 0 && inView && !unit.role->isRead()) {
            unit.role->read();
            --platesToRead;
        }
        if (const bool near = inView && inArea(pictures, at); near != unit.near)
            setNear(unit, near);
        if (unit.role->isVisible())
            unit.role->prepareName();
        if (!unit.onScreen || !unit.shownTarget || *unit.shownTarget == unit.reportedPosition)
            continue;
        placePictures(unit, at);
    }
    if (m_effectsShownIn != pictures)
        showEffectsIn(pictures);
    readWaitingPlates(platesToRead);
}

KeptField GameMap::giveField()
{
    KeptField kept{.fog = m_fog->givePicture(), .view = cameraPosition()};
    for (auto& [id, unit] : m_units)
        if (id != PlayerProxy::ACTOR_ID && unit.role && unit.role->isRead() && !unit.role->highlight()) {
            unit.role->stopAllActions();
            unit.role->removeFromParent();
            kept.plates.emplace(id, unit.role);
        }
    for (const auto& [key, batch] : m_headBatches)
        if (Texture* head = batch->texture())
            kept.heads.emplace_back(head);
    return kept;
}

void GameMap::keepField(KeptField field)
{
    m_fog->takePicture(std::move(field.fog));
    m_kept = std::move(field);
}

bool GameMap::readsPlatesThisFrame()
{
    if (m_unreadPlates.empty() || Clock::instance().frameCount() == m_updateFrame)
        return false;
    // As the later steps of a state, in a frame that does not paint the fog, which costs a fifth more; but in every
    // second frame at least.
    if (m_fog && m_fog->paintsThisFrame() && !std::exchange(m_platesPutOff, true))
        return false;
    m_platesPutOff = false;
    return true;
}

void GameMap::readWaitingPlates(int most)
{
    while (most > 0 && !m_unreadPlates.empty()) {
        const Ref<PlayerRole> plate = m_unreadPlates.front().lock();
        m_unreadPlates.pop_front();
        if (plate && !plate->isRead()) {
            plate->read();
            --most;
        }
    }
}

void GameMap::showEffectsIn(const Rect& area)
{
    for (auto& [pair, fight] : m_fights)
        if (fight.opponent.playing && fight.opponent.effect)
            showEffect(fight, inArea(area, fight.opponent.effect->position()));
    m_effectsShownIn = area;
}

void GameMap::showEffect(Fight& fight, bool inView)
{
    // Off the view an effect stands still, undrawn: most fights lie there, and each effect steps 18 times a second. It
    // plays again as the view comes to it, from where it would be had it played all along, in step with the others.
    SequenceSprite& effect = *fight.opponent.effect;
    effect.setVisible(inView);
    if (inView && !effect.isPlaying())
        effect.playSince(m_clock - fight.startedAt);
    else if (!inView && effect.isPlaying())
        effect.stop();
}
