// The lobby inside the whole game scene, as a player meets it, on a loopback network with the server in the same
// process: the networked truck from the dealership's button, and the lobby's screens under the options button
// and the advertisement strip that every screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/net/LoopbackNetwork.h"
#include "engine/net/client/NetClient.h"
#include "engine/net/server/NetServer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/vehicle/VehicleController.h"
#include "game/lobby/Connexion.h"
#include "game/lobby/ListRoom.h"
#include "game/lobby/SelectTruckSystem.h"
#include "game/lobby/Template.h"
#include "game/presentation/HUDGame.h"
#include "tests/game/scene/GameWorld.h"

using engine::GameObject;
using engine::Rect;

namespace {

class LobbyInGame : public ::testing::Test {
protected:
    // The client is installed before the profile is made and the game launched, so the scene
    // starts with this one. Its connect function ignores host and port and hands out a loopback
    // connection, which keeps the test off real sockets.
    LobbyInGame() : server(net.server()) {
        client = &g.world.engine().setService(std::make_unique<engine::net::NetClient>(
            g.world.engine(), engine::net::NetSettings{},
            [this](const std::string&, uint16_t) { return net.connect(); }));
        g.createdProfile();
        g.launch();
        frames(2);
    }
    // Nothing runs in the background: each turn steps the game, lets the server handle what has
    // arrived, then moves the network clock on by 1/64 s. Waits are therefore counted in frames,
    // and 64 of them make one second of network time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            g.world.runFrames(1);
            server.pump(net.now());
            net.advance(1.0 / 64);
        }
    }
    game::Template& t() { return *game::Template::instance; }
    void login() {
        t().PlayerNameInput->setText("Ana");
        game::Connexion::instance->OnLoginButtonClicked();
        // Leaves several turns for the requests and replies to cross the network. A failed ASSERT
        // below leaves only this helper, not the test that called it.
        frames(8);
        ASSERT_TRUE(client->inLobby());
    }
    void intoARoom() {
        login();
        t().RoomNameInput->setText("sala");
        game::Connexion::instance->OnCreateRoomButtonClicked();
        frames(8);
        ASSERT_TRUE(client->inRoom());
    }

    // The network outlives the game, whose client holds a transport on it.
    engine::net::LoopbackNetwork net;
    // Has to be declared after net, because members are built in declaration order and this one is
    // constructed from net's server end.
    engine::net::NetServer server;
    game_test::Game g;
    engine::net::NetClient* client = nullptr;
};

TEST_F(LobbyInGame, TheNetworkedTruckStartsOnTheRoadWithItsControlsShownAndDrives) {
    intoARoom();
    auto* select = g.one<game::SelectTruckSystem>();
    ASSERT_TRUE(select && select->hud && select->hud->VehicleControls);
    select->SpawnOnlineTruckScene();
    GameObject* truck = select->prefabScene.get();
    ASSERT_TRUE(truck);
    // 5.5 s, or 352 frames, for the truck to appear, drop onto its wheels and have its controls
    // shown.
    frames(int(5.5 * 64));
    EXPECT_TRUE(select->hud->VehicleControls->activeInHierarchy()) << "the controls' canvas is shown with them";
    GameObject& spawn = g.object("SpawnMundo");
    // Taken after the wait, so the distance measured at the end holds only the driving and not the
    // settling.
    const engine::Vec3 start = truck->transform().position();
    EXPECT_LT((start - spawn.transform().position()).length(), 1.5f) << "where the dealership's drives start";
    auto* controller = truck->getComponent<engine::VehicleController>();
    ASSERT_TRUE(controller);
    g.world.engine().input().setKey(engine::Key::W, true);
    frames(3 * 64);
    // Read while W is still held, after 192 frames; once the key is released the throttle need not
    // stay at 1.
    EXPECT_EQ(controller->input().throttle(), 1.0f);
    g.world.engine().input().setKey(engine::Key::W, false);
    EXPECT_GT((truck->transform().position() - start).length(), 2.0f) << "on its wheels, not on its box";
}

