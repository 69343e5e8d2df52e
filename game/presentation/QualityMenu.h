#pragma once
// The graphics settings panel: five groups of exclusive toggles (shadow type, shadow resolution, anti-aliasing,
// anisotropic filtering, texture mip limit), the render scale, the dynamic sky, traffic density and field of
// view, with the quality presets on buttons. The toggle groups, the render scale and the sky are kept in the
// settings store (every change rewrites all seven keys); traffic and field of view last for the run. All
// pipeline changes go to a run-time copy of `veskAsset`, which becomes the render settings' default pipeline.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/traffic/TrafficSpawner.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class QualityMenu : public engine::Component {
public:
    using Pipeline = engine::RenderSettings::Pipeline;
    using Toggles = std::vector<engine::Ref<engine::Toggle>>;

    static constexpr const char* shadowTypeKey = "ShadowType";
    static constexpr const char* shadowQualityKey = "ShadowQuality";
    static constexpr const char* antiAliasingKey = "AntiAlisingg";
    static constexpr const char* anisotropicKey = "Anisotropicc";
    static constexpr const char* mipMapKey = "MipMap Texturee";
    static constexpr const char* renderScaleKey = "RenderScalee";
    static constexpr const char* ceuDinamicoKey = "CeuDinamicoo";

    std::vector<engine::Ref<engine::Light>> directionalLight;
    std::shared_ptr<Pipeline> veskAsset;  // empty: the render settings' default pipeline
    Toggles shadowTypeToggles;
    Toggles shadowQualityToggles;
    Toggles aaToggles;
    Toggles anisoToggles;
    Toggles mipMapToggles;
    engine::Ref<engine::Slider> renderScaleSlider;
    bool detectarQualidadeAutomaticamente = true;
    std::shared_ptr<Pipeline> runtimeVESKAsset;
    engine::Ref<engine::Slider> trafficSlider;
    engine::Ref<engine::TrafficSpawner> spawner;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Toggle> ceuDinamicoToggle;
    engine::Ref<engine::Slider> fovSlider;
    engine::Ref<engine::Text> fovValue;
    engine::Ref<engine::GameObject> NimbravaSystem;  // the weather template
    bool ceuDinamico = false;
    std::shared_ptr<engine::Material> skybox;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> directionalOriginal;
    bool isLoading = false;

    void start() override;

    void SetShadowType(int index);
    void SetShadowQuality(int index);
    // 2 to the power of the index samples (the index taken to 0..3).
    void SetAntiAliasing(int index);
    void SetAnisotropic(int index);
    void SetMipMapGlobalLimit(int index);
    void SetRenderScale(float value);
    void SetQualityPreset(int index);
    void SaveSettings();
    void LoadSettings();
    void ConfigurarSlider();
    void SetFOV(float value);
    void ativarNimbrava();
    void OnToggleCeuDinamico(bool isOn);

private:
    void detectDevice();
    bool makeRuntimeCopy();
    void listenToGroup(Toggles& group, void (QualityMenu::*setter)(int));
    void listenToGroups();
    void listenToSky();
    void switchSkyOn();
    engine::RenderSettings& settings();

    int loadedAntiAliasing_ = 0;
    float loadedRenderScale_ = 0.5f;
};

}  // namespace game
