#pragma once
// A tiny HTTP server on 127.0.0.1 for the web request tests. One thread serves every connection with poll():
//   /ok       200 "hello"          /missing  404
//   /big      200, 2 MiB body      /slow     never answers (until the client goes)
//   /png      200, PNG signature   /redirect-file  302 to a file:// address
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const;

private:
    void run();

    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testing_support
