/*
 * Creating a FreightWorld does the whole set-up in its constructor, in an order that matters:
 * services, components and the links between them, then delivery points and trailer templates, and
 * finally one frame so that the components start with everything connected. Tests then change the
 * public members, call the freight component and read the results back through the live and label
 * helpers. The objects belong to the scene inside the world, and the fixture's pointers merely
 * refer to them.
 */
#pragma once
// A headless world for the freight jobs: the freight component with its job menu, a trailer catalogue of
// built-in templates, the trailer selector and its spots, the balance, the map switch's flags and route holders
// over a small road graph, delivery points and job-zone icons, and helpers for cargo trucks and colliders.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/freight/CargasFind.h"
#include "game/freight/ConfigureTrailer.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/PointEdit.h"
#include "game/freight/SelecaoReboque.h"
#include "game/freight/TriggerEntregaCarga.h"
#include "game/mods/DadosTrailer.h"
#include "game/mods/LoadReboque.h"
#include "game/presentation/NewMapActivate.h"
#include "game/shell/Dinheiro.h"
#include "game/trucks/SelecaoCarro.h"
#include "tests/common/TestWorld.h"

namespace freight_test {

using engine::GameObject;
using engine::Vec3;

// Destroyed children stay in the parent's list until they are really removed, so those already
// marked are left out. This lets a test count cards straight after a call that replaces them.
inline std::vector<GameObject*> live(const GameObject& parent) {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < parent.childCount(); ++i)
        if (!parent.child(i)->destroying()) out.push_back(parent.child(i));
    return out;
}

