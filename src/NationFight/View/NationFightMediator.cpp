#include "NationFight/View/NationFightMediator.h"

#include "Main/Game.h"
#include "NationFight/Model/NationFightProxy.h"
#include "NationFight/NationFightNotifications.h"
#include "NationFight/View/Component/GameMap.h"
#include "NationFight/View/Layer/NationFightLayer.h"
#include "NationFight/View/Layer/NationFightRankingLayer.h"
#include "NationFight/View/Layer/NationKickListLayer.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "net/service/NetRequest.h"

using namespace engine;
using Notify = NationFightNotifications;

NationFightMediator::NationFightMediator()
{
    on(Notify::SHOW_NATION_KICK_LIST_LAYER, &NationFightMediator::showKickList);
    on(Notify::EXIT_NATION_KICK_LIST_LAYER, [this](auto&) {
        m_kickList = nullptr;
        letGoIfTheWarLeft();
    });
    on(Notify::SHOW_NATION_FIGHT_LAYER, &NationFightMediator::showWar);
    on(Notify::NATION_FIGHT_LAYER_EXIT, [this](auto&) {
        // The screen that replaces the field is made before the field exits.
        if (const auto war = m_war.lock(); war && war->map() && (m_ranking.get() || m_kickList.get()))
            m_keptField = war->map()->giveField();
        m_war = nullptr;
        letGoIfTheWarLeft();
    });
    forward(Notify::ENTER_NATION_FIGHT, m_war, &NationFightLayer::showSelfPlace);
    forward(Notify::QUIT_NATION_FIGHT, m_war, &NationFightLayer::quitNationFight);
    forward(Notify::ALL_PARTICIPANT_MOVE, m_war, [](NationFightLayer& war) {
        war.allParticipantMove();
        war.setHp();
    });
    forward(Notify::CONTINUE_NATION_FIGHT, m_war, &NationFightLayer::continueNationFight);
    forward(Notify::SHOW_BLINK, m_war, &NationFightLayer::showBlink);
    forward(Notify::HIDE_BLINK, m_war, &NationFightLayer::hideBlink);
    forward(Notify::UPDATE_JIFEN, m_war, &NationFightLayer::updateJifen);
    forward(Notify::QUIT_NATION_FIGHT_MESSAGE, m_war, &NationFightLayer::processQuitMessage);
    forward(Notify::COUNT_DOWN, m_war, &NationFightLayer::countDown);
    forward(Notify::COUNT_DOWN_DEAD, m_war, &NationFightLayer::countDownDead);
    forward(Notify::REFRESH_MEMBER_UI, m_kickList, &NationKickListLayer::refreshUI);
    forward(Notify::REFRESH_MEMBER_LIST_UI, m_kickList, [](NationKickListLayer& list) {
        list.refreshTab();
        list.refreshUI();
    });
    forward(Notify::CLEAR_MAP_SHADOW, m_war, &NationFightLayer::clearMapShadow);
    on(Notify::SHOW_NATION_FIGHT_RANK_LAYER, &NationFightMediator::showRanking);
    forward(Notify::SHOW_NATION_SCORE, m_ranking, &NationFightRankingLayer::refreshListData);
    on(Notify::NATION_FIGHT_RANKING_LAYER_EXIT, [this](auto&) {
        m_ranking = nullptr;
        letGoIfTheWarLeft();
    });
    forward(Notify::NATION_FIGHT_PAIDUI, m_war,
            [](NationFightLayer& war) { war.showPaidui(proxy<NationFightProxy>().m_inQueue); });
    forward(Notify::SET_PAIDUI_INFO, m_war, [](NationFightLayer& war) {
        const auto& model = proxy<NationFightProxy>();
        war.setPaiduiInfo(model.m_queueSize, model.m_queuePos);
    });
    on(Notify::KICK_PLAYER, [this](auto&) {
        if (m_kickList.get())
            NetRequest::getNFMemberListReq();
        if (const auto war = m_war.lock())
            war->kickPlayer();
    });
    forward(Notify::SHOW_RECEIVE_MESSAGE, m_war, &NationFightLayer::showReceiveMessage);
    forward(Notify::GET_FIGHT_MESSAGE, m_war, &NationFightLayer::getFightMessage);
    forward(Notify::SHOW_FIGHT_MESSAGE, m_war, &NationFightLayer::showFightMessage);
    forward(Notify::SHOW_VISIONS, m_war, &NationFightLayer::showVisions);
    forward(Notify::HIDE_VISIONS, m_war, &NationFightLayer::hideVisions);
    // The war's screen is read in the frame that opens it, and a plate for each unit of its first state: both are
    // parsed on the worker as the game starts, and their fonts measure their characters there.
    prefetchLayout(NationFightLayer::kLayout);
    prefetchLayout(PlayerRole::kLayout);
}

void NationFightMediator::showWar()
{
    if (m_war.get())
        return;
    const auto screen = NationFightLayer::Create();
    m_war = screen;
    if (screen)
        screen->keepField(std::exchange(m_keptField, std::nullopt));
    // The field covers all that the screen before drew, and its ground alone takes some 15 MB: that screen's pictures
    // go as the war opens, and are read again on the way back.
    TextureCache::instance().forgetAllUnusedAtNextChange();
    // The field's pictures came in before the opening, which builds the map: the heap goes back in a frame after it.
    Director::instance().handBackMemoryAfterNextChange();
    changeScene(screen);
}

void NationFightMediator::letGoIfTheWarLeft()
{
    // The screen that replaces one of the war's is made before the one it replaces exits.
    if (!m_war.get() && !m_kickList.get() && !m_ranking.get()) {
        proxy<NationFightProxy>().m_visionDisc = nullptr;
        proxy<NationFightProxy>().m_mapPicturesAhead = nullptr;
        m_keptField.reset();
    }
}

void NationFightMediator::showKickList()
{
    if (m_kickList.get())
        return;
    const auto screen = NationKickListLayer::Create();
    m_kickList = screen;
    changeScene(screen);
}

void NationFightMediator::showRanking()
{
    if (m_ranking.get())
        return;
    const auto screen = NationFightRankingLayer::Create();
    m_ranking = screen;
    changeScene(screen);
}
