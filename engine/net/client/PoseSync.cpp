/*
 * Sends the object's pose on the owner's copy and replays received poses on the others. The view
 * hands poses to heard(), which stamps them with local time and queues them; update() then picks
 * the two samples around a moment bufferDelay in the past and show() blends them. owned() chooses
 * the side each time, so a change of owner takes effect without a restart.
 */
#include "engine/net/client/PoseSync.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/net/client/NetClient.h"
#include "engine/net/client/NetworkView.h"
#include "engine/net/protocol/NetProtocol.h"

namespace engine::net {

namespace {
// Past this many samples the oldest go, whatever the delay: a copy that stopped updating cannot grow.
constexpr size_t kMaxSamples = 64;
}  // namespace

void PoseSync::start() {
    view_ = getComponent<NetworkView>();
    if (!view_) {
        Log::warning("PoseSync on '", gameObject().name(), "' has no network view beside it");
        return;
    }
    if (parts.size() > maxPoseParts) parts.resize(maxPoseParts);
    view_->onPose([this](const NetPose& pose, const std::vector<PartPose>& partPoses) { heard(pose, partPoses); });
}

// Owner 0 is ruled out even though isMine() is true for the master, so scene objects are not sent
// from here.
bool PoseSync::owned() const { return view_ && view_->owner() != 0 && view_->isMine(); }

void PoseSync::update() {
    if (!view_) return;
    if (owned()) return send();
    if (buffer_.empty()) return;
    // On this copy's own clock, like the sample times. The loop below discards the front sample
    // once the second is due, but keeps two to blend.
    const double shown = engine().time().time - bufferDelay;
    while (buffer_.size() > 2 && buffer_[1].time <= shown) buffer_.pop_front();
    if (buffer_.size() >= 2 && shown >= buffer_[0].time && shown < buffer_[1].time) {
        const double span = buffer_[1].time - buffer_[0].time;
        // Samples at 10.0 and 10.1 with a delay of 0.2: at time 10.25 the moment shown is 10.05,
        // so t is 0.5.
        show(buffer_[0], buffer_[1], span > 0 ? float((shown - buffer_[0].time) / span) : 1.0f);
    } else if (shown >= buffer_.back().time) {
        // Nothing newer heard: hold the newest pose.
        show(buffer_.back(), buffer_.back(), 0);
    }
}

void PoseSync::send() {
    auto* client = engine().service<NetClient>();
    if (!client || !client->inRoom() || sendRate <= 0) return;
    const double now = engine().time().time;
    if (now < nextSend_) return;
    // Counted from now and not from the missed due time, so a long frame is not followed by a
    // burst of sends.
    nextSend_ = now + 1.0 / sendRate;
    view_->sendTransform(parts);
}

void PoseSync::heard(const NetPose& pose, const std::vector<PartPose>& partPoses) {
    if (owned()) return;
    Sample s{engine().time().time, pose, partPoses};
    if (buffer_.empty()) show(s, s, 0);
    // This also keeps sample times strictly rising, so neighbours in the buffer have a span above
    // zero.
    if (!buffer_.empty() && buffer_.back().time >= s.time) buffer_.pop_back();  // two in one frame: the newer
    buffer_.push_back(std::move(s));
    while (buffer_.size() > kMaxSamples) buffer_.pop_front();
}

void PoseSync::show(const Sample& a, const Sample& b, float t) {
    transform().setPosition(math::lerp(a.pose.position, b.pose.position, t));
    transform().setRotation(Quat::slerp(a.pose.rotation, b.pose.rotation, t));
    for (const PartPose& pb : b.parts) {
        GameObject* part = gameObject().find(pb.name);
        if (!part) continue;
        // A part absent from the older sample starts at its newer pose, so it goes straight there
        // instead of blending.
        NetPose from = pb.pose;
        for (const PartPose& pa : a.parts)
            if (pa.name == pb.name) from = pa.pose;
        part->transform().setLocalPosition(math::lerp(from.position, pb.pose.position, t));
        part->transform().setLocalRotation(Quat::slerp(from.rotation, pb.pose.rotation, t));
    }
}

}  // namespace engine::net
