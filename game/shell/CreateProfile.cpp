/*
 * Keeps the player's profile in step between the settings store, two picture files and the widgets
 * that show it. At start the scene's own pictures are remembered, the stored profile is loaded
 * over them and the pick cards are built from templates. A card pick or a picked file updates the
 * widgets and is stored at once, while the names wait for saveProfile, which writes them and then
 * loads everything back to refresh the labels. Creating a profile also starts the first drive. A
 * reset clears the stored values, the fields and the widgets.
 */
#include "game/shell/CreateProfile.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/image/Texture.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/SettingsStore.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/NewMapActivate.h"
#include "game/shell/SettingsSave.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

namespace {
constexpr const char* keyName = "NameProfile";
constexpr const char* keyEnterprise = "NameEnterprise";
constexpr const char* keyLevel = "Nivel";
constexpr const char* keyCreated = "ProfileCreate";
constexpr const char* keyProfileImage = "ProfileImageIndex";
constexpr const char* keyEnterpriseImage = "EnterpriseImageIndex";
// Position of the picked card in the trucks list; the key below holds the catalogue index that
// IndexTrucks gives for that card.
constexpr const char* keyTruckImage = "TruckImageIndex";
constexpr const char* keyTruckReal = "TruckRealIndex";
constexpr const char* profileFile = "profile.png";
constexpr const char* enterpriseFile = "enterprise.png";

// A null sprite is handed on as well: clearPictures uses that to blank the widgets.
void showSprite(const CreateProfile::ImageList& widgets, const std::shared_ptr<engine::Sprite>& sprite) {
    for (auto& w : widgets)
        if (w) w->setSprite(sprite);
}

void showText(const CreateProfile::TextList& labels, const std::string& text) {
    for (auto& l : labels)
        if (l) l->setText(text);
}

// Names typed by the player are shown as written, never read as markup.
void showName(const CreateProfile::TextList& labels, const std::string& name) {
    for (auto& l : labels)
        if (l) l->setPlainText(name);
}

// The picture in the given bytes as a sprite, or nullptr when they do not decode.
std::shared_ptr<engine::Sprite> decodeSprite(const engine::Bytes& bytes, const std::string& name) {
    auto texture = engine::Texture::decode(bytes, name);
    if (!texture) {
        engine::Log::warning("Imagem inválida ", name, ": ", texture.error());
        return nullptr;
    }
    return engine::Sprite::create(*texture);
}
}  // namespace

