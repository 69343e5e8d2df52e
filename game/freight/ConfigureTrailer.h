#pragma once
// Rigs a trailer copy into one towed vehicle or a B-double of up to three bodies ("Reboque1", "Dolly",
// "Reboque2") joined by joints, by the trailer model's object names. The trailer selector adds it to the copy's
// root, sets `vhSetup` and calls `addScriptInTrailer`; the kingpin, the B-double joints and the lamps follow two
// frames and 0.2 s later (`DelaySetup`), hosted here, so a copy destroyed meanwhile gets none of them.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehiclePreset.h"

namespace game {

class ConfigureTrailer : public engine::Component {
public:
    engine::Ref<engine::GameObject> attachPointTrailer;
    engine::Ref<engine::GameObject> Reboque1, DollyBitrem, Reboque2;
    engine::Ref<engine::ConfigurableJoint> jointR1, jointD, jointR2;
    engine::Ref<engine::Rigidbody> rbReboque1, rbDolly, rbReboque2;
    // Given by the selector before `addScriptInTrailer`.
    engine::VehiclePreset vhSetup;
    bool bitrem = false;
    // The objects of the last name scans, in scan order; nothing reads them again.
    std::vector<engine::Ref<engine::GameObject>> colliderObjects, wheelObjects;
    std::vector<engine::Ref<engine::GameObject>> leftBlinkerObjects, rightBlinkerObjects, brakeLampObjects,
        reverseLampObjects;

    // Layer of the collision boxes.
    static constexpr int kColliderLayer = 10;
    static constexpr double kDelaySeconds = 0.2;
    static constexpr int kDelayFrames = 2;

    // Rigs the copy whose root is `vehicle` (this component's object).
    void addScriptInTrailer(engine::GameObject& vehicle);
    // Builds one body into a vehicle with its collision boxes and wheels; a body already a vehicle is left alone.
    void configurarAuxiliar(engine::GameObject& vehicle);
    engine::Sequence DelaySetup(engine::Ref<engine::GameObject> vehicle);
    // Kingpin, B-double joints and lamps of one body.
    void ajustarFisica(engine::GameObject& body);
    engine::ConfigurableJoint* createConfigurableJoint(engine::GameObject& body, engine::GameObject& attachmentPoint);
    void conectarBitrem();

    // The trailer model's roles and whether a name takes one (case-sensitive, exact or "begins with").
    enum class Role {
        FirstTrailer,
        Dolly,
        SecondTrailer,
        Collider,
        Wheel,
        Kingpin,
        DollyFront,
        DollyRear,
        FirstTrailerRear,
        LeftBlinker,
        RightBlinker,
        BrakeLamp,
        ReverseLamp
    };
    static bool is(Role role, std::string_view name);

private:
    void addLamps(engine::GameObject& body, engine::VehicleController* vehicle);
    void makeKingpin(engine::GameObject& host, engine::GameObject& body);
    void makeJoints();
    void connect(engine::ConfigurableJoint* joint, engine::Rigidbody* to);

    // Each B-double body's frame in the copy root's frame as the model lays them out, taken when rigging starts:
    // the joints join the bodies as modelled, not in the pose they sank into during the delay (a first trailer
    // tipped onto its landing legs would be held with its axles off the ground, and the B-double would snake).
    struct ModelFrame {
        engine::Ref<engine::GameObject> body;
        engine::Mat4 toRoot;
    };
    std::vector<ModelFrame> modelFrames_;
    void recordModelFrame(engine::GameObject* body);
    const engine::Mat4* modelFrame(const engine::GameObject* body) const;
    // `local` in `from`'s frame, as a point in `to`'s frame with both as modelled; false without their frames.
    bool asModelled(const engine::GameObject& from, engine::Vec3 local, const engine::GameObject& to,
                    engine::Vec3& out) const;
};

}  // namespace game
