#pragma once

#include "engine/io/Xml.h"

#include <functional>

/// An element of a settings file whose children are its fields. A missing child reads as an empty text, or as 0.
class SettingRecord {
public:
    explicit SettingRecord(engine::XmlElement source) : element(source) {}

    std::string text(std::string_view field) const;
    int number(std::string_view field) const;
    float real(std::string_view field) const;

    engine::XmlElement element;
};

/// The first child of that name, and every sibling after it whatever its name.
std::vector<engine::XmlElement> elementsFrom(engine::XmlElement parent, std::string_view firstName);

/// Hands `read` the records below the root of a file. One that is missing or damaged is logged and has none.
void readSettingRecords(std::string_view path, std::string_view firstName,
                        const std::function<void(const SettingRecord&)>& read);
