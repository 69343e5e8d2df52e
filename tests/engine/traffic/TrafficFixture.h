#pragma once
// Builders for traffic tests: hand-made lanes, box cars placed on them, a grid with a spawner, and an overlap
// check of two cars' boxes in the ground plane.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/traffic/TrafficCarController.h"
#include "engine/traffic/TrafficGrid.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/traffic/TrafficSpawner.h"

namespace traffic_test {

using namespace engine;

constexpr int kCarLayer = 9;
constexpr int kVehicleLayer = 8;
const Vec3 kCarSize{1.8f, 1.5f, 4.4f};

inline TrafficLane* lane(Scene& s, const std::string& name, const std::vector<Vec3>& points, float speed = 12) {
    GameObject* g = s.createObject(name);
    for (size_t i = 0; i < points.size(); ++i)
        s.createObject("Waypoint " + std::to_string(i), g)->transform().setPosition(points[i]);
    auto* l = g->addComponent<TrafficLane>();
    l->speedLimit = speed;
    return l;
}

// A car's root: a box collider (bottom at the root) and a controller; inactive when it is a template.
inline GameObject* carObject(Scene& s, const std::string& name, bool active = true) {
    GameObject* g = s.createObject(name);
    g->setActive(active);
    auto* box = g->addComponent<BoxCollider>();
    box->setSize(kCarSize);
    box->setCenter({0, kCarSize.y * 0.5f, 0});
    g->addComponent<TrafficCarController>();
    return g;
}

inline TrafficCarController* car(Scene& s, const std::string& name, TrafficLane& on, float front,
                                 uint32_t obstacles = 0, uint64_t seed = 1) {
    GameObject* g = carObject(s, name);
    g->setLayer(kCarLayer);
    auto* c = g->getComponent<TrafficCarController>();
    c->obstacleLayers = obstacles;
    c->place(on, front, seed);
    return c;
}

// A static box on the vehicles' layer standing on the ground, as a parked truck's body.
inline GameObject* truckBody(Scene& s, Vec3 at, Vec3 size = {2.5f, 3.0f, 10.0f}) {
    GameObject* g = s.createObject("Truck");
    g->setLayer(kVehicleLayer);
    g->transform().setPosition(at);
    auto* box = g->addComponent<BoxCollider>();
    box->setSize(size);
    box->setCenter({0, size.y * 0.5f, 0});
    return g;
}

// Separating axes of two boxes in the ground plane (each the car's length and width about its root).
inline bool overlap(const TrafficCarController& a, const TrafficCarController& b) {
    struct Flat {
        float x, z, fx, fz, hl, hw;
    };
    auto flat = [](const TrafficCarController& c) {
        Vec3 p = c.transform().position(), f = c.transform().forward();
        float n = std::sqrt(f.x * f.x + f.z * f.z);
        return Flat{p.x, p.z, f.x / n, f.z / n, c.length() * 0.5f, c.width() * 0.5f};
    };
    Flat p = flat(a), q = flat(b);
    auto project = [](const Flat& r, float ax, float az) {
        return r.hl * std::fabs(r.fx * ax + r.fz * az) + r.hw * std::fabs(-r.fz * ax + r.fx * az);
    };
    float axes[4][2] = {{p.fx, p.fz}, {-p.fz, p.fx}, {q.fx, q.fz}, {-q.fz, q.fx}};
    for (auto& ax : axes) {
        float d = std::fabs((q.x - p.x) * ax[0] + (q.z - p.z) * ax[1]);
        if (d > project(p, ax[0], ax[1]) + project(q, ax[0], ax[1])) return false;
    }
    return true;
}

// Any two of the cars whose boxes overlap, as "name/name", or empty.
inline std::string anyOverlap(const std::vector<TrafficCarController*>& cars) {
    for (size_t i = 0; i < cars.size(); ++i)
        for (size_t j = i + 1; j < cars.size(); ++j)
            if (overlap(*cars[i], *cars[j]))
                return cars[i]->gameObject().name() + "/" + cars[j]->gameObject().name();
    return {};
}

struct GridWorld {
    TrafficGrid grid;
    TrafficSpawner* spawner = nullptr;
    GameObject* focus = nullptr;
};

// A grid centred on the origin, a focus at its middle and a spawner of box cars whose ring covers the grid.
inline GridWorld gridWorld(Scene& s, int cap, int junctions = 4, float spacing = 70) {
    GridWorld w;
    TrafficGridSettings settings;
    settings.columns = settings.rows = junctions;
    settings.spacing = spacing;
    float half = (junctions - 1) * spacing * 0.5f;
    settings.origin = {-half, 0, -half};
    w.grid = buildTrafficGrid(s, settings);
    w.focus = s.createObject("Focus");
    GameObject* holder = s.createObject("Spawner");
    w.spawner = holder->addComponent<TrafficSpawner>();
    w.spawner->carTemplates = {carObject(s, "Car A", false), carObject(s, "Car B", false)};
    w.spawner->focus = w.focus;
    w.spawner->nearDistance = 0;
    w.spawner->farDistance = 1000;
    w.spawner->removalDistance = 2000;
    w.spawner->carLayer = kCarLayer;
    w.spawner->obstacleLayers = 1u << kVehicleLayer;
    w.spawner->setMaxCars(cap);
    return w;
}

}  // namespace traffic_test
