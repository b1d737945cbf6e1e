/*
 * Runs the home screen's panels of feature buttons from four constant tables, in which tiles name
 * a layout node, a feature, a click and a target screen, and marks name a bubble and the tile it
 * belongs to. bind() turns a table into entrances and bubbles and notes whether each tile's screen
 * can be opened; onLoaded() then feeds the bubbles of the open tiles, and onEnter() and onExit()
 * enter the buttons at the unlock check and withdraw them. The subclasses pick a table and adjust
 * single buttons or bubbles. marksOfClosedTiles() reads the same tables without needing a panel.
 */
#include "Home/View/HomePanels.h"

#include "Active/ActiveNotifications.h"
#include "Baal/BaalNotifications.h"
#include "Baal/Model/BaalProxy.h"
#include "Character/CharacterNotifications.h"
#include "Chat/ChatNotifications.h"
#include "Cinematic/Model/CinematicProxy.h"
#include "Common/KbrResLoader/Config.h"
#include "Common/UI/HintBubble.h"
#include "Common/UI/ScreenLink.h"
#include "Consolidate/ConsolidataNotifications.h"
#include "Consolidate/Model/ConsolidataProxy.h"
#include "Equipment/EquipNotifications.h"
#include "Friend/FriendNotifications.h"
#include "Guild/Model/GuildProxy.h"
#include "Home/HomeNotifications.h"
#include "Home/View/MoveInAnimation.h"
#include "Login/Model/LoginProxy.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/NetNotifications.h"
#include "Market/MarketNotifications.h"
#include "Nation/Model/NationProxy.h"
#include "Nation/NationNotifications.h"
#include "Quest/QuestNotifications.h"
#include "QuestElite/EliteQuestNotifications.h"
#include "Rank/RankNotifications.h"
#include "Settings/SettingsNotifications.h"
#include "System/SystemNotifications.h"
#include "Tactic/TacticNotifications.h"
#include "engine/layout/Binder.h"
#include "engine/widget/Button.h"
#include "net/service/NetRequest.h"

#include <algorithm>

using namespace engine;
using enum FeatureKey;

