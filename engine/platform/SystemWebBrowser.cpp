#include "engine/platform/SystemWebBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

SystemWebBrowser::~SystemWebBrowser() { poll(); }

bool SystemWebBrowser::openUrl(const std::string& url) {
    if (!accept(url)) return false;
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int rc = program.find('/') == std::string::npos
                 ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ)
                 : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("Cannot start ", program, " to open ", url, ": ", std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SystemWebBrowser::poll() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace engine
