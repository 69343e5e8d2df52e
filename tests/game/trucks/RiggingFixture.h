/*
 * Builds small trucks from node lists and has the game's own dealership copy and rig them, so
 * tests can look at real components. The list helpers return vectors of NodeSpec that operator+
 * joins; Dealership turns such a list into a template with add, and instanceVehicle then makes the
 * rigged copy. A test that must alter the template before it is copied calls those two itself,
 * while rig does both in one go.
 */
#pragma once
// Truck models of named objects and a dealership that makes and rigs their copies, on the real vehicle layer.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/VehiclePreset.h"
#include "game/mods/ModSystem.h"
#include "game/trucks/ConfigureMod.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/VehicleParts.h"
#include "tests/common/HierarchyBuilder.h"
#include "tests/common/TestWorld.h"

namespace rigging_test {

using testing_support::NodeSpec;

inline NodeSpec wheel(const std::string& name, float x, float z) {
    return {name, true, {"Pneu"}, {0.4f, 1.0f, 1.0f}, {x, 0.5f, z}};
}

inline std::vector<NodeSpec> wheels(const std::vector<std::string>& names) {
    const struct {
        const char* name;
        float x, z;
    } spots[] = {{"FL", -1.1f, 3.0f},  {"FR", 1.1f, 3.0f},   {"FL1", -1.1f, 1.7f},  {"FR1", 1.1f, 1.7f},
                 {"RL", -1.1f, -1.5f}, {"RR", 1.1f, -1.5f}, {"RL1", -1.1f, -2.8f}, {"RR1", 1.1f, -2.8f}};
    std::vector<NodeSpec> out;
    for (const auto& n : names) {
        bool placed = false;
        for (const auto& s : spots) {
            // The comma makes both halves one statement under the if, so placed is set only on a
            // match.
            if (n == s.name) out.push_back(wheel(n, s.x, s.z)), placed = true;
        }
        // An unlisted name such as "fl" takes the FL spot, so a test of near-miss names still has
        // a wheel there.
        if (!placed) out.push_back(wheel(n, -1.1f, 3.0f));
    }
    return out;
}

inline std::vector<NodeSpec> fourWheels() { return wheels({"FL", "FR", "RL", "RR"}); }

// A body above the wheels, so the set-up has a model to fit.
inline NodeSpec chassis() { return {"Chassi", true, {"Metal"}, {2.3f, 0.4f, 7.0f}, {0, 1.0f, 0}}; }

// Argument-dependent lookup does not reach this namespace for a vector of
// testing_support::NodeSpec, so a test file needs its using-directive for rigging_test to write a
// + b.
inline std::vector<NodeSpec> operator+(std::vector<NodeSpec> a, const std::vector<NodeSpec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A complete tractor: cab with steering wheel, pivots and doors, lamps, exhaust, fifth wheel, paint cubes, entry
// point and collider, on the given wheels.
inline std::vector<NodeSpec> fullTruck(const std::vector<std::string>& wheelNames = {"FL", "FR", "RL", "RR"}) {
    // The position of a path such as "Cabine/Volante" is relative to its parent: the cab at (0,
    // 2.2, 2.0) plus (-0.55, 0.1, 0.7) puts the steering wheel at (-0.55, 2.3, 2.7) in the truck.
    std::vector<NodeSpec> n = {
        chassis(),
        {"Cabine", true, {}, {}, {0, 2.2f, 2.0f}},
        {"Cabine/Lataria", true, {"Pintura"}, {2.5f, 2.2f, 2.2f}},
        {"Cabine/Parabrisa", true, {"Vidro"}, {2.2f, 0.9f, 0.05f}, {0, 0.35f, 1.1f}},
        {"Cabine/Volante", true, {"Pneu"}, {0.45f, 0.45f, 0.05f}, {-0.55f, 0.1f, 0.7f}, {-30, 0, 0}},
        {"Cabine/PivotAssento", true, {}, {}, {-0.55f, -0.4f, 0.1f}},
        {"Cabine/PivotHoodCamera", true, {}, {}, {0, 1.3f, 1.2f}},
        {"Cabine/PortaEsquerdaFrente", true, {"Pintura"}, {0.05f, 1.8f, 1.4f}, {-1.27f, 0, 0}},
        {"Cabine/PortaDireitaFrente", true, {"Pintura"}, {0.05f, 1.8f, 1.4f}, {1.27f, 0, 0}},
        {"FarolEsquerdo", true, {"Lampada"}, {0.4f, 0.25f, 0.1f}, {-0.9f, 1.3f, 3.5f}},
        {"FarolDireito", true, {"Lampada"}, {0.4f, 0.25f, 0.1f}, {0.9f, 1.3f, 3.5f}},
        {"SetaEsquerda", true, {"Lampada"}, {0.1f, 0.1f, 0.1f}, {-1.2f, 1.3f, 3.5f}},
        {"SetaDireita", true, {"Lampada"}, {0.1f, 0.1f, 0.1f}, {1.2f, 1.3f, 3.5f}},
        {"LuzFreio", true, {"Lampada"}, {0.3f, 0.15f, 0.05f}, {-1.0f, 1.0f, -3.6f}},
        {"LuzRe", true, {"Lampada"}, {0.2f, 0.1f, 0.05f}, {0, 1.0f, -3.6f}},
        {"Escapamento", true, {}, {}, {1.15f, 3.0f, 0.8f}},
        {"AttachmentPoint", true, {"Metal"}, {0.9f, 0.1f, 0.9f}, {0, 1.2f, -1.5f}},
        {"ConfigCorChassi", true, {"Pintura"}, {0.1f, 0.1f, 0.1f}, {0, 0.5f, 0}},
        {"ConfigCorVidro", true, {"Vidro"}, {0.1f, 0.1f, 0.1f}, {0, 0.5f, 0.2f}},
        {"EnterExitPoint", true, {"Vidro"}, {1.0f, 2.0f, 1.5f}, {-2.0f, 1.0f, 2.0f}},
        {"Collider", true, {"Metal"}, {2.5f, 3.0f, 7.2f}, {0, 1.8f, 0}},
    };
    return n + wheels(wheelNames);
}

inline engine::VehiclePreset preset() {
    auto p = engine::VehiclePreset::heavyTruck();
    p.hasExhaust = false;
    return p;
}

// A dealership over a catalogue of hierarchies parked below the world, making copies on a spot above a floor.
struct Dealership {
    // Declared first and so destroyed after templates; the raw pointers below refer to objects of
    // its scene and own nothing.
    testing_support::TestWorld w{0.02f};
    game::ModSystem* mod = nullptr;
    game::SelecaoCarro* selecao = nullptr;
    engine::GameObject* spot = nullptr;
    engine::GameObject* flare = nullptr;
    std::vector<testing_support::Hierarchy> templates;

    Dealership() {
        engine::Scene& s = w.scene();
        auto* floor = s.createObject("Chao");
        floor->transform().setPosition({0, -1, 0});
        // A box 2 high centred at y -1 has its top at y 0, so the spot at 0.05 lies just above it.
        floor->addComponent<engine::BoxCollider>()->setSize({200, 2, 200});
        mod = s.createObject("ModSystem")->addComponent<game::ModSystem>();
        selecao = s.createObject("SelecaoCarro")->addComponent<game::SelecaoCarro>();
        selecao->mod = mod;
        selecao->vehicleType = preset();
        flare = s.createObject("LensFlareModelo");
        flare->setActive(false);
        selecao->lensFlare = flare;
        spot = s.createObject("Vitrine");
        spot->transform().setPosition({0, 0.05f, 0});
    }
    // Adds a template to the catalogue; returns its index.
    int add(const std::string& name, const std::vector<NodeSpec>& nodes) {
        templates.push_back(testing_support::buildHierarchy(w.scene(), name, nodes, {0, -100, 0}));
        mod->listVehicles.emplace_back(templates.back().root);
        // The first template gets 0. Tests use the same number for templates, which holds while
        // add is what fills both lists.
        return int(mod->listVehicles.size()) - 1;
    }
    // The rigged copy of a new template, or null.
    engine::GameObject* rig(const std::string& name, const std::vector<NodeSpec>& nodes) {
        const int i = add(name, nodes);
        selecao->instanceVehicle(i, spot);
        // A rigging failure ends up in the log and not in an exception here, so a non-null truck
        // may be only partly rigged; tests look for "ERRO REAL" to tell.
        return selecao->vehiclePrefab.get();
    }
    static game::VehicleParts& parts(engine::GameObject& truck) { return *truck.getComponent<game::VehicleParts>(); }
    static engine::GameObject* at(engine::GameObject& truck, const std::string& path) { return truck.findPath(path); }
};

}  // namespace rigging_test
