#pragma once

#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/View/Component/FogPicture.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Action;
class ClippingNode;
class Label;
class RenderTexture;
class Renderer;
} // namespace engine
class GameMap;
namespace qv_proto {
struct PlayerMiniInfo;
}
class SequenceSprite;
class NationFightProxy;
struct PlayerNameNationInfo;
struct WarPoint;
struct WarTrack;

/// Told when the player taps the map, with the place in the world's units.
class GameMapDelegate {
public:
    virtual ~GameMapDelegate() = default;
    virtual void gameMapClicked(GameMap* map, engine::Vec2 worldPosition) = 0;
};

/// Gives the units that `GameMap::reloadData` places.
class GameMapDataSource {
public:
    virtual ~GameMapDataSource() = default;
    virtual void aliveUnitAtIndex(GameMap* map, class AliveUnit* unit, unsigned index) = 0;
    virtual int countAliveUnits(GameMap* map) = 0;
};

/// A node that a data source dresses; it knows its place in the source by an object id.
class AliveUnit : public engine::Node {
public:
    static constexpr unsigned kNoObject = 0xFFFFFFFF;

    void setObjectID(unsigned id) { m_objectId = id; }
    unsigned getObjectID() const { return m_objectId; }
    int getIdx() const { return m_idx; }
    void setIdx(int index) { m_idx = index; }
    void reset() { m_objectId = kNoObject; }

private:
    unsigned m_objectId = kNoObject;
    int m_idx = -1;
};

/// The name plate of a unit on the war's map; the plate is what walks, and the unit's pictures follow it.
class PlayerRole : public engine::Layer {
public:
    static constexpr const char* kLayout = "playerRole.ccbi";
    enum NameColor { kRed = 1, kGreen = 2, kBlue = 3 };

    static engine::Ref<PlayerRole> Create();
    /// A plate whose layout is read later, by `read()`, for another player's unit: a state brings hundreds of units
    /// onto the map, and reading a plate for each took the frame of the war's first state 3 to 7 ms. Until it is read
    /// it shows nothing, as a plate does before its unit's name is known, and keeps the name that it is given.
    static engine::Ref<PlayerRole> CreateUnread();
    bool isRead() const { return m_read; }
    /// Reads the plate's layout into it, if it has not been, and names it as it was named meanwhile.
    void read();
    /// The nation is not shown: the unit's name art tells it.
    void setNameNation(const std::string* name, std::uint8_t nation);
    void setNameColor(int color);
    void setHighlight(engine::Ref<SequenceSprite> highlight) { m_highlight = std::move(highlight); }
    SequenceSprite* highlight() const { return m_highlight; }
    /// The own plate carries a mark that shows it at any zoom.
    void showAsOwn();
    /// A name that would lie over another's is left out; the plate's figure and bars still show.
    void setNameShown(bool shown);
    /// How wide the name is drawn, in the plate's own points, read or not; 0 before it has a name.
    float nameWidth() const { return m_nameWidth; }
    /// Makes a plate that a unit gave up, its moves stopped, as its layout reads it for the next unit, but hidden: no
    /// name. The own plate, with its mark and colour, is not given on.
    void forget();

    void bind(engine::Binder& layout) override;
    /// Makes the name's picture if the name changed or the glyph pages that held it have started over. For the map,
    /// before a frame is drawn and only for the plates in sight: a state of the field brings hundreds of names, most
    /// of them out of sight, and a glyph page written while a frame is drawn holds up the driver.
    void prepareName();

private:
    /// Hundreds of plates show at once, and a label costs a quad a character: the name is shown as one picture, cut
    /// from the glyph pages so that it joins the batches of the text around it. The label keeps the text and colour.
    void showNameAsPicture();
    /// The width of a name on a plate that is not read yet, which the names are spaced out by: the label's font, size
    /// and scale are read from the layout once.
    static float unreadNameWidth(const std::string& name);

    engine::Ref<engine::Label> m_name;
    engine::Ref<engine::Node> m_selfMark;
    engine::Ref<engine::Sprite> m_namePicture;
    std::optional<std::string> m_blankName; ///< The label's text as read from the layout, kept for `forget`.
    bool m_nameShown = true;
    float m_nameWidth = 0;  ///< measured when the name is set, not each time the names are spaced out
    int m_nameEdition = -1; ///< Of the glyph pages that the picture lies on; -1 while it is to be made.
    engine::Ref<SequenceSprite> m_highlight;
    bool m_read = true;                      ///< Whether the layout's parts are in the plate.
    std::optional<std::string> m_unreadName; ///< The name given before the plate was read.
};

