#pragma once

#include "mvc/Roles.h"

/// Asks for all that the login's reply does not bring, a few requests at a time so that none has to wait long.
/// A body of true stops that.
class InitFurnaceCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;

private:
    void _sendRequest();

    std::size_t m_step = 0;
};
