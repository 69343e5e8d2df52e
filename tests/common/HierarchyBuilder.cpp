/*
 * Turns a flat list of NodeSpec entries into scene objects and keeps maps that find the objects by
 * path and their materials by name. buildHierarchy goes through the list once, in order, and looks
 * up each parent among the objects already built, so a parent has to be listed before its
 * children. The object map holds plain pointers, which do not keep the objects alive, while
 * materials are shared with the renderers.
 */
#include "tests/common/HierarchyBuilder.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace testing_support {

engine::GameObject* Hierarchy::operator[](const std::string& path) const {
    auto it = objects_.find(path);
    return it == objects_.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Material> Hierarchy::material(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Mesh> boxMesh(engine::Vec3 size) {
    auto mesh = std::make_shared<engine::Mesh>();
    const engine::Vec3 h = size * 0.5f;
    // Bits 0, 1 and 2 of i pick the signs of x, y and z: for size (2, 4, 6), corner 5 is (1, -2,
    // 3). The triangles below cover only the two z faces, but the eight corners span the whole
    // size.
    for (int i = 0; i < 8; ++i) mesh->positions.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    mesh->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7};
    return mesh;
}

Hierarchy buildHierarchy(engine::Scene& scene, const std::string& rootName, const std::vector<NodeSpec>& nodes,
                         engine::Vec3 at) {
    Hierarchy h;
    h.root = scene.createObject(rootName);
    h.root->transform().setPosition(at);
    std::vector<std::pair<engine::GameObject*, bool>> activeFlags;
    for (const NodeSpec& n : nodes) {
        const size_t slash = n.path.rfind('/');
        engine::GameObject* parent = slash == std::string::npos ? h.root : h[n.path.substr(0, slash)];
        // A parent path that is not built yet falls back to the root, though the object is still
        // recorded under its full path.
        if (!parent) parent = h.root;
        engine::GameObject* g = scene.createObject(slash == std::string::npos ? n.path : n.path.substr(slash + 1), parent);
        g->transform().setLocalPosition(n.position);
        g->transform().setLocalEulerAngles(n.euler);
        if (n.mesh.x != 0 || n.mesh.y != 0 || n.mesh.z != 0) g->addComponent<engine::MeshFilter>(boxMesh(n.mesh));
        if (!n.materials.empty()) {
            std::vector<std::shared_ptr<engine::Material>> slots;
            for (const std::string& name : n.materials) {
                if (name.empty()) {
                    // The null holds the place, so the materials after it keep their slot numbers.
                    slots.push_back(nullptr);
                    continue;
                }
                // The first use of a name inserts a null entry, which is filled here and then
                // shared by later slots of that name.
                auto& m = h.materials_[name];
                if (!m) m = std::make_shared<engine::Material>(nullptr, name);
                slots.push_back(m);
            }
            g->addComponent<engine::MeshRenderer>()->setSharedMaterials(std::move(slots));
        }
        h.objects_[n.path] = g;
        activeFlags.emplace_back(g, n.active);
    }
    // Switched off last, so children are made under an active parent as a loaded model's are.
    for (auto& [g, active] : activeFlags) {
        if (!active) g->setActive(false);
    }
    return h;
}

}  // namespace testing_support
