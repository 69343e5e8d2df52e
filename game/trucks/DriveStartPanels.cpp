/*
 * Builds the menu where the player picks a spot for the truck and links it both ways with the
 * given SelecaoCarro. buildDriveStartPanels makes the hidden menu first, then three places in the
 * world, and passes both to setSpawnPlaces, which needs the button holder and the chooser stored
 * by the menu step. setSpawnPlaces can run again with other places; each button hands its place's
 * two points to the chooser.
 */
#include "game/trucks/DriveStartPanels.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/SceneWidgets.h"
#include "game/shell/TranslatedWidgets.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/SpawnSelect.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace colours = widgets::colours;

namespace {

// Places of our own, beside the drive starts' spawn point (metres): three trucks side by side, each driver by
// the cab's left door.
constexpr Vec3 kLocaisProprios{-20, 0.6f, 400};
// Along x, so the three places stand at x = -20, -8 and 4.
constexpr float kEntreVagas = 12;
constexpr Vec3 kMotoristaAoLado{-2.5f, 0.4f, 3};

void buildMenu(DriveStartPanels& d, engine::Scene& scene, SelecaoCarro& selecao) {
    d.menuSelecaoSpawn = widgets::canvas(scene, "MenuSelecaoSpawn", 30);
    widgets::fullPanel(*d.menuSelecaoSpawn, "Fundo", Color(0, 0, 0, 0.45f));
    GameObject* box = widgets::panel(*d.menuSelecaoSpawn, "Caixa", {0, 0}, {720, 520}, colours::panel);
    widgets::translated(*box, "Titulo", {0, 200}, {680, 70},
                        {"Onde deixar o caminhão?", "Where should the truck wait?", "¿Dónde dejar el camión?"}, 36);
    d.locais = widgets::panel(*box, "Locais", {0, -40}, {680, 360}, Color(0, 0, 0, 0));
    // A fully transparent image can still catch presses, so the holder is taken out of hit
    // testing.
    d.locais->getComponent<engine::Image>()->raycastTarget = false;
    d.spawnSelect = d.menuSelecaoSpawn->addComponent<SpawnSelect>();
    d.spawnSelect->spawn = &selecao;
    selecao.spawnPlayer = d.spawnSelect;
    d.menuSelecaoSpawn->setActive(false);
}

std::vector<GameObject*> ownPlaces(engine::Scene& scene) {
    std::vector<GameObject*> out;
    GameObject* holder = scene.createObject("LocaisSpawnProprios");
    for (int i = 0; i < 3; ++i) {
        GameObject* place = scene.createObject("SpawnCaminhao" + std::to_string(i + 1), holder);
        place->transform().setPosition(kLocaisProprios + Vec3{kEntreVagas * float(i), 0, 0});
        scene.createObject("Caminhao", place);
        scene.createObject("Motorista", place)->transform().setLocalPosition(kMotoristaAoLado);
        out.push_back(place);
    }
    return out;
}

}  // namespace

DriveStartPanels buildDriveStartPanels(engine::Scene& scene, SelecaoCarro& selecao) {
    DriveStartPanels d;
    buildMenu(d, scene, selecao);
    setSpawnPlaces(d, ownPlaces(scene));
    return d;
}

void setSpawnPlaces(DriveStartPanels& d, const std::vector<GameObject*>& places) {
    if (!d.locais || !d.spawnSelect) return;
    while (d.locais->childCount() > 0) d.locais->scene().destroyImmediate(d.locais->child(0));
    // Captured by value in each listener: on the first call `d` is a local of the builder and is
    // gone before any press.
    engine::Ref<SpawnSelect> chooser = d.spawnSelect;
    const float step = 110;
    // Centres the column on the holder: three places sit at 110, 0 and -110. Four would start at
    // 165, and half a button's height more gives 210, past the holder's edge at 180.
    float y = step * float(places.size() - 1) / 2;
    int n = 0;
    for (GameObject* place : places) {
        // A null place takes neither a number nor a row.
        if (!place) continue;
        const std::string numero = std::to_string(++n);
        const std::string pt = "Vaga " + numero, en = "Spot " + numero, es = "Plaza " + numero;
        auto* b = widgets::translatedButton(*d.locais, "BtnLocal" + numero, {0, y}, {520, 90},
                                            {pt.c_str(), en.c_str(), es.c_str()}, colours::button);
        // Looked up once, here; a place lacking one of the two children gets a button that picks
        // only the other.
        engine::Ref<GameObject> truck = place->find("Caminhao"), driver = place->find("Motorista");
        b->onClick.addPersistentListener([chooser, truck, driver] {
            if (!chooser) return;
            if (truck) chooser->selectSpawn(truck.get());
            if (driver) chooser->spawnPlayer(driver.get());
        });
        y -= step;
    }
}

}  // namespace game
