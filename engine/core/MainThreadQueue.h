#pragma once
// Work done off the main thread reports back through this queue; the engine drains it once a frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread. The task runs on the main thread in the next drain.
    void post(std::function<void()> task);
    // Runs every task posted before the call; tasks posted meanwhile wait for the next drain.
    void drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
