/*
 * Opens an address by starting the desktop opener as a child process, without waiting for it.
 * openUrl() adds each started child to children_; poll() collects those that have ended and passes
 * their status to report(), which logs failures. A true result therefore means that the opener
 * started, not that the page opened.
 */
#include "engine/platform/SystemWebBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

// One last pass over the finished openers; it does not wait for those still running.
SystemWebBrowser::~SystemWebBrowser() { poll(); }

bool SystemWebBrowser::openUrl(const std::string& url) {
    if (!accept(url)) return false;
    // argv takes pointers to writable characters, so both strings are copied.
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int rc = program.find('/') == std::string::npos
                 ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ)
                 : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // The spawn functions return the error code instead of setting errno, so rc itself is tested
    // and described.
    if (rc == ENOENT) {
        Log::error("Cannot open ", url, ": the desktop opener ", program, " is not installed");
        return false;
    }
    if (rc != 0) {
        Log::error("Cannot start ", program, " to open ", url, ": ", std::strerror(rc));
        return false;
    }
    children_.push_back({pid, url});
    return true;
}

// Never blocks the frame: an opener still running is looked at again in the next poll.
void SystemWebBrowser::poll() {
    std::erase_if(children_, [this](const Child& child) {
        int status = 0;
        pid_t r = ::waitpid(child.pid, &status, WNOHANG);
        if (r == child.pid) report(child, status);
        // waitpid() gives 0 while the opener runs, which keeps the entry. ECHILD means there is no
        // such child left to wait for, so the entry goes without a report.
        return r == child.pid || (r < 0 && errno == ECHILD);
    });
}

void SystemWebBrowser::report(const Child& child, int status) const {
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        Log::error("The desktop opener ", program_, " failed to open ", child.url, " (exit status ",
                   WEXITSTATUS(status), ")");
    else if (WIFSIGNALED(status))
        Log::error("The desktop opener ", program_, " was stopped by signal ", WTERMSIG(status), " while opening ",
                   child.url);
}

}  // namespace engine
