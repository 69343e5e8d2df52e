#pragma once
// On a trailer: when scene code adds it, the object gets a rigid body if it has none, and a child
// "AttachmentPoint" at its local origin becomes the attachment point. (Drawing the point in a scene editor has
// no place here: the scene is built in code.)
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class SemiTrailerMono : public engine::Component {
public:
    engine::Ref<engine::GameObject> attachmentPoint;

    void awake() override;
};

}  // namespace game
