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

/// The usual click: it opens a feature, and a tutorial may be waiting for it.
std::function<void()> opens(const char* module, const char* notification)
{
    return [=] {
        ScreenLink::open(module, notification);
        reportGuidedTouch();
    };
}

/// The same, for a screen of card development that is entered without a card.
std::function<void()> opensAlone(const char* notification)
{
    return [open = opens(ModuleNames::CONSOLIDATA, notification)] {
        proxy<ConsolidataProxy>().m_entryMode = ConsolidataProxy::EntryMode::Alone;
        open();
    };
}

void openNation()
{
    reportGuidedTouch();
    const bool isMember = NationProxy::isNation(proxy<NationProxy>().m_nationType);
    ScreenLink::open(ModuleNames::NATION,
                     isMember ? NationNotifications::SHOW_NATION : NationNotifications::SHOW_SELECT_NATION);
}

void openGuild()
{
    proxy<GuildProxy>().pushReqFlag(qv_proto::GuildStatusReq::kMsgId, true);
    NetRequest::sendGuildStatusReq();
    reportGuidedTouch();
    // The guild's screens open on the answer.
    ScreenLink::checkOpen(mvc::Facade::kCoreKey, NetNotifications::GUILD_STATUS_ACK);
}

} // namespace

void HomePanel::addButton(Binder& layout, const char* member, FeatureKey feature, const char* selector,
                          const char* module, const char* notification)
{
    addButton(layout, member, feature, selector, opens(module, notification), {module, notification});
}

void HomePanel::addButton(Binder& layout, const char* member, FeatureKey feature, const char* selector,
                          std::function<void()> onClick, Link leadsTo)
{
    m_entrances.push_back({member, feature, ScreenLink::isOpen(leadsTo.module, leadsTo.notification), nullptr});
    layout.member(member, m_entrances.back().node);
    layout.selector(selector, std::move(onClick));
}

void HomePanel::addBubble(Binder& layout, const char* member, const char* tile, HintProxy::Names hints,
                          std::vector<FeatureKey> features)
{
    m_bubbles.push_back({member, tile, std::move(hints), std::move(features), nullptr});
    layout.member(member, m_bubbles.back().node);
}

bool HomePanel::opensScreen(const Bubble& bubble) const
{
    return std::ranges::find(m_entrances, std::string_view(bubble.tile), &Entrance::member)->isOpen;
}

HomePanel::Marks HomePanel::marksOfClosedTiles()
{
    Marks closed, open;
    const auto collect = [&]<class Panel>(std::type_identity<Panel>) {
        const auto panel = make<Panel>();
        Bindings ignored;
        Binder layout(ignored);
        panel->bind(layout);
        for (const Bubble& bubble : panel->m_bubbles) {
            Marks& marks = panel->opensScreen(bubble) ? open : closed;
            marks.hints.insert(bubble.hints.begin(), bubble.hints.end());
            marks.features.insert(bubble.features.begin(), bubble.features.end());
        }
    };
    collect(std::type_identity<HomeQuestButtonsLayer>{});
    collect(std::type_identity<HomeCardButtonsLayer>{});
    collect(std::type_identity<HomeFriendButtonLayer>{});
    collect(std::type_identity<HomeMoreButtonLayer>{});
    // What an open tile marks as well keeps its mark.
    for (const std::string& hint : open.hints)
        closed.hints.erase(hint);
    for (const FeatureKey feature : open.features)
        closed.features.erase(feature);
    return closed;
}

Button* HomePanel::button(std::string_view member) const
{
    return std::ranges::find(m_entrances, member, &Entrance::member)->node;
}

HintBubble* HomePanel::bubble(std::string_view member) const
{
    return std::ranges::find(m_bubbles, member, &Bubble::member)->node;
}

void HomePanel::onLoaded()
{
    // A tile that reads "Not open yet" has nothing to show, and its feature would stay new for good.
    for (const Bubble& each : m_bubbles) {
        if (!opensScreen(each))
            continue;
        each.node->addHintKeys(each.hints);
        each.node->addFeatureKeys(each.features);
    }
    for (const Entrance& entrance : m_entrances)
        entrance.node->setGlowImage("allinternal/common/home_button_glow.png");
    enableTouches(kPanelTouchPriority, false);
}

