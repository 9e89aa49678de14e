/*
 * Brings up a sway compositor without a screen for a test and runs programs as its clients.
 * Children are forked by spawn(), which can drop to the unprivileged user before it executes the
 * program; a UserProcess then holds the pid until the child is reaped. start() prepares the
 * folder, launches sway and watches the runtime directory for its sockets, which environment()
 * later passes on to clients. So start() has to succeed before the other methods can reach a
 * session.
 */
#include "tests/support/session/HeadlessSway.h"

#include "tests/support/FolderChanges.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>

namespace realtest {

namespace {

using namespace std::chrono_literals;

constexpr auto startLimit = 20s;
constexpr auto endLimit = 5s;

// The name of the first entry of `folder` that `wanted` accepts, waiting at most `limit` for one to be
// made (inotify tells us of every new entry).
std::optional<std::string> waitForEntry(const std::filesystem::path& folder,
                                        const std::function<bool(const std::string&)>& wanted,
                                        std::chrono::milliseconds limit)
{
    std::optional<std::string> found;
    // The condition is tried before any waiting, so an entry that is already there counts, and a
    // limit of 0ms means a single look.
    testsupport::waitForFolderChange(
        folder, IN_CREATE | IN_MOVED_TO,
        [&] {
            std::error_code failure;
            for (const auto& entry : std::filesystem::directory_iterator(folder, failure))
                if (wanted(entry.path().filename().string()))
                    found = entry.path().filename().string();
            return found.has_value();
        },
        limit);
    return found;
}

// Forks a child that becomes `user` and runs `arguments` with `environment`, output to `outputFile`.
// `user` null: the child stays this process's user.
int spawn(const testsupport::UnprivilegedUser* user, std::vector<std::string> arguments,
          std::vector<std::string> environment, const std::filesystem::path& outputFile)
{
    // Everything the child needs is made before the fork: between fork and exec it only calls what is
    // safe there.
    const auto pointers = [](std::vector<std::string>& texts) {
        // The pointers lead into the strings of `texts`, so those must stay alive and unchanged
        // until exec.
        std::vector<char*> list;
        for (std::string& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    const std::vector<char*> argv = pointers(arguments);
    const std::vector<char*> envp = pointers(environment);
    // Opened before the child gives up its user, so that user needs no write permission on the
    // log. Appending lets several runs share one file, and O_CLOEXEC drops this descriptor at exec
    // while the dup2 copies stay open.
    const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t pid = fork();
    if (pid == 0) {
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
        }
        // The user goes last: once it is no longer root, the child could not change its groups any
        // more.
        if (user && ::geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(user->gid, user->gid, user->gid) != 0 ||
             setresuid(user->uid, user->uid, user->uid) != 0))
            _exit(126);
        // The program is searched on this process's own PATH, not on the one in `envp`. A failed
        // search shows up only as exit code 127 from wait().
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (output >= 0)
        close(output);
    return pid;
}

}  // namespace

UserProcess::~UserProcess()
{
    stop();
}

void UserProcess::stop()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    // wait() returns -1 both for a timeout and for a death by signal, but clears pid_ only in the
    // second case. A child that SIGTERM ended therefore skips this branch, and one still running
    // after five seconds is killed and reaped.
    if (wait(endLimit) == -1 && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

int UserProcess::wait(std::chrono::milliseconds limit)
{
    if (pid_ <= 0)
        return -1;
    // A pidfd becomes readable when the process ends.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    pollfd ended{process, POLLIN, 0};
    if (process >= 0) {
        poll(&ended, 1, static_cast<int>(limit.count()));
        close(process);
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return -1;
    // Once reaped, the number may go to another process, so it is forgotten here; a later stop()
    // does nothing and a later wait() returns -1.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<HeadlessSway> HeadlessSway::start(const std::filesystem::path& folder, const std::string& configLines,
                                                  std::string& error)
{
    const auto user = testsupport::UnprivilegedUser::find();
    if (!user) {
        error = "running as root and there is no user \"nobody\" to run sway as";
        return nullptr;
    }
    std::unique_ptr<HeadlessSway> sway(new HeadlessSway(*user, folder));
    std::filesystem::create_directories(sway->runtimeDirectory_);
    std::filesystem::create_directories(folder / "home");
    std::filesystem::permissions(sway->runtimeDirectory_, std::filesystem::perms::owner_all);
    const auto config = folder / "sway.config";
    // The unnamed stream closes at the end of this statement, so the file is complete before sway
    // reads it.
    std::ofstream(config) << "xwayland disable\n"
                             "output HEADLESS-1 resolution 1280x800\n"
                          << configLines << "\n";
    // Comes after the folders and the config are made, since giveTo() changes the owner only of
    // what exists by then.
    user->giveTo(folder);
    sway->sway_.reset(new UserProcess(
        spawn(&*user, {"sway", "--config", config.string()},
              sway->environment({"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"}),
              folder / "sway.log")));
    // The IPC socket comes after the Wayland socket listens: then both answer.
    const auto ipc = waitForEntry(
        sway->runtimeDirectory_, [](const std::string& name) { return name.starts_with("sway-ipc."); }, startLimit);
    // One look is enough, as this socket precedes the IPC one; `wayland-1` is taken and
    // `wayland-1.lock` passed over.
    const auto socket = waitForEntry(
        sway->runtimeDirectory_,
        [](const std::string& name) { return name.starts_with("wayland-") && !name.ends_with(".lock"); }, 0ms);
    if (!ipc || !socket) {
        error = "sway did not come up (see " + (folder / "sway.log").string() + ")";
        return nullptr;
    }
    sway->socketName_ = *socket;
    return sway;
}

HeadlessSway::~HeadlessSway()
{
    stop();
}

void HeadlessSway::stop()
{
    if (sway_)
        sway_->stop();
}

std::vector<std::string> HeadlessSway::environment(const std::vector<std::string>& extra) const
{
    std::vector<std::string> variables{"XDG_RUNTIME_DIR=" + runtimeDirectory_.string(),
                                       "HOME=" + (folder_ / "home").string(), "PATH=/usr/local/bin:/usr/bin:/bin",
                                       "LANG=C.UTF-8"};
    if (!socketName_.empty())
        variables.push_back("WAYLAND_DISPLAY=" + socketName_);
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(runtimeDirectory_, failure))
        if (entry.path().filename().string().starts_with("sway-ipc."))
            variables.push_back("SWAYSOCK=" + entry.path().string());
    // An extra variable takes the place of ours of the same name.
    for (const std::string& variable : extra) {
        // The name keeps its equals sign, so `LANG=C` replaces `LANG=C.UTF-8` but would leave a
        // `LANGUAGE=` entry alone.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(variables, [&](const std::string& ours) { return ours.starts_with(name); });
        variables.push_back(variable);
    }
    return variables;
}

// Changes the environment of the test process itself, and the former values are not put back.
void HeadlessSway::enter() const
{
    setenv("XDG_RUNTIME_DIR", runtimeDirectory_.c_str(), 1);
    setenv("WAYLAND_DISPLAY", socketName_.c_str(), 1);
}

std::filesystem::path HeadlessSway::share(const std::filesystem::path& file) const
{
    const auto shared = folder_ / "shared";
    std::filesystem::create_directories(shared);
    // Only the file name counts: a second file of the same name is not copied, and the caller gets
    // the path of the first copy.
    const auto copy = shared / file.filename();
    // A copy made before may be running already.
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::skip_existing);
    user_.giveTo(shared);
    return copy;
}

std::unique_ptr<UserProcess> HeadlessSway::run(const std::vector<std::string>& arguments,
                                               const std::filesystem::path& outputFile,
                                               const std::vector<std::string>& extra) const
{
    const int pid = spawn(&user_, arguments, environment(extra), outputFile);
    if (pid <= 0)
        return nullptr;
    return std::unique_ptr<UserProcess>(new UserProcess(pid));
}

std::unique_ptr<UserProcess> HeadlessSway::runHere(const std::vector<std::string>& arguments,
                                                   const std::filesystem::path& outputFile,
                                                   const std::vector<std::string>& extra) const
{
    // With no user given, the child joins the same session but keeps the test's own user, even
    // root.
    const int pid = spawn(nullptr, arguments, environment(extra), outputFile);
    if (pid <= 0)
        return nullptr;
    return std::unique_ptr<UserProcess>(new UserProcess(pid));
}

bool HeadlessSway::command(const std::string& text) const
{
    // swaymsg finds sway through the SWAYSOCK that environment() adds. If it outlasts endLimit the
    // result is false, and destroying `message` stops it.
    const auto message = run({"swaymsg", text}, folder_ / "swaymsg.log");
    return message && message->wait(endLimit) == 0;
}

}  // namespace realtest
