#pragma once

#include "engine/widget/Menu.h"

/// A check box of two pictures, centred on its position. It swallows no touch.
class CheckBox : public engine::Menu {
public:
    static constexpr std::string_view kUncheckedImage = "UI/common/check_off.png";
    static constexpr std::string_view kCheckedImage = "UI/common/check_on.png";

    CheckBox(std::string_view uncheckedImage, std::string_view checkedImage, bool showUnchecked);
    /// Without `showUnchecked`, only the checked picture is ever seen.
    static engine::Ref<CheckBox> create(std::string_view uncheckedImage = kUncheckedImage,
                                        std::string_view checkedImage = kCheckedImage, bool showUnchecked = true);

    /// `handler` is a method of `target` or a lambda, and takes the state that the player has chosen, with or without
    /// the check box after it. It replaces the one before.
    template <class T, class Handler>
    void setChangeHandler(T* target, Handler handler)
    {
        const auto call = engine::callback(target, handler);
        if constexpr (std::is_invocable_v<Handler, T*, bool> || std::is_invocable_v<Handler, bool>)
            m_onChange = [call](bool selected, CheckBox*) { call(selected); };
        else
            m_onChange = call;
    }

    bool isSelected() const { return m_toggle->selectedIndex() == 1; }
    /// Tells nobody.
    void setSelected(bool selected) { m_toggle->setSelectedIndex(selected ? 1 : 0); }

private:
    void onToggled();

    engine::Ref<engine::ToggleMenuItem> m_toggle;
    std::function<void(bool, CheckBox*)> m_onChange;
};
