/*
 * Parses XML text in place and hands out light handles to its elements, where a step that finds
 * nothing gives an empty handle. XmlDocument::parse() moves the text into an XmlStorage, runs
 * rapidxml over it under a NestingGuard, and keeps the storage only if an element was found. An
 * XmlElement that is not empty holds two bare pointers, to a parser node and to that storage.
 * Names, values and line numbers all come from pointers into the one text, so it must neither move
 * nor change after parsing.
 */
#include "engine/io/Xml.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Numbers.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>

namespace engine {

using RawNode = rapidxml::xml_node<>;

// Must stay where it was built: `lineEnds` and the nodes of `document` point into `text`, and
// moving a short string would move its characters too.
struct XmlStorage {
    explicit XmlStorage(std::string source) : text(std::move(source))
    {
        // Noted now, because parsing in place overwrites some of them.
        for (auto at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            lineEnds.push_back(text.data() + at);
    }

    // Counts the line breaks before `place`, which must point into `text`. In "<a>\n<b/>" the
    // break is at offset 3 and the name b at offset 5, so one break precedes it and the line is 2.
    int lineOf(const char* place) const
    {
        return 1 + static_cast<int>(std::lower_bound(lineEnds.begin(), lineEnds.end(), place) - lineEnds.begin());
    }

    /// The first element of that name among `node` and its later siblings.
    XmlElement firstFrom(const RawNode* node, std::string_view name) const;
    static const RawNode* raw(const XmlElement& element) { return static_cast<const RawNode*>(element.m_node); }

    std::string text;
    std::vector<const char*> lineEnds;
    rapidxml::xml_document<> document;
};

namespace {

/// The parser recurses once per level of nesting and has no limit of its own, so a hostile file could overflow the
/// stack. It does ask for memory every few hundred elements, and that is where the stack is measured.
class NestingGuard {
public:
    // Must run before the document allocates anything, since rapidxml accepts an allocator only
    // while its pool is unused. Depth is measured from here, so the guard belongs right beside the
    // call that parses.
    explicit NestingGuard(XmlStorage& storage)
    {
        s_stackBase = stackPosition();
        s_text = storage.text.data();
        storage.document.set_allocator(&allocate, [](void* block) { ::operator delete(block); });
    }

private:
    static constexpr std::intptr_t kStackBudget = std::intptr_t{64} * 1024;

    static std::intptr_t stackPosition() { return reinterpret_cast<std::intptr_t>(__builtin_frame_address(0)); }

    static void* allocate(std::size_t size)
    {
        if (s_stackBase - stackPosition() > kStackBudget)
            throw rapidxml::parse_error("elements are nested too deeply", s_text);
        return ::operator new(size);
    }

    // The allocator is a plain function without state of its own, so the guard leaves its values
    // here, one set per thread.
    static inline thread_local std::intptr_t s_stackBase;
    static inline thread_local char* s_text;
};

std::string_view nameOf(const rapidxml::xml_base<>& item)
{
    return {item.name(), item.name_size()};
}

std::string_view valueOf(const rapidxml::xml_base<>& item)
{
    return {item.value(), item.value_size()};
}

const rapidxml::xml_attribute<>* findAttribute(const XmlElement& element, std::string_view name)
{
    // An empty name must not reach rapidxml, which takes a null name as any attribute and a size
    // of 0 as a request to measure the string.
    return element && !name.empty() ? XmlStorage::raw(element)->first_attribute(name.data(), name.size()) : nullptr;
}

} // namespace

XmlElement XmlStorage::firstFrom(const RawNode* node, std::string_view name) const
{
    for (; node; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_element && (name.empty() || nameOf(*node) == name))
            return {node, this};
    }
    return {};
}

std::string_view XmlElement::name() const
{
    return m_node ? nameOf(*XmlStorage::raw(*this)) : std::string_view();
}

std::string_view XmlElement::text() const
{
    // The child nodes are searched because rapidxml copies only plain text, not CDATA, into the
    // element's own value.
    for (auto* node = m_node ? XmlStorage::raw(*this)->first_node() : nullptr; node; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_data || node->type() == rapidxml::node_cdata)
            return valueOf(*node);
    }
    return {};
}

