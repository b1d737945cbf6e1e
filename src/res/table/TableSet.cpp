/*
 * Pairs the configuration's files with the tables that they fill, and loads them in the order of
 * one constant list. An entry holds a file name, the record's description and a loader made for
 * one manager. The loader fetches that manager from the set, which creates it on first use, reads
 * the file into it and then runs the index builders named in the entry. The entries hold no table
 * themselves, so one list serves several sets.
 */
#include "res/table/TableSet.h"

namespace {

// The builders are template arguments, not captured values, so that a loader stays a plain
// function that fits the pointer in TableFile. For config/Drama.bin it calls LoadConfig and then
// initList; for config/Chapter.bin the pack is empty and the fold does nothing.
template <class Manager, auto... buildIndex>
bool load(TableSet& tables, std::string_view name)
{
    Manager& table = tables.table<Manager>();
    // The rows must be in place before the builders run, as the indexes are made from them. The
    // builders also run when loading fails, so the result is kept aside and returned after them.
    const bool isLoaded = table.LoadConfig(name);
    ((table.*buildIndex)(), ...);
    return isLoaded;
}

// The name goes into the entry and not into the loader's type, so two files of one manager share a
// loader: config/CardProperty.bin and config/BaalCardProperty.bin both run
// load<CardPropertyConfigManager>. The entry keeps only a view of the name, which must therefore
// outlive it, as a literal does.
template <class Manager, auto... buildIndex>
constexpr TableFile file(std::string_view name)
{
    return {name, Manager::RecordType::kInfo, load<Manager, buildIndex...>};
}

// A manager that is absent from this list can still be had from a set, but loadAll leaves it
// empty. One that needs an index must have its builder named beside it, as a loader runs no
// others. config/Plot.bin and config/TacticUnlock.bin stand here twice because each fills two
// managers, and each of those reads the file for itself.
constexpr TableFile kTableFiles[] = {
    file<ChapterConfigManager>("config/Chapter.bin"),
    file<DramaConfigManager, &DramaConfigManager::initList>("config/Drama.bin"),
    file<PlotConfigManager, &PlotConfigManager::initList>("config/Plot.bin"),
    file<PlotSerialConfigManager>("config/Plot.bin"),
    file<DramaLootConfigManager, &DramaLootConfigManager::initList>("config/DramaLoot.bin"),
    file<CharacterConfigManager>("config/Character.bin"),
    file<CardLevelConfigManager>("config/CardLevel.bin"),
    file<CardPropertyConfigManager>("config/CardProperty.bin"),
    file<CardPropertyBuffConfigManager>("config/CardPropertyBuff.bin"),
    file<MonsterCardConfManager>("config/MonsterCard.bin"),
    file<TacticUnlockConfManager>("config/TacticUnlock.bin"),
    file<TacticUnlockLevelConfManager>("config/TacticUnlock.bin"),
    file<DominanceSkillConfManager>("config/DominanceSkill.bin"),
    file<BaalCardConfManager>("config/BaalCard.bin"),
    file<CardPropertyConfigManager>("config/BaalCardProperty.bin"),
    file<BaalListConfManager>("config/BaalList.bin"),
    file<CardInbornConfManager>("config/CardInborn.bin"),
    file<MonsterCharacterManager>("config/MonsterCharacter.bin"),
    file<SkillConfManager>("config/Skill.bin"),
    file<GoodsConfigManager>("config/Goods.bin"),
    file<MallConfigManager>("config/GoodsMall.bin"),
    file<EvolutionConfManager, &EvolutionConfManager::initVector>("config/EvolutionFormula.bin"),
    file<KalpaConfigManager>("config/Kalpa.bin"),
    file<KalpaXiaohaoConfigManager>("config/KalpaXiaohao.bin"),
    file<KalpaUpLimitConfigManager>("config/KalpaUpLimit.bin"),
    file<TrainingConfigManager>("config/Training.bin"),
    file<MarketConfigManager>("config/Market.bin"),
    file<ErrorConfigManager>("config/Error.bin"),
    file<NationWelfareConfigManager>("config/NationWelfare.bin"),
    file<RankRewardConfigManager, &RankRewardConfigManager::initList>("config/RankRewardConf.bin"),
    file<ProfessionConfigManager>("config/ProfessionConf.bin"),
    file<SoulChipEvolutionConfigManager>("config/SoulChipEvolutionConfig.bin"),
    file<GrowthRewardConfigManager>("config/GrowthReward.bin"),
    file<AvtivityRewardConfigManager>("config/ActivityReward.bin"),
    file<CharacterImageConfManager>("config/CharacterImage.bin"),
    file<FeatureUnlockConfigManager>("config/FeatureUnlock.bin"),
    file<VIPConfigManager>("config/vip.bin"),
    file<GiftConfigManager>("config/Gifts.bin"),
    file<EventTriggerConfigManager>("config/EventTrigger.bin"),
    file<AssitEventTriggerConfigManager>("config/AssitEventTrigger.bin"),
    file<SoundConfigManager>("config/SoundConfig.bin"),
    file<LampConfigManager>("config/LampConfig.bin"),
    file<RecommendRewardConfigManager>("config/RecommendReward.bin"),
    file<DressConfigManager>("config/DressConfig.bin"),
    file<IosPayConfigManager>("config/IosPayConfig.bin"),
    file<MonthCardConfigManager>("config/MonthCard.bin"),
    file<MonthCardDiscountConfigManager>("config/MonthCardDiscount.bin"),
    file<GoodsFuncConfigManager>("config/GoodsFunc.bin"),
    file<BossRewardConfigManager, &BossRewardConfigManager::initList>("config/BossRewardConf.bin"),
    file<BossSpecialRewardConfigManager, &BossSpecialRewardConfigManager::initList>("config/BossSpecialRewardConf.bin"),
    file<BossBuffConfigManager>("config/BossBuffConf.bin"),
    file<BossPropConfigManager>("config/BossPropConf.bin"),
    file<LoginRewardConfigManager>("config/LoginRewardConfig.bin"),
    file<DiceSigninConfigManager>("config/DiceSigninConfig.bin"),
    file<TopFlowerRewardConfigManager>("config/TopFlowerRewardConfig.bin"),
    file<EquipDataConfigManager>("config/EquipDataConfig.bin"),
    file<EquipPropertyConfigManager>("config/EquipPropertyConfig.bin"),
    file<EquipActivionConfigManager>("config/EquipActivationConfig.bin"),
    file<EquipUpgradeCostConfigManager>("config/EquipUpgradeCostConfig.bin"),
    file<EquipSellPriceConfigManager>("config/EquipSellPrice.bin"),
    file<EquipEvolutionConfigManager>("config/EquipEvolution.bin"),
    file<EquipSynthesisConfigManager>("config/EquipSynthesis.bin"),
    file<EquipLevelConfigManager>("config/EquipLevel.bin"),
    file<ScrollDataConfigManager>("config/ScrollData.bin"),
    file<EquipGrowthConfigManager>("config/EquipGrowth.bin"),
    file<EquipAdvanceConfigManager>("config/equipAdvance.bin"),
    file<GuildNewsConfigManager>("config/GuildNewsConfig.bin"),
    file<GuildShopConfigManager>("config/GuildShopConfig.bin"),
    file<GuildDungeonStageConfigManager>("config/GuildDungeonStageConfig.bin"),
    file<GuildDungeonSpoilConfigManager>("config/GuildDungeonSpoilConfig.bin"),
    file<GuildDungeonMonsterRoleConfigManager>("config/GuildDungeonMonsterRoleConfig.bin"),
    file<GuildDungeonMonsterCardConfigManager>("config/GuildDungeonMonsterCardConfig.bin"),
    file<GuildFightRecordConfigManager>("config/GuildFightRecordConfig.bin"),
    file<CardCollectionConfManager>("config/CardCollection.bin"),
    file<GeneralLotteryGroupConfigManager>("config/general_lottery_group.bin"),
};

} // namespace

// constinit has the entry made at compile time, so code that runs during static initialization can
// already use it. loadAll passes it by; whoever wants the tips calls its loadInto with a set.
constinit const TableFile kLoadingTipsFile = file<RandomMessageConfigManager>("preloadConf/RandomMessage.bin");

std::span<const TableFile> tableFiles()
{
    return kTableFiles;
}

void TableSet::loadAll()
{
    // The result of loadInto is dropped, which is what lets the loop go on after a failure. Code
    // that must know whether one file loaded has to call that entry's loadInto itself.
    for (const TableFile& file : tableFiles()) {
        file.loadInto(*this);
    }
}
