#include "Update/View/UpdateUIMediator.h"

#include "Common/Util/Layouts.h"
#include "Login/View/PreloadLayers.h"
#include "Main/Game.h"
#include "Update/Controller/UpdateManager.h"
#include "Update/Model/UpdateProxy.h"
#include "Update/UpdateNotifications.h"
#include "Update/View/LoadingHDAssetLayer.h"
#include "Update/View/LoginPreloadLayer.h"

using namespace engine;

namespace {

Ref<Node> initialView()
{
    const auto view = readLayout<LoginPreloadBGLayer>("preload_mainPage_Bg.ccbi");
    if (view)
        view->showLogo();
    return view;
}

Ref<Node> progressView(bool isFullPack)
{
    const auto view = readLayout<LoginPreloadLayer, LoginPreloadBGLayer, RandomMessageLayer>("preload_mainPage.ccbi");
    if (view)
        view->setFullPackState(isFullPack);
    return view;
}

Ref<Node> hdView()
{
    return readLayout<Node, LoadingHDAssetLayer, LoginPreloadBGLayer, RandomMessageLayer>("preload_hd_assets.ccbi");
}

} // namespace

UpdateUIMediator::UpdateUIMediator()
{
    on(UpdateNotifications::INIT_UPDATE, [](auto&) { update::UpdateManager::instance().start(); });
    on(UpdateNotifications::UPDATE_STATE_CHANGED, &UpdateUIMediator::showView);
}

void UpdateUIMediator::showView()
{
    switch (proxy<UpdateProxy>().viewState()) {
    case UpdateViewState::Initial: return changeScene(initialView());
    case UpdateViewState::Downloading: return changeScene(progressView(false));
    case UpdateViewState::UnpackingFullPack: return changeScene(progressView(true));
    case UpdateViewState::DownloadingHd: return changeScene(hdView());
    }
}
