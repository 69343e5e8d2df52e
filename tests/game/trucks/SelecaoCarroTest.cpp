// The dealership's copy: made, rigged and current in one frame, the old copy gone after it.
#include <gtest/gtest.h>

#include "engine/vehicle/VehicleController.h"
#include "game/trucks/PenteNaTurbina.h"
#include "tests/game/trucks/RiggingFixture.h"

using engine::GameObject;
using namespace rigging_test;

namespace {

// Swaps the dealership's current truck through instanceVehicle and checks the scene, the log and
// the turbo whistle's reference around the swap. Each test builds its own Dealership, registers
// templates with add, and then reads vehiclePrefab, which holds the current copy. An old copy
// outlives the call that replaces it and is gone after the next frame, so where runFrames stands
// decides what a check sees. The helper counts objects carrying VehicleParts, which tells how many
// rigged trucks exist at that moment.
size_t rigged(engine::Scene& s) { return s.findObjectsOfType<game::VehicleParts>(true).size(); }

}  // namespace

TEST(SelecaoCarro, BothCopiesLiveInTheReplacementFrameAndOneAfterIt) {
    Dealership d;
    d.add("CaminhaoA", fullTruck());
    d.add("CaminhaoB", fullTruck({"FL", "FR", "FL1", "FR1", "RL", "RR", "RL1", "RR1"}));
    d.selecao->instanceVehicle(0, d.spot);
    d.w.runFrames(1);
    GameObject* first = d.selecao->vehiclePrefab.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "CaminhaoA");
    // Taken before the swap because this reference turns false once its object is destroyed, while
    // the raw pointer would be left dangling.
    engine::Ref<GameObject> old(first);
    d.selecao->instanceVehicle(1, d.spot);
    EXPECT_EQ(d.selecao->vehiclePrefab->name(), "CaminhaoB") << "exactly the template's name";
    EXPECT_TRUE(old) << "the old copy lasts to the end of the frame";
    // The outgoing copy and the new one are both rigged here, 1 + 1 = 2; the frame below takes the
    // count down to 1.
    EXPECT_EQ(rigged(d.w.scene()), 2u);
    d.w.runFrames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(rigged(d.w.scene()), 1u);
    EXPECT_TRUE(d.selecao->vehiclePrefab->activeSelf());
    EXPECT_FALSE(d.w.log().contains("ERRO REAL"));
}

TEST(SelecaoCarro, AnIndexOutsideTheCatalogueIsLoggedAndMakesNothing) {
    Dealership d;
    d.add("CaminhaoA", fullTruck());
    // With one template the valid index is 0, so 1 is the first past the end, -1 tests the
    // negative side and 7 lies well outside.
    for (int index : {1, -1, 7}) {
        d.w.log().clear();
        d.selecao->instanceVehicle(index, d.spot);
        EXPECT_TRUE(d.w.log().contains("instanceVehicle: índice " + std::to_string(index) + " fora do catálogo"))
            << index;
        EXPECT_FALSE(d.selecao->vehiclePrefab) << index;
        EXPECT_EQ(rigged(d.w.scene()), 0u) << index;
    }
    d.selecao->instanceVehicle(0, d.spot);
    // The index is refused before the current copy is given up, so a bad choice does not leave the
    // player without a truck.
    d.selecao->instanceVehicle(3, d.spot);
    EXPECT_EQ(d.selecao->vehiclePrefab->name(), "CaminhaoA") << "the current truck stays";
}

TEST(SelecaoCarro, TheTurboWhistleGetsEachNewController) {
    Dealership d;
    auto* pente = d.w.scene().createObject("Pente")->addComponent<game::PenteNaTurbina>();
    d.selecao->pente = pente;
    d.add("CaminhaoA", fullTruck());
    d.add("CaminhaoB", fullTruck());
    d.selecao->instanceVehicle(0, d.spot);
    auto* first = d.selecao->vehiclePrefab->getComponent<engine::VehicleController>();
    EXPECT_EQ(pente->vehicle.get(), first);
    d.selecao->instanceVehicle(1, d.spot);
    auto* second = d.selecao->vehiclePrefab->getComponent<engine::VehicleController>();
    // No frame has run since the swap, so both controllers still exist and the two addresses
    // cannot coincide through reuse.
    ASSERT_NE(first, second);
    EXPECT_EQ(pente->vehicle.get(), second);
}

TEST(SelecaoCarro, ARiggingFailureIsLoggedAndTheHalfRiggedCopyStaysCurrent) {
    Dealership d;
    auto* pente = d.w.scene().createObject("Pente")->addComponent<game::PenteNaTurbina>();
    d.selecao->pente = pente;
    d.add("CaminhaoA", fullTruck());
    // RR is left out of the wheels, which makes the rigging of this template fail.
    d.add("SemRR", fullTruck({"FL", "FR", "RL"}));
    d.selecao->instanceVehicle(0, d.spot);
    d.w.runFrames(1);
    engine::Ref<GameObject> old = d.selecao->vehiclePrefab;
    d.selecao->instanceVehicle(1, d.spot);
    int errors = 0;
    for (const auto& line : d.w.log().lines()) {
        // Searching backwards from position 0 can match only at the start of the line, so this
        // keeps lines with that prefix and skips the rest.
        if (line.text.rfind("ERRO REAL: ", 0) != 0) continue;
        ++errors;
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_NE(line.text.find("game::MissingWheelError: "), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("\"SemRR\" não tem as rodas obrigatórias RR"), std::string::npos)
            << "the message names the truck and the wheel";
    }
    EXPECT_EQ(errors, 1);
    GameObject* half = d.selecao->vehiclePrefab.get();
    ASSERT_TRUE(half);
    EXPECT_EQ(half->name(), "SemRR");
    EXPECT_EQ(pente->vehicle.get(), half->getComponent<engine::VehicleController>()) << "the set-up ran";
    d.w.runFrames(2);
    EXPECT_FALSE(old);
    EXPECT_EQ(d.selecao->vehiclePrefab.get(), half);
    // The dealership goes on.
    d.selecao->instanceVehicle(0, d.spot);
    d.w.runFrames(1);
    EXPECT_EQ(d.selecao->vehiclePrefab->name(), "CaminhaoA");
    EXPECT_EQ(errors, 1);
}
