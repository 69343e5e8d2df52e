#pragma once
// What the graphics menu and the sky change, as values the back end applies each frame: the look of the world
// (sky colour, ambient light, fog, the sun) and the quality values (multi-sampling, render scale, shadows,
// texture filtering, mip limit, frame-rate target, vsync, quality levels). One per engine, as a service.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace engine {

class RenderSettings : public Service {
public:
    enum class FogMode { Linear, Exponential, ExponentialSquared };
    enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
    enum class ShadowQuality { Disable, HardOnly, All };
    enum class ShadowResolution { Low, Medium, High, VeryHigh };

    // A named set of quality values, picked as a whole by setQualityLevel.
    struct QualityLevel {
        std::string name;
        int msaa = 1;
        ShadowQuality shadows = ShadowQuality::All;
        ShadowResolution shadowResolution = ShadowResolution::Medium;
        float shadowDistance = 50;
        AnisotropicFiltering anisotropic = AnisotropicFiltering::Enable;
        int globalMipLimit = 0;
    };

    // World look.
    Color skyColor{0.52f, 0.70f, 0.90f, 1};
    Color ambientColor{0.35f, 0.38f, 0.42f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;   // metres, linear fog
    float fogEndDistance = 300;   // metres, linear fog
    Ref<Light> sun;  // the directional light to use; empty: the brightest enabled directional light

    // Quality values.
    int targetFrameRate = -1;  // frames per second; -1 is the platform default
    int vSyncCount = 1;        // 0 off, 1 every vertical blank, 2 every second one
    ShadowQuality shadows = ShadowQuality::All;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    float shadowDistance = 50;  // metres

    int msaa() const { return msaa_; }
    // 1, 2, 4 or 8 samples; other values take the nearest allowed count below (at least 1).
    void setMsaa(int samples);
    float renderScale() const { return renderScale_; }
    // Clamped to [0.1, 2].
    void setRenderScale(float scale);
    AnisotropicFiltering anisotropicFiltering() const { return anisotropic_; }
    void setAnisotropicFiltering(AnisotropicFiltering mode) { anisotropic_ = mode; }
    // Top mip levels skipped by every texture: 0 full resolution, 1 half, 2 quarter, 3 eighth; clamped to 0..3.
    int globalMipLimit() const { return globalMipLimit_; }
    void setGlobalMipLimit(int limit) { globalMipLimit_ = math::clamp(limit, 0, 3); }

    const std::vector<QualityLevel>& qualityLevels() const { return levels_; }
    void setQualityLevels(std::vector<QualityLevel> levels) { levels_ = std::move(levels); }
    int qualityLevel() const { return level_; }
    // Applies the level's values; an index outside the list is ignored.
    void setQualityLevel(int index);

    // The engine's settings, created on first use.
    static RenderSettings& of(Engine& engine);

private:
    int msaa_ = 1;
    float renderScale_ = 1;
    AnisotropicFiltering anisotropic_ = AnisotropicFiltering::Disable;
    int globalMipLimit_ = 0;
    int level_ = 0;
    std::vector<QualityLevel> levels_ = defaultLevels();
    static std::vector<QualityLevel> defaultLevels();
};

}  // namespace engine
