#include "tools/fbxgen/ModelWriter.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <memory>

namespace fbxgen {
namespace {

using engine::Vec3;

// The game's space is the mirror image of assimp's right-handed one along X. Mirroring also turns our
// clockwise front faces into assimp's counter-clockwise ones, so index order stays as it is.
aiVector3D toAssimp(Vec3 v) { return {-v.x, v.y, v.z}; }

aiMatrix4x4 localMatrix(const NodeDesc& n) {
    engine::Quat q = engine::Quat::euler(n.euler);
    aiQuaternion rotation(q.w, q.x, -q.y, -q.z);
    return aiMatrix4x4(aiVector3D(n.scale.x, n.scale.y, n.scale.z), rotation, toAssimp(n.position));
}

// One face of a box: four corners and the normal, triangles ordered clockwise seen from outside.
void addFace(aiMesh& m, unsigned& v, unsigned& f, Vec3 c, Vec3 n, Vec3 u, Vec3 w) {
    Vec3 corners[4] = {c - u - w, c + u - w, c + u + w, c - u + w};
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
    v += 4;
}

void addBox(aiMesh& m, unsigned& v, unsigned& f, const BoxDesc& b);

aiMesh* boxMesh(const std::vector<BoxDesc>& boxes, const std::string& name, unsigned materialCount) {
    auto* m = new aiMesh;
    m->mName = name;
    m->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    int material = boxes[0].material;
    m->mMaterialIndex = material >= 0 && unsigned(material) < materialCount ? unsigned(material) : 0;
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

void addBox(aiMesh& m, unsigned& v, unsigned& f, const BoxDesc& b) {
    Vec3 h = b.size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n, u, w;
            if (axis == 0) n = {sign, 0, 0}, u = {0, h.y, 0}, w = {0, 0, h.z};
            if (axis == 1) n = {0, sign, 0}, u = {h.x, 0, 0}, w = {0, 0, h.z};
            if (axis == 2) n = {0, 0, sign}, u = {h.x, 0, 0}, w = {0, h.y, 0};
            Vec3 c = b.center + Vec3{n.x * h.x, n.y * h.y, n.z * h.z};
            addFace(m, v, f, c, n, u, w);
        }
}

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

struct Builder {
    std::vector<aiMesh*> meshes;

    aiNode* node(const NodeDesc& params, aiNode* parent, unsigned materialCount) {
        auto* n = new aiNode(params.name);
        n->mParent = parent;
        n->mTransformation = localMatrix(params);
        if (!params.boxes.empty()) {
            // One mesh per node: the FBX writer splits a node with several meshes into same-named children.
            n->mNumMeshes = 1;
            n->mMeshes = new unsigned[1]{unsigned(meshes.size())};
            meshes.push_back(boxMesh(params.boxes, params.name, materialCount));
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

std::unique_ptr<aiScene> buildScene(const ModelDesc& params) {
    auto scene = std::make_unique<aiScene>();
    std::vector<MaterialDesc> mats = params.materials;
    if (mats.empty()) mats.emplace_back().name = "Default";

    scene->mNumMaterials = unsigned(mats.size());
    scene->mMaterials = new aiMaterial*[mats.size()];
    for (size_t i = 0; i < mats.size(); ++i) scene->mMaterials[i] = material(mats[i]);

    Builder b;
    NodeDesc root;
    root.name = "RootNode";
    root.children = params.nodes;
    scene->mRootNode = b.node(root, nullptr, scene->mNumMaterials);
    scene->mNumMeshes = unsigned(b.meshes.size());
    scene->mMeshes = new aiMesh*[std::max<size_t>(1, b.meshes.size())];
    std::copy(b.meshes.begin(), b.meshes.end(), scene->mMeshes);

    // The importer reads positions in file units times UnitScaleFactor centimetres: 100 means metres.
    scene->mMetaData = aiMetadata::Alloc(1);
    scene->mMetaData->Set(0, "UnitScaleFactor", double(100.0));
    return scene;
}

}  // namespace

bool writeModel(const ModelDesc& params, const std::filesystem::path& file, std::string* error, Format format) {
    auto scene = buildScene(params);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    Assimp::Exporter exporter;
    // The binary FBX writer of this assimp produces files its own reader rejects; the text form is exact.
    const char* id = format == Format::Fbx ? "fbxa" : "assbin";
    if (exporter.Export(scene.get(), id, file.string()) != AI_SUCCESS) {
        if (error) *error = exporter.GetErrorString();
        return false;
    }
    return true;
}

}  // namespace fbxgen
