#pragma once

#include "engine/scene/Layer.h"

#include <jni.h>

#include <string>

namespace engine {
class Label;
}

namespace shell {

/// A phone's payment sheet, which a payment service lays over the game: what it sells, for how much, and the choice
/// to pay or not. While it is up it takes every touch; a touch beside it is a no. The stand-in services of the Java
/// side show it through `com.morvask.quorvel.PaySheet` and hear the answer there. It draws into the overlay.
class PaySheet : public engine::Layer {
public:
    /// Gives the Java side its way to show the sheet, which stays with whoever made it.
    explicit PaySheet(JNIEnv* env);
    ~PaySheet() override;

    void offer(const std::string& item, const std::string& price);
    bool isShown() const { return m_isShown; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void layOut();
    void answer(bool paid);

    bool m_isShown = false;
    engine::Ref<engine::Node> m_panel, m_payButton, m_cancelButton;
    engine::Ref<engine::Label> m_item, m_price, m_payLabel;
};

} // namespace shell