inline std::string label(const GameObject& card, const char* child) {
    auto* o = card.find(child);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// The plain pointers own nothing: the settings store belongs to the engine and the other objects
// to the scene, both reached through w. None of them may be used after the FreightWorld is gone.
struct FreightWorld {
    testing_support::TestWorld w;
    engine::SettingsStore* settings = nullptr;
    game::HUDFretes* f = nullptr;
    game::LoadReboque* catalogue = nullptr;
    game::SelecaoReboque* selector = nullptr;
    game::SelecaoCarro* dealership = nullptr;
    game::Dinheiro* money = nullptr;
    game::NewMapActivate* map = nullptr;
    // The freight component uses gps, while gps1 and gps2 are the holders of the map switch. The
    // first two share graph1, and gps2 alone runs on graph2.
    game::ExemploGPS *gps = nullptr, *gps1 = nullptr, *gps2 = nullptr;
    game::GPS *graph1 = nullptr, *graph2 = nullptr;
    GameObject *player = nullptr, *jobSpawn = nullptr, *browse = nullptr;
    GameObject *canvas = nullptr, *cargoPage = nullptr, *trailerPage = nullptr, *btnAbrir = nullptr;
    engine::Button* deliver = nullptr;
    // Kept in creation order, which tests rely on: trailers[0] is the Soja template at 2500 and
    // trailers[1] the Diesel one at 4000, at the same indexes as in the catalogue.
    std::vector<GameObject*> points, icons, trailers;

    // Delivery distance 100 m from `player` at the origin: "Perto" and "NoLimite" (exactly 100 m) are never drawn.
    FreightWorld() {
        engine::Engine& e = w.engine();
        // The services are registered before any component is created, so a component that looks
        // one up finds it. Both work in the test's own data directory.
        e.setService<engine::DataFolder>(std::make_unique<engine::DataFolder>(w.dataDir()));
        settings = &e.setService<engine::SettingsStore>(
            std::make_unique<engine::SettingsStore>(w.dataDir() / engine::SettingsStore::fileName));
        // Fixes the number format before any price is written. The expected texts use a decimal
        // comma, whatever the machine's own settings are.
        settings->setString(engine::NumberFormat::cultureKey, "pt-BR");
        engine::Scene& s = w.scene();
        // Has to come before buildMenus, which writes the menu objects into f.
        f = s.createObject("HUDFretes")->addComponent<game::HUDFretes>();
        buildMenus(s);
        money = s.createObject("Dinheiro")->addComponent<game::Dinheiro>();
        money->chave = "0123456789ABCDEFGHIJKLMN";
        f->dinheiro = money;
        catalogue = s.createObject("LoadReboque")->addComponent<game::LoadReboque>();
        selector = s.createObject("SelecaoReboque")->addComponent<game::SelecaoReboque>();
        jobSpawn = s.createObject("SpawnTrabalho");
        browse = s.createObject("SpawnNavegar");
        // Placed away from the job spot, which stays at the origin, so a test can tell from a
        // trailer's position which of the two was used.
        browse->transform().setPosition({-50, 0, -50});
        selector->spawnPosScene = jobSpawn;
        selector->SpawnPos = browse;
        selector->loadReboque = catalogue;
        selector->hudF = f;
        // The catalogue, the selector and the freight component refer to one another, so the links
        // are filled in once all three exist.
        catalogue->selecaoReboque = selector;
        catalogue->hudF = f;
        catalogue->dinheiro = money;
        f->modReboque = catalogue;
        f->selecaoReboque = selector;
        dealership = s.createObject("SelecaoCarro")->addComponent<game::SelecaoCarro>();
        f->selecao = dealership;
        map = s.createObject("NewMapActivate")->addComponent<game::NewMapActivate>();
        map->isMap1 = true;
        f->newMap = map;
        graph1 = roadGraph(s, "GPS1");
        graph2 = roadGraph(s, "GPS2");
        // Must exist before the holder calls below, as they copy this pointer to use as the start
        // of their route.
        player = s.createObject("IconeJogador");
        gps = holder(s, "GPSFretes", graph1);
        gps1 = holder(s, "ExemploGPS1", graph1);
        gps2 = holder(s, "ExemploGPS2", graph2);
        map->exemploGPS1 = gps1;
        map->exemploGPS2 = gps2;
        f->gps = gps;
        f->player = player;
        f->distanciaNecessaria = 100;
        f->iconeEntrega = s.createObject("IconeEntrega");
        f->iconeEntrega->setActive(false);
        // Porto lies 400 from the player and Usina about 566 (the diagonal of 400 by 400), so
        // these two are the ones left beyond the limit of 100.
        for (auto [name, at] : {std::pair{"Perto", Vec3{0, 0, 50}}, {"NoLimite", Vec3{0, 0, 100}},
                                {"Porto", Vec3{0, 0, 400}}, {"Usina", Vec3{400, 0, 400}}})
            points.push_back(point(name, at));
        for (const char* name : {"IconeZona1", "IconeZona2"}) icons.push_back(s.createObject(name));
        for (auto* p : points) f->pontosEntrega.emplace_back(p);
        for (auto* i : icons) f->iconesTrabalho.emplace_back(i);
        // The templates join the catalogue before the first frame, so they are already listed when
        // its component starts.
        trailers.push_back(trailer("CarretaGraos", "Soja", 2500));
        trailers.push_back(trailer("CarretaTanque", "Diesel", 4000));
        w.runFrames(1);
        // Set after the first frame, so that nothing the component does on starting can replace
        // the 1000.
        money->dinheiro = 1000;
    }

    // Fills in the menu fields of f and creates the deliver button. It must run after f is made
    // and before the first point call, which hands that button to a zone.
    void buildMenus(engine::Scene& s) {
        canvas = s.createObject("CanvasFretes");
        f->menuSistemaTrabalho = canvas->addComponent<engine::Canvas>();
        cargoPage = s.createObject("MenuCargaSeca", canvas);
        trailerPage = s.createObject("MenuReboque", canvas);
        btnAbrir = s.createObject("BtnAbrirFretes", canvas);
        btnAbrir->setActive(false);
        f->menuCargaSeca = cargoPage;
        f->menuReboque = trailerPage;
        f->btnAbrirFretes = btnAbrir;
        f->menuPai = s.createObject("ListaCargas", cargoPage);
        f->menuPaiReboque = s.createObject("ListaReboques", trailerPage);
        // The two start-menu lists are placed outside the canvas, so switching the canvas off at
        // the end does not hide them.
        f->menuPaiCargaSecaMenuInicial = s.createObject("ListaCargasInicial");
        f->menuPaiReboqueMenuInicial = s.createObject("ListaReboquesInicial");
        f->menuFrete = card(s, "CardCarga", true);
        f->cardTrabalho = card(s, "CardReboque", true);
        f->cardTrabalhoMenuInicial = card(s, "CardInicial", false);
        f->destinoText = s.createObject("DestinoText")->addComponent<engine::Text>();
        deliver = s.createObject("BtnEntrega")->addComponent<engine::Button>();
        deliver->gameObject().setActive(false);
        // Switches off the canvas with both pages under it. Cards built there can be active
        // themselves without being visible, so tests should ask for activeSelf.
        canvas->setActive(false);
    }

    // An inactive card template with "Produto" (reading "modelo"), "ImageCarga" and, if asked, "PrecoCarga".
    static GameObject* card(engine::Scene& s, const char* name, bool price) {
        GameObject* c = s.createObject(name);
        c->addComponent<engine::Button>();
        // The placeholder text lets a test see whether a builder wrote the label or left it as it
        // was.
        s.createObject("Produto", c)->addComponent<engine::Text>()->setPlainText("modelo");
        if (price) s.createObject("PrecoCarga", c)->addComponent<engine::Text>();
        s.createObject("ImageCarga", c)->addComponent<engine::Image>();
        // Templates stay inactive, so a builder has to activate each copy it makes.
        c->setActive(false);
        return c;
    }

    // Three nodes from the origin to beyond the delivery points, linked both ways.
    static game::GPS* roadGraph(engine::Scene& s, const char* name) {
        GameObject* g = s.createObject(name);
        auto* gps = g->addComponent<game::GPS>();
        std::vector<game::PointEdit*> nodes;
        // The nodes form an L with two legs of 400, and the last two lie on Porto and Usina. The
        // way to Usina is thus 800 by road against about 566 in a straight line.
        const Vec3 at[] = {{0, 0, 0}, {0, 0, 400}, {400, 0, 400}};
        for (int i = 0; i < 3; ++i) {
            auto* n = s.createObject("No" + std::to_string(i), g)->addComponent<game::PointEdit>();
            n->position = at[i];
            n->index = i;
            nodes.push_back(n);
        }
        for (int i = 0; i < 3; ++i) {
            // Each node links to the one before and the one after it, where there is one: node 0
            // gets {1}, node 1 gets {0, 2} and node 2 gets {1}.
            if (i > 0) nodes[size_t(i)]->neighbours.emplace_back(nodes[size_t(i) - 1]);
            if (i < 2) nodes[size_t(i)]->neighbours.emplace_back(nodes[size_t(i) + 1]);
        }
        // Called last, once all the nodes and their links are in place for it to read.
        gps->LoadGPSData();
        return gps;
    }

    game::ExemploGPS* holder(engine::Scene& s, const char* name, game::GPS* graph) {
        auto* h = s.createObject(name)->addComponent<game::ExemploGPS>();
        h->gps = graph;
        // Copies the pointer as it is now, so calling this before player is set would leave the
        // route without a start.
        h->origem = player;
        return h;
    }

    // A delivery point: its own trigger zone with the delivery component.
    GameObject* point(const char* name, Vec3 at) {
        // The zone is given deliver, catalogue, f and money as they stand at the call, so all four
        // must be set first. A test can add further points, but must put them into pontosEntrega
        // itself.
        GameObject* p = w.scene().createObject(name);
        p->transform().setPosition(at);
        p->addComponent<engine::BoxCollider>()->setTrigger(true);
        auto* zone = p->addComponent<game::TriggerEntregaCarga>();
        zone->btnEntrega = deliver;
        zone->carga = catalogue;
        zone->hudF = f;
        zone->dinheiro = money;
        return p;
    }

    // A built-in trailer template, appended to the catalogue.
    GameObject* trailer(const char* name, const char* cargo, float price) {
        GameObject* t = w.scene().createObject(name);
        auto* dados = t->addComponent<game::DadosTrailer>();
        dados->nomeCarga = cargo;
        dados->precoCarga = price;
        // Adds to the catalogue alone; the constructor also puts the result into trailers. A test
        // that calls this later gets a template that is in the catalogue but not in that list.
        catalogue->listReboques.emplace_back(t);
        return t;
    }

    // A cargo truck root tagged "Vehicle" with cargo slots named `slots`, and a collider on a child.
    GameObject* cargoTruck(const std::vector<std::string>& slots, bool withCargasFind = true) {
        // The slots become direct children before CargasFind is added. The truck is not yet the
        // chosen one: a test has to set it as the dealership's vehiclePrefab. Passing false gives
        // a truck that has slots but no component to list them.
        GameObject* t = w.scene().createObject("CaminhaoBau");
        t->setTag("Vehicle");
        for (auto& s : slots) w.scene().createObject(s, t);
        if (withCargasFind) t->addComponent<game::CargasFind>();
        collider(*t);
        return t;
    }

    // Reuses the Corpo child and its box if they exist and creates whichever is missing, so
    // repeated calls on one root return the same collider.
    engine::Collider& collider(GameObject& root) {
        GameObject* body = root.find("Corpo");
        if (!body) body = w.scene().createObject("Corpo", &root);
        auto* c = body->getComponent<engine::BoxCollider>();
        return c ? *c : *body->addComponent<engine::BoxCollider>();
    }

    // The selector's trailer copies still in the scene (each carries its rigging component).
    int trailerCopies() {
        // Copies marked for destruction are not counted, so right after a trailer is replaced the
        // old one no longer adds to the total.
        int n = 0;
        for (auto* o : w.scene().findObjectsOfType<game::ConfigureTrailer>(true))
            n += o->gameObject().destroying() ? 0 : 1;
        return n;
    }
};

}  // namespace freight_test
