// The multiplayer service under load: the plan's clients in rooms of ten against the lobby server process
// pinned to one core, every player sending a chat call to all at a fixed rate; the floor is a bare ENet
// forwarder with the same clients and traffic in the same run. Both again under a flood of malformed UDP
// packets from raw sockets. Prints clients, rooms, messages per second, the latencies and the ratio.
//
//     bench_net [--clients N] [--seconds N] [--period S] [--threads N]   (Google Benchmark flags are ignored)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/net/EnetFloor.h"
#include "bench/net/NetDriver.h"

using namespace netbench;

namespace {

// Runs one load plan four times in turn: against the lobby server, against the bare forwarder,
// then against both again under the flood. runPhase forks the peer onto core 0, drives the clients
// from this process through NetDriver, reads the peer's processor time from /proc and only then
// stops it. print and ratio turn the raw latencies into figures afterwards. floorStop is set only
// by the signal handler in a forked child, so this process's copy stays false for the next fork.
std::atomic<bool> floorStop{false};

// Process id 0 means the calling thread. The mask survives execl, so the lobby server started by
// startPeer stays on this core.
void pinTo(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

void pinAwayFrom(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    int n = static_cast<int>(std::thread::hardware_concurrency());
    for (int c = 0; c < n; ++c)
        if (c != cpu) CPU_SET(c, &set);
    // With one core, or when hardware_concurrency returns 0, the mask would be empty and the call
    // refused, so the affinity is left as it was.
    if (n > 1) sched_setaffinity(0, sizeof set, &set);
}

// Binding to port 0 lets the kernel pick an unused UDP port, which getsockname reads back. The
// socket is closed so that the peer can bind the same number.
uint16_t freePort() {
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

// The peer under test, in a child process pinned to core 0.
pid_t startPeer(bool floor, uint16_t port) {
    pid_t pid = fork();
    // The parent leaves here. The child must not return into runPhase, so its paths end in execl
    // or _exit, which skips the exit handlers and the unflushed output copied by the fork.
    if (pid != 0) return pid;
    pinTo(0);
    if (floor) {
        signal(SIGTERM, [](int) { floorStop = true; });
        _exit(EnetFloor::run(port, floorStop));
    }
    std::string p = std::to_string(port);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execl(LOBBY_SERVER_EXE, "lobby_server", "--port", p.c_str(), "--max-clients", "4000", nullptr);
    _exit(127);
}

double cpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(f, line);
    auto close = line.rfind(')');
    if (close == std::string::npos) return 0;
    // The command name, field 2, stands in parentheses and may itself hold spaces, so counting
    // starts after the last ')'. Skipping it and the blank leaves field 3 as the first word.
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoul(field);
        if (i == 15) stime = std::stoul(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Random datagrams from raw sockets on 127.0.2.x, paced to the plan's rate, until `stop`.
void flood(const LoadPlan& plan, uint16_t port, const std::atomic<bool>& stop) {
    std::vector<int> sockets;
    for (int i = 0; i < plan.floodSockets; ++i) {
        int s = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7f000200u + 1u + static_cast<uint32_t>(i % 250));
        bind(s, reinterpret_cast<sockaddr*>(&from), sizeof from);
        sockets.push_back(s);
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    std::mt19937 random(99);
    std::vector<uint8_t> packet(1400);
    // Packets sent between two sleeps: 50 sockets at 100 packets a second make 5 a round, and a
    // total below 2000 a second gives 1.
    int perMillisecond = std::max(1, plan.floodSockets * plan.floodPerSocketPerSecond / 1000);
    size_t next = 0;
    while (!stop) {
        for (int k = 0; k < perMillisecond; ++k) {
            size_t n = 1 + random() % packet.size();
            for (size_t b = 0; b < n; ++b) packet[b] = static_cast<uint8_t>(random());
            sendto(sockets[next++ % sockets.size()], packet.data(), n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int s : sockets) close(s);
}

// Takes a copy because sorting reorders it, and returns milliseconds. Samples of 1000, 2000, 3000
// and 4000 microseconds at q 0.5 give index 2, so 3.0 ms; the min keeps q = 1 inside the list.
double percentile(std::vector<int32_t> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * double(v.size())))] / 1000.0;
}

struct Phase {
    LoadResults results;
    double cpu = 0;
};

Phase runPhase(const LoadPlan& plan, bool floor, bool attacked) {
    uint16_t port = freePort();
    pid_t peer = startPeer(floor, port);
    // Gives the peer time to open its port before the clients connect. cpuBefore is read after
    // this, so start-up work done in these 300 ms is not counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::atomic<bool> stopFlood{false};
    std::thread flooder;
    if (attacked) flooder = std::thread([&] { flood(plan, port, stopFlood); });
    double cpuBefore = cpuSeconds(peer);
    Phase out;
    out.results = NetDriver(plan, port, floor).run();
    // Log-in and room set-up included: the peer's processor time over the whole phase.
    out.cpu = cpuSeconds(peer) - cpuBefore;
    stopFlood = true;
    if (flooder.joinable()) flooder.join();
    kill(peer, SIGTERM);
    // Waiting for the peer to end frees core 0 for the next phase. Its /proc entry goes once it is
    // reaped, so the processor time has to be read earlier.
    waitpid(peer, nullptr, 0);
    return out;
}

void print(const char* name, const LoadPlan& plan, const Phase& p) {
    const LoadResults& r = p.results;
    if (!r.ok) {
        std::printf("%-22s failed: %s\n", name, r.failure.c_str());
        return;
    }
    std::printf(
        "%-22s clients %d rooms %d  sent/s %.0f delivered/s %.0f  fan-out p50 %.2f ms p99 %.2f ms  "
        "two-leg p50 %.2f ms p99 %.2f ms  CPU %.2f s\n",
        name, plan.clients, plan.rooms(), double(r.sent) / r.seconds, double(r.delivered) / r.seconds,
        percentile(r.fanOutMicros, 0.5), percentile(r.fanOutMicros, 0.99), percentile(r.twoLegMicros, 0.5),
        percentile(r.twoLegMicros, 0.99), p.cpu);
}

void ratio(const char* what, const Phase& server, const Phase& floor) {
    double s = percentile(server.results.fanOutMicros, 0.99), f = percentile(floor.results.fanOutMicros, 0.99);
    std::printf("%s: fan-out p99 server %.2f ms / floor %.2f ms = ratio %.2f (aim: p99 <= 5 ms, ratio <= 1.5)\n", what,
                s, f, f > 0 ? s / f : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    LoadPlan plan;
    // Stops one short of the end so that argv[++i] has a value to read. Text that is not a number
    // reads as 0 and is raised to the option's minimum.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string a = argv[i];
        if (a == "--clients")
            plan.clients = std::max(10, std::atoi(argv[++i]));
        else if (a == "--seconds")
            plan.seconds = std::max(1.0, std::atof(argv[++i]));
        else if (a == "--period")
            plan.period = std::max(0.1, std::atof(argv[++i]));
        else if (a == "--threads")
            plan.driverThreads = std::max(1, std::atoi(argv[++i]));
    }
    plan.clients -= plan.clients % plan.roomSize;
    // One socket a client host, the flood's sockets and room to spare.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < rlim_t(plan.clients + plan.floodSockets + 64))
        std::printf("open-file limit %lu is below what %d clients need\n", static_cast<unsigned long>(files.rlim_cur),
                    plan.clients);
    // Must come before the first thread starts, because threads inherit the mask. The forked peer
    // inherits it too and replaces it in pinTo.
    pinAwayFrom(0);
    std::printf("net load: %d clients, %d rooms of %d, a chat call to all every %.1f s each, %.0f s a phase\n",
                plan.clients, plan.rooms(), plan.roomSize, plan.period, plan.seconds);
    Phase server = runPhase(plan, false, false);
    print("server", plan, server);
    Phase floor = runPhase(plan, true, false);
    print("floor (bare ENet)", plan, floor);
    ratio("net load", server, floor);
    Phase serverAttacked = runPhase(plan, false, true);
    print("server, flooded", plan, serverAttacked);
    Phase floorAttacked = runPhase(plan, true, true);
    print("floor, flooded", plan, floorAttacked);
    ratio("net load under attack", serverAttacked, floorAttacked);
    // The exit code tells only whether all four runs completed; the latency aims do not affect it.
    return server.results.ok && floor.results.ok && serverAttacked.results.ok && floorAttacked.results.ok ? 0 : 1;
}
