/*
 * Sets up the sky tests' world, a tagged main camera and the weather template, and makes running
 * copies by writing the start values into the template before instantiating it.
 */
#include "tests/engine/sky/SkyFixture.h"

#include "engine/render/Camera.h"

using namespace engine;

namespace testing_support {

SkyFixture::SkyFixture() {
    GameObject* cam = scene().createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    // Away from the origin, so following the camera can be told from staying at zero.
    cam->transform().setPosition({5, 2, -3});
    weatherTemplate = WeatherTemplate::build(scene());
}

int SkyFixture::weatherIndex(const std::string& name) {
    auto list = WeatherSystem::defaultWeatherTypes();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return int(i);
    // The failure is recorded but the test runs on with the first weather.
    ADD_FAILURE() << "no weather named " << name;
    return 0;
}

WeatherSystem* SkyFixture::copy(int hour, int minute, const std::string& weather) {
    // This changes the template itself; each call sets all three values, so none carry over from
    // an earlier copy.
    WeatherSystem& t = templateSystem();
    t.startHour = hour;
    t.startMinute = minute;
    t.startWeather = weatherIndex(weather);
    GameObject* g = scene().instantiate(*weatherTemplate);
    return g->getComponent<WeatherSystem>();
}

}  // namespace testing_support
