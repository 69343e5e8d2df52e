// The driver template of the game scene, made from the content folder's driver model, and what the wiring gives
// it: the dealership's template and rig, the on-foot spawn's steps followed to the built-in truck and into its
// cab and out again, the clothes shop on the built-in worlds' zone, the trucks' hinged doors and the clothes
// file name every truck copy's save compares its own with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/animation/AnimationClipSet.h"
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/driver/Bermuda.h"
#include "game/driver/Bone.h"
#include "game/driver/Camisetas.h"
#include "game/driver/ChangeCamPlayer.h"
#include "game/driver/DriverController.h"
#include "game/driver/EnterExitSystem.h"
#include "game/driver/HudLojaRoupa.h"
#include "game/driver/Mochila.h"
#include "game/driver/Oculos.h"
#include "game/driver/PlayerComponents.h"
#include "game/driver/PlayerData.h"
#include "game/driver/Relogio.h"
#include "game/driver/Sapatos.h"
#include "game/driver/TriggerLojaRoupas.h"
#include "game/driver/VkSkinsPlayer.h"
#include "game/freight/GPS.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"
#include "game/trucks/Data.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/VehicleParts.h"
#include "game/trucks/sistemaPortas.h"
#include "tests/game/scene/GameWorld.h"

using namespace engine;
using namespace game;

namespace {

template <class T>
size_t indexOf(const GameObject& g) {
    for (size_t i = 0; i < g.componentCount(); ++i)
        if (dynamic_cast<T*>(g.component(i))) return i;
    return g.componentCount();
}

struct Drive {
    game_test::Game g;
    SelecaoCarro* selecao = nullptr;
    HUDGame* hud = nullptr;
    GameObject* driver = nullptr;
    GameObject* truck = nullptr;

    Drive() {
        g.createdProfile();
        g.launch();
        selecao = g.one<SelecaoCarro>();
        hud = g.one<HUDGame>();
    }

    // The dealership drive's on-foot steps (copy, controls, truck, initialisation, cameras), as the drive does
    // them, on the wiring's template and rig.
    void spawnOnFoot() {
        GameObject* spawn = selecao->spawnPlayerPos.get();
        driver = g.world.scene().instantiate(*selecao->playerPrefab,
                                             Pose{spawn->transform().position(), spawn->transform().rotation()});
        driver->setActive(true);
        GameObject* joysticks = driver->find("UI_Canvas_AmbuloInputs_Joysticks");
        auto* enter = joysticks->find("btnEntrarCaminhao")->getComponent<Button>();
        auto* system = driver->getComponent<EnterExitSystem>();
        enter->onClick.addListener(*system, [system] { system->OnEnterButtonPressed(); });
        system->camPlayer = dynamic_cast<CameraBrain*>(selecao->camPlayer.get());
        hud->EnterExitCar = enter;
        hud->playerControls = joysticks;
        joysticks->setActive(true);
        auto* controller = driver->getComponent<DriverController>();
        controller->hudPlayer = joysticks->getComponent<Canvas>();
        g.one<GPS>()->playerReal = driver;
        selecao->instanceVehicle(0, selecao->spawnVehicleScene.get());
        truck = selecao->vehiclePrefab.get();
        if (hud->VehicleControls) hud->VehicleControls->setActive(false);
        UpdateHud* update = selecao->updateHud.get();
        update->updateControls(truck);
        controller->mainCamera = &update->cam->gameObject();
        controller->inicializarPlayer();
        selecao->camPlayer->setEnabled(true);
        update->cam->setEnabled(false);
        update->cam->modeloVisual = driver;
        g.world.runFrames(2);
    }
    EnterExitSystem& system() const { return *driver->getComponent<EnterExitSystem>(); }
    void pressE() {
        g.world.engine().input().setKey(Key::E, true);
        g.world.runFrames(1);
        g.world.engine().input().setKey(Key::E, false);
    }
};

}  // namespace

