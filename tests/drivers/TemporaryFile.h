#pragma once
// A file with the given text in a fresh temporary folder, removed with the object.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace drivertest {

class TemporaryFile {
public:
    TemporaryFile(const std::string& name, const std::string& text)
        : folder(std::filesystem::temp_directory_path() / ("orbidesk-drivers-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name) << text;
        path = (folder / name).string();
    }
    ~TemporaryFile() { std::filesystem::remove_all(folder); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::filesystem::path folder;
    std::string path;
};

inline std::string fixture(const std::string& name)
{
    return std::string(ORBIDESK_SOURCE_DIR) + "/tests/fixtures/recordings/" + name;
}

}  // namespace drivertest
