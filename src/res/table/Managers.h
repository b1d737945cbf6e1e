#pragma once

#include "res/campaign.h"
#include "res/card.h"
#include "res/character.h"
#include "res/equipment.h"
#include "res/event.h"
#include "res/goods.h"
#include "res/guild.h"
#include "res/reward.h"
#include "res/system.h"
#include "res/table/RowIndex.h"
#include "res/table/SeedConfigMapBase.h"

#include <array>
#include <concepts>
#include <vector>

// Every table of the game. Most are plain lookup maps; those with indexes or queries of their own follow below.
// An index is as new as the last call of its manager's initList(), which TableSet::loadAll() makes after loading.

// Cards
using CardLevelConfigManager = SeedConfigMapBase<qv_res::CardLevel>;
using CardPropertyConfigManager = SeedConfigMapBase<qv_res::CardProperty>;
using CardPropertyBuffConfigManager = SeedConfigMapBase<qv_res::CardPropertyBuff>;
using CardCollectionConfManager = SeedConfigMapBase<qv_res::CardCollection>;
using CardInbornConfManager = SeedConfigMapBase<qv_res::Inborn>;
using SkillConfManager = SeedConfigMapBase<qv_res::Skill>;
using ProfessionConfigManager = SeedConfigMapBase<qv_res::ProfessionConf>;
using SoulChipEvolutionConfigManager = SeedConfigMapBase<qv_res::SoulChipEvolution>;

// The player's character
using CharacterConfigManager = SeedConfigMapBase<qv_res::Character>;
using CharacterImageConfManager = SeedConfigMapBase<qv_res::CharacterImage>;
using DressConfigManager = SeedConfigMapBase<qv_res::DressConfig>;
using DominanceSkillConfManager = SeedConfigMapBase<qv_res::DominanceSkill>;
using TrainingConfigManager = SeedConfigMapBase<qv_res::Training>;
using KalpaConfigManager = SeedConfigMapBase<qv_res::Kalpa>;
using KalpaXiaohaoConfigManager = SeedConfigMapBase<qv_res::KalpaXiaohao>;
using KalpaUpLimitConfigManager = SeedConfigMapBase<qv_res::KalpaUpLimit>;

// Campaign
using ChapterConfigManager = SeedConfigMapBase<qv_res::Chapter>;
using MonsterCardConfManager = SeedConfigMapBase<qv_res::MonsterCard>;
using MonsterCharacterManager = SeedConfigMapBase<qv_res::MonsterCharacter>;

// Equipment
using EquipDataConfigManager = SeedConfigMapBase<qv_res::EquipData>;
using EquipGrowthConfigManager = SeedConfigMapBase<qv_res::EquipGrowth>;
using EquipActivionConfigManager = SeedConfigMapBase<qv_res::EquipActivation>;
using EquipLevelConfigManager = SeedConfigMapBase<qv_res::EquipLevel>;
using EquipSellPriceConfigManager = SeedConfigMapBase<qv_res::EquipSellPrice>;
using EquipAdvanceConfigManager = SeedConfigMapBase<qv_res::EquipAdvance>;
using EquipEvolutionConfigManager = SeedConfigMapBase<qv_res::EquipEvolution>;
using EquipUpgradeCostConfigManager = SeedConfigMapBase<qv_res::EquipUpgradeCost>;
using EquipSynthesisConfigManager = SeedConfigMapBase<qv_res::EquipSynthesis>;
using ScrollDataConfigManager = SeedConfigMapBase<qv_res::ScrollData>;

// Goods
using GoodsConfigManager = SeedConfigMapBase<qv_res::Goods>;
using GoodsFuncConfigManager = SeedConfigMapBase<qv_res::GoodsFunc>;
using GiftConfigManager = SeedConfigMapBase<qv_res::Gifts>;
using ChestConfigManager = SeedConfigMapBase<qv_res::Chest>; ///< No file fills it.
using MallConfigManager = SeedConfigMapBase<qv_res::GoodsMall>;
/// How many of an article a player of that VIP level may buy, by its `vipN_limit_count`; 0 for a level that has no
/// such field.
int mallVipLimitCount(const qv_res::GoodsMall& row, int vipLevel);
using IosPayConfigManager = SeedConfigMapBase<qv_res::IosPayConfig>;
using MonthCardConfigManager = SeedConfigMapBase<qv_res::MonthCardConfig>;
using MonthCardDiscountConfigManager = SeedConfigMapBase<qv_res::MonthCardDiscountConfig>;

// Rewards
using AvtivityRewardConfigManager = SeedConfigMapBase<qv_res::ActivityReward>;
using GrowthRewardConfigManager = SeedConfigMapBase<qv_res::GrowthReward>;
using SignInRewardConfigManager = SeedConfigMapBase<qv_res::SignInReward>; ///< No file fills it.
using DiceSigninConfigManager = SeedConfigMapBase<qv_res::DiceSigninConfig>;
using MarketConfigManager = SeedConfigMapBase<qv_res::Market>;
using RecommendRewardConfigManager = SeedConfigMapBase<qv_res::RecommendRewardConfig>;
using TopFlowerRewardConfigManager = SeedConfigMapBase<qv_res::TopFlowerRewardConfig>;
using NationWelfareConfigManager = SeedConfigMapBase<qv_res::NationWelfare>;

