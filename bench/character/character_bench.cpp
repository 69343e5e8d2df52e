// A character walking a fixed path (a square, turning a quarter every 240 frames) on the 100,000-triangle map:
// our controller, and Bullet's own kinematic character controller walking the same path on the same map. Then a
// whole on-foot frame through the engine (no drawing): input, controller, the stock figure's animator, the camera
// rig, and the physics step.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchRatio.h"
#include "bench/BulletWorld.h"
#include "bench/GroundGrid.h"
#include "engine/animation/AnimationClipSet.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/assets/ModelParser.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/character/CharacterController.h"
#include "engine/character/CharacterInput.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"

namespace {

using namespace engine;

constexpr int kCells = 224;  // 224 * 224 * 2 = 100,352 triangles
constexpr float kCellSize = 2.0f;
// The ratio in main names its runs with "iterations:2000", so a change here must be made there
// too. These frames make eight sides (1,920 frames) and 80 frames of the next.
constexpr int kFrames = 2000;
constexpr float kDt = 1.0f / 60;
// A side lasts 240 / 60 = 4 seconds, 21.2 m at kSpeed, so two whole squares bring an unhindered
// walker back to its start. The last 80 frames then carry it about 7.07 m along +z.
constexpr int kFramesPerSide = 240;
constexpr float kSpeed = 5.3f;  // metres per second, both controllers
constexpr float kRadius = 0.3f, kHeight = 1.8f, kStep = 0.3f;

// Both scenes ask for the grid with the same arguments, so that the two controllers meet the same
// ground.
std::shared_ptr<Mesh> mapMesh() { return bench::groundGrid(kCells, kCellSize, 0.03f); }

// Whole-number division holds the heading for a full side: frames 0 to 239 give 0 degrees, frame
// 240 gives 90, and frame 960 is back at 0.
float headingAt(int frame) { return float((frame / kFramesPerSide) % 4) * 90.0f; }

// Where the walker's feet ended: both walkers must end at the same place for the timings to compare.
void report(benchmark::State& state, Vec3 feet) {
    state.counters["end_x"] = feet.x;
    state.counters["end_y"] = feet.y;
    state.counters["end_z"] = feet.z;
}

// The stock figure walking while the controller's speed is up, as the on-foot scene has it.
void addFigure(Scene& s, GameObject& character) {
    // The figure goes through a real file, so it comes in by the parser and the builder. Each
    // early return leaves the character without an Animator, which BM_OnFootFrame looks for before
    // it starts timing.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_character_figure.fbx";
    if (!fbxgen::writeModel(fbxgen::figureModel(), file)) return;
    ModelParseResult parsed = parseModelFile(file.string());
    // Removed before the result is looked at, so that a failed parse leaves no file behind.
    std::filesystem::remove(file);
    if (!parsed.ok) return;
    GameObject* figure = ModelBuilder::build(s, parsed.data, "Figura");
    figure->setParent(&character, false);
    auto* clips = figure->getComponent<AnimationClipSet>();
    if (!clips) return;
    auto c = std::make_shared<AnimatorController>();
    const int idle = c->addState("Idle", clips->find("Idle"));
    const int walk = c->addState("Walk", clips->find("Walk"));
    c->addFloat("Speed");
    c->addBool("Grounded", true);
    c->addTransition(idle, walk, 0.2f).whenAbove("Speed", 0.1f);
    c->addTransition(walk, idle, 0.2f).whenBelow("Speed", 0.1f);
    figure->addComponent<Animator>()->controller = c;
}

// The world of both engine benchmarks. Without the rig it holds the map, the character and a
// heading object; with it come the camera target, the virtual camera, the main camera and the
// figure.
struct OurScene {
    Engine engine;
    GameObject* camera = nullptr;
    CharacterController* controller = nullptr;