void HomePanel::onEnter()
{
    Layer::onEnter();
    MoveInAnimation::moveIn(this);
    for (const Entrance& entrance : m_entrances)
        if (entrance.feature != None)
            FeatureUnlockCheck::instance().regUnlockCheck(entrance.feature, entrance.node);
}

void HomePanel::onExit()
{
    for (const Entrance& entrance : m_entrances)
        FeatureUnlockCheck::instance().unregUnlockCheck(entrance.feature);
    Layer::onExit();
}

bool HomePanel::onTouchBegan(Touch& touch)
{
    for (const Entrance& entrance : m_entrances)
        if (!entrance.node->isEnabled() && entrance.node->isVisible() && entrance.node->isTouchInside(touch))
            FeatureUnlockCheck::tellUnlockLevel(entrance.feature);
    return false;
}

void HomeQuestButtonsLayer::bind(Binder& layout)
{
    addButton(layout, "levelButton", Campaign, "onClickMaoXian", ModuleNames::QUEST,
              QuestNotifications::SHOW_QUEST_LIST);
    addButton(layout, "baalButton", Baal, "onClickXieSheng", ModuleNames::BAAL, BaalNotifications::SHOW_BAAL);
    addButton(layout, "rankButton", Arena, "onClickBiWu", ModuleNames::RANK, RankNotifications::SHOW_RANK);
    addButton(layout, "tacticButton", FormationButton, "onClickZhenrong", ModuleNames::TACTIC,
              TacticNotifications::TACTIC_SHOW);
    addButton(layout, "equipCardButton", Equipment, "onEquipClick", ModuleNames::EQUIP,
              EquipNotifications::SHOW_EQUIP_LIST);
    addButton(layout, "eliteButton", EliteCampaign, "onClickElite", ModuleNames::ELITE_QUEST,
              EliteQuestNotifications::SHOW_ELITE_QUEST);

    addBubble(layout, "baalBubble", "baalButton", {"baalNew", "baalRewardNew"});
    addBubble(layout, "questBubble", "levelButton", {"sweepStop", "questFightCount"});
    addBubble(layout, "rankBubble", "rankButton", {}, {Arena});
    addBubble(layout, "eliteBubble", "eliteButton", {}, {EliteCampaign});
    addBubble(layout, "equipBubble", "equipCardButton", {"equipCount"}, {Equipment});
}

void HomeQuestButtonsLayer::onLoaded()
{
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
    bubble("questBubble")->setVisible(playerLevel() != 1);
    bubble("equipBubble")->setVisible(playerLevel() >= kEquipmentHintLevel);
}

void HomeCardButtonsLayer::bind(Binder& layout)
{
    constexpr const char* kModule = ModuleNames::CONSOLIDATA;
    addButton(layout, "cardButton", CardList, "onClickList", kModule, ConsolidataNotifications::SHOW_CARDLIST);
    addButton(layout, "summonButton", Summon, "onClickSummon", kModule, ConsolidataNotifications::SHOW_SUMMON);
    addButton(layout, "composeButton", Feeding, "onClickHecheng", kModule, MixNotifications::SHOW_MIX_DEBRIS);
    addButton(layout, "upgradeButton", GrowthButton, "onClickFeisheng",
              opensAlone(ConsolidataNotifications::SHOW_UPGRADE_SELECT),
              {kModule, ConsolidataNotifications::SHOW_UPGRADE_SELECT});
    addButton(layout, "mixButton", Mixing, "onClickLianhua", opensAlone(ConsolidataNotifications::SHOW_CONSOLIDATA),
              {kModule, ConsolidataNotifications::SHOW_CONSOLIDATA});
    addButton(layout, "feteButton", Fete, "onClickFete", kModule, MixNotifications::SHOW_MIX_FETE);

    addBubble(layout, "composeBubble", "composeButton", {}, {Feeding});
    addBubble(layout, "mixBubble", "mixButton", {}, {Mixing});
    addBubble(layout, "summonBubble", "summonButton", {"callCardSpriteFree", "callCardLandFree"}, {Summon});
}

