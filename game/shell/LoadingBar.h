#pragma once
// A progress bar that fills by itself from the scene start and stops once its progress passes 100.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class LoadingBar : public engine::Component {
public:
    engine::Ref<engine::Image> bar;
    float maxBar = 100;
    float speed = 20;  // progress per second
    float barProgress = 0;

    void update() override;
    void iniciarLoading();
};

}  // namespace game
