/*
 * Takes shell and help requests through the C entry points, copies their texts and stores them in
 * the current desktop's log. The query functions return copies from the same log. One mutex guards
 * both kinds of request, and each kind has its own limit.
 */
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
    // The handle is only a number here, to be compared with 32 and not used as a module.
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

namespace {

template <typename Request> void keepRecent(std::deque<Request>& log, Request request)
{
    log.push_back(std::move(request));
    // One removal is enough, since the log grows by one entry per call: the 1001st request pushes
    // out the first.
    if (log.size() > ShellLog::requestsKept)
        log.pop_front();
}

}  // namespace

void ShellLog::add(ShellRequest request)
{
    std::lock_guard guard(lock_);
    keepRecent(shell_, std::move(request));
}

void ShellLog::add(HelpRequest request)
{
    std::lock_guard guard(lock_);
    keepRecent(help_, std::move(request));
}

std::vector<ShellRequest> ShellLog::shellRequests()
{
    // The copy is complete before the guard releases the mutex, so the caller's list is unaffected
    // by later requests.
    std::lock_guard guard(lock_);
    return {shell_.begin(), shell_.end()};
}

std::vector<HelpRequest> ShellLog::helpRequests()
{
    std::lock_guard guard(lock_);
    return {help_.begin(), help_.end()};
}

}  // namespace detail
}  // namespace platform