TEST(DriverScene, TheTemplateCarriesTheDriversPartsInOrderAndItsModelWearsTheClothes) {
    game_test::Game g;
    g.launch();
    auto* selecao = g.one<SelecaoCarro>();
    GameObject* t = selecao->playerPrefab.get();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name(), "Motorista");
    EXPECT_FALSE(t->activeSelf());
    EXPECT_TRUE(t->compareTag("Player"));
    const size_t order[] = {indexOf<DriverController>(*t), indexOf<PlayerComponents>(*t), indexOf<EnterExitSystem>(*t),
                            indexOf<PlayerData>(*t),       indexOf<Bone>(*t),             indexOf<Sapatos>(*t),
                            indexOf<Camisetas>(*t),        indexOf<Bermuda>(*t),          indexOf<Oculos>(*t),
                            indexOf<Mochila>(*t),          indexOf<Relogio>(*t)};
    for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
    EXPECT_LT(order[std::size(order) - 1], t->componentCount());

    auto* system = t->getComponent<EnterExitSystem>();
    EXPECT_EQ(system->enterExitKey, Key::E);
    EXPECT_EQ(system->maxDistanceToEnter, 2.0f);
    EXPECT_EQ(system->OpenDoor, Vec3(0, 50, 0));
    EXPECT_EQ(system->DoorClosed, Vec3(0, 0, 0));
    auto* parts = t->getComponent<PlayerComponents>();
    EXPECT_TRUE(parts->PlayerController && parts->ColliderPlayer && parts->Anim);

    GameObject* joysticks = t->find("UI_Canvas_AmbuloInputs_Joysticks");
    ASSERT_TRUE(joysticks);
    EXPECT_EQ(joysticks->parent(), t);
    EXPECT_TRUE(joysticks->getComponent<Canvas>());
    GameObject* enter = joysticks->find("btnEntrarCaminhao");
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->parent(), joysticks);
    EXPECT_TRUE(enter->getComponent<Button>());
    EXPECT_FALSE(enter->activeSelf());
    EXPECT_TRUE(t->find(DriverController::kPivotName));
    // The seat point is the character's own fixed point, not a bone of the animated model.
    auto* controller = t->getComponent<DriverController>();
    EXPECT_EQ(controller->pivotPlayerSentado->parent(), t);

    // Every selector lists the model's items and ends with one empty entry.
    GameObject* visual = t->find("Visual");
    ASSERT_TRUE(visual);
    auto* bone = t->getComponent<Bone>();
    ASSERT_EQ(bone->Bones.size(), 3u);
    EXPECT_EQ(bone->Bones[0]->name(), "Bone1");
    EXPECT_TRUE(bone->Bones[0]->isChildOf(*visual));
    EXPECT_FALSE(bone->Bones[2]);
    auto* sapatos = t->getComponent<Sapatos>();
    EXPECT_EQ(sapatos->SapatoEsquerdo.size(), sapatos->SapatoDireito.size());
    EXPECT_EQ(t->getComponent<Camisetas>()->Camisetass.size(), 4u);
    for (const auto& item : t->getComponent<Camisetas>()->Camisetass)
        if (item) {
            EXPECT_TRUE(item->getComponent<SkinnedMeshRenderer>()) << item->name();
        }

    // The skin pictures go to the four shared materials the body is drawn with.
    auto* skins = joysticks->getComponent<VkSkinsPlayer>();
    ASSERT_TRUE(skins);
    const std::pair<std::shared_ptr<Material>, const char*> materials[] = {
        {skins->Mcamiseta, "Mcamiseta"}, {skins->Mpele, "Mpele"}, {skins->Mcalca, "Mcalca"}, {skins->Msapato, "Msapato"}};
    for (const auto& [m, name] : materials) {
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(m->name, name);
    }
    auto* change = joysticks->getComponent<ChangeCamPlayer>();
    ASSERT_TRUE(change && change->camPrimeiraPessoa);
    EXPECT_EQ(change->visual.get(), visual);
    ASSERT_TRUE(change->camPrimeiraPessoa->body());
    EXPECT_EQ(change->camPrimeiraPessoa->body()->cameraDistance, 4.0f);
    EXPECT_EQ(change->camPrimeiraPessoa->follow.get(), controller->cameraTarget.get());

    auto* clips = visual->getComponent<AnimationClipSet>();
    ASSERT_TRUE(clips);
    for (const char* c : {"Idle", "Walk", "Run", "OpenDoor", "SitAndDrive", "GetOut"}) EXPECT_TRUE(clips->find(c)) << c;
    // The rig's brain is on the driving camera's object, the main camera.
    ASSERT_TRUE(selecao->camPlayer);
    EXPECT_TRUE(dynamic_cast<CameraBrain*>(selecao->camPlayer.get()));
    EXPECT_EQ(&selecao->camPlayer->gameObject(), &g.one<camera>()->gameObject());
}