namespace {

constexpr int kPanelTouchPriority = -9;
/// The tag of the nodes that say "Not open yet" on a tile, in the style of the tiles.
constexpr int kNotOpenTag = 90;

/// The usual click: it opens a feature, and a tutorial may be waiting for it.
std::function<void()> opens(const char* module, const char* notification)
{
    // The closure copies the two pointers and not the text, so the strings must live as long as
    // the button can be clicked. The tables pass constants.
    return [=] {
        ScreenLink::open(module, notification);
        reportGuidedTouch();
    };
}

/// The same, for a screen of card development that is entered without a card.
std::function<void()> opensAlone(const char* notification)
{
    // The mode is set before the screen is opened, so a screen that reads it while opening already
    // finds Alone.
    return [open = opens(ModuleNames::CONSOLIDATA, notification)] {
        proxy<ConsolidataProxy>().m_entryMode = ConsolidataProxy::EntryMode::Alone;
        open();
    };
}

// Membership is looked up at each click, because the table is built once and could not follow a
// player who joins a nation later. The link in the table names the selection screen merely to find
// out whether the nation module answers.
void openNation()
{
    reportGuidedTouch();
    const bool isMember = NationProxy::isNation(proxy<NationProxy>().m_nationType);
    ScreenLink::open(ModuleNames::NATION,
                     isMember ? NationNotifications::SHOW_NATION : NationNotifications::SHOW_SELECT_NATION);
}

// Nothing is shown by the click itself: it asks the server for the guild's status. That is why the
// tile's link names the status answer under the core key, and the tile counts as open if something
// listens for that answer.
void openGuild()
{
    proxy<GuildProxy>().sendFlagged(qv_proto::GuildStatusReq::kMsgId, true, NetRequest::sendGuildStatusReq);
    reportGuidedTouch();
    // The guild's screens open on the answer.
    ScreenLink::checkOpen(mvc::Facade::kCoreKey, NetNotifications::GUILD_STATUS_ACK);
}

// Like the other three tables, this one is built on the first call and lives until the program
// ends. Panels keep a reference to it and pointers to its tiles and marks, so it must stay
// constant and must not be returned by value. A mark's second entry has to repeat the member name
// of a tile in the same table.
const HomePanel::Table& questTable()
{
    static const HomePanel::Table table{
        .tiles{
            {"levelButton", Campaign, "onClickMaoXian", {ModuleNames::QUEST, QuestNotifications::SHOW_QUEST_LIST}},
            {"baalButton", Baal, "onClickXieSheng", {ModuleNames::BAAL, BaalNotifications::SHOW_BAAL}},
            {"rankButton", Arena, "onClickBiWu", {ModuleNames::RANK, RankNotifications::SHOW_RANK}},
            {"tacticButton",
             FormationButton,
             "onClickZhenrong",
             {ModuleNames::TACTIC, TacticNotifications::TACTIC_SHOW}},
            {"equipCardButton", Equipment, "onEquipClick", {ModuleNames::EQUIP, EquipNotifications::SHOW_EQUIP_LIST}},
            {"eliteButton",
             EliteCampaign,
             "onClickElite",
             {ModuleNames::ELITE_QUEST, EliteQuestNotifications::SHOW_ELITE_QUEST}},
        },
        .marks{
            {"baalBubble", "baalButton", {"baalNew", "baalRewardNew"}},
            {"questBubble", "levelButton", {"sweepStop", "questFightCount"}},
            {"rankBubble", "rankButton", {}, {Arena}},
            {"eliteBubble", "eliteButton", {}, {EliteCampaign}},
            {"equipBubble", "equipCardButton", {"equipCount"}, {Equipment}},
        },
    };
    return table;
}

// The two tiles with their own click still fill in the link, since the test for an open screen
// reads the link and not the click. Both must name the same notification, or a tile could be taken
// for open while its click leads elsewhere.
const HomePanel::Table& cardTable()
{
    constexpr const char* kModule = ModuleNames::CONSOLIDATA;
    static const HomePanel::Table table{
        .tiles{
            {"cardButton", CardList, "onClickList", {kModule, ConsolidataNotifications::SHOW_CARDLIST}},
            {"summonButton", Summon, "onClickSummon", {kModule, ConsolidataNotifications::SHOW_SUMMON}},
            {"composeButton", Feeding, "onClickHecheng", {kModule, MixNotifications::SHOW_MIX_DEBRIS}},
            {"upgradeButton",
             GrowthButton,
             "onClickFeisheng",
             {kModule, ConsolidataNotifications::SHOW_UPGRADE_SELECT},
             opensAlone(ConsolidataNotifications::SHOW_UPGRADE_SELECT)},
            {"mixButton",
             Mixing,
             "onClickLianhua",
             {kModule, ConsolidataNotifications::SHOW_CONSOLIDATA},
             opensAlone(ConsolidataNotifications::SHOW_CONSOLIDATA)},
            {"feteButton", Fete, "onClickFete", {kModule, MixNotifications::SHOW_MIX_FETE}},
        },
        .marks{
            {"composeBubble", "composeButton", {}, {Feeding}},
            {"mixBubble", "mixButton", {}, {Mixing}},
            {"summonBubble", "summonButton", {"callCardSpriteFree", "callCardLandFree"}, {Summon}},
        },
    };
    return table;
}

// A bubble may count features other than that of its tile: the character's bubble covers training,
// leader skills and one more besides its own. The chat button has the feature None and so stays
// out of the unlock check, though its bubble still counts Chat as a new feature.
const HomePanel::Table& friendTable()
{
    static const HomePanel::Table table{
        .tiles{
            {"friendButton", Friends, "onFriendClick", {ModuleNames::FRIEND, FriendNotifications::SHOW_FRIEND_LIST}},
            {"nationButton",
             Nation,
             "onNationClick",
             {ModuleNames::NATION, NationNotifications::SHOW_SELECT_NATION},
             openNation},
            {"charaterButton",
             Character,
             "onCharacterClick",
             {ModuleNames::CHARACTER, CharacterNotifications::SHOW_CHARACTER}},
            {"recommendButton",
             Invitations,
             "onRecommendClick",
             {ModuleNames::SYSTEM, SystemNotifications::SHOW_RECOMMEND_LAYER}},
            {"gonghuiButton",
             Guild,
             "onClickGonghui",
             {mvc::Facade::kCoreKey.data(), NetNotifications::GUILD_STATUS_ACK},
             openGuild},
            {"chatButton", None, "onClickLiaotian", {ModuleNames::CHAT, ChatNotifications::SHOW_CHAT}},
        },
        .marks{
            {"friendHintBubble", "friendButton", {"friendInvite", "friendChatRecord", "offlineFriendChat"}, {Friends}},
            {"chatHintBubble", "chatButton", {}, {Chat}},
            {"recommendBubble",
             "recommendButton",
             {"SR_INVITE_STATUS", "SR_INVITER_REWARD_COUNT", "SR_INVITEE_REWARD_COUNT"},
             {Invitations}},
            {"nationBubble", "nationButton", {"nationNew"}, {Nation}},
            {"characterBubble", "charaterButton", {}, {Character, Training, LeaderSkills, ElementKalpa}},
            {"ndGuildHintBubble", "gonghuiButton", {"GUILD_NEWS", "GUILD_APPROVE", "GUILD_DUNGEON", "GUILD_CHAT"}},
        },
    };
    return table;
}

// The activity tile opens the same screen as the default click would, but without reporting a
// guided touch, so a tutorial does not advance on it.
const HomePanel::Table& moreTable()
{
    static const HomePanel::Table table{
        .tiles{
            {"goodsButton", BagAndMall, "onItemClick", {ModuleNames::HOME, HomeNotifications::SHOW_ITEMlIST}},
            {"rewardButton", RewardCentre, "onPrizeClick", {ModuleNames::SYSTEM, SystemNotifications::SHOW_PRIZE_LIST}},
            {"mailButton", Mail, "onMailClick", {ModuleNames::SYSTEM, SystemNotifications::SHOW_MAIL_LAYER}},
            {"begCardButton", BoxLottery, "onClickMarket", {ModuleNames::MARKET, MarketNotifications::SHOW_MARKET}},
            {"settingButton", Settings, "onClickShezhi", {ModuleNames::SETTINGS, SettingsNotifications::SHOW_SETTINGS}},
            {"activityButton",
             None,
             "onActivityClick",
             {ModuleNames::ACTIVE, ActiveNotifications::SHOW_ACTIVE_LAYER},
             [] { ScreenLink::open(ModuleNames::ACTIVE, ActiveNotifications::SHOW_ACTIVE_LAYER); }},
        },
        .marks{
            {"mailBubble", "mailButton", {"mailNew", "mailBrNew"}},
            {"prizeBubble",
             "rewardButton",
             {"dayilySigninNew", "prizeActiveNew", "prizeGrowthNew"},
             {RewardCentre, SignIn}},
            {"storeBubble", "goodsButton", {"mallNew"}, {BagAndMall}},
            {"activeBubble",
             "activityButton",
             {"activeBathNew", "activeBossNew", "activeNffAvaiable", "activeGuildFightAvaiable",
              "activeNationFightAvaiable"}},
            {"betBubble", "begCardButton", {}, {BoxLottery, SecondBoxLottery}},
        },
    };
    return table;
}

// The string_view makes this compare the text of the names and not their addresses. The name must
// exist in the table, for the result is used without a test. What comes back is the table's own
// tile, and bind() relies on its address.
const HomePanel::Tile& tileOf(const HomePanel::Table& table, const HomePanel::Mark& mark)
{
    return *std::ranges::find(table.tiles, std::string_view(mark.tile), &HomePanel::Tile::member);
}

bool leadsToScreen(const HomePanel::Tile& tile)
{
    return ScreenLink::isOpen(tile.leadsTo.module, tile.leadsTo.notification);
}

} // namespace

