/*
 * Builds the scene objects of one parsed model in passes that depend on each other. Materials come
 * first, so nodes can refer to them by index; then one walk over the nodes creates objects,
 * transforms and renderers and notes each node's path from the root. Bones are bound after that
 * walk, and clips last, from the noted paths. The model data is only read and can serve many
 * builds: each build makes new materials but shares the meshes and the textures already decoded.
 */
#include "engine/assets/ModelBuilder.h"

#include <filesystem>
#include <map>

#include "engine/animation/AnimationClipSet.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<Material>> makeMaterials(const ModelData& data,
                                                     const ModelBuilder::TextureDecoder& decode) {
    std::vector<std::shared_ptr<Texture>> textures(data.textures.size());
    // A texture decoded during the parse wins; the fallback decoder is called only for the rest.
    // The list keeps one entry per texture, null included, so material indices stay right.
    for (size_t i = 0; i < data.textures.size(); ++i)
        textures[i] = data.textures[i].decoded ? data.textures[i].decoded : decode ? decode(data.textures[i]) : nullptr;
    std::vector<std::shared_ptr<Material>> out;
    for (const ModelMaterialData& m : data.materials) {
        auto shader = Shader::find(m.shader);
        // An unknown shader name gives the error shader, so the material still exists and keeps
        // its index.
        auto mat = std::make_shared<Material>(shader ? shader : Shader::find(Shader::kError), m.name);
        mat->color = m.color;
        for (auto& [key, value] : m.floats) mat->setFloat(key, value);
        // An index of -1 or one past the end leaves the material without a texture.
        if (m.texture >= 0 && size_t(m.texture) < textures.size()) mat->mainTexture = textures[size_t(m.texture)];
        out.push_back(std::move(mat));
    }
    return out;
}

GameObject* findByName(GameObject& root, const std::string& name) {
    GameObject* found = nullptr;
    root.walk([&](GameObject& g) {
        if (g.name() == name) found = &g;
        return found == nullptr;
    });
    return found;
}

// Channels key nodes by name; clips key objects by path from the built root, the first node of a name winning.
// A channel of the file's root node is left out: the built root's pose belongs to whoever places the model.
std::shared_ptr<const AnimationClip> makeClip(const ModelClipData& data, const std::map<std::string, std::string>& pathOf) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = data.name;
    clip->length = data.length;
    for (const ModelChannelData& ch : data.channels) {
        auto it = pathOf.find(ch.node);
        // An empty path marks the root node, whose channel is dropped, as is one naming an unknown
        // node.
        if (it == pathOf.end() || it->second.empty()) continue;
        clip->curves.push_back({it->second, ch.positions, ch.rotations, ch.scales});
    }
    return clip;
}

void addClips(GameObject& root, const ModelData& data, const std::vector<std::string>& paths) {
    if (data.clips.empty()) return;
    std::map<std::string, std::string> pathOf;
    // emplace keeps the entry already there, so of two nodes with the same name the earlier one
    // receives the channels.
    for (size_t i = 0; i < data.nodes.size(); ++i) pathOf.emplace(data.nodes[i].name, paths[i]);
    auto* set = root.addComponent<AnimationClipSet>();
    for (const ModelClipData& c : data.clips) set->clips.push_back(makeClip(c, pathOf));
}

}  // namespace

GameObject* ModelBuilder::build(Scene& scene, const ModelData& data, const std::string& rootName,
                                const TextureDecoder& decodeTexture) {
    auto materials = makeMaterials(data, decodeTexture);
    GameObject* root = scene.createObject(rootName);
    std::vector<GameObject*> objects(data.nodes.size(), nullptr);
    std::vector<std::string> paths(data.nodes.size());  // from the root, "" for the root itself
    std::vector<std::pair<SkinnedMeshRenderer*, const ModelNodeData*>> skinned;

    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const ModelNodeData& n = data.nodes[i];
        GameObject* go;
        // A node without a parent creates no object: it becomes the root, which keeps rootName
        // rather than the node's own name but takes its transform and mesh. Its path stays empty.
        if (n.parent < 0) {
            go = root;
        } else {
            // Only an earlier node can be a parent, since its object must already exist. Node 2
            // naming node 5 as parent is hung directly under the root instead.
            GameObject* parent = size_t(n.parent) < i ? objects[size_t(n.parent)] : nullptr;
            go = scene.createObject(n.name, parent ? parent : root);
            const std::string& above = parent ? paths[size_t(n.parent)] : std::string();
            // Under the root, "Body" has the path "Body" and its child "Wheel" has "Body/Wheel".
            paths[i] = above.empty() ? n.name : above + "/" + n.name;
        }
        objects[i] = go;
        go->transform().setLocalPosition(n.position);
        go->transform().setLocalRotation(n.rotation);
        go->transform().setLocalScale(n.scale);
        if (n.mesh < 0 || size_t(n.mesh) >= data.meshes.size()) continue;

        std::vector<std::shared_ptr<Material>> slots;
        // A bad index still adds a null slot, since slots match sub-meshes by position.
        for (int m : n.materials)
            slots.push_back(m >= 0 && size_t(m) < materials.size() ? materials[size_t(m)] : nullptr);
        const auto& mesh = data.meshes[size_t(n.mesh)];
        if (!n.bones.empty()) {
            auto* r = go->addComponent<SkinnedMeshRenderer>();
            r->sharedMesh = mesh;
            r->setSharedMaterials(std::move(slots));
            // Keeps a pointer into the caller's data, which must stay unchanged until the bones
            // are bound below.
            skinned.emplace_back(r, &n);
        } else {
            go->addComponent<MeshFilter>(mesh);
            go->addComponent<MeshRenderer>()->setSharedMaterials(std::move(slots));
        }
    }
    // Bones may be anywhere in the model, so they are bound once every object exists.
    for (auto& [renderer, node] : skinned) {
        // A name that is not found still takes its place in the list, because the mesh's weights
        // refer to bones by position.
        for (const std::string& bone : node->bones) renderer->bones.push_back(Ref<GameObject>(findByName(*root, bone)));
        if (!renderer->bones.empty()) renderer->rootBone = renderer->bones.front();
    }
    addClips(*root, data, paths);
    return root;
}

}  // namespace engine
