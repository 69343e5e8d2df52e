#pragma once
// A headless world holding the weather template, with a main camera, and quick copies of the template.
#include <gtest/gtest.h>

#include <string>

#include "engine/sky/WeatherManager.h"
#include "engine/sky/WeatherSystem.h"
#include "engine/sky/WeatherTemplate.h"
#include "tests/common/TestWorld.h"

namespace testing_support {

class SkyFixture : public ::testing::Test {
protected:
    SkyFixture();

    engine::Scene& scene() { return world.scene(); }
    engine::WeatherSystem& templateSystem() { return *weatherTemplate->getComponent<engine::WeatherSystem>(); }
    // Position of the named weather in the default list.
    static int weatherIndex(const std::string& name);
    // A top-level copy of the template starting at hour:minute in the named weather.
    engine::WeatherSystem* copy(int hour = 12, int minute = 0, const std::string& weather = "Clear");

    TestWorld world;
    engine::GameObject* weatherTemplate = nullptr;
};

}  // namespace testing_support
