#include "platform/shell/Shell.h"

#include "platform/desktop/Desktop.h"
#include "platform/shell/ShellLog.h"

#include <utility>

namespace {

std::string textOrEmpty(LPCSTR text)
{
    return text ? std::string(text) : std::string();
}

// What the shell returns for a request it carried out: any value above 32.
constexpr std::uintptr_t shellSuccess = 42;

}  // namespace

extern "C" HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show)
{
    platform::detail::ShellLog::instance().add(platform::ShellRequest{
        owner, textOrEmpty(verb), textOrEmpty(file), textOrEmpty(parameters), textOrEmpty(directory), show});
    return reinterpret_cast<HINSTANCE>(shellSuccess);
}

extern "C" BOOL WinHelpA(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data)
{
    platform::detail::ShellLog::instance().add(platform::HelpRequest{owner, textOrEmpty(helpFile), command, data});
    return TRUE;
}

namespace platform {

std::vector<ShellRequest> shellRequests()
{
    return detail::ShellLog::instance().shellRequests();
}

std::vector<HelpRequest> helpRequests()
{
    return detail::ShellLog::instance().helpRequests();
}

namespace detail {

ShellLog& ShellLog::instance()
{
    return Desktop::current().shellLog;
}

void ShellLog::add(ShellRequest request)
{
    std::lock_guard guard(lock_);
    shell_.push_back(std::move(request));
}

void ShellLog::add(HelpRequest request)
{
    std::lock_guard guard(lock_);
    help_.push_back(std::move(request));
}

std::vector<ShellRequest> ShellLog::shellRequests()
{
    std::lock_guard guard(lock_);
    return shell_;
}

std::vector<HelpRequest> ShellLog::helpRequests()
{
    std::lock_guard guard(lock_);
    return help_;
}

}  // namespace detail
}  // namespace platform
