/*
 * Builds a complete workshop scene in memory and offers helpers to add trucks and read back what
 * was saved. The Oficina constructor points the data folder at a temporary directory, then loads a
 * scene whose build step calls construir and after it the test's own hook. A test then calls
 * caminhao to rig a truck and make it current, acts through the public pointers, and checks the
 * scene, the save file or the log.
 */
#pragma once
// A headless workshop: the workshop controller with two rim templates and an accessory catalogue, its card
// templates and lists, the placement controls with their hold buttons and sliders on a canvas, the workshop
// camera (off) and a dealership whose current truck is a named hierarchy rigged the way rigging leaves it: save
// component, mass setting, Rodas and AcessoriosCaminhao on the root tagged "Vehicle". The truck has FL (with a
// child object), FR (its mesh on a child), RL, RR and FL1 without FR1, and five wheel controllers as direct
// children of the root (none for FR1, RL1, RR1). Frames last 1/64 s, binary-exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/presentation/SceneWidgets.h"
#include "game/trucks/Data.h"
#include "game/trucks/RigidbodyConfig.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/workshop/AcessoriosCaminhao.h"
#include "game/workshop/AcessoriosOficina.h"
#include "game/workshop/CamOficina.h"
#include "game/workshop/ConfigAcessorio.h"
#include "game/workshop/MoveScaleRotateItems.h"
#include "game/workshop/Rodas.h"
#include "tests/common/HierarchyBuilder.h"
#include "tests/common/TestWorld.h"

namespace workshop_test {

using engine::GameObject;
using engine::Vec3;
using testing_support::NodeSpec;

// The tyre is thin along x, the axle direction, and measures 1 across in y and z.
inline NodeSpec roda(const std::string& path, Vec3 at) { return {path, true, {"Pneu"}, {0.45f, 1, 1}, at}; }
// A node with no material and no size, used where only a position or a parent is needed.
inline NodeSpec vazio(const std::string& path, Vec3 at = {}) { return {path, true, {}, {}, at}; }

// A parent comes before its children, and a child's position is relative to it. Negative x is the
// left side. The FR controller sits at 1.05 while the visual FR is at 1.1, so a value read from
// one can be told from the other.
inline std::vector<NodeSpec> caminhaoNos() {
    return {roda("FL", {-1.1f, 0.5f, 2.4f}),
            vazio("FL/Porca", {0.2f, 0, 0}),
            vazio("FR", {1.1f, 0.5f, 2.4f}),
            roda("FR/PneuFR", {}),
            roda("RL", {-1.1f, 0.5f, -2.4f}),
            roda("RR", {1.1f, 0.5f, -2.4f}),
            roda("FL1", {-1.1f, 0.5f, 1.2f}),
            vazio("FL_WheelController", {-1.1f, 0.5f, 2.4f}),
            vazio("FR_WheelController", {1.05f, 0.5f, 2.4f}),
            vazio("RL_WheelController", {-1.1f, 0.5f, -2.4f}),
            vazio("RR_WheelController", {1.1f, 0.5f, -2.4f}),
            vazio("FL1_WheelController", {-1.1f, 0.5f, 1.2f})};
}

// Each call returns a new object without a texture, so tests can tell images apart by pointer.
inline std::shared_ptr<engine::Sprite> sprite() { return std::make_shared<engine::Sprite>(nullptr, engine::Rect{}); }

struct Oficina {
    // Declared before the world so that it is destroyed after it: the folder still exists while
    // the scene is torn down.
    testing_support::TempDir dados;
    testing_support::TestWorld w;
    game::SelecaoCarro* selecao = nullptr;
    game::AcessoriosOficina* o = nullptr;
    game::MoveScaleRotateItems* move = nullptr;
    game::CamOficina* camOf = nullptr;
    GameObject* camera = nullptr;
    GameObject* canvas = nullptr;
    std::map<std::string, GameObject*> modelos;
    std::shared_ptr<engine::Sprite> imagemModelo = sprite();
    std::map<std::string, std::shared_ptr<engine::Sprite>> imagens;

    // `antes` runs in the scene build after the fixture's own objects, before the creation of the controller.
    explicit Oficina(const std::function<void(Oficina&)>& antes = {}, float frame = 1.0f / 64.0f) : w(frame) {
        engine::Log::setConsoleEnabled(false);
        // Must come before the load, so that components created in the scene build already find
        // the temporary folder.
        w.engine().setService<engine::DataFolder>(std::make_unique<engine::DataFolder>(dados.path()));
        w.load([this, antes](engine::Scene& s) {
            construir(s);
            if (antes) antes(*this);
        });
    }

    engine::Scene& scene() { return w.scene(); }
    engine::EventSystem& events() { return scene().system<engine::EventSystem>(); }