void HomePanel::bind(Binder& layout)
{
    // Each entry is appended first and its node slot handed to the layout afterwards, so the
    // address given out is that of the stored entry. Whether the screen is open is settled here
    // once; a screen that starts to listen later changes nothing for this panel.
    for (const Tile& tile : m_table.tiles) {
        m_entrances.push_back({&tile, leadsToScreen(tile), nullptr});
        layout.member(tile.member, m_entrances.back().node);
        layout.selector(tile.selector,
                        tile.onClick ? tile.onClick : opens(tile.leadsTo.module, tile.leadsTo.notification));
    }
    for (const Mark& mark : m_table.marks) {
        // The entrances must be complete by now, as each bubble takes over the open state of its
        // tile. The search compares addresses, which works because both sides point into the same
        // table.
        const auto entrance = std::ranges::find(m_entrances, &tileOf(m_table, mark), &Entrance::tile);
        m_bubbles.push_back({&mark, entrance->isOpen, nullptr});
        layout.member(mark.member, m_bubbles.back().node);
    }
}

// If the Baal screen has no listener, for example, baalNew and baalRewardNew end up in the closed
// hints. Tile names are looked up within the mark's own table, and a further panel's table has to
// be added to the list below to be counted.
HomePanel::Marks HomePanel::marksOfClosedTiles()
{
    Marks closed, open;
    for (const Table* table : {&questTable(), &cardTable(), &friendTable(), &moreTable()})
        for (const Mark& mark : table->marks) {
            Marks& marks = leadsToScreen(tileOf(*table, mark)) ? open : closed;
            marks.hints.insert(mark.hints.begin(), mark.hints.end());
            marks.features.insert(mark.features.begin(), mark.features.end());
        }
    // What an open tile marks as well keeps its mark.
    for (const std::string& hint : open.hints)
        closed.hints.erase(hint);
    // Erasing waits until all tables are read, because an open tile may come after the closed one
    // that shares its feature.
    for (const FeatureKey feature : open.features)
        closed.features.erase(feature);
    return closed;
}

// The name must be one of this panel's own table, since an unknown one is not caught. The node is
// filled in by the layout, so this is of use from onLoaded() on and not in a constructor.
Button* HomePanel::button(std::string_view member) const
{
    return std::ranges::find(m_entrances, member, [](const Entrance& each) { return each.tile->member; })->node;
}

