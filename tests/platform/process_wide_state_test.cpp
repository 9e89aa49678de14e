// All state of the platform layer belongs to the desktop object, so that a reset really starts afresh.
// This reads the platform library's symbol table and fails for every writable variable of ours that is
// not the holder of the current desktop or one of the few pieces that mirror process-wide resources of
// the operating system. A new function-local static, namespace global or class static shows up here.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Writable variables that may exist, each with the reason.
constexpr std::array<std::string_view, 9> allowed{
    // The one owner: which desktop is current.
    "platform::detail::(anonymous namespace)::currentDesktop()::holder",
    // Signal handlers and the stacks they run on are the process's, not a desktop's; a handler reaches
    // its state only through plain globals.
    "platform::(anonymous namespace)::armedGuard",
    "platform::(anonymous namespace)::previousActions",
    "platform::(anonymous namespace)::prepareThisThread()::installed",
    "platform::(anonymous namespace)::prepareThisThread()::stack",
    "platform::(anonymous namespace)::handlerPipe",
    "platform::(anonymous namespace)::quitSignalled",
    // A constant table; the compiler puts it among writable data because constant expressions of other
    // tables read it.
    "(anonymous namespace)::keyCodes",
    // The compiler's own.
    "completed.0",
};

bool isWritableSection(std::string_view section)
{
    return section == ".data" || section == ".bss" || section == ".tdata" || section == ".tbss";
}

bool belongsToTheToolchain(std::string_view name)
{
    for (std::string_view prefix : {"std::", "__gnu_cxx::", "guard variable for std::", "DW.ref.", "__"})
        if (name.starts_with(prefix))
            return true;
    return false;
}

bool isAllowed(std::string_view name)
{
    constexpr std::string_view guardPrefix = "guard variable for ";
    if (name.starts_with(guardPrefix))
        name.remove_prefix(guardPrefix.size());
    for (std::string_view entry : allowed)
        if (name == entry)
            return true;
    return false;
}

// The demangled names of the library's variables in writable sections.
std::vector<std::string> writableVariables(const std::string& library, std::string& error)
{
    const std::string command = "objdump -t -C -w '" + library + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        error = "cannot run objdump";
        return {};
    }
    std::vector<std::string> names;
    std::array<char, 4096> line{};
    bool sawSymbols = false;
    while (std::fgets(line.data(), line.size(), pipe.get())) {
        // "<address> <7 flag characters> <section>\t<size> [.hidden ]<name>"
        std::string_view text(line.data());
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        const auto tab = text.find('\t');
        constexpr std::size_t sectionStart = 17 + 8;
        if (tab == std::string_view::npos || tab < sectionStart || text.size() < sectionStart)
            continue;
        sawSymbols = true;
        const std::string_view flags = text.substr(17, 7);
        const std::string_view section = text.substr(sectionStart, tab - sectionStart);
        const bool object = flags[6] == 'O';
        const bool threadLocal = section == ".tbss" || section == ".tdata";
        if (!isWritableSection(section) || !(object || threadLocal))
            continue;
        std::istringstream rest{std::string(text.substr(tab + 1))};
        std::string size;
        rest >> size >> std::ws;
        std::string name;
        std::getline(rest, name);
        if (name.starts_with(".hidden "))
            name.erase(0, 8);
        names.push_back(name);
    }
    if (!sawSymbols)
        error = "objdump listed no symbols of " + library;
    return names;
}

TEST(ProcessWideState, ThePlatformKeepsNoWritableStateOutsideTheDesktop)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers add writable data of their own to every library";
#endif
    std::string error;
    const auto names = writableVariables(ORBIDESK_PLATFORM_LIBRARY, error);
    ASSERT_TRUE(error.empty()) << error;
    std::vector<std::string> strays;
    for (const std::string& name : names)
        if (!belongsToTheToolchain(name) && !isAllowed(name))
            strays.push_back(name);
    std::string list;
    for (const std::string& name : strays)
        list += "\n  " + name;
    EXPECT_TRUE(strays.empty())
        << "writable state outside the desktop object (make it a member of platform::detail::Desktop, or a"
           " constant):"
        << list;
}

}  // namespace
