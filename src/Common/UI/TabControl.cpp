/*
 * Takes the buttons out of a group and keeps the selected one disabled. A click passes through
 * `onTabClick` to `select` and then out by `changed`; a call to `select` from code stops short of
 * the signal.
 */
#include "Common/UI/TabControl.h"

using namespace engine;

namespace {

constexpr int kTabTouchPriority = -1;

} // namespace

TabControl::TabControl(Node* group)
{
    setPosition(group->position());
    setAnchor(group->anchor());
    setAnchorIgnored(group->isAnchorIgnored());
    setContentSize(group->contentSize());

    const auto children = group->children();
    group->removeAllChildren(false);
    for (const Ref<Node>& child : children) {
        const auto tab = child.as<Button>();
        if (!tab)
            continue;
        // Disabled means selected here, so the tab must not look switched off.
        tab->setGreyWhenDisabled(false);
        tab->setTouchPriority(kTabTouchPriority);
        tab->clicked.connect(this, &TabControl::onTabClick);
        addChild(tab);
    }
}

void TabControl::select(int tag)
{
    m_selectedTag = tag;
    setSelcted(tag);
}

void TabControl::setSelcted(int tag)
{
    for (Node* child : children())
        if (auto* tab = dynamic_cast<Button*>(child))
            tab->setEnabled(tab->tag() != tag);
}

void TabControl::onTabClick(Control* tab)
{
    if (!m_enabled || tab->tag() == m_selectedTag)
        return;
    select(tab->tag());
    changed.emit(m_selectedTag);
}

void StateControlButton::setHighlighted(bool highlighted)
{
    // A disabled button refuses a new highlight but can still lose an old one. The signal goes out
    // in either case.
    if (isEnabled() || !highlighted)
        Button::setHighlighted(highlighted);
    stateChanged.emit();
}
