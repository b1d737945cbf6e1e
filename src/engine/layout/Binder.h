// What a class expects of its layout file: the members to fill and the selectors to call.
//
//     void bind(engine::Binder& layout) override
//     {
//         layout.member("bar", m_bar);                       // <sprite id="bar"/>
//         layout.members("star{}", m_stars);                 // star1, star2... into a std::array
//         layout.optional().member("badge", m_badge);        // only some of the class's layouts have it
//         layout.selector("onOk", &Window::onOk);            // <button on="onOk"/>
//     }
//
// Whatever the class and the file do not agree on is reported with logMissing, and the member stays null.
// A subclass calls its base's bind() first; both may ask for the same name.
#pragma once

#include "engine/base/Object.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

/// The wishes of one object, as its bind() has stated them.
struct Bindings {
    struct Member {
        std::string name;
        std::function<bool(Node*)> assign; ///< False if the node is of another class.
        bool awaited;                      ///< Required, and not yet met in the file.
    };
    struct Selector {
        std::string name;
        std::function<void(Object* target, Node* sender)> call;
        bool awaited;
    };

    std::vector<Member> members;
    std::vector<Selector> selectors;
};

class Binder {
public:
    explicit Binder(Bindings& bindings) : m_bindings(bindings) {}

    /// A binder for names that the layout need not have.
    Binder optional() const
    {
        Binder lenient = *this;
        lenient.m_required = false;
        return lenient;
    }

    template <class T>
    void member(std::string_view name, Ref<T>& slot)
    {
        addMember(name, [&slot](Node* node) {
            slot = dynamic_cast<T*>(node);
            return slot.get() != nullptr;
        });
    }

    /// Numbered members: "{}" in the pattern counts up from `first`. Give a std::vector its size beforehand.
    template <class Slots>
    void members(std::string_view pattern, Slots& slots, int first = 1)
    {
        for (auto& slot : slots)
            member(numbered(pattern, first++), slot);
    }

    template <class T>
    void selector(std::string_view name, void (T::*handler)())
    {
        addSelector(name, [handler](Object* target, Node*) { (dynamic_cast<T*>(target)->*handler)(); });
    }

    /// A handler that is told the control that was used, or the node whose timeline called.
    template <class T, class Sender>
    void selector(std::string_view name, void (T::*handler)(Sender*))
    {
        addSelector(name, [handler](Object* target, Node* sender) {
            (dynamic_cast<T*>(target)->*handler)(dynamic_cast<Sender*>(sender));
        });
    }

    /// The handler may capture `this`: it is called only while the binding object lives.
    void selector(std::string_view name, std::function<void()> handler);

private:
    static std::string numbered(std::string_view pattern, int number);
    void addMember(std::string_view name, std::function<bool(Node*)> assign);
    void addSelector(std::string_view name, std::function<void(Object*, Node*)> call);

    Bindings& m_bindings;
    bool m_required = true;
};

} // namespace engine
