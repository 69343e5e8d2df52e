/*
 * Builds the shell's interface into panels that already exist and gives the shell components the
 * widgets and pictures they work on. buildShellScene puts the components on one object, applies
 * the configuration, runs one builder per screen and then links the components to each other.
 * ShellScene carries the pointers from builder to builder and out to the caller. The order counts:
 * the wheel builder formats its prizes through the money component, and the main menu's prize
 * button needs the wheel's canvas, so the wheel is built before the menu. Pictures are fetched
 * once at the start and handed to the builders that show them.
 */
#include "game/shell/scene_shell.h"

#include "engine/assets/ContentLibrary.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/presentation/NewMapActivate.h"
#include "game/presentation/SceneWidgets.h"
#include "game/shell/AtivarMenu.h"
#include "game/shell/CarouselImagens.h"
#include "game/shell/Carregamento.h"
#include "game/shell/CreateProfile.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/LanguageText.h"
#include "game/shell/Languages.h"
#include "game/shell/Loading.h"
#include "game/shell/LoadingBar.h"
#include "game/shell/OpenBrowserURL.h"
#include "game/shell/PexloManager.h"
#include "game/shell/SpinWheel.h"
#include "game/shell/TranslatedWidgets.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using widgets::bindShow;
using widgets::Texts;
using widgets::translated;
using widgets::translatedButton;

