#pragma once
// A tiny HTTP server on 127.0.0.1 for the web request tests. One thread serves every connection with poll():
//   /ok       200 "hello"          /missing  404
//   /big      200, 2 MiB body      /slow     never answers (until the client goes)
//   /png      200, PNG signature   /redirect-file  302 to a file:// address
// Tests add their own routes (bytes, a status and headers under a path), and may hold a route's replies until
// they release them.
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const;

    // Serves `body` with `status` (and any extra header lines, each ending in "\r\n") under `path`.
    void route(const std::string& path, int status, std::string body, std::string headers = {});
    // Replies to `path` wait until release(path), which sends every waiting reply.
    void hold(const std::string& path);
    void release(const std::string& path);
    // Requests received for `path` so far.
    int requests(const std::string& path) const;

private:
    struct Route {
        int status = 200;
        std::string body, headers;
        bool held = false;
    };
    void run();
    std::string replyFor(const std::string& path, bool& wait);
    void wake(char why);
    void sendReleased(std::map<int, std::string>& clients);

    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> requestCounts_;
    std::map<std::string, std::vector<int>> waiting_;  // held path -> sockets waiting for it

    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testing_support
