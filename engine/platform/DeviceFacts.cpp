/*
 * Reads memory and processor figures from the OS and finds or creates the engine's DeviceFacts
 * service.
 */
#include "engine/platform/DeviceFacts.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace engine {

int DeviceFacts::systemMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // 4194304 pages of 4096 bytes give 16384; the cap keeps the result within int.
    return int(std::min<long long>(static_cast<long long>(pages) * pageSize / (1024 * 1024), 1LL << 30));
}

// hardware_concurrency may return 0 when the count is unknown.
int DeviceFacts::processorCount() { return std::max(1, int(std::thread::hardware_concurrency())); }

DeviceFacts& DeviceFacts::of(Engine& engine) {
    if (auto* s = engine.service<DeviceFacts>()) return *s;
    return engine.setService(std::make_unique<DeviceFacts>());
}

}  // namespace engine
