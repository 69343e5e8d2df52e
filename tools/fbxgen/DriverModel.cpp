// The driver: the stock figure's skeleton with a body in the four shared materials, the clothing items as
// skinned meshes of their own on the same bones (each on its own node, so showing or hiding that node wears or
// takes off the item) and the driver's clips. Our space: the driver stands on the origin facing +Z, left at -X.
#include "tools/fbxgen/StockModels.h"

#include "tools/fbxgen/FigureParts.h"

namespace fbxgen {
namespace {

using engine::Color;
using engine::Vec3;

// The four body materials first, then the items' own colours.
enum DriverMat {
    Camiseta, Pele, Calca, Sapato,
    BoneVermelho, BoneAzul, CamisetaVerde, CamisetaAmarela, BermudaCaqui, BermudaVermelha, Lente, Armacao,
    MochilaLaranja, MochilaCinza, Prata, Dourado, TenisBranco, BotaPreta
};

MaterialDesc colour(const char* name, Color c) {
    MaterialDesc m;
    m.name = name;
    m.color = c;
    return m;
}

std::vector<MaterialDesc> materials() {
    return {colour("Mcamiseta", {0.85f, 0.85f, 0.88f, 1}), colour("Mpele", {0.93f, 0.72f, 0.56f, 1}),
            colour("Mcalca", {0.16f, 0.22f, 0.42f, 1}),    colour("Msapato", {0.28f, 0.18f, 0.1f, 1}),
            colour("BoneVermelho", {0.8f, 0.1f, 0.1f, 1}), colour("BoneAzul", {0.1f, 0.3f, 0.8f, 1}),
            colour("CamisetaVerde", {0.15f, 0.6f, 0.25f, 1}), colour("CamisetaAmarela", {0.95f, 0.8f, 0.15f, 1}),
            colour("BermudaCaqui", {0.66f, 0.58f, 0.4f, 1}), colour("BermudaVermelha", {0.6f, 0.12f, 0.12f, 1}),
            colour("Lente", {0.05f, 0.05f, 0.08f, 1}),    colour("Armacao", {0.55f, 0.35f, 0.15f, 1}),
            colour("MochilaLaranja", {0.95f, 0.45f, 0.1f, 1}), colour("MochilaCinza", {0.4f, 0.42f, 0.45f, 1}),
            colour("Prata", {0.78f, 0.8f, 0.82f, 1}),     colour("Dourado", {0.85f, 0.68f, 0.2f, 1}),
            colour("TenisBranco", {0.95f, 0.95f, 0.95f, 1}), colour("BotaPreta", {0.08f, 0.08f, 0.08f, 1})};
}

SkinnedBoxDesc box(Vec3 center, Vec3 size, const std::string& bone) { return {center, size, {{bone, 1}}}; }

SkinnedMeshDesc mesh(const char* name, int material, std::vector<SkinnedBoxDesc> boxes) {
    return {name, material, std::move(boxes)};
}

constexpr std::pair<const char*, float> kSides[] = {{"L", -1.0f}, {"R", 1.0f}};

// The bare body: the shirt over the chest and upper arms, the skin on head, forearms and hands, the trousers
// from the hips down and the shoes. The body's box sizes are the stock figure's.
std::vector<SkinnedMeshDesc> body() {
    SkinnedMeshDesc shirt = mesh("CorpoCamiseta", Camiseta, {});
    shirt.boxes.push_back({{0, 1.15f, 0}, {0.3f, 0.2f, 0.18f}, {{"Spine", 0.75f}, {"Hips", 0.25f}}});
    shirt.boxes.push_back(box({0, 1.34f, 0}, {0.38f, 0.24f, 0.2f}, "Chest"));
    SkinnedMeshDesc skin = mesh("CorpoPele", Pele, {});
    skin.boxes.push_back(box({0, 1.49f, 0}, {0.09f, 0.08f, 0.09f}, "Neck"));
    skin.boxes.push_back(box({0, 1.66f, 0.01f}, {0.2f, 0.22f, 0.22f}, "Head"));
    skin.boxes.push_back(box({0, 1.65f, 0.13f}, {0.04f, 0.05f, 0.04f}, "Head"));
    SkinnedMeshDesc trousers = mesh("CorpoCalca", Calca, {box({0, 0.97f, 0}, {0.32f, 0.16f, 0.2f}, "Hips")});
    SkinnedMeshDesc shoes = mesh("CorpoSapato", Sapato, {});
    for (auto [side, x] : kSides) {
        const std::string s = side;
        shirt.boxes.push_back(box({0.2f * x, 1.27f, 0}, {0.08f, 0.28f, 0.08f}, "UpperArm" + s));
        skin.boxes.push_back(box({0.2f * x, 1.0f, 0}, {0.07f, 0.25f, 0.07f}, "Forearm" + s));
        skin.boxes.push_back(box({0.2f * x, 0.82f, 0}, {0.06f, 0.1f, 0.05f}, "Hand" + s));
        trousers.boxes.push_back(box({0.1f * x, 0.69f, 0}, {0.14f, 0.42f, 0.14f}, "Thigh" + s));
        trousers.boxes.push_back(box({0.1f * x, 0.27f, 0}, {0.11f, 0.42f, 0.11f}, "Shin" + s));
        shoes.boxes.push_back(box({0.1f * x, 0.03f, 0.05f}, {0.11f, 0.06f, 0.24f}, "Foot" + s));
    }
    return {shirt, skin, trousers, shoes};
}

// Caps: a crown over the head and a brim, forward on the first, backward on the second.
void caps(std::vector<SkinnedMeshDesc>& out) {
    out.push_back(mesh("Bone1", BoneVermelho, {box({0, 1.79f, 0.01f}, {0.23f, 0.07f, 0.25f}, "Head"),
                                               box({0, 1.765f, 0.19f}, {0.21f, 0.02f, 0.14f}, "Head")}));
    out.push_back(mesh("Bone2", BoneAzul, {box({0, 1.79f, 0.01f}, {0.23f, 0.07f, 0.25f}, "Head"),
                                           box({0, 1.765f, -0.17f}, {0.21f, 0.02f, 0.12f}, "Head")}));
}

// Left and right shoes with the same indices: trainers, then boots up the shin.
void shoes(std::vector<SkinnedMeshDesc>& out) {
    static const char* const kNames[2][2] = {{"SapatoEsquerdo1", "SapatoDireito1"}, {"SapatoEsquerdo2", "SapatoDireito2"}};
    for (int side = 0; side < 2; ++side) {
        const float x = kSides[side].second;
        const std::string s = kSides[side].first;
        out.push_back(mesh(kNames[0][side], TenisBranco, {box({0.1f * x, 0.04f, 0.05f}, {0.13f, 0.08f, 0.27f}, "Foot" + s)}));
        out.push_back(mesh(kNames[1][side], BotaPreta, {box({0.1f * x, 0.045f, 0.05f}, {0.13f, 0.09f, 0.27f}, "Foot" + s),
                                                        box({0.1f * x, 0.14f, 0}, {0.13f, 0.16f, 0.13f}, "Shin" + s)}));
    }
}

// T-shirts over the chest with short sleeves: the first in the shared shirt material (a picked shirt picture
// shows on it), then green and yellow.
void shirts(std::vector<SkinnedMeshDesc>& out) {
    const std::pair<const char*, int> kinds[] = {{"Camiseta1", Camiseta}, {"Camiseta2", CamisetaVerde},
                                                 {"Camiseta3", CamisetaAmarela}};
    for (auto [name, material] : kinds) {
        SkinnedMeshDesc m = mesh(name, material, {});
        m.boxes.push_back({{0, 1.15f, 0}, {0.32f, 0.22f, 0.2f}, {{"Spine", 0.75f}, {"Hips", 0.25f}}});
        m.boxes.push_back(box({0, 1.34f, 0}, {0.4f, 0.26f, 0.22f}, "Chest"));
        for (auto [side, x] : kSides)
            m.boxes.push_back(box({0.2f * x, 1.34f, 0}, {0.1f, 0.14f, 0.1f}, std::string("UpperArm") + side));
        out.push_back(m);
    }
}

// Shorts over the hips and the top of the thighs.
void shorts(std::vector<SkinnedMeshDesc>& out) {
    const std::pair<const char*, int> kinds[] = {{"Bermuda1", BermudaCaqui}, {"Bermuda2", BermudaVermelha}};
    for (auto [name, material] : kinds) {
        SkinnedMeshDesc m = mesh(name, material, {box({0, 0.97f, 0}, {0.34f, 0.18f, 0.22f}, "Hips")});
        for (auto [side, x] : kSides)
            m.boxes.push_back(box({0.1f * x, 0.77f, 0}, {0.16f, 0.26f, 0.16f}, std::string("Thigh") + side));
        out.push_back(m);
    }
}

// Glasses in front of the eyes: dark lenses, then a frame with a bridge.
void glasses(std::vector<SkinnedMeshDesc>& out) {
    out.push_back(mesh("Oculos1", Lente, {box({-0.05f, 1.69f, 0.125f}, {0.07f, 0.04f, 0.02f}, "Head"),
                                          box({0.05f, 1.69f, 0.125f}, {0.07f, 0.04f, 0.02f}, "Head"),
                                          box({0, 1.70f, 0.125f}, {0.2f, 0.01f, 0.015f}, "Head")}));
    out.push_back(mesh("Oculos2", Armacao, {box({-0.05f, 1.69f, 0.125f}, {0.08f, 0.05f, 0.02f}, "Head"),
                                            box({0.05f, 1.69f, 0.125f}, {0.08f, 0.05f, 0.02f}, "Head"),
                                            box({0, 1.71f, 0.125f}, {0.21f, 0.015f, 0.015f}, "Head")}));
}

// Backpacks on the chest's back: a tall one and a flat one.
void backpacks(std::vector<SkinnedMeshDesc>& out) {
    out.push_back(mesh("Mochila1", MochilaLaranja, {box({0, 1.28f, -0.17f}, {0.3f, 0.38f, 0.14f}, "Chest")}));
    out.push_back(mesh("Mochila2", MochilaCinza, {box({0, 1.3f, -0.14f}, {0.28f, 0.3f, 0.08f}, "Chest"),
                                                  box({0, 1.2f, -0.19f}, {0.2f, 0.1f, 0.04f}, "Chest")}));
}

// Watches on the left wrist.
void watches(std::vector<SkinnedMeshDesc>& out) {
    out.push_back(mesh("Relogio1", Prata, {box({-0.2f, 0.9f, 0}, {0.085f, 0.035f, 0.085f}, "ForearmL")}));
    out.push_back(mesh("Relogio2", Dourado, {box({-0.2f, 0.9f, 0}, {0.09f, 0.04f, 0.09f}, "ForearmL"),
                                             box({-0.2f, 0.9f, 0.045f}, {0.04f, 0.03f, 0.01f}, "ForearmL")}));
}

// Twice the walk's pace with wider swings and the chest leaning forward.
ClipDesc run() {
    ClipDesc c{"Run", 0.6f, {}};
    c.channels.push_back(turnsX("ThighL", {{0, -45}, {0.3f, 35}, {0.6f, -45}}));
    c.channels.push_back(turnsX("ThighR", {{0, 35}, {0.3f, -45}, {0.6f, 35}}));
    c.channels.push_back(turnsX("ShinL", {{0, 10}, {0.15f, 20}, {0.3f, 30}, {0.45f, 95}, {0.6f, 10}}));
    c.channels.push_back(turnsX("ShinR", {{0, 30}, {0.15f, 95}, {0.3f, 10}, {0.45f, 20}, {0.6f, 30}}));
    c.channels.push_back(turnsX("UpperArmL", {{0, 40}, {0.3f, -40}, {0.6f, 40}}));
    c.channels.push_back(turnsX("UpperArmR", {{0, -40}, {0.3f, 40}, {0.6f, -40}}));
    c.channels.push_back(turnsX("ForearmL", {{0, -90}, {0.6f, -90}}));
    c.channels.push_back(turnsX("ForearmR", {{0, -90}, {0.6f, -90}}));
    c.channels.push_back(turnsX("Spine", {{0, -12}, {0.6f, -12}}));
    return c;
}

// Reaching for the handle with the left arm, pulling the door towards the body, then lifting the right leg to
// the cab's step and sitting down (1.4 s, played once).
ClipDesc openDoor() {
    ClipDesc c{"OpenDoor", 1.4f, {}};
    c.channels.push_back(turnsX("UpperArmL", {{0, 0}, {0.35f, -80}, {0.8f, -50}, {1.1f, -60}, {1.4f, -60}}));
    c.channels.push_back(turnsX("ForearmL", {{0, 0}, {0.35f, -10}, {0.8f, -60}, {1.1f, -30}, {1.4f, -30}}));
    c.channels.push_back(turnsX("UpperArmR", {{0, 0}, {0.9f, 0}, {1.4f, -60}}));
    c.channels.push_back(turnsX("ForearmR", {{0, 0}, {0.9f, 0}, {1.4f, -30}}));
    c.channels.push_back(turnsX("ThighR", {{0, 0}, {0.8f, 0}, {1.05f, -70}, {1.4f, -90}}));
    c.channels.push_back(turnsX("ShinR", {{0, 0}, {0.8f, 0}, {1.05f, 80}, {1.4f, 90}}));
    c.channels.push_back(turnsX("ThighL", {{0, 0}, {1.05f, 0}, {1.4f, -90}}));
    c.channels.push_back(turnsX("ShinL", {{0, 0}, {1.05f, 0}, {1.4f, 90}}));
    return c;
}

// Seated with both hands on the wheel, turning it a little left and right (4 s loop).
ClipDesc sitAndDrive() {
    ClipDesc c{"SitAndDrive", 4, {}};
    for (const char* thigh : {"ThighL", "ThighR"}) c.channels.push_back(turnsX(thigh, {{0, -90}, {4, -90}}));
    for (const char* shin : {"ShinL", "ShinR"}) c.channels.push_back(turnsX(shin, {{0, 90}, {4, 90}}));
    c.channels.push_back(turnsX("UpperArmL", {{0, -60}, {1, -65}, {2, -55}, {3, -60}, {4, -60}}));
    c.channels.push_back(turnsX("UpperArmR", {{0, -60}, {1, -55}, {2, -65}, {3, -60}, {4, -60}}));
    for (const char* fore : {"ForearmL", "ForearmR"}) c.channels.push_back(turnsX(fore, {{0, -30}, {4, -30}}));
    c.channels.push_back(turnsX("Head", {{0, 0}, {2, 4}, {4, 0}}));
    return c;
}

// From the seat to standing: the legs swing down, the left hand holds the door and lets go (1.2 s, once).
ClipDesc getOut() {
    ClipDesc c{"GetOut", 1.2f, {}};
    c.channels.push_back(turnsX("ThighL", {{0, -90}, {0.5f, -60}, {1.0f, 0}, {1.2f, 0}}));
    c.channels.push_back(turnsX("ShinL", {{0, 90}, {0.5f, 70}, {1.0f, 5}, {1.2f, 0}}));
    c.channels.push_back(turnsX("ThighR", {{0, -90}, {0.3f, -40}, {0.8f, 0}, {1.2f, 0}}));
    c.channels.push_back(turnsX("ShinR", {{0, 90}, {0.3f, 40}, {0.8f, 0}, {1.2f, 0}}));
    c.channels.push_back(turnsX("UpperArmL", {{0, -60}, {0.4f, -80}, {0.9f, -40}, {1.2f, 0}}));
    c.channels.push_back(turnsX("ForearmL", {{0, -30}, {0.4f, -10}, {1.2f, 0}}));
    c.channels.push_back(turnsX("UpperArmR", {{0, -60}, {0.6f, -20}, {1.2f, 0}}));
    c.channels.push_back(turnsX("ForearmR", {{0, -30}, {1.2f, 0}}));
    return c;
}

}  // namespace

ModelDesc driverModel() {
    ModelDesc m;
    m.materials = materials();
    m.nodes.push_back(figureSkeleton());
    m.skinnedMeshes = body();
    caps(m.skinnedMeshes);
    shoes(m.skinnedMeshes);
    shirts(m.skinnedMeshes);
    shorts(m.skinnedMeshes);
    glasses(m.skinnedMeshes);
    backpacks(m.skinnedMeshes);
    watches(m.skinnedMeshes);
    m.clips = {figureIdle(), figureWalk(), run(), openDoor(), sitAndDrive(), getOut()};
    return m;
}

}  // namespace fbxgen
