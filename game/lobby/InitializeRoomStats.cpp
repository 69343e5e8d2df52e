/*
 * Fills one room entry and sends its button's click to Connexion with the stored room name.
 */
#include "game/lobby/InitializeRoomStats.h"

#include "game/lobby/Connexion.h"
#include "game/lobby/PlayerInRoomIcons.h"
#include "game/lobby/ShownText.h"

namespace game {

void InitializeRoomStats::Init(const std::string& NameRoom, int CountPlayer, int MaxPlayer) {
    // Kept apart from the title, which goes through shownText and may differ from the name needed
    // to join.
    TitleRoom2 = NameRoom;
    if (BtnJoin) {
        // Dropping the earlier listener keeps a repeated Init from joining twice per click.
        BtnJoin->onClick.removeListener("join");
        BtnJoin->onClick.addListener(*this, "join", [this] { ClickedJoinRoom(); });
    }
    if (TitleRoom) TitleRoom->setText(lobby::shownText(NameRoom));
    if (Slogan)
        Slogan->setText("Player(s) in Room - " + lobby::twoDigits(CountPlayer) + "/" + lobby::twoDigits(MaxPlayer));
    if (IconsPlayer) IconsPlayer->InitIcon(CountPlayer);
}

void InitializeRoomStats::ClickedJoinRoom() {
    if (Connexion::instance) Connexion::instance->theJoinRoom(TitleRoom2);
}

}  // namespace game
