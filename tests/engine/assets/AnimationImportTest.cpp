/*
 * Checks that bones, weights and animation clips survive the way from a model file through the
 * parser to built scene objects. Ready-made FBX files from the system give fixed names and counts,
 * while models written at test time are read back and compared with values known beforehand.
 * Further models carry channels that must be dropped, or more clips and keys than the parser
 * accepts, and there the world's log is read for the warnings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/animation/AnimationClipSet.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/assets/ModelParser.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/common/TestWorld.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

using namespace engine;

namespace {

// Where the assimp-testmodels package puts its files. Tests that need them skip themselves when
// they are absent.
const std::string kTestModels = "/usr/share/assimp/models/FBX/";

// Returns a pointer into d, valid only while d lives and its clip list is unchanged, or null when
// no clip has that name.
const ModelClipData* clip(const ModelData& d, const std::string& name) {
    for (const auto& c : d.clips)
        if (c.name == name) return &c;
    return nullptr;
}

const ModelChannelData* channel(const ModelClipData& c, const std::string& node) {
    for (const auto& ch : c.channels)
        if (ch.node == node) return &ch;
    return nullptr;
}

// A set, so a bone that weights several meshes counts once.
std::set<std::string> boneNames(const ModelData& d) {
    std::set<std::string> names;
    for (const auto& node : d.nodes) names.insert(node.bones.begin(), node.bones.end());
    return names;
}

}  // namespace

// What the files hold: the stacks' names, lengths (0.8333 s is 25 frames at 30 a second) and channel counts.
TEST(AnimationImport, DebianAnimatedTestModelsLoadWithBonesAndClips) {
    struct Row {
        const char* file;
        size_t bones;
        const char* clip;
        float length;
        size_t channels;
    };
    for (Row r : {Row{"animation_with_skeleton.fbx", 13, "Armature|ArmatureAction", 0.8333f, 15},
                  Row{"huesitos.fbx", 9, "Armature|Action", 1.56f, 10}}) {
        const std::string file = kTestModels + r.file;
        // The skip returns from the whole test, so a missing first file also leaves the second row
        // unchecked.
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "assimp-testmodels is not installed";
        auto parsed = parseModelFile(file);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        const ModelData& d = parsed.data;
        auto bones = boneNames(d);
        EXPECT_EQ(bones.size(), r.bones) << r.file;
        std::set<std::string> nodes;
        for (const auto& n : d.nodes) nodes.insert(n.name);
        // Meshes refer to bones by name, so each name must also be found among the nodes.
        for (const auto& bone : bones) EXPECT_TRUE(nodes.count(bone)) << bone;
        ASSERT_EQ(d.clips.size(), 1u) << r.file;
        EXPECT_EQ(d.clips[0].name, r.clip);
        EXPECT_NEAR(d.clips[0].length, r.length, 1e-3f) << r.file;
        EXPECT_EQ(d.clips[0].channels.size(), r.channels) << r.file;
        for (const auto& ch : d.clips[0].channels) {
            EXPECT_TRUE(nodes.count(ch.node)) << ch.node;  // the armature and unweighted bones are keyed too
            EXPECT_FALSE(ch.rotations.empty()) << ch.node;
            // Looking at the last key is enough as long as keys are in time order.
            EXPECT_LE(ch.rotations.back().time, d.clips[0].length + 1e-3f) << ch.node;
        }
    }
}

// Keys go through the same conversion as the node transforms (axes, mirror, units): this file's clip starts in
// the pose the nodes stand in, the armature's own turn included.
TEST(AnimationImport, ClipAtTimeZeroMatchesTheNodePoses) {
    const std::string file = kTestModels + "huesitos.fbx";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "assimp-testmodels is not installed";
    auto parsed = parseModelFile(file);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.data.clips.size(), 1u);
    int checked = 0;
    // Pairs each channel with the node of the same name and compares the channel's first key with
    // the node's own position and rotation.
    for (const auto& ch : parsed.data.clips[0].channels)
        for (const auto& n : parsed.data.nodes) {
            if (n.name != ch.node) continue;
            ASSERT_FALSE(ch.rotations.empty() || ch.positions.empty()) << ch.node;
            EXPECT_NEAR(Quat::angle(ch.rotations[0].value, n.rotation), 0.0f, 0.05f) << ch.node;
            EXPECT_NEAR((ch.positions[0].value - n.position).length(), 0.0f, 1e-4f) << ch.node;
            ++checked;
        }
    // This file has 10 channels, so the count shows that the loop really compared them all.
    // Without it, a channel that matched no node would go unnoticed.
    EXPECT_EQ(checked, 10);
}

TEST(AnimationImport, FigureRoundTripKeepsBonesWeightsClipsAndKeys) {
    testing_support::TempDir dir;
    ASSERT_TRUE(fbxgen::writeModel(fbxgen::figureModel(), dir / "figure.fbx"));
    auto parsed = parseModelFile((dir / "figure.fbx").string());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const ModelData& d = parsed.data;

    const ModelNodeData* body = nullptr;
    for (const auto& n : d.nodes)
        if (n.name == "Body" && n.mesh >= 0) body = &n;
    ASSERT_NE(body, nullptr);
    for (const char* bone : {"Hips", "Spine", "Chest", "UpperArmL", "ForearmL", "ThighR", "ShinR", "FootR"})
        EXPECT_NE(std::find(body->bones.begin(), body->bones.end(), bone), body->bones.end()) << bone;
    const Mesh& mesh = *d.meshes[size_t(body->mesh)];
    // Weights run parallel to the positions: entry i belongs to vertex i.
    ASSERT_EQ(mesh.boneWeights.size(), mesh.positions.size());
    // A top corner of the belly box (no other box has a corner 1.25 m up): three quarters spine, one quarter hips.
    size_t corner = 0;
    while (corner < mesh.positions.size() && std::fabs(mesh.positions[corner].y - 1.25f) > 1e-4f) ++corner;
    // The search stops at the end of the list when no vertex has that height, which must be ruled
    // out before the index is used.
    ASSERT_LT(corner, mesh.positions.size());
    const BoneWeight& w = mesh.boneWeights[corner];
    std::map<std::string, float> byBone;
    // A vertex has four weight slots, and those with weight 0 are passed over. The bone number
    // indexes the node's own bone list, not the model's nodes. Summing by name also covers a bone
    // that takes up two slots.
    for (size_t k = 0; k < 4; ++k)
        if (w.weight[k] > 0) byBone[body->bones[w.bone[k]]] += w.weight[k];
    EXPECT_NEAR(byBone["Spine"], 0.75f, 1e-4f);
    EXPECT_NEAR(byBone["Hips"], 0.25f, 1e-4f);
    // With Spine and Hips found above, a size of 2 means no third bone pulls on this corner.
    EXPECT_EQ(byBone.size(), 2u);

    const ModelClipData* idle = clip(d, "Idle");
    const ModelClipData* walk = clip(d, "Walk");
    ASSERT_TRUE(idle && walk);
    EXPECT_NEAR(idle->length, 2.0f, 1e-3f);
    EXPECT_NEAR(walk->length, 1.0f, 1e-3f);
    // The left elbow bent 90 degrees at 0.5 s, hand forward: the same angle about the same axis in our space.
    const ModelChannelData* elbow = channel(*walk, "ForearmL");
    ASSERT_NE(elbow, nullptr);
    const QuatKey* half = nullptr;
    // Key times are compared with a tolerance because they may not come back from the file as
    // exactly 0.5.
    for (const auto& k : elbow->rotations)
        if (std::fabs(k.time - 0.5f) < 1e-3f) half = &k;
    ASSERT_NE(half, nullptr);
    EXPECT_NEAR(Quat::angle(half->value, Quat::euler(-90, 0, 0)), 0.0f, 0.1f);
    // The forearm hangs along -Y at rest. Turned -90 degrees about X, (0, -1, 0) becomes (0, 0,
    // 1), which is forward; a turn with the wrong sign would give z = -1.
    Vec3 hand = half->value * Vec3{0, -1, 0};
    EXPECT_NEAR(hand.z, 1.0f, 1e-3f);
    // At time 0 a clip matches the node's own pose where it keys it: the hips stand at 0.95 m.
    const ModelChannelData* hips = channel(*walk, "Hips");
    ASSERT_TRUE(hips && !hips->positions.empty());
    EXPECT_NEAR(hips->positions.front().value.y, 0.95f, 1e-4f);
    for (const auto& n : d.nodes)
        if (n.name == "Hips") {
            EXPECT_NEAR(n.position.y, hips->positions.front().value.y, 1e-4f);
        }
}

TEST(AnimationImport, BuiltFigureCarriesClipsKeyedByPath) {
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    ASSERT_TRUE(fbxgen::writeModel(fbxgen::figureModel(), dir / "figure.fbx"));
    auto parsed = parseModelFile((dir / "figure.fbx").string());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // A file that keys its own root: the game places the built root, so that channel is left out.
    parsed.data.clips[1].channels.push_back({parsed.data.nodes[0].name, {{0, {5, 0, 0}}}, {}, {}});
    GameObject* root = ModelBuilder::build(world.scene(), parsed.data, "Figure");
    auto* set = root->getComponent<AnimationClipSet>();
    ASSERT_NE(set, nullptr);
    auto walk = set->find("Walk");
    ASSERT_NE(walk, nullptr);
    // Curve paths start below the built root and name each object on the way, so the root's own
    // name is not part of them.
    int shin = walk->findCurve("Hips/ThighL/ShinL");
    ASSERT_GE(shin, 0);
    EXPECT_NE(root->findPath(walk->curves[size_t(shin)].path), nullptr);
    for (const auto& c : walk->curves) EXPECT_NE(root->findPath(c.path), nullptr) << c.path;
    EXPECT_EQ(walk->findCurve(""), -1);
    // One curve fewer than there are channels: the root channel added above is the only one
    // dropped. The comparison counts on Walk being the second clip in the file.
    EXPECT_EQ(walk->curves.size(), parsed.data.clips[1].channels.size() - 1);
    GameObject* copy = world.scene().instantiate(*root);
    EXPECT_EQ(copy->getComponent<AnimationClipSet>()->find("Walk"), walk);  // shared, not copied
}

namespace {
// assimp's own binary format carries whatever a file says, so it stands in for a hostile or broken mod file.
fbxgen::ModelDesc brokenClips(size_t clipCount, size_t keysInLast) {
    fbxgen::ModelDesc m;
    m.nodes.emplace_back().name = "Arm";
    m.nodes[0].boxes.push_back({});
    // Each clip gets three channels: a good one with two keys, one for a node that does not exist,
    // and one whose position is not a number.
    for (size_t i = 0; i < clipCount; ++i) {
        fbxgen::ClipDesc c{"Clip" + std::to_string(i), 1, {}};
        fbxgen::ChannelDesc good{"Arm", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}, {}, {}};
        fbxgen::ChannelDesc ghost{"Nobody", {{0, {0, 0, 0}}}, {}, {}};
        fbxgen::ChannelDesc nan{"Arm", {{0, {std::numeric_limits<float>::quiet_NaN(), 0, 0}}}, {}, {}};
        c.channels = {good, ghost, nan};
        // The extra keys go into the good channel of the last clip only, a millionth of a second
        // apart, so 300000 of them span about 0.3 s of the one second clip.
        if (i + 1 == clipCount)
            for (size_t k = 0; k < keysInLast; ++k) c.channels[0].positions.push_back({float(k) * 1e-6f, {}});
        m.clips.push_back(c);
    }
    return m;
}
}  // namespace

TEST(AnimationImport, BadChannelsAreSkippedWithAWarning) {
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    ASSERT_TRUE(fbxgen::writeModel(brokenClips(1, 0), dir / "bad.assbin", nullptr, fbxgen::Format::AssimpBinary));
    auto parsed = parseModelFile((dir / "bad.assbin").string());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.data.clips.size(), 1u);
    // Only the good channel is left, with both its keys, and each dropped channel leaves one
    // warning.
    ASSERT_EQ(parsed.data.clips[0].channels.size(), 1u);
    EXPECT_EQ(parsed.data.clips[0].channels[0].positions.size(), 2u);
    EXPECT_EQ(world.log().count("'Nobody', which is no node"), 1);
    EXPECT_EQ(world.log().count("that are not finite"), 1);
}

TEST(AnimationImport, ClipsAndKeysAreCapped) {
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    ASSERT_TRUE(fbxgen::writeModel(brokenClips(70, 300000), dir / "big.assbin", nullptr, fbxgen::Format::AssimpBinary));
    auto parsed = parseModelFile((dir / "big.assbin").string());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // Of the 70 clips, Clip0 to Clip63 are kept. The one with 300000 extra keys is Clip69, so it
    // falls away with the clips past the limit and the key cap is not reached here.
    EXPECT_EQ(parsed.data.clips.size(), 64u);
    EXPECT_EQ(world.log().count("only the first 64"), 1);
    // The last clip read is a normal one; a clip past the key cap keeps no channel past it.
    EXPECT_EQ(parsed.data.clips.back().channels.size(), 1u);
    // With a single clip the long channel is inside the clip limit and meets the key cap instead.
    // It is left out whole rather than cut short, so the clip ends up with no channel.
    ASSERT_TRUE(fbxgen::writeModel(brokenClips(1, 300000), dir / "keys.assbin", nullptr, fbxgen::Format::AssimpBinary));
    parsed = parseModelFile((dir / "keys.assbin").string());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.data.clips[0].channels.empty());
    // The log covers both parses in this test, so a count of 1 also shows that the first file gave
    // no such warning.
    EXPECT_EQ(world.log().count("keys; its remaining channels are skipped"), 1);
}
