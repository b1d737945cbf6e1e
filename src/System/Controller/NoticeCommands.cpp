/*
 * Passes the two notice notifications on to the proxy, whose load flags are set before its
 * download starts.
 */
#include "System/Controller/NoticeCommands.h"

#include "Main/Game.h"
#include "System/Model/NoticeProxy.h"

void LoadNoticeDataCMD::execute(const mvc::Notification&)
{
    auto& notices = proxy<NoticeProxy>();
    notices.m_isLoaded = false;
    notices.m_isLoading = true;
    notices.load();
}

void ShowNoticeCMD::execute(const mvc::Notification&)
{
    proxy<NoticeProxy>().loadPictures();
}
