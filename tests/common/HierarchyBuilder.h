#pragma once
// Builds a hierarchy of scene objects from a list of names, for tests of code that reads a model by its object
// names (truck rigging, and the subsystems that read what it made). Each entry names an object by its path from
// the root ("Cabine/Volante": "Volante" under the entry "Cabine", listed before it); a path naming the same
// object again places the new one under the last object of that path. An entry may carry a mesh renderer with
// named materials (one shared material per name across the hierarchy, as a model file gives) and a box mesh
// (its bounds are what colliders and the vehicle set-up read).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace testing_support {

struct NodeSpec {
    std::string path;
    bool active = true;
    // Slot materials by name; "" is an empty slot. No names: no renderer.
    std::vector<std::string> materials = {};
    // A box mesh of this size; zero: no mesh.
    engine::Vec3 mesh = {};
    engine::Vec3 position = {};
    engine::Vec3 euler = {};
};

class Hierarchy {
public:
    engine::GameObject* root = nullptr;
    // The last object built at each path.
    engine::GameObject* operator[](const std::string& path) const;
    // The shared material of that name (null when no entry named it).
    std::shared_ptr<engine::Material> material(const std::string& name) const;

private:
    friend Hierarchy buildHierarchy(engine::Scene&, const std::string&, const std::vector<NodeSpec>&, engine::Vec3);
    std::map<std::string, engine::GameObject*> objects_;
    std::map<std::string, std::shared_ptr<engine::Material>> materials_;
};

// A box mesh centred on its object.
std::shared_ptr<engine::Mesh> boxMesh(engine::Vec3 size);

// The root `rootName` at world position `at`, then the entries in order.
Hierarchy buildHierarchy(engine::Scene& scene, const std::string& rootName, const std::vector<NodeSpec>& nodes,
                         engine::Vec3 at = {});

}  // namespace testing_support
