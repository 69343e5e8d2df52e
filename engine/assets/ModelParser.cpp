/*
 * Reads a model file with assimp and converts the result into plain ModelData that no longer
 * depends on assimp. parseModelFile() runs the import, then drives one Converter, whose steps
 * share its unit, axes and output. Unit and axes must be read before nodes, because positions,
 * transforms and bind poses all use them, and animations must follow nodes, because channels are
 * checked against the node names. File data passes through two changes of space: from the file's
 * axes to assimp's Y-up ones, then mirrored along X and scaled to metres.
 */
#include "engine/assets/ModelParser.h"

#include <assimp/Importer.hpp>
#include <assimp/ProgressHandler.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sorting by primitive type puts points and lines in meshes of their own, which mesh() can then
// leave out whole. Normals are generated only where the file has none. No left-handed conversion
// is requested, because Converter does the mirroring; adding that flag would mirror twice.
constexpr unsigned kImportFlags = aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_GenSmoothNormals |
                                  aiProcess_LimitBoneWeights | aiProcess_ValidateDataStructure;
// 64 MiB, tested against the file size before memory is taken for it.
constexpr uintmax_t kMaxTextureBytes = 64u << 20;
// A model is outside input (mods): no more clips than this per file, nor keys (a channel counting at least one)
// per clip.
constexpr unsigned kMaxClips = 64;
constexpr size_t kMaxKeysPerClip = 250000;
// What assimp assumes for a file that names no frame rate.
constexpr double kDefaultTicksPerSecond = 25;

// Passes assimp's progress on to the caller's function. It holds only a reference, so the function
// must outlive the importer that owns this handler.
class Progress : public Assimp::ProgressHandler {
public:
    explicit Progress(const std::function<bool(float)>& fn) : fn_(fn) {}
    // Reading fills the first nine tenths of the range: 0.5 from assimp is passed on as 0.45. The
    // value returned goes back to assimp, where false asks it to stop; without a function reading
    // goes on.
    bool Update(float percentage) override {
        // Assimp reports -1 when it cannot tell; parsing is then shown as under way.
        float p = percentage < 0 ? 0.0f : std::min(percentage, 1.0f) * 0.9f;
        return fn_ ? fn_(p) : true;
    }

private:
    const std::function<bool(float)>& fn_;
};

// Holds the state of one conversion. The scene is a reference into the importer, so a Converter
// must not outlive it; what goes into the output is copied.
struct Converter {
    // The folder is derived from the member path, not from the moved-from argument, so path must
    // stay declared before folder.
    Converter(const aiScene& s, std::string file) : scene(s), path(std::move(file)), folder(fs::path(path).parent_path()) {}
    const aiScene& scene;
    std::string path;
    fs::path folder;
    float unit = 1;  // file units to metres
    // File axes to assimp's right-handed Y-up ones (identity for a Y-up file); orthonormal, so its inverse is
    // its transpose.
    aiMatrix4x4 axes;
    bool convertAxes = false;
    ModelData out;
    // Maps a texture name to its index in the output, or to -1 for one that could not be read, so
    // a missing file is searched for only once.
    std::map<std::string, int> textureIndex;
    std::map<std::vector<unsigned>, int> meshIndex;

    // A point already in assimp's Y-up axes, mirrored into ours and in metres.
    Vec3 metres(const aiVector3D& v) const { return Vec3{-v.x, v.y, v.z} * unit; }
    // For values still in the file's axes, such as vertices and position keys. Values that went
    // through local() are already turned and must use metres() instead.
    Vec3 point(aiVector3D v) const {
        if (convertAxes) v = aiMatrix3x3(axes) * v;
        return metres(v);
    }
    // Like point() but without the unit, so a normal keeps its length.
    Vec3 direction(aiVector3D v) const {
        if (convertAxes) v = aiMatrix3x3(axes) * v;
        return {-v.x, v.y, v.z};
    }
    // A local transform of the file expressed in assimp's Y-up axes.
    aiMatrix4x4 local(const aiMatrix4x4& m) const {
        if (!convertAxes) return m;
        // Transpose() changes the matrix it is called on, so it is given a copy.
        aiMatrix4x4 back = axes;
        // Goes from Y-up axes back to the file's, applies the transform and returns. Along a chain
        // of parents the inner pairs cancel, so converting each local transform alone gives the
        // right whole.
        return axes * m * back.Transpose();
    }

