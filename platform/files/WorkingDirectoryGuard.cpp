#include "platform/files/WorkingDirectoryGuard.h"

#include <system_error>

WorkingDirectoryGuard::WorkingDirectoryGuard()
{
    std::error_code ignored;
    remembered = std::filesystem::current_path(ignored);
}

WorkingDirectoryGuard::~WorkingDirectoryGuard()
{
    // Nothing sensible is left to do if the start directory vanished meanwhile.
    if (remembered.empty())
        return;
    std::error_code ignored;
    std::filesystem::current_path(remembered, ignored);
}