// Two rectangles overlap when the larger of their near edges lies before the smaller of their far
// edges on both axes. The comparison is strict, so touching is allowed: a control starting at x =
// 960 beside a strip ending at 960 gives 960 > 960, which is false.
bool overlap(Rect a, Rect b) {
    return std::min(a.xMax(), b.xMax()) > std::max(a.x, b.x) && std::min(a.yMax(), b.yMax()) > std::max(a.y, b.y);
}

// The controls and texts of a screen: what a player presses or reads, without the panels behind them.
void collectShown(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    // A control counts as one thing, and the walk stops there. Its label lies on top of it by
    // design and would otherwise be listed as a separate item.
    if (o.getComponent<engine::Selectable>()) {
        out.push_back(&o);
        return;
    }
    // An empty text covers nothing a player could read, so it is left out. The walk still goes on
    // into the children of a text.
    if (auto* text = o.getComponent<engine::Text>(); text && !text->text().empty()) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) collectShown(*o.child(i), out);
}

std::vector<GameObject*> shownOn(GameObject& root) {
    std::vector<GameObject*> out;
    collectShown(root, out);
    return out;
}

// Nothing shown covers another thing shown, the options button, or the advertisement strip at the top centre
// (640 x 100 of the 1280 x 720 screen).
void expectApart(engine::Scene& scene, std::vector<GameObject*> shown, const Rect& banner) {
    GameObject* options = scene.find("CanvasSettings/BtnConfiguracoes");
    ASSERT_TRUE(options);
    shown.push_back(options);
    for (size_t i = 0; i < shown.size(); ++i) {
        const Rect a = shown[i]->getComponent<engine::RectTransform>()->screenRect();
        EXPECT_FALSE(overlap(a, banner)) << shown[i]->name() << " lies under the advertisement strip";
        // Starting at i + 1 compares each pair once and never an item with itself.
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // A child normally lies within its parent's area, so such a pair is no collision.
            if (shown[i]->isChildOf(*shown[j]) || shown[j]->isChildOf(*shown[i])) continue;
            const Rect b = shown[j]->getComponent<engine::RectTransform>()->screenRect();
            EXPECT_FALSE(overlap(a, b)) << shown[i]->name() << " covers " << shown[j]->name();
        }
    }
}

TEST_F(LobbyInGame, NoControlOfTheLobbyOrTheRoomCoversAnother) {
    auto& events = g.world.scene().system<engine::EventSystem>();
    // Fixed so that the strip's numbers hold: 320 + 640 + 320 makes the width of 1280, and since y
    // grows upwards, 620 + 100 reaches the top edge at 720.
    events.setScreenSize({1280, 720});
    const Rect banner{320, 620, 640, 100};
    game::setShown(t().canvasMultiplayer, true);
    frames(1);
    {
        SCOPED_TRACE("login");
        expectApart(g.world.scene(), shownOn(*t().canvasMultiplayer), banner);
    }
    login();
    // Feeds the list directly, which gives one entry without another client having to host a room.
    game::ListRoom::instance->onRoomListUpdate({{"estrada", 3, 10}});
    // Opened together with the list, so that the panel's controls are checked against the entries
    // as well.
    g.object("canvasMultiplayer/ListRoomPanel/CreateRoomPanel").setActive(true);
    frames(1);
    {
        SCOPED_TRACE("room list");
        expectApart(g.world.scene(), shownOn(*t().canvasMultiplayer), banner);
        // The ten places of an entry, each on its own.
        GameObject* entry = game::ListRoom::instance->roomEntryList.at(0).obj.get();
        std::vector<GameObject*> parts = shownOn(*entry);
        GameObject* icons = entry->find("IconsPlayer");
        ASSERT_TRUE(icons);
        // The icons are added by hand, because shownOn gathers only selectable controls and texts
        // that are not empty.
        for (size_t i = 0; i < icons->childCount(); ++i) parts.push_back(icons->child(i));
        expectApart(g.world.scene(), parts, banner);
    }
    // The panel is shown without joining a room, and only its own contents are gathered, so the
    // list still open behind it does not count.
    game::setShown(t().RoomPanel, true);
    frames(1);
    {
        SCOPED_TRACE("room");
        // Without a title the text would be empty and shownOn would pass over it, leaving its
        // place unchecked.
        t().TitleRoom->setText("123456");
        expectApart(g.world.scene(), shownOn(*t().RoomPanel), banner);
    }
}

}  // namespace
