#pragma once
// Trucks with their paint materials and save file, and the body and glass paint panels bound to them the way
// the HUD binding binds them.
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/workshop/Tintwell.h"
#include "game/workshop/TruckColor.h"
#include "game/workshop/VidroColor.h"
#include "game/workshop/Zeptar_ExampleScript.h"
#include "tests/game/trucks/DataFixture.h"

namespace paint_test {

struct Panel {
    game::Tintwell* picker = nullptr;
    game::Zeptar_ExampleScript* binding = nullptr;
    engine::Slider* metallic = nullptr;
    engine::Slider* smoothness = nullptr;
};

struct PaintWorld : trucks_test::DataWorld {
    Panel body, glass;

    // An empty scene with the two panels, both hidden until a test shows one.
    void startWithPanels() {
        start();
        body = panel("Pintura");
        glass = panel("PinturaVidro");
    }

    Panel panel(const std::string& name) {
        engine::Scene& scene = world.scene();
        engine::GameObject* root = scene.createObject(name);
        root->setActive(false);
        Panel p;
        p.binding = root->addComponent<game::Zeptar_ExampleScript>();
        p.picker = scene.createObject("Tintwell", root)->addComponent<game::Tintwell>();
        p.metallic = scene.createObject("Metallic", root)->addComponent<engine::Slider>();
        p.smoothness = scene.createObject("Smoothness", root)->addComponent<engine::Slider>();
        p.binding->zeptar = p.picker;
        p.binding->metallicSlider = p.metallic;
        p.binding->smoothnessSlider = p.smoothness;
        p.picker->colorCar = p.binding;
        game::Zeptar_ExampleScript* binding = p.binding;
        p.picker->onColorChanged.addListener(*binding, [binding](engine::Color c) { binding->OnChangeColor(c); });
        return p;
    }

    void show(const Panel& p) {
        p.binding->gameObject().setActive(true);
        world.runFrames(1);
    }

    // A truck whose paint cubes gave it a body and a glass material of its own, bound to the panels.
    trucks_test::Truck paintedTruck(const std::string& name, engine::Color bodyColor = engine::Color::white(),
                                    engine::Color glassColor = engine::Color(0.5f, 0.6f, 0.7f, 0.3f)) {
        trucks_test::Truck t = truck(name);
        auto chassis = std::make_shared<engine::Material>();
        chassis->color = bodyColor;
        auto vidro = std::make_shared<engine::Material>();
        vidro->color = glassColor;
        t.root->getComponent<game::TruckColor>()->Chassis = chassis;
        t.root->getComponent<game::VidroColor>()->Vidro = vidro;
        if (body.binding) body.binding->material = chassis;
        if (glass.binding) glass.binding->material = vidro;
        return t;
    }

    static std::shared_ptr<engine::Material> chassisOf(const trucks_test::Truck& t) {
        return t.root->getComponent<game::TruckColor>()->Chassis;
    }
    static std::shared_ptr<engine::Material> glassOf(const trucks_test::Truck& t) {
        return t.root->getComponent<game::VidroColor>()->Vidro;
    }
    // Long enough for the save file's load, 0.3 s after the truck is made, and the second read 0.2 s later of a
    // file the first load had to write.
    void runPastLoad() { world.runFor(0.6); }
    void runFrames(int n) { world.runFrames(n); }
};

}  // namespace paint_test