void HomeFriendButtonLayer::bind(Binder& layout)
{
    addButton(layout, "friendButton", Friends, "onFriendClick", ModuleNames::FRIEND,
              FriendNotifications::SHOW_FRIEND_LIST);
    addButton(layout, "nationButton", Nation, "onNationClick", openNation,
              {ModuleNames::NATION, NationNotifications::SHOW_SELECT_NATION});
    addButton(layout, "charaterButton", Character, "onCharacterClick", ModuleNames::CHARACTER,
              CharacterNotifications::SHOW_CHARACTER);
    addButton(layout, "recommendButton", Invitations, "onRecommendClick", ModuleNames::SYSTEM,
              SystemNotifications::SHOW_RECOMMEND_LAYER);
    addButton(layout, "gonghuiButton", Guild, "onClickGonghui", openGuild,
              {mvc::Facade::kCoreKey.data(), NetNotifications::GUILD_STATUS_ACK});
    addButton(layout, "chatButton", None, "onClickLiaotian", ModuleNames::CHAT, ChatNotifications::SHOW_CHAT);

    addBubble(layout, "friendHintBubble", "friendButton", {"friendInvite", "friendChatRecord", "offlineFriendChat"},
              {Friends});
    addBubble(layout, "chatHintBubble", "chatButton", {}, {Chat});
    addBubble(layout, "recommendBubble", "recommendButton",
              {"SR_INVITE_STATUS", "SR_INVITER_REWARD_COUNT", "SR_INVITEE_REWARD_COUNT"}, {Invitations});
    addBubble(layout, "nationBubble", "nationButton", {"nationNew"}, {Nation});
    addBubble(layout, "characterBubble", "charaterButton", {}, {Character, Training, LeaderSkills, ElementKalpa});
    addBubble(layout, "ndGuildHintBubble", "gonghuiButton",
              {"GUILD_NEWS", "GUILD_APPROVE", "GUILD_DUNGEON", "GUILD_CHAT"});
}

void HomeFriendButtonLayer::onLoaded()
{
    constexpr int kZoneWithoutInvitations = 951;
    HomePanel::onLoaded();
    if (proxy<LoginProxy>().selectedZoneId() == kZoneWithoutInvitations)
        putGuildInPlaceOfInvitations();
}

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

void HomeMoreButtonLayer::bind(Binder& layout)
{
    addButton(layout, "goodsButton", BagAndMall, "onItemClick", ModuleNames::HOME, HomeNotifications::SHOW_ITEMlIST);
    addButton(layout, "rewardButton", RewardCentre, "onPrizeClick", ModuleNames::SYSTEM,
              SystemNotifications::SHOW_PRIZE_LIST);
    addButton(layout, "mailButton", Mail, "onMailClick", ModuleNames::SYSTEM, SystemNotifications::SHOW_MAIL_LAYER);
    addButton(layout, "begCardButton", BoxLottery, "onClickMarket", ModuleNames::MARKET,
              MarketNotifications::SHOW_MARKET);
    addButton(layout, "settingButton", Settings, "onClickShezhi", ModuleNames::SETTINGS,
              SettingsNotifications::SHOW_SETTINGS);
    addButton(layout, "activityButton", None, "onActivityClick",
              [] { ScreenLink::open(ModuleNames::ACTIVE, ActiveNotifications::SHOW_ACTIVE_LAYER); },
              {ModuleNames::ACTIVE, ActiveNotifications::SHOW_ACTIVE_LAYER});

    addBubble(layout, "mailBubble", "mailButton", {"mailNew", "mailBrNew"});
    addBubble(layout, "prizeBubble", "rewardButton", {"dayilySigninNew", "prizeActiveNew", "prizeGrowthNew"},
              {RewardCentre, SignIn});
    addBubble(layout, "storeBubble", "goodsButton", {"mallNew"}, {BagAndMall});
    addBubble(layout, "activeBubble", "activityButton",
              {"activeBathNew", "activeBossNew", "activeNffAvaiable", "activeGuildFightAvaiable",
               "activeNationFightAvaiable"});
    addBubble(layout, "betBubble", "begCardButton", {}, {BoxLottery, SecondBoxLottery});
}
