#pragma once

#include "engine/widget/Button.h"

/// Makes tabs of buttons. A button's tag is its tab's index, and the selected tab is the disabled button.
///
///     m_tabs = TabControl::create(m_tabGroup, this, &Shop::showTab);
///     m_tabGroup->parent()->addChild(m_tabs);
///     m_tabs->select(0);
class TabControl : public engine::Node {
public:
    static constexpr int kNoTab = -1;

    /// Takes over the group's place and its buttons. Its other children are dropped.
    explicit TabControl(engine::Node* group);

    /// `handler` is a method of `target` or a lambda, and takes the index of the tab that the player has picked.
    template <class T, class Handler>
    static engine::Ref<TabControl> create(engine::Node* group, T* target, Handler handler)
    {
        const auto tabs = engine::make<TabControl>(group);
        tabs->changed.connect(target, handler);
        return tabs;
    }

    engine::Signal<int> changed;

    /// Selects a tab and tells nobody.
    void select(int tag);
    /// Only shows a tab as selected: the one that was selected still ignores clicks.
    void setSelcted(int tag);
    /// While it is off, clicks change nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    void onTabClick(engine::Control* tab);

    int m_selectedTag = kNoTab;
    bool m_enabled = true;
};

/// A button that reports whenever it is pressed or let go.
class StateControlButton : public engine::Button {
public:
    engine::Signal<> stateChanged;

    void setHighlighted(bool highlighted) override;
};

/// The class by which layouts ask for a zoom that starts from the button's own scale, which every Button has.
class TControlButton : public engine::Button {};
