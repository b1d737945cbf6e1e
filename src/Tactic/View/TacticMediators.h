#pragma once

#include "mvc/Roles.h"

class CardListLayer;
class DominanceLayer;
class PopupLayer;
class ReforcementListLayer;
class TacticFurnaceLayer;
class TacticView;

/// The formation screen. It shows a swap at once, and takes it back if the server refuses or stays silent.
class TacticUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "TacticUIMediator";

    TacticUIMediator();
    bool isOpen() const { return m_view.get() != nullptr; }

private:
    void show(const mvc::Notification& notification);
    void refresh(const mvc::Notification& notification);
    void selectSlot(const mvc::Notification& notification);
    void _exchangeCards();
    void onTeamReply();
    void onSwapTimeOut();
    void onReinforcementsListed();
    void onReinforcementDropped(const mvc::Notification& notification);
    void onReinforcementRemoved();

    engine::Weak<TacticView> m_view;
};

/// The list from which a card is picked for the selected team slot.
class TacticSelectUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "TacticSelectUIMediator";

    TacticSelectUIMediator();

private:
    void show();
    void pickFirst();
    void onButton(std::string_view button);
    void confirm();
    void endWait();
    void onTimeOut();

    engine::Weak<CardListLayer> m_list;
    /// Covers the list while the reply is awaited.
    engine::Weak<PopupLayer> m_shield;
};

class TacticFurnaceUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "TacticFurnaceUIMediator";

    TacticFurnaceUIMediator();

private:
    void show(const mvc::Notification& notification);
    void changeCard();

    engine::Weak<TacticFurnaceLayer> m_layer;
};

/// The list from which a card is picked for a cheer slot.
class FurnaceSelectUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "FurnaceSelectUIMediator";

    FurnaceSelectUIMediator();

private:
    void show();
    void onButton(std::string_view button);

    engine::Weak<CardListLayer> m_list;
};

class DominanceUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "DominanceUIMediator";

    DominanceUIMediator();

private:
    void show();
    void refresh();
    void changeSkill(const mvc::Notification& notification);

    engine::Weak<DominanceLayer> m_layer;
};

class ReinforcementMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "ReinforcementMediator";

    ReinforcementMediator();

private:
    void show();
    void refresh();

    engine::Weak<ReforcementListLayer> m_layer;
};
