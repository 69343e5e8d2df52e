#pragma once
// A scene object's presence on the network. Its view identity is fixed in the scene for scene objects; for
// a networked copy the client assigns it from the creator's own range (actor * viewRange + n), which the
// server checks. Remote calls go by name; each handler names the argument types it takes and is given the
// server's stamps. The owner sends poses; the others hear them.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/protocol/NetMessages.h"

namespace engine::net {

// Who sent a call, as the server stamped it. `origin` is set on a relay that named the call it answers.
struct CallInfo {
    uint32_t callId = 0;
    PlayerStamp sender;
    bool hasOrigin = false;
    PlayerStamp origin;
};

class NetworkView : public Component {
public:
    using Handler = std::function<void(const CallInfo&, const std::vector<CallArgument>&)>;
    using PoseHandler = std::function<void(const NetPose&, const std::vector<PartPose>&)>;

    NetworkView() = default;
    explicit NetworkView(uint32_t viewId) : viewId_(viewId) {}
    NetworkView(const NetworkView& other);
    void onEnable() override;
    void onDisable() override;

    uint32_t viewId() const { return viewId_; }
    void setViewId(uint32_t id);
    // The owner's actor number; 0 for a scene object.
    uint32_t owner() const { return owner_; }
    void setOwner(uint32_t actor) { owner_ = actor; }
    bool isMine() const;

    void on(const std::string& method, std::vector<ArgumentType> types, Handler handler);
    // Sent only while in a room; `replyTo` names the received call this one answers (0: none).
    void call(const std::string& method, CallTarget target, std::vector<CallArgument> arguments, uint32_t replyTo = 0);

    void sendPose(const NetPose& pose, std::vector<PartPose> parts = {});
    // The object's own world pose, with those of its descendants named in `partNames` (local poses).
    void sendTransform(const std::vector<std::string>& partNames = {});
    void onPose(PoseHandler handler) { poseHandler_ = std::move(handler); }

    // From the client.
    void receive(const CallDelivered& call);
    void receivePose(const PoseDelivered& pose);

private:
    struct Entry {
        std::vector<ArgumentType> types;
        Handler handler;
    };
    void dropOnce(const std::string& method, const char* why);

    uint32_t viewId_ = 0;
    uint32_t owner_ = 0;
    uint32_t poseSequence_ = 0;
    uint32_t lastPoseHeard_ = 0;
    bool registered_ = false;
    std::map<std::string, Entry> handlers_;
    std::set<std::string> dropped_;
    PoseHandler poseHandler_;
};

}  // namespace engine::net
