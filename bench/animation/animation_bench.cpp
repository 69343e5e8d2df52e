// 100 stock figures, each with an animator playing "Walk": one frame of animator evaluation and of both skinned
// meshes' bone matrices, against the same key sampling and matrix products over plain arrays (the floor). The
// floor does per mesh what the renderer does: the world matrices of its bones and the objects above them, parents
// first, then the inverse of the mesh's world matrix times each bone's world matrix times its bind pose.
#include <unistd.h>

#include <filesystem>

#include "bench/BenchRatio.h"
#include "engine/animation/AnimationClipSet.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/assets/ModelParser.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

namespace {

using namespace engine;

constexpr int kFigures = 100;
constexpr float kFrame = 1.0f / 60.0f;

// Written, parsed and deleted once, on first use; later calls return the same data. The process id
// in the file name keeps benchmarks running at the same time from sharing a file.
const ModelData& figureData() {
    static ModelData data = [] {
        auto file = std::filesystem::temp_directory_path() / ("truckgame-bench-figure-" + std::to_string(getpid()) + ".fbx");
        fbxgen::writeModel(fbxgen::figureModel(), file);
        auto parsed = parseModelFile(file.string());
        // Removed before the result is checked, so a failed parse leaves no file behind when it
        // aborts.
        std::filesystem::remove(file);
        if (!parsed.ok) std::abort();
        return std::move(parsed.data);
    }();
    return data;
}

// The live side: an engine whose scene holds the figures. The renderer pointers belong to that
// scene and are valid only as long as it is.
struct Figures {
    Engine engine;
    std::vector<SkinnedMeshRenderer*> renderers;

    Figures() {
        engine.loadScene([this](Scene& s) {
            for (int i = 0; i < kFigures; ++i) {
                GameObject* f = ModelBuilder::build(s, figureData(), "Figure");
                // Ten figures to a row, 2 units apart: figure 37 stands at x = 14, z = 6.
                f->transform().setPosition({float(i % 10) * 2, 0, float(i / 10) * 2});
                auto c = std::make_shared<AnimatorController>();
                c->addState("Walk", f->getComponent<AnimationClipSet>()->find("Walk"));
                f->addComponent<Animator>()->controller = c;
                for (auto* r : f->getComponentsInChildren<SkinnedMeshRenderer>()) renderers.push_back(r);
            }
        });
        // Runs one frame here so that first-frame work stays out of the timed loop.
        engine.step(kFrame);
    }
};

void AnimatorsAndBones(benchmark::State& state) {
    Figures figures;
    AnimatorSystem& animators = figures.engine.scene().system<AnimatorSystem>();
    // Kept across iterations so that its storage can be reused, as the plain side does with its
    // own vectors.
    std::vector<Mat4> matrices;
    for (auto _ : state) {
        animators.animate();
        for (SkinnedMeshRenderer* r : figures.renderers) {
            r->boneMatrices(matrices);
            benchmark::DoNotOptimize(matrices.data());
        }
    }
}

// One figure in arrays: every node's local pose and parent, the clip's curves by node, and per mesh the nodes
// whose world matrices it needs (parents first), its bones among them and its bind poses.
struct PlainMesh {
    // `nodes` holds indices into the figure's arrays, while `parentInList` and `boneInList` hold
    // positions within `nodes`. Mixing the two kinds would read the wrong matrices.
    std::vector<int> nodes, parentInList, boneInList;
    std::vector<Mat4> bindPoses;
    int meshNode;
};

struct PlainFigure {
    std::vector<Vec3> position, scale;
    std::vector<Quat> rotation;
    std::vector<int> parent;
    // Runs parallel to the clip's curves: entry c is the node that curve c moves.
    std::vector<int> curveNode;
    std::vector<PlainMesh> meshes;
    float time = 0;
};

struct PlainFigures {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<PlainFigure> figures;

