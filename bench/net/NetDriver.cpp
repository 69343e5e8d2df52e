/*
 * Plays many chat clients against a server, or against the bare ENet floor, and measures how long
 * their lines take to arrive. NetDriver::run splits the clients among threads and moves a shared
 * phase on as counters show that the clients have logged in, made rooms and joined. Each thread
 * serves its own clients, reading the phase to decide what they send. Send times travel inside the
 * messages and come back to this same process, so one clock measures both ends. The results are
 * merged after the threads have been joined.
 */
#include "bench/net/NetDriver.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/net/enet/EnetClientTransport.h"
#include "engine/net/protocol/MessageCodec.h"

namespace netbench {

using namespace engine::net;
using Clock = std::chrono::steady_clock;

namespace {

const Clock::time_point epoch = Clock::now();
// Microseconds since the program started. The 32 bits fit a call argument and last about 2,147
// seconds, some 35 minutes.
int32_t micros() {
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - epoch).count());
}

// Travels as the second argument of a chat call. FanOut goes straight to the room; ToMaster asks
// the master to speak, and Relay is the master's line in answer.
enum Kind : int32_t { FanOut = 0, ToMaster = 1, Relay = 2 };
// In order of time: drive compares phases with <, so a new one must go in its place.
enum Phase : int { LogIn, Create, Join, Traffic, Stop };

// The link between run and its threads: run alone sets the phase and the traffic start, and the
// threads raise the counters.
struct Shared {
    std::atomic<int> phase{LogIn};
    std::atomic<int> welcomed{0}, created{0}, joined{0};
    std::atomic<int32_t> trafficStart{0};
};

// asked makes a room request go out once, although drive runs each round. A nextSend of 0 means
// that no first line has been scheduled yet.
struct Player {
    int index = 0;
    std::unique_ptr<EnetClientTransport> transport;
    bool asked = false;
    double nextSend = 0;
};

// Serves the clients from begin up to, not including, end. The results have no lock, so other
// threads may read them only after this one has been joined.
class DriverThread {
public:
    DriverThread(const LoadPlan& plan, uint16_t port, bool floor, Shared& shared, int begin, int end)
        : plan_(plan), port_(port), floor_(floor), shared_(shared), begin_(begin), end_(end) {}

    void run();
    LoadResults results;

private:
    void service(Player& p);
    void onPacket(Player& p, const engine::Bytes& data);
    void onChat(Player& p, const std::vector<CallArgument>& args, uint32_t callId);
    void sendCall(Player& p, CallTarget target, int32_t sentAt, Kind kind, uint32_t replyTo = 0);
    void drive(Player& p, double now);

    const LoadPlan& plan_;
    uint16_t port_;
    bool floor_;
    Shared& shared_;
    int begin_, end_;
    std::vector<Player> players_;
};

void DriverThread::run() {
    int ep = epoll_create1(0);
    for (int i = begin_; i < end_; ++i) {
        Player p;
        p.index = i;
        p.transport = EnetClientTransport::connect("127.0.0.1", port_, LoadPlan::sourceOf(i));
        if (!p.transport) {
            results.failure = "could not open client " + std::to_string(i);
            return;
        }
        players_.push_back(std::move(p));
    }
    for (size_t k = 0; k < players_.size(); ++k) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        // The event carries the player's index in players_, so the vector must keep its order from
        // here on.
        ev.data.u64 = k;
        epoll_ctl(ep, EPOLL_CTL_ADD, players_[k].transport->socketHandle(), &ev);
    }
    std::vector<epoll_event> ready(256);
    size_t sweep = 0;
    while (shared_.phase != Stop) {
        // The 1 ms limit keeps the sweep and the send times going when no packet arrives. With 500
        // players to a thread, eight a round serve the whole set in 63 rounds.
        int n = epoll_wait(ep, ready.data(), static_cast<int>(ready.size()), 1);
        for (int i = 0; i < n; ++i) service(players_[ready[static_cast<size_t>(i)].data.u64]);
        // ENet's own timers (acknowledgements, pings, resends) run when a host is serviced: a few hosts a
        // round in turn, so that no round stalls the ready ones behind a sweep of them all.
        for (int k = 0; k < 8; ++k) service(players_[sweep++ % players_.size()]);
        double now = micros() / 1e6;
        for (Player& p : players_) drive(p, now);
    }
    for (Player& p : players_) p.transport->disconnect();
    close(ep);
}

