/*
 * Applies the graphics settings and keeps the panel's widgets, the engine and the settings store
 * in step. start() loads and shows the stored values first, then makes the pipeline copy, and
 * attaches the toggle listeners last. A change then runs from the widget's listener to a setter
 * and on to SaveSettings, which reads the widgets rather than the engine. isLoading suppresses the
 * toggle listeners and saving during a load. The dynamic sky is switched by creating or destroying
 * a weather object.
 */
#include "game/presentation/QualityMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsStore.h"
#include "engine/sky/WeatherMenu.h"
#include "engine/sky/WeatherSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/NimbravaButtons.h"

namespace game {

namespace {

using engine::Light;

constexpr int kMaxTraffic = 15;

// The toggle of `index` on and every other off, nobody told.
void show(QualityMenu::Toggles& group, int index) {
    // An index outside the group matches no toggle and leaves them all off, which activeIndex then
    // reports as 0.
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]) group[i]->setIsOnWithoutNotify(int(i) == index);
}

// The first toggle that is on; 0 when none is (or the group is empty).
int activeIndex(const QualityMenu::Toggles& group) {
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i] && group[i]->isOn()) return int(i);
    return 0;
}

// Halves go to the even neighbour: 72.5 gives "72" and 73.5 gives "74".
std::string rounded(float value) { return std::to_string(int(engine::math::roundToEven(value))); }

}  // namespace

engine::RenderSettings& QualityMenu::settings() { return engine::RenderSettings::of(engine()); }

// The load comes before the listeners, so showing stored values cannot be taken for a user's
// change. If no pipeline is found, the toggle groups, render scale and sky stay without listeners,
// while the field of view and traffic sliders already work.
void QualityMenu::start() {
    if (detectarQualidadeAutomaticamente) detectDevice();
    LoadSettings();
    if (fovSlider) fovSlider->onValueChanged.addListener(*this, [this](float v) { SetFOV(v); });
    ConfigurarSlider();
    if (!makeRuntimeCopy()) return;
    listenToGroups();
    listenToSky();
    ativarNimbrava();
}

// Logs the device only: the load that follows at once shows every group's stored index again, so choosing
// toggles by tier here would change nothing anyone could see.
void QualityMenu::detectDevice() {
    engine::Log::info("[AutoConfig] RAM: ", engine::DeviceFacts::systemMemoryMB(),
                      "MB | VRAM: ", engine::DeviceFacts::of(engine()).videoMemoryMB,
                      "MB | Cores: ", engine::DeviceFacts::processorCount());
}

bool QualityMenu::makeRuntimeCopy() {
    if (!veskAsset) veskAsset = settings().defaultPipeline;
    if (!veskAsset) {
        engine::Log::error("VESK Asset não configurado no Graphics Settings!");
        setEnabled(false);
        return false;
    }
    // A copy, so that changes made during play do not alter the pipeline object that was
    // configured.
    runtimeVESKAsset = std::make_shared<Pipeline>(*veskAsset);
    settings().defaultPipeline = runtimeVESKAsset;
    // Applied here because the load in start() ran while the copy was still empty, and both
    // setters do nothing without it.
    SetAntiAliasing(loadedAntiAliasing_);
    SetRenderScale(loadedRenderScale_);
    return true;
}

void QualityMenu::SetShadowType(int index) {
    // Index 0 and any value other than 1 or 2 mean no shadows.
    const Light::Shadows type = index == 1 ? Light::Shadows::Hard : index == 2 ? Light::Shadows::Soft : Light::Shadows::None;
    for (auto& light : directionalLight)
        if (light) light->shadows = type;
}

void QualityMenu::SetShadowQuality(int index) {
    using R = Light::ShadowResolution;
    // Anything other than 1 or 2 falls back to Low.
    const R resolution = index == 1 ? R::Medium : index == 2 ? R::High : R::Low;
    for (auto& light : directionalLight)
        if (light) light->shadowResolution = resolution;
}

void QualityMenu::SetAntiAliasing(int index) {
    // Index 2 gives 1 << 2, four samples. The clamp keeps the result between 1 and 8 and rules out
    // a negative shift.
    if (runtimeVESKAsset) runtimeVESKAsset->setMsaa(1 << engine::math::clamp(index, 0, 3));
}

void QualityMenu::SetAnisotropic(int index) {
    settings().setAnisotropicFiltering(engine::RenderSettings::AnisotropicFiltering(engine::math::clamp(index, 0, 2)));
}

