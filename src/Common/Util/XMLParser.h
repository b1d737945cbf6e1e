#pragma once

#include "engine/io/Xml.h"

/// Reads one of the game's XML files through the search paths. Its elements are valid until the parser reads again.
class XMLParser {
public:
    XMLParser() = default;
    explicit XMLParser(std::string_view path) { readXML(path); }

    /// A file that is missing or damaged is logged, gives false and leaves the parser empty.
    bool readXML(std::string_view path);
    void release() { m_document = {}; }

    /// The first element, of any name. It is false while the parser is empty, and can be walked all the same.
    engine::XmlElement root() const& { return m_document.root(); }
    engine::XmlElement root() const&& = delete;

private:
    engine::XmlDocument m_document;
};
