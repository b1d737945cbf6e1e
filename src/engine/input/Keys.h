#pragma once

#include "engine/base/Singleton.h"
#include "engine/input/HandlerList.h"

namespace engine {

enum class Key { Back, Menu };

/// Hears the device's keys. The implementing class must also be an `Object`; every `Layer` is both.
class KeyHandler {
public:
    virtual void onBackKey() {}
    virtual void onMenuKey() {}

protected:
    ~KeyHandler() = default;
};

/// Gives a key to every handler, the oldest first: a popup does not hide it from the screen below. A handler added
/// during a press waits for the next one.
class KeyDispatcher : public Singleton<KeyDispatcher> {
public:
    void add(KeyHandler* handler) { m_handlers.add(handler); }
    void remove(const KeyHandler* handler) { m_handlers.remove(handler); }

    void press(Key key)
    {
        m_handlers.forEach(
            [key](KeyHandler& handler) { key == Key::Back ? handler.onBackKey() : handler.onMenuKey(); });
    }

private:
    HandlerList<KeyHandler> m_handlers;
};

} // namespace engine