/// What a map that leaves for the war's ranking or kick list hands to the map of the return, whose first frame then
/// shows the field as it was: the other players' plates, read and named, by their units' players, whose first state
/// finds each unit's plate as it was; the pictures of the units' heads, which the change of scene would forget, and the
/// return's first states read again on the engine's thread as they place the heads of the units whose avatars are
/// known, a fifth of a millisecond each; the fog's picture, as deep as its redraws had made it; and where the view
/// stood, as `setCameraPosition` takes it.
struct KeptField {
    std::unordered_map<std::uint64_t, engine::Ref<PlayerRole>> plates;
    std::vector<engine::Ref<engine::Texture>> heads;
    std::unique_ptr<FogPicture> fog;
    engine::Vec2 view;
};

/// The fog of war: a picture of darkness that deepens with every redraw, from which each vision disc of the own
/// nation's units cuts a hole. It is redrawn every second frame, and `clearMapShadow` starts it afresh.
///
/// The picture is made in memory (FogPicture) from the cover and the discs as they stand at each redraw, and holds
/// the darkness in its colours, white where it is deepest, which darken what lies below it. The cover and the discs
/// are nodes that are never drawn themselves: they only say what a redraw does.
class StenciledNode : public engine::Node {
public:
    static constexpr int kVisionCapacity = 29;

    explicit StenciledNode(engine::Size size);
    ~StenciledNode() override;
    static engine::Ref<StenciledNode> create(engine::Size size) { return engine::make<StenciledNode>(size); }

    /// Its covers deepen the picture at each redraw, before the discs.
    engine::Node* getCover() const { return m_cover; }
    /// A cover that deepens the darkness as a layer of black in `darkness`'s alpha, painted over the last redraw,
    /// would; the fog is black whatever the colour. Its size and place are those of a node's content.
    engine::Ref<engine::Node> makeCover(engine::Size size, engine::Color darkness) const;
    /// A disc of sight centred on `place`, in the stencil's space, drawn at `scale`: it cuts the fog at each redraw
    /// while it is shown, and goes as it is removed from its parent.
    engine::Ref<engine::Node> addVision(engine::Vec2 place, float scale);
    /// Holds the discs; hidden, none of them cuts the fog.
    engine::Node* getStencil() const { return m_stencil; }
    void clearMapShadow() { m_clear = true; }
    /// Whether the frame now being stepped will paint the fog as it is drawn.
    bool paintsThisFrame() const;
    /// Leaves the painting of the frame now being stepped, if it paints, to the next frame, for a frame that has much
    /// else to do: the darkness deepens as often, that once a frame later. The next frame paints whatever, and so does
    /// the first.
    void putOffPainting();
    /// A redraw, which the picture shows from this node's next drawing on: painted as the frame that shows it is
    /// drawn, or as the picture is read.
    void doStencil();
    /// The picture as the last redraw left it, for the fog of the map that follows this one off the stage; this one
    /// shows and paints none after it.
    std::unique_ptr<FogPicture> givePicture();
    /// Shows a picture that another fog of the same size gave, in place of its own, and deepens it from there.
    void takePicture(std::unique_ptr<FogPicture> picture);
    /// The picture as the last redraw left it.
    FogPicture& picture()
    {
        m_picture->finish();
        return *m_picture;
    }

    /// Every second frame that shows the fog, drawn or not, redraws it as its step ends. A frame that is drawn paints
    /// what the redraws since the last drawn frame left, on the picture's threads while it gathers and sends the draws
    /// before the fog's.
    void onEnter() override;
    void onExit() override;

private:
    engine::Size m_discSize;
    std::unique_ptr<FogPicture> m_picture;
    engine::Ref<engine::Sprite> m_shown;
    engine::Ref<engine::Node> m_painted; ///< The cover and the discs, which say what a redraw does.
    engine::Ref<engine::Node> m_cover;
    engine::Ref<engine::Node> m_stencil;
    std::vector<FogPicture::Cover> m_covers; ///< Of the redraw under way: kept for the memory they hold.
    std::vector<FogPicture::Disc> m_discs;
    bool m_clear = false;
    unsigned m_frame = 0;
    /// The frame whose painting is to be put off, and whether the next frame owes a painting put off.
    std::optional<std::uint64_t> m_putOff;
    bool m_owed = false;
};

struct NationCastle {
    engine::Vec2 position;
    std::string castleImage;
    std::string nameArt;
    std::string flag;
};

/// A looping effect between two hostile units while they stand within reach of each other.
struct Opponent {
    std::uint64_t attacker = 0;
    std::uint64_t defender = 0;
    bool playing = false;
    engine::Ref<SequenceSprite> effect;
};