namespace {
const Color buttonBlue{0.16f, 0.42f, 0.78f, 1};
const Color buttonGreen{0.18f, 0.62f, 0.32f, 1};
const Color buttonGrey{0.30f, 0.34f, 0.40f, 1};
const Color panelDark{0.06f, 0.09f, 0.14f, 0.97f};

// The grid has a fixed size, whatever number of cards it receives. Its width of 1100 has room for
// five cards of 180 (20 + 5 * 180 + 4 * 20 = 1000) or three of 320 (20 + 3 * 320 + 2 * 20 = 1020).
GameObject* grid(GameObject& parent, const std::string& name, Vec2 cell) {
    GameObject* g = parent.scene().createObject(name, &parent);
    g->addComponent<engine::RectTransform>()->place({0, -30}, {1100, 500});
    auto* layout = g->addComponent<engine::LayoutGroup>();
    layout->axis = engine::LayoutGroup::Axis::Grid;
    layout->cellSize = cell;
    layout->spacing = 20;
    layout->paddingLeft = layout->paddingTop = 20;
    layout->fitContent = false;
    return g;
}

// A card template: a button on the root and the picture at `iconPath` ("IconProfile" or "MaskTruck/IconTruck").
GameObject* cardTemplate(GameObject& templates, const std::string& name, Vec2 size, bool masked) {
    // The sizes nest inwards from the card: a masked card of 320 by 170 gets a mask of 304 by 154
    // and a picture of 296 by 146. The pictures and the mask take no raycasts, so a click anywhere
    // on the card reaches the button on its root.
    auto* card = widgets::button(templates, name, {0, 0}, size, "", Color(1, 1, 1, 0.15f));
    GameObject& root = card->gameObject();
    if (masked) {
        GameObject* mask = widgets::panel(root, "MaskTruck", {0, 0}, size - Vec2{16, 16}, Color(1, 1, 1, 0.9f));
        mask->getComponent<engine::Image>()->raycastTarget = false;
        widgets::image(*mask, "IconTruck", {0, 0}, size - Vec2{24, 24})->raycastTarget = false;
    } else {
        widgets::image(root, "IconProfile", {0, 0}, size - Vec2{16, 16})->raycastTarget = false;
    }
    return &root;
}

// A picker panel: title, a grid the cards go into, and a close button.
GameObject* cardMenu(GameObject& parent, const std::string& name, const Texts& title, Vec2 cell,
                     GameObject*& container) {
    // Hands back two objects: the whole menu as the result, to be shown and hidden, and the inner
    // grid through `container`, to be filled with cards.
    GameObject* menu = widgets::panel(parent, name, {0, 0}, {1200, 700}, panelDark);
    widgets::blockPointer(*menu);
    translated(*menu, "Titulo", {0, 300}, {1100, 70}, title, 40);
    container = grid(*menu, "Cards", cell);
    // With false the button hides the menu; buildPickers binds the opening buttons with the same
    // helper and true.
    bindShow(*translatedButton(*menu, "Fechar", {0, -300}, {260, 70}, {"Fechar", "Close", "Cerrar"}, buttonGrey),
             *menu, false);
    menu->setActive(false);
    return menu;
}

// contentPictures fills this struct by position. The lists share one type and so do the single
// pictures, so the compiler would accept a changed order here and the pictures would silently
// trade places.
struct Pictures {
    std::vector<std::shared_ptr<engine::Sprite>> roads, flags, avatars, logos, trucks;
    std::shared_ptr<engine::Sprite> wheel, pointer, dot, blankAvatar, blankLogo, blankTruck;
};

// Numbers start at 0: numbered("truck", 3) gives truck0, truck1 and truck2.
std::vector<std::string> numbered(const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

// The shell's pictures by their content file names (flags in the order Portuguese, English, Spanish).
struct PictureNames {
    // Other builders index these lists directly. The loading screen takes roads 0, 2 and 4, so
    // fewer than five road names would read past the end of the list.
    std::vector<std::string> roads = numbered("road", 5), avatars = numbered("avatar", 4), logos = numbered("logo", 4),
                             trucks = numbered("truck", 3);
    std::vector<std::string> flags = {"flag_pt", "flag_en", "flag_es"};
    // Only shellPictureNames reads this list; contentPictures asks for the same six names one by
    // one. A new single picture has to be entered in both places.
    std::vector<std::string> single = {"wheel", "pointer", "dot", "blank_avatar", "blank_logo", "blank_truck"};
};

// A picture the content folder lacked stays empty (its load was logged).
Pictures contentPictures(const engine::ContentLibrary* library) {
    // Without a content library every lookup gives null, and the scene is still built, only
    // without pictures.
    auto get = [library](const std::string& name) { return library ? library->picture(name) : nullptr; };
    auto all = [&](const std::vector<std::string>& names) {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        // A missing picture is stored as an empty entry instead of being skipped, so the positions
        // hold: if avatar1 is absent, avatar2 is still at index 2.
        for (const auto& n : names) out.push_back(get(n));
        return out;
    };
    const PictureNames names;
    // The values must stand in the order in which Pictures declares its members.
    return {all(names.roads), all(names.flags), all(names.avatars), all(names.logos), all(names.trucks),
            get("wheel"), get("pointer"), get("dot"), get("blank_avatar"), get("blank_logo"), get("blank_truck")};
}

void buildLoading(ShellScene& s, GameObject& loading, const Pictures& pictures) {
    // Created with no size of its own, because the stretch that follows fits it to the loading
    // panel.
    s.carregamento->image = widgets::image(loading, "Imagem", {0, 0}, {0, 0});
    s.carregamento->image->getComponent<engine::RectTransform>()->stretch();
    s.carregamento->image->preserveAspect = false;
    // The first, third and fifth road scenes: 5 seconds each for the first two, the last as the screen closes.
    s.carregamento->imagens = {pictures.roads[0], pictures.roads[2], pictures.roads[4]};
    loading.addComponent<Loading>();
    translated(loading, "Carregando", {0, -380}, {800, 60}, {"Carregando...", "Loading...", "Cargando..."}, 40);
    widgets::panel(loading, "FundoBarra", {0, -450}, {1200, 28}, Color(0, 0, 0, 0.6f));
    // The bar has the same place and size as its dark background. Being a horizontally filled
    // image it shows only the filled share of its width, so at 0 just the background is seen until
    // LoadingBar, which gets the pointer below, raises it.
    auto* bar = widgets::image(loading, "Barra", {0, -450}, {1200, 28});
    bar->color = Color(1.0f, 0.92156863f, 0.015686275f, 1);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->setFillAmount(0);
    s.loadingBar->bar = bar;
}

// One index ties everything together here: position i selects the name, the flag and the button,
// so `names` must keep the order of pictures.flags, which is Portuguese, English, Spanish.
void buildLanguageMenu(ShellScene& s, GameObject& menu, const Pictures& pictures) {
    Languages& l = *s.languages;
    translated(menu, "Titulo", {0, 150}, {860, 70}, {"Escolha o idioma", "Choose your language", "Elige el idioma"},
               40);
    // Each language is written in its own words and put in a plain label, not a translated one, so
    // players can find theirs whatever language is showing.
    const char* names[] = {"Português", "English", "Español"};
    engine::Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        // The three buttons stand at x -280, 0 and 280.
        buttons[i] = widgets::button(menu, std::string("Btn") + names[i], {-280.0f + 280.0f * i, -40}, {240, 220},
                                     "", buttonGrey);
        widgets::image(buttons[i]->gameObject(), "Bandeira", {0, 30}, {180, 120}, pictures.flags[size_t(i)])
            ->raycastTarget = false;
        widgets::label(buttons[i]->gameObject(), "Nome", {0, -70}, {220, 50}, names[i], 30);
    }
    l.btnPortugues = buttons[0];
    l.btnEnglish = buttons[1];
    l.btnSpanish = buttons[2];
    // This list runs the other way round from the buttons: Spanish, English, Portuguese. An index
    // into spriteLanguages is therefore not an index into pictures.flags.
    l.spriteLanguages = {pictures.flags[2], pictures.flags[1], pictures.flags[0]};
}

// Fills the main menu panel. The profile widgets are appended to lists, not assigned, because the
// creation panel later adds its own pictures to the same lists; for the three picture lists, the
// entry added here comes first.
void buildMainMenu(ShellScene& s, const PresentationScene& r, const Pictures& pictures) {
    GameObject& menu = *r.menuPrincipal;
    CreateProfile& p = *s.profile;
    translated(menu, "Titulo", {0, 362}, {900, 56}, {"Menu principal", "Main menu", "Menú principal"}, 40);

    // The player's card, top left.
    GameObject* card = widgets::panel(menu, "Perfil", {-700, 390}, {480, 260}, Color(0, 0, 0, 0.35f));
    p.profileImage.push_back(widgets::image(*card, "FotoPerfil", {-160, 50}, {130, 130}, pictures.blankAvatar));
    p.enterpriseImage.push_back(widgets::image(*card, "FotoEmpresa", {-160, -75}, {100, 100}, pictures.blankLogo));
    p.profileNameText.push_back(widgets::label(*card, "Nome", {60, 80}, {300, 50}, "", 32,
                                               engine::TextAnchor::MiddleLeft));
    p.nameEnterpriseText.push_back(widgets::label(*card, "Empresa", {60, 20}, {300, 50}, "", 28,
                                                  engine::TextAnchor::MiddleLeft));
    p.levelText.push_back(widgets::label(*card, "Nivel", {60, -40}, {300, 50}, "Level 0", 28,
                                         engine::TextAnchor::MiddleLeft));
    p.truckImage.push_back(widgets::image(*card, "CaminhaoInicial", {110, -95}, {160, 70}, pictures.blankTruck));

    s.dinheiro->dinheiroTXT.push_back(widgets::label(menu, "Dinheiro", {700, 440}, {440, 70}, "", 44,
                                                     engine::TextAnchor::MiddleRight, Color(0.5f, 1, 0.5f, 1)));

    // Carousel: five road scenes with their dots.
    s.carousel->image = widgets::image(menu, "Carrossel", {0, 60}, {960, 540});
    s.carousel->image->preserveAspect = false;
    // The carousel gets all the road pictures, whereas the loading screen uses only three of them.
    s.carousel->imagens = pictures.roads;
    // One dot for each page. With five pages they stand at x -100, -50, 0, 50 and 100, centred on
    // the picture and just below its lower edge at y -210 (60 - 540 / 2).
    for (int i = 0; i < CarouselImagens::pages; ++i)
        s.carousel->imagePage.push_back(
            widgets::image(menu, "Pagina" + std::to_string(i), {-100.0f + 50.0f * i, -240}, {28, 28}, pictures.dot));

    // Menu buttons.
    auto* roleta = translatedButton(menu, "BtnRoleta", {-480, -360}, {300, 90}, {"Roleta", "Prize wheel",
                                    "Ruleta"}, buttonGreen);
    // Dereferences wheelPanel, so buildWheel must already have run.
    bindShow(*roleta, *s.wheelPanel, true);
    // The language button's own picture is the current language's flag.
    auto* idioma = widgets::button(menu, "BtnIdioma", {-160, -345}, {120, 80}, "", Color::white());
    // The caption is a label of the menu below the button and not a child of it, which leaves the
    // button's face free for the flag.
    translated(menu, "RotuloIdioma", {-160, -410}, {300, 40}, {"Idioma", "Language", "Idioma"}, 26);
    s.languages->btnLanguages = idioma;
    s.links->openWebSite.push_back(translatedButton(menu, "BtnSiteMods", {160, -360}, {300, 90}, {"Site de mods",
                                                    "Mod site", "Sitio de mods"}, buttonBlue));
    auto* ajuda = translatedButton(menu, "BtnAjuda", {480, -360}, {300, 90}, {"Ajuda", "Help", "Ayuda"}, buttonBlue);

    // The help panel, shown and hidden by its button.
    GameObject* help = widgets::panel(menu, "Ajuda", {480, -130}, {560, 300}, panelDark);
    translated(*help, "Texto", {0, 70}, {520, 120}, {"Aprenda a instalar mods no vídeo tutorial.",
               "Learn how to install mods in the video tutorial.", "Aprende a instalar mods en el video tutorial."},
               28);
    s.links->videoTutorial.push_back(translatedButton(*help, "BtnVideo", {0, -70}, {360, 80}, {"Vídeo tutorial",
                                                      "Video tutorial", "Video tutorial"}, buttonBlue));
    // Hidden only after its contents are built; the help button is given the panel on the next
    // line.
    help->setActive(false);
    ajuda->gameObject().addComponent<AtivarMenu>()->menu = help;
}

// The three picture menus with the buttons that open them, the device picture buttons and the create button.
void buildPickers(CreateProfile& p, GameObject& panel) {
    // cardMenu hands each grid back through a plain pointer reference, so the grids land in locals
    // first and are copied into the component afterwards.
    GameObject* profileCards = nullptr;
    GameObject* enterpriseCards = nullptr;
    GameObject* truckCards = nullptr;
    // The menus are made before the buttons because `pick` needs them as targets. That places them
    // ahead of the buttons among the panel's children, which is why the loop at the end sets their
    // parent again.
    p.menuSelect = cardMenu(panel, "MenuSelectProfile", {"Escolha uma foto", "Pick a picture", "Elige una foto"},
                            {180, 180}, profileCards);
    p.menuEnterprise = cardMenu(panel, "MenuSelectEnterprise", {"Escolha um logo", "Pick a logo", "Elige un logo"},
                                {180, 180}, enterpriseCards);
    p.menuTruck = cardMenu(panel, "MenuSelectTruck", {"Escolha seu caminhão", "Pick your truck", "Elige tu camión"},
                           {320, 170}, truckCards);
    // Mind the similar names: menuSelect, menuEnterprise and menuTruck are the panels that open
    // and close, while these three are the grids inside them that hold the cards.
    p.menuSelectProfile = profileCards;
    p.menuSelectEnterprise = enterpriseCards;
    p.menuSelectTruck = truckCards;

    // The buttons line up with the column headings of the creation panel. The pair at -700 and
    // -420 is centred on the column at -560, the pair at -140 and 140 on the one at 0, and the
    // truck's single button stands at 560.
    auto pick = [&](float x, GameObject& menu, const Texts& caption) {
        bindShow(*translatedButton(panel, "BtnEscolher", {x, -215}, {260, 70}, caption, buttonGrey), menu, true);
    };
    pick(-700, *p.menuSelect.get(), {"Escolher", "Choose", "Elegir"});
    pick(-140, *p.menuEnterprise.get(), {"Escolher", "Choose", "Elegir"});
    pick(560, *p.menuTruck.get(), {"Escolher", "Choose", "Elegir"});
    // Only the profile picture and the company logo can come from the device; the truck has no
    // such button.
    p.btnProfileImage = translatedButton(panel, "BtnFotoDispositivo", {-420, -215}, {260, 70}, {"Da galeria",
                                         "From device", "De la galería"}, buttonBlue);
    p.btnEnterpriseImage = translatedButton(panel, "BtnLogoDispositivo", {140, -215}, {260, 70}, {"Da galeria",
                                            "From device", "De la galería"}, buttonBlue);
    p.btnCreateProfile = translatedButton(panel, "BtnCriar", {0, -390}, {420, 100}, {"Criar perfil",
                                          "Create profile", "Crear perfil"}, buttonGreen);
    // The card menus lie over the rest of the panel.
    for (GameObject* menu : {p.menuSelect.get(), p.menuEnterprise.get(), p.menuTruck.get()}) menu->setParent(&panel);

}

// The inactive card templates the picture menus are filled from, and the pictures they offer.
void buildCardTemplates(CreateProfile& p, GameObject& panel, const Pictures& pictures) {
    // The holder is switched off and not the templates themselves. They stay out of sight here,
    // while a copy placed under an active parent does not have to be switched on first.
    GameObject* templates = panel.scene().createObject("Modelos", &panel);
    templates->addComponent<engine::RectTransform>();
    templates->setActive(false);
    p.cardProfile = cardTemplate(*templates, "CardProfile", {180, 180}, false);
    // The company card uses the masked layout too, so its picture is found at
    // "MaskTruck/IconTruck" despite the name.
    p.cardEnterprise = cardTemplate(*templates, "CardEnterprise", {180, 180}, true);
    p.cardTruck = cardTemplate(*templates, "CardTruck", {320, 170}, true);
    p.profiles = pictures.avatars;
    p.enterprise = pictures.logos;
    // There are three truck pictures and three indices below; the two lists belong together and
    // must grow together.
    p.trucks = pictures.trucks;
    // Each starter-truck card stands for the catalogue entry of the same position.
    p.IndexTrucks = {0, 1, 2};
}

// Fills the creation panel from top to bottom: title, the two name fields, three picture columns,
// then the pickers and the card templates. It runs after buildMainMenu, so the preview pictures
// appended here come second in the profile's lists.
void buildProfileCreation(ShellScene& s, const PresentationScene& r, const Pictures& pictures) {
    GameObject& panel = *r.createProfile;
    CreateProfile& p = *s.profile;
    // Below the top banner, which stays until the profile is created.
    translated(panel, "Titulo", {0, 340}, {900, 70}, {"Criar perfil", "Create profile", "Crear perfil"}, 48);

    translated(panel, "RotuloNome", {-420, 250}, {500, 50}, {"Seu nome", "Your name", "Tu nombre"}, 30);
    p.inputNameProfile =
        widgets::translatedInputField(panel, "InputNome", {-420, 185}, {520, 80}, {"Motorista", "Driver", "Conductor"});
    translated(panel, "RotuloEmpresa", {420, 250}, {500, 50}, {"Nome da empresa", "Company name",
               "Nombre de la empresa"}, 30);
    p.inputNameEnterprise = widgets::translatedInputField(panel, "InputEmpresa", {420, 185}, {520, 80},
                                                          {"Transportes", "Transport", "Transportes"});

    // Keeps a column's position next to its heading. The preview pictures below repeat the same
    // three x values, so moving a column means changing both, and the buttons in buildPickers as
    // well.
    struct Column {
        float x;
        Texts title;
    };
    const Column columns[] = {{-560, {"Foto do perfil", "Profile picture", "Foto de perfil"}},
                              {0, {"Logo da empresa", "Company logo", "Logo de la empresa"}},
                              {560, {"Caminhão inicial", "Starter truck", "Camión inicial"}}};
    for (const Column& c : columns) translated(panel, "Rotulo", {c.x, 75}, {480, 50}, c.title, 30);
    p.profileImage.push_back(widgets::image(panel, "FotoPerfil", {-560, -60}, {200, 200}, pictures.blankAvatar));
    p.enterpriseImage.push_back(widgets::image(panel, "FotoEmpresa", {0, -60}, {200, 200}, pictures.blankLogo));
    p.truckImage.push_back(widgets::image(panel, "FotoCaminhao", {560, -60}, {320, 160}, pictures.blankTruck));

    buildPickers(p, panel);
    buildCardTemplates(p, panel, pictures);
}

// Builds the prize wheel on a canvas of its own. The SpinWheel component sits on the shell object
// and not on this canvas, so hiding the canvas does not deactivate it.
void buildWheel(ShellScene& s, engine::Scene& scene, const Pictures& pictures) {
    GameObject* canvas = widgets::canvas(scene, "CanvasRoleta", 20);
    GameObject* panel = widgets::fullPanel(*canvas, "Roleta", Color(0, 0, 0, 0.8f));
    // The whole canvas is stored, not the panel inside it: the menu button shows it and the close
    // button hides it.
    s.wheelPanel = canvas;
    SpinWheel& w = *s.wheel;
    translated(*panel, "Titulo", {0, 470}, {900, 80}, {"Roleta de prêmios", "Prize wheel", "Ruleta de premios"}, 52);
    w.wheelImage = widgets::image(*panel, "ImagemRoleta", {0, 20}, {640, 640}, pictures.wheel);
    w.wheelImage->raycastTarget = false;
    widgets::image(*panel, "Ponteiro", {0, 360}, {70, 70}, pictures.pointer)->raycastTarget = false;
    // Prizes by slot, clockwise from the pointer as the picture's slices are.
    w.premiosDinheiro = {500, 1000, 2000, 5000, 750, 1500, 3000, 10000};
    // Must equal the number of prizes above and of slices in the picture. Eight slots make slices
    // of 45 degrees each.
    w.totalSlots = 8;
    w.angleOffset = 0;
    // The legend is composed once from the prize list, with a separator before each amount but the
    // first. Prizes changed after this point would not appear in it.
    std::string legend;
    for (size_t i = 0; i < w.premiosDinheiro.size(); ++i)
        legend += (i ? "  ·  " : "") + s.dinheiro->brl.currency(w.premiosDinheiro[i]);
    widgets::label(*panel, "Premios", {0, -340}, {1800, 50}, legend, 28);
    w.spinButton = translatedButton(*panel, "BtnGirar", {-180, -440}, {320, 100}, {"Girar", "Spin", "Girar"},
                                    buttonGreen);
    bindShow(*translatedButton(*panel, "BtnFechar", {180, -440}, {320, 100}, {"Fechar", "Close", "Cerrar"},
                               buttonGrey),
             *canvas, false);
    // Starts hidden; the menu's prize button opens it.
    canvas->setActive(false);
}

// Builds the notice, hidden, on its own canvas and keeps that canvas in the record.
// buildShellScene passes it on to PexloManager, so this must run before the components are linked.
void buildNotice(ShellScene& s, engine::Scene& scene) {
    GameObject* canvas = widgets::canvas(scene, "CanvasErroMensagem", 60);
    GameObject* panel = widgets::panel(*canvas, "ErroMensagem", {0, 0}, {900, 360}, panelDark);
    widgets::blockPointer(*panel);
    translated(*panel, "Texto", {0, 60}, {820, 160}, {"Nenhum anúncio disponível agora. Tente de novo mais tarde.",
               "No advertisement available right now. Please try again later.",
               "No hay anuncios disponibles ahora. Inténtalo más tarde."}, 34);
    bindShow(*translatedButton(*panel, "BtnOk", {0, -110}, {260, 80}, {"OK", "OK", "OK"}, buttonBlue), *canvas, false);
    canvas->setActive(false);
    s.erroMensagem = canvas;
}

// Copies the configuration into components that must already exist, since each pointer is used
// without a test. All three advertisement sets are copied whatever the edition flags say; no
// choice between them is made here.
void applyConfig(ShellScene& s, const ShellConfig& c) {
    s.dinheiro->chave = c.chaveDinheiro;
    s.links->website = c.website;
    s.links->videoMods = c.videoMods;
    PexloManager& ads = *s.pexlo;
    ads.quindaraLite = c.quindaraLite;
    ads.halven = c.halvenEdition;
    ads.ad = c.adTester;
    ads.bannerPadrao = c.offline.banner;
    ads.intersticialPadrao = c.offline.interstitial;
    ads.premiadoPadrao = c.offline.rewarded;
    ads.BannerZOLVLite = c.lite.banner;
    ads.intersticialZOLVtruckLite = c.lite.interstitial;
    ads.premiadoZOLVLite = c.lite.rewarded;
    ads.bannerHalven = c.halven.banner;
    ads.intersticialHalven = c.halven.interstitial;
    ads.premiadoHalven = c.halven.rewarded;
}
}  // namespace