    // The factor is in centimetres per file unit: 1 gives 0.01 metres, 100 gives 1 and 2.54 gives
    // 0.0254. Metadata is typed and a read as the wrong type fails, so double and float are both
    // tried. A missing or non-positive factor leaves the unit at 1.
    void readUnit() {
        if (!scene.mMetaData) return;
        double d = 0;
        float f = 0;
        if (scene.mMetaData->Get("UnitScaleFactor", d) && d > 0)
            unit = float(d / 100.0);
        else if (scene.mMetaData->Get("UnitScaleFactor", f) && f > 0)
            unit = f / 100.0f;
    }

    // FBX files say which of their axes is up, front and right (a Z-up file from some modelling tools); the
    // importer leaves the data in those axes.
    void readAxes() {
        if (!scene.mMetaData) return;
        // The defaults describe a Y-up file with Z to the front and X to the side; an entry
        // missing from the metadata leaves its default in place.
        int up = 1, upSign = 1, front = 2, frontSign = 1, coord = 0, coordSign = 1;
        scene.mMetaData->Get("UpAxis", up);
        scene.mMetaData->Get("UpAxisSign", upSign);
        scene.mMetaData->Get("FrontAxis", front);
        scene.mMetaData->Get("FrontAxisSign", frontSign);
        scene.mMetaData->Get("CoordAxis", coord);
        scene.mMetaData->Get("CoordAxisSign", coordSign);
        auto inRange = [](int a) { return a >= 0 && a <= 2; };
        // A broken header (two axes the same, an axis out of range) is read as Y-up rather than flattening the model.
        if (!inRange(up) || !inRange(front) || !inRange(coord) || up == front || up == coord || front == coord) return;
        // The matrix starts as identity, so only its 3x3 part has to be cleared.
        aiMatrix4x4 a;
        for (int col = 0; col < 3; ++col) a[0][col] = a[1][col] = a[2][col] = 0;
        // Each row picks the file axis that feeds one output axis. With up 2, front 1 with sign -1
        // and coord 0, the file point (1, 2, 3) becomes (1, 3, -2).
        a[0][coord] = coordSign < 0 ? -1.0f : 1.0f;
        a[1][up] = upSign < 0 ? -1.0f : 1.0f;
        a[2][front] = frontSign < 0 ? -1.0f : 1.0f;
        convertAxes = !a.IsIdentity();
        axes = a;
    }

    // Reads a texture the model names, from its embedded pictures or from the model's folder. Names from the
    // file never reach outside that folder: absolute paths and ".." are reduced to the bare file name.
    int texture(const std::string& rawName) {
        if (rawName.empty()) return -1;
        if (auto it = textureIndex.find(rawName); it != textureIndex.end()) return it->second;
        ModelTextureData t;
        t.name = rawName;
        // An embedded picture stored as raw texels leaves the bytes empty, so it ends as -1 like a
        // file that is not found.
        if (const aiTexture* e = scene.GetEmbeddedTexture(rawName.c_str())) {
            if (e->mHeight == 0 && e->pcData)  // compressed: mWidth is the byte count
                t.bytes.assign(reinterpret_cast<const uint8_t*>(e->pcData),
                               reinterpret_cast<const uint8_t*>(e->pcData) + e->mWidth);
        } else {
            t.bytes = readBeside(rawName);
        }
        // The index is taken before the push, so it is the place the new entry will get. Nothing
        // is added for an unreadable texture.
        int index = t.bytes.empty() ? -1 : int(out.textures.size());
        if (index >= 0) out.textures.push_back(std::move(t));
        textureIndex[rawName] = index;
        return index;
    }

