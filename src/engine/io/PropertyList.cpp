/*
 * Turns the elements of an XML property list into a tree of Property values. fromXml() picks the
 * kind by the element's name and calls itself through readDictionary() and readArray() for what is
 * nested. The accessors return references into the tree, or to shared empty values, so a result
 * lives no longer than the Property it came from.
 */
#include "engine/io/PropertyList.h"

#include "engine/io/Numbers.h"
#include "engine/io/Xml.h"

namespace engine {
namespace {

Property::Dictionary readDictionary(const XmlElement& element)
{
    Property::Dictionary entries;
    for (auto key = element.child("key"); key; key = key.next("key")) {
        // A key directly followed by another key has no value and is left out. Of a repeated key
        // the last value counts.
        if (const auto value = key.next(); value && value.name() != "key")
            entries.insert_or_assign(std::string(key.text()), Property::fromXml(value));
    }
    return entries;
}

Property::Array readArray(const XmlElement& element)
{
    Property::Array items;
    // An element of unknown kind still takes a place as an empty item, so the later indexes hold.
    for (const auto& item : element.children())
        items.push_back(Property::fromXml(item));
    return items;
}

} // namespace

Property Property::load(std::string_view fileName)
{
    const auto document = XmlDocument::load(fileName);
    return fromXml(document.root());
}

Property Property::fromXml(const XmlElement& element)
{
    const auto kind = element.name();
    if (kind == "plist")
        return fromXml(element.child());

    Property property;
    if (kind == "dict")
        property.m_value = readDictionary(element);
    else if (kind == "array")
        property.m_value = readArray(element);
    else if (kind == "true" || kind == "false")
        property.m_value = std::string(kind);
    else if (kind == "string" || kind == "integer" || kind == "real")
        property.m_value = std::string(element.text());
    return property;
}

template <class Kind>
const Kind& Property::valueOrEmpty() const
{
    // Static, because a reference to it is returned.
    static const Kind empty;
    const auto* value = std::get_if<Kind>(&m_value);
    return value ? *value : empty;
}

const std::string& Property::string() const
{
    return valueOrEmpty<std::string>();
}

int Property::toInt() const
{
    return engine::toInt(string());
}

float Property::toFloat() const
{
    return engine::toFloat(string());
}

bool Property::toBool() const
{
    return engine::toBool(string());
}

const Property::Array& Property::items() const
{
    return valueOrEmpty<Array>();
}

const Property::Dictionary& Property::entries() const
{
    return valueOrEmpty<Dictionary>();
}

const Property& Property::operator[](std::string_view key) const
{
    // A missing key and a value that is no dictionary both end here, which lets lookups be
    // chained.
    static const Property nothing;
    const auto entry = entries().find(key);
    return entry != entries().end() ? entry->second : nothing;
}

} // namespace engine
