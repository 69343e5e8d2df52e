// Login, the room list and its entries, creating and joining rooms, the status line and the player count.
#include <regex>

#include "engine/ui/Image.h"
#include "game/lobby/InitializeRoomStats.h"
#include "game/lobby/PlayerInRoomIcons.h"
#include "game/lobby/QuorvexStatus.h"
#include "game/lobby/TimerNbrPlayers.h"
#include "tests/game/lobby/LobbyWorld.h"

using namespace lobby_test;
using engine::net::RoomEntry;

namespace {

class Lobby : public LobbyWorld {};

// A lone blank counts as a name. The empty login is refused before any connection and leaves the
// input panel open, so the second login can follow in the same world, and it must reach the lobby
// with the blank kept untrimmed.
TEST_F(Lobby, OffersAChoferNicknameAndRefusesOnlyAnEmptyOne) {
    frames(1);
    EXPECT_TRUE(std::regex_match(t().PlayerNameInput->text(), std::regex("Chofer [1-9][0-9]{3}")))
        << t().PlayerNameInput->text();
    EXPECT_EQ(t().PlayerNameInput->characterLimit, int(engine::net::maxNicknameChars));
    login("");
    EXPECT_TRUE(world.log().contains("Player Name is invalid."));
    EXPECT_FALSE(client->isConnected());
    EXPECT_TRUE(t().InputPanel->activeSelf());
    login(" ");
    EXPECT_TRUE(client->inLobby());
    EXPECT_EQ(client->nickname(), " ");
    EXPECT_FALSE(t().LoginPanel->activeSelf());
    EXPECT_FALSE(t().LoadingPanel->activeSelf());
    EXPECT_TRUE(t().ListRoomPanel->activeSelf());
    EXPECT_TRUE(t().BtnCreatRoom->interactable());
    EXPECT_EQ(t().NbrPlayers->text(), "01");
}

TEST_F(Lobby, AFailedConnectionBringsBackTheInputPanelWithItsCause) {
    // The transport factory reads this flag at the moment of connecting, so setting it before
    // login is enough to make it hand back null.
    refuse = true;
    login("Ana");
    EXPECT_FALSE(client->isConnected());
    EXPECT_FALSE(t().LoadingPanel->activeSelf());
    EXPECT_TRUE(t().InputPanel->activeSelf());
    EXPECT_TRUE(t().LoginPanel->activeSelf());
    EXPECT_NE(lobby.status->ConnectionStatusText->text().find("Could not open a connection"), std::string::npos);
}

TEST_F(Lobby, StatusLineShowsTheStateAfterItsFourBlanks) {
    login();
    EXPECT_EQ(lobby.status->ConnectionStatusText->text(), "    Connection Status: InLobby");
}

// Bia waits in the lobby before the room is made, so her list shows what the server tells
// outsiders. An empty name is replaced by a number from 100000 to 999999, and index 0 gives two
// places.
TEST_F(Lobby, UnnamedRoomIsListedForTwoUnderASixDigitCode) {
    login();
    Other& b = other("Bia");
    b.client->connect();
    frames();
    b.client->joinLobby();
    frames();
    create("", 0, false);
    ASSERT_TRUE(client->inRoom());
    EXPECT_TRUE(std::regex_match(client->roomName(), std::regex("[1-9][0-9]{5}"))) << client->roomName();
    EXPECT_TRUE(world.log().contains("Sala criada: " + client->roomName() + " | Máx players: 2 (Pública)"));
    ASSERT_EQ(b.client->rooms().size(), 1u);
    EXPECT_EQ(b.client->rooms()[0].maxPlayers, 2);
    EXPECT_TRUE(b.client->rooms()[0].visible);
}

TEST_F(Lobby, DropdownIndexGivesTheMaximumWithinTwoToTen) {
    login();
    // The maximum is the index plus two: 0 gives 2, 3 gives 5, and the last option, 8, gives 10.
    for (auto [index, players] : std::vector<std::pair<int, int>>{{0, 2}, {3, 5}, {8, 10}}) {
        create("sala" + std::to_string(index), index, false);
        EXPECT_TRUE(world.log().contains("Sala criada: sala" + std::to_string(index) +
                                         " | Máx players: " + std::to_string(players) + " (Pública)"));
        client->leaveRoom();
        frames();
    }
    // Past the options the selection cannot go; a larger index is held at 10 all the same.
    t().MaxPlayersDropdown->setValue(12);
    t().RoomNameInput->setText("grande");
    // No frames run between this click and the check, so the log line comes from the click itself
    // and not from a server answer. Index 12 plus two would be 14, yet the line says 10.
    lobby.connexion->OnCreateRoomButtonClicked();
    EXPECT_TRUE(world.log().contains("Sala criada: grande | Máx players: 10 (Pública)"));
    EXPECT_EQ(t().MaxPlayersDropdown->options().size(), 9u);
    EXPECT_EQ(t().MaxPlayersDropdown->options().front(), "2");
    EXPECT_EQ(t().MaxPlayersDropdown->options().back(), "10");
}

// The room must stay out of Bia's list while she can still enter it by name, so the empty list is
// checked first and then a join with the code read from Ana's client.
TEST_F(Lobby, PrivateRoomIsUnlistedAndJoinedByItsCodeOnly) {
    Other& b = other("Bia");
    b.client->connect();
    frames();
    b.client->joinLobby();
    frames();
    login();
    create("", 0, true);
    ASSERT_TRUE(client->inRoom());
    const std::string code = client->roomName();
    EXPECT_TRUE(world.log().contains("Sala criada: " + code + " | Máx players: 2 (Privada)"));
    EXPECT_TRUE(b.client->rooms().empty());
    b.client->joinRoom(code);
    frames();
    EXPECT_TRUE(b.client->inRoom());
}

TEST_F(Lobby, ThePrivateToggleShowsItsMarkWhileOn) {
    // activeInHierarchy is false while one parent is hidden, so the canvas is switched on before
    // the mark is looked at.
    game::setShown(t().canvasMultiplayer, true);
    login();
    t().BtnCreatRoom->onPointerClick({});
    frames(1);
    engine::Toggle& toggle = *t().PrivateRoomToggle;
    auto shown = [&] { return toggle.checkmark->gameObject().activeInHierarchy() && toggle.checkmark->enabled(); };
    EXPECT_FALSE(shown());
    toggle.onPointerClick({});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(shown());
    toggle.onPointerClick({});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(shown());
}

TEST_F(Lobby, JoinByCodeNeedsACode) {
    login();
    otherIn("Bia", "estrada", true);
    t().JoinRoomCodeInput->setText("");
    t().JoinRoomButton->onClick.invoke();
    EXPECT_TRUE(world.log().contains("Código ou nome da sala inválido!"));
    t().JoinRoomCodeInput->setText("estrada");
    t().JoinRoomButton->onClick.invoke();
    frames();
    EXPECT_TRUE(client->inRoom());
    // Ana is the nickname from login's default; the line names the player who entered, not the
    // room.
    EXPECT_TRUE(world.log().contains("Entrou na sala: Ana"));
    EXPECT_FALSE(t().canvasMultiplayer->activeSelf());
    EXPECT_TRUE(t().RoomPanel->activeSelf());
}

TEST_F(Lobby, AFailedCreationMakesTheCreateButtonUsableAgain) {
    // Bia's room takes the name first, so the server turns Ana's request down. create runs frames,
    // which lets that answer arrive before the button is checked.
    otherIn("Bia", "estrada", true);
    login();
    create("estrada");
    EXPECT_FALSE(client->inRoom());
    EXPECT_TRUE(t().BtnCreatRoom->interactable());
    EXPECT_TRUE(world.log().contains("Room not created: A room by that name exists."));
}

// The room list table, fed its updates directly.
class RoomList : public LobbyWorld {
protected:
    void update(const std::vector<RoomEntry>& rooms) { game::ListRoom::instance->onRoomListUpdate(rooms); }
    // Gives one string for each entry in table order: the room name, a blank and the slogan, for
    // example "a Player(s) in Room - 04/04".
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (auto& e : game::ListRoom::instance->roomEntryList)
            out.push_back(e.name + " " + e.obj->getComponent<game::InitializeRoomStats>()->Slogan->text());
        return out;
    }
};

