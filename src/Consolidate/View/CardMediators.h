#pragma once

// The mediators of the screens that show one card.

#include "Common/UI/MessageBoxConf.h"
#include "Common/UI/SpendGuard.h"
#include "Consolidate/Model/CardRules.h"
#include "engine/base/Signal.h"
#include "mvc/Roles.h"
#include "proto/Codes.h"

class CardElementInfoLayer;
class CardInfoDataLayer;
class CardProfInfoLayer;
class CardSkillInfoLayer;
class ConsolidataLayer;
class UpgradeSelectLayer;
namespace engine {
class Scene;
}

/// Runs the feeding screen, and opens the card information screen.
class ConsolidataUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "Mediator";

    ConsolidataUIMediator();
    ~ConsolidataUIMediator() override;

    /// A new page each time.
    static engine::Ref<CardInfoDataLayer> getCardInfoDataLayer();
    /// Each panel is read once and kept. Null if its layout cannot be read.
    CardSkillInfoLayer* getCardSkillInfoLayer();
    CardProfInfoLayer* getCardProflInfoLayer();
    CardElementInfoLayer* getCardElementInfoLayer();

    /// Switches all card information pages on stage at once: to the large view or back, and whether animated.
    engine::Signal<bool, bool> m_changeModeSignal;

private:
    void _showBeforeLayer();
    void _showCardInfo();
    void _onConfirmConsolidataHandler();
    void _onWarinningSelectHandler(MessageBoxButton button);
    void feed();

    engine::Weak<ConsolidataLayer> m_screen;
    engine::Ref<CardSkillInfoLayer> m_skillPanel;
    engine::Ref<CardProfInfoLayer> m_professionPanel;
    engine::Ref<CardElementInfoLayer> m_elementPanel;
};

/// Runs the evolution screen. A body of "showUpgradeSelect" that is true opens it on the soul chips' tab.
class UpgradeUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "UpgradeUIMediator";

    UpgradeUIMediator();

private:
    void _showUpgradeSelectLayer(const mvc::Notification& notification);
    void _upgradeClickHandler(const mvc::Notification& notification);

    engine::Weak<UpgradeSelectLayer> m_screen;
    SpendGuard m_evolving;
};

/// Shows the summary of any card, and keeps the scene that it was opened from in order to return to it.
class SimpleCardInfoUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SimpleCardInfoUIMediator";

    SimpleCardInfoUIMediator();
    ~SimpleCardInfoUIMediator() override;

private:
    void _showSimpleCardInfo(const mvc::Notification& notification);
    void _closeSimpleCardInfo();

    engine::Ref<engine::Scene> m_savedScene;
};