    // The built scene is gone when this returns. What is kept is copied into arrays, apart from
    // the clip, which the shared pointer keeps alive.
    PlainFigures() {
        // Taken from a built figure, so both sides hold the same numbers.
        Figures built;
        GameObject* root = built.engine.scene().root(0);
        clip = root->getComponent<AnimationClipSet>()->find("Walk");
        PlainFigure f;
        std::vector<GameObject*> objects;
        root->walk([&](GameObject& g) {
            objects.push_back(&g);
            const Transform& t = g.transform();
            f.position.push_back(t.localPosition());
            f.rotation.push_back(t.localRotation());
            f.scale.push_back(t.localScale());
            // Finds a parent only if the walk reached it before its children. The root's parent is
            // not in the list, which gives -1, the mark that ends every climb.
            auto up = std::find(objects.begin(), objects.end(), g.parent());
            f.parent.push_back(up == objects.end() ? -1 : int(up - objects.begin()));
            return true;
        });
        // The object must be among those walked: a miss gives objects.size(), one past the arrays.
        auto indexOf = [&](GameObject* g) { return int(std::find(objects.begin(), objects.end(), g) - objects.begin()); };
        for (const AnimationCurve& c : clip->curves) f.curveNode.push_back(indexOf(root->findPath(c.path)));
        for (auto* r : root->getComponentsInChildren<SkinnedMeshRenderer>()) {
            PlainMesh m;
            m.meshNode = indexOf(&r->gameObject());
            m.bindPoses = r->sharedMesh->bindPoses;
            for (auto& bone : r->bones) {
                std::vector<int> up;
                // Climbs from the bone to the root, inserting at the front, so the path reads root
                // first. Bone 5 under node 2 under root 0 gives {0, 2, 5}.
                for (int n = indexOf(bone.get()); n >= 0; n = f.parent[size_t(n)]) up.insert(up.begin(), n);
                // Adds only the nodes not yet listed. A second bone 6, also under node 2, turns
                // {0, 2, 5} into {0, 2, 5, 6}, and parents still come before their children.
                for (int n : up)
                    if (std::find(m.nodes.begin(), m.nodes.end(), n) == m.nodes.end()) m.nodes.push_back(n);
                // The path's last node is the bone itself; in that example bones 5 and 6 are
                // stored as 2 and 3.
                m.boneInList.push_back(int(std::find(m.nodes.begin(), m.nodes.end(), up.back()) - m.nodes.begin()));
            }
            for (int n : m.nodes) {
                // Translates figure indices into list positions: {0, 2, 5, 6} gets the parents
                // {-1, 0, 1, 1}.
                auto p = std::find(m.nodes.begin(), m.nodes.end(), f.parent[size_t(n)]);
                m.parentInList.push_back(p == m.nodes.end() ? -1 : int(p - m.nodes.begin()));
            }
            f.meshes.push_back(std::move(m));
        }
        figures.assign(kFigures, f);
        // Node 0 is the root, so moving it alone places the whole figure on the same grid as the
        // built ones.
        for (int i = 0; i < kFigures; ++i) figures[size_t(i)].position[0] = {float(i % 10) * 2, 0, float(i / 10) * 2};
    }
};

// Multiplies each ancestor in from the left up to the root. It is used for the mesh's own node,
// which need not be in the mesh's `nodes` list.
Mat4 worldOf(const PlainFigure& f, int node) {
    Mat4 m = Mat4::trs(f.position[size_t(node)], f.rotation[size_t(node)], f.scale[size_t(node)]);
    for (int p = f.parent[size_t(node)]; p >= 0; p = f.parent[size_t(p)])
        m = Mat4::trs(f.position[size_t(p)], f.rotation[size_t(p)], f.scale[size_t(p)]) * m;
    return m;
}

void PlainArrays(benchmark::State& state) {
    PlainFigures plain;
    const AnimationClip& clip = *plain.clip;
    std::vector<Mat4> world, matrices;
    for (auto _ : state) {
        for (PlainFigure& f : plain.figures) {
            f.time += kFrame;
            const float t = clip.localTime(f.time);
            for (size_t c = 0; c < clip.curves.size(); ++c) {
                const AnimationCurve& curve = clip.curves[c];
                size_t n = size_t(f.curveNode[c]);
                // A curve without keys of one kind leaves that part of the node's pose as it was.
                if (!curve.positions.empty()) f.position[n] = sampleKeys(curve.positions, t);
                // A blend of two unit quaternions is usually shorter than one, so it is normalised
                // before it goes into a matrix.
                if (!curve.rotations.empty()) f.rotation[n] = sampleKeys(curve.rotations, t).normalized();
                if (!curve.scales.empty()) f.scale[n] = sampleKeys(curve.scales, t);
            }
            for (const PlainMesh& m : f.meshes) {
                world.resize(m.nodes.size());
                for (size_t i = 0; i < m.nodes.size(); ++i) {
                    size_t n = size_t(m.nodes[i]);
                    Mat4 local = Mat4::trs(f.position[n], f.rotation[n], f.scale[n]);
                    // Relies on the parents-first order: the parent's entry already holds this
                    // frame's matrix, not the last figure's.
                    world[i] = m.parentInList[i] >= 0 ? world[size_t(m.parentInList[i])] * local : local;
                }
                // Taken after the curves are applied, so it belongs to this frame's pose, and once
                // per mesh since its bones share it. Read from the right, the product below goes
                // from the bind pose through the bone's world matrix back into the mesh's space.
                const Mat4 toLocal = worldOf(f, m.meshNode).inverseAffine();
                matrices.resize(m.boneInList.size());
                for (size_t b = 0; b < m.boneInList.size(); ++b)
                    matrices[b] = toLocal * world[size_t(m.boneInList[b])] * m.bindPoses[b];
                benchmark::DoNotOptimize(matrices.data());
            }
        }
    }
}

}  // namespace

BENCHMARK(PlainArrays);
BENCHMARK(AnimatorsAndBones);

int main(int argc, char** argv) {
    // The names must match the registered functions, because a pair with a missing result is
    // skipped without a message. 3 ms against a floor of 2 ms prints 1.500.
    return bench::runWithRatios(argc, argv, {{"AnimatorsAndBones", "PlainArrays", "at most 1.5"}});
}