/// The battlefield of the nation war: a world of 5500 units square, centred on the origin with y upwards, seen
/// through a window, panned by a finger and zoomed by two. It holds the castles with their scores, the gold mines
/// with the flags of their holders, and one unit per player on the field, under a fog that only the own nation's
/// units see through. `moveFight` brings it into line with the latest state of the field.
///
/// Everything of one unit lives in one `MapUnit`, so that removing the unit leaves nothing of it behind: its plate,
/// its pictures, its moves, where it was heading and the fights it took part in.
class GameMap : public engine::ColorLayer, public engine::MultiTouchHandler {
public:
    static constexpr float kWalkSpeed = 30; ///< world units a second
    static constexpr float kFightDistance = 100;
    static constexpr double kFlagZoom = 0.3; ///< flags show below this scale
    static constexpr float kVisionRadius = 400;
    static constexpr float kFogScale = 1.0f / 6;
    static constexpr float kClickSlop = 10;
    static constexpr float kMaxScale = 2;
    /// How far beyond the window, in the units' space, the map keeps a unit's plate shown, which its name needs, and
    /// its pictures in their batches; they draw only within the pictures' margin, narrower, as a fight's effect does.
    static constexpr float kPlateMargin = 200, kPictureMargin = 100;
    /// The world's picture, the largest that the game shows: some 15 MB once uploaded.
    static constexpr const char* kGround = "UI/nation/GameMap_Earth.jpg";
    /// The fog's disc of sight, read only as pixels.
    static constexpr const char* kVisionDisc = NationFightState::kVisionDiscFile;
    /// The own unit's mark, as its plate's layout shows it, and the pictures of its highlight: the war's page reads
    /// them with the map's, and the war's screen holds them from before its opening, so that the reply that puts the
    /// player on the field finds them.
    static std::vector<std::string> ownUnitPictures();
    /// The pictures of the marks that show where the own unit stands and where it marches, which come first with the
    /// reply to its first march.
    static std::vector<std::string> markerPictures();

    GameMap();
    ~GameMap() override;
    /// Null if it cannot be built.
    static engine::Ref<GameMap> create(engine::Size viewSize, engine::Size worldSize);
    bool initWithSize(engine::Size viewSize, engine::Size worldSize);

    void setDelegate(GameMapDelegate* delegate) { m_delegate = delegate; }
    void setDataSource(GameMapDataSource* source) { m_dataSource = source; }

    void setCameraPosition(engine::Vec2 centre, float duration);
    /// The place of the world in the middle of the view, as `setCameraPosition` takes it.
    engine::Vec2 cameraPosition() const;
    void setSpacePosition(engine::Vec2 offset);
    void reloadData();
    void showBlink();
    void showBlinkPlayer();
    void hideBlink() {}
    static engine::Ref<engine::Sprite> chooseFlag(std::uint8_t nation);
    static float calculate_distance(engine::Vec2 a, engine::Vec2 b);
    static bool judgeDelete(engine::Vec2 a, engine::Vec2 aBefore, engine::Vec2 b, engine::Vec2 bBefore);
    static int getAvatarId(std::uint64_t playerId);
    /// The head picture of an avatar key, or none.
    static const std::string* headImage(std::uint8_t key);

    void showPlayer(std::uint64_t id);
    void hidePlayer(std::uint64_t id);
    void deletePlayer(std::uint64_t id);
    void quitFight();
    void kickPlayer();
    void processQuitMessage();
    void updateJifen();
    void clearMapShadow();
    void showVisions();
    void hideVisions();
    /// Brings the map into line with the latest state of the field. The units' places and walks follow in the frame of
    /// the state, and so does all that shows of those that come into view. Since the whole update costs as much as a
    /// frame, the rest follows in the frames after it, one step a frame, each in a frame that does not paint the fog
    /// where there is one, until it is due: the other units' bars and names, which enemies show and which
    /// names, with the far enemies hidden, by `kLatestSight` frames after the state's; the fights' effects by
    /// `kLatestFights`; and the far enemies are taken away, `kRemovalsPerFrame` a frame, from `kLatestCull` frames
    /// after it at the latest. A state that comes before those steps have run has them run first.
    void moveFight();
    /// Takes the read plates of the other players' units off the map, their moves stopped, and gives its fog's picture,
    /// with the pictures of its heads and where its view stands, to `keepField` of the next map, as the field leaves
    /// for the ranking or the kick list: built anew at the return, the field would show no unit and a fog that starts
    /// again until the join's reply, and a plate read anew nothing until it is read, a few a frame, over a second.
    KeptField giveField();
    /// What another map gave: each unit that comes gets the plate of its player, and one for which there is neither
    /// such a plate nor a spare one gets another player's; the fog goes on from the picture that it was given. The
    /// view is the screen's to place.
    void keepField(KeptField field);
    /// Takes the latest state that the war holds, with all its steps at once, without the table of places: for a map
    /// that opens at the return from the ranking or the kick list, whose first frame then shows the units as that state
    /// left them, until the next state. The map that left took the states before it, and the next one takes that
    /// table on.
    void showLatestState();
    static constexpr std::uint64_t kLatestSight = 3, kLatestFights = 5, kLatestCull = 7;
    static constexpr std::size_t kRemovalsPerFrame = 16;

