/*
 * Defines the shared instance pointer.
 */
#include "game/lobby/Template.h"

namespace game {

Template* Template::instance = nullptr;

void Template::onDestroy() {
    // Destroying an older Template leaves a newer one's pointer in place.
    if (instance == this) instance = nullptr;
}

}  // namespace game
