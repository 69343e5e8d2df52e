#pragma once
// Keeps a networked object's pose, and the poses of the child parts it names, the same on every copy. It sits
// beside the object's NetworkView. The owner's copy sends its poses at `sendRate` on the unreliable channel;
// every other copy shows them `bufferDelay` seconds late, interpolating between the two it lies between, so a
// lost pose costs nothing but a longer step. The view drops stale and out-of-order poses; a copy that hears
// nothing holds the newest pose it had. The first pose a copy hears it takes at once (a late joiner sees the
// object where it is, not where it was made).
//
// Whether the object's other components (a body, a vehicle's input) follow the pose or take part is theirs:
// a template shared by every copy is made for the remote case, and the owner's code switches its own copy on.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/protocol/NetMessages.h"

namespace engine::net {

class NetworkView;

class PoseSync : public Component {
public:
    // Names of descendants whose local poses travel with the object's own (at most the protocol's part cap).
    std::vector<std::string> parts;
    float sendRate = 15;       // poses per second
    float bufferDelay = 0.2f;  // seconds

    void start() override;
    void update() override;

    bool owned() const;
    // Poses kept for interpolation (the remote copy's), oldest first.
    size_t buffered() const { return buffer_.size(); }

private:
    struct Sample {
        double time;
        NetPose pose;
        std::vector<PartPose> parts;
    };
    void heard(const NetPose& pose, const std::vector<PartPose>& parts);
    void show(const Sample& a, const Sample& b, float t);
    void send();

    NetworkView* view_ = nullptr;
    std::deque<Sample> buffer_;
    double nextSend_ = 0;
};

}  // namespace engine::net