int XmlElement::line() const
{
    // The name still points into the source text, so its place gives the line. 0 means no element,
    // as real lines start at 1.
    return m_node ? m_storage->lineOf(name().data()) : 0;
}

XmlElement XmlElement::child(std::string_view name) const
{
    return m_node ? m_storage->firstFrom(XmlStorage::raw(*this)->first_node(), name) : XmlElement();
}

XmlElement XmlElement::next(std::string_view name) const
{
    return m_node ? m_storage->firstFrom(XmlStorage::raw(*this)->next_sibling(), name) : XmlElement();
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const
{
    std::vector<XmlElement> found;
    for (auto element = child(name); element; element = element.next(name))
        found.push_back(element);
    return found;
}

bool XmlElement::has(std::string_view attribute) const
{
    return findAttribute(*this, attribute) != nullptr;
}

std::vector<XmlAttribute> XmlElement::attributes() const
{
    std::vector<XmlAttribute> found;
    for (auto* item = m_node ? XmlStorage::raw(*this)->first_attribute() : nullptr; item; item = item->next_attribute())
        found.push_back({nameOf(*item), valueOf(*item)});
    return found;
}

std::string_view XmlElement::attribute(std::string_view name, std::string_view fallback) const
{
    const auto* found = findAttribute(*this, name);
    // The fallback is returned as the same view, so its characters must outlive the result;
    // stringAttribute() gives a copy instead.
    return found ? valueOf(*found) : fallback;
}

std::string XmlElement::stringAttribute(std::string_view name, std::string_view fallback) const
{
    return std::string(attribute(name, fallback));
}

int XmlElement::intAttribute(std::string_view name, int fallback) const
{
    const auto* found = findAttribute(*this, name);
    return found ? toInt(valueOf(*found)) : fallback;
}

float XmlElement::floatAttribute(std::string_view name, float fallback) const
{
    const auto* found = findAttribute(*this, name);
    return found ? toFloat(valueOf(*found)) : fallback;
}

bool XmlElement::boolAttribute(std::string_view name, bool fallback) const
{
    const auto* found = findAttribute(*this, name);
    return found ? toBool(valueOf(*found)) : fallback;
}

XmlDocument XmlDocument::parse(std::string text)
{
    XmlDocument result;
    auto storage = std::make_shared<XmlStorage>(std::move(text));
    try {
        const NestingGuard guard(*storage);
        storage->document.parse<rapidxml::parse_default>(storage->text.data());
        // Text with no element in it, such as an empty string, parses without an error, so it is
        // refused here.
        if (storage->firstFrom(storage->document.first_node(), {}))
            result.m_storage = std::move(storage);
        else
            result.m_error = "there is no element";
    } catch (const rapidxml::parse_error& error) {
        // `storage` is still held here, since it is moved away only after parsing has succeeded.
        result.m_error = fmt::format("line {}: {}", storage->lineOf(error.where<char>()), error.what());
    }
    return result;
}

XmlDocument XmlDocument::load(std::string_view fileName)
{
    auto text = FileSystem::instance().read(fileName);
    if (!text) {
        logMissing("file", fileName);
        XmlDocument missing;
        missing.m_error = "no such file";
        return missing;
    }
    auto document = parse(std::move(*text));
    if (!document)
        logError("{} is damaged: {}", fileName, document.error());
    return document;
}

// The element takes no share in the storage, so some copy of the document must outlive it. That is
// why the header deletes this call on a temporary.
XmlElement XmlDocument::root(std::string_view name) const&
{
    return m_storage ? m_storage->firstFrom(m_storage->document.first_node(), name) : XmlElement();
}

} // namespace engine