    // Makes an accessory template, parked far below the scene, and records it by name; a repeated
    // name replaces the earlier entry. Without comConfig it gets no ConfigAcessorio and no entry
    // in imagens.
    GameObject* modelo(const std::string& nome, bool comConfig = true) {
        GameObject* g = testing_support::buildHierarchy(scene(), nome, {{"Corpo", true, {"Metal"}, {0.5f, 0.2f, 0.3f}}},
                                                        {0, -100, 0})
                            .root;
        g->transform().setLocalScale({1, 1, 1});
        if (comConfig) {
            imagens[nome] = sprite();
            g->addComponent<game::ConfigAcessorio>()->imgObj = imagens[nome];
        }
        modelos[nome] = g;
        return g;
    }

    // Order matters here: the components come first because later steps fill their fields, and the
    // canvas must exist before any widget or the placement menu is built on it.
    void construir(engine::Scene& s) {
        selecao = s.createObject("SelecaoCarro")->addComponent<game::SelecaoCarro>();
        GameObject* host = s.createObject("Oficina");
        o = host->addComponent<game::AcessoriosOficina>();
        move = host->addComponent<game::MoveScaleRotateItems>();
        camOf = host->addComponent<game::CamOficina>();
        camOf->setEnabled(false);
        camOf->movement = move;
        camera = s.createObject("Main Camera");
        camOf->cameraTransform = camera;
        o->selecao = selecao;
        o->moveScript = move;
        o->camOf = camOf;
        // Rims: one a little larger than the wheel, one at its own scale.
        for (const char* nome : {"AroCromado", "AroLiso"}) {
            GameObject* aro = testing_support::buildHierarchy(s, nome, {{"Disco", true, {"Cromo"}, {0.5f, 1, 1}}},
                                                              {0, -100, 0})
                                  .root;
            modelos[nome] = aro;
            // One template object serves both axles, so the front and rear lists offer the same
            // names.
            o->rodaFrente.emplace_back(aro);
            o->rodaTraseira.emplace_back(aro);
        }
        // The disc is 1 across like the tyres, so a root scale of 1.1 makes this rim 1.1 across.
        modelos["AroLiso"]->transform().setLocalScale({1.1f, 1.1f, 1.1f});
        for (const char* nome : {"BuzinaTeto", "Quebrasol", "Sinalizador"})
            o->listaAcessorios.emplace_back(modelo(nome));
        // Last in the catalogue, at index 3: the case of an accessory that brings no configuration
        // or picture of its own.
        o->listaAcessorios.emplace_back(modelo("SemConfig", false));

        canvas = game::widgets::canvas(s, "CanvasOficina", 7);
        GameObject* modelosCartoes = s.createObject("ModelosCartoes", canvas);
        // Only the parent is switched off, which hides the templates while their own active flags
        // stay untouched.
        modelosCartoes->setActive(false);
        o->cardRoda = &game::widgets::button(*modelosCartoes, "CardRoda", {}, {100, 100}, "", {})->gameObject();
        auto* card = game::widgets::button(*modelosCartoes, "CardAcessorio", {}, {100, 100}, "", {});
        // The template starts with imagemModelo, a different sprite from those in imagens, so a
        // card still showing the template's picture can be recognised.
        game::widgets::image(card->gameObject(), "ImgCard", {}, {80, 80}, imagemModelo);
        game::widgets::label(card->gameObject(), "Title", {}, {80, 20}, "");
        o->cardAcessorios = &card->gameObject();
        GameObject* instalado = game::widgets::panel(*modelosCartoes, "CardInstalado", {}, {300, 50}, {});
        game::widgets::label(*instalado, "Title", {}, {100, 40}, "");
        game::widgets::button(*instalado, "BtnEditar", {}, {50, 40}, "Editar", {});
        game::widgets::button(*instalado, "BtnRemover", {}, {50, 40}, "Remover", {});
        o->cardAcessorioInstalado = instalado;
        o->menuPaiRoda = s.createObject("ListaRodasFrente", canvas);
        o->menuPaiRodaTraseira = s.createObject("ListaRodasTras", canvas);
        o->menuAcessorios = game::widgets::panel(*canvas, "MenuAcessorios", {0, 300}, {600, 300}, {});
        o->menuPaiAcessorios = s.createObject("ListaAcessorios", o->menuAcessorios.get());
        o->menuPaiAcessoriosInstalados = s.createObject("ListaInstalados", o->menuAcessorios.get());
        // Both sliders run from 0.8 to 1.4 and start at 1.1, which matches the x distance of the
        // truck's visual wheels.
        o->sliderPosicaoRodaF = game::widgets::slider(*canvas, "SliderF", {0, -400}, {300, 30}, 0.8f, 1.4f, 1.1f);
        o->sliderPosicaoRodaT = game::widgets::slider(*canvas, "SliderT", {0, -450}, {300, 30}, 0.8f, 1.4f, 1.1f);
        construirPosicionamento(s);
    }

