#pragma once
// What the graphics menu and the sky change, as values the back end applies each frame: the look of the world
// (sky colour, ambient light, fog, the sun) and the quality values (multi-sampling, render scale, shadows,
// texture filtering, mip limit, frame-rate target, vsync, quality levels). One per engine, as a service.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSettings : public Service {
public:
    enum class FogMode { Linear, Exponential, ExponentialSquared };
    enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
    enum class ShadowQuality { Disable, HardOnly, All };
    enum class ShadowResolution { Low, Medium, High, VeryHigh };

    // A render-pipeline settings record: copyable, so a game can change a run-time copy and leave the record it
    // was made from as it was. Holds the same rules as the settings' own values.
    class Pipeline {
    public:
        int msaa() const { return msaa_; }
        // 1, 2, 4 or 8 samples; other values take the nearest allowed count below (at least 1).
        void setMsaa(int samples);
        float renderScale() const { return renderScale_; }
        // Clamped to [0.1, 2]; a value that is not finite reads as 1.
        void setRenderScale(float scale);

    private:
        int msaa_ = 1;
        float renderScale_ = 1;
    };

    // A named set of quality values, picked as a whole by setQualityLevel.
    struct QualityLevel {
        std::string name;
        int msaa = 1;
        ShadowQuality shadows = ShadowQuality::All;
        ShadowResolution shadowResolution = ShadowResolution::Medium;
        float shadowDistance = 50;
        AnisotropicFiltering anisotropic = AnisotropicFiltering::Enable;
        int globalMipLimit = 0;
        // Drawn with while this level is current; empty: the default pipeline.
        std::shared_ptr<Pipeline> pipeline;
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
    // The static sky: its colour is drawn where no weather system draws a sky; empty: `skyColor`.
    std::shared_ptr<Material> skybox;
    Color staticSkyColor() const { return skybox ? skybox->color : skyColor; }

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

    // Render pipelines: the default one, and one per quality level (an index outside the list is ignored).
    std::shared_ptr<Pipeline> defaultPipeline;
    void setLevelPipeline(int index, std::shared_ptr<Pipeline> pipeline);
    // The current level's pipeline, else the default one, else null.
    const Pipeline* pipelineInEffect() const;
    // What the back end draws with: the pipeline in effect, or the settings' own values without one.
    int effectiveMsaa() const;
    float effectiveRenderScale() const;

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
