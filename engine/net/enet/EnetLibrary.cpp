/*
 * Starts ENet at most once, on the first call, and hands every later call that stored result.
 */
#include "engine/net/enet/EnetLibrary.h"

#include <enet/enet.h>

#include <cstdlib>

namespace engine::net {

bool EnetLibrary::start() {
    // A static local runs its initialiser once even under concurrent calls, so the atexit hook is
    // registered at most once.
    static const bool started = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return started;
}

}  // namespace engine::net