    // Needs canvas, o and move to be set already. The scene argument is unused because the panel
    // is created under the canvas.
    void construirPosicionamento(engine::Scene&) {
        GameObject* p = game::widgets::panel(*canvas, "MenuMovimento", {0, 0}, {1800, 1000}, {});
        o->menuMovement = p;
        auto botao = [&](const char* nome, float x, float y) {
            return game::widgets::button(*p, nome, {x, y}, {100, 60}, nome, {});
        };
        // Buttons are 100 by 60 and stand 120 apart in rows 100 apart, leaving gaps of 20 and 40,
        // so a press at one button's centre cannot land on its neighbour.
        move->btnCima = botao("BtnCima", -800, 400);
        move->btnBaixo = botao("BtnBaixo", -680, 400);
        move->btnEsquerda = botao("BtnEsquerda", -560, 400);
        move->btnDireita = botao("BtnDireita", -440, 400);
        move->btnFrente = botao("BtnFrente", -320, 400);
        move->btnTras = botao("BtnTras", -200, 400);
        move->btnRotacaoXMais = botao("BtnRotacaoXMais", -800, 300);
        move->btnRotacaoXMenos = botao("BtnRotacaoXMenos", -680, 300);
        move->btnRotacaoYMais = botao("BtnRotacaoYMais", -560, 300);
        move->btnRotacaoYMenos = botao("BtnRotacaoYMenos", -440, 300);
        move->btnRotacaoZMais = botao("BtnRotacaoZMais", -320, 300);
        move->btnRotacaoZMenos = botao("BtnRotacaoZMenos", -200, 300);
        // All four scales start at 1, meaning unscaled. The global one ends at 3, the single axes
        // at 5.
        move->sliderEscalaGlobal = game::widgets::slider(*p, "Global", {0, 100}, {300, 30}, 0.1f, 3, 1);
        move->sliderEscalaX = game::widgets::slider(*p, "X", {0, 50}, {300, 30}, 0.1f, 5, 1);
        move->sliderEscalaY = game::widgets::slider(*p, "Y", {0, 0}, {300, 30}, 0.1f, 5, 1);
        move->sliderEscalaZ = game::widgets::slider(*p, "Z", {0, -50}, {300, 30}, 0.1f, 5, 1);
        o->aplicar = botao("BtnAplicar", 400, -300);
        o->cancelar = botao("BtnCancelar", 600, -300);
        // The placement menu starts closed, so a test that finds it open knows the controller
        // opened it.
        p->setActive(false);
    }

    // A truck rigged as rigging leaves it, made current, after its save file's first load.
    GameObject* caminhao(const std::string& nome = "Caminhao", bool esperarCarga = true) {
        auto h = testing_support::buildHierarchy(scene(), nome, caminhaoNos(), {0, 0, 10});
        GameObject* root = h.root;
        root->setTag("Vehicle");
        auto* data = root->addComponent<game::Data>();
        root->addComponent<game::RigidbodyConfig>();
        auto* rodas = root->addComponent<game::Rodas>();
        root->addComponent<game::AcessoriosCaminhao>();
        // Each list holds one wheel. FL1 is in the hierarchy but in none of these lists.
        rodas->WheelFrontFL = {h["FL"]};
        rodas->WheelFrontFR = {h["FR"]};
        rodas->WheelBackRL = {h["RL"]};
        rodas->WheelBackRR = {h["RR"]};
        selecao->vehiclePrefab = root;
        // Called once the components are on the root, the wheels are listed and the truck is
        // current, so it meets a fully rigged truck.
        data->pegarScripts();
        // Lets the delayed first load pass. With esperarCarga false the caller gets the truck
        // before that and must advance time itself.
        if (esperarCarga) w.runFor(0.6);
        return root;
    }

    // The name must match the truck's object name: "Caminhao" gives "Caminhao_save.txt".
    std::filesystem::path arquivo(const std::string& nome = "Caminhao") const {
        return dados.path() / (nome + "_save.txt");
    }
    // A missing file or text that does not parse gives a default Json instead of a failure, so
    // check the result before reading fields from it.
    engine::Json json(const std::string& nome = "Caminhao") const {
        auto text = engine::Files::readAllText(arquivo(nome));
        if (!text) return {};
        auto parsed = engine::json::parse(*text);
        return parsed ? *parsed.value : engine::Json();
    }
    // Counts over the whole life of the world and for all trucks together, so compare it with a
    // count taken before the action.
    int salvos() { return w.log().count("Dados salvos para "); }
    static Vec3 vec(const engine::Json& j) { return {j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>()}; }
};

// The tolerance applies to each axis separately, so a failure shows which component is off.
inline void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Degrees between two orientations.
inline float angulo(engine::Quat a, engine::Quat b) {
    // The absolute value treats q and -q as the same orientation. Both inputs must be of unit
    // length.
    const float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot product just above 1, where acos gives NaN, hence the clamp. A
    // quarter turn gives d = 0.7071, whose acos is 45 degrees, doubled to 90.
    return 2 * std::acos(std::min(1.0f, d)) * engine::kRad2Deg;
}

}  // namespace workshop_test
