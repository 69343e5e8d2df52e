/*
 * Serves canned HTTP replies on a loopback port from one background thread, which sleeps in poll
 * until a client or the stop pipe needs it. Test threads change routes and read counts under
 * mutex_, and write a byte to the pipe when the server thread has to act. Each request passes
 * through replyFor, which prefers a test's route to the built-in replies. A held request is parked
 * in waiting_ until release wakes the thread and sendReleased answers it. The connection map
 * belongs to the server thread alone.
 */
#include "tests/common/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace testing_support {
namespace {

void sendAll(int fd, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a client that
        // has gone an error here instead of a SIGPIPE that would end the test program.
        ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;
        off += size_t(n);
    }
}

std::string response(int status, const std::string& reason, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// The reply for a request path, or empty to keep the client waiting.
std::string reply(const std::string& path) {
    if (path == "/ok") return response(200, "OK", "hello");
    if (path == "/big") return response(200, "OK", std::string(2u << 20, 'b'));
    if (path == "/png") return response(200, "OK", std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
    if (path == "/redirect-file") return response(302, "Found", "", "Location: file:///etc/hostname\r\n");
    if (path == "/slow") return {};
    return response(404, "Not Found", "no such page");
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("loopback server cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    // Binding to port 0 let the system choose, so the real port is known only from getsockname.
    port_ = ntohs(addr.sin_port);
    if (::pipe(stopPipe_) != 0) throw std::runtime_error("loopback server cannot make its pipe");
    // Started last, because run uses the listening socket and the pipe at once.
    thread_ = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer() {
    wake('s');
    // The join comes before the closes, so the thread never polls descriptors that are already
    // closed.
    thread_.join();
    ::close(listenFd_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::wake(char why) { (void)!::write(stopPipe_[1], &why, 1); }

void LoopbackServer::route(const std::string& path, int status, std::string body, std::string headers) {
    std::lock_guard lock(mutex_);
    // The held flag is left alone, so hold may come before route, and replacing a reply does not
    // release it.
    Route& r = routes_[path];
    r.status = status;
    r.body = std::move(body);
    r.headers = std::move(headers);
}

void LoopbackServer::hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    // For a path without a route this creates one with status 200 and an empty body, which from
    // then on replaces any built-in reply.
    routes_[path].held = true;
}

void LoopbackServer::release(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        routes_[path].held = false;
    }
    // held is cleared before the wake, so the server thread finds the route open when it looks.
    wake('r');
}

int LoopbackServer::requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requestCounts_.find(path);
    return it == requestCounts_.end() ? 0 : it->second;
}

std::string LoopbackServer::replyFor(const std::string& path, bool& wait) {
    std::lock_guard lock(mutex_);
    // Counted before the held check, so a test can see that a held request has arrived.
    ++requestCounts_[path];
    auto it = routes_.find(path);
    if (it == routes_.end()) return reply(path);
    wait = it->second.held;
    return response(it->second.status, it->second.status < 400 ? "OK" : "Error", it->second.body, it->second.headers);
}

void LoopbackServer::sendReleased(std::map<int, std::string>& clients) {
    std::lock_guard lock(mutex_);
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const Route& r = routes_[it->first];
        if (r.held) {
            ++it;
            continue;
        }
        for (int fd : it->second) {
            // Built from the route as it is now, so a route call made while the request was held
            // decides what is sent.
            sendAll(fd, response(r.status, r.status < 400 ? "OK" : "Error", r.body, r.headers));
            ::close(fd);
            clients.erase(fd);
        }
        it = waiting_.erase(it);
    }
}

void LoopbackServer::run() {
    std::map<int, std::string> clients;  // socket -> request bytes so far
    for (;;) {
        // Rebuilt on each pass: slot 0 is the pipe, slot 1 the listener, and clients start at slot
        // 2. A client accepted below is first polled on the next pass.
        std::vector<pollfd> fds{{stopPipe_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (auto& [fd, _] : clients) fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) {
            char why = 's';
            if (::read(stopPipe_[0], &why, 1) != 1 || why == 's') break;
            sendReleased(clients);
            // Starts over because fds may still list sockets that sendReleased has just closed.
            continue;
        }
        if (fds[1].revents & POLLIN) {
            int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) clients[c] = {};
        }
        for (size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            int fd = fds[i].fd;
            char buf[4096];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) {
                {
                    std::lock_guard lock(mutex_);
                    // A client that leaves while held must be forgotten, or a later release would
                    // write to a closed descriptor or to a new client given the same number.
                    for (auto& [_, fdsWaiting] : waiting_) std::erase(fdsWaiting, fd);
                }
                ::close(fd);
                clients.erase(fd);
                continue;
            }
            auto& req = clients[fd];
            req.append(buf, size_t(n));
            // A request may arrive in pieces, so nothing is answered until the blank line that
            // ends its headers.
            if (req.find("\r\n\r\n") == std::string::npos) continue;
            // In "GET /ok HTTP/1.1" the first space is at 3, so start is 4; the next is at 7,
            // giving the three characters "/ok".
            auto start = req.find(' ') + 1;
            std::string path = req.substr(start, req.find(' ', start) - start);
            bool wait = false;
            std::string out = replyFor(path, wait);
            if (wait) {
                // Dropping the finished headers keeps further bytes from this client from being
                // taken as the same request and counted again. The socket stays in clients so that
                // its closing is noticed.
                req = "answered";
                std::lock_guard lock(mutex_);
                // A release that comes between replyFor and this line is not lost: its byte stays
                // in the pipe until the next poll, when this socket is already listed.
                waiting_[path].push_back(fd);
                continue;
            }
            if (out.empty()) {
                req = "answered";  // waiting: no reply until the client closes
                continue;
            }
            sendAll(fd, out);
            ::close(fd);
            clients.erase(fd);
        }
    }
    // Clients still waiting at shutdown are closed without a reply.
    for (auto& [fd, _] : clients) ::close(fd);
}

}  // namespace testing_support
