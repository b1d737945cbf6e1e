#pragma once

#include "Common/UI/PopupLayer.h"

class InputTextArea;
namespace engine {
class Label;
}

/// A game master's console. Every line goes to the server; "reset" and "setgp N" also set the tutorial's progress.
class GMPlaneLayer : public PopupLayer {
public:
    static engine::Ref<GMPlaneLayer> create();

    void addResult(int result);

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onExit() override;

private:
    void onClickEnter();
    void appendToLog(std::string_view text);

    engine::Ref<engine::Label> m_logLayer;
    engine::Ref<InputTextArea> m_inputLayer;
};