TEST_F(RoomList, KeepsOpenRoomsDropsClosedHiddenAndRemovedOnes) {
    frames(1);
    update({{"a", 2, 4}, {"b", 1, 4}, {"c", 1, 4}, {"d", 1, 4}, {"e", 1, 4}});
    EXPECT_FALSE(t().ListRoomEmpty->activeSelf());
    // After name, players and maximum the fields are open, visible and removed, so b is closed, c
    // hidden and d removed, while a is merely full and stays.
    RoomEntry full{"a", 4, 4};
    RoomEntry closed{"b", 1, 4, false};
    RoomEntry hidden{"c", 1, 4, true, false};
    RoomEntry removed{"d", 0, 4, true, true, true};
    // Room e is absent here and still listed afterwards: being left out of an update does not take
    // a room off the table.
    update({full, closed, hidden, removed});
    EXPECT_EQ(shown(), (std::vector<std::string>{"a Player(s) in Room - 04/04", "e Player(s) in Room - 01/04"}));
    // Destroyed entries may remain children of the container until a frame has run, so the count
    // is read after one.
    frames(1);
    EXPECT_EQ(lobby.listRoom->RoomListContent->childCount(), 2u);
    update({{"a", 0, 4, true, true, true}, {"e", 0, 4, false}});
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(t().ListRoomEmpty->activeSelf());
}

