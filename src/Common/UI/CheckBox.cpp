/*
 * Wraps one toggle item in a menu, with the unchecked picture at index 0 and the checked one at 1,
 * the order that isSelected and setSelected count on; a toggle plays a sound, then passes the new
 * state on.
 */
#include "Common/UI/CheckBox.h"

#include "Common/UI/QActions.h"
#include "Main/Game.h"

using namespace engine;

namespace {

constexpr std::string_view kClickSound = "205";

} // namespace

CheckBox::CheckBox(std::string_view uncheckedImage, std::string_view checkedImage, bool showUnchecked)
{
    const auto unchecked = make<ImageMenuItem>(uncheckedImage);
    if (!showUnchecked)
        QFadeIn::setOpacity(unchecked, 0);
    m_toggle = make<ToggleMenuItem>(std::vector<Ref<MenuItem>>{unchecked, make<ImageMenuItem>(checkedImage)});
    m_toggle->clicked.connect(this, &CheckBox::onToggled);
    addChild(m_toggle);
    setSwallowsTouches(false);
}

Ref<CheckBox> CheckBox::create(std::string_view uncheckedImage, std::string_view checkedImage, bool showUnchecked)
{
    return make<CheckBox>(uncheckedImage, checkedImage, showUnchecked);
}

void CheckBox::onToggled()
{
    playSound(kClickSound);
    // Calls a copy, so a handler may replace itself while it runs.
    if (const auto onChange = m_onChange)
        onChange(isSelected(), this);
}
