#pragma once
// A headless scene holding trucks with their save component and the parts it reads, on a temporary data
// folder, as rigging leaves them: Data on the root, pegarScripts called in the frame the truck is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/render/MeshRenderer.h"
#include "game/freight/Gasolina.h"
#include "game/trucks/BalancoCaminhao.h"
#include "game/trucks/Data.h"
#include "game/trucks/RigidbodyConfig.h"
#include "game/trucks/SensibilidadeVolante.h"
#include "game/trucks/SonsCaminhoes.h"
#include "game/trucks/Suspensao.h"
#include "game/workshop/AcessoriosCaminhao.h"
#include "game/workshop/AcessoriosOficina.h"
#include "game/workshop/Rodas.h"
#include "game/workshop/TruckColor.h"
#include "game/workshop/VidroColor.h"
#include "tests/common/TestWorld.h"

namespace trucks_test {

namespace fs = std::filesystem;

struct Truck {
    engine::GameObject* root = nullptr;
    game::Data* data = nullptr;
    engine::GameObject* frontRight = nullptr;  // a stock wheel mesh of WheelFrontFR
    engine::GameObject* backRight = nullptr;   // a stock wheel mesh of WheelBackRR
};

struct DataWorld {
    testing_support::TestWorld world;
    // The workshop controller of start(oficina = true), without a current truck unless a test gives it one.
    game::AcessoriosOficina* controlador = nullptr;

    // The data folder the game would have; `root` another place (one that cannot be written, say).
    void useDataFolder(const fs::path& root) {
        world.engine().setService<engine::DataFolder>(std::make_unique<engine::DataFolder>(root));
    }
    fs::path dir() const { return world.dataDir(); }

    DataWorld() {
        engine::Log::setConsoleEnabled(false);
        useDataFolder(dir());
    }

    // An empty scene, with the workshop controller when `oficina`.
    void start(bool oficina = true) {
        world.load([this, oficina](engine::Scene& scene) {
            if (oficina) controlador = scene.createObject("Oficina")->addComponent<game::AcessoriosOficina>();
        });
    }

    // A truck with every part the save file reads (components on the root and on children as rigging puts them),
    // set up the way rigging sets up its save component. `pegar` false leaves pegarScripts to the test.
    Truck truck(const std::string& name, bool pegar = true) {
        engine::Scene& scene = world.scene();
        Truck t;
        t.root = scene.createObject(name);
        t.data = t.root->addComponent<game::Data>();
        t.root->addComponent<game::AcessoriosCaminhao>();
        t.root->addComponent<game::Gasolina>();
        t.root->addComponent<game::RigidbodyConfig>();
        t.root->addComponent<game::SensibilidadeVolante>();
        t.root->addComponent<game::BalancoCaminhao>();
        t.root->addComponent<game::Suspensao>();
        t.root->addComponent<game::SonsCaminhoes>();
        t.root->addComponent<game::TruckColor>();
        t.root->addComponent<game::VidroColor>();
        auto* rodas = t.root->addComponent<game::Rodas>();
        t.frontRight = scene.createObject("FR", t.root);
        t.frontRight->addComponent<engine::MeshRenderer>();
        t.backRight = scene.createObject("RR", t.root);
        t.backRight->addComponent<engine::MeshRenderer>();
        rodas->WheelFrontFR.emplace_back(t.frontRight);
        rodas->WheelBackRR.emplace_back(t.backRight);
        if (pegar) t.data->pegarScripts();
        return t;
    }

    fs::path file(const std::string& name) const { return dir() / (name + "_save.txt"); }
    std::string read(const std::string& name) const {
        auto text = engine::Files::readAllText(file(name));
        return text ? *text : std::string();
    }
    engine::Json json(const std::string& name) const {
        auto parsed = engine::json::parse(read(name));
        return parsed ? *parsed.value : engine::Json();
    }
    void write(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(engine::Files::writeAllText(file(name), text));
    }
    int count(const std::string& text) { return world.log().count(text); }
    // The rim names the workshop's re-application was last given ("" before any); clear() arms it again, so a
    // second re-application shows.
    std::string reaplicada() const { return controlador ? controlador->wheelNameFront : std::string(); }
    std::string reaplicadaTras() const { return controlador ? controlador->wheelNameBack : std::string(); }
    void limparReaplicacao() {
        if (controlador) controlador->wheelNameFront = controlador->wheelNameBack = "";
    }
};

}  // namespace trucks_test
