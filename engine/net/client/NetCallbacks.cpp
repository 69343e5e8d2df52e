/*
 * Registers a component with the client service while it is enabled, and numbers instances so the
 * client can order its calls.
 */
#include "engine/net/client/NetCallbacks.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/net/client/NetClient.h"

namespace engine::net {

namespace {
uint64_t nextCreationOrder() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

NetCallbacks::NetCallbacks() : creationOrder_(nextCreationOrder()) {}
// A copy takes a new number instead of the source's, so it is ordered by its own creation.
NetCallbacks::NetCallbacks(const NetCallbacks& other) : Component(other), creationOrder_(nextCreationOrder()) {}

void NetCallbacks::onEnable() {
    if (auto* client = engine().service<NetClient>()) client->addCallbacks(*this);
}

void NetCallbacks::onDisable() {
    if (auto* client = engine().service<NetClient>()) client->removeCallbacks(*this);
}

}  // namespace engine::net
