#pragma once

#include "Update/Controller/HDUpdateManager.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

class CheckBox;

/// The panel in which the player switches the high-definition pack on, and starts and pauses its download.
/// It hides itself on a device that may not use the pack.
class LoadingHDAssetLayer : public engine::Layer {
public:
    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;

private:
    void followManager();
    void refreshState();
    void onHdChanged(bool enabled);

    engine::Ref<engine::Button> m_startButton;
    engine::Ref<engine::Button> m_pauseButton;
    engine::Ref<engine::Label> m_progressLabel;
    engine::Ref<engine::Node> m_loadingBar;
    engine::Ref<engine::Node> m_selectSprite;
    engine::Ref<engine::Label> m_errorMsgLabel;
    engine::Ref<CheckBox> m_checkBox;
    std::optional<update::HDUpdateState> m_shownState;
};