HintBubble* HomePanel::bubble(std::string_view member) const
{
    return std::ranges::find(m_bubbles, member, [](const Bubble& each) { return each.mark->member; })->node;
}

void HomePanel::onLoaded()
{
    // A tile that reads "Not open yet" has nothing to show, and its feature would stay new for good.
    for (const Bubble& each : m_bubbles) {
        if (!each.isOpen)
            continue;
        each.node->addHintKeys(each.mark->hints);
        each.node->addFeatureKeys(each.mark->features);
    }
    for (const Entrance& entrance : m_entrances) {
        entrance.node->setGlowImage(kGlowImage);
        // The label's visibility is set both ways, so it does not matter how the layout left it. A
        // tile without such a child is simply passed over.
        for (const auto& child : entrance.node->children())
            if (child->tag() == kNotOpenTag)
                child->setVisible(!entrance.isOpen);
    }
    enableTouches(kPanelTouchPriority, false);
}

void HomePanel::onEnter()
{
    Layer::onEnter();
    MoveInAnimation::moveIn(this);
    // Tiles with the feature None are left out, so the check does not lock the chat or activity
    // button.
    for (const Entrance& entrance : m_entrances)
        if (entrance.tile->feature != None)
            FeatureUnlockCheck::instance().regUnlockCheck(entrance.tile->feature, entrance.node);
}

void HomePanel::onExit()
{
    // The check is shared by all panels and holds on to this panel's buttons, so they are
    // withdrawn before the layer itself leaves.
    for (const Entrance& entrance : m_entrances)
        FeatureUnlockCheck::instance().unregUnlockCheck(entrance.tile->feature);
    Layer::onExit();
}

bool HomePanel::onTouchBegan(Touch& touch)
{
    // A locked button that is hidden gives no answer, and neither does one that is enabled, whose
    // click does the work. Returning false leaves the touch unclaimed, so this panel gets no
    // further part in it.
    for (const Entrance& entrance : m_entrances)
        if (!entrance.node->isEnabled() && entrance.node->isVisible() && entrance.node->isTouchInside(touch))
            FeatureUnlockCheck::tellUnlockLevel(entrance.tile->feature);
    return false;
}

HomeQuestButtonsLayer::HomeQuestButtonsLayer() : HomePanel(questTable()) {}

void HomeQuestButtonsLayer::onLoaded()
{
    // The cap is lifted before the base method adds the hint keys, so the bubble has its setting
    // when the first counts arrive.
    bubble("questBubble")->m_capAtNine = false;
    HomePanel::onLoaded();
}

void HomeQuestButtonsLayer::onEnter()
{
    constexpr int kFirstLevelTrigger = 2;
    constexpr int kEquipmentHintLevel = 10;
    proxy<BaalProxy>().updateBaalHint();
    HomePanel::onEnter();
    // The tutorial's highlight lies on the button, and would not grow with it.
    button("levelButton")->setZoomOnTouch(!proxy<CinematicProxy>().isRunningTrigger(kFirstLevelTrigger));
    // These two are decided anew at each entering: level 1 hides the quest bubble, and the
    // equipment bubble is hidden up to level 9 and shown from level 10.
    bubble("questBubble")->setVisible(playerLevel() != 1);
    bubble("equipBubble")->setVisible(playerLevel() >= kEquipmentHintLevel);
}

HomeCardButtonsLayer::HomeCardButtonsLayer() : HomePanel(cardTable()) {}

HomeFriendButtonLayer::HomeFriendButtonLayer() : HomePanel(friendTable()) {}

void HomeFriendButtonLayer::onLoaded()
{
    constexpr int kZoneWithoutInvitations = 951;
    HomePanel::onLoaded();
    // The base method has already fed the bubbles, and moving them does not disturb that: each
    // keeps its own hints and only the places change.
    if (proxy<LoginProxy>().selectedZoneId() == kZoneWithoutInvitations)
        putGuildInPlaceOfInvitations();
}

// The guild takes over the position before the invitations are sent out of sight; the other way
// round it would follow them to -1000. Button and bubble are moved separately, so both pairs need
// the call, and the guild's former place stays empty.
void HomeFriendButtonLayer::putGuildInPlaceOfInvitations()
{
    // Hiding would not last: the unlock check shows a button again.
    const auto replace = [](Node* invitations, Node* guild) {
        constexpr float kOutOfSight = -1000;
        guild->setPosition(invitations->position());
        invitations->setPositionY(kOutOfSight);
    };
    replace(button("recommendButton"), button("gonghuiButton"));
    replace(bubble("recommendBubble"), bubble("ndGuildHintBubble"));
}

HomeMoreButtonLayer::HomeMoreButtonLayer() : HomePanel(moreTable()) {}