TEST(DriverScene, OnFootAtTheBuiltInTruckTheDriverGetsInDrivesAndGetsOut) {
    Drive d;
    d.spawnOnFoot();
    ASSERT_TRUE(d.truck);
    EXPECT_EQ(d.driver->name(), "Motorista(Clone)");
    auto* brain = dynamic_cast<CameraBrain*>(d.selecao->camPlayer.get());
    EXPECT_TRUE(brain->enabled());
    EXPECT_FALSE(d.selecao->updateHud->cam->enabled());
    // The rig drives the view: the camera drawing the screen follows the driver from 4 m.
    d.g.world.runFor(1);
    Camera* view = Camera::current(d.g.world.scene());
    ASSERT_TRUE(view);
    EXPECT_EQ(&view->gameObject(), &brain->gameObject());
    const float behind = (view->transform().position() - d.driver->find("CameraTarget")->transform().position()).length();
    EXPECT_NEAR(behind, 4.0f, 0.5f);
    // The driver spawn stands beside the cab, a step from the truck's entry point: walking into it shows the
    // button.
    GameObject* point = d.truck->find("EnterExitPoint");
    EXPECT_LT((d.driver->transform().position() - point->transform().position()).length(), 2.0f);
    d.driver->transform().setPosition(point->transform().position() + Vec3{-0.2f, 0.05f, 0});
    d.g.world.runFor(0.5);
    EXPECT_EQ(d.system().storedEnterPoint(), point);
    EXPECT_TRUE(d.hud->EnterExitCar->gameObject().activeInHierarchy());
    // Dressed from the starting outfit at 0.5 s: the first cap is worn.
    d.g.world.runFor(0.5);
    EXPECT_TRUE(d.driver->getComponent<Bone>()->Bones[0]->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(d.g.world.dataDir() / "Motorista(Clone)_save.txt"));

    d.pressE();
    ASSERT_TRUE(d.system().isDriving);
    d.g.world.runFor(2.2);
    EXPECT_FALSE(d.system().isTransitioning);
    EXPECT_TRUE(d.driver->isChildOf(*d.truck));
    EXPECT_TRUE(d.hud->VehicleControls->activeSelf());
    EXPECT_FALSE(d.hud->playerControls->activeSelf());
    EXPECT_TRUE(d.selecao->updateHud->cam->enabled());
    EXPECT_FALSE(brain->enabled());
    EXPECT_EQ(d.g.one<GPS>()->playerReal.get(), d.truck);
    // With a door only "abrirPorta" is set: the door clip ends seated and holds.
    Animator* anim = d.driver->find("Visual")->getComponent<Animator>();
    EXPECT_EQ(anim->currentStateName(), "AbrirPorta");
    // The door the driver pulled is shut again, as the truck's own door component holds it.
    GameObject* door = d.system().Door.get();
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->getComponent<sistemaPortas>());

    d.pressE();
    d.g.world.runFor(1.5);
    EXPECT_FALSE(d.system().isDriving);
    EXPECT_FALSE(d.system().isTransitioning);
    EXPECT_FALSE(d.driver->isChildOf(*d.truck));
    EXPECT_TRUE(d.hud->playerControls->activeSelf());
    EXPECT_FALSE(d.hud->VehicleControls->activeSelf());
    EXPECT_TRUE(brain->enabled());
    EXPECT_FALSE(d.selecao->updateHud->cam->enabled());
    EXPECT_EQ(d.g.one<GPS>()->playerReal.get(), d.driver);
    // Stood where the entry point stands on the ground (the character then settles onto the yard's floor).
    Vec3 apart = d.driver->transform().position() - point->transform().position();
    apart.y = 0;
    EXPECT_LT(apart.length(), 0.05f);
    EXPECT_EQ(anim->currentStateName(), "Parado");
}

