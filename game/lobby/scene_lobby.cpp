#include "game/lobby/scene_lobby.h"

#include "engine/assets/ContentLibrary.h"
#include "engine/assets/ModelBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/net/client/NetClient.h"
#include "engine/net/client/NetworkView.h"
#include "engine/net/client/PoseSync.h"
#include "engine/net/protocol/NetProtocol.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSetup.h"
#include "game/lobby/Connexion.h"
#include "game/lobby/InitializeRoomStats.h"
#include "game/lobby/ListPlayer.h"
#include "game/lobby/ListRoom.h"
#include "game/lobby/PlayerInRoomIcons.h"
#include "game/lobby/QuorvexStatus.h"
#include "game/lobby/SelectTruckSystem.h"
#include "game/lobby/TChat.h"
#include "game/lobby/Template.h"
#include "game/lobby/TimerNbrPlayers.h"
#include "game/presentation/SceneWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace colours = widgets::colours;

namespace {

constexpr const char* kBuiltInTruck = "CaminhaoPadrao";
constexpr const char* kOnlineTruck = "CaminhaoOnline";
constexpr int kSmileys = 6;
// No digits and no tag characters, so the smiley tags put in before them are never matched again.
const std::vector<std::string> kShortcuts = {":)", ":(", ":D", ";)", ":|", ":O"};
const Color kGreen(0.20f, 0.60f, 0.30f, 1);

std::shared_ptr<engine::Sprite> picture(engine::Scene& scene, const std::string& name) {
    auto* library = scene.engine().service<engine::ContentLibrary>();
    return library ? library->picture(name) : nullptr;
}

void onPress(engine::Button& button, engine::Object& target, std::function<void()> action) {
    button.onClick.addPersistentListener(target, std::move(action));
}

engine::Toggle* toggle(GameObject& parent, const std::string& name, Vec2 position, const std::string& caption) {
    GameObject* box = widgets::panel(parent, name, position, {48, 48}, Color::white());
    auto* mark = widgets::panel(*box, "Checkmark", {0, 0}, {30, 30}, kGreen)->getComponent<engine::Image>();
    auto* t = box->addComponent<engine::Toggle>();
    t->checkmark = mark;
    // The toggle shows its state by switching the mark's image, so the mark's object stays active.
    t->setIsOnWithoutNotify(false);
    widgets::label(*box, "Label", {130, 0}, {200, 48}, caption, 28, engine::TextAnchor::MiddleLeft);
    return t;
}

engine::Dropdown* dropdown(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* g = widgets::panel(parent, name, position, size, colours::button);
    auto* d = g->addComponent<engine::Dropdown>();
    d->captionText = widgets::label(*g, "Label", {0, 0}, size, "", 28);
    std::vector<std::string> options;
    for (int players = 2; players <= 10; ++players) options.push_back(std::to_string(players));
    d->addOptions(options);
    d->setValueWithoutNotify(0);
    d->refreshShownValue();
    return d;
}

// A plain holder of controls, placed like a panel but drawing nothing.
GameObject* group(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* g = widgets::panel(parent, name, position, size, Color(0, 0, 0, 0));
    g->getComponent<engine::Image>()->raycastTarget = false;
    return g;
}

// The login screen: the nickname input panel, and the loading panel shown while connecting.
void buildLogin(LobbyScene& out, GameObject& canvas) {
    Template& t = *out.templ;
    GameObject* login = widgets::panel(canvas, "LoginPanel", {0, 0}, {760, 420}, colours::panel);
    t.LoginPanel = login;
    GameObject* input = group(*login, "InputPanel", {0, 0}, {760, 420});
    t.InputPanel = input;
    widgets::label(*input, "Titulo", {0, 140}, {700, 60}, "Apelido", 36);
    t.PlayerNameInput = widgets::inputField(*input, "PlayerNameInput", {0, 40}, {560, 70}, "Apelido");
    t.PlayerNameInput->characterLimit = int(engine::net::maxNicknameChars);
    auto* loginButton = widgets::button(*input, "BtnLogin", {0, -100}, {320, 80}, "Entrar", colours::button);
    onPress(*loginButton, *out.connexion, [c = out.connexion] { c->OnLoginButtonClicked(); });
    GameObject* loading = widgets::panel(canvas, "LoadingPanel", {0, 0}, {760, 420}, colours::panel);
    widgets::label(*loading, "Texto", {0, 0}, {700, 80}, "Conectando...", 40);
    loading->setActive(false);
    t.LoadingPanel = loading;
}

// One room of the list: its name, count, ten places and join button.
GameObject* roomEntryTemplate(engine::Scene& scene, GameObject& parent) {
    GameObject* entry = widgets::panel(parent, "RoomListEntry", {0, 0}, {900, 110}, colours::card);
    auto* stats = entry->addComponent<InitializeRoomStats>();
    // Name and count on the left, the ten places between them and the join button, none over another.
    stats->TitleRoom = widgets::label(*entry, "TitleRoom", {-280, 25}, {320, 44}, "", 30, engine::TextAnchor::MiddleLeft);
    stats->Slogan = widgets::label(*entry, "Slogan", {-280, -25}, {320, 40}, "", 24, engine::TextAnchor::MiddleLeft);
    auto* icons = entry->addComponent<PlayerInRoomIcons>();
    stats->IconsPlayer = icons;
    GameObject* row = group(*entry, "IconsPlayer", {95, 0}, {420, 44});
    const auto empty = picture(scene, "seat_empty");
    for (int i = 0; i < 10; ++i)
        icons->IconPlayer.push_back(
            widgets::image(*row, "Icon" + std::to_string(i), {-189.0f + 42.0f * float(i), 0}, {38, 38}, empty));
    icons->imgMember2 = picture(scene, "seat_member");
    stats->BtnJoin = widgets::button(*entry, "BtnJoin", {380, 0}, {120, 70}, "Entrar", kGreen);
    entry->setActive(false);
    return entry;
}

// The create panel, opened by BtnCreatRoom: room name, private toggle, maximum players and create button.
void buildCreatePanel(LobbyScene& out, GameObject& list) {
    Template& t = *out.templ;
    GameObject* create = widgets::panel(list, "CreateRoomPanel", {560, 20}, {620, 520}, colours::card);
    widgets::label(*create, "Titulo", {0, 205}, {560, 50}, "Criar sala", 34);
    t.RoomNameInput = widgets::inputField(*create, "RoomNameInput", {0, 130}, {520, 64}, "Nome da sala (opcional)");
    t.RoomNameInput->characterLimit = int(engine::net::maxRoomNameChars);
    t.PrivateRoomToggle = toggle(*create, "PrivateRoomToggle", {-220, 50}, "Privada");
    widgets::label(*create, "RotuloMax", {-120, -30}, {240, 50}, "Máx. jogadores", 26, engine::TextAnchor::MiddleLeft);
    t.MaxPlayersDropdown = dropdown(*create, "MaxPlayersDropdown", {140, -30}, {200, 56});
    t.CreateRoomButton = widgets::button(*create, "CreateRoomButton", {-130, -170}, {240, 80}, "Criar", kGreen);
    widgets::bindShow(*widgets::button(*create, "BtnFechar", {130, -170}, {240, 80}, "Fechar", colours::remove),
                      *create, false);
    create->setActive(false);
    t.BtnCreatRoom = widgets::button(list, "BtnCreatRoom", {560, 330}, {300, 80}, "Criar sala", kGreen);
    t.BtnCreatRoom->setInteractable(false);
    widgets::bindShow(*t.BtnCreatRoom, *create, true);
}

// The room list screen: player count, refresh, the list with its empty note, join by code, create.
void buildRoomList(LobbyScene& out, GameObject& canvas) {
    Template& t = *out.templ;
    GameObject* list = group(canvas, "ListRoomPanel", {0, 0}, {1920, 1080});
    t.ListRoomPanel = list;
    widgets::label(*list, "RotuloJogadores", {-620, 330}, {360, 50}, "Jogadores online:", 30,
                   engine::TextAnchor::MiddleRight);
    t.NbrPlayers = widgets::label(*list, "NbrPlayers", {-380, 330}, {100, 50}, "00", 30, engine::TextAnchor::MiddleLeft);
    auto* refresh = widgets::button(*list, "BtnRefresh", {-120, 330}, {220, 70}, "Atualizar", colours::button);
    onPress(*refresh, *out.connexion, [c = out.connexion] { c->OnRefreshButtonClicked(); });
    GameObject* content = widgets::list(*list, "RoomListContent", {-330, -60}, {940, 640});
    out.listRoom->RoomListContent = content;
    t.ListRoomEmpty = &widgets::label(*list, "ListRoomEmpty", {-330, -30}, {900, 60}, "Nenhuma sala aberta", 32)
                           ->gameObject();
    out.listRoom->RoomListEntryPrefab = roomEntryTemplate(list->scene(), *list);
    t.JoinRoomCodeInput = widgets::inputField(*list, "JoinRoomCodeInput", {460, -300}, {420, 64}, "Código da sala");
    t.JoinRoomCodeInput->characterLimit = int(engine::net::maxRoomNameChars);
    t.JoinRoomButton = widgets::button(*list, "JoinRoomButton", {780, -300}, {200, 64}, "Entrar", colours::button);
    buildCreatePanel(out, *list);
    list->setActive(false);
}

// The chat: log in a scroll view, message input, send and smiley buttons, the smiley frame. The chat object
// carries the network view with the identity every player's scene gives it.
TChat* buildChat(engine::Scene& scene, GameObject& room) {
    GameObject* box = widgets::panel(room, "Chat", {300, -20}, {1100, 760}, colours::card);
    box->addComponent<engine::net::NetworkView>(kChatViewId);
    auto* chat = box->addComponent<TChat>();
    chat->ShortcutSmileys = kShortcuts;
    GameObject* view = widgets::panel(*box, "ScrollView", {0, 60}, {1060, 600}, Color(0, 0, 0, 0.3f));
    auto* scroll = view->addComponent<engine::ScrollRect>();
    chat->myScrollRect = scroll;
    auto* log = widgets::label(*view, "ChatText", {0, 0}, {1040, 600}, "", 28, engine::TextAnchor::LowerLeft);
    scroll->content = log->getComponent<engine::RectTransform>();
    for (int i = 0; i < kSmileys; ++i) log->sprites.push_back(picture(scene, "smiley" + std::to_string(i)));
    chat->TextChat = log;
    chat->TextSend = widgets::inputField(*box, "TextSend", {-160, -320}, {700, 70}, "Mensagem");
    chat->TextSend->characterLimit = int(engine::net::maxCallStringChars);
    auto* send = widgets::button(*box, "BtnEnviar", {320, -320}, {200, 70}, "Enviar", kGreen);
    onPress(*send, *chat, [chat] { chat->sendChatOfMasterViaBtn(); });
    auto* smileyButton = widgets::button(*box, "BtnSmiley", {480, -320}, {90, 70}, "", colours::button);
    widgets::image(smileyButton->gameObject(), "Imagem", {0, 0}, {56, 56}, picture(scene, "smiley0"))->raycastTarget =
        false;
    onPress(*smileyButton, *chat, [chat] { chat->ShowSmileys(); });
    GameObject* frame = widgets::panel(*box, "FrameSmiley", {330, -200}, {420, 90}, colours::panel);
    for (int i = 0; i < kSmileys; ++i) {
        auto* b = widgets::button(*frame, "Smiley" + std::to_string(i), {-175.0f + 70.0f * float(i), 0}, {62, 62}, "",
                                  Color(0, 0, 0, 0));
        widgets::image(b->gameObject(), "Imagem", {0, 0}, {56, 56}, picture(scene, "smiley" + std::to_string(i)))
            ->raycastTarget = false;
        onPress(*b, *chat, [chat, i] { chat->AddSmiley(i); });
    }
    frame->setActive(false);
    chat->FrameSmiley = frame;
    return chat;
}

// The room panel, on a canvas of its own outside the lobby canvas: title, players, chat, leave button, and a
// button back to the menus that keeps the player in the room (the main menu's lobby button brings it back).
void buildRoomPanel(LobbyScene& out, engine::Scene& scene) {
    Template& t = *out.templ;
    GameObject* canvas = widgets::canvas(scene, "CanvasSala", 21);
    GameObject* room = widgets::fullPanel(*canvas, "RoomPanel", Color(0.05f, 0.08f, 0.12f, 1));
    widgets::blockPointer(*room);
    out.roomPanel = room;
    t.RoomPanel = room;
    // Left of the advertisement strip, so the room's name (a private room's code) stays readable.
    t.TitleRoom = widgets::label(*room, "TitleRoom", {-680, 450}, {380, 70}, "", 40);
    auto* players = out.listPlayer;
    widgets::label(*room, "RotuloJogadores", {-640, 360}, {480, 50}, "Jogadores", 32);
    players->InsideRoomPanel = widgets::list(*room, "InsideRoomPanel", {-640, -20}, {480, 700});
    GameObject* entry = widgets::panel(*room, "PlayerListEntry", {0, 0}, {460, 60}, colours::card);
    widgets::label(*entry, "Nome", {0, 0}, {420, 56}, "", 28, engine::TextAnchor::MiddleLeft);
    entry->setActive(false);
    players->PlayerListEntryPrefab = entry;
    players->chat = out.chat = buildChat(scene, *room);
    t.ChatText = out.chat->TextChat;
    auto* leave = widgets::button(*room, "BtnSair", {-640, -450}, {300, 80}, "Sair da sala", colours::remove);
    onPress(*leave, *out.connexion, [c = out.connexion] { c->OnLeaveGameButtonClicked(); });
    // Under the chat, clear of the options button that stays in the top right corner over every screen.
    widgets::bindShow(*widgets::button(*room, "BtnMenu", {720, -460}, {260, 70}, "Menu", colours::button), *room,
                      false);
    room->setActive(false);
}

// The model's collision box, as rigging makes it: a box round the "Collider" mesh, which is not drawn, nor is the
// entry point's marker (nobody gets into this truck). Without the box the set-up fits its own round every mesh,
// the marker at ground level among them, and the truck rests on it with its wheels in the air.
void addCollisionBox(GameObject& truck) {
    auto hide = [](GameObject& g) {
        if (auto* renderer = g.getComponent<engine::MeshRenderer>()) renderer->setEnabled(false);
    };
    if (GameObject* shape = truck.find("Collider")) {
        shape->addComponent<engine::BoxCollider>()->fitToMesh();
        shape->setTag("Vehicle");
        hide(*shape);
    }
    if (GameObject* marker = truck.find("EnterExitPoint")) hide(*marker);
}

// The networked truck: the built-in truck model with the vehicle set up here, at scene build time, on its own
// wheels "FL", "FR", "RL" and "RR", so rigging has nothing to do (without the model, bare wheel objects stand in
// and the truck has no body to show). Every copy starts as another player's (input set-up off, body
// kinematic); SelectTruckSystem switches its own copy on. The root and the wheels are synchronised.
GameObject* buildTruckTemplate(engine::Scene& scene) {
    auto* library = scene.engine().service<engine::ContentLibrary>();
    const engine::ModelData* model = library ? library->model(kBuiltInTruck) : nullptr;
    GameObject* truck = model ? engine::ModelBuilder::build(scene, *model, kOnlineTruck) : scene.createObject(kOnlineTruck);
    truck->transform().setPosition({0, -200, 0});
    addCollisionBox(*truck);
    auto* setup = truck->addComponent<engine::VehicleSetup>();
    setup->addCamera = false;
    setup->addEnterExitPoints = false;
    auto* sync = truck->addComponent<engine::net::PoseSync>();
    const char* names[] = {"FL", "FR", "RL", "RR"};
    const engine::Vec3 places[] = {{-1.1f, 0.5f, 2.4f}, {1.1f, 0.5f, 2.4f}, {-1.1f, 0.5f, -2.4f}, {1.1f, 0.5f, -2.4f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* wheel = truck->find(names[i]);
        if (!wheel) {
            wheel = scene.createObject(names[i], truck);
            wheel->transform().setLocalPosition(places[i]);
        }
        setup->wheels.emplace_back(wheel);
        sync->parts.push_back(names[i]);
    }
    scene.createObject("pivot", truck)->transform().setLocalPosition({0, 2.5f, 0});
    if (engine::VehicleController* controller = setup->run()) controller->input().setAutoSetup(false);
    if (auto* body = truck->getComponent<engine::Rigidbody>()) body->setKinematic(true);
    truck->addComponent<engine::net::NetworkView>();
    truck->setActive(false);
    return truck;
}

}  // namespace

LobbyScene buildLobbyScene(engine::Scene& scene) {
    LobbyScene out;
    GameObject* system = scene.createObject("Multiplayer");
    out.templ = system->addComponent<Template>();
    out.connexion = system->addComponent<Connexion>();
    out.listRoom = system->addComponent<ListRoom>();
    out.listPlayer = system->addComponent<ListPlayer>();
    out.timer = system->addComponent<TimerNbrPlayers>();

    GameObject* canvas = out.canvasMultiplayer = widgets::canvas(scene, "canvasMultiplayer", 20);
    out.templ->canvasMultiplayer = canvas;
    GameObject* back = widgets::fullPanel(*canvas, "Fundo", Color(0.05f, 0.08f, 0.12f, 1));
    widgets::blockPointer(*back);
    // Under the back button: the advertisement strip covers the top centre.
    widgets::label(*canvas, "Titulo", {-800, 390}, {300, 50}, "Multiplayer", 36);
    out.status = system->addComponent<QuorvexStatus>();
    out.status->ConnectionStatusText = widgets::label(*canvas, "ConnectionStatusText", {-300, -490}, {1300, 50}, "",
                                                      26, engine::TextAnchor::MiddleLeft);
    out.connexion->status = out.status;
    buildLogin(out, *canvas);
    buildRoomList(out, *canvas);
    widgets::bindShow(*widgets::button(*canvas, "BtnVoltar", {-800, 470}, {220, 70}, "Voltar", colours::remove),
                      *canvas, false);
    canvas->setActive(false);
    buildRoomPanel(out, scene);

    out.truckTemplate = buildTruckTemplate(scene);
    GameObject* spawn = scene.createObject("SpawnOnlineTruck");
    spawn->transform().setPosition({0, 1, 0});
    out.selectTruck = system->addComponent<SelectTruckSystem>();
    out.selectTruck->vehicle = out.truckTemplate;
    out.selectTruck->spawnVehicle = spawn;

    GameObject* buttons = widgets::canvas(scene, "LobbyButtons", 0);
    out.btnMultiplayer = widgets::button(*buttons, "BtnMultiplayer", {-800, -360}, {300, 90}, "Multiplayer",
                                         colours::button);
    onPress(*out.btnMultiplayer, *out.templ, [t = out.templ] {
        auto* client = t->engine().service<engine::net::NetClient>();
        setShown(client && client->inRoom() ? t->RoomPanel : t->canvasMultiplayer, true);
    });
    out.btnOnlineTruck = widgets::button(*buttons, "BtnCaminhaoOnline", {0, -460}, {360, 80}, "Caminhão online",
                                         kGreen);
    onPress(*out.btnOnlineTruck, *out.selectTruck, [s = out.selectTruck] { s->SpawnOnlineTruckScene(); });
    return out;
}

std::vector<std::string> lobbyPictureNames() {
    std::vector<std::string> names = {"seat_empty", "seat_member"};
    for (int i = 0; i < kSmileys; ++i) names.push_back("smiley" + std::to_string(i));
    return names;
}

}  // namespace game