void DriverThread::drive(Player& p, double now) {
    int phase = shared_.phase;
    // The floor knows no rooms to create or join, so its clients just wait for the traffic.
    if (floor_) {
        if (phase < Traffic) return;
    } else if (phase == Create && plan_.isMaster(p.index) && !p.asked) {
        p.asked = true;
        p.transport->send(Channel::Reliable,
                          MessageCodec::encode(CreateRoom{"room" + std::to_string(plan_.roomOf(p.index)),
                                                          static_cast<uint8_t>(plan_.roomSize), true, true}));
    } else if (phase == Join && !plan_.isMaster(p.index) && !p.asked) {
        p.asked = true;
        p.transport->send(Channel::Reliable,
                          MessageCodec::encode(JoinRoom{"room" + std::to_string(plan_.roomOf(p.index))}));
    }
    if (phase != Traffic) return;
    // Spreads the first lines evenly over one period, so that the players do not speak at once:
    // with 2,000 clients and 5 seconds, player 400 has an offset of 1 second.
    if (p.nextSend == 0) p.nextSend = shared_.trafficStart / 1e6 + plan_.period * p.index / plan_.clients;
    if (now < p.nextSend) return;
    // Counted from the planned time, not from now, so a late round does not shift the later lines.
    p.nextSend += plan_.period;
    int32_t at = micros();
    sendCall(p, CallTarget::All, at, FanOut);
    // One player a room also speaks through the master, whose relay is the lobby's chat path.
    if (p.index % plan_.roomSize == 1) sendCall(p, CallTarget::Master, at, ToMaster);
}

// Counts relayed lines as sent too. A relay passes the first speaker's time as sentAt, not its
// own.
void DriverThread::sendCall(Player& p, CallTarget target, int32_t sentAt, Kind kind, uint32_t replyTo) {
    ++results.sent;
    p.transport->send(Channel::Reliable,
                      MessageCodec::encode(SendCall{1, "chat", target, {sentAt, int32_t(kind)}, replyTo}));
}

void DriverThread::service(Player& p) {
    TransportEvent e;
    while (p.transport->poll(e)) {
        if (e.kind == TransportEvent::Kind::Connected) {
            // The floor sends no answer to a login, so the client names its room, low byte first,
            // and raises the counters itself; run's steps then pass as they do with a server.
            if (floor_) {
                uint32_t room = static_cast<uint32_t>(plan_.roomOf(p.index));
                p.transport->sendRaw(0, {uint8_t(room), uint8_t(room >> 8), uint8_t(room >> 16), uint8_t(room >> 24)},
                                     true);
                ++shared_.welcomed;
                if (plan_.isMaster(p.index)) ++shared_.created;
                ++shared_.joined;
            } else {
                p.transport->send(Channel::Reliable, MessageCodec::encode(Hello{protocolVersion, "bench", "1", "local",
                                                                                "p" + std::to_string(p.index)}));
            }
        } else if (e.kind == TransportEvent::Kind::Received) {
            onPacket(p, e.data);
        }
    }
}

