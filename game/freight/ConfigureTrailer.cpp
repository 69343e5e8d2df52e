/*
 * Turns a named object tree into one towed vehicle or a chain of jointed bodies, choosing parts by
 * the rules in kRules. addScriptInTrailer records how the chain's bodies lie, then sets each up as
 * a vehicle and starts a delayed sequence for it. After the delay ajustarFisica runs per body. In
 * a chain those runs share the member references, so the kingpin and joint steps test for what an
 * earlier run made, while lamps are added to the run's own body. Joints start tied to the world
 * and conectarBitrem then names the body ahead.
 */
#include "game/freight/ConfigureTrailer.h"

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/LightsManager.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSetup.h"
#include "game/freight/ReboqueConfig.h"
#include "game/freight/TrailerJoint.h"

namespace game {

using engine::GameObject;
using Role = ConfigureTrailer::Role;

namespace {

enum class Match { Exact, BeginsWith };

// A role may have several rules, and a name takes it by matching one of them: "Collider_2" is a
// Collider by prefix, while "Reboque10" is not a FirstTrailer because that rule is exact.
struct NameRule {
    Role role;
    std::string_view name;
    Match match;
};

// The trailer model rules, shared with the trailer catalogue: imported trailer models follow them.
constexpr NameRule kRules[] = {
    {Role::FirstTrailer, "Reboque1", Match::Exact},
    {Role::Dolly, "Dolly", Match::Exact},
    {Role::SecondTrailer, "Reboque2", Match::Exact},
    {Role::Collider, "Collider", Match::BeginsWith},
    {Role::Wheel, "FL", Match::BeginsWith},
    {Role::Wheel, "FR", Match::BeginsWith},
    {Role::Kingpin, "AttachmentPoint", Match::Exact},
    {Role::DollyFront, "AttachmentPointDolly1", Match::Exact},
    {Role::DollyRear, "AttachmentPointDolly2", Match::Exact},
    {Role::FirstTrailerRear, "AttachmentPointTras", Match::Exact},
    {Role::LeftBlinker, "SetaEsquerda", Match::BeginsWith},
    {Role::RightBlinker, "SetaDireita", Match::BeginsWith},
    {Role::BrakeLamp, "LuzFreioTraseira", Match::BeginsWith},
    {Role::ReverseLamp, "LuzRe", Match::BeginsWith},
};

// Gives the first rule's name, so it suits roles with a single exact rule. For Wheel it would
// return just "FL" and miss "FR".
std::string_view exactName(Role role) {
    for (const NameRule& r : kRules)
        if (r.role == role) return r.name;
    return {};
}

// Accepts a null parent, which lets callers look for points on a dolly or trailer that the model
// does not have.
GameObject* directChild(const GameObject* parent, Role role) {
    return parent ? parent->find(exactName(role)) : nullptr;
}

// Every object below `root` (inactive ones included, in hierarchy order) whose name takes the role.
std::vector<GameObject*> below(GameObject& root, Role role) {
    std::vector<GameObject*> out;
    root.walk([&](GameObject& g) {
        if (&g != &root && ConfigureTrailer::is(role, g.name())) out.push_back(&g);
        return true;
    });
    return out;
}

// addLamps pairs the rows of kLamps with its own array of lists by index. Reordering the rows
// means reordering that array, and an extra row without an extra list would read past its end.
struct LampValues {
    Role role;
    engine::Color color;
    float intensity, range;
    bool on;
    engine::LightGroup group;
};

constexpr engine::Color kAmber{1, 0.92156863f, 0.015686275f, 1};

// In scan order: left blinkers, right blinkers, brake lamps, reversing lamps.
const LampValues kLamps[] = {
    {Role::LeftBlinker, kAmber, 0.3f, 0.2f, false, engine::LightGroup::LeftBlinkers},
    {Role::RightBlinker, kAmber, 0.3f, 0.2f, false, engine::LightGroup::RightBlinkers},
    {Role::BrakeLamp, {1, 0, 0, 1}, 0.1f, 0.2f, true, engine::LightGroup::Brake},
    {Role::ReverseLamp, {1, 1, 1, 1}, 0.5f, 0.5f, false, engine::LightGroup::Reverse},
};

void switchOffRenderer(GameObject& g) {
    if (auto* r = g.getComponent<engine::MeshRenderer>()) r->setEnabled(false);
}

engine::Rigidbody* bodyOf(const engine::Ref<GameObject>& g) {
    return g ? g->getComponent<engine::Rigidbody>() : nullptr;
}

engine::ConfigurableJoint* jointOf(const engine::Ref<GameObject>& g) {
    return g ? g->getComponent<engine::ConfigurableJoint>() : nullptr;
}

}  // namespace

bool ConfigureTrailer::is(Role role, std::string_view name) {
    for (const NameRule& r : kRules) {
        if (r.role != role) continue;
        // A failed match moves on to the role's next rule: "FR_1" fails the "FL" rule and then
        // takes Wheel through "FR".
        if (r.match == Match::Exact ? name == r.name : name.starts_with(r.name)) return true;
    }
    return false;
}

void ConfigureTrailer::addScriptInTrailer(GameObject& vehicle) {
    bitrem = false;
    GameObject* first = directChild(&vehicle, Role::FirstTrailer);
    // Without a first trailer the whole copy is a single body, and bitrem stays false so the joint
    // steps are skipped.
    if (!first) return configurarAuxiliar(vehicle);
    GameObject* dolly = directChild(&vehicle, Role::Dolly);
    GameObject* second = directChild(&vehicle, Role::SecondTrailer);
    modelFrames_.clear();
    // Recorded before any body is set up, while the bodies still lie as modelled. Absent ones are
    // skipped.
    for (GameObject* body : {first, dolly, second}) recordModelFrame(body);
    configurarAuxiliar(*first);
    Reboque1 = first;
    DollyBitrem = dolly;
    Reboque2 = second;
    if (dolly) configurarAuxiliar(*dolly);
    if (second) configurarAuxiliar(*second);
    // A first trailer with either a dolly or a second trailer counts as a chain; a first trailer
    // alone gets its kingpin and lamps but no joints.
    bitrem = dolly || second;
}

void ConfigureTrailer::configurarAuxiliar(GameObject& vehicle) {
    // Returning here also skips the delayed sequence, so a second call does not add another set of
    // lamps to the same body.
    if (vehicle.getComponent<engine::VehicleController>() || vehicle.getComponent<engine::VehicleSetup>()) return;
    auto* setup = vehicle.addComponent<engine::VehicleSetup>();
    setup->preset = vhSetup;
    colliderObjects.clear();
    for (GameObject* g : below(vehicle, Role::Collider)) {
        colliderObjects.emplace_back(g);
        // An object that already has a box is still listed, but keeps its renderer and layer as
        // they are.
        if (g->getComponent<engine::BoxCollider>()) continue;
        g->addComponent<engine::BoxCollider>();
        switchOffRenderer(*g);
        g->setLayer(kColliderLayer);
    }
    wheelObjects.clear();
    for (GameObject* g : below(vehicle, Role::Wheel)) {
        wheelObjects.emplace_back(g);
        setup->wheels.emplace_back(g);
    }
    setup->addCamera = false;
    setup->addEnterExitPoints = false;
    // The preset, wheels and options above have to be in place before this call, which does the
    // setup with them.
    setup->run();
    startSequence(DelaySetup(&vehicle));
}

// The Ref is taken by value so that it lives in the coroutine across both waits; it is read again
// afterwards because the body may have been destroyed meanwhile.
engine::Sequence ConfigureTrailer::DelaySetup(engine::Ref<GameObject> vehicle) {
    co_await engine::frames(kDelayFrames);
    co_await engine::seconds(kDelaySeconds);
    if (GameObject* body = vehicle.get()) ajustarFisica(*body);
}

void ConfigureTrailer::ajustarFisica(GameObject& body) {
    auto* rootVehicle = gameObject().getComponent<engine::VehicleController>();
    // In a chain the kingpin belongs to the first trailer whichever body this run is for. With
    // three bodies there are three runs, and the ReboqueConfig test below lets one of them build
    // it.
    GameObject* host = Reboque1 ? Reboque1.get() : &body;
    if (GameObject* kingpin = directChild(host, Role::Kingpin)) {
        attachPointTrailer = kingpin;
        if (!kingpin->getComponent<ReboqueConfig>()) makeKingpin(*host, *kingpin);
    }
    if (bitrem) makeJoints();
    addLamps(body, rootVehicle);
    if (!bitrem) return;
    // Looked up after makeJoints, which may just have added the dolly's and second trailer's
    // joints. It adds none to the first trailer, so jointR1 holds whatever that body already
    // carries.
    jointR1 = jointOf(Reboque1);
    jointD = jointOf(DollyBitrem);
    jointR2 = jointOf(Reboque2);
    rbReboque1 = bodyOf(Reboque1);
    rbDolly = bodyOf(DollyBitrem);
    rbReboque2 = bodyOf(Reboque2);
    conectarBitrem();
}

// The trigger collider, the tag and the ReboqueConfig are what ConectarTrailer::onTriggerEnter
// looks for; it then takes the Rigidbody to pull from the config's trailer, which is why that is
// set to the host.
void ConfigureTrailer::makeKingpin(GameObject& host, GameObject& kingpin) {
    kingpin.addComponent<engine::BoxCollider>()->setTrigger(true);
    kingpin.setTag("EngateReboque");
    switchOffRenderer(kingpin);
    kingpin.addComponent<ReboqueConfig>()->trailer = &host;
    // The layer's trailer module meets the truck's hitch at the kingpin, so the pair it links is the one hitched.
    if (auto* vc = host.getComponent<engine::VehicleController>(); vc && vc->modules().trailer)
        vc->modules().trailer->attachmentPoint = &kingpin;
}

// The following body carries the joint to the one ahead of it. The dolly joins at its own front
// point; the second trailer joins at the dolly's rear point or, without a dolly, at the first
// trailer's rear point.
void ConfigureTrailer::makeJoints() {
    GameObject* dolly = DollyBitrem.get();
    GameObject* second = Reboque2.get();
    if (GameObject* front = directChild(dolly, Role::DollyFront); front && !dolly->getComponent<engine::ConfigurableJoint>())
        createConfigurableJoint(*dolly, *front);
    GameObject* joining = dolly ? directChild(dolly, Role::DollyRear) : directChild(Reboque1.get(), Role::FirstTrailerRear);
    if (second && joining && !second->getComponent<engine::ConfigurableJoint>()) createConfigurableJoint(*second, *joining);
}

void ConfigureTrailer::recordModelFrame(GameObject* body) {
    // Body frame to world, then world to root. A body at x = 106 under an unrotated, unscaled root
    // at x = 100 is stored with offset 6, which stays valid wherever the copy moves later.
    if (body) modelFrames_.push_back({body, transform().worldToLocalMatrix() * body->transform().localToWorldMatrix()});
}

// The pointer leads into modelFrames_, so it must not be kept across a change to that vector.
const engine::Mat4* ConfigureTrailer::modelFrame(const GameObject* body) const {
    for (const ModelFrame& f : modelFrames_)
        if (f.body.get() == body) return &f.toRoot;
    return nullptr;
}

// Goes from one body's frame to the root's and on to the other's. With unrotated bodies at root z
// = -8 and z = 2, the point (0, 1, 1) of the first is (0, 1, -7) in the root and (0, 1, -9) in the
// second. On failure out is left untouched, so callers store a fallback there beforehand.
bool ConfigureTrailer::asModelled(const GameObject& from, engine::Vec3 local, const GameObject& to, engine::Vec3& out) const {
    const engine::Mat4* a = modelFrame(&from);
    const engine::Mat4* b = modelFrame(&to);
    if (!a || !b) return false;
    out = b->inverseAffine().transformPoint(a->transformPoint(local));
    return true;
}

engine::ConfigurableJoint* ConfigureTrailer::createConfigurableJoint(GameObject& body, GameObject& attachmentPoint) {
    auto* j = body.addComponent<engine::ConfigurableJoint>();
    engine::Vec3 point = attachmentPoint.transform().position();
    // This value from the current pose stands if a model frame is missing; otherwise asModelled
    // replaces it. The connected anchor is derived from the final anchor, so it has to be set
    // after both.
    j->anchor = body.transform().inverseTransformPoint(point);
    // The point rides with the body it belongs to (a dolly's point on the dolly, the hook on the first trailer).
    if (GameObject* owner = attachmentPoint.parent())
        asModelled(*owner, owner->transform().inverseTransformPoint(point), body, j->anchor);
    // Held where it is until conectarBitrem names the body it joins (a joint without one is tied to the world).
    j->connectedAnchor = body.transform().transformPoint(j->anchor);
    trailerJointValues(*j);
    return j;
}

// The connected anchor is the joining point in the connected body's own frame, as the model lays the two bodies
// out (see modelFrames_); without their frames, as they stand when first connected.
void ConfigureTrailer::connect(engine::ConfigurableJoint* joint, engine::Rigidbody* to) {
    // conectarBitrem runs again after each body's delay. A joint already on this body is left
    // alone, so its anchor is not recomputed from a later pose.
    if (!joint || !to || joint->connectedBody.get() == to) return;
    engine::Vec3 point = joint->transform().transformPoint(joint->anchor);
    joint->connectedBody = to;
    joint->connectedAnchor = to->transform().inverseTransformPoint(point);
    asModelled(joint->gameObject(), joint->anchor, to->gameObject(), joint->connectedAnchor);
}

namespace {

// A body joined behind another brakes as that one does: otherwise the dolly and the second trailer, whose trailer
// modules no truck ever links, stand on their handbrakes and the truck cannot pull the B-double away.
void brakeBehind(engine::ConfigurableJoint* joint, engine::Rigidbody* ahead) {
    auto* body = joint ? joint->getComponent<engine::VehicleController>() : nullptr;
    auto* lead = ahead ? ahead->getComponent<engine::VehicleController>() : nullptr;
    // The connectedBody test keeps a body from following the brakes of one it was not actually
    // joined to.
    if (body && lead && body->modules().trailer && joint->connectedBody.get() == ahead)
        body->modules().trailer->towedBehind = lead;
}

}  // namespace

void ConfigureTrailer::conectarBitrem() {
    engine::Rigidbody* dollyAhead = rbReboque1.get();
    // Without a dolly the second trailer hangs directly on the first. The dolly's joint is then
    // null, and both connect and brakeBehind ignore a null joint.
    engine::Rigidbody* secondAhead = rbDolly ? rbDolly.get() : rbReboque1.get();
    if (dollyAhead) connect(jointD.get(), dollyAhead);
    connect(jointR2.get(), secondAhead);
    brakeBehind(jointD.get(), dollyAhead);
    brakeBehind(jointR2.get(), secondAhead);
}

void ConfigureTrailer::addLamps(GameObject& body, engine::VehicleController* vehicle) {
    auto* lights = vehicle ? vehicle->getComponent<engine::LightsManager>() : nullptr;
    // Same order as kLamps, since the loop uses one index for both.
    std::vector<engine::Ref<GameObject>>* lists[] = {&leftBlinkerObjects, &rightBlinkerObjects, &brakeLampObjects,
                                                     &reverseLampObjects};
    for (size_t i = 0; i < std::size(kLamps); ++i) {
        const LampValues& v = kLamps[i];
        lists[i]->clear();
        for (GameObject* g : below(body, v.role)) {
            lists[i]->emplace_back(g);
            auto* light = g->addComponent<engine::Light>();
            light->type = engine::Light::Type::Point;
            light->shadows = engine::Light::Shadows::None;
            light->color = v.color;
            light->intensity = v.intensity;
            light->range = v.range;
            // The brake row is the one that starts lit; blinkers and reversing lamps start dark.
            light->setEnabled(v.on);
            // Without a LightsManager the lamps still exist but join no light group.
            if (lights) lights->add(v.group, std::make_shared<engine::LightSource>(engine::LightSource{light}));
        }
    }
}

}  // namespace game
