/*
 * Runs a timed script on the physics step and keeps the camera beside the vehicles. Time adds up
 * only while the truck exists, and a flag for each step makes it happen once, in the order engine,
 * coupling, driving. Reports begin one second after driving does.
 */
#include "apps/game/testscenes/TrailerSceneDrive.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

void TrailerSceneDrive::fixedUpdate() {
    VehicleController* t = truck.get();
    if (!t) return;
    elapsed_ += engine().time().fixedDeltaTime;
    if (!engineStarted_ && elapsed_ >= kEngineAt) {
        t->combustionEngine().start();
        engineStarted_ = true;
    }
    if (!pressed_ && elapsed_ >= kPressAt) {
        if (Button* b = engate.get()) b->onClick.invoke();
        pressed_ = true;
    }
    if (!driving_ && elapsed_ >= kDriveAt) {
        t->transmission().setGear(t->transmission().neutralIndex() + 1);
        t->input().setHandbrake(0);
        t->input().setThrottle(0.45f);
        driving_ = true;
    }
    if (driving_ && elapsed_ >= nextReport_) {
        report();
        // Advanced from the planned time and not from elapsed_, so the reports do not drift by the
        // length of a step.
        nextReport_ += 1;
    }
}

void TrailerSceneDrive::lateUpdate() {
    GameObject* cam = camera.get();
    VehicleController* t = truck.get();
    GameObject* r = trailer.get();
    if (!cam || !t || !r) return;
    Vec3 middle = (t->transform().position() + r->transform().position()) * 0.5f;
    cam->transform().setPosition(middle + Vec3{16, 4, -2});
    cam->transform().lookAt(middle + Vec3{0, 1, 0});
}

void TrailerSceneDrive::report() {
    GameObject* r = trailer.get();
    GameObject* f = fifthWheel.get();
    if (!r || !f) return;
    GameObject* kingpin = r->find("AttachmentPoint");
    // A gap of -1 means that the trailer has no attachment point. The pitch has no sign: a
    // forward.y of 0.1 or -0.1 gives about 5.7 degrees.
    float gap = kingpin ? distance(kingpin->transform().position(), f->transform().position()) : -1;
    float pitch = std::asin(std::fabs(r->transform().forward().y)) * kRad2Deg;
    Log::info("trailer scene: ", elapsed_ - kDriveAt, " s of driving, truck at ",
              truck->transform().position().z, " m, kingpin ", gap, " m from the fifth wheel, pitch ", pitch, " degrees");
}
