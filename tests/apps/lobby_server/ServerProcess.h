#pragma once
// The lobby server executable run by a test on 127.0.0.1 with a port the system picks (--port 0): started
// with an argument list (no shell), its output read through a pipe.
#include <sys/types.h>

#include <string>
#include <vector>

namespace lobbytest {

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads output until a line holding `text` has come, or `seconds` pass; the output read so far stays in
    // output().
    bool waitForText(const std::string& text, double seconds);
    void signal(int sig);
    // The exit code, or -1 when it did not end within `seconds` (it is then killed).
    int wait(double seconds);
    const std::string& output() const { return output_; }

private:
    bool readSome();
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

// Starts the server and reads the port it bound.
struct ServerProcess {
    explicit ServerProcess(std::vector<std::string> extra = {});
    ChildProcess process;
    uint16_t port = 0;
};

}  // namespace lobbytest
