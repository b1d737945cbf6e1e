/*
 * Builds a package folder from a source folder and tells the outcome by its exit code: 0 without
 * errors, 1 after a fault, 2 for a wrong call. Warnings are printed but do not change the code.
 */
#include "ContentBuild.h"

#include <fmt/format.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fmt::print(stderr, "usage: quorvel-content SOURCE-FOLDER PACKAGE-FOLDER\n");
        return 2;
    }
    try {
        // A hash of the running program itself, so a tool built from other code normally passes on
        // another version.
        const size_t version = std::hash<std::string>()(content::readFile("/proc/self/exe"));
        const content::BuildReport report = content::buildContent(argv[1], argv[2], std::to_string(version));
        for (const auto& messages : {report.warnings, report.errors})
            for (const std::string& message : messages)
                fmt::print(stderr, "{}\n", message);
        if (report.written + report.removed > 0)
            fmt::print("content: {} files written, {} removed\n", report.written, report.removed);
        return report.errors.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "quorvel-content: {}\n", error.what());
        return 1;
    }
}
