#pragma once

#include "mvc/Roles.h"
#include "proto/character.h"
#include "proto/formation.h"
#include "proto/player.h"

#include <map>
#include <optional>

namespace qv_res {
struct CharacterImage;
struct DominanceSkill;
struct Kalpa;
struct Training;
} // namespace qv_res

/// The pages of the character screen.
enum CharacterTabType {
    CHARACTER_TAB_IMPROVE = 1, ///< Training.
    CHARACTER_TAB_EXPERIENCE = 2,
    CHARACTER_TAB_SKILL = 3,
    CHARACTER_TAB_CROSS = 4,
};

/// The button for one line of development.
struct tabButtons {
    int id = 0; ///< The line's first row; only for training.
    int type = 0;
    std::string icon;
    int level_required = 0;
};

/// The last replies about one account's character, each kept whole.
struct CharacterState {
    qv_proto::NewQueryActorInfoAck m_actorInfo{};

    // These count the seconds of a running upgrade from their arrival, which is noted in `Clock::nowMs`.
    qv_proto::QueryCrossKalpaInfoAck m_crossKalpaInfo{};
    qv_proto::QueryNewTrainingInfoAck m_trainingInfo{};
    qv_proto::GetLeaderSkillListAck m_leaderSkillInfo{};
    qv_proto::GetOutfitListAck m_outfitList{};
    std::int64_t m_crossKalpaTime = 0;
    std::int64_t m_trainingTime = 0;
    std::int64_t m_skillTime = 0;
    std::int64_t m_outfitListTime = 0;

    std::vector<const qv_res::CharacterImage*> m_ownedOutfits;

    // What the screens have changed ahead of a reply, for a refusal to undo.
    std::map<CharacterTabType, int> m_stoneAdvanced;
    std::optional<int> m_outfitBeforeChange;
    /// Several changes were under way at once, so the next outfit list says what is worn.
    bool m_outfitInDoubt = false;

    // The element kalpa. Its three values are fire, wood and water.
    qv_proto::QueryElementKalpaInfoAck m_elementKalpaInfo{};
    qv_proto::UpElementKalpaAck m_upKalpaInfo{};
    qv_proto::ConfirmUpElementKalpaAck m_confirmKalpaInfo{};
    /// A raise waits to be kept or discarded.
    bool m_hasPendingChange = false;
    std::array<std::int8_t, 3> m_pendingChange{};

    // The screens that are open and want to hear of the element values.
    bool m_dujieShown = false;
    bool m_furnaceShown = false;
    bool m_tacticShown = false;
    bool m_rankShown = false;
};

/// The player's own character: outfits, and the lines of training, kalpa and leader skills.
///
/// A line is the rows of one `type` in its table: it starts at level 1 and goes on through `next_level_id`.
class CharacterProxy : public mvc::Proxy, public CharacterState {
public:
    static constexpr const char* NAME = "CharacterProxy";
    static constexpr std::uint32_t kNeverExpires = 0xFFFFFFFF;

    void clear() { static_cast<CharacterState&>(*this) = {}; }

    // A line that was not begun has neither a current nor a next row.
    static const qv_res::Training* getStartTrainingByType(int type);
    const qv_res::Training* getCurrentTrainingByType(int type) const;
    const qv_res::Training* getNextTrainingByType(int type) const;
    static const qv_res::Kalpa* getStartKalpaByType(int type);
    const qv_res::Kalpa* getCurrentKalpaByType(int type) const;
    const qv_res::Kalpa* getNextKalpaByType(int type) const;
    static const qv_res::DominanceSkill* getStartSkillByType(int type);
    const qv_res::DominanceSkill* getCurrentSkillByType(int type) const;
    const qv_res::DominanceSkill* getNextSkillByType(int type) const;

    /// The lines of a page that the player's level has opened.
    static std::vector<tabButtons> getPageButtons(CharacterTabType tab);

    void updateDressList(const qv_proto::GetOutfitListAck& ack);
    /// Puts the player back into the first outfit if the one worn has run out.
    void checkDressTimeout() const;
    bool haveThisDress(int outfitId) const;
    const qv_proto::OutfitItem* getOutfitItem(int outfitId) const;

    const qv_proto::QueryElementKalpaInfoAck& getKalpaInfo() const { return m_elementKalpaInfo; }
    const qv_proto::UpElementKalpaAck& getUpKalpaInfo() const { return m_upKalpaInfo; }
    const qv_proto::ConfirmUpElementKalpaAck& getConfirmKalpaInfo() const { return m_confirmKalpaInfo; }
};