    /// For tests and the screen: what the map holds.
    bool hasUnit(std::uint64_t id) const { return m_units.contains(id); }
    std::size_t unitCount() const { return m_units.size(); }
    std::size_t fightCount() const { return m_fights.size(); }
    const Opponent* fightOf(std::uint64_t a, std::uint64_t b) const;
    engine::Node* world() const { return m_world; }
    engine::Node* unitsNode() const { return m_unitsNode; }
    PlayerRole* selfRole() const { return m_selfRole.get(); }
    engine::Sprite* flagOf(std::uint64_t id) const;
    engine::Node* playerOf(std::uint64_t id) const;
    engine::Sprite* headOf(std::uint64_t id) const;
    /// The unit's walkers, facing left and right, of which one shows.
    std::pair<engine::Sprite*, engine::Sprite*> walkersOf(std::uint64_t id) const;
    /// The pictures of the unit that have been made, drawn or not.
    std::vector<engine::Sprite*> picturesOf(std::uint64_t id) const;
    engine::Node* castleScoreLabel(int nation) const;
    engine::Node* capturePointFlag(int point) const;
    bool isShown(std::uint64_t id) const;
    /// Whether the unit's name and nation show, or are left out for lying over another's.
    bool isLabelled(std::uint64_t id) const;
    engine::Node* ownCastleMark() const { return m_ownCastleMark; }
    /// Where the own nation's castle stands, at which its units come onto the field; none for a nation outside 1..10.
    std::optional<engine::Vec2> ownCastle() const;
    /// Whether a castle's name, score or mark would lie in a box of the view, in the map's own space, with the camera
    /// over a place of the world (`setCameraPosition` at the present zoom).
    bool castleTextWithin(const engine::Rect& inView, engine::Vec2 centre) const;

    void onEnter() override;
    void onExit() override;
    void onTouchesMoved(std::span<const engine::Touch> touches) override;
    void onTouchesEnded(std::span<const engine::Touch> touches) override;

private:
    /// Where a player stands by the latest state, and stood by the one before.
    struct Track {
        engine::Vec2 now, before;
    };
    /// A player's entry in the table of places, as the latest state left it.
    struct TableEntry {
        const WarTrack* places = nullptr;
        Track track() const;
        bool moved() const;
    };
    /// One of a unit's pictures. It is placed in its batch and shown or hidden as the map's rules have it, but its
    /// sprite is made only once its unit is on the view: a state brings a score of units onto the map, most of them
    /// off it, and many go again unseen. It keeps whether it shows, so that an update that changes nothing of a unit
    /// touches none of its sprites, which lie all over memory. For the same reason a hidden sprite does not follow its
    /// walking plate: it is set by the plate as it shows again.
    class Picture {
    public:
        /// The picture is to be shown in `batch` from now on.
        void place(engine::SpriteBatch* batch)
        {
            m_batch = batch;
            m_shown = true;
        }
        /// Whether it has been placed, its sprite made or not.
        explicit operator bool() const { return m_batch != nullptr; }
        engine::SpriteBatch* batch() const { return m_batch; }
        engine::Sprite* get() const { return m_sprite.get(); }
        engine::Sprite* operator->() const { return m_sprite.get(); }
        bool isShown() const { return m_shown; }
        /// Gives it its sprite, standing at `offset` from its plate, which it shows or hides as it is shown or hidden
        /// and near the window or not.
        void make(engine::Ref<engine::Sprite> sprite, engine::Vec2 offset, bool near)
        {
            m_sprite = std::move(sprite);
            m_offset = offset;
            m_behind = false;
            m_near = near;
            m_sprite->setVisible(m_shown && m_near);
        }
        /// Draws it or not, shown as it is, as its unit comes within the pictures' margin or goes beyond it: it stays
        /// in its batch, in its place among the others, and goes on following its plate.
        void setNear(bool near)
        {
            if (std::exchange(m_near, near) != near && m_sprite)
                m_sprite->setVisible(m_shown && m_near);
        }
        /// Shows or hides it; a sprite left behind while hidden is set by `plate` as it shows.
        void show(bool shown, const engine::Node* plate)
        {
            if (!m_batch || shown == m_shown)
                return;
            m_shown = shown;
            if (!m_sprite)
                return;
            if (shown && m_behind && plate) {
                m_sprite->setPosition(plate->position() + m_offset);
                m_behind = false;
            }
            m_sprite->setVisible(shown && m_near);
        }
        void hide() { show(false, nullptr); }
        /// Sets the sprite by its plate standing at `plateAt`, if it shows; a hidden one is left behind until it shows.
        void follow(engine::Vec2 plateAt)
        {
            if (!m_sprite)
                return;
            if (!m_shown) {
                m_behind = true;
                return;
            }
            m_sprite->setPosition(plateAt + m_offset);
            m_behind = false;
        }