// Judges the name alone, so "Photo.JPG" passes whatever it contains; onPicked still has to decode
// the bytes.
bool CreateProfile::isPictureFile(const std::string& path) {
    const std::string ext = engine::Files::toLower(engine::Files::extension(path));
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

void CreateProfile::start() {
    if (btnProfileImage) btnProfileImage->onClick.addListener(*this, [this] { SearchImage(ImageType::Profile); });
    if (btnEnterpriseImage) btnEnterpriseImage->onClick.addListener(*this, [this] { SearchImage(ImageType::Enterprise); });
    if (btnCreateProfile) btnCreateProfile->onClick.addListener(*this, [this] { createProfileFunction(); });
    // Must come before loadProfile, which replaces the widgets' sprites; taken later, a reset
    // would bring back the player's pictures instead of the scene's.
    rememberScenePictures();
    loadProfile();
    // loadProfile reads the level but does not draw it.
    showLevel();
    buildCards(profiles, cardProfile, menuSelectProfile, "IconProfile", &CreateProfile::selecionarImagem);
    // Only the truck cards are kept, because checkTruckCards has to show and hide them later.
    truckCards_ = buildCards(trucks, cardTruck, menuSelectTruck, "MaskTruck/IconTruck", &CreateProfile::selecionarCaminhao);
    buildCards(enterprise, cardEnterprise, menuSelectEnterprise, "MaskTruck/IconTruck",
               &CreateProfile::selecionarEnterprise);
}

void CreateProfile::update() {
    auto& input = engine().input();
    // Development key; quiet while the player types a name.
    if (!input.textFieldFocused() && input.getKeyDown(engine::Key::Y)) ResetProfile();
    // Looks at the whole hierarchy, so opening a parent of the menu counts as opening it.
    // Comparing with the last frame runs the check once per opening, against the catalogue as it
    // is at that moment.
    const bool shown = menuTruck && menuTruck->activeInHierarchy();
    if (shown && !truckMenuShown_) checkTruckCards();
    truckMenuShown_ = shown;
}

void CreateProfile::checkTruckCards() {
    // Without a catalogue to compare with, the cards stay as they are.
    if (!selecao || !selecao->mod) return;
    const size_t catalogue = selecao->mod->listVehicles.size();
    for (size_t i = 0; i < truckCards_.size(); ++i) {
        if (!truckCards_[i]) continue;
        // With IndexTrucks {0, 3, 7} and 5 trucks in the catalogue, card 2 is hidden because 7 is
        // past the last index, 4. A card with no entry in IndexTrucks is not counted as missing
        // here; it stays visible and selecionarCaminhao refuses its pick.
        const bool missing = i < IndexTrucks.size() && (IndexTrucks[i] < 0 || size_t(IndexTrucks[i]) >= catalogue);
        if (missing) {
            engine::Log::warning("CreateProfile: the truck card ", i, " (", truckCards_[i]->name(),
                                 ") stands for catalogue index ", IndexTrucks[i], ", past the ", catalogue,
                                 " trucks of the catalogue; the card is hidden");
        }
        // Set both ways, so a card hidden at one opening returns once the catalogue has grown
        // enough to cover it.
        truckCards_[i]->setActive(!missing);
    }
}

// Makes one copy of the template card per picture, puts the picture on the child at iconPath and
// links the button to the given pick method. A copy lacking the icon or the button is still kept,
// so the result's positions match those in pictures, which checkTruckCards needs to pair cards
// with IndexTrucks.
std::vector<engine::Ref<engine::GameObject>> CreateProfile::buildCards(const SpriteList& pictures,
                                                                       const engine::Ref<engine::GameObject>& card,
                                                                       const engine::Ref<engine::GameObject>& parent,
                                                                       const char* iconPath,
                                                                       void (CreateProfile::*pick)(int)) {
    std::vector<engine::Ref<engine::GameObject>> cards;
    if (!card) return cards;
    for (size_t i = 0; i < pictures.size(); ++i) {
        engine::GameObject* copy = scene().instantiate(*card, parent.get());
        // A template left inactive in the scene still gives visible cards.
        copy->setActive(true);
        cards.emplace_back(copy);
        if (auto* icon = copy->findPath(iconPath))
            if (auto* image = icon->getComponent<engine::Image>()) image->setSprite(pictures[i]);
        if (auto* button = copy->getComponent<engine::Button>()) {
            // Captured by value, so each button keeps its own position: the third card calls
            // pick(2).
            const int index = static_cast<int>(i);
            button->onClick.addListener(*this, [this, pick, index] { (this->*pick)(index); });
        }
    }
    return cards;
}

void CreateProfile::rememberScenePictures() {
    scenePictures_.clear();
    for (const ImageList* list : {&profileImage, &enterpriseImage, &truckImage})
        for (auto& w : *list)
            if (w) scenePictures_.emplace_back(w, w->sprite());
}

// Blanks every widget first, then puts back what the scene had; a widget that was not recorded at
// start therefore ends up blank rather than with the old profile's picture.
void CreateProfile::clearPictures() {
    for (const ImageList* list : {&profileImage, &enterpriseImage, &truckImage}) showSprite(*list, nullptr);
    for (auto& [widget, picture] : scenePictures_)
        if (widget) widget->setSprite(picture);
}

void CreateProfile::showLevel() { showText(levelText, "Level " + std::to_string(level)); }

// Also runs at the end of saveProfile, so it must be repeatable: it overwrites the fields and
// texts from the store each time. Without a store nothing changes.
void CreateProfile::loadProfile() {
    auto* store = engine().service<engine::SettingsStore>();
    auto* data = engine().service<engine::DataFolder>();
    if (!store) return;
    const std::string name = store->getString(keyName, "");
    const std::string company = store->getString(keyEnterprise, "");
    if (inputNameProfile) inputNameProfile->setText(name);
    if (inputNameEnterprise) inputNameEnterprise->setText(company);
    profileCreate = store->getInt(keyCreated, 0) == 1;
    level = store->getInt(keyLevel, 0);

    // A stored picture file wins over the stored index; a file that no longer decodes falls back to the index.
    auto loadPicture = [&](const char* file, const char* key, const SpriteList& builtIn, const ImageList& widgets) {
        if (data && engine::Files::exists(data->file(file))) {
            if (auto bytes = engine::Files::readAllBytes(data->file(file)))
                if (auto sprite = decodeSprite(*bytes, file)) {
                    showSprite(widgets, sprite);
                    return;
                }
        }
        if (store->hasKey(key)) {
            const int index = store->getInt(key, -1);
            // The list may be shorter than when the index was stored: a stored 4 with 3 pictures
            // leaves the widget's present picture alone.
            if (index >= 0 && size_t(index) < builtIn.size()) showSprite(widgets, builtIn[size_t(index)]);
        }
    };
    loadPicture(profileFile, keyProfileImage, profiles, profileImage);
    loadPicture(enterpriseFile, keyEnterpriseImage, enterprise, enterpriseImage);
    // The truck picture has no file of its own, so the stored index is its only source.
    if (store->hasKey(keyTruckImage)) {
        const int index = store->getInt(keyTruckImage, -1);
        if (index >= 0 && size_t(index) < trucks.size()) showSprite(truckImage, trucks[size_t(index)]);
    }
    showName(nameEnterpriseText, company);
    showName(profileNameText, name);
}

// Shared by the profile and enterprise cards. A position outside the list is refused before
// anything changes; without a store the picture is still shown and the menu closed, but the choice
// is not kept.
void CreateProfile::pickBuiltIn(int index, const SpriteList& pictures, const ImageList& widgets, const char* key,
                                const engine::Ref<engine::GameObject>& menu) {
    if (index < 0 || size_t(index) >= pictures.size()) return;
    showSprite(widgets, pictures[size_t(index)]);
    auto* store = engine().service<engine::SettingsStore>();
    if (store) store->setInt(key, index);
    if (menu) menu->setActive(false);
    if (store) saveSettings(*store);
}

void CreateProfile::selecionarImagem(int index) {
    // Closes menuSelect, not menuSelectProfile, which is the parent the cards were placed under.
    pickBuiltIn(index, profiles, profileImage, keyProfileImage, menuSelect);
}

void CreateProfile::selecionarEnterprise(int index) {
    pickBuiltIn(index, enterprise, enterpriseImage, keyEnterpriseImage, menuEnterprise);
}

// Works with two indices. With IndexTrucks {2, 5}, card 1 shows trucks[1] and stores 1 for the
// picture, while the dealership and the second key get catalogue index 5.
void CreateProfile::selecionarCaminhao(int index) {
    if (index < 0 || size_t(index) >= trucks.size()) return;
    // Tested before any widget or key is touched, so a refused pick leaves picture, selection and
    // store agreeing with each other.
    if (size_t(index) >= IndexTrucks.size()) {
        engine::Log::error("CreateProfile: the truck card ", index, " has no catalogue index in IndexTrucks (",
                           IndexTrucks.size(), " entries); the pick is skipped");
        return;
    }
    showSprite(truckImage, trucks[size_t(index)]);
    auto* store = engine().service<engine::SettingsStore>();
    const int catalogueIndex = IndexTrucks[size_t(index)];
    if (store) store->setInt(keyTruckImage, index);
    if (selecao) selecao->indexVehicle = catalogueIndex;
    if (store) {
        store->setInt(keyTruckReal, catalogueIndex);
        saveSettings(*store);
    }
    if (menuTruck) menuTruck->setActive(false);
}

void CreateProfile::SearchImage(ImageType type) {
    auto* picker = engine().service<engine::FilePicker>();
    if (!picker) {
        engine::Log::warning("No file picker to choose a picture");
        return;
    }
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // instead of using a bare this. A missing path means nothing was picked.
    engine::Ref<CreateProfile> self(this);
    picker->pickFile("image/*", [self, type](const std::optional<std::string>& path) {
        if (self && path) self->onPicked(type, *path);
    });
}

// Stops silently on an unsuitable name or an unreadable file; the current picture and the stored
// file then stay untouched.
void CreateProfile::onPicked(ImageType type, const std::string& path) {
    if (path.empty() || !isPictureFile(path)) return;
    auto bytes = engine::Files::readAllBytes(path);
    if (!bytes) return;
    // Only a picture that decodes is shown and stored.
    auto sprite = decodeSprite(*bytes, engine::Files::fileName(path));
    if (!sprite) return;
    const bool profilePicture = type == ImageType::Profile;
    showSprite(profilePicture ? profileImage : enterpriseImage, sprite);
    if (auto* data = engine().service<engine::DataFolder>()) {
        // The picked bytes are written unconverted, so a JPEG is stored under the ".png" name too;
        // loadProfile decodes it from its bytes through the same decodeSprite. If writing fails,
        // the picture stays on screen for this run only.
        auto written = engine::Files::writeAllBytes(data->file(profilePicture ? profileFile : enterpriseFile), *bytes);
        if (!written) engine::Log::error("Erro ao salvar os dados: ", written.error());
    }
}

void CreateProfile::createProfileFunction() {
    // Set before saveProfile, which stores the flag and then reads it back through loadProfile.
    profileCreate = true;
    if (newMap) newMap->ativarMap1();
    if (selecao) startSequence(selecao->InitializeTruckProfile());
    if (selecao && selecao->mod) selecao->mod->ativarConcessionariaProfile();
    saveProfile();
}

void CreateProfile::saveProfile() {
    auto* store = engine().service<engine::SettingsStore>();
    if (!store) return;
    // A missing input field stores an empty name.
    store->setString(keyName, inputNameProfile ? inputNameProfile->text() : std::string());
    store->setString(keyEnterprise, inputNameEnterprise ? inputNameEnterprise->text() : std::string());
    store->setInt(keyLevel, level);
    store->setInt(keyCreated, profileCreate ? 1 : 0);
    if (saveSettings(*store)) engine::Log::info("Perfil salvo com sucesso");
    // Brings the name labels up to date with what was just stored.
    loadProfile();
}

void CreateProfile::ResetProfile() {
    // Gathers the outcome of every step, so the success line at the end appears only when none
    // failed; a missing store or data folder does not count as a failure.
    bool saved = true;
    if (auto* store = engine().service<engine::SettingsStore>()) {
        for (const char* key :
             {keyName, keyEnterprise, keyLevel, keyCreated, keyProfileImage, keyEnterpriseImage, keyTruckImage})
            store->deleteKey(key);
        saved = saveSettings(*store);
    }
    if (auto* data = engine().service<engine::DataFolder>()) {
        for (const char* file : {profileFile, enterpriseFile}) {
            auto deleted = engine::Files::deleteFile(data->file(file));
            if (!deleted) engine::Log::error("Erro ao salvar os dados: ", deleted.error());
            // The loop goes on after a failure, so the second file is tried even when the first
            // cannot be deleted.
            saved = saved && deleted.ok();
        }
    }
    // Cleared by hand rather than through loadProfile, which leaves a widget's picture in place
    // when it finds neither file nor index and does not redraw the level.
    level = 0;
    profileCreate = false;
    if (inputNameProfile) inputNameProfile->setText("");
    if (inputNameEnterprise) inputNameEnterprise->setText("");
    showName(nameEnterpriseText, "");
    showName(profileNameText, "");
    showLevel();
    clearPictures();
    if (saved) engine::Log::info("Perfil resetado com sucesso");
}

}  // namespace game
