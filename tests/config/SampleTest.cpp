// The sample package as the client loads it. A failure here names a row that points at nothing.
#include "Chat/Model/LampProxy.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Main/Model/CardInbornProxy.h"
#include "Main/Model/ConfigProxy.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/EngineThread.h"
#include "engine/io/FileSystem.h"
#include "mvc/Facade.h"
#include "proto/Codes.h"
#include "res/table/TableImage.h"
#include "support/TemporaryDirectory.h"

#include <gmock/gmock.h>

using namespace qv_res;
using namespace qv_proto;

namespace {

/// A field that holds a key of another table, or 0 for none. In a name, '#' stands for every digit.
struct Reference {
    // The name is compared with RecordInfo::name, so it may also be a record that occurs only
    // inside the rows of another one.
    std::string_view record;
    // A pattern for fieldsOf(), where each '#' takes exactly one digit: "link#" fits "link1", but
    // neither "link" nor "link10".
    std::string_view field;
    // KeysOfOtherTablesExist accepts 0 before it gets here, so a check need not know that 0 means
    // no key.
    bool (*exists)(int key);
};

/// Two fields that name a prize by its goods kind and its id.
struct Prize {
    // Looked up by forEachRecord(), so it must name a record that the table files hold in at least
    // one row.
    std::string_view record;
    // With '#', this and the id stand for several pairs: the first kind found belongs to the first
    // id found, the second to the second.
    std::string_view kind;
    std::string_view id;
};

// Having the signature bool(int) for every record lets has<Plot> or has<Drama> stand in
// kReferences beside the functions written by hand.
template <class Record>
bool has(int key)
{
    return configTable<Record>().find(key) != nullptr;
}

ConfigProxy& config()
{
    return mvc::proxy<ConfigProxy>();
}

// Asks the proxy instead of a table, and so is false for every id until the configuration is
// loaded.
bool hasCard(int id)
{
    return config().cardInfo(id) != nullptr;
}
bool hasAction(int id)
{
    return config().skillAction(id) != nullptr;
}
// A loot key names a group of rows, not a single row, so it exists when at least one row is listed
// under it.
bool hasLoot(int group)
{
    return !configTable<DramaLoot>().lootsByGroup[group].empty();
}

// Kind 0 means no prize, and its id is not looked at. A kind without a case counts as missing, so
// a new kind in the tables fails PrizesExist until it is added here.
bool hasPrize(int kind, int id)
{
    switch (kind) {
    case 0: return true;
    // Money is not looked up in a table; the ids 1 to 4 are all there are.
    case GOODS_KIND_MONEY: return id >= 1 && id <= 4;
    case GOODS_KIND_ITEM: return has<Goods>(id);
    case GOODS_KIND_CARD:
    // A fragment carries the id of the whole card, as an equipment fragment below carries that of
    // the whole piece.
    case GOODS_KIND_CARD_FRAGMENT: return hasCard(id);
    case GOODS_KIND_GIFT: return has<Gifts>(id);
    case GOODS_KIND_OUTFIT: return has<DressConfig>(id);
    case GOODS_KIND_MONTH_CARD: return has<MonthCardConfig>(id);
    case GOODS_KIND_FUNC: return has<GoodsFunc>(id);
    case GOODS_KIND_EQUIP:
    case GOODS_KIND_EQUIP_FRAGMENT: return has<EquipData>(id);
    case GOODS_KIND_SCROLL: return has<ScrollData>(id);
    default: return false;
    }
}

// The table a key belongs to can't be told from the field's name: "level" of EvolutionFormula and
// "group_id" of GeneralLotteryGroup both hold keys of Plot. A field such as "next_level_id" points
// into its own table, and a 0 there ends the chain.
const Reference kReferences[] = {
    {"Inborn", "card", hasCard},
    {"Inborn", "linkId", hasCard},
    {"CardCollection", "id", hasCard},
    {"Skill", "skill_ptt_id", hasAction},
    {"EvolutionFormula", "level", has<Plot>},
    {"DressConfig", "male_id", has<CharacterImage>},
    {"DressConfig", "female_id", has<CharacterImage>},
    {"DominanceSkill", "next_level_id", has<DominanceSkill>},
    {"Training", "next_level_id", has<Training>},
    {"Kalpa", "next_level_id", has<Kalpa>},
    {"Plot", "dramaID", has<Drama>},
    {"Plot", "link#", has<Plot>},
    {"Plot", "cardID", hasCard},
    {"Plot", "card#", hasCard},
    {"Plot", "loot", hasLoot},
    {"GeneralLotteryGroup", "group_id", has<Plot>},
    {"MonsterCard", "cardId", hasCard},
    {"MonsterCharacter", "imageId", has<CharacterImage>},
    {"EquipData", "activate_card_id", hasCard},
    {"EquipData", "card_activate_prop_id", has<EquipActivation>},
    {"EquipGrowth", "ptt_id", has<EquipData>},
    {"EquipEvolution", "scrolls", has<ScrollData>},
    {"EquipSynthesis", "prod_id", has<ScrollData>},
    {"SynthesisMateial", "material1_id", has<ScrollData>},
    {"GoodsMall", "prefix", has<GoodsMall>},
    {"MonthCardDiscountConfig", "id", has<MonthCardConfig>},
    {"VIPConfig", "giftPackageId", has<Gifts>},
    {"GrowthReward", "reward_required", has<GrowthReward>},
    {"BaalCard", "cardID", hasCard},
    {"BaalCard", "property_id", has<CardProperty>},
    {"BaalList", "cardID#", has<BaalCard>},
    {"BaalList", "sourceID", has<CharacterImage>},
    {"GuildDungeonMonsterRole", "avatar", has<CharacterImage>},
    {"GuildDungeonMonsterCard", "ptt_id", hasCard},
};

// Both patterns of a row must fit equally many fields in the same order, since PrizesExist pairs
// them by position. A kind without its id makes ids.at() throw.
const Prize kPrizes[] = {
    {"EvolutionFormula", "newType", "newId"},
    {"EvolutionFormula", "material#type", "material#id"},
    {"Material", "type", "id"},
    {"DramaLoot", "type", "itemId"},
    {"GeneralLotteryGroup", "type#", "ptt_id#"},
    {"Gifts", "goods#_type", "goods#_ptt_id"},
    {"GoodsMall", "goods_type", "ptt_id"},
    {"ActivityReward", "reward_goods_type", "reward_goods_ptt_id"},
    {"GrowthReward", "reward_goods_type", "reward_goods_ptt_id"},
    {"LoginRewardConfig", "itemType#", "itemID#"},
    {"DiceSigninConfig", "reward_type", "reward_id"},
    {"Market", "r#_item_type", "r#_item_id"},
    {"RecommendRewardConfig", "prizeType", "prizeItem"},
    {"RankReward", "rewardType", "rewardParam"},
    {"TopFlowerReward", "rewardType", "rewardParam"},
    {"BossReward", "rewardType", "rewardParam"},
    {"BossSpecialReward", "rewardType", "rewardParam"},
    {"GuildDungeonSpoil", "type", "ptt_id"},
    {"GuildShop", "type", "ptt_id"},
};

using RowVisitor = std::function<void(const ombrel_kbr::RecordInfo&, const char* row)>;

// Visits the row itself first, then goes down into the fields that are records, to any depth. Only
// the used elements of an array are visited, so unused slots at its end are not taken for rows. A
// field that is no record ends the inner loop before its elements are counted.
void visitWithNested(const ombrel_kbr::RecordInfo& record, const char* row, const RowVisitor& visit)
{
    visit(record, row);
    for (const ombrel_kbr::FieldInfo& field : record.fields) {
        for (std::size_t index = 0; field.record && index < field.usedElements(row); ++index) {
            visitWithNested(*field.record, field.element(row, index), visit);
        }
    }
}

/// Visits every record of that name in the package's table files, and fails if there is none.
void forEachRecord(std::string_view name, const RowVisitor& visit)
{
    int visits = 0;
    // visitWithNested() passes on every record it meets, the enclosing ones too, so the name is
    // checked here again. Only matching rows count as visits.
    const RowVisitor visitNamed = [&](const ombrel_kbr::RecordInfo& record, const char* row) {
        if (record.name == name) {
            ++visits;
            visit(record, row);
        }
    };
    for (const TableFile& file : tableFiles()) {
        // Looks at the file's own record and at those directly in its fields, to avoid reading
        // files that don't hold the name.
        const auto holdsIt = [&](const auto& field) { return field.record && field.record->name == name; };
        if (file.record.name != name && std::ranges::none_of(file.record.fields, holdsIt)) {
            continue;
        }
        // The rows below are only a view, so the image has to stay alive until the loop over them
        // ends. A file that can't be read throws at value() and so fails the test.
        const std::string image = engine::FileSystem::instance().read(file.name).value();
        const std::string_view rows = rowsOfImage(image, file.record.size).value();
        // Rows lie back to back without separators: with a record size of 24, they start at 0, 24,
        // 48 and so on.
        for (std::size_t start = 0; start < rows.size(); start += file.record.size) {
            visitWithNested(file.record, rows.data() + start, visitNamed);
        }
    }
    // Without this, a misspelt record name or an empty table would pass, because the visitor would
    // never run.
    EXPECT_GT(visits, 0) << name;
}

/// The fields of a record that a name stands for; at least one.
std::vector<const ombrel_kbr::FieldInfo*> fieldsOf(const ombrel_kbr::RecordInfo& record, std::string_view pattern)
{
    const auto matches = [](char wanted, char found) {
        return wanted == '#' ? std::isdigit(found) != 0 : wanted == found;
    };
    std::vector<const ombrel_kbr::FieldInfo*> fields;
    for (const ombrel_kbr::FieldInfo& field : record.fields) {
        // Names of different length are never equal, so a pattern can't fit just the beginning of
        // a field.
        if (std::ranges::equal(pattern, field.name(), matches)) {
            fields.push_back(&field);
        }
    }
    // This doesn't stop the test: the empty list is still returned, and the caller's loop over it
    // does nothing.
    EXPECT_FALSE(fields.empty()) << record.name << "." << pattern;
    return fields;
}

// Registers the proxies but loads nothing, because the tests on it check the step from unloaded to
// loaded themselves.
class Sample : public testing::Test {
protected:
    Sample()
    {
        engine::FileSystem::instance().setPackageDirectory(SAMPLE_PACKAGE);
        mvc::core().addProxy<ConfigProxy>();
        mvc::core().addProxy<CardInbornProxy>();
        mvc::core().addProxy<CinematicProxy>();
        mvc::core().addProxy<LampProxy>();
    }
};

class LoadedSample : public Sample {
protected:
    // The base constructor has run by now, so the package directory is set and the proxy that
    // config() asks for is registered.
    LoadedSample() { config().initConfig(); }
};

TEST_F(Sample, LoadsWithNothingMissingAndOnlyOnce)
{
    // Has to exist before the first load, so that a warning from either load ends up in its lines.
    const engine::LogRecorder log(engine::LogLevel::Warning);
    ConfigProxy* proxy = &config();
    EXPECT_EQ(proxy->cardInfo(1030), nullptr);

    proxy->initConfig();
    EXPECT_TRUE(kLoadingTipsFile.loadInto(configTables()));
    const CardInfo* card = proxy->cardInfo(1030);
    ASSERT_NE(card, nullptr);

    // With the package directory now empty, a second load that still read files would log failures
    // or replace the cards. The same pointer and an empty log show that it did neither.
    const TemporaryDirectory empty;
    engine::FileSystem::instance().setPackageDirectory(empty.path().string());
    proxy->initConfig();
    EXPECT_EQ(proxy->cardInfo(1030), card);
    EXPECT_THAT(log.lines(), testing::IsEmpty());
}

TEST_F(Sample, LoadedOverFramesItCountsAsLoadedOnlyOnceAllIsInAndCallsBackThen)
{
    ConfigProxy& proxy = config();
    int calls = 0;
    proxy.loadOverFrames([&calls] { ++calls; });
    EXPECT_FALSE(proxy.isLoaded()) << "nothing is read in the caller's frame";
    int frames = 0;
    // The limit makes a load that never finishes fail below instead of hanging the test.
    for (; !proxy.isLoaded() && frames < 1000; ++frames) {
        // Checked ahead of each round of work while the load is unfinished, so a callback that
        // comes too early is noticed.
        EXPECT_EQ(calls, 0);
        engine::runHandedOverWork();
    }
    // A load done in the first round would leave 1 here, so more than 1 shows that the work is
    // really spread.
    EXPECT_GT(frames, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(proxy.cardInfo(1030), nullptr);
    const auto& goods = configTables().table<qv_res::Goods>();
    EXPECT_NE(goods.begin(), goods.end()) << "the tables are read as well";
    // No work is run after this call, so the second count can only come from inside it.
    proxy.loadOverFrames([&calls] { ++calls; });
    EXPECT_EQ(calls, 2) << "once all is loaded, at once";
}

TEST_F(Sample, UnderASteppedClockItIsLoadedInTheFirstFrameHoweverLongThatTakes)
{
    // The test before this one needs several rounds of work for the same load; with a stepped
    // clock a single one must do.
    engine::Clock::instance().setStepped(1'717'588'800'000);
    ConfigProxy& proxy = config();
    int calls = 0;
    proxy.loadOverFrames([&calls] { ++calls; });
    EXPECT_FALSE(proxy.isLoaded()) << "nothing is read in the caller's frame";
    engine::runHandedOverWork();
    EXPECT_TRUE(proxy.isLoaded());
    EXPECT_EQ(calls, 1);
    EXPECT_NE(proxy.cardInfo(1030), nullptr);
}

TEST_F(Sample, LoadingAtOnceFinishesWhatFramesBeganAndCallsThemBack)
{
    ConfigProxy& proxy = config();
    int calls = 0;
    proxy.loadOverFrames([&calls] { ++calls; });
    // One round leaves the load begun but unfinished, so initConfig() has to take over the rest
    // and the waiting callback.
    engine::runHandedOverWork();
    proxy.initConfig();
    EXPECT_TRUE(proxy.isLoaded());
    EXPECT_EQ(calls, 1);
    EXPECT_NE(proxy.cardInfo(1030), nullptr);
    // Work still queued from the interrupted load must not call back a second time.
    engine::runHandedOverWork();
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadedSample, KeysOfOtherTablesExist)
{
    for (const Reference& reference : kReferences) {
        forEachRecord(reference.record, [&](const ombrel_kbr::RecordInfo& record, const char* row) {
            for (const auto* field : fieldsOf(record, reference.field)) {
                for (std::size_t index = 0; index < field->usedElements(row); ++index) {
                    const auto key = static_cast<int>(field->integer(row, index));
                    // The order matters: 0 is accepted first and never looked up.
                    EXPECT_TRUE(key == 0 || reference.exists(key)) << record.name << "." << field->name() << " " << key;
                }
            }
        });
    }
}

TEST_F(LoadedSample, PrizesExist)
{
    for (const Prize& prize : kPrizes) {
        forEachRecord(prize.record, [&](const ombrel_kbr::RecordInfo& record, const char* row) {
            const auto kinds = fieldsOf(record, prize.kind);
            const auto ids = fieldsOf(record, prize.id);
            for (std::size_t index = 0; index < kinds.size(); ++index) {
                const auto kind = static_cast<int>(kinds[index]->integer(row));
                const auto id = static_cast<int>(ids.at(index)->integer(row));
                EXPECT_TRUE(hasPrize(kind, id)) << record.name << " has kind " << kind << ", id " << id;
            }
        });
    }
}

TEST_F(LoadedSample, EveryHeroCanBeRaisedToTheEnd)
{
    constexpr int kHighestLevel = 130;
    constexpr int kHighestGrowth = 4;
    for (const CardInfo& card : *config().cardSetting()) {
        SCOPED_TRACE(card.name);
        EXPECT_TRUE(card.prof > 0 && card.element >= 0 && has<Skill>(card.skill));
        // A hero's properties lie under consecutive keys, one for each level. With property_id
        // 1000 they are 1000 to 1129, and a count of 130 shows that none is missing.
        const auto levels = configTable<CardProperty>().between(card.property_id, card.property_id + kHighestLevel - 1);
        EXPECT_EQ(levels.count(), kHighestLevel);
        for (int step = 1; step <= kHighestGrowth; ++step) {
            // The buffs are consecutive too: steps 1 to 4 use grow_buff_id up to grow_buff_id + 3.
            EXPECT_TRUE(has<CardPropertyBuff>(card.grow_buff_id + step - 1));
            EXPECT_TRUE(configTable<SoulChipEvolution>().findFirst(
                [&](const auto& cost) { return cost.star == card.star && cost.grow == step; }));
        }
        for (const int talent : {card.param1, card.param2, card.param3, card.param4}) {
            // 0 is an empty talent slot. The row is only dereferenced once has() has found it, and
            // it must name this very card, not just exist.
            EXPECT_TRUE(talent == 0 || (has<Inborn>(talent) && configRow<Inborn>(talent)->card == card.id)) << talent;
        }
    }
    // Outside the loop because the experience table is shared by all heroes.
    EXPECT_EQ(configTable<CardLevel>().between(1, kHighestLevel).count(), kHighestLevel);
}

TEST_F(LoadedSample, EveryPieceOfEquipmentCanBeRaisedToTheEnd)
{
    for (const EquipData& piece : configTable<EquipData>()) {
        SCOPED_TRACE(piece.name);
        EXPECT_TRUE(has<EquipAdvance>(piece.itemStar));
        for (const EquipLevel& growth : configTable<EquipLevel>()) {
            // A row gives one level limit for each star. Taking the greatest checks every piece up
            // to it, whatever its own star: limits of 20, 30, 40 and 50 give 50.
            const int level = std::max({growth.star3, growth.star4, growth.star5, growth.star6});
            EXPECT_TRUE(configTable<EquipProperty>().getEeuipProperty(piece.prop_id + level, growth.grow));
            // The price key joins star and level: star 4 at level 50 is 4050.
            EXPECT_TRUE(has<EquipUpgradeCost>(level) && has<EquipSellPrice>(piece.itemStar * 1000 + level));
            // The evolution key joins star and growth in the same way: star 4 at growth 2 is 42.
            EXPECT_TRUE(has<EquipEvolution>(piece.itemStar * 10 + growth.grow));
        }
    }
}

TEST_F(LoadedSample, EveryPlayerLevelHasItsFormationAndEverySoundItsFile)
{
    for (const Character& level : configTable<Character>()) {
        const TacticUnlock* unlock = configRow<TacticUnlock>(level.lv);
        ASSERT_NE(unlock, nullptr);
        // The plus turns the field into a plain promoted value, so it is compared and printed as a
        // number and no reference to the field is taken.
        EXPECT_EQ(TacticUnlockConfManager::getUnlockCount(unlock), +unlock->count) << level.lv;
    }
    for (const SoundConfig& sound : configTable<SoundConfig>()) {
        EXPECT_TRUE(engine::FileSystem::instance().exists(sound.path)) << sound.path;
    }
}

} // namespace
