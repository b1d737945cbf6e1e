#include "fuzz/Fuzz.h"

#include <filesystem>
#include <fstream>
#include <vector>

/// Stands in for libFuzzer: gives the target each file of a folder once.
int main(int argc, char** argv)
{
    fuzz::require(argc == 2, "the one argument is the corpus folder");
    fuzz::require(!std::filesystem::is_empty(argv[1]), "the corpus holds an input");
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::fprintf(stderr, "%s\n", entry.path().c_str());
        // No larger than the input, so that the sanitizer sees a read beyond it.
        std::vector<std::uint8_t> input(entry.file_size());
        std::ifstream file(entry.path(), std::ios::binary);
        fuzz::require(file.read(reinterpret_cast<char*>(input.data()), input.size()).good(), "the input can be read");
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}
