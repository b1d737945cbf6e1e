#pragma once

#include "Schema.h"

#include <fmt/format.h>
#include <iterator>

namespace kbrc {

/// Where generated code lives.
struct Destination {
    std::string cppNamespace;
    std::string includePrefix;
};

/// The structs of a checked file.
std::string generateHeader(const File& file, const Destination& destination);
/// Their codecs, descriptions and array accessors.
std::string generateSource(const File& file, const Destination& destination);

/// Declares every type of the schema, and defines none.
std::string generateForwardHeader(const Schema& schema, const Destination& destination);
/// `allRecords()`, the descriptions of all records by name.
std::string generateCatalogHeader(const Destination& destination);
std::string generateCatalogSource(const Schema& schema, const Destination& destination);

/// C++ text under construction. A line that ends in a brace indents those after it.
class Code {
public:
    Code();

    template <class... Args>
    void line(fmt::format_string<Args...> format, Args&&... args)
    {
        add(fmt::format(format, std::forward<Args>(args)...));
    }
    void add(std::string_view line = {});
    void include(const Destination& destination, std::string_view stem);
    void openNamespace(std::string_view name);
    void closeNamespace();

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    int m_depth = 0;
};

/// The field's name in the struct.
std::string memberName(const Field& field);
/// The C++ type of one element; `char` for a text.
std::string elementType(const Field& field, const Destination& destination);

/// A member function that reaches the used elements of a counted array.
struct Accessor {
    std::string result;
    std::string signature;
    std::string body;
};
std::vector<Accessor> accessorsOf(const Type& type, const Destination& destination);

} // namespace kbrc
