// Body and glass paint through the panels, the save file and the next copy of the truck.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/workshop/PaintFixture.h"

using engine::Color;
using paint_test::PaintWorld;

namespace {

// Compares channel by channel within 1e-5, so colours that went through JSON numbers and back
// still match. `what` is added to the failure text to tell apart the several colour checks of one
// test.
void expectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
}

}  // namespace

// The full round trip of the body paint: the panel writes to the material, Save writes the
// material's values to the file, and a second truck of the same name reads them back. The load
// comes with a delay, so the new copy is looked at on both sides of it: still white at 0.25 s, red
// at 0.35 s.
TEST(Paint, APickedColourSavedComesBackOnTheNextCopyOfTheTruck) {
    PaintWorld w;
    w.startWithPanels();
    auto first = w.paintedTruck("Caminhao");
    w.runPastLoad();
    w.show(w.body);
    w.body.picker->setColor(Color(1, 0, 0, 1));
    w.body.smoothness->setValue(0.7f);
    w.runFrames(1);
    first.data->Save();
    // The file holds a double; narrowing it to float first lets it be compared with the 0.7f the
    // slider was given.
    EXPECT_FLOAT_EQ(float(w.json("Caminhao")["ValueSmoothness"].get<double>()), 0.7f)
        << "the slider's value is the one saved";
    w.world.scene().destroy(first.root);
    w.runFrames(1);

    auto again = w.paintedTruck("Caminhao");
    auto chassis = PaintWorld::chassisOf(again);
    w.world.runFor(0.25);
    expectColor(chassis->color, Color::white(), "before the load");
    w.world.runFor(0.1);
    expectColor(chassis->color, Color(1, 0, 0, 1), "after 0.3 s");
    // One saved value, ValueSmoothness, feeds both shader properties, so both must read 0.7 after
    // the load.
    EXPECT_FLOAT_EQ(chassis->getFloat("_Smoothness"), 0.7f);
    EXPECT_FLOAT_EQ(chassis->getFloat("_Glossiness"), 0.7f);
}

TEST(Paint, GlassAlphaSurvivesASaveALoadAndOpeningItsPanel) {
    PaintWorld w;
    w.startWithPanels();
    auto first = w.paintedTruck("Caminhao");
    w.runPastLoad();
    // Set on the material directly, before the panel is shown, so the next check proves that
    // opening the panel does not write a colour or an alpha of its own over it.
    PaintWorld::glassOf(first)->color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    w.show(w.glass);
    expectColor(PaintWorld::glassOf(first)->color, Color(0.1f, 0.2f, 0.3f, 0.4f), "opening the panel");
    // The pick carries alpha 1, yet the glass must stay at 0.4: the panel hands over red, green
    // and blue only.
    w.glass.picker->setColor(Color(0, 1, 0, 1));
    expectColor(PaintWorld::glassOf(first)->color, Color(0, 1, 0, 0.4f), "a pick keeps the alpha");
    w.runFrames(1);
    first.data->Save();
    w.world.scene().destroy(first.root);
    w.runFrames(1);
    auto again = w.paintedTruck("Caminhao");
    w.runPastLoad();
    expectColor(PaintWorld::glassOf(again)->color, Color(0, 1, 0, 0.4f), "loaded");
}

TEST(Paint, ATruckNeverSavedKeepsItsCubesPaintAndItsFirstSaveRecordsIt) {
    PaintWorld w;
    w.startWithPanels();
    auto t = w.paintedTruck("Novo", Color(0.2f, 0.3f, 0.4f, 1), Color(0.5f, 0.5f, 0.5f, 0.25f));
    w.runPastLoad();
    expectColor(PaintWorld::chassisOf(t)->color, Color(0.2f, 0.3f, 0.4f, 1), "body");
    // Nothing here calls Save. With no file for "Novo", passing the load time is enough to write
    // one, and it holds the paint the truck came with: body green 0.3, glass alpha 0.25.
    auto saved = w.json("Novo");
    EXPECT_NEAR(saved["ValueG"].get<double>(), 0.3, 1e-6);
    EXPECT_NEAR(saved["ValueAVidro"].get<double>(), 0.25, 1e-6);
}