// Takes both forms of a chat line: the server delivers a CallDelivered, while the floor hands back
// the SendCall just as it was sent.
void DriverThread::onPacket(Player& p, const engine::Bytes& data) {
    auto m = MessageCodec::decode(data);
    if (!m) return;
    if (auto* call = std::get_if<CallDelivered>(&*m)) return onChat(p, call->arguments, call->callId);
    if (auto* raw = std::get_if<SendCall>(&*m)) {
        // The floor forwards a call to the master to everyone; only the master answers it.
        if (raw->target == CallTarget::Master && !plan_.isMaster(p.index)) return;
        return onChat(p, raw->arguments, 0);
    }
    if (std::holds_alternative<Welcome>(*m)) ++shared_.welcomed;
    if (std::holds_alternative<RoomJoined>(*m)) {
        // A master gets its room by creating it, so this one message counts as a room made and as
        // a player joined. That is why the joined target is the full number of clients.
        if (plan_.isMaster(p.index)) ++shared_.created;
        ++shared_.joined;
    }
}

void DriverThread::onChat(Player& p, const std::vector<CallArgument>& args, uint32_t callId) {
    if (args.size() != 2) return;
    auto* sentAt = std::get_if<int32_t>(&args[0]);
    auto* kind = std::get_if<int32_t>(&args[1]);
    if (!sentAt || !kind) return;
    // The master answers with the original send time, so the delay measured at the end covers both
    // legs. The request itself is not counted as delivered.
    if (*kind == ToMaster) return sendCall(p, CallTarget::All, *sentAt, Relay, callId);
    ++results.delivered;
    (*kind == FanOut ? results.fanOutMicros : results.twoLegMicros).push_back(micros() - *sentAt);
}

// Looks every 5 ms and gives up, returning false, once the time has passed.
bool waitFor(const std::function<bool()>& done, double seconds) {
    auto start = Clock::now();
    while (!done()) {
        if (std::chrono::duration<double>(Clock::now() - start).count() > seconds) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

LoadResults NetDriver::run() {
    Shared shared;
    std::vector<std::unique_ptr<DriverThread>> drivers;
    std::vector<std::thread> threads;
    // Rounded up, so that no client is left over: 10 clients on 4 threads make groups of 3, 3, 3
    // and 1.
    int per = (plan_.clients + plan_.driverThreads - 1) / plan_.driverThreads;
    for (int b = 0; b < plan_.clients; b += per)
        drivers.push_back(
            std::make_unique<DriverThread>(plan_, port_, floor_, shared, b, std::min(plan_.clients, b + per)));
    // The threads hold references into drivers, so the vector must be complete before the first
    // one starts.
    for (auto& d : drivers) threads.emplace_back([&d] { d->run(); });
    LoadResults out;
    // Waits up to 60 seconds for a counter, then opens the next phase. After a failure the
    // remaining steps do nothing, and the first message is kept.
    auto step = [&](Phase next, std::atomic<int>& counter, int target, const char* what) {
        if (!out.failure.empty()) return;
        if (!waitFor([&] { return counter >= target; }, 60))
            out.failure = std::string(what) + ": " + std::to_string(counter.load()) + " of " + std::to_string(target);
        else
            shared.phase = next;
    };
    step(Create, shared.welcomed, plan_.clients, "logged in");
    step(Join, shared.created, plan_.rooms(), "rooms made");
    step(Traffic, shared.joined, plan_.clients, "joined");
    if (out.failure.empty()) {
        shared.trafficStart = micros();
        std::this_thread::sleep_for(std::chrono::duration<double>(plan_.seconds));
        out.seconds = plan_.seconds;
    }
    // Set after a failure as well, since the threads leave their loops on this alone and the joins
    // below would otherwise wait for ever.
    shared.phase = Stop;
    for (auto& t : threads) t.join();
    for (auto& d : drivers) {
        if (!d->results.failure.empty() && out.failure.empty()) out.failure = d->results.failure;
        out.fanOutMicros.insert(out.fanOutMicros.end(), d->results.fanOutMicros.begin(), d->results.fanOutMicros.end());
        out.twoLegMicros.insert(out.twoLegMicros.end(), d->results.twoLegMicros.begin(), d->results.twoLegMicros.end());
        out.sent += d->results.sent;
        out.delivered += d->results.delivered;
    }
    out.ok = out.failure.empty();
    return out;
}

}  // namespace netbench
