#pragma once
// The loading-screen controller: a slideshow of pictures over 10 seconds, and at scene start the routing to the
// main menu or, on a first run, to profile creation with the language menu.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class HUDGame;
class HudMenu;
class CreateProfile;

class Carregamento : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> imagens;
    engine::Ref<engine::Image> image;
    engine::Ref<HUDGame> hudGame;
    engine::Ref<HudMenu> hudMenu;
    engine::Ref<CreateProfile> profile;

    void start() override;
    // Shows the slideshow for 10 seconds without touching the menus; returns at once.
    void loadingMenu();

    // Seconds each picture but the last is held, computed in single precision as the slideshow does.
    static float holdTime(size_t pictures);

private:
    engine::Sequence slideshow(bool route);
    void showLoading(bool visible);
    void route();
};

}  // namespace game