    private:
        engine::Ref<engine::Sprite> m_sprite;
        engine::SpriteBatch* m_batch = nullptr; ///< one of the map's, which outlive its units
        engine::Vec2 m_offset;                  ///< from the plate
        bool m_shown = false;
        bool m_near = true;
        bool m_behind = false; ///< it has not followed its plate since it was hidden
    };
    /// Where a picture stands from its plate, and how it is drawn there.
    struct Look {
        engine::Vec2 offset;
        engine::Vec2 anchor{0.5f, 0.5f};
        float scale = 1;
    };
    struct MapUnit {
        engine::Ref<PlayerRole> role;
        Picture walkLeft, walkRight, hpFrame, cardHp, avatarHp, nationName, flag, head;
        engine::Ref<engine::Node> vision;
        bool facingLeft = true;
        bool shown = false;
        bool roleVisible = true;       ///< as the map's rules would have it, on screen or not
        std::optional<bool> roleShows; ///< as last set on the plate; none before the first time
        bool nameGiven = false;        ///< the plate has the name that the map holds for the unit
        bool onScreen = true;          ///< off the view, its pictures leave their batches and are not drawn
        bool near = true;              ///< within the pictures' margin, narrower, of the view, where they draw
        /// Its name and nation show: no other unit's lie where they would. As the names were last spaced out, so that a
        /// state's own frame shows no name that the spacing a few frames later would leave out; none at first.
        bool labelled = false;
        bool leaving = false; ///< a far enemy, hidden, with its fights, until a later step takes it away
        engine::Ref<engine::Action> runningMove, runningVisionMove;
        /// The walk to the latest state's destination, made into the plate's and the disc's moves only when they are
        /// to run: a state brings hundreds of units, and most go on as they were going.
        struct Walk {
            engine::Vec2 to;
            float seconds = 0;
        };
        std::optional<Walk> pendingWalk;
        engine::Vec2 reportedPosition, reportedTarget;
        /// Where its plate stood as the latest update set it walking: the sight and the names are judged from there,
        /// a few frames later.
        engine::Vec2 plateAtUpdate;
        std::optional<engine::Vec2> shownTarget;
        std::uint8_t avatarHpValue = 0, cardTotalHp = 0;
        /// What the bars and the plate's name show, as last set; none before the first time.
        std::optional<std::pair<std::uint8_t, std::uint8_t>> barsShow;
        std::optional<bool> nameShown;
        /// Its nation as the answers about players gave it, and its track as the latest update found it in the table,
        /// so that the update's steps, which ask them of every unit and some of every pair, look nothing up again.
        std::uint8_t nation = 0;
        bool moved = false;
        Track track;
        /// Where its fights are in the map's, so that they are found without a walk through all of them.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> fights;
        /// Its place and nation as the fights' step last paired it with its neighbours; none before the first time. A
        /// pair of which neither has changed since was paired then.
        std::optional<std::pair<engine::Vec2, std::uint8_t>> pairedAs;

        /// The eight pictures that follow the plate, with their looks.
        template <class Self, class Visit>
        static void eachPicture(Self& unit, Visit visit)
        {
            constexpr Look kWalker{.scale = 0.8f}, kFrame{.offset = {0, 50}},
                kNameArt{.offset = {0, 50}, .scale = 0.75f}, kHead{.offset = {55, 45}, .scale = 0.35f};
            constexpr Look kCardBar{.offset = {50, -50}, .anchor = {0.5f, 0}},
                kAvatarBar{.offset = {60, -50}, .anchor = {0.5f, 0}};
            visit(unit.walkLeft, kWalker);
            visit(unit.walkRight, kWalker);
            visit(unit.hpFrame, kFrame);
            visit(unit.cardHp, kCardBar);
            visit(unit.avatarHp, kAvatarBar);
            visit(unit.nationName, kNameArt);
            visit(unit.flag, kFrame);
            visit(unit.head, kHead);
        }
        template <class Visit>
        void eachPicture(Visit visit) const
        {
            eachPicture(*this, visit);
        }
        template <class Visit>
        void eachPicture(Visit visit)
        {
            eachPicture(*this, visit);
        }
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Fighter {
        std::uint64_t id;
        std::uint8_t nation;
        engine::Vec2 at;
        MapUnit* unit;
        bool changed; ///< moved, or of another nation, since it was last paired, or never paired
    };
    /// A fight with the units of its pair, which the map's units hold as long as it lasts.
    struct Fight {
        Opponent opponent;
        MapUnit* attacker = nullptr;
        MapUnit* defender = nullptr;
        /// Where the pair stood as the fights' step last placed its effect; none before the first time. A pair that
        /// has not moved since keeps its effect as it is.
        std::optional<std::pair<engine::Vec2, engine::Vec2>> placedAt;
        /// When, by the map's clock, its effect began to play, or would have had it been in view: with the state that
        /// brought the pair within reach.
        double startedAt = 0;
    };

