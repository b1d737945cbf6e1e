/*
 * Turns touches into taps on items. The menu follows one finger from touch to release, highlights
 * the item under it, and activates that item if the finger lifts there; the items themselves only
 * show their state and emit `clicked`. endPress() is the common way out of a press, and clears
 * finger and highlight together.
 */
#include "engine/widget/Menu.h"

#include "engine/scene/Sprite.h"
#include "engine/widget/ScrollView.h"

#include <ranges>

namespace engine {

MenuItem::MenuItem()
{
    setAnchor({0.5, 0.5});
    setCascadeOpacity(true);
    setCascadeColor(true);
}

ImageMenuItem::ImageMenuItem(std::string_view normalFile, std::string_view pressedFile)
{
    setImages(normalFile, pressedFile);
}

void ImageMenuItem::setImages(std::string_view normalFile, std::string_view pressedFile)
{
    for (Sprite* old : {m_normal.get(), m_pressed.get()})
        if (old)
            old->removeFromParent();
    m_normal = addPicture(normalFile);
    // Without a pressed picture setHighlighted() does nothing, so the normal one stays in view.
    m_pressed = pressedFile.empty() ? nullptr : addPicture(pressedFile);
    setContentSize(m_normal->contentSize());
    // Hides the new pressed picture, which would otherwise show along with the normal one.
    setHighlighted(false);
}

void ImageMenuItem::setHighlighted(bool highlighted)
{
    if (m_pressed) {
        m_normal->setVisible(!highlighted);
        m_pressed->setVisible(highlighted);
    }
}

Ref<Sprite> ImageMenuItem::addPicture(std::string_view file)
{
    auto picture = Sprite::create(file);
    picture->setAnchor({0, 0});
    addChild(picture, -1);
    return picture;
}

ToggleMenuItem::ToggleMenuItem(std::vector<Ref<MenuItem>> entries) : m_entries(std::move(entries))
{
    // The entries are children of this item, not of the menu, whose search covers only its direct
    // children; so a tap goes to the toggle.
    for (const auto& entry : m_entries)
        addChild(entry);
    setSelectedIndex(0);
}

void ToggleMenuItem::setSelectedIndex(std::size_t index)
{
    // This also covers an empty list, for which the constructor's index 0 is already beyond the
    // end.
    if (index >= m_entries.size())
        return;
    m_selected = index;
    for (const auto& entry : m_entries)
        entry->setVisible(entry == m_entries[index]);
    setContentSize(m_entries[index]->contentSize());
    m_entries[index]->setPosition(contentSize().center());
}

void ToggleMenuItem::setHighlighted(bool highlighted)
{
    // Hidden entries are told too, so none comes into view with an outdated highlight.
    for (const auto& entry : m_entries)
        entry->setHighlighted(highlighted);
}

void ToggleMenuItem::activate()
{
    // Three entries go 0, 1, 2 and back to 0.
    setSelectedIndex(m_selected + 1 < m_entries.size() ? m_selected + 1 : 0);
    MenuItem::activate();
}

Menu::Menu()
{
    setContentSize({});
    setCascadeOpacity(true);
    setCascadeColor(true);
    enableTouches(kDefaultTouchPriority);
}

bool Menu::onTouchBegan(Touch& touch)
{
    MenuItem* item = itemUnder(touch);
    // While no finger is held, value_or() yields the touch's own id and the test passes; a second
    // finger differs and is refused.
    if (!item || m_finger.value_or(touch.id()) != touch.id())
        return false;
    m_finger = touch.id();
    highlight(item);
    return true;
}

void Menu::onTouchMoved(Touch& touch)
{
    if (m_finger != touch.id())
        return;
    if (isScrollGesture(*this, touch))
        endPress();
    else
        highlight(itemUnder(touch));
}

void Menu::onTouchEnded(Touch& touch)
{
    if (m_finger != touch.id())
        return;
    // Locked before endPress() clears the highlight, and held through activate(), whose listeners
    // may remove the item. Nothing of the menu is used after that call.
    const Ref<MenuItem> item = m_highlighted.lock();
    endPress();
    if (item && item.get() == itemUnder(touch))
        item->activate();
}

void Menu::onTouchCancelled(Touch& touch)
{
    if (m_finger == touch.id())
        endPress();
}

void Menu::onExit()
{
    // A finger still remembered here would make the menu refuse others when it is shown again.
    endPress();
    Layer::onExit();
}

MenuItem* Menu::itemUnder(const Touch& touch) const
{
    if (!m_enabled || !isInSightAt(*this, touch.location()))
        return nullptr;
    const auto& items = children();
    // Goes from the last child to the first, so of overlapping items the later one wins. Hidden
    // and disabled items are passed over in favour of those beneath.
    for (auto child = items.rbegin(); child != items.rend(); ++child) {
        auto* item = dynamic_cast<MenuItem*>(child->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch.location()))
            return item;
    }
    return nullptr;
}

void Menu::highlight(MenuItem* item)
{
    if (m_highlighted.get() == item)
        return;
    if (m_highlighted)
        m_highlighted->setHighlighted(false);
    m_highlighted = item;
    if (item)
        item->setHighlighted(true);
}

void Menu::endPress()
{
    m_finger.reset();
    highlight(nullptr);
}

} // namespace engine
