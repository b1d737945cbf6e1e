#pragma once

#include "Common/UI/GameScreen.h"

class DTCursorTextField;
class HintBubble;
class InputDisplayRichLabel;
namespace engine {
class Button;
}

/// The guild's home: its name, level and slogan, which an officer with the right edits in place, and the ways to the
/// members, applicants, news, dungeon, shop, chat and the other guilds.
class GuildMainLayer : public GameScreen {
public:
    static constexpr const char* kLayout = "guild_main.ccbi";
    /// The slogan's room in the model, less its end.
    static constexpr std::size_t kMostSloganBytes = 127;

    static engine::Ref<GuildMainLayer> create();
    void refreshUI();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    void goBack() override;
    void navigate() override { goBack(); }

    void makeSloganEntry();
    void onSloganInput(const std::string& piece);
    /// The hint shows only while the slogan is empty.
    void showSloganHint();
    void onSloganModify();
    void openGuildHall();
    void openApplicants();
    void openNews();
    void openDungeon();
    void openOtherGuilds();
    void openShop();
    void openChat();

    engine::Ref<engine::Button> m_shopButton, m_approveButton, m_newsButton, m_dungeonButton, m_otherGuildButton,
        m_hallButton, m_chatButton, m_sloganButton, m_backButton, m_homeButton;
    engine::Ref<engine::Node> m_cloud, m_cloudBottom, m_cloudClip;
    engine::Ref<engine::Label> m_sloganLabel, m_levelLabel, m_nameLabel;
    engine::Ref<HintBubble> m_newsBubble, m_approveBubble, m_dungeonBubble, m_chatBubble;
    engine::Ref<DTCursorTextField> m_sloganEntry;
    engine::Ref<InputDisplayRichLabel> m_sloganDisplay;
};
