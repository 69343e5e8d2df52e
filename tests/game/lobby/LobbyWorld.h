/*
 * Sets up a connected-play environment in the constructor and gives derived tests short helpers to
 * act in it. login and create fill the widgets and press the buttons, while otherIn drives a
 * second client directly; they finish by running frames, so that a request can reach the server
 * and its answer come back before a test looks. Clients and server meet only in the network
 * object, whose clock is moved by frames; running a world alone leaves the server unpumped. After
 * construction nobody is connected yet.
 */
#pragma once
// One lobby scene (the static instances allow one at a time) with its client on a loopback network, a server
// on the same network, and other players as plain service clients that speak the chat's four calls. Every
// frame runs the scene, each other player and the server once, then moves the network's clock by the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/LoopbackNetwork.h"
#include "engine/net/client/NetClient.h"
#include "engine/net/client/NetworkView.h"
#include "engine/net/client/PoseSync.h"
#include "engine/net/server/NetServer.h"
#include "game/lobby/Connexion.h"
#include "game/lobby/ListPlayer.h"
#include "game/lobby/ListRoom.h"
#include "game/lobby/SelectTruckSystem.h"
#include "game/lobby/TChat.h"
#include "game/lobby/Template.h"
#include "game/lobby/scene_lobby.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/camera.h"
#include "game/scene/BuiltInContent.h"
#include "tests/common/TestWorld.h"

namespace lobby_test {

using engine::net::ArgumentType;
using engine::net::CallArgument;
using engine::net::CallInfo;
using engine::net::CallTarget;

// Makes the factory a client uses to open its transport. refuse is read through the pointer at
// each connection attempt, so a test can flip it after the client exists; a null pointer means no
// refusal. The network is held by reference and has to outlive the client.
inline engine::net::NetClient::TransportFactory over(engine::net::LoopbackNetwork& net, bool* refuse = nullptr) {
    return [&net, refuse](const std::string&, uint16_t) {
        return refuse && *refuse ? nullptr : net.connect();
    };
}

// Another player: a bare client whose chat view relays as a master client does and notes what it is shown.
struct Other {
    // The handlers and the load callback capture this, so an Other must stay at one address for
    // its whole life.
    Other(engine::net::LoopbackNetwork& net, const std::string& nick) {
        client = &world.engine().setService(
            std::make_unique<engine::net::NetClient>(world.engine(), engine::net::NetSettings{}, over(net)));
        client->setNickname(nick);
        world.load([this](engine::Scene& s) {
            chat = s.createObject("Chat")->addComponent<engine::net::NetworkView>(game::kChatViewId);
            listen();
            engine::GameObject* truck = s.createObject("CaminhaoOnline");
            s.createObject("FL", truck);
            s.createObject("pivot", truck);
            truck->addComponent<engine::net::NetworkView>();
            truck->addComponent<engine::net::PoseSync>()->parts = {"FL"};
            truck->setActive(false);
            client->registerTemplate("CaminhaoOnline", *truck);
        });
    }
    void listen() {
        using T = ArgumentType;
        // std::get throws when an argument holds another type, so the index read must agree with
        // the type list given to on.
        auto str = [](const std::vector<CallArgument>& a, size_t i) { return std::get<std::string>(a[i]); };
        // A line goes to the master first, which sends it on to all under the caller's callId;
        // other clients ignore the request. The receiver credits i.origin, the writer, since
        // i.sender of SendMsg is the relaying master.
        chat->on("sendChatMaster", {T::Bool, T::String, T::String}, [this, str](const CallInfo& i, const auto& a) {
            if (client->isMaster())
                chat->call("SendMsg", CallTarget::All, {i.sender.master, str(a, 1), i.sender.nickname}, i.callId);
        });
        chat->on("SendMsg", {T::Bool, T::String, T::String}, [this, str](const CallInfo& i, const auto& a) {
            lines.push_back(i.origin.nickname + ": " + str(a, 1));
        });
        chat->on("SendMsgConnectionMaster", {T::String}, [this](const CallInfo& i, const auto&) {
            if (client->isMaster()) chat->call("SendMsgConnectionAll", CallTarget::All, {i.sender.nickname}, i.callId);
        });
        chat->on("SendMsgConnectionAll", {T::String},
                 [this](const CallInfo& i, const auto&) { notices.push_back(i.origin.nickname); });
    }
    // Copies of the networked truck in this player's world.
    std::vector<engine::GameObject*> trucks() {
        std::vector<engine::GameObject*> out;
        // The template has a PoseSync too, but it was set inactive when registered, so activeSelf
        // separates it from real copies.
        for (auto* v : world.scene().findObjectsOfType<engine::net::PoseSync>())
            if (v->gameObject().activeSelf()) out.push_back(&v->gameObject());
        return out;
    }

