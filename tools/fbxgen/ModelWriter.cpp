#include "tools/fbxgen/ModelWriter.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <cstring>
#include <memory>

namespace fbxgen {
namespace {

using engine::Vec3;

// The game's space is the mirror image of assimp's right-handed one along X. Mirroring also turns our
// clockwise front faces into assimp's counter-clockwise ones, so index order stays as it is.
aiVector3D toAssimp(Vec3 v) { return {-v.x, v.y, v.z}; }

aiMatrix4x4 localMatrix(const NodeSpec& n) {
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

aiMesh* boxMesh(const BoxSpec& b, const std::string& name) {
    auto* m = new aiMesh;
    m->mName = name;
    m->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    m->mMaterialIndex = unsigned(std::max(0, b.material));
    m->mNumVertices = 24;
    m->mVertices = new aiVector3D[24];
    m->mNormals = new aiVector3D[24];
    m->mTextureCoords[0] = new aiVector3D[24];
    m->mNumUVComponents[0] = 2;
    m->mNumFaces = 12;
    m->mFaces = new aiFace[12];
    Vec3 h = b.size * 0.5f;
    unsigned v = 0, f = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n, u, w;
            if (axis == 0) n = {sign, 0, 0}, u = {0, h.y, 0}, w = {0, 0, h.z};
            if (axis == 1) n = {0, sign, 0}, u = {h.x, 0, 0}, w = {0, 0, h.z};
            if (axis == 2) n = {0, 0, sign}, u = {h.x, 0, 0}, w = {0, h.y, 0};
            Vec3 c = b.center + Vec3{n.x * h.x, n.y * h.y, n.z * h.z};
            addFace(*m, v, f, c, n, u, w);
        }
    return m;
}

aiMaterial* material(const MaterialSpec& spec, unsigned embeddedIndex) {
    auto* m = new aiMaterial;
    aiString name(spec.name);
    m->AddProperty(&name, AI_MATKEY_NAME);
    aiColor3D diffuse(spec.color.r, spec.color.g, spec.color.b);
    m->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
    float opacity = spec.opacity;
    m->AddProperty(&opacity, 1, AI_MATKEY_OPACITY);
    if (spec.shadingModel != 0) {
        int mode = spec.shadingModel;
        m->AddProperty(&mode, 1, AI_MATKEY_SHADING_MODEL);
    }
    if (!spec.texture.empty()) {
        aiString path(spec.embeddedTexture.empty() ? spec.texture : "*" + std::to_string(embeddedIndex));
        m->AddProperty(&path, AI_MATKEY_TEXTURE_DIFFUSE(0));
    }
    return m;
}

struct Builder {
    std::vector<aiMesh*> meshes;

    aiNode* node(const NodeSpec& spec, aiNode* parent, unsigned materialCount) {
        auto* n = new aiNode(spec.name);
        n->mParent = parent;
        n->mTransformation = localMatrix(spec);
        if (!spec.boxes.empty()) {
            n->mNumMeshes = unsigned(spec.boxes.size());
            n->mMeshes = new unsigned[n->mNumMeshes];
            for (size_t i = 0; i < spec.boxes.size(); ++i) {
                BoxSpec b = spec.boxes[i];
                if (b.material >= int(materialCount)) b.material = 0;
                n->mMeshes[i] = unsigned(meshes.size());
                meshes.push_back(boxMesh(b, spec.name));
            }
        }
        if (!spec.children.empty()) {
            n->mNumChildren = unsigned(spec.children.size());
            n->mChildren = new aiNode*[n->mNumChildren];
            for (size_t i = 0; i < spec.children.size(); ++i)
                n->mChildren[i] = node(spec.children[i], n, materialCount);
        }
        return n;
    }
};

std::unique_ptr<aiScene> buildScene(const ModelSpec& spec) {
    auto scene = std::make_unique<aiScene>();
    std::vector<MaterialSpec> mats = spec.materials;
    if (mats.empty()) mats.emplace_back().name = "Default";

    std::vector<aiTexture*> textures;
    scene->mNumMaterials = unsigned(mats.size());
    scene->mMaterials = new aiMaterial*[mats.size()];
    for (size_t i = 0; i < mats.size(); ++i) {
        scene->mMaterials[i] = material(mats[i], unsigned(textures.size()));
        if (!mats[i].texture.empty() && !mats[i].embeddedTexture.empty()) {
            auto* t = new aiTexture;
            t->mFilename = mats[i].texture;
            t->mWidth = unsigned(mats[i].embeddedTexture.size());  // compressed: width is the byte count
            t->mHeight = 0;
            std::string ext = std::filesystem::path(mats[i].texture).extension().string();
            std::strncpy(t->achFormatHint, ext.size() > 1 ? ext.c_str() + 1 : "png", HINTMAXTEXTURELEN - 1);
            t->pcData = new aiTexel[(t->mWidth + sizeof(aiTexel) - 1) / sizeof(aiTexel)];
            std::memcpy(t->pcData, mats[i].embeddedTexture.data(), t->mWidth);
            textures.push_back(t);
        }
    }
    if (!textures.empty()) {
        scene->mNumTextures = unsigned(textures.size());
        scene->mTextures = new aiTexture*[textures.size()];
        std::copy(textures.begin(), textures.end(), scene->mTextures);
    }

    Builder b;
    NodeSpec root;
    root.name = "RootNode";
    root.children = spec.nodes;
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

bool writeModel(const ModelSpec& spec, const std::filesystem::path& file, std::string* error, Format format) {
    auto scene = buildScene(spec);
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
