/*
 * Turns a model description into an assimp scene and exports it to disk. The scene is built in a
 * fixed order: materials, then the node tree with its box and free meshes, then the skinned
 * meshes, which look up their bones in the finished tree, then the clips, and last the mesh list,
 * once nothing more is added to it. Positions, normals and rotations are mirrored by toAssimp on
 * the way, so descriptions stay in the game's space. The parts are made with plain new because the
 * scene's destructor frees them.
 */
#include "tools/fbxgen/ModelWriter.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace fbxgen {
namespace {

using engine::Vec3;

// The game's space is the mirror image of assimp's right-handed one along X. Mirroring also turns our
// clockwise front faces into assimp's counter-clockwise ones, so index order stays as it is.
aiVector3D toAssimp(Vec3 v) { return {-v.x, v.y, v.z}; }

// Mirroring along X keeps turns about X and reverses those about Y and Z. A quarter turn about Y,
// (w 0.707, y 0.707), becomes (w 0.707, y -0.707). aiQuaternion takes w first.
aiQuaternion toAssimp(engine::Quat q) { return aiQuaternion(q.w, q.x, -q.y, -q.z); }

// Assimp composes these as scale, then rotation, then translation. The scale is passed unmirrored,
// since a factor along X is the same on both sides of the mirror.
aiMatrix4x4 localMatrix(const NodeDesc& n) {
    return aiMatrix4x4(aiVector3D(n.scale.x, n.scale.y, n.scale.z), toAssimp(engine::Quat::euler(n.euler)),
                       toAssimp(n.position));
}

// Searches depth first, a node before its children, so the first of several equal names wins. The
// result points into the caller's tree and is null when no name matches.
const NodeDesc* findDesc(const std::vector<NodeDesc>& nodes, const std::string& name) {
    for (const NodeDesc& n : nodes) {
        if (n.name == name) return &n;
        if (const NodeDesc* d = findDesc(n.children, name)) return d;
    }
    return nullptr;
}

// One face of a box: four corners and the normal, triangles ordered clockwise seen from outside.
void addFace(aiMesh& m, unsigned& v, unsigned& f, Vec3 c, Vec3 n, Vec3 u, Vec3 w) {
    // c is the centre of the face, u and w are half its edges, so the corners go once round the
    // rectangle.
    Vec3 corners[4] = {c - u - w, c + u - w, c + u + w, c - u + w};
    // In our left-handed space a cross product along the normal means clockwise. On a box's +X
    // face it points to +X and the order stays; on the -X face it opposes the normal, and swapping
    // two opposite corners reverses the loop.
    if (engine::dot(engine::cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0)
        std::swap(corners[1], corners[3]);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.mVertices[v + unsigned(i)] = toAssimp(corners[i]);
        m.mNormals[v + unsigned(i)] = toAssimp(n);
        m.mTextureCoords[0][v + unsigned(i)] = aiVector3D(uv[i][0], uv[i][1], 0);
    }
    const unsigned tri[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (auto& t : tri) {
        aiFace& face = m.mFaces[f++];
        face.mNumIndices = 3;
        face.mIndices = new unsigned[3]{v + t[0], v + t[1], v + t[2]};
    }
    // The caller's counters move on by 4 vertices and 2 triangles a face, so the six faces of a
    // box fill exactly the 24 and 12 that boxMesh reserves for it.
    v += 4;
}

void addBox(aiMesh& m, unsigned& v, unsigned& f, const BoxDesc& b);

// Needs at least one box, because the first one decides the material.
aiMesh* boxMesh(const std::vector<BoxDesc>& boxes, const std::string& name, unsigned materialCount) {
    auto* m = new aiMesh;
    m->mName = name;
    m->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    int material = boxes[0].material;
    // An index outside the list falls back to 0, which is there because buildScene puts a default
    // material into an empty list.
    m->mMaterialIndex = material >= 0 && unsigned(material) < materialCount ? unsigned(material) : 0;
    // Faces share no vertices, since their normals and UVs differ: 6 faces of 4 corners make 24.
    // Box b owns vertices 24b to 24b + 23, and skinnedMesh relies on that order.
    unsigned vertices = unsigned(24 * boxes.size());
    m->mNumVertices = vertices;
    m->mVertices = new aiVector3D[vertices];
    m->mNormals = new aiVector3D[vertices];
    m->mTextureCoords[0] = new aiVector3D[vertices];
    m->mNumUVComponents[0] = 2;
    m->mNumFaces = unsigned(12 * boxes.size());
    m->mFaces = new aiFace[m->mNumFaces];
    unsigned v = 0, f = 0;
    for (const BoxDesc& b : boxes) addBox(*m, v, f, b);
    return m;
}

// The positions decide the vertex count. Indices are copied unchecked and must stay below it.
aiMesh* freeMesh(const MeshDesc& d, const std::string& name, unsigned materialCount) {
    auto* m = new aiMesh;
    m->mName = name;
    m->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    m->mMaterialIndex = d.material >= 0 && unsigned(d.material) < materialCount ? unsigned(d.material) : 0;
    const unsigned vertices = unsigned(d.positions.size());
    m->mNumVertices = vertices;
    m->mVertices = new aiVector3D[vertices];
    m->mNormals = new aiVector3D[vertices];
    m->mTextureCoords[0] = new aiVector3D[vertices];
    m->mNumUVComponents[0] = 2;
    for (unsigned i = 0; i < vertices; ++i) {
        m->mVertices[i] = toAssimp(d.positions[i]);
        // A vertex past the end of the normals points straight up, and one past the end of the UVs
        // gets the default UV.
        m->mNormals[i] = toAssimp(i < d.normals.size() ? d.normals[i] : Vec3{0, 1, 0});
        engine::Vec2 uv = i < d.uvs.size() ? d.uvs[i] : engine::Vec2{};
        m->mTextureCoords[0][i] = aiVector3D(uv.x, uv.y, 0);
    }
    // One or two left-over indices are dropped: 7 indices give 2 triangles.
    m->mNumFaces = unsigned(d.indices.size() / 3);
    m->mFaces = new aiFace[m->mNumFaces];
    for (unsigned f = 0; f < m->mNumFaces; ++f) {
        m->mFaces[f].mNumIndices = 3;
        m->mFaces[f].mIndices = new unsigned[3]{d.indices[3 * f], d.indices[3 * f + 1], d.indices[3 * f + 2]};
    }
    return m;
}

void addBox(aiMesh& m, unsigned& v, unsigned& f, const BoxDesc& b) {
    Vec3 h = b.size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n, u, w;
            if (axis == 0) n = {sign, 0, 0}, u = {0, h.y, 0}, w = {0, 0, h.z};
            if (axis == 1) n = {0, sign, 0}, u = {h.x, 0, 0}, w = {0, 0, h.z};
            if (axis == 2) n = {0, 0, sign}, u = {h.x, 0, 0}, w = {0, h.y, 0};
            // Moves from the box's centre to the face. For size (2, 4, 6) and the -Y face, h is
            // (1, 2, 3), n is (0, -1, 0), and the offset is (0, -2, 0).
            Vec3 c = b.center + Vec3{n.x * h.x, n.y * h.y, n.z * h.z};
            addFace(m, v, f, c, n, u, w);
        }
}

// AddProperty copies the value it is given, so the locals may go out of scope. The colour's alpha
// is not written; transparency comes from opacity alone.
aiMaterial* material(const MaterialDesc& params) {
    auto* m = new aiMaterial;
    aiString name(params.name);
    m->AddProperty(&name, AI_MATKEY_NAME);
    aiColor3D diffuse(params.color.r, params.color.g, params.color.b);
    m->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
    float opacity = params.opacity;
    m->AddProperty(&opacity, 1, AI_MATKEY_OPACITY);
    if (params.shadingModel != 0) {
        int mode = params.shadingModel;
        m->AddProperty(&mode, 1, AI_MATKEY_SHADING_MODEL);
    }
    if (!params.texture.empty()) {
        aiString path(params.texture);
        m->AddProperty(&path, AI_MATKEY_TEXTURE_DIFFUSE(0));
    }
    return m;
}

// Collects meshes while the tree is built. A node refers to a mesh by its position in this list,
// so the list may only grow and must reach the scene in the same order.
struct Builder {
    std::vector<aiMesh*> meshes;

