#include "Update/View/LoadingHDAssetLayer.h"

#include "Common/UI/CheckBox.h"
#include "Main/Game.h"
#include "Update/Model/UpdateProxy.h"
#include "engine/layout/Binder.h"

using namespace engine;
using update::HDUpdateManager;
using State = update::HDUpdateState;

namespace {

constexpr float kPollInterval = 0.3f;
constexpr std::string_view kTable = "HDUpdate";

std::string messageFor(State state)
{
    switch (state) {
    case State::UpToDate:
    case State::Completed: return tr("HD_UPDATE_COMPLETED", kTable);
    case State::Failed: return tr("HD_DOWNLOAD_ITEM_FAILED", kTable);
    case State::Installing: return tr("HD_INSTALLING_ASSET", kTable);
    case State::InstallFailed: return tr("HD_INSTALL_ASSET_FAILED", kTable);
    default: return {};
    }
}

} // namespace

void LoadingHDAssetLayer::bind(Binder& layout)
{
    layout.member("startButton", m_startButton);
    layout.member("pauseButton", m_pauseButton);
    layout.member("progressLabel", m_progressLabel);
    layout.member("loadingBar", m_loadingBar);
    layout.member("selectSprite", m_selectSprite);
    layout.member("errorMsgLabel", m_errorMsgLabel);
    layout.selector("onStartLoad", [] { HDUpdateManager::instance().startDownloadHdAssets(); });
    layout.selector("onPauseLoad", [] { HDUpdateManager::instance().stopDownloadHdAssets(); });
}

void LoadingHDAssetLayer::onLoaded()
{
    m_checkBox = CheckBox::create("allinternal/common/DGG_UnChecked.png", "allinternal/common/DGG_Checked.png");
    m_checkBox->setPosition(m_selectSprite->position());
    m_checkBox->setChangeHandler(this, &LoadingHDAssetLayer::onHdChanged);
    m_selectSprite->parent()->addChild(m_checkBox);
    m_selectSprite->removeFromParent();
}

void LoadingHDAssetLayer::onEnter()
{
    Layer::onEnter();
    setVisible(UpdateProxy::equipSurportHD() && proxy<UpdateProxy>().isInited());
    followManager();
    schedule(&LoadingHDAssetLayer::followManager, kPollInterval);
}

void LoadingHDAssetLayer::followManager()
{
    if (m_shownState != HDUpdateManager::instance().state())
        refreshState();
    const int percent = proxy<UpdateProxy>().downloadedPercent();
    m_loadingBar->setScaleX(percent / 100.0f);
    m_progressLabel->setText(fmt::format("{}%", percent));
}

void LoadingHDAssetLayer::refreshState()
{
    HDUpdateManager& manager = HDUpdateManager::instance();
    const State state = manager.state();
    m_shownState = state;
    m_checkBox->setSelected(UpdateProxy::hdEnable());
    m_startButton->setVisible(!manager.isWorking());
    m_startButton->setEnabled(state != State::Initial && state != State::UpToDate && state != State::Completed);
    m_pauseButton->setVisible(manager.isWorking());
    m_pauseButton->setEnabled(state == State::Downloading);
    m_errorMsgLabel->setText(messageFor(state));
    if (state == State::Agreed)
        manager.startDownloadHdAssets();
}

void LoadingHDAssetLayer::onHdChanged(bool enabled)
{
    UpdateProxy::setHdEnable(enabled);
    if (HDUpdateManager::checkHDAvalible())
        floatMessage(tr("hdSetSuccess", kTable));
    else
        HDUpdateManager::instance().startCheckUpdate();
}
