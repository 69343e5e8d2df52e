#pragma once
// A job zone (on its trigger volume): opens the job menu for any collider that enters, the cargo page for a
// cargo truck with no job in progress, the trailer page for everything else, which also moves the trailer
// selector's job spawn point onto this zone's trailer spawn.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class HUDFretes;

class triggerTrabalho : public engine::Component {
public:
    // Where this zone's trailer jobs start; may be unset.
    engine::Ref<engine::GameObject> spawnPositionTrailer;
    engine::Ref<HUDFretes> menuFretes;

    void onTriggerEnter(engine::Collider& other) override;
    // Closes the menu when the collider's own object is a vehicle and no job is in progress.
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