    /// Shows or hides the plate, unless it is off the view.
    static void setRoleVisible(MapUnit& unit, bool visible);
    /// Takes the pictures of a unit off the view out of their batches.
    static void leaveBatches(const MapUnit& unit);
    /// A unit's pictures leave their batches while it is off the view, and come back when it returns.
    void setOnScreen(MapUnit& unit, bool onScreen);
    /// Sets the unit's walkers, which hold no action, walking anew from their first pictures.
    void startWalking(const MapUnit& unit) const;
    /// Sets the pictures that show by the plate standing at `at`.
    static void placePictures(MapUnit& unit, engine::Vec2 at);
    /// The rectangle of the world that the window shows, in the units node's space, with the plates' margin.
    engine::Rect visibleArea() const;
    /// The same with the pictures' margin, of the rectangle that `visibleArea()` gives.
    static engine::Rect picturesArea(const engine::Rect& visible);
    /// Draws the unit's pictures or not as it comes within the pictures' margin or goes beyond it.
    static void setNear(MapUnit& unit, bool near);
    static bool inArea(const engine::Rect& area, engine::Vec2 at);
    /// Makes the sprites of the pictures placed and not yet made, in their batches around `at`, for a unit on the view.
    void makePictures(MapUnit& unit, engine::Vec2 at) const;
    /// Sets the bars' sprites to the share of their points that the unit holds, as last dressed.
    static void showBars(const MapUnit& unit);
    void buildCastles();
    void markOwnCastle(engine::Vec2 at);
    void buildMines();
    void buildBatches();
    void update(float seconds);
    void drag(engine::Vec2 delta);
    void zoom(const engine::Touch& first, const engine::Touch& second);
    engine::Vec2 toUnits(engine::Vec2 world) const;
    bool insideView(engine::Vec2 world) const;
    void placeMarker(engine::Ref<engine::Node>& marker, engine::Vec2 at);

    /// `moveFight`, which notes each player's place in the table of places first where `intoTable` holds; otherwise a
    /// player that the table has not placed counts as first seen, as the table would note him.
    void takeState(bool intoTable);
    // The steps of `moveFight`.
    void takeNames();
    /// Tells the map, and the player's unit if it has one, what an answer says of him.
    void takeName(std::uint64_t id, const PlayerNameNationInfo& info);
    /// `onMap` is the player's unit, if the map has one; `view` is `visibleArea()`, which a state does not move.
    void takePlayer(const qv_proto::PlayerMiniInfo& player, const TableEntry& entry, MapUnit* onMap,
                    const engine::Rect& view);
    MapUnit& addUnit(std::uint64_t id, engine::Vec2 pos, const engine::Rect& view);
    void checkDeath(std::uint64_t id, const MapUnit& unit);
    void showFlagsByZoom();
    /// Starts the fights of the hostile pairs that came within reach; false if no unit has moved or changed its nation
    /// since it was last called, so that no fight's effect has anything to follow.
    bool pairFighters();
    /// Starts the fight of a pair within reach that has none.
    void startFight(const Fighter& attacker, const Fighter& defender);
    /// Starts the effects of the pairs within reach as though they had started `seconds` ago, with the state. Those
    /// that lie off the view are left undrawn.
    void playFights(double seconds);
    /// Draws the effects that lie in `area`, a view's as `picturesArea` gives it, and leaves the others undrawn: with
    /// hundreds of units on the field, most fights are out of sight.
    void showEffectsIn(const engine::Rect& area);
    /// Draws and plays the effect of a fight within reach in view, and stops it off the view.
    void showEffect(Fight& fight, bool inView);
    void dressUnits();
    /// Dresses the units that the update brought onto the map in view, which show at once.
    void dressArrivalsInView();
    /// Turns the unit's walkers to where its latest state sends it.
    static void face(MapUnit& unit);
    void dress(std::uint64_t id, MapUnit& unit, const NationFightProxy& war);
    void marchUnits();
    /// Hides the far enemies and their fights' effects, for `removeLeaving` to take away.
    void cullFarEnemies();
    /// Takes away so many of the far enemies that `cullFarEnemies` hid; whether all are gone.
    bool removeLeaving(std::size_t most);
    /// Runs the steps of the latest update that wait for a later frame, those that are due or all.
    void runLaterSteps(bool all);
    struct FoundUnits {
        std::vector<MapUnit*> units; ///< by player, none where the map has none
        bool namedTwice = false;     ///< whether the state names a player more than once
    };
    /// Takes each unit's nation and track from the table, once an update; the units of the players, where there are.
    FoundUnits findUnits(std::span<const qv_proto::PlayerMiniInfo> players, std::span<const TableEntry> entries);
    static void takeEntry(MapUnit& unit, const TableEntry& entry);
    class OwnNearby;
    static bool staysNearOwn(const Track& enemy, const OwnNearby& own);
    /// Of each player, whether it is an enemy that the culling would take away again as soon as it was made.
    std::vector<bool> culledUnseen(std::span<const qv_proto::PlayerMiniInfo> players,
                                   std::span<const TableEntry> entries, std::span<MapUnit* const> unitOf);
    void showNearEnemies();
    void spaceOutNames();
    std::uint8_t nationOf(std::uint64_t id) const;
    /// `showPlayer` and `hidePlayer` of a unit at hand.
    static void show(MapUnit& unit);
    static void hide(MapUnit& unit);

