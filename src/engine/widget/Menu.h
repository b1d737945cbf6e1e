#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Layer.h"

namespace engine {

class Sprite;

/// Something to tap, anchored at its centre. It takes no touches itself: it works as a child of a Menu.
class MenuItem : public Node {
public:
    MenuItem();

    /// Hands over the item. A listener may remove the item, the menu or the whole screen.
    Signal<MenuItem*> clicked;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual void setHighlighted(bool /*highlighted*/) {}
    /// Does what a tap does.
    virtual void activate() { clicked.emit(this); }

    /// The name of the layout selector that the item calls, by which a play script finds it.
    const std::string& selectorName() const { return m_selectorName; }
    void setSelectorName(std::string name) { m_selectorName = std::move(name); }

private:
    std::string m_selectorName;
    bool m_enabled = true;
};

/// An item of the size of its picture, which may have another for while it is pressed.
class ImageMenuItem : public MenuItem {
public:
    ImageMenuItem() = default;
    explicit ImageMenuItem(std::string_view normalFile, std::string_view pressedFile = {});

    void setImages(std::string_view normalFile, std::string_view pressedFile = {});
    void setHighlighted(bool highlighted) override;

private:
    Ref<Sprite> addPicture(std::string_view file);

    Ref<Sprite> m_normal;
    Ref<Sprite> m_pressed;
};

/// Shows one of its entries, and turns to the next when tapped, before `clicked` tells of it.
class ToggleMenuItem : public MenuItem {
public:
    explicit ToggleMenuItem(std::vector<Ref<MenuItem>> entries);

    std::size_t selectedIndex() const { return m_selected; }
    /// An index beyond the entries is ignored.
    void setSelectedIndex(std::size_t index);

    void setHighlighted(bool highlighted) override;
    void activate() override;

private:
    std::vector<Ref<MenuItem>> m_entries;
    std::size_t m_selected = 0;
};

/// Gives taps to those of its children that are items; the finger may slide from one to another. It has no size, so
/// items are placed around its position. It swallows the touches that it takes, at priority -128.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    Menu();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onExit() override;

private:
    MenuItem* itemUnder(const Touch& touch) const;
    void highlight(MenuItem* item);
    void endPress();

    Weak<MenuItem> m_highlighted;
    std::optional<int> m_finger;
    bool m_enabled = true;
};

} // namespace engine
