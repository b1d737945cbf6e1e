/*
 * Opens a settings file, walks the elements below its root and hands each to the caller's function
 * as a record, whose fields are looked up by child name when asked for and converted from their
 * text.
 */
#include "Common/Data/SettingReader.h"

#include "Common/Util/XMLParser.h"
#include "engine/io/Numbers.h"

std::string SettingRecord::text(std::string_view field) const
{
    return std::string(element.child(field).text());
}

int SettingRecord::number(std::string_view field) const
{
    return engine::toInt(element.child(field).text());
}

float SettingRecord::real(std::string_view field) const
{
    return engine::toFloat(element.child(field).text());
}

// With children `a`, `x`, `b` and a `firstName` of `x`, the result is `x` and `b`; without an `x`
// it is empty.
std::vector<engine::XmlElement> elementsFrom(engine::XmlElement parent, std::string_view firstName)
{
    std::vector<engine::XmlElement> elements;
    for (engine::XmlElement element = parent.child(firstName); element; element = element.next()) {
        elements.push_back(element);
    }
    return elements;
}

void readSettingRecords(std::string_view path, std::string_view firstName,
                        const std::function<void(const SettingRecord&)>& read)
{
    const XMLParser file(path);
    for (const engine::XmlElement element : elementsFrom(file.root(), firstName)) {
        read(SettingRecord(element));
    }
}
