/*
 * Turns a loaded map's objects into colliders and road-graph nodes, in a fixed order: old nodes
 * go, objects are collected, nodes are made, then numbered and linked, and the GPS reads the
 * result last. Without a GPS the nodes are still made and linked but stay where they are in the
 * map.
 */
#include "game/mods/MapSettings.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "game/freight/GPS.h"
#include "game/freight/PointEdit.h"

namespace game {

namespace {
bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Each direction is checked on its own, so a repeated call adds no duplicate and a one-way link is
// completed.
void link(PointEdit& a, PointEdit& b) {
    auto has = [](const PointEdit& p, const PointEdit& q) {
        return std::any_of(p.neighbours.begin(), p.neighbours.end(), [&](const auto& r) { return r.get() == &q; });
    };
    if (!has(a, b)) a.neighbours.emplace_back(&b);
    if (!has(b, a)) b.neighbours.emplace_back(&a);
}
}  // namespace

void MapSettings::configurarMapa() {
    if (!mapPrefab) return;
    engine::GameObject* gpsObject = gps ? &gps->gameObject() : nullptr;
    if (gpsObject) {
        // The old nodes go at once, so that the GPS object's children are exactly the new nodes.
        while (gpsObject->childCount() > 0) scene().destroyImmediate(gpsObject->child(gpsObject->childCount() - 1));
    }

    // The objects are collected first because the loop below moves nodes to another parent, which
    // would change the tree during the walk.
    std::vector<engine::GameObject*> objects;
    mapPrefab->walk([&](engine::GameObject& g) {
        objects.push_back(&g);
        return true;
    });
    mapComponents.assign(objects.begin(), objects.end());

    std::vector<PointEdit*> nodes;
    for (auto* g : objects) {
        auto* collider = g->addComponent<engine::MeshCollider>();
        if (startsWith(g->name(), "Arvore")) collider->setEnabled(false);
        if (!startsWith(g->name(), "Point")) continue;
        auto* node = g->addComponent<PointEdit>();
        if (gpsObject) g->setParent(gpsObject, true);
        node->position = g->transform().position();
        nodes.push_back(node);
    }
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->index = int32_t(i);
    // Starting `b` after `a` visits each pair once, 6 pairs for 4 nodes. Nodes at x = 0, 10 and 25
    // link the first two (distance 10) but not the last two (15).
    for (size_t a = 0; a < nodes.size(); ++a)
        for (size_t b = a + 1; b < nodes.size(); ++b)
            if (engine::distance(nodes[a]->position, nodes[b]->position) <= distanciaVizinhos)
                link(*nodes[a], *nodes[b]);
    if (gps) gps->LoadGPSData();
}

}  // namespace game
