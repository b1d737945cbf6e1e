/*
 * Reads a file whole and parses it into the document that root() walks, with a separate log line
 * for each step that can fail.
 */
#include "Common/Util/XMLParser.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

bool XMLParser::readXML(std::string_view path)
{
    release();
    const auto& files = engine::FileSystem::instance();
    std::optional<std::string> text = files.read(path);
    if (!text) {
        engine::logDefect("Failed to read config,path={},fileSize=0", files.fullPath(path));
        return false;
    }
    // Noted now, because the text is moved into the parser before the log line needs its size.
    const std::size_t size = text->size();
    m_document = engine::XmlDocument::parse(std::move(*text));
    if (!m_document) {
        engine::logDefect("Failed to parse config,path={},fileSize={},what={}", files.fullPath(path), size,
                          m_document.error());
        return false;
    }
    return true;
}