    aiNode* node(const NodeDesc& params, aiNode* parent, unsigned materialCount) {
        auto* n = new aiNode(params.name);
        n->mParent = parent;
        n->mTransformation = localMatrix(params);
        if (params.mesh || !params.boxes.empty()) {
            // One mesh per node: the FBX writer splits a node with several meshes into same-named children.
            n->mNumMeshes = 1;
            // The index is the list's size before the mesh is appended, so it must be taken first.
            n->mMeshes = new unsigned[1]{unsigned(meshes.size())};
            meshes.push_back(params.mesh ? freeMesh(*params.mesh, params.name, materialCount)
                                         : boxMesh(params.boxes, params.name, materialCount));
        }
        if (!params.children.empty()) {
            n->mNumChildren = unsigned(params.children.size());
            n->mChildren = new aiNode*[n->mNumChildren];
            for (size_t i = 0; i < params.children.size(); ++i)
                n->mChildren[i] = node(params.children[i], n, materialCount);
        }
        return n;
    }
};

// Multiplies each parent on the left up to and including the root, giving the transform from the
// node's space to the root's. A null node gives the identity.
aiMatrix4x4 globalMatrix(const aiNode* n) {
    aiMatrix4x4 m;
    for (; n; n = n->mParent) m = n->mTransformation * m;
    return m;
}

// The boxes as one mesh whose bones are bound where the bone nodes stand; the mesh's node sits at the root
// with no transform of its own, so the mesh's space is the root's.
aiMesh* skinnedMesh(const SkinnedMeshDesc& params, const aiNode& root, unsigned materialCount) {
    std::vector<BoxDesc> boxes;
    // Every box gets the mesh's material, so the first one, which boxMesh reads, carries it.
    for (const SkinnedBoxDesc& b : params.boxes) boxes.push_back({b.center, b.size, params.material});
    aiMesh* m = boxMesh(boxes, params.name, materialCount);
    std::vector<std::string> names;
    std::vector<std::vector<aiVertexWeight>> weights;
    for (size_t b = 0; b < params.boxes.size(); ++b)
        for (const auto& [bone, weight] : params.boxes[b].weights) {
            // Bones are numbered in order of first appearance, and boxes naming the same bone add
            // to one weight list.
            size_t id = size_t(std::find(names.begin(), names.end(), bone) - names.begin());
            if (id == names.size()) names.push_back(bone), weights.emplace_back();
            // All 24 vertices of box b follow the bone equally: box 2 covers vertices 48 to 71.
            for (unsigned v = 0; v < 24; ++v) weights[id].emplace_back(unsigned(b * 24 + v), weight);
        }
    m->mNumBones = unsigned(names.size());
    m->mBones = new aiBone*[std::max<size_t>(1, names.size())];
    for (size_t id = 0; id < names.size(); ++id) {
        auto* bone = new aiBone;
        bone->mName = names[id];
        const aiNode* node = root.FindNode(names[id].c_str());
        // The offset matrix takes a vertex from the mesh's space to the bone's at bind time, hence
        // the inverse. A name without a node gets the identity.
        bone->mOffsetMatrix = node ? globalMatrix(node).Inverse() : aiMatrix4x4();
        bone->mNumWeights = unsigned(weights[id].size());
        bone->mWeights = new aiVertexWeight[bone->mNumWeights];
        std::copy(weights[id].begin(), weights[id].end(), bone->mWeights);
        m->mBones[id] = bone;
    }
    return m;
}

// Keys in seconds with one tick a second: this assimp's FBX writer takes key times as seconds whatever the
// clip's ticks per second, and writes the length as duration / ticks per second.
aiNodeAnim* channel(const ChannelDesc& c, const NodeDesc* rest) {
    auto* a = new aiNodeAnim;
    a->mNodeName = c.node;
    // The values for parts without keys, written below as a single key at time 0. If the channel's
    // node is not in the description, they are zero position, zero rotation and unit scale.
    const NodeDesc still = rest ? *rest : NodeDesc{};
    auto positions = c.positions.empty() ? decltype(c.positions){{0.0f, still.position}} : c.positions;
    auto eulers = c.eulers.empty() ? decltype(c.eulers){{0.0f, still.euler}} : c.eulers;
    auto scales = c.scales.empty() ? decltype(c.scales){{0.0f, still.scale}} : c.scales;
    a->mNumPositionKeys = unsigned(positions.size());
    a->mPositionKeys = new aiVectorKey[positions.size()];
    for (size_t k = 0; k < positions.size(); ++k)
        a->mPositionKeys[k] = aiVectorKey(positions[k].first, toAssimp(positions[k].second));
    a->mNumRotationKeys = unsigned(eulers.size());
    a->mRotationKeys = new aiQuatKey[eulers.size()];
    for (size_t k = 0; k < eulers.size(); ++k)
        a->mRotationKeys[k] = aiQuatKey(eulers[k].first, toAssimp(engine::Quat::euler(eulers[k].second)));
    a->mNumScalingKeys = unsigned(scales.size());
    a->mScalingKeys = new aiVectorKey[scales.size()];
    for (size_t k = 0; k < scales.size(); ++k)
        a->mScalingKeys[k] = aiVectorKey(scales[k].first, aiVector3D(scales[k].second.x, scales[k].second.y, scales[k].second.z));
    return a;
}

aiAnimation* animation(const ClipDesc& clip, const std::vector<NodeDesc>& nodes) {
    auto* a = new aiAnimation;
    a->mName = clip.name;
    a->mDuration = clip.length;
    a->mTicksPerSecond = 1;
    a->mNumChannels = unsigned(clip.channels.size());
    a->mChannels = new aiNodeAnim*[std::max<size_t>(1, clip.channels.size())];
    for (size_t i = 0; i < clip.channels.size(); ++i)
        a->mChannels[i] = channel(clip.channels[i], findDesc(nodes, clip.channels[i].node));
    return a;
}

std::unique_ptr<aiScene> buildScene(const ModelDesc& params) {
    auto scene = std::make_unique<aiScene>();
    std::vector<MaterialDesc> mats = params.materials;
    // Keeps material index 0 valid for the fallback in boxMesh and freeMesh.
    if (mats.empty()) mats.emplace_back().name = "Default";

    scene->mNumMaterials = unsigned(mats.size());
    scene->mMaterials = new aiMaterial*[mats.size()];
    for (size_t i = 0; i < mats.size(); ++i) scene->mMaterials[i] = material(mats[i]);

    Builder b;
    NodeDesc root;
    root.name = "RootNode";
    root.children = params.nodes;
    // Empty holder nodes, appended after the model's own nodes; their meshes are attached once the
    // whole tree exists.
    for (const SkinnedMeshDesc& s : params.skinnedMeshes) root.add({}).name = s.name;
    scene->mRootNode = b.node(root, nullptr, scene->mNumMaterials);
    for (size_t i = 0; i < params.skinnedMeshes.size(); ++i) {
        // Holders start where the model's nodes end: with 5 nodes, skinned mesh 0 sits on child 5.
        aiNode* holder = scene->mRootNode->mChildren[params.nodes.size() + i];
        holder->mNumMeshes = 1;
        holder->mMeshes = new unsigned[1]{unsigned(b.meshes.size())};
        b.meshes.push_back(skinnedMesh(params.skinnedMeshes[i], *scene->mRootNode, scene->mNumMaterials));
    }
    if (!params.clips.empty()) {
        scene->mNumAnimations = unsigned(params.clips.size());
        scene->mAnimations = new aiAnimation*[params.clips.size()];
        for (size_t i = 0; i < params.clips.size(); ++i) scene->mAnimations[i] = animation(params.clips[i], params.nodes);
    }
    scene->mNumMeshes = unsigned(b.meshes.size());
    scene->mMeshes = new aiMesh*[std::max<size_t>(1, b.meshes.size())];
    std::copy(b.meshes.begin(), b.meshes.end(), scene->mMeshes);

    // The importer reads positions in file units times UnitScaleFactor centimetres: 100 means metres.
    scene->mMetaData = aiMetadata::Alloc(1);
    scene->mMetaData->Set(0, "UnitScaleFactor", double(100.0));
    return scene;
}

// The exporter stamps the file with the time of writing; a fixed stamp makes two runs write the same bytes.
bool fixTimeStamp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t start = text.find("CreationTimeStamp:");
    // Without a stamp there is nothing to fix, which counts as success.
    if (start == std::string::npos) return true;
    const size_t end = text.find('}', start);
    const char* fields[][2] = {{"Year: ", "2000"}, {"Month: ", "1"},  {"Day: ", "1"},        {"Hour: ", "0"},
                               {"Minute: ", "0"},  {"Second: ", "0"}, {"Millisecond: ", "0"}};
    // Edits a copy of this block alone, so equal field names elsewhere in the file keep their
    // values.
    std::string block = text.substr(start, end - start);
    for (auto& f : fields) {
        // The search is case-sensitive, so "Second: " does not match inside "Millisecond: ".
        size_t at = block.find(f[0]);
        if (at == std::string::npos) continue;
        at += std::strlen(f[0]);
        size_t stop = block.find_first_not_of("0123456789", at);
        // Replaces the whole run of digits, which may change the length: "Month: 12" becomes
        // "Month: 1".
        block.replace(at, stop - at, f[1]);
    }
    text.replace(start, end - start, block);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

}  // namespace

bool writeModel(const ModelDesc& params, const std::filesystem::path& file, std::string* error, Format format) {
    auto scene = buildScene(params);
    std::error_code ec;
    // The error code only keeps this call from throwing; its value is not looked at, and the
    // result depends on the export below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    Assimp::Exporter exporter;
    // The binary FBX writer of this assimp produces files its own reader rejects; the text form is exact.
    const char* id = format == Format::Fbx ? "fbxa" : "assbin";
    if (exporter.Export(scene.get(), id, file.string()) != AI_SUCCESS) {
        if (error) *error = exporter.GetErrorString();
        return false;
    }
    if (format == Format::Fbx && !fixTimeStamp(file)) {
        if (error) *error = "cannot rewrite the file's time stamp";
        return false;
    }
    return true;
}

}  // namespace fbxgen
