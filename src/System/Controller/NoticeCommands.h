#pragma once

#include "mvc/Roles.h"

/// Starts the download of the notice, once a run: the home screen asks while it is neither loaded nor loading.
class LoadNoticeDataCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

/// The list is read: fetches its pictures, and opens the notice when the moment comes. The steps are the proxy's,
/// since this command lives for one call.
class ShowNoticeCMD : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};