TEST(Paint, SaveColorWritesTheMaterialsCurrentValues) {
    PaintWorld w;
    w.startWithPanels();
    auto t = w.paintedTruck("Caminhao");
    w.runPastLoad();
    auto* body = t.root->getComponent<game::TruckColor>();
    auto* glass = t.root->getComponent<game::VidroColor>();
    body->Chassis->color = Color(0.9f, 0.8f, 0.7f, 1);
    body->Chassis->setFloat("_Metallic", 0.6f);
    // Each paint component writes its own keys straight into the truck's file, with no Data::Save
    // and no panel open.
    body->SaveColor();
    EXPECT_NEAR(w.json("Caminhao")["ValueR"].get<double>(), 0.9, 1e-6);
    EXPECT_NEAR(w.json("Caminhao")["ValueMetallic"].get<double>(), 0.6, 1e-6);
    glass->Vidro->color = Color(0.1f, 0.1f, 0.1f, 0.6f);
    glass->SaveColor();
    EXPECT_NEAR(w.json("Caminhao")["ValueAVidro"].get<double>(), 0.6, 1e-6);
}

TEST(Paint, SlidersWriteTheirPropertiesAndABindingLeftOnAGoneMaterialPaintsNothing) {
    PaintWorld w;
    w.startWithPanels();
    auto t = w.paintedTruck("Caminhao");
    w.show(w.body);
    w.body.metallic->setValue(0.4f);
    EXPECT_FLOAT_EQ(PaintWorld::chassisOf(t)->getFloat("_Metallic"), 0.4f);
    // The binding holds the material weakly. Dropping the component's reference and destroying the
    // truck lets it expire, which the assertion below confirms; with a live material the later
    // sets would prove nothing.
    t.root->getComponent<game::TruckColor>()->Chassis.reset();
    w.world.scene().destroy(t.root);
    w.runFrames(1);
    ASSERT_TRUE(w.body.binding->material.expired());
    w.body.picker->setColor(Color(0, 0, 1, 1));
    w.body.metallic->setValue(0.9f);
    w.body.smoothness->setValue(0.9f);
    w.runFrames(1);
}

TEST(Tintwell, ReadsItsMaterialWithAlphaOneAndIgnoresSetsBeforeItsFirstShow) {
    PaintWorld w;
    w.startWithPanels();
    auto t = w.paintedTruck("Caminhao", Color(0.2f, 0.4f, 0.6f, 0.5f));
    std::vector<Color> heard;
    w.body.picker->onColorChanged.addListener([&](Color c) { heard.push_back(c); });

    // The panel has not been shown yet, so this yellow must reach neither the listener nor the
    // material.
    w.body.picker->setColor(Color(1, 1, 0, 1));
    EXPECT_TRUE(heard.empty()) << "no state yet: the set is ignored";
    expectColor(w.body.picker->startingColor, Color(0.2f, 0.4f, 0.6f, 1), "starting colour from the material");
    expectColor(PaintWorld::chassisOf(t)->color, Color(0.2f, 0.4f, 0.6f, 0.5f), "material untouched");

    // The first show tells listeners the starting colour once. Its alpha is 1 although the
    // material's is 0.5.
    w.show(w.body);
    ASSERT_EQ(heard.size(), 1u) << "showing tells of the starting colour";
    expectColor(heard[0], Color(0.2f, 0.4f, 0.6f, 1), "shown");
    expectColor(w.body.picker->color(), Color(0.2f, 0.4f, 0.6f, 1), "read");

    w.body.picker->setColor(Color(0.5f, 0.5f, 0.5f, 1));
    ASSERT_EQ(heard.size(), 2u);
    expectColor(heard[1], Color(0.5f, 0.5f, 0.5f, 1), "a set after the show");
    expectColor(PaintWorld::chassisOf(t)->color, Color(0.5f, 0.5f, 0.5f, 0.5f), "painted, alpha kept");

    auto* hex = w.world.scene().createObject("Hex")->addComponent<engine::InputField>();
    w.body.picker->hexField = hex;
    w.body.picker->setColor(Color(1, 1, 1, 1));
    EXPECT_EQ(hex->text(), "#FFFFFF") << "the hex text shows the material's new colour";
}
