/*
 * Turns taps on the five buttons of the bar into notifications and shows which panel is chosen.
 * The choice comes back through switchButton, which moves the turning flag and lights the button's
 * highlights; until then onEnter leaves them dark. The four hint bubbles are told once, at load,
 * which hints and features to watch. Buttons, places and highlights are tied together by layout
 * tags counted from the value of antherNode.
 */
#include "Home/View/HomeButtonLayer.h"

#include "Cinematic/Model/CinematicVO.h"
#include "Common/UI/HintBubble.h"
#include "Home/HomeNotifications.h"
#include "Home/View/HomePanels.h"
#include "Main/Game.h"
#include "Main/Model/PlayerProxy.h"
#include "Market/MarketNotifications.h"
#include "Nation/Model/NationProxy.h"
#include "Quest/Model/QuestProxy.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"

using namespace engine;

namespace {

constexpr int kButtonCount = 5;
// A tag is its base plus the panel's value: Card is 2, so its place has tag 13 and its highlights
// 23 and 33. Reordering antherNode or changing the number of buttons needs the same change in the
// layout.
constexpr int kFirstPlaceTag = 11;
constexpr std::array kFirstHighlightTags{21, 31};

void announce(const char* click)
{
    mvc::send(ModuleNames::HOME, click);
    reportGuidedTouch();
}

void cardBtnClick()
{
    mvc::send(ModuleNames::HOME, HomeButtonNotifications::CARD_BUTTON_CLICKED);
    mvc::send(ModuleNames::MARKET, MarketNotifications::REQUEST_MISSING_GROUPS);
    reportGuidedTouch();
}

} // namespace

void HomeButtonLayer::bind(Binder& layout)
{
    layout.member("selectFlag", m_selectFlag);
    layout.member("questBubble", m_questBubble);
    layout.member("cardBubble", m_cardBubble);
    layout.member("hintBubble", m_friendBubble);
    layout.member("moreBubble", m_moreBubble);
    layout.selector("homeBtnClick", [] { announce(HomeButtonNotifications::HOME_BUTTON_CLICKED); });
    layout.selector("questBtnClick", &HomeButtonLayer::questBtnClick);
    layout.selector("cardBtnClick", cardBtnClick);
    layout.selector("friendBtnClick", [] { announce(HomeButtonNotifications::FRIEND_BUTTON_CLICKED); });
    layout.selector("moreBtnClick", [] { announce(HomeButtonNotifications::MORE_BUTTON_CLICKED); });
}

void HomeButtonLayer::onLoaded()
{
    using enum FeatureKey;
    // A tab does not point to what its panel keeps behind a tile that is not open yet.
    const HomePanel::Marks closed = HomePanel::marksOfClosedTiles();
    // Takes the marks of closed tiles out of both lists before the bubble gets them. The set is
    // held by reference, so this lambda must not outlive onLoaded.
    const auto watch = [&closed](HintBubble& bubble, HintProxy::Names hints, std::vector<FeatureKey> features) {
        std::erase_if(hints, [&](const std::string& hint) { return closed.hints.contains(hint); });
        std::erase_if(features, [&](FeatureKey feature) { return closed.features.contains(feature); });
        bubble.addHintKeys(std::move(hints));
        bubble.addFeatureKeys(std::move(features));
    };
    watch(*m_questBubble, {"baalNew", "baalRewardNew", "sweepStop"}, {Arena, EliteCampaign, Equipment});
    watch(*m_cardBubble, {"callCardSpriteFree", "callCardLandFree"}, {Feeding, Summon, Mixing});
    watch(*m_friendBubble,
          {"friendInvite", "friendChatRecord", "worldChatNew", "nationNew", "offlineFriendChat", "srInviteeLoginReward",
           "SR_INVITE_STATUS", "SR_INVITER_REWARD_COUNT", "SR_INVITEE_REWARD_COUNT", "GUILD_NEWS", "GUILD_APPROVE",
           "GUILD_DUNGEON", "GUILD_CHAT"},
          {Friends, Character, Training, LeaderSkills, ElementKalpa, Nation, Chat, Invitations});
    watch(*m_moreBubble,
          {"mailNew", "mailBrNew", "dayilySigninNew", "prizeActiveNew", "prizeGrowthNew", "activeBathNew",
           "activeBossNew", "mallNew", "activeNffAvaiable", "activeGuildFightAvaiable", "activeNationFightAvaiable"},
          {BagAndMall, RewardCentre, BoxLottery, SignIn});

    m_selectFlag->runAction(act::forever(act::rotateBy(2, 180)));
}

void HomeButtonLayer::onEnter()
{
    Layer::onEnter();
    // An empty choice equals no panel, so every highlight goes dark until switchButton names one.
    showHighlights(std::nullopt);
    const auto& nation = proxy<NationProxy>();
    // Welfare that can still be collected today raises "nationNew", a hint that onLoaded gives to
    // m_friendBubble unless a closed tile keeps it.
    if (NationProxy::isNation(nation.m_nationType) && nation.canGetWelfareToday())
        proxy<HintProxy>().updateHint("nationNew", 1);
}

void HomeButtonLayer::switchButton(antherNode panel)
{
    showHighlights(panel);
    // Only x changes, so the flag keeps its height from the layout. If no node has the tag, the
    // flag stays where it was.
    if (const Node* place = childByTag(kFirstPlaceTag + static_cast<int>(panel)))
        m_selectFlag->setPositionX(place->position().x);
    // At level 1 the flag is hidden, though the highlights still show the choice.
    m_selectFlag->setVisible(playerLevel() > 1);
}

void HomeButtonLayer::showHighlights(std::optional<antherNode> chosen)
{
    // Visits all the buttons, not just the chosen one, so that the one lit before goes dark. A
    // highlight that the layout lacks is skipped.
    for (int button = 0; button < kButtonCount; ++button)
        for (const int firstTag : kFirstHighlightTags)
            if (Node* highlight = childByTag(firstTag + button))
                highlight->setVisible(chosen == antherNode{button});
}

void HomeButtonLayer::questBtnClick()
{
    mvc::send(ModuleNames::HOME, HomeButtonNotifications::QUEST_BUTTON_CLICKED);
    // After a login in mid-sweep, all that is known is that one runs.
    if (const auto& quest = proxy<QuestProxy>(); quest.m_isSweeping && quest.m_sweepTotal == 0)
        Sweep::requestFullReport();
    reportGuidedTouch();
}
