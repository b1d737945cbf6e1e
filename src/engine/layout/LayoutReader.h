// Builds a tree of nodes from a layout file. docs/adding-a-screen.md describes the format.
//
//     auto row = LayoutReader().add<CardRow, StateControlButton>().read<CardRow>("card_row.ccbi");
//
// The reader must know every class that the file names, those in included files too. An id or a selector belongs to
// the nearest enclosing object whose bind() asks for it, and failing that to the owner. When the whole tree stands,
// each object hears onLoaded(), children before parents.
#pragma once

#include "engine/layout/Binder.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

/// Makes the objects of a class that layouts name.
template <class T>
struct Loader {
    static Ref<Node> create() { return make<T>(); }
};

class LayoutReader {
public:
    using Factory = Ref<Node> (*)();
    using TextSource = std::function<std::string(const std::string& key, const std::string& table)>;

    /// Says where texts written "@table.key" come from, for all readers.
    static void setTextSource(TextSource source);

    /// Registers classes under their own names, without namespace.
    template <class... Classes>
    LayoutReader& add()
    {
        (add(classNameOf(typeid(Classes)), Loader<Classes>{}), ...);
        return *this;
    }

    template <class T>
    LayoutReader& add(std::string className, Loader<T>)
    {
        m_loaders[std::move(className)] = &Loader<T>::create;
        return *this;
    }

    /// For looking at a layout without its classes: plain nodes stand in for them, and nothing need be bound.
    LayoutReader& withoutClasses();

    /// Finds the file on the search paths. Null, after a log line, if it is missing or damaged.
    /// `owner` takes the members and selectors that no class in the file asks for; none of its own is required.
    Ref<Node> read(std::string_view file, Node* owner = nullptr) const;

    /// Null also if the root is not a T.
    template <class T>
    Ref<T> read(std::string_view file, Node* owner = nullptr) const
    {
        const Ref<Node> root = read(file, owner);
        T* typed = dynamic_cast<T*>(root.get());
        if (root && !typed)
            reportWrongRoot(file, typeid(T));
        return typed;
    }

private:
    friend class LayoutBuilder;

    static std::string classNameOf(const std::type_info& type);
    static void reportWrongRoot(std::string_view file, const std::type_info& wanted);

    std::map<std::string, Factory, std::less<>> m_loaders;
    bool m_withoutClasses = false;
};

} // namespace engine
