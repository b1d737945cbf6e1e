#pragma once

#include "Common/KbrResLoader/ErrorText.h"
#include "mvc/Roles.h"

/// For a request that holds nothing up while it waits: a reply that does not come is only a floating line. Register it
/// under `timeOutOf<Request>()`, or the notification that names it.
class NoAnswerCMD : public mvc::Command {
public:
    void execute(const mvc::Notification&) override { floatErrorText(ErrorRow::kNoAnswer); }
};
