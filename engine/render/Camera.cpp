/*
 * Computes a camera's projection and view, maps world points to the viewport and picks a scene's
 * main and screen-drawing cameras. Each camera adds itself to the scene's woken list in awake;
 * current searches that list and walks the scene instead when the list is not ready or leaves a
 * tie.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WokenComponents.h"

namespace engine {
namespace {

bool drawsScreen(const Camera& c) { return c.enabled() && !c.targetTexture; }

Camera* currentInSceneOrder(Scene& scene) {
    Camera* best = nullptr;
    // The comparison is strict, so of equal depths the first in scene order stays.
    for (Camera* c : scene.findObjectsOfType<Camera>())
        if (drawsScreen(*c) && (!best || c->depth > best->depth)) best = c;
    return best;
}

}  // namespace

void Camera::awake() { scene().system<WokenComponents<Camera>>().add(*this); }

Mat4 Camera::projectionMatrix(float aspect) const {
    // Keeps the planes positive and apart: with both fields at 0 they become 0.0001 and 0.0001001,
    // so the matrix does not divide by a zero depth range.
    float nearClip = std::max(nearClipPlane, 1e-4f);
    float farClip = std::max(farClipPlane, nearClip * 1.001f);
    if (orthographic) {
        float h = std::max(orthographicSize, 1e-4f), w = h * aspect;
        return Mat4::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return Mat4::perspective(fieldOfView, aspect, nearClip, farClip);
}

Mat4 Camera::viewMatrix() const { return Mat4::view(transform().position(), transform().rotation()); }

Vec3 Camera::worldToViewportPoint(Vec3 world, float aspect) const {
    Vec3 local = transform().inverseTransformPoint(world);
    if (orthographic) {
        float h = std::max(orthographicSize, 1e-4f);
        return {local.x / (h * aspect) * 0.5f + 0.5f, local.y / h * 0.5f + 0.5f, local.z};
    }
    // In the camera's own plane the division by z has no usable result, so the centre stands in.
    if (std::fabs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
    // At a 90 degree field of view t is 1, so a point 5 m up and 10 m ahead gives y = 0.5 and
    // lands at 0.75.
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    float x = local.x / (local.z * t * aspect), y = local.y / (local.z * t);
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

Camera* Camera::main(Scene& scene) {
    for (Camera* c : scene.findObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::current(Scene& scene) {
    auto* woken = scene.findSystem<WokenComponents<Camera>>();
    if (scene.building() || !woken) return currentInSceneOrder(scene);
    Camera* best = nullptr;
    // Concerns the best depth so far only, since a deeper camera clears it: depths 0, 0, 1 need no
    // scene walk, while 1, 0, 1 do.
    bool tie = false;
    for (const Ref<Camera>& ref : woken->live()) {
        Camera* c = ref.get();
        // Where the scene walk would meet it: on an active object not being destroyed.
        if (!c->gameObject().activeInHierarchy() || c->gameObject().destroying() || !drawsScreen(*c)) continue;
        if (!best || c->depth > best->depth) {
            best = c;
            tie = false;
        } else if (!(c->depth < best->depth)) {
            tie = true;  // or a depth that is not a number: scene order decides
        }
    }
    return tie ? currentInSceneOrder(scene) : best;
}

}  // namespace engine
