/*
 * Checks how `UpdateHud::updateControls` ties one truck's components to the HUD, the camera, the
 * workshop sliders and the freight cards. The tests work on a `Hud` fixture, whose constructor
 * loads the scene, wires the references and runs a frame before handing over. A test then builds a
 * truck, adds the components it is about, calls `updateControls` and reads the result. Some
 * effects show as soon as that call returns, such as button visibility and camera targets. Others,
 * such as speed, fuel and ignition, are read after a further frame, so the order of binding, frame
 * and check matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/ColorPicker.h"
#include "game/workshop/Tintwell.h"
#include "engine/vehicle/VehicleController.h"
#include "game/driver/TriggerEnterCar.h"
#include "game/freight/CargasFind.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/Gasolina.h"
#include "game/freight/HUDFretes.h"
#include "game/mods/PastaRefMod.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"
#include "game/presentation/scene_presentation.h"
#include "game/trucks/ControleVidro.h"
#include "game/trucks/Data.h"
#include "game/trucks/PenteNaTurbina.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/SensibilidadeVolante.h"
#include "game/trucks/Suspensao.h"
#include "game/trucks/VehicleParts.h"
#include "game/trucks/sistemaPortas.h"
#include "game/workshop/HUDOficina.h"
#include "game/workshop/TruckColor.h"
#include "game/workshop/VidroColor.h"
#include "game/workshop/Zeptar_ExampleScript.h"
#include "tests/common/HierarchyBuilder.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using game::HUDGame;
using testing_support::NodeSpec;

namespace {

using ButtonField = HUDGame::ButtonRef HUDGame::*;
// Short door keys mapped to the HUD's button fields. The door test names its expected buttons by
// these keys and walks the whole map, so buttons that should not react are checked as well.
const std::map<std::string, ButtonField> kDoorButtons = {{"EqF", &HUDGame::btnPortaEqF}, {"EqT", &HUDGame::btnPortaEqT},
                                                         {"DrF", &HUDGame::btnPortaDrF}, {"DrT", &HUDGame::btnPortaDrT},
                                                         {"M", &HUDGame::btnPortaM}};

// The scene's HUD and binding, with the workshop, freight, turbo and paint components they reach.
struct Hud {
    // Declared first and so destroyed last: the scene it holds is where the objects behind the
    // pointers below live.
    testing_support::TestWorld w;
    game::PresentationScene p;
    game::HUDOficina* oficina = nullptr;
    game::HUDFretes* fretes = nullptr;
    game::PenteNaTurbina* pente = nullptr;
    game::Tintwell* picker = nullptr;
    Hud() {
        // The wiring is done inside the loader, so all references are set before the first frame
        // runs.
        w.load([&](engine::Scene& scene) {
            p = game::buildPresentationScene(scene);
            GameObject* shop = scene.createObject("Oficina");
            oficina = shop->addComponent<game::HUDOficina>();
            // One slider in each of the four lists is enough for the tests, which index element 0;
            // an empty list would make that access invalid.
            for (auto* list : {&oficina->slideSuspFrente, &oficina->slideSuspTras, &oficina->slideCambageFrente,
                               &oficina->slideCambageTras})
                list->push_back(scene.createObject("Slider", shop)->addComponent<engine::Slider>());
            fretes = scene.createObject("HUDFretes")->addComponent<game::HUDFretes>();
            pente = scene.createObject("Pente")->addComponent<game::PenteNaTurbina>();
            picker = scene.createObject("Tintwell")->addComponent<game::Tintwell>();
            // Only the body's paint script is given the colour picker, so a picker change in a
            // test is expected to reach the chassis material through this one.
            auto* body = scene.createObject("PinturaCaminhao")->addComponent<game::Zeptar_ExampleScript>();
            body->zeptar = picker;
            auto* glass = scene.createObject("PinturaVidro")->addComponent<game::Zeptar_ExampleScript>();
            game::UpdateHud& u = *p.updateHud;
            u.pinturaCaminhao = body;
            u.pinturaVidro = glass;
            u.hudOf = oficina;
            u.hudf = fretes;
            u.pente = pente;
            // The steering-rate slider, which the drive starts put on the driving HUD.
            auto* rate = scene.createObject("SliderSensiVolante", p.hudGame->hudGeral.get())->addComponent<engine::Slider>();
            // The range of 10 to 300 takes in both the 90 read from the truck and the 150 set by
            // the suspension test. The upper bound goes first, so the minimum of 10 is set against
            // 300.
            rate->setMaxValue(300);
            rate->setMinValue(10);
            p.hudGame->sliderSensiVolante = rate;
        });
        // Lets the components start before a test acts on them.
        w.runFrames(1);
    }
    HUDGame& hud() { return *p.hudGame; }
    game::UpdateHud& binding() { return *p.updateHud; }

    // A truck whose parts registry lists the given doors; everything else is added by the caller.
    GameObject* truck(const std::string& name, const std::vector<std::string>& left = {},
                      const std::vector<std::string>& right = {}, const std::vector<std::string>& boot = {}) {
        // Each truck has these two nodes, so tests can look up "pivot" and "Volante" without
        // adding them. The door names follow as further nodes.
        std::vector<NodeSpec> nodes = {{"pivot"}, {"Volante"}};
        for (const auto* list : {&left, &right, &boot})
            for (const auto& door : *list) nodes.push_back({door});
        auto h = testing_support::buildHierarchy(w.scene(), name, nodes);
        auto* parts = h.root->addComponent<game::VehicleParts>();
        // Gives each named node a door component and lists it in the registry. Nodes are looked up
        // by name, so door names must be unique within a truck.
        auto fill = [&](const std::vector<std::string>& names, std::vector<game::VehicleParts::Object>& list) {
            for (const auto& n : names) {
                h[n]->addComponent<game::sistemaPortas>();
                list.push_back(h[n]);
            }
        };
        fill(left, parts->portasEsquerdas);
        fill(right, parts->portasDireitas);
        fill(boot, parts->portaMala);
        // The hood pivot test expects the camera's target to be this node.
        parts->pivotThirdCam = h["pivot"];
        auto* vc = h.root->addComponent<engine::VehicleController>();
        // Starts from a default scripted state; a test that needs a speed, gear or ignition sets
        // its own afterwards.
        vc->setScripted({});
        return h.root;
    }
    // Dereferences without a check, so the object must carry a controller; those made by `truck()`
    // do.
    engine::VehicleController& controller(GameObject* truck) { return *truck->getComponent<engine::VehicleController>(); }
    // Invokes the click event itself rather than sending a pointer click, so the listeners of a
    // hidden button run too. The door test needs this: "PortaEsquerdaFrenteC" hides EqT yet
    // expects its press to move the door.
    void press(ButtonField b) { (hud().*b)->onClick.invoke(); }
};

}  // namespace

// Each case puts one door on a new truck and presses all five buttons. A press must flip `aberto`
// exactly once: were "PortaMalaEB" bound twice for its two letters, the door would open and shut
// in one press and look unmoved. "PortaMala", with none of the letters, gets neither a visible
// button nor a binding.
TEST(UpdateHud, DoorNamesShowTheirButtonsAndEachPressMovesADoorOnce) {
    struct Case {
        int list;  // 0 left, 1 right, 2 boot
        std::string name;
        // Kept apart because a button can be bound without being shown, as with the left doors
        // ending in C.
        std::set<std::string> shown, bound;
    } cases[] = {
        {0, "PortaEsquerdaFrente", {"EqF"}, {"EqF"}},
        {0, "PortaEsquerdaTraseira", {"EqT"}, {"EqT"}},
        // The crossed rules: a "...c" door answers both left buttons.
        {0, "PortaEsquerdaFrenteC", {"EqF"}, {"EqF", "EqT"}},
        {0, "PortaEsquerdaTraseiraC", {"EqT"}, {"EqT", "EqF"}},
        {1, "PortaDireitaFrente", {"DrF"}, {"DrF"}},
        {1, "PortaDireitaFrenteC", {"DrF"}, {"DrF"}},
        {1, "PortaDireitaTraseiraC", {"DrT"}, {"DrT"}},
        {2, "PortaMalaC", {"M"}, {"M"}},
        {2, "PortaMalaEB", {"M"}, {"M"}},  // two of the letters: still one binding
        {2, "PortaMala", {}, {}},
    };
    for (const Case& c : cases) {
        Hud h;
        std::vector<std::string> lists[3];
        // Only the list for the case's side gets the name; the other two stay empty.
        lists[c.list].push_back(c.name);
        GameObject* truck = h.truck("Caminhao", lists[0], lists[1], lists[2]);
        h.binding().updateControls(truck);
        auto* door = truck->find(c.name)->getComponent<game::sistemaPortas>();
        for (const auto& [key, field] : kDoorButtons) {
            EXPECT_EQ((h.hud().*field)->gameObject().activeSelf(), c.shown.count(key) > 0) << c.name << " " << key;
            // Read again for each button, since an earlier press may have left the door open.
            const bool before = door->aberto;
            h.press(field);
            EXPECT_EQ(door->aberto != before, c.bound.count(key) > 0) << c.name << " pressing " << key;
        }
    }
}

// The ties tell the rounding rule apart: 2.5 shows 2, where rounding halves up would show 3, while
// 3.5 shows 4. 71.6 is a plain round up to 72.
TEST(UpdateHud, SpeedRoundsHalvesToEvenWithKmH) {
    for (auto [kmh, shown] : {std::pair{2.5f, "2 Km/h"}, {3.5f, "4 Km/h"}, {0.0f, "0 Km/h"}, {71.6f, "72 Km/h"}}) {
        Hud h;
        GameObject* truck = h.truck("Caminhao");
        engine::VehicleController::ScriptedState s;
        // The scripted speed is in metres per second, so 71.6 km/h goes in as about 19.89.
        s.speed = kmh / 3.6f;
        s.gearName = "2";
        h.controller(truck).setScripted(s);
        h.binding().updateControls(truck);
        // The speed and gear texts are checked after a frame has run on the bound truck.
        h.w.runFrames(1);
        EXPECT_EQ(h.hud().velocidadeCaminhao->text(), shown) << kmh;
        EXPECT_EQ(h.hud().marchaText->text(), "2");
    }
}

// The icon has two pictures: index 1 for a fully pulled handbrake and index 0 for a released one.
// Values in between leave the last picture in place.
TEST(UpdateHud, HandbrakeIconChangesOnlyAtZeroAndOne) {
    Hud h;
    GameObject* truck = h.truck("Caminhao");
    h.binding().updateControls(truck);
    auto& in = h.controller(truck).input();
    const auto& pictures = h.hud().HandBSprite;
    // Stops the test before the indexing below if the pictures are missing.
    ASSERT_EQ(pictures.size(), 2u);
    in.setHandbrake(1);
    h.w.runFrames(1);
    EXPECT_EQ(h.hud().handbreak->sprite(), pictures[1]);
    // Coming from 1, the half-pulled brake must keep picture 1; a threshold or a "not fully
    // pulled" rule could switch it to picture 0.
    in.setHandbrake(0.5f);
    h.w.runFrames(1);
    EXPECT_EQ(h.hud().handbreak->sprite(), pictures[1]);
    in.setHandbrake(0);
    h.w.runFrames(1);
    EXPECT_EQ(h.hud().handbreak->sprite(), pictures[0]);
}

// Changes the sources after the binding and expects the next frame to show them, which a copy
// taken once in `updateControls` would fail.
TEST(UpdateHud, IgnitionTransmissionAndFuelAreWrittenEveryFrame) {
    Hud h;
    GameObject* truck = h.truck("Caminhao");
    auto* tank = truck->addComponent<game::Gasolina>();
    tank->capacity = 400;
    // The bar shows amount over capacity: 100 / 400 gives 0.25, and the later 300 / 400 gives
    // 0.75.
    tank->amount = 100;
    engine::VehicleController::ScriptedState s;
    s.ignition = true;
    h.controller(truck).setScripted(s);
    h.binding().updateControls(truck);
    h.w.runFrames(1);
    EXPECT_EQ(h.hud().ligarDesligar->sprite(), h.hud().Motor[1]);
    EXPECT_FLOAT_EQ(h.hud().fuelBar->fillAmount(), 0.25f);
    auto& gearbox = h.controller(truck).transmission();
    EXPECT_EQ(gearbox.shiftMode(), engine::ShiftMode::Automatic);
    EXPECT_EQ(gearbox.reverseChange(), engine::ReverseChange::OnShiftInput);
    // Set on the HUD alone; the next frame must carry it to the gearbox without another
    // `updateControls`.
    h.hud().manual = true;
    h.w.runFrames(1);
    EXPECT_EQ(gearbox.shiftMode(), engine::ShiftMode::Manual);
    s.ignition = false;
    h.controller(truck).setScripted(s);
    tank->amount = 300;
    h.w.runFrames(1);
    EXPECT_EQ(h.hud().ligarDesligar->sprite(), h.hud().Motor[0]);
    EXPECT_FLOAT_EQ(h.hud().fuelBar->fillAmount(), 0.75f);
    // The binding also hands the truck's controller to the turbo component.
    EXPECT_EQ(h.pente->vehicle.get(), &h.controller(truck));
}

// Binds a truck with a hood camera and then one without. The icon shows whether the current truck
// has a hood pivot, the third-person target follows the current truck, and the hood pivot is
// replaced only when the new truck brings one.
TEST(UpdateHud, AHoodPivotTurnsTheIconGreenAndWithoutOneRedKeepingTheOldPivot) {
    Hud h;
    GameObject* first = h.truck("Primeiro");
    GameObject* hood = h.w.scene().createObject("pivothoodcamera", first);
    first->getComponent<game::VehicleParts>()->hoodCamera = hood;
    h.binding().updateControls(first);
    EXPECT_EQ(h.hud().imgInteriorConfigurado->color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(h.p.cam->HoodCameraPV.get(), hood);
    EXPECT_EQ(h.p.cam->target.get(), first->find("pivot"));
    // The first truck is still alive here, so the kept hood pivot is a live object and can be
    // compared directly.
    GameObject* second = h.truck("Segundo");
    h.binding().updateControls(second);
    EXPECT_EQ(h.hud().imgInteriorConfigurado->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(h.p.cam->HoodCameraPV.get(), hood);
    EXPECT_EQ(h.p.cam->target.get(), second->find("pivot"));
}

// The freight component's cargo search sees `truck` as the current truck; a stale card, which the search takes
// out of the freight component's cargo cards, marks whether it ran.
GameObject* watchCargoSearch(Hud& h, GameObject* truck) {
    // Must be set up before `updateControls`, which is the call that may start the search.
    auto* selecao = h.w.scene().createObject("Selecao")->addComponent<game::SelecaoCarro>();
    selecao->vehiclePrefab = truck;
    h.fretes->selecao = selecao;
    GameObject* stale = h.w.scene().createObject("CartaoAntigo");
    h.fretes->cardsAtuais.emplace_back(stale);
    // Returned so that a caller can check that the very same card is still listed.
    return stale;
}

// A truck whose attachment point carries a `ConectarTrailer` gets the HUD's coupling button handed
// to that component. The stale card still being listed shows that no cargo search ran.
TEST(UpdateHud, AFifthWheelGetsTheCouplingButtonAndNoCargoCards) {
    Hud h;
    GameObject* truck = h.truck("Cavalo");
    GameObject* wheel = h.w.scene().createObject("Quinta", truck);
    auto* hitch = wheel->addComponent<game::ConectarTrailer>();
    truck->getComponent<game::VehicleParts>()->attachmentPoint = wheel;
    GameObject* stale = watchCargoSearch(h, truck);
    h.binding().updateControls(truck);
    EXPECT_EQ(hitch->engate.get(), h.hud().engateTrailer.get());
    ASSERT_EQ(h.fretes->cardsAtuais.size(), 1u) << "no cargo search";
    EXPECT_EQ(h.fretes->cardsAtuais[0].get(), stale);
}

// In both halves the stale card disappears, so the search ran. What differs is the slot "Carga1":
// an imported truck leaves it uncollected, while a built-in one collects it, hides it and only
// then searches.
TEST(UpdateHud, AnImportedTruckGoesStraightToTheCardsAndABuiltInOneFindsItsSlotsFirst) {
    {
        Hud h;
        GameObject* truck = h.truck("Importado");
        h.w.scene().createObject("Carga1", truck);
        auto* cargo = truck->addComponent<game::CargasFind>();
        // A folder path that is not empty is what marks the truck as imported.
        truck->addComponent<game::PastaRefMod>()->localPasta = "/mods/Importado";
        watchCargoSearch(h, truck);
        h.binding().updateControls(truck);
        EXPECT_TRUE(h.fretes->cardsAtuais.empty()) << "the cargo search ran";
        EXPECT_TRUE(cargo->cargas.empty());
    }
    for (bool withFolderText : {false, true}) {
        Hud h;
        GameObject* truck = h.truck("DoJogo");
        GameObject* slot = h.w.scene().createObject("Carga1", truck);
        auto* cargo = truck->addComponent<game::CargasFind>();
        // A folder component without a folder counts as a built-in truck.
        if (withFolderText) truck->addComponent<game::PastaRefMod>();
        watchCargoSearch(h, truck);
        h.binding().updateControls(truck);
        // The slot must be collected before the search starts; in the other order the list of
        // offered cargo below would have nothing to hold.
        ASSERT_EQ(cargo->cargas.size(), 1u);
        EXPECT_FALSE(slot->activeSelf());
        EXPECT_TRUE(h.fretes->cardsAtuais.empty());
        ASSERT_EQ(h.fretes->cargasAtuais.size(), 1u) << "the slots found first, then offered";
        EXPECT_EQ(h.fretes->cargasAtuais[0].get(), slot);
    }
}

// Binds two trucks in turn and destroys the first, then checks that the invert button acts on the
// second truck alone.
TEST(UpdateHud, AfterTheFirstTruckIsDestroyedOnePressTurnsTheWheelTheOtherWayOnce) {
    Hud h;
    GameObject* first = h.truck("Primeiro");
    first->getComponent<game::VehicleParts>()->volante = first->find("Volante");
    h.binding().updateControls(first);
    GameObject* second = h.truck("Segundo");
    second->getComponent<game::VehicleParts>()->volante = second->find("Volante");
    // Starts negative, so the first press must lead to 5 and the second back to -5.
    h.controller(second).steering().setSteeringWheelRatio(-5);
    h.binding().updateControls(second);
    h.w.scene().destroy(first);
    // The frame lets the destruction take effect before the button is pressed.
    h.w.runFrames(1);
    // Two listeners are attached after the two bindings, yet one press may flip the ratio only
    // once; two flips would bring it back to -5. The HUD flag is false at 5 and true at -5.
    EXPECT_EQ(h.hud().btnInverter->onClick.runtimeListenerCount(), 2);
    h.press(&HUDGame::btnInverter);
    EXPECT_EQ(h.controller(second).steering().steeringWheelRatio(), 5);
    EXPECT_FALSE(h.hud().inverterVolante);
    h.press(&HUDGame::btnInverter);
    EXPECT_EQ(h.controller(second).steering().steeringWheelRatio(), -5);
    EXPECT_TRUE(h.hud().inverterVolante);
}

// Without a `VehicleParts` the binding logs the error and leaves `vh` empty, but the truck's paint
// is still connected.
TEST(UpdateHud, WithoutVehiclePartsOnlyThePaintIsBoundAndTheErrorLogged) {
    Hud h;
    GameObject* truck = h.w.scene().createObject("SemPartes");
    auto* colour = truck->addComponent<game::TruckColor>();
    // The paint script holds this material weakly, as the `lock()` below shows, so the
    // `TruckColor` must keep it alive.
    colour->Chassis = std::make_shared<engine::Material>();
    auto* vc = truck->addComponent<engine::VehicleController>();
    vc->setScripted({});
    h.binding().updateControls(truck);
    EXPECT_TRUE(h.w.log().contains("VehicleParts não encontrado"));
    EXPECT_TRUE(h.w.log().contains("Consegui pegar o script de pintura"));
    EXPECT_TRUE(h.w.log().contains("Vidro"));
    EXPECT_FALSE(h.binding().vh);
    EXPECT_EQ(h.binding().pinturaCaminhao->material.lock(), colour->Chassis);
    // Follows the whole paint path: the picker's colour goes through the body paint script to the
    // chassis material.
    h.picker->setColor(engine::Color(0.1f, 0.2f, 0.9f, 1));
    EXPECT_EQ(colour->Chassis->color, engine::Color(0.1f, 0.2f, 0.9f, 1));
    for (const auto& [key, field] : kDoorButtons) EXPECT_FALSE((h.hud().*field)->gameObject().activeSelf()) << key;
}

TEST(UpdateHud, ATruckWithoutPaintLogsPinturaFalso) {
    Hud h;
    h.binding().updateControls(h.truck("Caminhao"));
    EXPECT_TRUE(h.w.log().contains("Pintura falso"));
    // A null truck has no assertion of its own; the test passes if the call returns.
    h.binding().updateControls(nullptr);
}

// The second truck has no tank, so the binding keeps the first truck's until that one is
// destroyed.
TEST(UpdateHud, ADestroyedEarlierFuelTankCountsAsAbsent) {
    Hud h;
    GameObject* first = h.truck("Primeiro");
    first->addComponent<game::Gasolina>()->amount = 25;  // of 50 litres
    h.binding().updateControls(first);
    h.w.runFrames(1);
    EXPECT_FLOAT_EQ(h.hud().fuelBar->fillAmount(), 0.5f);
    GameObject* second = h.truck("Segundo");
    h.binding().updateControls(second);
    EXPECT_TRUE(h.binding().gas);  // kept from the first truck while it lives
    h.w.scene().destroy(first);
    h.w.runFrames(2);
    EXPECT_FALSE(h.binding().gas);
    // With no tank left the bar keeps its last fill, 25 / 50 = 0.5, rather than dropping to zero.
    EXPECT_FLOAT_EQ(h.hud().fuelBar->fillAmount(), 0.5f);
}

// Binds one truck carrying many adjustable parts and checks each control in the direction it
// works, from slider to truck or from truck to slider.
TEST(UpdateHud, SuspensionSteeringRateWindowsAndEntryAreBoundToTheTruck) {
    Hud h;
    GameObject* truck = h.truck("Caminhao");
    auto* susp = truck->addComponent<game::Suspensao>();
    // The suspension is also referenced from the truck's `Data` component.
    truck->addComponent<game::Data>()->susp = susp;
    auto* rate = truck->addComponent<game::SensibilidadeVolante>();
    rate->vehicle = &h.controller(truck);
    rate->sensibilidade = 90;
    GameObject* pane = h.w.scene().createObject("JanelaEsquerda", truck);
    pane->transform().setLocalPosition({0, 1, 0});
    // Only the front left window is set, so the binding must show its slider and hide the front
    // right one.
    truck->addComponent<game::ControleVidro>()->janelaEsquerdaFrente = pane;
    GameObject* entry = h.w.scene().createObject("EnterExitPoint", truck);
    auto* trigger = entry->addComponent<game::TriggerEnterCar>();
    truck->getComponent<game::VehicleParts>()->enterExitPoint = entry;
    h.binding().updateControls(truck);

    h.oficina->slideSuspFrente[0]->setValue(0.4f);
    h.oficina->slideCambageTras[0]->setValue(0.7f);
    EXPECT_FLOAT_EQ(susp->suspFrente, 0.4f);
    EXPECT_FLOAT_EQ(susp->cambagemTraseira, 0.7f);
    // The rate slider is read after a frame, when it must have taken the truck's own 90. Moving it
    // to 150 then writes back to the truck.
    h.w.runFrames(1);
    EXPECT_EQ(h.hud().sliderSensiVolante->value(), 90);
    h.hud().sliderSensiVolante->setValue(150);
    EXPECT_EQ(rate->sensibilidade, 150);
    EXPECT_TRUE(h.hud().menuAjusteJanela->activeSelf());
    EXPECT_TRUE(h.hud().sliderJanelaEF->gameObject().activeSelf());
    EXPECT_FALSE(h.hud().sliderJanelaDF->gameObject().activeSelf());
    h.hud().sliderJanelaEF->setValue(1);
    // A slider at 1 lowers the pane by 0.6, from its starting height of 1 to 0.4.
    EXPECT_NEAR(pane->transform().localPosition().y, 0.4f, 1e-5f);
    EXPECT_EQ(trigger->hud.get(), &h.hud());
}

// The button and a direct call share one toggle: the first opens the menu, the second shuts it.
// The HUD flag and the panel's active state must change together, and no truck is needed.
TEST(UpdateHud, ThePivotButtonTogglesTheSeatMenu) {
    Hud h;
    h.p.btnAjustePivot->onClick.invoke();
    EXPECT_TRUE(h.hud().menuAjustePivot);
    EXPECT_TRUE(h.hud().menuAssento->activeSelf());
    h.binding().openPivotMenu();
    EXPECT_FALSE(h.hud().menuAjustePivot);
    EXPECT_FALSE(h.hud().menuAssento->activeSelf());
}
