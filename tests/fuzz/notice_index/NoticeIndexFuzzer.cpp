#include "System/Model/NoticeProxy.h"
#include "fuzz/Fuzz.h"

#include <string_view>

namespace fs = std::filesystem;

/// Whatever the web server sends as the index, the name taken from it is a file below the notice folder: relative,
/// with no step up, no NUL and no white space around it, and it stays below the folder once joined and normalised.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto name = NoticeProxy::listNameInIndex(text);
    if (!name)
        return 0;
    const std::string written = name->string();
    fuzz::require(!written.empty(), "a name is not empty");
    fuzz::require(name->is_relative() && !name->has_root_path(), "a name is relative");
    fuzz::require(written.find('\0') == std::string::npos, "a name holds no NUL");
    for (const fs::path& part : *name)
        fuzz::require(part != "..", "a name does not climb");
    const fs::path folder = "/data/notice";
    const std::string joined = (folder / *name).lexically_normal().string();
    fuzz::require(joined.starts_with(folder.string() + "/") && joined.size() > folder.string().size() + 1,
                  "a name stays below the folder");
    fuzz::require(name->has_filename(), "a name is that of a file");
    const char first = written.front(), last = written.back();
    fuzz::require(first != ' ' && first != '\n' && last != ' ' && last != '\n' && last != '\r',
                  "no white space is left around a name");
    fuzz::require(NoticeProxy::relativeName(written).has_value(), "a name taken is taken again");
    return 0;
}
