/*
 * Builds each traffic car from plain boxes, starting from a small table of sizes and a paint
 * colour. car() makes the material list and calls body() twice with the same shape, so the day and
 * night bodies coincide and differ only in their names and lamp materials. Boxes refer to
 * materials by number, which ties the enum to the order of that list.
 */
#include "tools/worldgen/TrafficCars.h"

namespace worldgen {

using engine::Color;
using engine::Vec3;
using fbxgen::MaterialDesc;
using fbxgen::NodeDesc;

namespace {

// These are indices into the list car() fills; a new entry has to go at the same place in both.
enum CarMat { Paint, Glass, Tyre, LampOff, LampOn, TailOff, TailOn };

struct Shape {
    Vec3 body;   // full size of the lower body, metres
    Vec3 cabin;  // full size of the cabin on top
    // Shift of the cabin's centre from the middle of the car, positive towards the front.
    float cabinZ;
    Color paint;
};

MaterialDesc mat(std::string name, Color c) {
    MaterialDesc m;
    m.name = std::move(name);
    m.color = c;
    return m;
}

NodeDesc part(std::string name, std::vector<fbxgen::BoxDesc> boxes) {
    NodeDesc n;
    n.name = std::move(name);
    n.boxes = std::move(boxes);
    return n;
}

// One body: the car's floor is at y = 0, its front towards +Z.
NodeDesc body(const std::string& name, const Shape& s, bool night) {
    NodeDesc b;
    b.name = name;
    // `lift` is the clearance under the body. Wheels are centred at their own radius, so they
    // touch y = 0.
    const float wheelR = 0.34f, lift = 0.25f;
    const float front = s.body.z / 2, halfW = s.body.x / 2;
    // Boxes are placed by their centres. For the sedan the body's is at 0.25 + 0.35 = 0.6 and the
    // cabin's at 0.25 + 0.7 + 0.3 = 1.25, which puts the roof at 1.55 m.
    NodeDesc paint = part(name + "_Lataria", {{{0, lift + s.body.y / 2, 0}, s.body, Paint},
                                              {{0, lift + s.body.y + s.cabin.y / 2, s.cabinZ}, s.cabin, Paint}});
    // Stands 2 cm out from the cabin on each side, so the faces don't coincide, and is 15 cm
    // lower, so a band of paint shows above and below.
    NodeDesc glass = part(name + "_Vidros", {{{0, lift + s.body.y + s.cabin.y / 2, s.cabinZ},
                                              s.cabin + Vec3{0.04f, -0.15f, 0.04f}, Glass}});
    std::vector<fbxgen::BoxDesc> wheels;
    // Each tyre is 0.25 m wide and centred 0.1 m inside the body's side, so it sticks out by 2.5
    // cm.
    for (float x : {-halfW + 0.1f, halfW - 0.1f})
        for (float z : {front - 0.8f, -front + 0.8f}) wheels.push_back({{x, wheelR, z}, {0.25f, 2 * wheelR, 2 * wheelR}, Tyre});
    const float lampY = lift + s.body.y * 0.6f;
    // Centred on the front face, so half of the 6 cm depth stands out of the paint.
    NodeDesc heads = part(name + "_Farois", {{{-halfW + 0.3f, lampY, front}, {0.4f, 0.15f, 0.06f}, night ? LampOn : LampOff},
                                             {{halfW - 0.3f, lampY, front}, {0.4f, 0.15f, 0.06f}, night ? LampOn : LampOff}});
    NodeDesc tails = part(name + "_Lanternas", {{{-halfW + 0.3f, lampY, -front}, {0.35f, 0.15f, 0.06f}, night ? TailOn : TailOff},
                                                {{halfW - 0.3f, lampY, -front}, {0.35f, 0.15f, 0.06f}, night ? TailOn : TailOff}});
    b.add(std::move(paint));
    b.add(std::move(glass));
    b.add(part(name + "_Rodas", std::move(wheels)));
    b.add(std::move(heads));
    b.add(std::move(tails));
    return b;
}

fbxgen::ModelDesc car(const Shape& s) {
    fbxgen::ModelDesc m;
    m.materials = {mat("Pintura", s.paint),          mat("Vidro", {0.25f, 0.32f, 0.40f}),
                   mat("Pneu", {0.06f, 0.06f, 0.06f}), mat("FarolApagado", {0.75f, 0.75f, 0.70f}),
                   mat("FarolAceso", {1.0f, 1.0f, 0.85f}), mat("LanternaApagada", {0.35f, 0.05f, 0.05f}),
                   mat("LanternaAcesa", {1.0f, 0.10f, 0.05f})};
    // Lit headlamps alone get their own shading model; lit tail lamps keep the default.
    m.materials[LampOn].shadingModel = 0;
    m.nodes.push_back(body("CorpoDia", s, false));
    m.nodes.push_back(body("CorpoNoite", s, true));
    return m;
}

}  // namespace

// Each row gives body size, cabin size, cabin shift and paint. The pickup's cabin is 1.8 m long
// and shifted by 0.8, so it spans -0.1 to 1.7 and leaves 2.5 m of low body behind it.
std::vector<TrafficCar> trafficCars() {
    return {
        {"CarroTrafegoSedan", car({{1.8f, 0.7f, 4.5f}, {1.6f, 0.6f, 2.2f}, -0.2f, {0.15f, 0.30f, 0.65f}})},
        {"CarroTrafegoCompacto", car({{1.7f, 0.7f, 3.8f}, {1.55f, 0.65f, 2.0f}, -0.3f, {0.85f, 0.75f, 0.15f}})},
        {"CarroTrafegoPerua", car({{1.9f, 0.8f, 4.8f}, {1.75f, 0.75f, 3.0f}, -0.6f, {0.85f, 0.85f, 0.85f}})},
        {"CarroTrafegoPicape", car({{1.9f, 0.8f, 5.2f}, {1.75f, 0.7f, 1.8f}, 0.8f, {0.55f, 0.10f, 0.10f}})},
    };
}

}  // namespace worldgen