TEST_F(RoomList, RefreshDropsRoomsThatVanished) {
    login();
    otherIn("Bia", "estrada", true);
    frames();
    // The server knows no room of this name; the entry goes straight into the cache, so the
    // refresh has to drop what the server does not report.
    game::ListRoom::instance->cacheRoomList.push_back({"fantasma", 1, 4, {}});
    lobby.connexion->OnRefreshButtonClicked();
    frames();
    EXPECT_EQ(shown(), (std::vector<std::string>{"estrada Player(s) in Room - 01/10"}));
}

TEST_F(RoomList, AnEntrysJoinButtonJoinsThatEntrysRoom) {
    game::setShown(t().canvasMultiplayer, true);
    login();
    otherIn("Bia", "estrada", true);
    otherIn("Caio", "serra", true);
    lobby.connexion->OnRefreshButtonClicked();
    frames();
    ASSERT_EQ(shown().size(), 2u);
    // The table's order is not relied on, so serra is looked up by name. With two rooms listed, a
    // button bound to the wrong entry would lead into estrada.
    for (auto& e : game::ListRoom::instance->roomEntryList) {
        if (e.name != "serra") continue;
        auto* stats = e.obj->getComponent<game::InitializeRoomStats>();
        ASSERT_TRUE(stats->BtnJoin);
        ASSERT_TRUE(stats->BtnJoin->gameObject().isChildOf(*e.obj)) << "the entry's own button";
        stats->BtnJoin->onPointerClick({});
    }
    frames();
    ASSERT_TRUE(client->inRoom());
    EXPECT_EQ(client->roomName(), "serra");
}

TEST_F(RoomList, EntryShowsTheCountInTwoDigitsAndTheOccupiedPlaces) {
    frames(1);
    // Twelve players in a room for ten test the upper bound: the slogan reads 12/10 while no more
    // than the ten existing icons can be taken.
    for (auto [count, occupied] : std::vector<std::pair<int, int>>{{3, 3}, {0, 0}, {12, 10}}) {
        update({{"x", uint8_t(count), 10}});
        auto* entry = game::ListRoom::instance->roomEntryList.at(0).obj->getComponent<game::InitializeRoomStats>();
        entry->Init("x", count, 10);
        EXPECT_EQ(entry->TitleRoom->text(), "x");
        EXPECT_EQ(entry->Slogan->text(), "Player(s) in Room - " + std::string(count < 10 ? "0" : "") +
                                             std::to_string(count) + "/10");
        auto& icons = entry->IconsPlayer->IconPlayer;
        ASSERT_EQ(icons.size(), 10u);
        int taken = 0;
        // The first condition keeps icons without a picture from counting as taken if imgMember2
        // is null as well.
        for (auto& icon : icons) taken += icon->sprite() && icon->sprite() == entry->IconsPlayer->imgMember2;
        EXPECT_EQ(taken, occupied) << count;
        ASSERT_TRUE(entry->IconsPlayer->imgMember2);
        EXPECT_TRUE(icons[9]->sprite()) << "the empty place shows its own picture";
        update({{"x", 0, 10, true, true, true}});
    }
}

TEST_F(RoomList, MarkupInARoomNameShowsAsText) {
    frames(1);
    update({{"<color=red>x\ny", 1, 4}});
    auto* entry = game::ListRoom::instance->roomEntryList.at(0).obj->getComponent<game::InitializeRoomStats>();
    // The tag is shown as typed and the line break as a blank, while TitleRoom2 keeps the name
    // unchanged, break included.
    EXPECT_EQ(entry->TitleRoom->visibleText(), "<color=red>x y");
    EXPECT_EQ(entry->TitleRoom2, "<color=red>x\ny");
}

TEST_F(Lobby, PlayerCountIsRefreshedInTheFirstLobbyFrameThenEveryFiveSeconds) {
    otherIn("Bia", "estrada", true);
    login();
    ASSERT_TRUE(client->inLobby());
    EXPECT_EQ(t().NbrPlayers->text(), "02");
    // A marker the refresh would overwrite; without it a rewrite of the same 02 could not be seen.
    t().NbrPlayers->setText("--");
    // The first refresh fell within login's 8 frames. After 256 more, at most 264/64 or about 4.1
    // seconds have passed since then, and the next 64 bring that to at least 5.
    frames(4 * 64);
    EXPECT_EQ(t().NbrPlayers->text(), "--");
    frames(64);
    EXPECT_EQ(t().NbrPlayers->text(), "02");
}

}  // namespace
