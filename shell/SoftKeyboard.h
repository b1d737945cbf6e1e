#pragma once

#include "engine/input/InputMethod.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

namespace shell {

/// A phone's soft keyboard. While a text field has the focus it covers the bottom of the window and takes the touches
/// that land on it; its return key, labelled as the field asks, types a line feed. The game hears of it as a phone
/// tells: first where the keyboard lies, then the window's full and visible heights. It draws into the overlay, so that
/// pictures show what it covers. Without a height it never comes, as with a hardware keyboard.
class SoftKeyboard : public engine::Layer {
public:
    SoftKeyboard();

    /// In points of the scene; 0 is none. A keyboard in sight changes its height at once.
    void setHeight(float points);
    float height() const { return m_height; }
    bool isShown() const { return m_isShown; }
    /// What the return key says now.
    const std::string& returnLabel() const;

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void onKeyboardRequested(bool wanted);
    void rise();
    void sink();
    /// Lays the keys out over the bottom of the window, and tells the game where they lie.
    void cover();
    void drawKeys();

    float m_height = 0;
    bool m_isShown = false;
    engine::Ref<engine::Node> m_returnKey;
    engine::Ref<engine::Label> m_returnLabel;
};

} // namespace shell