TEST(DriverScene, TheClothesShopOnTheWorldsZoneDressesTheDriverWhoStandsInIt) {
    Drive d;
    d.spawnOnFoot();
    d.g.world.runFor(1);
    auto* shop = d.g.one<TriggerLojaRoupas>();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->sprite && shop->sprite->sprite);
    EXPECT_TRUE(shop->sprite->enabled());
    EXPECT_EQ(shop->hudgame.get(), d.hud);
    const Vec3 zone = shop->transform().position();
    d.driver->transform().setPosition(zone + Vec3{0, 0.1f, 0});
    d.g.world.runFor(0.2);
    EXPECT_FALSE(shop->sprite->enabled());
    ASSERT_TRUE(shop->Message->activeInHierarchy());
    d.g.press("CanvasLojaRoupas/MensagemLojaRoupas/Btn_Open_Menu");
    HudLojaRoupa& h = *shop->hudCloth;
    EXPECT_TRUE(h.MenuLojaRoupas->activeInHierarchy());
    EXPECT_FALSE(d.hud->playerControls->activeSelf());
    d.g.press("CanvasLojaRoupas/MenuLojaRoupas/LinhaBone/RightBone");
    EXPECT_TRUE(d.driver->getComponent<Bone>()->Bones[1]->activeSelf());
    EXPECT_FALSE(d.driver->getComponent<Bone>()->Bones[0]->activeSelf());
    std::ifstream file(d.g.world.dataDir() / "Motorista(Clone)_save.txt");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"IndexBone\": 1"), std::string::npos) << text.str();
    d.g.press("CanvasLojaRoupas/MenuLojaRoupas/sairLojaRoupa");
    EXPECT_FALSE(h.MenuLojaRoupas->activeInHierarchy());
    EXPECT_TRUE(d.hud->playerControls->activeSelf());
}

TEST(DriverScene, BuiltInDoorsHangAtTheirHingesAndEveryCopysSaveKnowsTheClothesFile) {
    game_test::Game g;
    g.launch();
    auto* selecao = g.one<SelecaoCarro>();
    EXPECT_EQ(selecao->clothesFileName, "Motorista(Clone)_save.txt");
    for (int i = 0; i < 3; ++i) {
        selecao->instanceVehicle(i, selecao->spawnPosition.get());
        GameObject* truck = selecao->vehiclePrefab.get();
        ASSERT_TRUE(truck);
        EXPECT_EQ(truck->getComponent<Data>()->clothesFileName, "Motorista(Clone)_save.txt");
        auto* parts = truck->getComponent<VehicleParts>();
        ASSERT_TRUE(parts && !parts->portasEsquerdas.empty()) << truck->name();
        GameObject* door = parts->portasEsquerdas[0].get();
        ASSERT_TRUE(door) << truck->name();
        // The leaf's centre, in the door's own space, lies behind the hinge; opened as rigging opens it, the
        // leaf's rear swings out to the truck's left (-X), not into the cab.
        MeshFilter* leaf = door->getComponent<MeshFilter>();
        if (!leaf)
            for (size_t c = 0; c < door->childCount() && !leaf; ++c)
                if (door->child(c)->name() == door->name()) leaf = door->child(c)->getComponent<MeshFilter>();
        ASSERT_TRUE(leaf && leaf->mesh()) << truck->name();
        Vec3 sum;
        for (const Vec3& p : leaf->mesh()->positions) sum += p;
        const Vec3 centre = leaf->transform().transformPoint(sum / float(leaf->mesh()->positions.size()));
        const Vec3 local = truck->transform().inverseTransformPoint(centre) -
                           truck->transform().inverseTransformPoint(door->transform().position());
        EXPECT_LT(local.z, -0.5f) << truck->name();
        const Vec3 closedX = truck->transform().inverseTransformPoint(centre);
        door->transform().setLocalRotation(Quat::euler(door->getComponent<sistemaPortas>()->rotacAberto));
        const Vec3 open = truck->transform().inverseTransformPoint(
            leaf->transform().transformPoint(sum / float(leaf->mesh()->positions.size())));
        EXPECT_LT(open.x, closedX.x - 0.3f) << truck->name();
    }
}