// Returns 25 names: 5 roads, 3 flags, 4 avatars, 4 logos, 3 trucks and the 6 single pictures, in
// that order.
std::vector<std::string> shellPictureNames() {
    const PictureNames names;
    std::vector<std::string> out;
    for (const auto* list : {&names.roads, &names.flags, &names.avatars, &names.logos, &names.trucks, &names.single})
        out.insert(out.end(), list->begin(), list->end());
    return out;
}

ShellScene buildShellScene(engine::Scene& scene, const PresentationScene& r, const ShellConfig& config) {
    ShellScene s;
    s.chavePix = config.chavePix;
    // The service may be absent; contentPictures accepts a null library.
    const Pictures pictures = contentPictures(scene.engine().service<engine::ContentLibrary>());
    s.shell = scene.createObject("GameShell");
    s.languages = s.shell->addComponent<Languages>();
    s.dinheiro = s.shell->addComponent<Dinheiro>();
    s.pexlo = s.shell->addComponent<PexloManager>();
    s.profile = s.shell->addComponent<CreateProfile>();
    s.wheel = s.shell->addComponent<SpinWheel>();
    s.carregamento = s.shell->addComponent<Carregamento>();
    s.carousel = s.shell->addComponent<CarouselImagens>();
    s.loadingBar = s.shell->addComponent<LoadingBar>();
    s.links = s.shell->addComponent<OpenBrowserURL>();
    // Comes straight after the components are created, because it writes into them.
    applyConfig(s, config);

    // The wheel has to come before the main menu, which binds a button to its canvas. The main
    // menu in turn comes before profile creation, which settles the order of the shared picture
    // lists.
    buildWheel(s, scene, pictures);
    buildNotice(s, scene);
    buildLoading(s, *r.loading, pictures);
    buildLanguageMenu(s, *r.languageMenu, pictures);
    buildMainMenu(s, r, pictures);
    buildProfileCreation(s, r, pictures);

    // These links copy pointers, so they wait until the components and the notice exist; linked
    // earlier, erroMensagem would still be null.
    s.carregamento->profile = s.profile;
    s.pexlo->roleta = s.wheel;
    s.pexlo->erroMensagem = s.erroMensagem;
    s.wheel->pexlo = s.pexlo;
    s.wheel->dinheiro = s.dinheiro;
    return s;
}

}  // namespace game