    GameMapDelegate* m_delegate = nullptr;
    GameMapDataSource* m_dataSource = nullptr;
    engine::Size m_viewSize, m_worldSize;
    engine::Ref<engine::ClippingNode> m_clipper;
    engine::Ref<engine::ColorLayer> m_world;
    engine::Ref<engine::Sprite> m_mapSprite;
    engine::Ref<engine::Node> m_unitsNode, m_overlayNode;
    engine::Ref<StenciledNode> m_fog;
    engine::Ref<engine::Node> m_fogCover;
    std::vector<NationCastle> m_castles;
    std::map<int, engine::Ref<engine::Label>> m_castleScoreLabels;
    std::map<int, engine::Vec2> m_capturePoints;
    std::map<int, engine::Ref<engine::Sprite>> m_capturePointFlags;
    std::map<std::uint64_t, MapUnit> m_units;
    /// A unit of the map with its id, as the walks through all of them take it.
    struct UnitAt {
        std::uint64_t id;
        MapUnit& unit;
    };
    /// The map's units by id, for the walks through all of them, a dozen in each update and one in every frame: a walk
    /// through the map's tree waits on memory for each node before it can read where the next lies. Made again after
    /// units come or go, so a walk must not add or take away units.
    std::span<const UnitAt> units();
    /// Asks memory for what the map's step reads of the units a few places after `at`: the units, their plates and
    /// their pictures lie all over the heap, and the step would otherwise wait for each in turn.
    static void askAhead(std::span<const UnitAt> units, std::size_t at);
    std::vector<UnitAt> m_unitOrder;
    bool m_unitOrderStale = true;
    /// What the answers about players said of each, as the latest update took it.
    struct Known {
        std::string name;
        std::uint8_t nation = 0;
    };
    std::unordered_map<std::uint64_t, Known> m_known;
    std::optional<std::uint64_t> m_namesTakenAt; ///< the edition of the answers that `m_known` holds
    std::uint8_t m_ownNation = 0;                ///< As the latest `moveFight` found it.
    std::map<PairKey, Fight> m_fights;
    /// The view's area for which the effects were last drawn or left undrawn, which the camera changes.
    std::optional<engine::Rect> m_effectsShownIn;
    /// Things on the field by squares of a grid over their extent, each square found by its place in the grid rather
    /// than by a hash: an update asks for the nine squares around each of hundreds of units.
    template <class Item>
    class Squares {
    public:
        /// `placeOf` gives an item's place; a square is `width` wide.
        template <class PlaceOf>
        Squares(std::span<const Item> items, float width, PlaceOf placeOf) : m_width(width)
        {
            if (items.empty())
                return;
            std::vector<std::pair<int, int>> cells(items.size());
            std::ranges::transform(items, cells.begin(), [&](const Item& item) { return cellOf(placeOf(item)); });
            const auto [left, right] = std::ranges::minmax(cells, {}, &std::pair<int, int>::first);
            const auto [bottom, top] = std::ranges::minmax(cells, {}, &std::pair<int, int>::second);
            m_low = {left.first, bottom.second};
            m_columns = right.first - left.first + 1;
            m_rows = top.second - bottom.second + 1;
            // Counted, then each square's share laid out after the squares before it, in the items' order.
            m_starts.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows) + 1, 0);
            for (const auto& cell : cells)
                ++m_starts[indexOf(cell) + 1];
            std::partial_sum(m_starts.begin(), m_starts.end(), m_starts.begin());
            std::vector<std::uint32_t> next(m_starts.begin(), m_starts.end() - 1);
            m_items.resize(items.size());
            for (std::size_t i = 0; i < items.size(); ++i)
                m_items[next[indexOf(cells[i])]++] = items[i];
        }

