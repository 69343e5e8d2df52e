/*
 * Keeps the two views as constant tables and applies one whole table per press. alterarCamera
 * flips the flag, rebuilds the camera's body and then sets the model's visibility, which it does
 * even when no camera is set.
 */
#include "game/driver/ChangeCamPlayer.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace game {

namespace {

struct View {
    float distance;
    Vec3 damping, shoulder;  // metres
    bool modelShown;
};
constexpr View kThirdPerson{4.0f, {0.1f, 0.25f, 0.3f}, {0, 0, 0}, true};
// No damping, so the view does not lag behind the driver.
constexpr View kFirstPerson{0.0f, {0, 0, 0}, {0, 0.39f, 0}, false};

}  // namespace

void ChangeCamPlayer::awake() {
    if (Button* b = btnCamera.get()) b->onClick.addListener(*this, [this] { alterarCamera(); });
}

void ChangeCamPlayer::alterarCamera() {
    // Picked from the flag before it flips: false selects first person, and the flag then becomes
    // true.
    const View& view = primeiraPessoa ? kThirdPerson : kFirstPerson;
    primeiraPessoa = !primeiraPessoa;
    if (VirtualCamera* vcam = camPrimeiraPessoa.get()) {
        vcam->removeBody();
        if (ThirdPersonFollow* body = vcam->addThirdPersonFollow()) {
            body->cameraDistance = view.distance;
            body->damping = view.damping;
            body->shoulderOffset = view.shoulder;
        }
    }
    SetPersonagemVisivel(view.modelShown);
}

void ChangeCamPlayer::SetPersonagemVisivel(bool visivel) {
    GameObject* root = visual.get();
    if (!root) return;
    root->walk([&](GameObject& g) {
        for (auto* r : g.getComponents<SkinnedMeshRenderer>()) r->setEnabled(visivel);
        // Plain meshes on inactive objects are left as they were, in both directions.
        if (g.activeInHierarchy())
            for (auto* r : g.getComponents<MeshRenderer>()) r->setEnabled(visivel);
        // True keeps the walk going through the whole model.
        return true;
    });
}

}  // namespace game
