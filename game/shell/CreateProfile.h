#pragma once
// The player profile: names, pictures, level and the created flag, kept in the settings store plus
// "profile.png" and "enterprise.png"; the cards of built-in pictures and starter trucks; profile creation,
// which starts the first drive; and the development reset (key Y).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

class SelecaoCarro;
class NewMapActivate;

class CreateProfile : public engine::Component {
public:
    enum class ImageType { Profile = 0, Enterprise = 1 };

    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;
    using ImageList = std::vector<engine::Ref<engine::Image>>;
    using TextList = std::vector<engine::Ref<engine::Text>>;

    engine::Ref<engine::InputField> inputNameProfile, inputNameEnterprise;
    ImageList profileImage, enterpriseImage, truckImage;
    TextList profileNameText, nameEnterpriseText, levelText;
    engine::Ref<engine::Button> btnProfileImage, btnEnterpriseImage, btnCreateProfile;
    int level = 0;
    bool profileCreate = false;

    engine::Ref<engine::GameObject> menuSelectProfile, cardProfile, menuSelect;
    SpriteList profiles;
    engine::Ref<engine::GameObject> menuSelectTruck, cardTruck, menuTruck;
    SpriteList trucks;
    std::vector<int> IndexTrucks;  // catalogue index of the truck each truck card stands for
    engine::Ref<engine::GameObject> menuSelectEnterprise, cardEnterprise, menuEnterprise;
    SpriteList enterprise;

    engine::Ref<SelecaoCarro> selecao;
    engine::Ref<NewMapActivate> newMap;

    void start() override;
    void update() override;

    void createProfileFunction();
    void SearchImage(ImageType type);
    void selecionarImagem(int index);
    void selecionarEnterprise(int index);
    void selecionarCaminhao(int index);
    void loadProfile();
    void saveProfile();
    void ResetProfile();

    // True for ".png", ".jpg" and ".jpeg" in any case.
    static bool isPictureFile(const std::string& path);

private:
    std::vector<engine::Ref<engine::GameObject>> buildCards(const SpriteList& pictures,
                                                            const engine::Ref<engine::GameObject>& card,
                                                            const engine::Ref<engine::GameObject>& parent,
                                                            const char* iconPath, void (CreateProfile::*pick)(int));
    // Hides, with a log line, each starter-truck card whose catalogue index lies past the truck catalogue, so a
    // first drive never points at a missing truck; the others are shown.
    void checkTruckCards();
    void pickBuiltIn(int index, const SpriteList& pictures, const ImageList& widgets, const char* key,
                     const engine::Ref<engine::GameObject>& menu);
    void onPicked(ImageType type, const std::string& path);
    void showLevel();
    void rememberScenePictures();
    void clearPictures();

    // Each picture widget's picture as the scene set it, taken at scene start: a reset puts these back, so a
    // widget the scene gave a blank placeholder shows it again instead of a bare white rectangle.
    std::vector<std::pair<engine::Ref<engine::Image>, std::shared_ptr<engine::Sprite>>> scenePictures_;
    std::vector<engine::Ref<engine::GameObject>> truckCards_;
    // Whether the truck card menu was shown at the last frame: the cards are checked each time it opens.
    bool truckMenuShown_ = false;
};

}  // namespace game
