#pragma once

#include "Common/UI/GameScreen.h"
#include "Main/Model/PageStackManager.h"
#include "engine/widget/Button.h"

class CardLayer;
class EnergyCountDownLayer;
class LevelButton;

/// The largest picture of a map that takes its place in the renderer's atlas as it shows: the sheet of level marks and
/// the rays do, but not the art of a card, which a loot card shows at a sixth of its size and which would take a third
/// of a page of the atlas.
constexpr long kMostPixelsPlacedAhead = 400L * 400;

/// Lets a level's reward card grow from where it was touched to the middle of the screen, and shrink back.
class EnlargeCardAnimation : public engine::Node {
public:
    bool init() override;

    void show(int templateId, engine::Vec2 fromWorld);
    /// Does nothing unless the card is up or on its way there.
    void reduce(std::function<void()> whenGone);

private:
    void glide(float seconds, engine::Vec2 place, float scale, std::function<void()> done);

    engine::Ref<CardLayer> m_card;
    engine::Vec2 m_origin;
    bool m_isShown = false;
};

/// What the screens of both campaigns have around their map of levels: the energy, the panel that slides over it for
/// the selected level, the enlarged reward card, and the ways to feeding and to the formation.
class LevelMapScreen : public GameScreen {
public:
    void refreshEnergy();
    void enlargeCard(LevelButton& button);
    void reduceCard();
    void popdownInfoPanel();

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

protected:
    static constexpr float kSlideSeconds = 0.3f;

    /// `page` opens this screen again.
    explicit LevelMapScreen(PageReturnData page) : m_page(std::move(page)) {}

    void goBack() override;
    void navigate() override;
    void pushReturnPage() const { PageStackManager::instance().pushPage(m_page); }
    /// Shows the map where "listRect" is.
    void addMap(engine::Node* scrollView);
    void popupInfoPanel(engine::Node* panel);

    engine::Ref<engine::Node> m_listRect;
    engine::Ref<engine::Button> m_backBtn, m_changeBtn, m_consolidateBtn, m_buzhenBtn, m_helpBtn, m_fightBtn;

private:
    void leaveFor(std::string_view module, std::string_view notification);
    void slidePanel(bool in);

    PageReturnData m_page;
    engine::Ref<EnergyCountDownLayer> m_energy;
    engine::Ref<engine::Node> m_infoPanelPosNode, m_panel;
    /// A picture without transparency behind all the rest.
    engine::Ref<EnlargeCardAnimation> m_bigCard;
    engine::Weak<LevelButton> m_bigCardButton;
};