    std::vector<uint8_t> readBeside(std::string name) const {
        // Files written on Windows may name textures with backslashes, which are ordinary
        // characters in a POSIX path.
        std::replace(name.begin(), name.end(), '\\', '/');
        // Normalising folds "a/../b" into "b", so in a relative path a remaining ".." can only
        // stand at the front and testing the first part is enough.
        fs::path rel = fs::path(name).lexically_normal();
        std::vector<fs::path> candidates;
        bool inside = !rel.is_absolute() && !rel.has_root_name() && !rel.empty() && *rel.begin() != "..";
        if (inside) candidates.push_back(folder / rel);
        // Second choice, also for names that fit inside the folder: "textures/wood.png" is tried
        // as given, then as "wood.png" beside the model. "../art/wood.png" is tried only as
        // "wood.png".
        if (rel.has_filename()) candidates.push_back(folder / rel.filename());
        for (const fs::path& p : candidates) {
            std::error_code ec;
            if (!fs::is_regular_file(p, ec)) continue;
            uintmax_t size = fs::file_size(p, ec);
            if (ec || size > kMaxTextureBytes) continue;
            std::ifstream in(p, std::ios::binary);
            std::vector<uint8_t> bytes(size);
            // A read that comes up short falls through to the next candidate instead of returning
            // a partial picture.
            if (in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return bytes;
        }
        return {};
    }

    // Adds one entry per assimp material in the same order, so the material index of an assimp
    // mesh is also the index into the output.
    void materials() {
        for (unsigned i = 0; i < scene.mNumMaterials; ++i) {
            const aiMaterial& m = *scene.mMaterials[i];
            ModelMaterialData d;
            aiString name;
            if (m.Get(AI_MATKEY_NAME, name) == AI_SUCCESS) d.name = name.C_Str();
            float opacity = 1;
            m.Get(AI_MATKEY_OPACITY, opacity);
            opacity = std::clamp(opacity, 0.0f, 1.0f);
            int shading = -1;
            // -1 stands for a material that names no shading model; shaderForShading() treats it
            // as lit.
            if (m.Get(AI_MATKEY_SHADING_MODEL, shading) != AI_SUCCESS) shading = -1;
            d.shader = shaderForShading(shading, opacity < 1.0f);
            aiColor4D colour(1, 1, 1, 1);
            // The base colour is preferred; without it the diffuse colour is used, and white when
            // there is neither.
            if (m.Get(AI_MATKEY_BASE_COLOR, colour) != AI_SUCCESS) {
                aiColor3D diffuse(1, 1, 1);
                m.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
                colour = aiColor4D(diffuse.r, diffuse.g, diffuse.b, 1);
            }
            // Alpha comes from the opacity property, not from the base colour's own alpha, so it
            // agrees with the shader choice above.
            d.color = Color(colour.r, colour.g, colour.b, opacity);
            float metallic = 0, roughness = 0.5f;
            m.Get(AI_MATKEY_METALLIC_FACTOR, metallic);
            m.Get(AI_MATKEY_ROUGHNESS_FACTOR, roughness);
            d.floats["_Metallic"] = std::clamp(metallic, 0.0f, 1.0f);
            // Smoothness is the reverse of roughness, so roughness 0.3 gives 0.7, and it is stored
            // under both keys.
            d.floats["_Glossiness"] = d.floats["_Smoothness"] = std::clamp(1 - roughness, 0.0f, 1.0f);
            aiString tex;
            if (m.GetTexture(aiTextureType_DIFFUSE, 0, &tex) == AI_SUCCESS ||
                m.GetTexture(aiTextureType_BASE_COLOR, 0, &tex) == AI_SUCCESS)
                d.texture = texture(tex.C_Str());
            out.materials.push_back(std::move(d));
        }
    }

    // One engine mesh per distinct list of assimp meshes: one sub-mesh and one material slot per assimp mesh.
    int mesh(const aiNode& node, ModelNodeData& n) {
        // The node's usable meshes: those with a valid index that hold triangles. This list is
        // also the key under which the finished mesh is shared.
        std::vector<unsigned> parts;
        for (unsigned i = 0; i < node.mNumMeshes; ++i) {
            unsigned mi = node.mMeshes[i];
            if (mi < scene.mNumMeshes && (scene.mMeshes[mi]->mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
                parts.push_back(mi);
        }
        if (parts.empty()) return -1;
        // Filled for each node even when the mesh turns out to be shared, because slots belong to
        // the node.
        for (unsigned mi : parts) n.materials.push_back(int(scene.mMeshes[mi]->mMaterialIndex));
        std::map<std::string, uint32_t> boneIds;
        for (unsigned mi : parts)
            for (unsigned b = 0; b < scene.mMeshes[mi]->mNumBones; ++b) {
                std::string bn = scene.mMeshes[mi]->mBones[b]->mName.C_Str();
                // A bone gets its number when its name is first seen, and all parts share the
                // numbering. Parts with bones Hip, Knee and Knee, Foot give Hip 0, Knee 1, Foot 2.
                if (boneIds.emplace(bn, uint32_t(n.bones.size())).second) n.bones.push_back(bn);
            }
        // Looked up only after the node's materials and bones are filled; returning earlier would
        // leave a node that reuses a mesh without them.
        if (auto it = meshIndex.find(parts); it != meshIndex.end()) return it->second;

        auto m = std::make_shared<Mesh>();
        m->name = node.mName.C_Str();
        bool skinned = !n.bones.empty();
        // One bind pose per bone, sized before append() writes into it by bone number.
        if (skinned) m->bindPoses.resize(n.bones.size(), Mat4::identity());
        for (unsigned mi : parts) append(*m, *scene.mMeshes[mi], skinned ? &boneIds : nullptr);
        int index = int(out.meshes.size());
        out.meshes.push_back(std::move(m));
        meshIndex[parts] = index;
        return index;
    }

    void append(Mesh& m, const aiMesh& a, const std::map<std::string, uint32_t>* boneIds) {
        // Face indices count from the start of their own assimp mesh. After a first part of 100
        // vertices, a face 0, 1, 2 of the second becomes 100, 101, 102.
        uint32_t base = uint32_t(m.positions.size());
        SubMesh sub{uint32_t(m.indices.size()), 0};
        for (unsigned v = 0; v < a.mNumVertices; ++v) {
            m.positions.push_back(point(a.mVertices[v]));
            // A missing normal or texture coordinate still adds a value, which keeps the vertex
            // arrays the same length.
            m.normals.push_back(a.mNormals ? direction(a.mNormals[v]) : Vec3{0, 1, 0});
            m.uvs.push_back(a.mTextureCoords[0] ? Vec2{a.mTextureCoords[0][v].x, a.mTextureCoords[0][v].y} : Vec2{});
        }
        // Mirroring turns the file's counter-clockwise front faces into our clockwise ones: order is kept.
        for (unsigned f = 0; f < a.mNumFaces; ++f) {
            const aiFace& face = a.mFaces[f];
            if (face.mNumIndices != 3) continue;
            for (int k = 0; k < 3; ++k) m.indices.push_back(base + face.mIndices[k]);
        }
        sub.indexCount = uint32_t(m.indices.size()) - sub.indexStart;
        m.subMeshes.push_back(sub);
        if (!boneIds) return;
        // Grows the array for this part's vertices and keeps the weights of earlier parts.
        m.boneWeights.resize(m.positions.size());
        for (unsigned b = 0; b < a.mNumBones; ++b) {
            const aiBone& bone = *a.mBones[b];
            // at() throws for an unknown name; mesh() has numbered the bones of every part it
            // passes here, so the name is found.
            uint32_t id = boneIds->at(bone.mName.C_Str());
            m.bindPoses[id] = mirrored(local(bone.mOffsetMatrix));
            for (unsigned w = 0; w < bone.mNumWeights; ++w) {
                unsigned v = bone.mWeights[w].mVertexId;
                if (v >= a.mNumVertices) continue;
                BoneWeight& bw = m.boneWeights[base + v];
                // Keeps a vertex's strongest weights: a new one replaces the smallest slot only if
                // it is larger. Against a smallest slot of 0.1, a weight of 0.2 goes in and one of
                // 0.05 is dropped.
                auto slot = std::min_element(bw.weight.begin(), bw.weight.end()) - bw.weight.begin();
                if (bone.mWeights[w].mWeight > bw.weight[size_t(slot)]) {
                    bw.weight[size_t(slot)] = bone.mWeights[w].mWeight;
                    bw.bone[size_t(slot)] = id;
                }
            }
        }
    }

    // M * A * M with M the mirror along X, translation in metres.
    Mat4 mirrored(const aiMatrix4x4& a) const {
        Mat4 r = Mat4::identity();
        const float src[4][4] = {{a.a1, a.a2, a.a3, a.a4}, {a.b1, a.b2, a.b3, a.b4}, {a.c1, a.c2, a.c3, a.c4},
                                 {a.d1, a.d2, a.d3, a.d4}};
        // The source is read by row and the target is indexed by column first. Mirroring negates
        // an entry when exactly one of its row and column is X; the X-X entry is negated twice and
        // so stays.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) r.m[col][row] = src[row][col] * ((row == 0) != (col == 0) ? -1.0f : 1.0f);
        // The translation alone carries the unit: with unit 0.01, (200, 50, 0) becomes (-2, 0.5,
        // 0).
        r.m[3][0] = -src[0][3] * unit;
        r.m[3][1] = src[1][3] * unit;
        r.m[3][2] = src[2][3] * unit;
        return r;
    }

    // A rotation key of the file in our space, the way node rotations are converted.
    Quat rotation(const aiQuaternion& key) const {
        aiQuaternion q = key;
        if (convertAxes) {
            aiMatrix3x3 a(axes), back(axes);
            // The same change of axes as in local(), applied to the rotation matrix of the key.
            q = aiQuaternion(a * key.GetMatrix() * back.Transpose());
        }
        // Mirroring along X keeps turns about X and reverses those about Y and Z: a quarter turn
        // about Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
        return Quat(q.x, -q.y, -q.z, q.w).normalized();
    }
    // Axes swap scale factors; mirroring leaves them.
    Vec3 scale(const aiVector3D& s) const {
        if (!convertAxes) return {s.x, s.y, s.z};
        float r[3] = {s.x, s.y, s.z};
        const float in[3] = {s.x, s.y, s.z};
        // Each row of the axes has one non-zero entry, naming the file axis its factor comes from.
        // The sign is ignored, since a flipped axis scales by the same factor. With Z up, (1, 2,
        // 3) becomes (1, 3, 2).
        for (unsigned row = 0; row < 3; ++row)
            for (unsigned col = 0; col < 3; ++col)
                if (axes[row][col] != 0) r[row] = in[col];
        return {r[0], r[1], r[2]};
    }

    static bool finite(const aiVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    // A quaternion of almost no length has no direction to normalise, so it is refused along with
    // non-finite ones.
    static bool usable(const aiQuaternion& q) {
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
               q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-12f;
    }

    // False when a key is not finite. Keys come back sorted by time.
    bool channel(const aiNodeAnim& a, double ticksPerSecond, ModelChannelData& d) const {
        auto seconds = [&](double t, float& into) {
            // Tick 50 at 25 ticks per second is 2 seconds. The test follows the narrowing to
            // float, so a time too large for a float is refused too.
            into = float(t / ticksPerSecond);
            return std::isfinite(into);
        };
        for (unsigned k = 0; k < a.mNumPositionKeys; ++k) {
            Vec3Key key;
            // One bad key refuses the whole channel; the caller then drops the partly filled data.
            // A NaN time let through would also break the ordering the sort below relies on.
            if (!seconds(a.mPositionKeys[k].mTime, key.time) || !finite(a.mPositionKeys[k].mValue)) return false;
            key.value = point(a.mPositionKeys[k].mValue);
            d.positions.push_back(key);
        }
        for (unsigned k = 0; k < a.mNumRotationKeys; ++k) {
            QuatKey key;
            if (!seconds(a.mRotationKeys[k].mTime, key.time) || !usable(a.mRotationKeys[k].mValue)) return false;
            key.value = rotation(a.mRotationKeys[k].mValue);
            d.rotations.push_back(key);
        }
        for (unsigned k = 0; k < a.mNumScalingKeys; ++k) {
            Vec3Key key;
            if (!seconds(a.mScalingKeys[k].mTime, key.time) || !finite(a.mScalingKeys[k].mValue)) return false;
            key.value = scale(a.mScalingKeys[k].mValue);
            d.scales.push_back(key);
        }
        auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
        // A stable sort keeps keys with equal times in file order.
        std::stable_sort(d.positions.begin(), d.positions.end(), byTime);
        std::stable_sort(d.rotations.begin(), d.rotations.end(), byTime);
        std::stable_sort(d.scales.begin(), d.scales.end(), byTime);
        return true;
    }

    void clip(const aiAnimation& a, const std::set<std::string>& nodeNames) {
        ModelClipData c;
        c.name = a.mName.C_Str();
        // A rate that is zero, negative, NaN or infinite falls back to the default, so the
        // divisions by it stay meaningful.
        const double tps = a.mTicksPerSecond > 0 && std::isfinite(a.mTicksPerSecond) ? a.mTicksPerSecond
                                                                                      : kDefaultTicksPerSecond;
        // 48 ticks at 24 per second make a clip of 2 seconds.
        c.length = float(a.mDuration / tps);
        if (!std::isfinite(c.length) || c.length < 0) {
            Log::warning(path, ": animation '", c.name, "' has no usable length; skipped");
            return;
        }
        size_t keys = 0;
        for (unsigned i = 0; i < a.mNumChannels; ++i) {
            const aiNodeAnim& ch = *a.mChannels[i];
            const std::string node = ch.mNodeName.C_Str();
            // Counted before the channel is checked, so skipped channels use up the limit too.
            // Counting an empty channel as one bounds a file with a great number of them.
            keys += std::max<size_t>(1, size_t(ch.mNumPositionKeys) + ch.mNumRotationKeys + ch.mNumScalingKeys);
            if (keys > kMaxKeysPerClip) {
                Log::warning(path, ": animation '", c.name, "' has more than ", kMaxKeysPerClip,
                             " keys; its remaining channels are skipped");
                // The channel that crosses the limit is not read; those before it stay and the
                // clip is still added.
                break;
            }
            if (!nodeNames.count(node)) {
                Log::warning(path, ": animation '", c.name, "' keys '", node, "', which is no node; channel skipped");
                continue;
            }
            ModelChannelData d;
            d.node = node;
            if (!channel(ch, tps, d)) {
                Log::warning(path, ": animation '", c.name, "' has keys of '", node, "' that are not finite; channel skipped");
                continue;
            }
            c.channels.push_back(std::move(d));
        }
        // A clip is added even when all its channels were skipped, and keeps its name and length.
        out.clips.push_back(std::move(c));
    }

    void animations() {
        if (scene.mNumAnimations == 0) return;
        std::set<std::string> nodeNames;
        // Needs the output's node list, so nodes() must have run before.
        for (const ModelNodeData& n : out.nodes) nodeNames.insert(n.name);
        unsigned count = std::min(scene.mNumAnimations, kMaxClips);
        if (count < scene.mNumAnimations)
            Log::warning(path, ": ", scene.mNumAnimations, " animations, only the first ", kMaxClips, " are read");
        for (unsigned i = 0; i < count; ++i)
            if (scene.mAnimations[i]) clip(*scene.mAnimations[i], nodeNames);
    }

    void nodes(const aiNode& node, int parent) {
        ModelNodeData n;
        n.name = node.mName.C_Str();
        n.parent = parent;
        aiVector3D s, p;
        aiQuaternion q;
        // local() has already turned the transform into Y-up axes, so the parts below need only
        // the mirror and the unit. Using point(), rotation() or scale() here would apply the axes
        // a second time.
        local(node.mTransformation).Decompose(s, q, p);
        n.position = metres(p);
        n.rotation = Quat(q.x, -q.y, -q.z, q.w).normalized();
        n.scale = {s.x, s.y, s.z};
        n.mesh = mesh(node, n);
        // The node is stored before its children are visited, which puts parents before children
        // and gives the children a valid parent index.
        int self = int(out.nodes.size());
        out.nodes.push_back(std::move(n));
        for (unsigned i = 0; i < node.mNumChildren; ++i) nodes(*node.mChildren[i], self);
    }
};

}  // namespace

unsigned modelImportFlags() { return kImportFlags; }

// The classic lit models, the PBR one and a material naming none share the standard shader, with
// an alpha variant when transparent. Unlit materials ignore transparency, and any other model gets
// the error shader.
std::string shaderForShading(int shadingModel, bool transparent) {
    switch (shadingModel) {
        case -1:
        case aiShadingMode_Flat:
        case aiShadingMode_Gouraud:
        case aiShadingMode_Phong:
        case aiShadingMode_Blinn:
        case aiShadingMode_PBR_BRDF:
            return transparent ? Shader::kStandardAlpha : Shader::kStandard;
        case aiShadingMode_NoShading:
            return Shader::kUnlit;
        default:
            return Shader::kError;
    }
}

ModelParseResult parseModelFile(const std::string& path, const std::function<bool(float)>& progress) {
    ModelParseResult result;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        result.error = "File not found: " + path;
        return result;
    }
    // The importer owns the scene and frees it on return, so the result must hold copies only.
    Assimp::Importer importer;
    // Without this the FBX reader inserts helper nodes for pivots, which would change names and hierarchy.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    importer.SetProgressHandler(new Progress(progress));  // owned by the importer
    const aiScene* scene = importer.ReadFile(path, kImportFlags);
    // An import can return a scene flagged as incomplete; it is refused like a failed one.
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        const char* e = importer.GetErrorString();
        result.error = std::string("Cannot load ") + path + ": " + (e && *e ? e : "no model data");
        return result;
    }
    Converter c(*scene, path);
    // The order matters here: unit and axes before nodes, nodes before animations.
    c.readUnit();
    c.readAxes();
    c.materials();
    c.nodes(*scene->mRootNode, -1);
    c.animations();
    // One broken mesh fails the whole file, and the result then carries no data, as it is moved in
    // only after this check.
    for (const auto& mesh : c.out.meshes)
        if (!mesh->valid()) {
            result.error = "Cannot load " + path + ": broken mesh " + mesh->name;
            return result;
        }
    result.data = std::move(c.out);
    result.ok = true;
    return result;
}

}  // namespace engine