// Events
using BaalCardConfManager = SeedConfigMapBase<qv_res::BaalCard>;
using BaalListConfManager = SeedConfigMapBase<qv_res::BaalList>;
using BossBuffConfigManager = SeedConfigMapBase<qv_res::BossBuffConf>;
using BossPropConfigManager = SeedConfigMapBase<qv_res::BossPropConf>;

// Guild
using GuildShopConfigManager = SeedConfigMapBase<qv_res::GuildShop>;
using GuildDungeonStageConfigManager = SeedConfigMapBase<qv_res::GuildDungeonStage>;
using GuildDungeonSpoilConfigManager = SeedConfigMapBase<qv_res::GuildDungeonSpoil>;
using GuildDungeonMonsterRoleConfigManager = SeedConfigMapBase<qv_res::GuildDungeonMonsterRole>;
using GuildDungeonMonsterCardConfigManager = SeedConfigMapBase<qv_res::GuildDungeonMonsterCard>;
using GuildFightRecordConfigManager = SeedConfigMapBase<qv_res::GuildFightRecord>;

// System
using ErrorConfigManager = SeedConfigMapBase<qv_res::ErrorConfig>;
using FeatureUnlockConfigManager = SeedConfigMapBase<qv_res::FeatureUnlock>;
using EventTriggerConfigManager = SeedConfigMapBase<qv_res::EventTrigger>;
using AssitEventTriggerConfigManager = SeedConfigMapBase<qv_res::AssitEventTrigger>;
using LampConfigManager = SeedConfigMapBase<qv_res::LampConfig>;
using RandomMessageConfigManager = SeedConfigMapBase<qv_res::RandomMessageConfig>; ///< Loaded by the loading screen.

namespace qv_res {

/// What a search answers when it finds nothing.
inline constexpr int kNotFound = -1;

inline int serialNumOf(const Plot& plot)
{
    return plot.serialNum;
}
inline int nextUnlockPosOf(const TacticUnlock& row)
{
    return row.nextUnlockPos;
}

/// One of the privileges of a VIP level.
struct VIPPrivilege {
    int func = 0;
    int param = 0;
    int cycle = 0;
    std::string_view funcDesc; ///< Points into the table.
};

/// A VIP level with the privileges that the screens show.
struct VIPConf {
    int level = kNotFound;
    int consume = 0;
    int giftPackageId = 0;
    std::array<VIPPrivilege, 16> funcs;
};

} // namespace qv_res

/// The levels of the campaign again, by their place in the elite campaign.
using PlotSerialConfigManager = SeedConfigMapBase<qv_res::Plot, int, qv_res::serialNumOf>;
/// The formation's unlocks again, by the slot that opens next. Each slot has the last row of the file that names it.
using TacticUnlockLevelConfManager = SeedConfigMapBase<qv_res::TacticUnlock, int, qv_res::nextUnlockPosOf>;

class DramaConfigManager : public SeedConfigMapBase<qv_res::Drama> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;
    void initList();

    std::vector<const qv_res::Drama*> dramaList;
    RowIndex<qv_res::Drama> dramasByChapter;
};

class PlotConfigManager : public SeedConfigMapBase<qv_res::Plot> {
public:
    static constexpr int kFirstStoryLevel = 10101;
    static constexpr int kFirstEliteLevel = 1010101;

    using SeedConfigMapBase::SeedConfigMapBase;
    void initList();

    /// The highest story level up to `startId` that drops the card, or -1. A start that is no level sets no limit.
    int getMaxLevelByDropItem(int cardId, int startId) const;
    /// The same for elite levels.
    int getMaxEliteLevelByDropItem(int cardId, int startId) const;

    RowIndex<qv_res::Plot> plotsByDrama;

private:
    int highestLevelThatDrops(int cardId, int firstId, int lastId) const;
};

class DramaLootConfigManager : public SeedConfigMapBase<qv_res::DramaLoot> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;
    void initList();

    RowIndex<qv_res::DramaLoot> lootsByGroup;
};

class GeneralLotteryGroupConfigManager : public SeedConfigMapBase<qv_res::GeneralLotteryGroup> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;

    /// The highest group up to `limit` that drops the item of that goods kind, or -1. A limit of 0 is none.
    int getLevelByDropItem(int type, int id, int limit) const;
};

class TacticUnlockConfManager : public SeedConfigMapBase<qv_res::TacticUnlock> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;

    /// Whether slot `pos` is open at the row's level; false for a slot that does not exist, or without a row.
    static bool checkPosUnlock(int pos, const qv_res::TacticUnlock* row);
    static int getUnlockCount(const qv_res::TacticUnlock* row);
};

