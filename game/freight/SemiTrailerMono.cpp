/*
 * Makes sure a trailer has a rigid body and an attachment point; an existing body or a preset
 * point is kept as it is.
 */
#include "game/freight/SemiTrailerMono.h"

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void SemiTrailerMono::awake() {
    if (!getComponent<engine::Rigidbody>()) gameObject().addComponent<engine::Rigidbody>();
    if (attachmentPoint) return;
    engine::GameObject* point = scene().createObject("AttachmentPoint", &gameObject());
    point->transform().setLocalPosition({});
    attachmentPoint = point;
}

}  // namespace game