        /// Calls `visit` for the items of the nine squares around `at`, the squares column by column from the left and
        /// each column upwards, until it returns true; whether one did.
        template <class Visit>
        bool eachNear(engine::Vec2 at, Visit visit) const
        {
            const auto [cx, cy] = cellOf(at);
            for (int x = std::max(cx - 1, m_low.first); x <= std::min(cx + 1, m_low.first + m_columns - 1); ++x)
                for (int y = std::max(cy - 1, m_low.second); y <= std::min(cy + 1, m_low.second + m_rows - 1); ++y) {
                    const std::size_t cell = indexOf({x, y});
                    const auto first = m_items.begin() + m_starts[cell], last = m_items.begin() + m_starts[cell + 1];
                    if (std::any_of(first, last, visit))
                        return true;
                }
            return false;
        }

    private:
        std::pair<int, int> cellOf(engine::Vec2 at) const
        {
            return {static_cast<int>(std::floor(at.x / m_width)), static_cast<int>(std::floor(at.y / m_width))};
        }
        std::size_t indexOf(std::pair<int, int> cell) const
        {
            return static_cast<std::size_t>((cell.second - m_low.second) * m_columns + cell.first - m_low.first);
        }

        float m_width;
        std::pair<int, int> m_low; ///< the square of the grid's first column and row
        int m_columns = 0, m_rows = 0;
        std::vector<std::uint32_t> m_starts; ///< where each square's items begin in `m_items`, and where the last ends
        std::vector<Item> m_items;           ///< by square, row by row
    };
    /// The own nation's units by squares as wide as the vision's reach, so that an enemy is tested only against those
    /// in the squares around its own: no unit further than that in either direction keeps an enemy in sight.
    class OwnNearby : public Squares<Track> {
    public:
        explicit OwnNearby(std::span<const Track> own)
            : Squares(own, kVisionRadius, [](const Track& track) { return track.now; })
        {}

        /// Whether `near` holds for one of the own units within the vision's reach of `at` in both directions.
        template <class Near>
        bool anyNear(engine::Vec2 at, Near near) const
        {
            return eachNear(at, near);
        }
    };
    /// Where the names placed by the latest state lie, by square of a grid over them, row by row; kept, emptied, from
    /// one state to the next.
    std::vector<std::vector<engine::Rect>> m_labelCells;
    /// The castles' names, scores and the own castle's mark, over the units: the names of units give way to them.
    std::vector<engine::Ref<engine::Node>> m_castleTexts;
    std::vector<std::uint64_t> m_cullList;
    std::vector<std::uint64_t> m_arrivalsInView; ///< of the update being taken
    /// The steps of the latest update still to run, the frame of that update and that of the last step run.
    enum class LaterStep { None, Sight, Fights, Cull };
    LaterStep m_laterStep = LaterStep::None;
    std::uint64_t m_updateFrame = 0, m_stepFrame = 0;
    double m_secondsSinceUpdate = 0; ///< Of the frames after that of the update, as the timers count them.
    double m_clock = 0;              ///< Seconds of the map's steps, as the timers of its effects count them.
    /// Plates of units that left the map, for those that come: a state brings a score of units into sight and takes as
    /// many out, and reading a plate's layout for each came to a sixth of the state's work.
    std::vector<engine::Ref<PlayerRole>> m_sparePlates;
    /// Plates and heads of the map that left, off the stage until their units come, or until a unit comes for which
    /// there is no spare plate.
    KeptField m_kept;
    /// Plates made unread for the units that came, to be read a few a frame, those in sight first.
    std::deque<engine::Weak<PlayerRole>> m_unreadPlates;
    /// Some 10 to 25 microseconds each.
    static constexpr int kPlatesReadPerFrame = 4;
    /// Whether this frame reads some of the plates that wait: not that of a state.
    bool readsPlatesThisFrame();
    bool m_platesPutOff = false; ///< Whether the last frame that could have read plates left them for this one.
    /// Reads so many of the plates that wait to be read, in the order of their units' coming.
    void readWaitingPlates(int most);
    /// Effects of fights that ended with a unit that left, for the pairs that meet next; as many come as go.
    std::vector<engine::Ref<SequenceSprite>> m_spareEffects;
    engine::Weak<PlayerRole> m_selfRole;
    bool m_deathCountdownArmed = true;
    engine::Ref<engine::Node> m_targetMarker, m_playerMarker;
    engine::Ref<engine::Node> m_ownCastleMark;

    engine::Ref<engine::SpriteBatch> m_walkLeftBatch, m_walkRightBatch, m_frameBatch, m_cardBarBatch, m_avatarBarBatch,
        m_mineBatch, m_glowBatch;
    std::map<std::uint8_t, engine::Ref<engine::SpriteBatch>> m_nameArtBatches, m_flagBatches, m_headBatches;
    /// Holds the heads' batches, made as their first units come, in their place after the units' other batches and
    /// before the plates, whose names are drawn over them.
    engine::Ref<engine::Node> m_headsNode;
    std::vector<engine::SpriteFrame> m_walkLeftFrames, m_walkRightFrames;
    std::map<int, engine::Vec2> m_touchStarts; ///< by finger, in the map's own space
};
