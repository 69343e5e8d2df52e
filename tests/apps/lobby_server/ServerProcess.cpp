/*
 * Starts an executable and gathers its standard output and error through one pipe, so a test can
 * wait for a text or for the exit code. The constructor spawns the child; waitForText and wait
 * then call readSome, which appends to output_, so output is collected only while one of them
 * runs. A pid_ above zero means a child that has not been reaped yet. ServerProcess adds the
 * server's arguments and takes the bound port from the gathered output.
 */
#include "tests/apps/lobby_server/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>

extern char** environ;

namespace lobbytest {

namespace {
double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::vector<std::string> serverArgs(std::vector<std::string> extra) {
    std::vector<std::string> args{LOBBY_SERVER_EXE, "--port", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}
}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its copy of the write end, or the pipe would never report end of file
    // after the child exits.
    close(fds[1]);
    out_ = fds[0];
}

ChildProcess::~ChildProcess() {
    // The guard matters: kill with a pid of -1 would signal every process this user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

bool ChildProcess::readSome() {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) return false;
    char buffer[4096];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
    return true;
}

bool ChildProcess::waitForText(const std::string& text, double seconds) {
    auto start = std::chrono::steady_clock::now();
    while (output_.find(text) == std::string::npos) {
        if (since(start) > seconds || pid_ <= 0) return false;
        readSome();
    }
    return true;
}

void ChildProcess::signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
}

int ChildProcess::wait(double seconds) {
    if (pid_ <= 0) return -1;
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Once reaped, the process number may be reused, so signal and the destructor must no
            // longer act on it.
            pid_ = -1;
            while (readSome()) {
            }
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // A timeout leaves the child running, so wait can be called again; the destructor kills
        // what is left.
        if (since(start) > seconds) return -1;
        readSome();  // waits on the pipe for up to 50 ms, so this loop does not spin
    }
}

ServerProcess::ServerProcess(std::vector<std::string> extra) : process(serverArgs(std::move(extra))) {
    // The newline before "protocol " shows that the preceding line has arrived whole, so a port
    // printed there is not read with digits missing.
    if (!process.waitForText("\nprotocol ", 10)) return;
    std::smatch m;
    static const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    if (std::regex_search(process.output(), m, listening)) port = static_cast<uint16_t>(std::stoi(m[1]));
}

}  // namespace lobbytest
