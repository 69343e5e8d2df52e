#include "tools/fbxgen/StockModels.h"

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

ModelDesc truckModel() {
    ModelDesc m;
    m.materials = palette();
    m.nodes.push_back(box("Chassi", {0, 0.9f, -0.5f}, {2.3f, 0.4f, 7.0f}, Chrome));

    NodeDesc cab = node("Cabine", {0, 2.2f, 2.0f});
    cab.add(box("Lataria", {}, {2.5f, 2.2f, 2.2f}, Body));
    cab.add(box("Parabrisa", {0, 0.35f, 1.11f}, {2.2f, 0.9f, 0.05f}, Glass));  // windscreen
    cab.add(node("Volante", {-0.55f, 0.1f, 0.7f}, {-30, 0, 0})).boxes.push_back({{}, {0.45f, 0.45f, 0.05f}, Tyre});
    cab.add(node("PivotAssento", {-0.55f, -0.4f, 0.1f}));
    cab.add(node("PivotHoodCamera", {0, 1.3f, 1.2f}));
    cab.add(box("PortaEsquerdaFrente", {-1.27f, -0.1f, 0.2f}, {0.05f, 1.8f, 1.4f}, Body));
    cab.add(box("PortaDireitaFrente", {1.27f, -0.1f, 0.2f}, {0.05f, 1.8f, 1.4f}, Body));
    m.nodes.push_back(cab);

    m.nodes.push_back(wheel("FL", {-1.1f, 0.5f, 2.4f}));
    m.nodes.push_back(wheel("FR", {1.1f, 0.5f, 2.4f}));
    m.nodes.push_back(wheel("RL", {-1.1f, 0.5f, -2.4f}));
    m.nodes.push_back(wheel("RR", {1.1f, 0.5f, -2.4f}));

    m.nodes.push_back(box("FarolEsquerdo", {-0.9f, 1.3f, 3.15f}, {0.4f, 0.25f, 0.1f}, Lamp));
    m.nodes.push_back(box("FarolDireito", {0.9f, 1.3f, 3.15f}, {0.4f, 0.25f, 0.1f}, Lamp));
    m.nodes.push_back(box("SetaEsquerda", {-1.2f, 1.3f, 3.15f}, {0.12f, 0.12f, 0.1f}, Lamp));
    m.nodes.push_back(box("SetaDireita", {1.2f, 1.3f, 3.15f}, {0.12f, 0.12f, 0.1f}, Lamp));
    m.nodes.push_back(box("LuzFreioEsquerda", {-1.0f, 1.0f, -4.0f}, {0.3f, 0.15f, 0.05f}, Lamp));
    m.nodes.push_back(box("LuzFreioDireita", {1.0f, 1.0f, -4.0f}, {0.3f, 0.15f, 0.05f}, Lamp));
    m.nodes.push_back(box("LuzRe", {0, 1.0f, -4.0f}, {0.2f, 0.1f, 0.05f}, Lamp));

    NodeDesc exhaust = node("Escapamento", {1.15f, 3.0f, 0.8f});
    exhaust.add(box("Cano", {}, {0.15f, 1.6f, 0.15f}, Chrome));
    exhaust.add(node("ExhaustSmokeSemi", {0, 0.85f, 0}, {-90, 0, 0}));
    m.nodes.push_back(exhaust);
    m.nodes.push_back(box("AttachmentPoint", {0, 1.2f, -2.4f}, {0.9f, 0.1f, 0.9f}, Chrome));
    m.nodes.push_back(box("ConfigCorChassi", {0, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, Body));
    m.nodes.push_back(box("ConfigCorVidro", {0, 0.5f, 0.2f}, {0.1f, 0.1f, 0.1f}, Glass));
    m.nodes.push_back(box("EnterExitPoint", {-2.0f, 1.0f, 2.0f}, {1.0f, 2.0f, 1.5f}, Glass));
    m.nodes.push_back(box("Collider", {0, 1.8f, -0.5f}, {2.5f, 3.0f, 7.2f}, Body));
    return m;
}

ModelDesc trailerModel() {
    ModelDesc m;
    m.materials = palette();
    m.nodes.push_back(box("Carroceria", {0, 2.3f, -5.0f}, {2.5f, 2.8f, 12.0f}, Chrome));
    m.nodes.push_back(box("AttachmentPoint", {0, 0.9f, 0}, {0.2f, 0.3f, 0.2f}, Chrome));
    m.nodes.push_back(wheel("FL", {-1.1f, 0.5f, -8.5f}));
    m.nodes.push_back(wheel("FR", {1.1f, 0.5f, -8.5f}));
    m.nodes.push_back(wheel("FL1", {-1.1f, 0.5f, -9.8f}));
    m.nodes.push_back(wheel("FR1", {1.1f, 0.5f, -9.8f}));
    m.nodes.push_back(box("SetaEsquerda", {-1.2f, 1.0f, -11.05f}, {0.12f, 0.12f, 0.05f}, Lamp));
    m.nodes.push_back(box("SetaDireita", {1.2f, 1.0f, -11.05f}, {0.12f, 0.12f, 0.05f}, Lamp));
    m.nodes.push_back(box("LuzFreioTraseira", {0, 1.0f, -11.05f}, {0.6f, 0.12f, 0.05f}, Lamp));
    m.nodes.push_back(box("LuzRe", {0.5f, 1.0f, -11.05f}, {0.2f, 0.1f, 0.05f}, Lamp));
    m.nodes.push_back(box("Collider", {0, 2.3f, -5.0f}, {2.5f, 2.8f, 12.0f}, Chrome));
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

}  // namespace fbxgen
