// The stock figure: a skeleton, a skinned body of boxes and the clips "Idle" and "Walk". Our space: the figure
// stands on the origin facing +Z, so its left side is -X; about 1.77 m tall.
#include "tools/fbxgen/StockModels.h"

#include "tools/fbxgen/FigureParts.h"

namespace fbxgen {
namespace {

using engine::Color;
using engine::Vec3;

NodeDesc bone(std::string name, Vec3 position) {
    NodeDesc n;
    n.name = std::move(name);
    n.position = position;
    return n;
}

// side: -1 left (-X), +1 right.
NodeDesc arm(const char* side, float x) {
    NodeDesc shoulder = bone(std::string("Shoulder") + side, {0.1f * x, 0.15f, 0});
    NodeDesc& upper = shoulder.add(bone(std::string("UpperArm") + side, {0.1f * x, 0, 0}));
    NodeDesc& fore = upper.add(bone(std::string("Forearm") + side, {0, -0.28f, 0}));
    fore.add(bone(std::string("Hand") + side, {0, -0.25f, 0}));
    return shoulder;
}

NodeDesc leg(const char* side, float x) {
    NodeDesc thigh = bone(std::string("Thigh") + side, {0.1f * x, -0.05f, 0});
    NodeDesc& shin = thigh.add(bone(std::string("Shin") + side, {0, -0.42f, 0}));
    shin.add(bone(std::string("Foot") + side, {0, -0.42f, 0}));
    return thigh;
}

SkinnedBoxDesc box(Vec3 center, Vec3 size, std::vector<std::pair<std::string, float>> weights) {
    return {center, size, std::move(weights)};
}

SkinnedMeshDesc clothes() {
    SkinnedMeshDesc m{"Body", 0, {}};
    m.boxes.push_back(box({0, 0.97f, 0}, {0.32f, 0.16f, 0.2f}, {{"Hips", 1}}));
    // The belly bends with the spine and a little with the hips.
    m.boxes.push_back(box({0, 1.15f, 0}, {0.3f, 0.2f, 0.18f}, {{"Spine", 0.75f}, {"Hips", 0.25f}}));
    m.boxes.push_back(box({0, 1.34f, 0}, {0.38f, 0.24f, 0.2f}, {{"Chest", 1}}));
    for (auto [side, x] : {std::pair{"L", -1.0f}, std::pair{"R", 1.0f}}) {
        std::string s = side;
        m.boxes.push_back(box({0.2f * x, 1.27f, 0}, {0.08f, 0.28f, 0.08f}, {{"UpperArm" + s, 1}}));
        m.boxes.push_back(box({0.2f * x, 1.0f, 0}, {0.07f, 0.25f, 0.07f}, {{"Forearm" + s, 1}}));
        m.boxes.push_back(box({0.1f * x, 0.69f, 0}, {0.14f, 0.42f, 0.14f}, {{"Thigh" + s, 1}}));
        m.boxes.push_back(box({0.1f * x, 0.27f, 0}, {0.11f, 0.42f, 0.11f}, {{"Shin" + s, 1}}));
        m.boxes.push_back(box({0.1f * x, 0.03f, 0.05f}, {0.11f, 0.06f, 0.24f}, {{"Foot" + s, 1}}));
    }
    return m;
}

SkinnedMeshDesc skin() {
    SkinnedMeshDesc m{"Skin", 1, {}};
    m.boxes.push_back(box({0, 1.49f, 0}, {0.09f, 0.08f, 0.09f}, {{"Neck", 1}}));
    m.boxes.push_back(box({0, 1.66f, 0.01f}, {0.2f, 0.22f, 0.22f}, {{"Head", 1}}));
    m.boxes.push_back(box({0, 1.65f, 0.13f}, {0.04f, 0.05f, 0.04f}, {{"Head", 1}}));  // the nose shows the front
    for (auto [side, x] : {std::pair{"L", -1.0f}, std::pair{"R", 1.0f}})
        m.boxes.push_back(box({0.2f * x, 0.82f, 0}, {0.06f, 0.1f, 0.05f}, {{std::string("Hand") + side, 1}}));
    return m;
}

}  // namespace

NodeDesc figureSkeleton() {
    NodeDesc hips = bone("Hips", {0, 0.95f, 0});
    NodeDesc& spine = hips.add(bone("Spine", {0, 0.1f, 0}));
    NodeDesc& chest = spine.add(bone("Chest", {0, 0.2f, 0}));
    NodeDesc& neck = chest.add(bone("Neck", {0, 0.2f, 0}));
    neck.add(bone("Head", {0, 0.1f, 0}));
    chest.add(arm("L", -1));
    chest.add(arm("R", 1));
    hips.add(leg("L", -1));
    hips.add(leg("R", 1));
    return hips;
}

ChannelDesc turnsX(std::string node, std::vector<std::pair<float, float>> keys) {
    ChannelDesc c;
    c.node = std::move(node);
    for (auto [t, degrees] : keys) c.eulers.push_back({t, {degrees, 0, 0}});
    return c;
}

// Breathing: the chest leans back and forth by 3 degrees, the head against it.
ClipDesc figureIdle() {
    ClipDesc c{"Idle", 2, {}};
    c.channels.push_back(turnsX("Chest", {{0, 0}, {1, 3}, {2, 0}}));
    c.channels.push_back(turnsX("Head", {{0, 0}, {1, -3}, {2, 0}}));
    return c;
}

// One stride a second. Positive turns about X swing a hanging limb back: the left thigh is forward at 0 and
// back at 0.5 s, the knee of the swinging leg bends most at 0.75 s (left) and 0.25 s (right), arms swing against
// the legs and the forearms bend between 30 and 90 degrees.
ClipDesc figureWalk() {
    ClipDesc c{"Walk", 1, {}};
    c.channels.push_back(turnsX("ThighL", {{0, -25}, {0.5f, 25}, {1, -25}}));
    c.channels.push_back(turnsX("ThighR", {{0, 25}, {0.5f, -25}, {1, 25}}));
    c.channels.push_back(turnsX("ShinL", {{0, 5}, {0.25f, 10}, {0.5f, 20}, {0.75f, 60}, {1, 5}}));
    c.channels.push_back(turnsX("ShinR", {{0, 20}, {0.25f, 60}, {0.5f, 5}, {0.75f, 10}, {1, 20}}));
    c.channels.push_back(turnsX("UpperArmL", {{0, 20}, {0.5f, -20}, {1, 20}}));
    c.channels.push_back(turnsX("UpperArmR", {{0, -20}, {0.5f, 20}, {1, -20}}));
    c.channels.push_back(turnsX("ForearmL", {{0, -30}, {0.5f, -90}, {1, -30}}));
    c.channels.push_back(turnsX("ForearmR", {{0, -90}, {0.5f, -30}, {1, -90}}));
    ChannelDesc bob;
    bob.node = "Hips";
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        bob.positions.push_back({t, {0, t == 0.25f || t == 0.75f ? 0.98f : 0.95f, 0}});
    c.channels.push_back(bob);
    return c;
}

ModelDesc figureModel() {
    ModelDesc m;
    MaterialDesc clothesColour, skinColour;
    clothesColour.name = "FigureClothes";
    clothesColour.color = Color(0.18f, 0.36f, 0.72f, 1);
    skinColour.name = "FigureSkin";
    skinColour.color = Color(0.93f, 0.72f, 0.56f, 1);
    m.materials = {clothesColour, skinColour};
    m.nodes.push_back(figureSkeleton());
    m.skinnedMeshes = {clothes(), skin()};
    m.clips = {figureIdle(), figureWalk()};
    return m;
}

}  // namespace fbxgen
