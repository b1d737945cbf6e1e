#pragma once

#include "mvc/Roles.h"

class CardListMixFeteLayer;
class MixFeteLayer;
class MixMainLayer;
enum class MixViewType;

/// Opens the mix and fete screens, and hands them their results; one whose screen has gone is not shown.
/// "showMixFete" with any body puts the chosen materials into the slots.
class MixCardUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "MixCardUIMediator";

    MixCardUIMediator();

private:
    void _showCardMixLayer(MixViewType view);
    void showFete(const mvc::Notification& notification);

    engine::Weak<MixMainLayer> m_mixLayer;
    engine::Weak<MixFeteLayer> m_feteLayer;
};

/// Lets the player choose the cards for a fete.
class SelectMixMaterialUIMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "SelectMixMaterialUIMediator";

    SelectMixMaterialUIMediator();

private:
    void _showCardList();
    void _onButtonClickHandler(std::string_view button);

    engine::Weak<CardListMixFeteLayer> m_list;
};
