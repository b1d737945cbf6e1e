#pragma once

#include "engine/widget/Control.h"

#include <array>

namespace engine {

class Label;
class NineSlice;
class Sprite;

/// What all buttons share. The game sets it at start-up.
struct ButtonSettings {
    /// A picture one row high that maps each channel of a pressed button, from 0 on the left to 255 on the right.
    /// Without it a pressed button is plainly brightened.
    std::string highlightTexture;
    /// The sound file of a click; empty for none.
    std::string clickSound;
    bool soundEnabled = true;
};

/// A control with a stretched background and a title:
///
///     button->clicked.connect(this, &Shop::onBuyClick);
///
/// A state without a background, title or title colour of its own uses the normal one. Pressed, the button zooms,
/// and brightens if it has no background for that; disabled, it turns grey. Its size is setContentSize(), and
/// until that is called the size of its first background.
class Button : public Control {
public:
    /// The tag of the zoom's action: a subclass that zooms in its own way runs its action under it.
    static constexpr int kZoomActionTag = static_cast<int>(0xCCCB0001);

    Button();
    ~Button() override;

    /// A button of the picture's size.
    static Ref<Button> create(std::string_view backgroundFile, std::string_view title = {});
    static ButtonSettings& settings();
    /// Has the program of a pressed button, as the settings make it, compiled now if GL has started, and else as it
    /// starts. The software driver takes milliseconds over it, which the first press would otherwise spend; with GL
    /// started, it also has the driver build its code for drawing with it. That code is the context's, so whoever
    /// makes a new context after the game has started calls this again.
    static void prepareHighlight();

    /// Null takes the state's background away.
    void setBackground(NineSlice* background, ControlState state = ControlState::Normal);
    void setBackground(std::string_view file, ControlState state = ControlState::Normal);
    /// The state's own background, or null.
    NineSlice* background(ControlState state = ControlState::Normal) const;

    /// The title of the normal state.
    const std::string& title() const;
    void setTitle(std::string_view title, ControlState state = ControlState::Normal);
    void setTitleColor(Color color, ControlState state = ControlState::Normal);
    /// For the title's font and shadow. The button sets its text, colour and place.
    Label* titleLabel() const { return m_title; }

    /// A picture behind the button's centre that shows while it is highlighted.
    void setGlowImage(std::string_view file);
    bool zoomsOnTouch() const { return m_zoomsOnTouch; }
    void setZoomOnTouch(bool zooms) { m_zoomsOnTouch = zooms; }
    void setGreyWhenDisabled(bool grey);
    /// Replaces the shared click sound; empty for none.
    void setClickSound(std::string file) { m_clickSound = std::move(file); }

    void setContentSize(Size size) override;
    void onExit() override;

protected:
    void onStateChanged() override;
    void onClicked() override;
    /// Grows the button by a tenth of the scale that it has, or takes it back there.
    virtual void zoom(bool in);

private:
    struct Look {
        Ref<NineSlice> background;
        std::optional<std::string> title;
        std::optional<Color> titleColor;
    };

    Look& look(ControlState state) { return m_looks[static_cast<std::size_t>(state)]; }
    void arrangeParts();
    void showLook();

    std::array<Look, 3> m_looks;
    Ref<Label> m_title;
    Ref<Sprite> m_glow;
    std::optional<std::string> m_clickSound;
    std::optional<Vec2> m_restScale; ///< Set from the start of a zoom until it is undone.
    bool m_zoomed = false;
    bool m_zoomsOnTouch = true;
    bool m_greyWhenDisabled = true;
};

} // namespace engine