void QualityMenu::SetMipMapGlobalLimit(int index) { settings().setGlobalMipLimit(engine::math::clamp(index, 0, 3)); }

void QualityMenu::SetRenderScale(float value) {
    if (!runtimeVESKAsset) return;
    runtimeVESKAsset->setRenderScale(value);
    // The current quality level is handed the copy as well, so that the level and the default
    // pipeline both refer to the object being changed.
    settings().setLevelPipeline(settings().qualityLevel(), runtimeVESKAsset);
}

void QualityMenu::SetQualityPreset(int index) { settings().setQualityLevel(index); }

void QualityMenu::SaveSettings() {
    // A load is still putting values into the widgets, so saving now could store a mixture of old
    // and new.
    if (isLoading) return;
    auto* store = engine().service<engine::SettingsStore>();
    if (!store) return;
    // The indices are read from the toggles, so a group must already show its new choice when this
    // runs.
    store->setInt(shadowTypeKey, activeIndex(shadowTypeToggles));
    store->setInt(shadowQualityKey, activeIndex(shadowQualityToggles));
    store->setInt(antiAliasingKey, activeIndex(aaToggles));
    store->setInt(anisotropicKey, activeIndex(anisoToggles));
    store->setInt(mipMapKey, activeIndex(mipMapToggles));
    // Without a slider, 1 is stored, whatever scale is in use.
    store->setFloat(renderScaleKey, renderScaleSlider ? renderScaleSlider->value() : 1.0f);
    store->setInt(ceuDinamicoKey, ceuDinamico ? 1 : 0);
    if (auto saved = store->save(); !saved) engine::Log::error("Settings not saved: ", saved.error());
    engine::Log::info("Configuração salva: CeuDinamico = ", ceuDinamico ? "True" : "False");
}

// Stored indices out of range are shown and applied as the nearest valid one (anti-aliasing is an exponent of
// the sample count), and left in the store until the next change.
void QualityMenu::LoadSettings() {
    isLoading = true;
    auto* store = engine().service<engine::SettingsStore>();
    // The fallback serves both for a missing key and for a missing store.
    auto stored = [&](const char* key, int fallback) { return store ? store->getInt(key, fallback) : fallback; };
    const int shadowType = stored(shadowTypeKey, 0);
    const int shadowQuality = stored(shadowQualityKey, 0);
    loadedAntiAliasing_ = engine::math::clamp(stored(antiAliasingKey, 0), 0, 3);
    const int anisotropic = engine::math::clamp(stored(anisotropicKey, 0), 0, 2);
    int mipMap = engine::math::clamp(stored(mipMapKey, 2), 0, 3);
    // A stored 3, or anything clamped down to it, is loaded as 2; the setter itself still accepts
    // 3 during the run.
    if (mipMap == 3) mipMap = 2;
    loadedRenderScale_ = store ? store->getFloat(renderScaleKey, 0.5f) : 0.5f;
    // Only an exact 1 counts as on.
    ceuDinamico = stored(ceuDinamicoKey, 0) == 1;

    // Widgets are updated without notifying and the setters are then called directly, so the
    // values are applied even where a group has no toggles.
    show(shadowTypeToggles, shadowType);
    show(shadowQualityToggles, shadowQuality);
    show(aaToggles, loadedAntiAliasing_);
    show(anisoToggles, anisotropic);
    show(mipMapToggles, mipMap);
    if (renderScaleSlider) renderScaleSlider->setValueWithoutNotify(loadedRenderScale_);
    if (ceuDinamicoToggle) ceuDinamicoToggle->setIsOnWithoutNotify(ceuDinamico);

    SetShadowType(shadowType);
    SetShadowQuality(shadowQuality);
    SetAntiAliasing(loadedAntiAliasing_);
    SetAnisotropic(anisotropic);
    SetMipMapGlobalLimit(mipMap);
    SetRenderScale(loadedRenderScale_);
    isLoading = false;
}

void QualityMenu::listenToGroup(Toggles& group, void (QualityMenu::*setter)(int)) {
    for (size_t i = 0; i < group.size(); ++i) {
        if (!group[i]) continue;
        // Clears earlier listeners, so a repeated call does not make one click apply and save
        // twice.
        group[i]->onValueChanged.removeAllListeners();
        // Capturing the group by reference works because the groups passed in are members of this
        // same component.
        group[i]->onValueChanged.addListener(*this, [this, &group, setter, i](bool on) {
            // Only switching on counts. Turning the others off below calls their listeners with
            // false, and this return ends the chain there.
            if (!on || isLoading) return;
            // The others go off before the save because activeIndex takes the first toggle that is
            // on: moving from 1 to 2 would otherwise store 1.
            for (size_t other = 0; other < group.size(); ++other)
                if (other != i && group[other]) group[other]->setIsOn(false);
            (this->*setter)(int(i));
            SaveSettings();
        });
    }
}

