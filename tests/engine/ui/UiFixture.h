#pragma once
// A headless world with one canvas at 1280 x 720 (one canvas unit per pixel) and quick widget builders.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/TestWorld.h"

namespace testing_support {

class UiFixture : public ::testing::Test {
protected:
    UiFixture();

    engine::Scene& scene() { return world.scene(); }
    engine::EventSystem& events() { return scene().system<engine::EventSystem>(); }
    engine::GameObject* makeCanvas(const std::string& name, int sortOrder = 0);
    // An object with a rectangle (centred at `pos`, in pixels from the screen centre) and an image.
    engine::GameObject* panel(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                              engine::GameObject* parent = nullptr);
    template <class T>
    T* widget(const std::string& name, engine::Vec2 pos, engine::Vec2 size, engine::GameObject* parent = nullptr) {
        return panel(name, pos, size, parent)->addComponent<T>();
    }

    TestWorld world;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace testing_support
