#pragma once

#include "mvc/Roles.h"

class CharacterLayer;
class DressLayer;

/// Opens the character screen and the outfit screen, and tells them what the server has said.
class CharacterMediator : public mvc::Mediator {
public:
    static constexpr const char* NAME = "CharacterMediator";

    CharacterMediator();

private:
    void showCharacter(const mvc::Notification& notification);
    void _showDressLayer();

    engine::Weak<CharacterLayer> m_layer;
    engine::Weak<DressLayer> m_dressLayer;
};
