/*
 * Puts the occupied picture on the first places of a room entry.
 */
#include "game/lobby/PlayerInRoomIcons.h"

#include <algorithm>

namespace game {

void PlayerInRoomIcons::InitIcon(int CountPlayer) {
    // With ten icons, a count of 12 marks ten and -1 none.
    const int shown = std::clamp(CountPlayer, 0, int(IconPlayer.size()));
    for (int i = 0; i < shown; ++i)
        if (IconPlayer[size_t(i)]) IconPlayer[size_t(i)]->setSprite(imgMember2);
}

}  // namespace game
