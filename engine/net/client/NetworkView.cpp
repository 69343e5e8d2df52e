/*
 * Ties a component to the engine's NetClient while it is enabled, and carries named calls and
 * poses both ways. Outgoing traffic looks the client up each time and does nothing without one.
 * Incoming calls are matched by name and argument types before a handler runs, and incoming poses
 * pass a sequence check first.
 */
#include "engine/net/client/NetworkView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/net/client/NetClient.h"

namespace engine::net {

// The registration flag, both sequence counters and the logged names start fresh: the copy has not
// been added to the client, and onDisable() must not remove it until its own onEnable() has.
NetworkView::NetworkView(const NetworkView& other)
    : Component(other),
      viewId_(other.viewId_),
      owner_(other.owner_),
      handlers_(other.handlers_),
      poseHandler_(other.poseHandler_) {}

void NetworkView::onEnable() {
    if (auto* client = engine().service<NetClient>()) {
        client->addView(*this);
        registered_ = true;
    }
}

void NetworkView::onDisable() {
    if (!registered_) return;
    registered_ = false;
    if (auto* client = engine().service<NetClient>()) client->removeView(*this);
}

// The client keys its views by identity, so a registered view is removed under the old number and
// added under the new one.
void NetworkView::setViewId(uint32_t id) {
    bool was = registered_;
    if (was) onDisable();
    viewId_ = id;
    if (was) onEnable();
}

bool NetworkView::isMine() const {
    auto* client = engine().service<NetClient>();
    // A scene object (owner 0) counts as the current master's, so the answer can change while the
    // object lives.
    return owner_ == 0 ? client && client->isMaster() : client && client->localActor() == owner_;
}

void NetworkView::on(const std::string& method, std::vector<ArgumentType> types, Handler handler) {
    handlers_[method] = {std::move(types), std::move(handler)};
}

void NetworkView::call(const std::string& method, CallTarget target, std::vector<CallArgument> arguments,
                       uint32_t replyTo) {
    if (auto* client = engine().service<NetClient>())
        client->send(SendCall{viewId_, method, target, std::move(arguments), replyTo});
}

void NetworkView::sendPose(const NetPose& pose, std::vector<PartPose> parts) {
    // Incremented before use, so the first pose carries 1; receivePose() reads 0 as nothing heard
    // yet.
    if (auto* client = engine().service<NetClient>())
        client->sendUnreliable(SendPose{viewId_, ++poseSequence_, pose, std::move(parts)});
}

void NetworkView::sendTransform(const std::vector<std::string>& partNames) {
    std::vector<PartPose> parts;
    for (const std::string& name : partNames)
        if (GameObject* part = gameObject().find(name))
            parts.push_back({name, {part->transform().localPosition(), part->transform().localRotation()}});
    sendPose({transform().position(), transform().rotation()}, std::move(parts));
}

void NetworkView::dropOnce(const std::string& method, const char* why) {
    // insert() reports true only for a new name, so a call repeated every frame logs one line on
    // this view, whatever the later reasons.
    if (dropped_.insert(method).second) Log::warning("Dropped remote call '", method, "' on view ", viewId_, ": ", why);
}

void NetworkView::receive(const CallDelivered& call) {
    auto it = handlers_.find(call.method);
    if (it == handlers_.end()) return dropOnce(call.method, "no handler of that name");
    const Entry& e = it->second;
    bool match = e.types.size() == call.arguments.size();
    // A count mismatch keeps the loop from starting, so the index stays inside both lists.
    for (size_t i = 0; match && i < e.types.size(); ++i) match = typeOf(call.arguments[i]) == e.types[i];
    if (!match) return dropOnce(call.method, "argument types differ from the handler's");
    e.handler(CallInfo{call.callId, call.sender, call.hasOrigin, call.origin}, call.arguments);
}

void NetworkView::receivePose(const PoseDelivered& pose) {
    // Sequenced: a pose older than the last one heard is dropped.
    if (pose.sequence <= lastPoseHeard_ && lastPoseHeard_ != 0) return;
    // Gaps are not waited for: after 5, a 7 is taken at once and a late 6 is then dropped.
    lastPoseHeard_ = pose.sequence;
    if (poseHandler_) poseHandler_(pose.pose, pose.parts);
}

}  // namespace engine::net