    testing_support::TestWorld world;
    engine::net::NetClient* client = nullptr;
    engine::net::NetworkView* chat = nullptr;
    std::vector<std::string> lines, notices;
};

class LobbyWorld : public ::testing::Test {
protected:
    LobbyWorld() : server(net.server()) {
        client = &world.engine().setService(
            std::make_unique<engine::net::NetClient>(world.engine(), engine::net::NetSettings{}, over(net, &refuse)));
        game::loadBuiltInContent(world.engine(), testing_support::contentDir());
        world.load([this](engine::Scene& s) {
            lobby = game::buildLobbyScene(s);
            // What the wiring gives the truck system in the game scene, as fixtures.
            hud = s.createObject("HUDGame")->addComponent<game::HUDGame>();
            hud->loading = s.createObject("Loading");
            hud->loading->setActive(false);
            hud->VehicleControls = s.createObject("VehicleControls");
            hud->VehicleControls->setActive(false);
            hud->menuConcessionaria = s.createObject("MenuConcessionaria");
            camera = s.createObject("Camera")->addComponent<game::camera>();
            camera->setEnabled(false);
            menuCamera = s.createObject("MenuCamera")->addComponent<game::MenuCamera>();
            auto& truck = *lobby.selectTruck;
            truck.hud = hud;
            truck.camVehicle = camera;
            truck.menuCameraMovement = menuCamera;
            // Registered under the same name as the other players' template, so a truck one client
            // makes can be built from each world's own object.
            client->registerTemplate(lobby.truckTemplate->name(), *lobby.truckTemplate);
        });
    }

    game::Template& t() { return *game::Template::instance; }
    // Growing the vector moves only the pointers, so references returned earlier stay valid.
    Other& other(const std::string& nick) {
        others.push_back(std::make_unique<Other>(net, nick));
        return *others.back();
    }
    // Sixty-four frames make one second of network time, so the default is an eighth of a second.
    // The clients run before the server is pumped, so what they send can be handled in the same
    // frame, and an answer is seen in a later one.
    void frames(int n = 8) {
        for (int i = 0; i < n; ++i) {
            world.runFrames(1);
            for (auto& o : others) o->world.runFrames(1);
            server.pump(net.now());
            net.advance(1.0 / 64);
        }
    }
    void login(const std::string& nick = "Ana") {
        t().PlayerNameInput->setText(nick);
        lobby.connexion->OnLoginButtonClicked();
        frames();
    }
    // The default index 8 stands for ten places. The toggle is set on each call, so a private room
    // made earlier does not affect the next.
    void create(const std::string& name, int index = 8, bool isPrivate = false) {
        t().RoomNameInput->setText(name);
        t().MaxPlayersDropdown->setValue(index);
        t().PrivateRoomToggle->setIsOn(isPrivate);
        lobby.connexion->OnCreateRoomButtonClicked();
        frames();
    }
    // Each step waits for the answer to the one before: connected, then in the lobby, then in the
    // room. With creates false the room has to exist already.
    Other& otherIn(const std::string& nick, const std::string& room, bool creates) {
        Other& o = other(nick);
        o.client->connect();
        frames();
        o.client->joinLobby();
        frames();
        if (creates)
            o.client->createRoom(room, 10, true, true);
        else
            o.client->joinRoom(room);
        frames();
        // Announced on joining, as every player's chat does.
        o.chat->call("SendMsgConnectionMaster", CallTarget::Master, {nick});
        frames();
        return o;
    }
    std::string chatLog() { return t().ChatText->text(); }

    // Order matters here. The server is built from net, and the clients' factories keep references
    // to net and refuse, so these come before the worlds that own the clients; others, last in the
    // list, is destroyed first.
    engine::net::LoopbackNetwork net;
    engine::net::NetServer server;
    bool refuse = false;
    testing_support::TestWorld world;
    engine::net::NetClient* client = nullptr;
    game::LobbyScene lobby;
    game::HUDGame* hud = nullptr;
    game::camera* camera = nullptr;
    game::MenuCamera* menuCamera = nullptr;
    std::vector<std::unique_ptr<Other>> others;
};

}  // namespace lobby_test
