#include "Character/CharacterNotifications.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Fight/FightNotifications.h"
#include "Home/HomeNotifications.h"
#include "Quest/QuestNotifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "Tactic/TacticNotifications.h"
#include "standin/game/RecordFiller.h"
#include "support/GameTest.h"

namespace {

struct Screen {
    const char* name;
    const char* module;
    const char* opener;
};

constexpr Screen kScreens[] = {
    {"None", ModuleNames::HOME, ""},
    {"Home", ModuleNames::HOME, HomeNotifications::SHOW_HOME},
    {"CardList", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CARDLIST},
    {"Feeding", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_UPGRADE_SCENE},
    {"Evolution", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_CONSOLIDATA_SCENE},
    {"Summon", ModuleNames::CONSOLIDATA, ConsolidataNotifications::SHOW_SUMMON},
    {"Fete", ModuleNames::CONSOLIDATA, MixNotifications::SHOW_MIX_FETE},
    {"Character", ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER},
    {"Outfits", ModuleNames::CHARACTER, CharacterNotifications::SHOW_DRESS_LAYER},
    {"Formation", ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW},
    {"Cheer", ModuleNames::TACTIC, TacticNotifications::FURNACE_SHOW},
    {"Fight", ModuleNames::FIGHT, FightNotifications::SHOW_FIGHT},
    {"Chapter", ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST},
    {"WorldMap", ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_MAP},
    {"EliteMap", ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST},
    {"Bag", ModuleNames::HOME, HomeNotifications::SHOW_ITEMlIST},
    {"Mall", ModuleNames::HOME, HomeNotifications::SHOW_ITEM_BUY},
};

/// Every server message that has a command arrives unasked, with contents that make no sense. scripts/soak repeats
/// this with other values of $QUORVEL_SEED.
class SenselessReplies : public GameTest, public testing::WithParamInterface<Screen> {
protected:
    SenselessReplies()
    {
        setLevel(30);
        for (const int hero : {1001, 1001, 1014, 1050, 2001, 2017, 3010, 3342})
            giveCard(hero);
    }

    /// The names of the commands for each message, or for each request's time-out, with their records.
    std::vector<std::pair<std::string, const ombrel_kbr::FieldInfo*>> shuffledCommands(std::string_view prefix)
    {
        std::vector<std::pair<std::string, const ombrel_kbr::FieldInfo*>> commands;
        for (const auto& message : qv_proto::qvpkg_body::kInfo.fields)
            if (const auto name = fmt::format("{}{}", prefix, message.selectedBy); mvc::core().retrieveCommand(name))
                commands.emplace(commands.begin() + m_filler.below(commands.size() + 1), name, &message);
        return commands;
    }

    void openScreen()
    {
        mvc::send(GetParam().module, GetParam().opener);
        run(0.05f);
    }

    void deliver(const std::string& command, const ombrel_kbr::FieldInfo& message, bool succeeds)
    {
        const auto packet = qv_proto::qvpkg::create();
        packet->head.msg_id = message.selectedBy;
        m_filler.fill(*message.record, packet->body.storage);
        if (const auto* result = message.record->field("result"); succeeds && result && result->isInteger())
            result->setInteger(packet->body.storage, 0);
        mvc::core().sendNotification(command, *packet);
        run(0.1f);
    }

private:
    static std::uint64_t seed()
    {
        const char* text = std::getenv("QUORVEL_SEED");
        return std::hash<std::string>()(fmt::format("{} {}", text ? text : "", GetParam().name));
    }

    standin::RecordFiller m_filler{seed()};
};

TEST_P(SenselessReplies, BreakNothing)
{
    const auto replies = shuffledCommands("serverAck_");
    ASSERT_FALSE(replies.empty());
    for (const auto& [command, message] : replies) {
        std::cout << message->record->name << std::endl; // For whoever reads a sanitizer's report.
        openScreen();
        deliver(command, *message, true);
        deliver(command, *message, false);
    }
    for (const auto& [command, request] : shuffledCommands("serverAckTimeout_")) {
        openScreen();
        mvc::core().sendNotification(command);
    }
    run(5);
    defects.clear(); // Unknown ids have no rows and no pictures.
}

INSTANTIATE_TEST_SUITE_P(On, SenselessReplies, testing::ValuesIn(kScreens),
                         [](const auto& info) { return info.param.name; });

} // namespace
