#include "tools/fbxgen/StockModels.h"

#include <cmath>

namespace fbxgen {
namespace {

using engine::Color;
using engine::Vec3;

enum Mat { Body, Glass, Tyre, Chrome, Lamp, Road, Ground, Leaves };

MaterialDesc material(std::string name, Color color, float opacity = 1) {
    MaterialDesc m;
    m.name = std::move(name);
    m.color = color;
    m.opacity = opacity;
    return m;
}

NodeDesc node(std::string name, Vec3 position = {}, Vec3 euler = {}) {
    NodeDesc n;
    n.name = std::move(name);
    n.position = position;
    n.euler = euler;
    return n;
}

std::vector<MaterialDesc> palette() {
    return {
        material("Body", {0.75f, 0.08f, 0.06f, 1}),
        material("Glass", {0.55f, 0.70f, 0.85f, 1}, 0.35f),
        material("Tyre", {0.08f, 0.08f, 0.08f, 1}),
        material("Chrome", {0.75f, 0.76f, 0.78f, 1}),
        material("Lamp", {1.0f, 0.95f, 0.75f, 1}),
        material("Road", {0.22f, 0.22f, 0.24f, 1}),
        material("Ground", {0.30f, 0.45f, 0.22f, 1}),
        material("Leaves", {0.12f, 0.35f, 0.12f, 1}),
    };
}

NodeDesc box(std::string name, Vec3 position, Vec3 size, int material) {
    NodeDesc n = node(std::move(name), position);
    n.boxes.push_back({{}, size, material});
    return n;
}

NodeDesc wheel(std::string name, Vec3 position) {
    return box(std::move(name), position, {0.45f, 1.0f, 1.0f}, Tyre);
}

}  // namespace

namespace {

// Indices past the shared palette, for the trucks only: a second body material that paint takes with "Body".
enum TruckMat { BodyAlpha = Leaves + 1 };

std::vector<MaterialDesc> truckPalette() {
    auto out = palette();
    out.push_back(material("Body_alpha", {0.75f, 0.08f, 0.06f, 1}, 0.9f));
    return out;
}

// A front door 1.4 m long hung at its hinge: the node stands on the door's front edge and the leaf lies behind
// it, so a turn about the node's Y swings the door outwards instead of through the cab. The side window rides
// in the door, its top 1 cm under the door's top and its outer face 2 cm proud of the door's, so no face of the
// pane lies in one of the door's (the depth test would let the door show through it); open, it sinks 0.6 m into
// it. side: -1 left, +1 right.
NodeDesc door(const char* name, const char* window, float side) {
    constexpr float kLength = 1.4f, kFrontEdge = 0.9f;  // metres, along the cab's Z
    NodeDesc n = node(name, {1.27f * side, -0.1f, kFrontEdge});
    n.boxes.push_back({{0, 0, -kLength * 0.5f}, {0.05f, 1.8f, kLength}, Body});
    n.add(box(window, {0.03f * side, 0.54f, -kLength * 0.5f}, {0.03f, 0.7f, 1.2f}, Glass));
    return n;
}

// The entry point beside the left door, the cab's front door at `doorZ`: the node stands on the ground where a
// walking driver is put back when getting out, and its trigger volume rises 2 m above it.
NodeDesc entryPoint(float doorZ) {
    NodeDesc n = node("EnterExitPoint", {-2.0f, 0, doorZ});
    n.boxes.push_back({{0, 1.0f, 0}, {1.0f, 2.0f, 1.5f}, Glass});
    return n;
}

// The cab centred at `z`: body, deflector (the "_alpha" body material), windscreen, steering wheel, seat and
// hood-camera pivots and both front doors with their windows.
NodeDesc cab(float z) {
    NodeDesc cab = node("Cabine", {0, 2.2f, z});
    cab.add(box("Lataria", {}, {2.5f, 2.2f, 2.2f}, Body));
    cab.add(box("Defletor", {0, 1.3f, -0.2f}, {2.3f, 0.4f, 1.6f}, BodyAlpha));
    cab.add(box("Parabrisa", {0, 0.35f, 1.11f}, {2.2f, 0.9f, 0.05f}, Glass));  // windscreen
    cab.add(node("Volante", {-0.55f, 0.1f, 0.7f}, {-30, 0, 0})).boxes.push_back({{}, {0.45f, 0.45f, 0.05f}, Tyre});
    cab.add(node("PivotAssento", {-0.55f, -0.4f, 0.1f}));
    cab.add(node("PivotHoodCamera", {0, 1.3f, 1.2f}));
    cab.add(door("PortaEsquerdaFrente", "JanelaEsquerdaFrente", -1));
    cab.add(door("PortaDireitaFrente", "JanelaDireitaFrente", 1));
    return cab;
}

// Headlights and blinkers at the front face `front`, brake and reverse lamps at the rear face `rear`.
void addLamps(ModelDesc& m, float front, float rear) {
    m.nodes.push_back(box("FarolEsquerdo", {-0.9f, 1.3f, front}, {0.4f, 0.25f, 0.1f}, Lamp));
    m.nodes.push_back(box("FarolDireito", {0.9f, 1.3f, front}, {0.4f, 0.25f, 0.1f}, Lamp));
    m.nodes.push_back(box("SetaEsquerda", {-1.2f, 1.3f, front}, {0.12f, 0.12f, 0.1f}, Lamp));
    m.nodes.push_back(box("SetaDireita", {1.2f, 1.3f, front}, {0.12f, 0.12f, 0.1f}, Lamp));
    m.nodes.push_back(box("LuzFreioEsquerda", {-1.0f, 1.0f, rear}, {0.3f, 0.15f, 0.05f}, Lamp));
    m.nodes.push_back(box("LuzFreioDireita", {1.0f, 1.0f, rear}, {0.3f, 0.15f, 0.05f}, Lamp));
    m.nodes.push_back(box("LuzRe", {0, 1.0f, rear}, {0.2f, 0.1f, 0.05f}, Lamp));
}

NodeDesc exhaust(float z) {
    NodeDesc n = node("Escapamento", {1.15f, 3.0f, z});
    n.add(box("Cano", {}, {0.15f, 1.6f, 0.15f}, Chrome));
    n.add(node("ExhaustSmokeSemi", {0, 0.85f, 0}, {-90, 0, 0}));
    return n;
}

// The three reference cubes of the body, glass and rim materials, under the chassis where nobody sees them.
void addPaintCubes(ModelDesc& m) {
    m.nodes.push_back(box("ConfigCorChassi", {0, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, Body));
    m.nodes.push_back(box("ConfigCorVidro", {0, 0.5f, 0.2f}, {0.1f, 0.1f, 0.1f}, Glass));
    m.nodes.push_back(box("ConfigCorRoda", {0, 0.5f, 0.4f}, {0.1f, 0.1f, 0.1f}, Chrome));
}

struct WheelAt {
    const char* name;
    float x, z;
};

void addWheels(ModelDesc& m, std::initializer_list<WheelAt> wheels) {
    for (const auto& w : wheels) m.nodes.push_back(wheel(w.name, {w.x, 0.5f, w.z}));
}

// A tractor unit around its wheels: chassis, cab, lamps, exhaust, fifth wheel, paint cubes, boot sound pivot,
// entry point and collider. The fifth wheel's height is the same on every tractor, so every trailer fits.
ModelDesc tractor(std::initializer_list<WheelAt> wheels, float fifthWheelZ, float rear) {
    ModelDesc m;
    m.materials = truckPalette();
    const float length = 3.15f - rear;
    m.nodes.push_back(box("Chassi", {0, 0.9f, (3.15f + rear) * 0.5f}, {2.3f, 0.4f, length - 0.15f}, Chrome));
    m.nodes.push_back(cab(2.0f));
    addWheels(m, wheels);
    addLamps(m, 3.15f, rear);
    m.nodes.push_back(exhaust(0.8f));
    m.nodes.push_back(box("AttachmentPoint", {0, 1.2f, fifthWheelZ}, {0.9f, 0.1f, 0.9f}, Chrome));
    addPaintCubes(m);
    m.nodes.push_back(node("PivotCaixaDeSom", {0, 1.2f, rear + 0.2f}));
    m.nodes.push_back(entryPoint(2.0f));
    m.nodes.push_back(box("Collider", {0, 1.8f, (3.15f + rear) * 0.5f}, {2.5f, 3.0f, length + 0.05f}, Body));
    return m;
}

}  // namespace

ModelDesc truckModel() {
    return tractor({{"FL", -1.1f, 2.4f}, {"FR", 1.1f, 2.4f}, {"RL", -1.1f, -2.4f}, {"RR", 1.1f, -2.4f}}, -2.4f, -4.0f);
}

ModelDesc sixWheelTractorModel() {
    return tractor({{"FL", -1.1f, 2.4f},
                    {"FR", 1.1f, 2.4f},
                    {"RL", -1.1f, -1.9f},
                    {"RR", 1.1f, -1.9f},
                    {"RL1", -1.1f, -3.2f},
                    {"RR1", 1.1f, -3.2f}},
                   -2.55f, -4.2f);
}

ModelDesc cargoTruckModel() {
    ModelDesc m;
    m.materials = truckPalette();
    constexpr float kFront = 4.35f, kRear = -5.0f;
    m.nodes.push_back(box("Chassi", {0, 0.9f, -0.3f}, {2.3f, 0.4f, 9.2f}, Chrome));
    m.nodes.push_back(cab(3.2f));
    addWheels(m, {{"FL", -1.1f, 3.6f},
                  {"FR", 1.1f, 3.6f},
                  {"FL1", -1.1f, 2.3f},
                  {"FR1", 1.1f, 2.3f},
                  {"RL", -1.1f, -2.6f},
                  {"RR", 1.1f, -2.6f},
                  {"RL1", -1.1f, -3.9f},
                  {"RR1", 1.1f, -3.9f}});
    addLamps(m, kFront, kRear);
    m.nodes.push_back(exhaust(2.0f));
    // The cargo body: walls in the body paint, a window at the front in the glass, and the tailgate.
    m.nodes.push_back(box("Bau", {0, 2.5f, -1.75f}, {2.5f, 2.8f, 6.4f}, Body));
    m.nodes.push_back(box("JanelaBau", {0, 3.3f, 1.46f}, {1.2f, 0.5f, 0.05f}, Glass));
    m.nodes.push_back(box("PortaMalaC", {0, 2.5f, -4.98f}, {2.4f, 2.7f, 0.05f}, Body));
    for (int i = 0; i < 5; ++i) {
        m.nodes.push_back(box("Carga" + std::to_string(i + 1), {0, 1.6f, 0.6f - float(i) * 1.2f}, {2.2f, 1.0f, 1.1f}, Chrome));
    }
    addPaintCubes(m);
    m.nodes.push_back(node("PivotCaixaDeSom", {0, 1.2f, kRear + 0.2f}));
    m.nodes.push_back(entryPoint(3.2f));
    m.nodes.push_back(box("ColliderCabine", {0, 1.9f, 3.3f}, {2.5f, 3.0f, 2.1f}, Body));
    m.nodes.push_back(box("ColliderBau", {0, 2.0f, -1.75f}, {2.5f, 3.8f, 6.5f}, Body));
    return m;
}

namespace {

// Trailer bodies stand with their origin at the kingpin, which sits at the tractors' fifth-wheel height when the
// wheels stand on the ground; every axle is "FL"/"FR" numbered, the landing legs the last pair.
constexpr float kKingpinHeight = 1.2f;
constexpr float kGround = -kKingpinHeight;
constexpr float kWheelY = kGround + 0.5f;
// The body's floor rests just above the kingpin, clear of the fifth wheel's plate; the collision box starts this
// far behind the kingpin, clear of a tractor's own box at any turn.
constexpr float kBodyY = 0.05f + 1.4f;
constexpr float kColliderFront = -2.2f;

struct TrailerBody {
    float length;         // metres from the nose (1 m ahead of the kingpin) to the rear
    std::vector<float> axles;  // z of each axle
    bool legs;
    int material;
};

void addTrailerBody(std::vector<NodeDesc>& out, const TrailerBody& b) {
    const float nose = 1.0f, rear = nose - b.length;
    out.push_back(box("Carroceria", {0, kBodyY, (nose + rear) * 0.5f}, {2.5f, 2.8f, b.length}, b.material));
    for (size_t i = 0; i < b.axles.size(); ++i) {
        std::string suffix = i == 0 ? "" : std::to_string(i);
        out.push_back(wheel("FL" + suffix, {-1.1f, kWheelY, b.axles[i]}));
        out.push_back(wheel("FR" + suffix, {1.1f, kWheelY, b.axles[i]}));
    }
    if (b.legs) {
        // Landing legs: small feet that stand the nose level; their radius is half the foot's tread.
        std::string suffix = std::to_string(b.axles.size());
        out.push_back(box("FL" + suffix, {-0.9f, kGround + 0.15f, -1.5f}, {0.25f, 0.3f, 0.3f}, Tyre));
        out.push_back(box("FR" + suffix, {0.9f, kGround + 0.15f, -1.5f}, {0.25f, 0.3f, 0.3f}, Tyre));
        out.push_back(box("PernaEsquerda", {-0.9f, kGround + 0.8f, -1.5f}, {0.15f, 1.0f, 0.15f}, Chrome));
        out.push_back(box("PernaDireita", {0.9f, kGround + 0.8f, -1.5f}, {0.15f, 1.0f, 0.15f}, Chrome));
    }
    const float lampZ = rear - 0.05f, lampY = kBodyY - 1.25f;
    out.push_back(box("SetaEsquerda", {-1.2f, lampY, lampZ}, {0.12f, 0.12f, 0.05f}, Lamp));
    out.push_back(box("SetaDireita", {1.2f, lampY, lampZ}, {0.12f, 0.12f, 0.05f}, Lamp));
    out.push_back(box("LuzFreioTraseira", {0, lampY, lampZ}, {0.6f, 0.12f, 0.05f}, Lamp));
    out.push_back(box("LuzRe", {0.5f, lampY, lampZ}, {0.2f, 0.1f, 0.05f}, Lamp));
    const float colliderLength = kColliderFront - rear;
    out.push_back(box("Collider", {0, kBodyY, (kColliderFront + rear) * 0.5f}, {2.5f, 2.8f, colliderLength}, Chrome));
}

ModelDesc singleTrailer(const TrailerBody& b) {
    ModelDesc m;
    m.materials = palette();
    m.nodes.push_back(box("AttachmentPoint", {}, {0.2f, 0.3f, 0.2f}, Chrome));
    addTrailerBody(m.nodes, b);
    return m;
}

}  // namespace

ModelDesc trailerModel() { return singleTrailer({12.0f, {-8.5f, -9.8f}, true, Chrome}); }

ModelDesc shortTrailerModel() { return singleTrailer({9.0f, {-6.4f, -7.6f}, true, Body}); }

ModelDesc bDoubleModel() {
    ModelDesc m;
    m.materials = palette();
    // First trailer: its origin at the kingpin (the copy's origin), a hook at its rear.
    NodeDesc first = node("Reboque1");
    first.add(box("AttachmentPoint", {}, {0.2f, 0.3f, 0.2f}, Chrome));
    addTrailerBody(first.children, {8.0f, {-5.3f, -6.5f}, true, Road});
    first.add(node("AttachmentPointTras", {0, kGround + 0.6f, -7.6f}));
    m.nodes.push_back(first);
    // The converter dolly: its drawbar on the first trailer's hook, its fifth wheel (its origin) under the
    // second trailer's kingpin.
    constexpr float kDollyZ = -9.4f;
    // Its axles stand behind the fifth wheel and a jockey wheel under the drawbar, so the dolly stands alone
    // with a trailer preset's centre of mass (2.5 m ahead of the wheels' middle) between its supports.
    NodeDesc dolly = node("Dolly", {0, 0, kDollyZ});
    dolly.add(box("Chassi", {0, kGround + 0.5f, -1.2f}, {2.0f, 0.3f, 4.8f}, Chrome));
    dolly.add(box("Cambao", {0, kGround + 0.6f, 1.5f}, {0.2f, 0.15f, 0.9f}, Chrome));
    dolly.add(box("QuintaRoda", {0, -0.05f, 0}, {0.9f, 0.1f, 0.9f}, Chrome));
    dolly.add(wheel("FL", {-1.1f, kWheelY, -2.0f}));
    dolly.add(wheel("FR", {1.1f, kWheelY, -2.0f}));
    dolly.add(wheel("FL1", {-1.1f, kWheelY, -3.2f}));
    dolly.add(wheel("FR1", {1.1f, kWheelY, -3.2f}));
    dolly.add(box("FL2", {-0.3f, kGround + 0.15f, 1.7f}, {0.25f, 0.3f, 0.3f}, Tyre));
    dolly.add(box("FR2", {0.3f, kGround + 0.15f, 1.7f}, {0.25f, 0.3f, 0.3f}, Tyre));
    dolly.add(box("Collider", {0, kGround + 0.5f, -1.2f}, {2.0f, 0.3f, 4.8f}, Chrome));
    dolly.add(node("AttachmentPointDolly1", {0, kGround + 0.6f, -7.6f - kDollyZ}));
    dolly.add(node("AttachmentPointDolly2", {}));
    m.nodes.push_back(dolly);
    NodeDesc second = node("Reboque2", {0, 0, kDollyZ});
    addTrailerBody(second.children, {8.0f, {-5.3f, -6.5f}, true, Road});
    m.nodes.push_back(second);
    return m;
}

ModelDesc mapModel() {
    ModelDesc m;
    m.materials = palette();
    m.nodes.push_back(box("Terreno", {0, -0.05f, 0}, {200, 0.1f, 200}, Ground));
    NodeDesc roads = node("Estradas");
    roads.add(box("EstradaNorteSul", {0, 0.01f, 0}, {8, 0.02f, 180}, Road));
    roads.add(box("EstradaLesteOeste", {0, 0.02f, 0}, {180, 0.02f, 8}, Road));
    m.nodes.push_back(roads);
    // Nodes 8 m apart along both roads, so neighbours link within 10 m.
    NodeDesc points = node("Points");
    int index = 0;
    for (int i = -10; i <= 10; ++i) {
        points.add(node("Point" + std::to_string(index++), {0, 0.1f, float(i) * 8}));
        if (i != 0) points.add(node("Point" + std::to_string(index++), {float(i) * 8, 0.1f, 0}));
    }
    m.nodes.push_back(points);
    for (int i = 0; i < 4; ++i) {
        NodeDesc tree = box("Arvore" + std::to_string(i), {-20.0f + float(i) * 14, 0, 20}, {0.4f, 3, 0.4f}, Leaves);
        tree.boxes.push_back({{0, 2.5f, 0}, {2.5f, 2.5f, 2.5f}, Leaves});
        m.nodes.push_back(tree);
    }
    return m;
}

namespace {

// A slab whose top face runs from (x, y0, z0) to (x, y1, z1) across `width` metres: ramps, slopes and bumps.
NodeDesc slab(std::string name, float z0, float y0, float z1, float y1, float width, int material) {
    constexpr float kThick = 0.4f;
    float length = std::sqrt((z1 - z0) * (z1 - z0) + (y1 - y0) * (y1 - y0));
    float degrees = -std::atan2(y1 - y0, z1 - z0) * engine::kRad2Deg;  // a turn about X lifts +Z with a negative angle
    engine::Quat turn = engine::Quat::euler(degrees, 0, 0);
    engine::Vec3 top{0, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f};
    NodeDesc n = node(std::move(name), top - turn * engine::Vec3{0, kThick * 0.5f, 0}, {degrees, 0, 0});
    n.boxes.push_back({{}, {width, kThick, length + 0.02f}, material});
    return n;
}

}  // namespace

ModelDesc eightWheelTractorModel() {
    ModelDesc m = truckModel();
    auto isWheel = [](const NodeDesc& n) { return n.name == "FL" || n.name == "FR" || n.name == "RL" || n.name == "RR"; };
    std::erase_if(m.nodes, isWheel);
    const struct {
        const char* name;
        float x, z;
    } wheels[] = {{"FL", -1.1f, 2.4f},  {"FR", 1.1f, 2.4f},   {"FL1", -1.1f, 1.1f},  {"FR1", 1.1f, 1.1f},
                  {"RL", -1.1f, -1.9f}, {"RR", 1.1f, -1.9f}, {"RL1", -1.1f, -3.2f}, {"RR1", 1.1f, -3.2f}};
    for (const auto& w : wheels) m.nodes.push_back(wheel(w.name, {w.x, 0.5f, w.z}));
    return m;
}

ModelDesc vehicleGroundModel() {
    ModelDesc m;
    m.materials = palette();
    m.nodes.push_back(box("Chao", {0, -0.5f, 80}, {120, 1.0f, 400}, Ground));
    NodeDesc bump = node("Lombada");
    bump.add(slab("LombadaSubida", 18, 0, 20, 0.1f, 8, Road));
    bump.add(slab("LombadaDescida", 20, 0.1f, 22, 0, 8, Road));
    m.nodes.push_back(bump);
    NodeDesc ramp = node("Rampa");
    ramp.add(slab("RampaSubida", 40, 0, 48, 0.6f, 8, Road));
    ramp.add(slab("RampaTopo", 48, 0.6f, 52, 0.6f, 8, Road));
    ramp.add(slab("RampaDescida", 52, 0.6f, 60, 0, 8, Road));
    m.nodes.push_back(ramp);
    // A 10 % slope, eased in at 5 %, up to a plateau.
    NodeDesc hill = node("Ladeira");
    hill.add(slab("LadeiraPe", 95, 0, 105, 0.5f, 16, Road));
    hill.add(slab("LadeiraSubida", 105, 0.5f, 160, 6, 16, Road));
    hill.add(slab("LadeiraTopo", 160, 6, 230, 6, 40, Road));
    m.nodes.push_back(hill);
    return m;
}

}  // namespace fbxgen
