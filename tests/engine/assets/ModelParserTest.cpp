#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/ModelParser.h"
#include "engine/render/Shader.h"
#include "tests/common/TestWorld.h"
#include "tools/fbxgen/ModelWriter.h"

using namespace engine;

TEST(ModelParser, ShadingModelsMapToBuiltInShaders) {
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
fbxgen::ModelSpec texturedCube(std::vector<fbxgen::MaterialSpec> mats) {
    fbxgen::ModelSpec spec;
    spec.materials = std::move(mats);
    for (size_t i = 0; i < spec.materials.size(); ++i) {
        fbxgen::NodeSpec n;
        n.name = "Cube" + std::to_string(i);
        n.boxes.push_back({{}, {1, 1, 1}, int(i)});
        spec.nodes.push_back(n);
    }
    return spec;
}
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}
fbxgen::MaterialSpec mat(const char* name, std::string texture = {}, int shading = 0) {
    fbxgen::MaterialSpec m;
    m.name = name;
    m.texture = std::move(texture);
    m.shadingModel = shading;
    return m;
}
}  // namespace

TEST(ModelParser, TexturesFromTheModelFolderNeverOutside) {
    testing_support::TempDir dir;
    writeFile(dir / "mod/textures/paint.png", "PAINT");
    writeFile(dir / "mod/flat.jpg", "FLAT");
    writeFile(dir / "secret.png", "SECRET");
    auto spec = texturedCube({mat("Relative", "textures/paint.png"), mat("Absolute", "C:\\Users\\art\\flat.jpg"),
                              mat("Escape", "../secret.png"), mat("Missing", "none.png")});
    ASSERT_TRUE(fbxgen::writeModel(spec, dir / "mod/model.fbx"));
    auto r = parseModelFile((dir / "mod/model.fbx").string());
    ASSERT_TRUE(r.ok) << r.error;
    std::map<std::string, std::string> bytesByMaterial;
    for (auto& m : r.data.materials)
        if (m.texture >= 0)
            bytesByMaterial[m.name] = std::string(r.data.textures[size_t(m.texture)].bytes.begin(),
                                                  r.data.textures[size_t(m.texture)].bytes.end());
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
    for (auto& m : r.data.materials) used |= m.texture == 0;
    EXPECT_TRUE(used);
}

TEST(ModelParser, UnmappableShadingGetsTheErrorShader) {
    testing_support::TempDir dir;
    // FBX carries no shading model, so assimp's own format stands in for a file whose shading has no match.
    auto spec = texturedCube({mat("Toon", {}, 5), mat("Plain")});
    ASSERT_TRUE(fbxgen::writeModel(spec, dir / "toon.assbin", nullptr, fbxgen::Format::AssimpBinary));
    auto r = parseModelFile((dir / "toon.assbin").string());
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.data.materials.size(), 2u);
    EXPECT_EQ(r.data.materials[0].shader, Shader::kError);
    EXPECT_EQ(r.data.materials[1].shader, Shader::kStandard);
}

TEST(ModelParser, MissingAndCorruptFilesGiveErrors) {
    testing_support::TempDir dir;
    writeFile(dir / "junk.fbx", std::string(4096, '\x7f'));
    writeFile(dir / "empty.fbx", "");
    for (auto p : {dir / "none.fbx", dir / "junk.fbx", dir / "empty.fbx", dir.path()}) {
        auto r = parseModelFile(p.string());
        EXPECT_FALSE(r.ok) << p;
        EXPECT_FALSE(r.error.empty());
    }
}