void QualityMenu::listenToGroups() {
    listenToGroup(shadowTypeToggles, &QualityMenu::SetShadowType);
    listenToGroup(shadowQualityToggles, &QualityMenu::SetShadowQuality);
    listenToGroup(aaToggles, &QualityMenu::SetAntiAliasing);
    listenToGroup(anisoToggles, &QualityMenu::SetAnisotropic);
    listenToGroup(mipMapToggles, &QualityMenu::SetMipMapGlobalLimit);
    if (renderScaleSlider)
        renderScaleSlider->onValueChanged.addListener(*this, [this](float v) {
            // Each change of the slider both applies and saves the scale.
            SetRenderScale(v);
            SaveSettings();
        });
}

void QualityMenu::listenToSky() {
    if (!ceuDinamicoToggle) return;
    ceuDinamicoToggle->onValueChanged.removeAllListeners();
    ceuDinamicoToggle->onValueChanged.addListener(*this, [this](bool on) { OnToggleCeuDinamico(on); });
    ceuDinamicoToggle->setIsOnWithoutNotify(ceuDinamico);
}

void QualityMenu::ConfigurarSlider() {
    // Without a spawner the slider keeps its existing range and listeners.
    if (!spawner) return;
    if (trafficSlider) {
        trafficSlider->setMinValue(0);
        trafficSlider->setMaxValue(float(kMaxTraffic));
        // Whole steps mean the int conversion in the listener loses nothing.
        trafficSlider->setWholeNumbers(true);
        trafficSlider->setValueWithoutNotify(float(spawner->maxCars()));
        trafficSlider->onValueChanged.removeAllListeners();
        trafficSlider->onValueChanged.addListener(*this, [this](float v) {
            if (spawner) spawner->setMaxCars(int(v));
            if (valueText) valueText->setText(rounded(v));
        });
    }
    if (valueText) valueText->setText(std::to_string(spawner->maxCars()));
}

void QualityMenu::SetFOV(float value) {
    // With no camera the label stays unchanged too.
    if (!cam) return;
    cam->fieldOfView = value;
    if (fovValue) fovValue->setText(rounded(value));
}

// Brings the scene into line with ceuDinamico and can be called repeatedly. Off restores the
// original light and, if a weather system exists, destroys its object and puts the skybox back. On
// creates a system only when there is none, so a second copy is not stacked on the first.
void QualityMenu::ativarNimbrava() {
    auto* weather = scene().findObjectOfType<engine::WeatherSystem>();
    if (!ceuDinamico) {
        if (directionalOriginal) directionalOriginal->setActive(true);
        if (weather) {
            scene().destroy(&weather->gameObject());
            settings().skybox = skybox;
        }
    } else if (!weather) {
        switchSkyOn();
    }
    engine::Log::info("entrou na função do nimbrava");
}

void QualityMenu::switchSkyOn() {
    // Leaving before the original light is switched off keeps the scene lit when there is no
    // template.
    if (!NimbravaSystem) return;
    engine::GameObject* copy = scene().instantiate(*NimbravaSystem);
    if (directionalOriginal) directionalOriginal->setActive(false);
    auto* weather = copy->getComponentInChildren<engine::WeatherSystem>();
    if (auto* hud = scene().findObjectOfType<HUDGame>()) {
        hud->c = weather;
        // Strictly after 18: hour 19 sets night and hour 18 does not. This happens only when a
        // HUDGame is found.
        if (weather && weather->hour() > 18 && spawner) spawner->setNight(true);
    }
    // Searched for after the copy is made, so a menu that comes with the copy can be found too.
    if (auto* menu = scene().findObjectOfType<engine::WeatherMenu>()) incializarBotoesNimbrava(*menu);
}

void QualityMenu::OnToggleCeuDinamico(bool isOn) {
    if (isLoading) return;
    // The flag is set first because both calls below read it.
    ceuDinamico = isOn;
    ativarNimbrava();
    SaveSettings();
}

}  // namespace game
