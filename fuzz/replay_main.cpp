// Replays every file of the corpus folders given on the command line through the target, in name
// order, so the corpora run as ordinary tests where libFuzzer is not available. An empty or missing
// folder fails: a replay that ran nothing would pass without proving anything.

#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace {

std::vector<std::filesystem::path> corpusFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool replay(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    if (!input)
        return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    std::printf("replaying %s (%zu bytes)\n", file.filename().c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>...\n", arguments[0]);
        return 2;
    }
    for (int index = 1; index < argumentCount; ++index) {
        const std::vector<std::filesystem::path> files = corpusFiles(arguments[index]);
        if (files.empty()) {
            std::fprintf(stderr, "no corpus files in %s\n", arguments[index]);
            return 1;
        }
        for (const std::filesystem::path& file : files) {
            if (!replay(file)) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
        }
    }
    return 0;
}