class EvolutionConfManager : public SeedConfigMapBase<qv_res::EvolutionFormula> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;
    void initVector();

    std::vector<qv_res::EvolutionFormula> formulaList;
};

class EquipPropertyConfigManager : public SeedConfigMapBase<qv_res::EquipProperty> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;

    /// `base` is the equipment's `prop_id` plus its level, `step` its growth.
    const qv_res::EquipProperty* getEeuipProperty(unsigned base, int step) const;
};

class VIPConfigManager : public SeedConfigMapBase<qv_res::VIPConfig> {
public:
    static constexpr int kPrivilegeCount = 21;

    using SeedConfigMapBase::SeedConfigMapBase;

    /// For a level without a row it logs, and the result's `level` is -1.
    qv_res::VIPConf getVIPConfByLevel(int level) const;
    /// The fields `funcN` to `funcDescN` for N from 1 to 21; all zero for any other number.
    static qv_res::VIPPrivilege privilege(const qv_res::VIPConfig& row, int number);
};

class SoundConfigManager : public SeedConfigMapBase<qv_res::SoundConfig> {
public:
    static constexpr int kAnyIndex = -1;

    using SeedConfigMapBase::SeedConfigMapBase;

    /// Picks from a list such as "101|102": at random, but at `index` if there is one and the list stands in square
    /// brackets. The random pick changes once a second. -1 for an empty list or an index outside it.
    static int getSoundIDByChar(std::string_view text, int index = kAnyIndex);
    const qv_res::SoundConfig* getSoundConfByChar(std::string_view text, int index = kAnyIndex) const;
};

class LoginRewardConfigManager : public SeedConfigMapBase<qv_res::LoginRewardConfig> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;

    /// How many rows group 1 (ids 1 to 999), group 2 (1001 to 1999) and so on has.
    int getMapDataSize(int group) const;
};

class RankRewardConfigManager : public SeedConfigMapBase<qv_res::RankRewardConf> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;
    void initList();

    /// Slot k - 1 is a copy of row k, or all zero.
    std::array<qv_res::RankRewardConf, 24> rewardList{};
};

class BossRewardConfigManager : public SeedConfigMapBase<qv_res::BossRewardConf> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;
    void initList();

    /// One row for each band: of those for the first place only the first.
    RowIndex<qv_res::BossRewardConf> rewardsByGroup;
    RowIndex<qv_res::BossRewardConf> firstRankRewardsByGroup;
};

class BossSpecialRewardConfigManager : public SeedConfigMapBase<qv_res::BossSpecialRewardConf> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;
    void initList();

    RowIndex<qv_res::BossSpecialRewardConf> rewardsByGroup;
};

class GuildNewsConfigManager : public SeedConfigMapBase<qv_res::GuildNews> {
public:
    using SeedConfigMapBase::SeedConfigMapBase;

    /// One of the wordings of a kind of news, chosen by the random number `roll`; empty if it has none.
    std::string_view pickTemplate(int kind, unsigned roll) const;
};

namespace qv_res {

/// The manager that holds a record under the record's own key. A manager stands for itself.
template <class T>
struct ManagerFor : std::type_identity<SeedConfigMapBase<T>> {};
template <std::derived_from<SeedConfigLoader> Manager>
struct ManagerFor<Manager> : std::type_identity<Manager> {};

// clang-format off
template <> struct ManagerFor<Drama>                 : std::type_identity<DramaConfigManager> {};
template <> struct ManagerFor<Plot>                  : std::type_identity<PlotConfigManager> {};
template <> struct ManagerFor<DramaLoot>             : std::type_identity<DramaLootConfigManager> {};
template <> struct ManagerFor<GeneralLotteryGroup>   : std::type_identity<GeneralLotteryGroupConfigManager> {};
template <> struct ManagerFor<TacticUnlock>          : std::type_identity<TacticUnlockConfManager> {};
template <> struct ManagerFor<EvolutionFormula>      : std::type_identity<EvolutionConfManager> {};
template <> struct ManagerFor<EquipProperty>         : std::type_identity<EquipPropertyConfigManager> {};
template <> struct ManagerFor<VIPConfig>             : std::type_identity<VIPConfigManager> {};
template <> struct ManagerFor<SoundConfig>           : std::type_identity<SoundConfigManager> {};
template <> struct ManagerFor<LoginRewardConfig>     : std::type_identity<LoginRewardConfigManager> {};
template <> struct ManagerFor<RankRewardConf>        : std::type_identity<RankRewardConfigManager> {};
template <> struct ManagerFor<BossRewardConf>        : std::type_identity<BossRewardConfigManager> {};
template <> struct ManagerFor<BossSpecialRewardConf> : std::type_identity<BossSpecialRewardConfigManager> {};
template <> struct ManagerFor<GuildNews>             : std::type_identity<GuildNewsConfigManager> {};
// clang-format on

template <class T>
using ManagerOf = typename ManagerFor<T>::type;

} // namespace qv_res
