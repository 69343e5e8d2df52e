/*
 * Describes truck wheel rims and cab accessories as trees of named nodes built from cylinders and
 * boxes, without writing anything to disk. Small helpers return single nodes by value; a builder
 * adds children to a root, then wraps the root and the full palette into one model. Since each
 * model carries the same palette, a material index means the same thing throughout. The two public
 * functions return name and model pairs, and the name later becomes the file name.
 */
#include "tools/fbxgen/WorkshopModels.h"

#include "tools/fbxgen/Primitives.h"

namespace fbxgen {

namespace {

using engine::Color;
using engine::Vec3;

// The values are indices into the vector that palette() returns, so both lists must keep the same
// order: Tyre is 0 and Mirror is 6. An entry inserted in only one of them shifts the materials of
// the parts after it.
enum Mat { Tyre, Chrome, Gold, Black, Body, Amber, Mirror };

std::vector<MaterialDesc> palette() {
    auto m = [](const char* name, Color c, float opacity = 1) {
        MaterialDesc d;
        d.name = name;
        d.color = c;
        d.opacity = opacity;
        return d;
    };
    return {m("Tyre", {0.07f, 0.07f, 0.07f, 1}), m("Chrome", {0.80f, 0.82f, 0.85f, 1}),
            m("Gold", {0.85f, 0.65f, 0.15f, 1}),  m("Black", {0.15f, 0.15f, 0.17f, 1}),
            m("Body", {0.20f, 0.35f, 0.75f, 1}),  m("Amber", {1.0f, 0.55f, 0.05f, 1}, 0.85f),
            m("Mirror", {0.55f, 0.65f, 0.75f, 1})};
}

NodeDesc node(std::string name, Vec3 position = {}, Vec3 euler = {}) {
    NodeDesc n;
    n.name = std::move(name);
    n.position = position;
    n.euler = euler;
    return n;
}

// Without rotation the cylinder lies along X, like a wheel's axle. Turning it 90 about Y lays it
// along Z, and 90 about Z stands it upright.
NodeDesc tube(std::string name, Vec3 position, Vec3 euler, float radius, float length, int material) {
    NodeDesc n = node(std::move(name), position, euler);
    n.mesh = cylinder(radius, length, 16, material);
    return n;
}

NodeDesc box(std::string name, Vec3 position, Vec3 size, int material) {
    NodeDesc n = node(std::move(name), position);
    n.boxes.push_back({{}, size, material});
    return n;
}

// A tyre a little larger than the stock wheel box so it covers it, a disc of `disc` material, and `spokes`
// spokes of `spoke` material on both faces.
ModelDesc rim(int disc, int spoke, int spokes, float discRadius) {
    // The lengths step up by 0.02: tyre 0.46, disc 0.48, spokes 0.50, hub 0.52. Each layer
    // therefore stands 0.01 proud of the one before on both faces, and no two end faces share a
    // plane.
    ModelDesc m;
    m.materials = palette();
    NodeDesc root = tube("Pneu", {}, {}, 0.52f, 0.46f, Tyre);
    root.add(tube("Disco", {}, {}, discRadius, 0.48f, disc));
    root.add(tube("Cubo", {}, {}, 0.09f, 0.52f, spoke));
    for (int i = 0; i < spokes; ++i) {
        // A spoke crosses the full diameter, so half a turn is enough: 3 spokes at 0, 60 and 120
        // degrees show six arms.
        const float angle = 180.0f * float(i) / float(spokes);
        NodeDesc raio = node("Raio" + std::to_string(i), {}, {angle, 0, 0});
        // At 1.9 times the radius the spoke ends just inside the disc: 0.646 long on a disc 0.68
        // across.
        raio.boxes.push_back({{}, {0.50f, discRadius * 1.9f, 0.05f}, spoke});
        root.add(raio);
    }
    m.nodes.push_back(root);
    return m;
}

ModelDesc single(NodeDesc root) {
    ModelDesc m;
    m.materials = palette();
    m.nodes.push_back(std::move(root));
    return m;
}

}  // namespace

std::vector<NamedModel> workshopRims() {
    return {{"AroCromado", rim(Chrome, Black, 3, 0.34f)},
            {"AroEsportivo", rim(Black, Chrome, 5, 0.38f)},
            {"AroDourado", rim(Gold, Chrome, 4, 0.34f)},
            {"AroAzul", rim(Body, Chrome, 3, 0.32f)}};
}

std::vector<NamedModel> workshopAccessories() {
    std::vector<NamedModel> out;
    {
        NodeDesc horns = box("BuzinaTeto", {}, {0.6f, 0.08f, 0.25f}, Black);
        horns.add(tube("BuzinaEsquerda", {-0.16f, 0.12f, 0}, {0, 90, 0}, 0.07f, 0.9f, Chrome));
        horns.add(tube("BuzinaDireita", {0.16f, 0.12f, 0.1f}, {0, 90, 0}, 0.06f, 0.7f, Chrome));
        out.push_back({"BuzinaTeto", single(std::move(horns))});
    }
    {
        NodeDesc visor = box("Quebrasol", {}, {2.4f, 0.06f, 0.45f}, Body);
        // The flap is 0.2 high and centred 0.1 down, so its top edge lies at 0, within the panel's
        // thickness, and the two parts join.
        visor.add(box("Aba", {0, -0.1f, 0.22f}, {2.4f, 0.2f, 0.04f}, Body));
        out.push_back({"Quebrasol", single(std::move(visor))});
    }
    {
        NodeDesc bar = tube("QuebraMato", {}, {}, 0.06f, 2.3f, Chrome);
        bar.add(tube("TuboBaixo", {0, -0.45f, 0}, {}, 0.06f, 2.3f, Chrome));
        // The posts run from 0.03 down to -0.47, reaching into both tubes at 0 and -0.45. The
        // suffix, x times ten as an integer, keeps sibling names distinct, such as -3 and 3.
        for (const float x : {-0.9f, -0.3f, 0.3f, 0.9f})
            bar.add(tube("Montante" + std::to_string(int(x * 10)), {x, -0.22f, 0}, {0, 0, 90}, 0.05f, 0.5f, Chrome));
        out.push_back({"QuebraMato", single(std::move(bar))});
    }
    {
        // The base is turned upright and its child turns with it, so the dome's offset of 0.12
        // along X points along the upright axis. The dome starts at 0.02, inside the base that
        // ends at 0.03.
        NodeDesc beacon = tube("Sinalizador", {}, {0, 0, 90}, 0.16f, 0.06f, Black);
        beacon.add(tube("Cupula", {0.12f, 0, 0}, {}, 0.12f, 0.2f, Amber));
        out.push_back({"Sinalizador", single(std::move(beacon))});
    }
    {
        NodeDesc mirrors = node("Retrovisores");
        for (const float side : {-1.0f, 1.0f}) {
            const std::string s = side < 0 ? "Esquerdo" : "Direito";
            NodeDesc arm = tube("Braco" + s, {side * 1.35f, 0, 0}, {}, 0.025f, 0.3f, Black);
            // The sign of side moves the plate outward on either arm. It covers 0.14 to 0.20 from
            // the arm's centre and so overlaps the tip at 0.15.
            arm.add(box("Espelho" + s, {side * 0.17f, 0, 0}, {0.06f, 0.45f, 0.25f}, Mirror));
            mirrors.add(std::move(arm));
        }
        out.push_back({"Retrovisores", single(std::move(mirrors))});
    }
    return out;
}

}  // namespace fbxgen
