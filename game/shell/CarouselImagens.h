#pragma once
// A picture carousel with page dots: five pages of 5 seconds each, cycling for the life of the scene.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class CarouselImagens : public engine::Component {
public:
    static constexpr int pages = 5;
    static constexpr float pageSeconds = 5.0f;
    static constexpr engine::Color currentDot{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr engine::Color otherDot{0.5f, 0.5f, 0.5f, 1.0f};

    std::vector<std::shared_ptr<engine::Sprite>> imagens;
    std::vector<engine::Ref<engine::Image>> imagePage;
    engine::Ref<engine::Image> image;

    void start() override;
    // Adds another independent run, starting at page 0.
    void loadingMenu();

private:
    engine::Sequence carousel();
    void showPage(int page);
};

}  // namespace game
