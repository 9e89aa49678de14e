#pragma once
// A fresh start directory with an empty "Plugins" folder, the working directory while it lives, as the
// host expects at start-up. The previous working directory comes back and the folder goes when it ends.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class StartDirectory {
public:
    // `prefix` names the folder in the temporary directory; the process id keeps parallel tests apart.
    explicit StartDirectory(const std::string& prefix)
        : original(std::filesystem::current_path()),
          root(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(plugins());
        std::filesystem::current_path(root);
    }
    ~StartDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(original, ignored);
        std::filesystem::remove_all(root, ignored);
    }
    StartDirectory(const StartDirectory&) = delete;
    StartDirectory& operator=(const StartDirectory&) = delete;

    const std::filesystem::path& path() const { return root; }
    std::filesystem::path plugins() const { return root / "Plugins"; }
    // Copies a built library into the "Plugins" folder under the file name the host will see.
    void install(const std::filesystem::path& library, const std::string& fileName) const
    {
        std::filesystem::copy_file(library, plugins() / fileName);
    }

private:
    std::filesystem::path original;
    std::filesystem::path root;
};
