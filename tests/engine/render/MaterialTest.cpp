/*
 * Covers shader lookup, material properties and the private material copies that a MeshRenderer
 * makes. A renderer starts with a list of shared materials; the first material(i) call puts a copy
 * into that slot, and later calls and sharedMaterials() return this copy. The renderer also
 * remembers which slots hold its own copies, and the fixture tests follow that record through
 * writing lists back and through cloning the object.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "tests/common/TestWorld.h"

using namespace engine;

TEST(Shader, RegistryKnowsTheBuiltInsByExactName) {
    for (const char* name : {"Standard", "VESK/Custom/StandardAlpha", "Unlit/Texture", "Particles/Standard Unlit",
                             "Hidden/InternalErrorShader"}) {
        auto s = Shader::find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->name(), name);
    }
    // Lookup is case-sensitive: the same word with a capital S is found above.
    EXPECT_FALSE(Shader::find("standard"));
    EXPECT_FALSE(Shader::find(""));
    EXPECT_TRUE(Shader::find(Shader::kStandardAlpha)->transparent());
    EXPECT_FALSE(Shader::find(Shader::kStandard)->transparent());
    EXPECT_EQ(Shader::find(Shader::kError)->kind(), Shader::Kind::Error);
}

TEST(Material, PropertiesAndMainColour) {
    Material m(Shader::find(Shader::kStandard), "Body");
    EXPECT_EQ(m.getFloat("_Metallic"), 0.0f);
    // An unset float reads as 0, so hasFloat is the way to tell it from a stored 0.
    EXPECT_FALSE(m.hasFloat("_Metallic"));
    m.setFloat("_Metallic", 0.7f);
    m.setColor("_Color", Color::red());
    m.setColor("_EmissionColor", Color::green());
    EXPECT_EQ(m.getFloat("_Metallic"), 0.7f);
    // "_Color" and the public color field are one value, so a write by name shows up in the field.
    EXPECT_EQ(m.color, Color::red());
    EXPECT_EQ(m.getColor("_EmissionColor"), Color::green());
    Material copy(m);
    EXPECT_EQ(copy.name, "Body");
    EXPECT_EQ(copy.getFloat("_Metallic"), 0.7f);
    // The copy has its own property values but points to the same shader object.
    EXPECT_EQ(copy.shader, m.shader);
}

// GoogleTest builds a new fixture for each test, so instances made in one test do not reach the
// next. Renderers from make() share body and glass, with an empty slot between them.
class RendererMaterials : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    std::shared_ptr<Material> body = std::make_shared<Material>(Shader::find(Shader::kStandard), "Body");
    std::shared_ptr<Material> glass = std::make_shared<Material>(Shader::find(Shader::kStandardAlpha), "Glass");
    MeshRenderer* make(const char* name) {
        auto* r = world.scene().createObject(name)->addComponent<MeshRenderer>();
        r->setSharedMaterials({body, nullptr, glass});
        return r;
    }
};

TEST_F(RendererMaterials, InstanceIsMadeOnFirstUseAndKeptAfter) {
    MeshRenderer* a = make("A");
    MeshRenderer* b = make("B");
    auto inst = a->material(0);
    ASSERT_TRUE(inst);
    EXPECT_NE(inst, body);
    EXPECT_EQ(inst->name, "Body (Instance)");
    EXPECT_EQ(a->material(0), inst);  // second use: the same copy, not "Body (Instance) (Instance)"
    EXPECT_EQ(a->sharedMaterials()[0], inst);
    EXPECT_TRUE(a->isInstance(0));
    inst->color = Color::blue();
    EXPECT_EQ(body->color, Color::white());  // the shared material and the other renderer are untouched
    // Both renderers began with the same body; only the one that asked for an instance had its
    // slot replaced.
    EXPECT_EQ(b->sharedMaterial(), body);
    EXPECT_FALSE(a->material(1));  // an empty slot stays empty
    EXPECT_EQ(a->materialCount(), 3u);
}

TEST_F(RendererMaterials, SharedMaterialWrittenBackIsNotAnInstance) {
    MeshRenderer* a = make("A");
    auto inst = a->material(0);
    auto list = a->sharedMaterials();
    // list is a copy, so the renderer sees the change only through setSharedMaterials. Putting
    // body back ends slot 0's status as an instance.
    list[0] = body;
    a->setSharedMaterials(list);
    EXPECT_FALSE(a->isInstance(0));
    auto again = a->material(0);
    // inst is still held here, so the new copy cannot reuse its address and the comparison is
    // meaningful.
    EXPECT_NE(again, inst);
    EXPECT_EQ(again->name, "Body (Instance)");
    // Writing the renderer's own instance back keeps it its instance.
    a->setSharedMaterials(a->sharedMaterials());
    EXPECT_EQ(a->material(0), again);
}

TEST_F(RendererMaterials, CopyOfObjectSharesMaterialsAndMakesItsOwnInstance) {
    MeshRenderer* a = make("A");
    auto inst = a->material(0);
    GameObject* copy = world.scene().instantiate(a->gameObject());
    auto* c = copy->getComponent<MeshRenderer>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sharedMaterials()[0], inst);
    EXPECT_EQ(c->sharedMaterials()[2], glass);
    // The clone takes over the pointer but not the ownership: for it, the first renderer's
    // instance is just a shared material.
    EXPECT_FALSE(c->isInstance(0));
    // The clone's first use copies that instance, which already carries the suffix, so the suffix
    // appears twice. The first renderer keeps its own.
    EXPECT_EQ(c->material(0)->name, "Body (Instance) (Instance)");
    EXPECT_EQ(a->material(0), inst);
}

TEST(MaterialProperties, SmoothnessAndGlossinessAreOneValue) {
    struct Case {
        const char* written;
        float value;
    } cases[] = {{"_Smoothness", 0.25f}, {"_Glossiness", 0.75f}};
    // Each name is written into a new material and read back through both, so neither can pass on
    // a value left by the other.
    for (const Case& c : cases) {
        Material m;
        m.setFloat(c.written, c.value);
        EXPECT_FLOAT_EQ(m.getFloat("_Smoothness"), c.value) << c.written;
        EXPECT_FLOAT_EQ(m.getFloat("_Glossiness"), c.value) << c.written;
        EXPECT_TRUE(m.hasFloat("_Smoothness") && m.hasFloat("_Glossiness")) << c.written;
        EXPECT_FALSE(m.hasFloat("_Metallic"));
    }
    Material m;
    m.setFloat("_Metallic", 0.5f);
    EXPECT_FALSE(m.hasFloat("_Glossiness"));
}
