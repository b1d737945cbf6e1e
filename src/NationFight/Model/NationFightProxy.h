#pragma once

#include "NationFight/Model/NationWarRecords.h"
#include "engine/base/Object.h"
#include "mvc/Roles.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Image;
}
namespace qv_proto {
struct QueryPlayerExtraInfoAck;
}

/// What the server told of one player met on the nation war's map, in answer to a question about him.
struct PlayerNameNationInfo {
    std::string name;
    std::int32_t avatar = 0;
    std::int16_t level = 0;
    std::uint8_t nation = 0;
    std::int32_t gearScore = 0;
};

/// What the fog reads of the picture of a disc of sight: the alpha of its pixels, row by row from the top, and where
/// each row's opaque and non-clear pixels lie. Every fog of the war's screens shares one, which the activity hub's page
/// has the worker make as it reads the field's pictures: going through its 640 thousand pixels took an opening of the
/// war some 2 ms.
struct VisionDisc {
    /// A row's first and last opaque columns, and its first and last columns that are not clear; a last before its
    /// first where there are none.
    struct Row {
        int opaqueFirst = 0, opaqueLast = -1, seenFirst = 0, seenLast = -1;
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    std::vector<Row> rows;
    /// Whether each row's opaque and non-clear columns lie together, as a disc's do; if not, the fog samples each
    /// pixel.
    bool convex = true;

    static VisionDisc of(const engine::Image& picture);
    /// Whether its alpha and rows are those of its size, as `of` makes them.
    bool isWhole() const;
};

/// The fields of `NationFightProxy`, which log-out sets back as they were.
struct NationFightState {
    static constexpr float kInitialMapScale = 0.3f;
    /// The picture of a disc of sight, 2.4 MB, of which the fog reads only the pixels.
    static constexpr const char* kVisionDiscFile = "UI/nation/round_vision.png";

    float m_mapScale = kInitialMapScale;
    bool m_isJoined = false;
    bool m_observeNoticeShown = false;
    std::int16_t m_ownX = 0, m_ownY = 0;
    /// Whether `m_ownX`, `m_ownY` came from a join or observe reply that held the player, or from the map.
    bool m_ownPositionKnown = false;
    bool m_locateSelf = false;
    WarPoint m_targetPoint;
    int m_playerCount = 0;
    std::vector<qv_proto::PlayerMiniInfo> m_players;
    /// Every player asked about, in the order asked; never shrinks.
    std::vector<std::uint64_t> m_extraInfoIds;
    bool m_warScreenOpen = false;
    std::map<int, std::uint16_t> m_nationScores; ///< by nation, from 1
    std::map<int, std::uint8_t> m_flagOwners;    ///< by capture point, from 1
    std::uint64_t m_quitPlayerId = 0;
    bool m_inQueue = false;
    std::uint8_t m_queueSize = 0, m_queuePos = 0;
    std::uint64_t m_kickerId = 0, m_kickeeId = 0;
    bool m_wasKicked = false;
    std::uint32_t m_roundStartTime = 0, m_roundEndTime = 0, m_nextRoundStartTime = 0, m_nextRoundEndTime = 0;
    std::uint8_t m_memberCount = 0, m_subPlayerCount = 0;
    bool m_rankOpenedFromHub = false;
    bool m_chatOpen = false;
    bool m_locateRequested = false;

    /// The disc, decoded on the worker by the hub's page as it reads the field's pictures, or else read by the first
    /// map; the war's screens share it while they follow one another, and let go of it as the last goes.
    std::shared_ptr<const VisionDisc> m_visionDisc;
    /// Keeps the pixels of the map's own pictures that the hub's page decoded ahead, for the first map to read; let go
    /// of once it has.
    engine::Ref<engine::Object> m_mapPicturesAhead;

    std::set<std::uint64_t> m_askedIds;
    /// Questions in flight, oldest first; 0 for one that is not the war's.
    std::deque<std::uint64_t> m_questions;
    /// How far down `m_players` the field's players have been asked about.
    std::size_t m_fieldAskedTo = 0;
};

/// The nation war as the client knows it: the field of the latest state, the scores, the queue and the screens'
/// flags. The player's own part that must outlast the screens lies in `PlayerProxy`. Log-out empties both.
///
/// Questions about players (109) are asked by the war and by the chat, and the answer (1123) names nobody, so the
/// questions in flight are kept in the order asked and each answer is matched to the oldest.
class NationFightProxy : public mvc::Proxy, public NationFightState {
public:
    static constexpr const char* NAME = "NationFightProxy";
    /// The war's questions about players that may wait for their answers at once.
    static constexpr int kQuestionsInFlight = 16;
    /// Of those, the questions about the field's players. The connection writes one message and reads one in each of
    /// its ticks, so a few keep its reads busy, and a state or a reply to the player waits behind no more than these.
    static constexpr int kFieldQuestionsInFlight = 4;

    /// Asks once who the player is, unless asked already; false if it is not asked, since too many questions wait or
    /// the connection does not queue it, which the next call asks again.
    bool askExtraInfo(std::uint64_t playerId);
    /// Asks about the players of the field, in its order, as many as may be in flight; the rest are asked as answers
    /// come. `fromStart` after the field's list has been taken anew.
    void askAboutField(bool fromStart);
    /// Notes a question that another feature asked, so that its answer is not taken for the war's.
    void noteForeignQuestion() { m_questions.push_back(0); }
    /// Takes the answer to the oldest question, and asks about the next of the field; false when that question was
    /// not the war's, which then belongs to the asker. A refusal answers its question too.
    bool takeExtraInfo(const qv_proto::QueryPlayerExtraInfoAck& ack);
    /// Null until the answer about that player has come.
    const PlayerNameNationInfo* extraInfo(std::uint64_t playerId) const;
    /// The answers, by player.
    const std::map<std::uint64_t, PlayerNameNationInfo>& extraInfos() const { return m_extraInfos; }
    /// Keeps what the server told of a player, over what it told before.
    void setExtraInfo(std::uint64_t playerId, PlayerNameNationInfo info);
    /// Forgets every answer, as the activity hub does as the player enters the war.
    void forgetExtraInfos();
    /// Changes whenever an answer is kept or the answers are forgotten: the war's map, which takes every answer, reads
    /// only what is new.
    std::uint64_t extraInfoEdition() const { return m_extraInfoEdition; }
    /// The players whose answers were kept after `edition`, in the order kept, once for each answer; since the answers
    /// were last forgotten, if that came later.
    std::span<const std::uint64_t> answeredSince(std::uint64_t edition) const;
    bool wasAsked(std::uint64_t playerId) const { return m_askedIds.contains(playerId); }

    /// Tells the war's screen, once in the frame however many answers come, that names have arrived.
    void announceExtraInfo() { scheduleOnce(&NationFightProxy::announcePlayers); }

    void clear();

private:
    void announcePlayers();
    int warQuestionsInFlight() const;
    void forgetAskedIfCleared();

    std::map<std::uint64_t, PlayerNameNationInfo> m_extraInfos;
    std::uint64_t m_extraInfoEdition = 0; ///< never set back, so that a reader cannot take an old edition for new
    /// The players answered about since the answers were last forgotten, in the order kept, and the edition then.
    std::vector<std::uint64_t> m_answered;
    std::uint64_t m_forgottenAt = 0;
};