    explicit OurScene(bool rig) {
        engine.loadScene({});
        Scene& s = engine.scene();
        GameObject* map = s.createObject("Mapa");
        map->addComponent<MeshFilter>(mapMesh());
        map->addComponent<MeshCollider>();
        GameObject* character = s.createObject("Motorista");
        // The same starting point for the feet as in BulletScene, or the end positions could not
        // be compared.
        character->transform().setPosition({0.5f, 0.2f, 0.5f});
        auto* capsule = character->addComponent<CapsuleCollider>();
        capsule->setRadius(kRadius);
        capsule->setHeight(kHeight);
        // Lifting the capsule by half its height puts the object's own position at the feet, so
        // report can take that position as it is.
        capsule->setCenter({0, kHeight * 0.5f, 0});
        auto* input = character->addComponent<CharacterInput>();
        controller = character->addComponent<CharacterController>();
        controller->input = input;
        controller->runSpeed = kSpeed;
        controller->stepHeight = kStep;
        // A bare object that the benchmarks turn to steer the walk. The rig's camera is a separate
        // object, so the camera brain does not sit on the one that gives the heading.
        camera = s.createObject("Heading");
        controller->mainCamera = camera;
        if (rig) {
            GameObject* target = s.createObject("CameraTarget", character);
            target->transform().setLocalPosition({0, 1.4f, 0});
            controller->cameraTarget = target;
            auto* vcam = s.createObject("VirtualCamera")->addComponent<VirtualCamera>();
            vcam->follow = target;
            GameObject* main = s.createObject("Main Camera");
            main->addComponent<Camera>();
            main->addComponent<CameraBrain>();
            addFigure(s, *character);
        }
        // Nothing releases these keys, so they stay down for the whole run and the heading object
        // alone changes the path.
        engine.input().setKey(Key::W, true);
        engine.input().setKey(Key::LeftShift, true);
        s.system<PhysicsWorld>().fixedStep(0.02f);  // builds the map mesh, outside the timing
    }
};

// Times the controller's update by itself. As Engine::step is not called in the loop, the frame
// time is set once and the frame number is moved on by hand before each update.
void BM_OurController(benchmark::State& state) {
    OurScene scene(false);
    Time& clock = scene.engine.time();
    clock.deltaTime = kDt;
    int frame = 0;
    for (auto _ : state) {
        scene.camera->transform().setRotation(Quat::euler(0, headingAt(frame++), 0));
        ++clock.frameCount;
        scene.controller->update();
    }
    report(state, scene.controller->transform().position());
}

// The same walk for Bullet. The world keeps plain pointers to the ghost, its shape and the
// controller, so they are members here and the destructor takes the action and the ghost out of
// the world before they go.
struct BulletScene : bench::BulletWorld {
    bench::BulletMesh map{*mapMesh()};
    btGhostPairCallback ghostPairs;
    btPairCachingGhostObject ghost;
    // Bullet's capsule height leaves out the two round ends: 1.8 - 2 * 0.3 = 1.2 between their
    // centres, which makes the same 1.8 m as ours.
    btCapsuleShape capsule{kRadius, kHeight - 2 * kRadius};
    std::unique_ptr<btKinematicCharacterController> controller;

    BulletScene() {
        addBody(0, map.shape.get(), btVector3(0, 0, 0));
        // Must be set before the ghost joins the world: it is through this callback that the ghost
        // learns which objects overlap it, and the controller looks for contacts among those
        // pairs.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
        // Bullet places a capsule by its centre, so feet at 0.2 need a centre at 0.2 + 0.9 = 1.1.
        ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.5f, 0.2f + kHeight * 0.5f, 0.5f)));
        ghost.setCollisionShape(&capsule);
        ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        world.addCollisionObject(&ghost, btBroadphaseProxy::CharacterFilter,
                                 btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
        controller = std::make_unique<btKinematicCharacterController>(&ghost, &capsule, kStep, btVector3(0, 1, 0));
        controller->setGravity(btVector3(0, -15, 0));
        // Bullet takes the slope in radians.
        controller->setMaxSlope(btScalar(45 * kDeg2Rad));
        world.addAction(controller.get());
        // One step before the timing, as long as the one in OurScene. With zero substeps Bullet
        // takes the time given as a single step.
        world.stepSimulation(0.02f, 0, 0.02f);
    }
    ~BulletScene() {
        world.removeAction(controller.get());
        world.removeCollisionObject(&ghost);
        removeAll();
    }
};

void BM_BulletCharacterController(benchmark::State& state) {
    BulletScene scene;
    int frame = 0;
    for (auto _ : state) {
        const float yaw = headingAt(frame++) * kDeg2Rad;
        // Bullet wants the distance to move per step here, not a speed: 5.3 / 60 is about 0.088 m.
        // Sine on x and cosine on z make heading 0 point along +z.
        scene.controller->setWalkDirection(btVector3(std::sin(yaw), 0, std::cos(yaw)) * (kSpeed * kDt));
        // Called directly instead of through stepSimulation, so that the time holds the
        // character's move and not a step of the whole world.
        scene.controller->updateAction(&scene.world, kDt);
    }
    const btVector3 at = scene.ghost.getWorldTransform().getOrigin();
    // Back from the capsule's centre to the feet, to match what the engine's walker reports.
    report(state, {at.x(), at.y() - kHeight * 0.5f, at.z()});
}

// Times a whole Engine::step with the rig in place. A missing figure prints a warning but does not
// stop the run, and the time is then that of a frame without the animator's work.
void BM_OnFootFrame(benchmark::State& state) {
    OurScene scene(true);
    if (!scene.controller->gameObject().getComponentInChildren<Animator>())
        std::fprintf(stderr, "the on-foot frame has no animated figure: the figure model could not be made\n");
    int frame = 0;
    for (auto _ : state) {
        scene.camera->transform().setRotation(Quat::euler(0, headingAt(frame++), 0));
        scene.engine.step(kDt);
    }
    report(state, scene.controller->transform().position());
}

}  // namespace

// The fixed count makes each benchmark walk the same frames; a count chosen by the library would
// end the walks at different places.
BENCHMARK(BM_OurController)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletCharacterController)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnFootFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_OurController/iterations:2000", "BM_BulletCharacterController/iterations:2000",
                                  "at most 1.5"}});
}
