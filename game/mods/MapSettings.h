#pragma once
// Sets a loaded map up: a mesh collider on every object (disabled on trees, "Arvore..."), its "Point..." objects
// turned into road-graph nodes under the GPS object, nodes at most 10 units apart linked both ways, and the GPS
// made to read the new graph.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class GPS;

class MapSettings : public engine::Component {
public:
    // Nodes this close (world units) or closer are linked.
    static constexpr float distanciaVizinhos = 10.0f;

    engine::Ref<engine::GameObject> mapPrefab;
    // Every object of the last map set up, root included, depth-first.
    std::vector<engine::Ref<engine::GameObject>> mapComponents;
    // Its object holds the road-graph nodes as children; it must be a GPS of its own, since set-up removes them.
    engine::Ref<GPS> gps;

    void configurarMapa();
};

}  // namespace game
