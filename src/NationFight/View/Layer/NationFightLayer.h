#pragma once

#include "Common/Util/PicturePreload.h"
#include "NationFight/View/Component/GameMap.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"

#include <array>
#include <map>

namespace engine {
class Button;
class GradientLayer;
class Label;
class Sprite;
} // namespace engine
class ChatEditBoxInputBar;
class CountDownHelper;

/// The screen of the nation war: the map in a window, the buttons to join, watch, leave, locate the own unit and
/// manage the nation's members, the queue, the start, death and end-of-round countdowns, the own health, the last
/// four kills, the last five lines of the nation's chat and a bar to write to it.
///
/// Its state outlives it where it must: whether the player is on the field or queued lies in `NationFightProxy`,
/// the countdowns' stamps and flags in `PlayerProxy`, so a countdown running as the player leaves goes on at return.
class NationFightLayer : public engine::Layer, public GameMapDelegate, public GameMapDataSource {
public:
    static constexpr const char* kLayout = "nation_fight.ccbi";
    static constexpr engine::Size kViewSize{550, 720};
    static constexpr engine::Size kWorldSize{5500, 5500};
    static constexpr int kCountDownSeconds = 15;
    static constexpr int kKillRows = 4;
    static constexpr int kChatLines = 5;
    static constexpr std::size_t kChatLineBytes = 57;
    static constexpr float kFieldRadius = 2500;
    static constexpr int kWarButtonPriority = -9;
    static constexpr int kScreenPriority = -1;

    /// Marks the war screen open at once: the join that follows may be answered before the scene changes.
    static engine::Ref<NationFightLayer> Create();

    NationFightLayer();
    ~NationFightLayer() override;

    void showSelfPlace();
    void quitNationFight();
    void continueNationFight() {}
    void allParticipantMove();
    void setHp();
    /// Segment t of ten shows while the value is at least t.
    void setCardTotalHp(int value);
    void setAvatarHp(int value);
    void showBlink();
    void hideBlink();
    void updateJifen();
    void processQuitMessage();
    void countDown();
    void countDownDead();
    void clearMapShadow();
    void showPaidui(bool queued);
    void setPaiduiInfo(std::uint8_t size, std::uint8_t position);
    void kickPlayer();
    void showReceiveMessage();
    void getFightMessage();
    void showFightMessage();
    void showVisions();
    void hideVisions();

    GameMap* map() const { return m_map; }
    /// What the map of the screen before the ranking or kick list handed over, for the map that this one builds.
    void keepField(std::optional<KeptField> field) { m_keptField = std::move(field); }
    /// The nation's mark after a name in the kill feed: "(齐)" and the like; empty for no nation.
    static std::string nationMark(std::uint8_t nation);
    /// The killer's or victim's name in the feed, then its nation's mark. A name too long for its column at the feed's
    /// size is cut and marked as cut, as the other lists cut names, and keeps its mark, which tells apart players of
    /// one name.
    static void showFighter(engine::Label& label, const std::string& name, std::uint8_t nation);

    void gameMapClicked(GameMap* map, engine::Vec2 worldPosition) override;
    int countAliveUnits(GameMap*) override { return 1; }
    void aliveUnitAtIndex(GameMap* map, AliveUnit* unit, unsigned index) override;

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

private:
    /// The kill feed stands in a top corner of the map that no castle's text reaches as the view opens over the own
    /// castle: the left one, or else the right one.
    void placeKillFeed();
    /// The start countdown's box stands where the layout puts it, or else, nearest to that, where it hides none of the
    /// castles' texts as the view opens over the own castle, nor the kill feed: what gathers is the own castle.
    void placeGatherCountdown();
    /// A node's box in the map's own space.
    engine::Rect inMap(const engine::Node& node) const;
    void _onHomeClick();
    void _onChangeClick();
    void _onStartClick();
    void _onEndClick();
    void leaveNationFight(int button);
    void _onGuanliClick();
    void _onLocateClick();
    void _onInfoClick();
    void _onObserveClick();
    void _onStartChatClick();
    void _onEndChatClick();
    void _onSendClick();
    void _onVoiceClick();
    void _onKeyButtonClick();
    void _onRecorderClick();

    void showCountDown();
    void hideCountDown();
    void showCountDownDead();
    void hideCountDownDead();
    /// Members and Ranks, which a countdown's end shows, unless the nation's chat is open.
    void showWarButtonsUnlessChatting();
    /// The round's band: what is left of the round that runs, or, between two rounds, the time until the next begins.
    /// Left open, it goes on from the end of one round to the next and to its end.
    void countDownGameOver();
    void countDownGameOverComplete();
    void countNextRound();
    void nextRoundBegins();
    void countRound(const std::string& caption, std::int64_t seconds, void (NationFightLayer::*onEnd)());
    void showDeadMessage(std::uint64_t killer, std::uint64_t victim, int row);
    /// A recording that the finger lets go of, or that the screen leaves, is stopped and sent nowhere.
    void dropRecording();
    static void setGauge(engine::Node* gauge, int value);

    engine::Ref<GameMap> m_map;
    std::optional<KeptField> m_keptField; ///< Until the map is built.
    /// The map's ground, held from the screen's making: the change of scene that shows the screen comes before the
    /// map is built, and would otherwise forget the ground that the screen before had read for it.
    engine::Ref<engine::Texture> m_ground;
    /// The same for the own unit's pictures, which the map shows only once the player is on the field.
    std::vector<engine::Ref<engine::Texture>> m_ownUnitPictures;
    /// The marks of the own unit and its march, decoded on the worker while the player waits for the field.
    engine::Ref<PicturePreload> m_markerPictures;
    engine::Ref<CountDownHelper> m_startCountDown, m_deathCountDown, m_endCountDown;
    engine::Ref<ChatEditBoxInputBar> m_inputBar;
    int m_cancelState = 0;

    engine::Ref<engine::Sprite> m_cdKuang, m_cdKuangDead, m_hasStarted, m_notStarted;
    engine::Ref<engine::Label> m_countTimeLabel, m_countTimeLabelTip, m_countTimeLabelDead, m_countTimeLabelDeadTip;
    engine::Ref<engine::Button> m_clearCdButton, m_clearCdButtonDead;
    engine::Ref<engine::Button> m_startBtn, m_endBtn, m_guanliBtn, m_locateBtn, m_infoBtn, m_observeBtn;
    engine::Ref<engine::Label> m_paiduiTip, m_playerNum, m_countDownLabel, m_roundCaption;
    engine::Ref<engine::Node> m_cardTotalHp, m_avatarHp;
    engine::Ref<engine::Button> m_startChatBtn, m_endChatBtn, m_pressButton, m_sendButton, m_faceButton, m_voiceButton,
        m_buttonKey;
    engine::Ref<engine::Node> m_inputAreaNode, m_shadowNode;
    engine::Ref<engine::Label> m_inputBox, m_senderNameTips;
    engine::Ref<engine::Node> m_zhanBaoNode, m_messageNode;
    std::array<engine::Ref<engine::Node>, kKillRows> m_killRows;
    std::array<engine::Ref<engine::Label>, kKillRows> m_killers, m_victims;
    std::array<engine::Ref<engine::Node>, kChatLines> m_chatLines;
    std::array<engine::Ref<engine::Label>, kChatLines> m_chatNames, m_chatContents;
    std::array<engine::Ref<engine::Node>, kChatLines> m_chatNamePlates;
    engine::Ref<engine::Node> m_micNode, m_talkNode, m_cancelSendNode;
    engine::Ref<engine::GradientLayer> m_heimu;
    engine::Ref<engine::Label> m_title;
};
