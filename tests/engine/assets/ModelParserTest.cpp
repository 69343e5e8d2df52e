/*
 * Calls the model parser directly and checks the plain data it returns: materials, shader names,
 * texture bytes, or an error text. Most tests write a small model into a temporary folder and
 * parse it back. The axis test goes one step further and builds scene objects from the data, so
 * that world positions can be compared between files that differ only in their header.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/ModelBuilder.h"
#include "engine/assets/ModelParser.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "tests/common/TestWorld.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

using namespace engine;

TEST(ModelParser, ShadingModelsMapToBuiltInShaders) {
    // In these cases the transparent flag matters only for a shading that has a match: 3 with the
    // flag gives the alpha shader, but 8 with it still gives the error shader.
    struct {
        int shading;
        bool transparent;
        const char* shader;
    } cases[] = {
        {-1, false, "Standard"},       {2, false, "Standard"},  // Gouraud
        {3, true, "VESK/Custom/StandardAlpha"},                   // Phong
        {0xb, false, "Standard"},      {9, false, "Unlit/Texture"},
        {5, false, "Hidden/InternalErrorShader"},                 // toon
        {8, true, "Hidden/InternalErrorShader"},                  // Cook-Torrance
        {77, false, "Hidden/InternalErrorShader"},
    };
    for (auto& c : cases) EXPECT_EQ(shaderForShading(c.shading, c.transparent), c.shader) << c.shading;
}

namespace {
// Makes one cube per material, with cube i using material i, so that each material is in use in
// the written file.
fbxgen::ModelDesc texturedCube(std::vector<fbxgen::MaterialDesc> mats) {
    fbxgen::ModelDesc model;
    model.materials = std::move(mats);
    for (size_t i = 0; i < model.materials.size(); ++i) {
        fbxgen::NodeDesc n;
        n.name = "Cube" + std::to_string(i);
        n.boxes.push_back({{}, {1, 1, 1}, int(i)});
        model.nodes.push_back(n);
    }
    return model;
}
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    // An output stream does not create missing folders, so the parents are made first; folders
    // that already exist are no error.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}
fbxgen::MaterialDesc mat(const char* name, std::string texture = {}, int shading = 0) {
    fbxgen::MaterialDesc m;
    m.name = name;
    m.texture = std::move(texture);
    m.shadingModel = shading;
    return m;
}
}  // namespace

TEST(ModelParser, TexturesFromTheModelFolderNeverOutside) {
    testing_support::TempDir dir;
    // The contents are plain words and not pictures: the parser passes texture bytes on without
    // decoding them, so they can be compared as text.
    writeFile(dir / "mod/textures/paint.png", "PAINT");
    writeFile(dir / "mod/flat.jpg", "FLAT");
    // This file really exists one level above the model, so a missing result for Escape shows that
    // the path was refused and not merely that nothing was found.
    writeFile(dir / "secret.png", "SECRET");
    auto model = texturedCube({mat("Relative", "textures/paint.png"), mat("Absolute", "C:\\Users\\art\\flat.jpg"),
                              mat("Escape", "../secret.png"), mat("Missing", "none.png")});
    ASSERT_TRUE(fbxgen::writeModel(model, dir / "mod/model.fbx"));
    auto r = parseModelFile((dir / "mod/model.fbx").string());
    // A texture that is refused or not found doesn't fail the parse; its material just ends up
    // with a negative texture index.
    ASSERT_TRUE(r.ok) << r.error;
    std::map<std::string, std::string> bytesByMaterial;
    for (auto& m : r.data.materials)
        if (m.texture >= 0)
            bytesByMaterial[m.name] = std::string(r.data.textures[size_t(m.texture)].bytes.begin(),
                                                  r.data.textures[size_t(m.texture)].bytes.end());
    // operator[] would add an empty entry for an absent name, so the two names that must be absent
    // are checked with count instead.
    EXPECT_EQ(bytesByMaterial["Relative"], "PAINT");
    EXPECT_EQ(bytesByMaterial["Absolute"], "FLAT");  // a path from the artist's machine: the bare name in the folder
    EXPECT_EQ(bytesByMaterial.count("Escape"), 0u);  // "../" never leaves the model's folder
    EXPECT_EQ(bytesByMaterial.count("Missing"), 0u);
}

TEST(ModelParser, EmbeddedTexturesAreTaken) {
    const char* file = "/usr/share/assimp/models/FBX/embedded_ascii/box_embedded_texture_fragmented.fbx";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "assimp-testmodels is not installed";
    auto r = parseModelFile(file);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_FALSE(r.data.textures.empty());
    EXPECT_GT(r.data.textures[0].bytes.size(), 100u);
    bool used = false;
    // It isn't enough that the bytes were extracted: at least one material must point at texture
    // 0.
    for (auto& m : r.data.materials) used |= m.texture == 0;
    EXPECT_TRUE(used);
}

TEST(ModelParser, UnmappableShadingGetsTheErrorShader) {
    testing_support::TempDir dir;
    // FBX carries no shading model, so assimp's own format stands in for a file whose shading has no match.
    auto model = texturedCube({mat("Toon", {}, 5), mat("Plain")});
    ASSERT_TRUE(fbxgen::writeModel(model, dir / "toon.assbin", nullptr, fbxgen::Format::AssimpBinary));
    auto r = parseModelFile((dir / "toon.assbin").string());
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.data.materials.size(), 2u);
    EXPECT_EQ(r.data.materials[0].shader, Shader::kError);
    // Plain has the helper's default shading of 0 and still gets the standard shader, so the
    // unmatched material beside it has no influence.
    EXPECT_EQ(r.data.materials[1].shader, Shader::kStandard);
}

TEST(ModelParser, MissingAndCorruptFilesGiveErrors) {
    testing_support::TempDir dir;
    writeFile(dir / "junk.fbx", std::string(4096, '\x7f'));
    writeFile(dir / "empty.fbx", "");
    // The last entry is the folder itself, which exists but can't be read as a file.
    for (auto p : {dir / "none.fbx", dir / "junk.fbx", dir / "empty.fbx", dir.path()}) {
        auto r = parseModelFile(p.string());
        EXPECT_FALSE(r.ok) << p;
        EXPECT_FALSE(r.error.empty());
    }
}

namespace {
// The generated truck with its header's axis lines rewritten; the geometry stays as written.
std::filesystem::path truckWithAxes(const testing_support::TempDir& dir, const std::string& name, int up, int front,
                                    int frontSign) {
    // The truck is written once per folder and read again by later calls, so the variants share
    // exactly the same geometry.
    const auto yUp = dir / "yup.fbx";
    if (!std::filesystem::exists(yUp)) {
        EXPECT_TRUE(fbxgen::writeModel(fbxgen::truckModel(), yUp));
    }
    std::ifstream in(yUp);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto set = [&](const std::string& key, int value) {
        // The key is searched with its closing quote, so looking for FrontAxis can't hit the
        // FrontAxisSign line.
        std::string line = "P: \"" + key + "\", \"int\", \"Integer\", \"\", ";
        size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << key;
        size_t end = text.find('\n', at);
        // Replaces what stands between the fixed prefix and the line end, which is the number
        // alone; the rest of the file keeps its bytes.
        text.replace(at + line.size(), end - at - line.size(), std::to_string(value));
    };
    set("UpAxis", up);
    set("FrontAxis", front);
    set("FrontAxisSign", frontSign);
    writeFile(dir / name, text);
    return dir / name;
}

// Collects each object's world position, followed by its first mesh vertex if it has a mesh, in
// walk order. Files with the same nodes therefore give lists that match index by index.
std::vector<Vec3> worldPoints(testing_support::TestWorld& world, const std::filesystem::path& file) {
    auto r = parseModelFile(file.string());
    EXPECT_TRUE(r.ok) << r.error;
    GameObject* root = ModelBuilder::build(world.scene(), r.data, "Model");
    std::vector<Vec3> out;
    root->walk([&](GameObject& g) {
        out.push_back(g.transform().position());
        if (auto* mf = g.getComponent<MeshFilter>()) out.push_back(g.transform().transformPoint(mf->mesh()->positions[0]));
        return true;
    });
    return out;
}
}  // namespace

// A Z-up file (up +Z, front -Y, as some modelling tools write) stands up in our Y-up space: a point the file
// puts at height z is at our height z. A header naming one axis twice is read as Y-up.
TEST(ModelParser, FileAxesBecomeOurYUpSpace) {
    testing_support::TempDir dir;
    testing_support::TestWorld world;
    // FBX counts the axes X, Y, Z from 0, so 1, 2, 1 reads as up +Y and front +Z. This is the
    // baseline for the other headers.
    const auto yUp = worldPoints(world, truckWithAxes(dir, "y.fbx", 1, 2, 1));
    // Without this, empty lists would let the comparisons below pass.
    ASSERT_GT(yUp.size(), 10u);
    struct {
        const char* name;
        int up, front, frontSign;
        // Maps a baseline point to where the changed header must put it: under the Z-up header (1,
        // 2, 3) has to land at (1, 3, -2), and under the broken one it stays where it is.
        Vec3 (*expected)(Vec3);
    } cases[] = {
        {"zup.fbx", 2, 1, -1, [](Vec3 p) { return Vec3{p.x, p.z, -p.y}; }},
        {"broken.fbx", 2, 2, 1, [](Vec3 p) { return p; }},
    };
    for (auto& c : cases) {
        const auto points = worldPoints(world, truckWithAxes(dir, c.name, c.up, c.front, c.frontSign));
        ASSERT_EQ(points.size(), yUp.size()) << c.name;
        for (size_t i = 0; i < points.size(); ++i) {
            Vec3 e = c.expected(yUp[i]);
            EXPECT_NEAR(points[i].x, e.x, 1e-3f) << c.name << " point " << i;
            EXPECT_NEAR(points[i].y, e.y, 1e-3f) << c.name << " point " << i;
            EXPECT_NEAR(points[i].z, e.z, 1e-3f) << c.name << " point " << i;
        }
    }
}
