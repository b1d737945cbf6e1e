#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct XmlStorage;

struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

/// An element of an XmlDocument, or nothing. Every call is safe on nothing and gives nothing, an empty text or the
/// fallback, so a path needs no checks on the way: `root.child("map").child("size").intAttribute("width")`.
/// Elements and the texts that they give are valid as long as their document lives.
class XmlElement {
public:
    XmlElement() = default;
    explicit operator bool() const { return m_node != nullptr; }

    std::string_view name() const;
    /// The first run of text or CDATA inside the element, with entities replaced.
    std::string_view text() const;
    /// Where the element starts in its file, counted from 1.
    int line() const;

    /// The first child, the next sibling, or all children: those of that name, or any if the name is empty.
    XmlElement child(std::string_view name = {}) const;
    XmlElement next(std::string_view name = {}) const;
    std::vector<XmlElement> children(std::string_view name = {}) const;

    bool has(std::string_view attribute) const;
    std::vector<XmlAttribute> attributes() const;

    /// The fallback stands in for an absent attribute only. Numbers are read as by toInt() and toFloat().
    std::string_view attribute(std::string_view name, std::string_view fallback = {}) const;
    std::string stringAttribute(std::string_view name, std::string_view fallback = {}) const;
    int intAttribute(std::string_view name, int fallback = 0) const;
    float floatAttribute(std::string_view name, float fallback = 0) const;
    /// True for "true" and for any number but 0.
    bool boolAttribute(std::string_view name, bool fallback = false) const;

private:
    friend struct XmlStorage;
    XmlElement(const void* node, const XmlStorage* storage) : m_node(node), m_storage(storage) {}

    const void* m_node = nullptr; ///< The parser's node, whose heavy header stays out of this one.
    const XmlStorage* m_storage = nullptr;
};

/// A parsed XML text. No input makes it throw or crash: a document that failed is false and has no root.
class XmlDocument {
public:
    /// An empty document.
    XmlDocument() = default;

    /// Logs nothing; see error().
    static XmlDocument parse(std::string text);
    /// Reads a file through the search paths, and logs one line if it is missing or damaged.
    static XmlDocument load(std::string_view fileName);

    explicit operator bool() const { return m_storage != nullptr; }
    /// Why parsing failed, such as "line 3: expected >".
    const std::string& error() const { return m_error; }

    /// The first top-level element: of that name, or any if the name is empty.
    XmlElement root(std::string_view name = {}) const&;
    XmlElement root(std::string_view name = {}) const&& = delete;

private:
    std::shared_ptr<const XmlStorage> m_storage;
    std::string m_error;
};

} // namespace engine
