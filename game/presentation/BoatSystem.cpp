#include "game/presentation/BoatSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
// Metres from a waypoint at which it counts as reached.
constexpr float kReached = 1;
}  // namespace

void BoatSystem::update() {
    const float dt = engine().time().deltaTime;
    time += dt;
    for (const auto& e : engines)
        if (e) e->transform().rotate(axis * (speed * dt));
    if (!(time > timeToStart)) return;
    if (size_t(waypointAtual) < waypoints.size()) {
        // A waypoint removed from the scene leaves an empty entry, which is passed over.
        if (const auto& w = waypoints[size_t(waypointAtual)])
            sail(w->transform().position(), dt);
        else
            ++waypointAtual;
        return;
    }
    time = 0;
    waypointAtual = 0;
}

void BoatSystem::sail(engine::Vec3 target, float dt) {
    engine::Transform& t = transform();
    const engine::Vec3 to = target - t.position();
    const engine::Vec3 direction = to.length() > 0.00001f ? to.normalized() : engine::Vec3{};
    t.translate(direction * (speedBoat * dt));
    if (direction.sqrLength() > 0) {
        const float weight = std::clamp(rotacaoSuave * dt, 0.0f, 1.0f);
        t.setRotation(engine::Quat::slerp(t.rotation(), engine::Quat::lookRotation(direction), weight));
    }
    if (engine::distance(t.position(), target) < kReached) ++waypointAtual;
}

}  // namespace game
