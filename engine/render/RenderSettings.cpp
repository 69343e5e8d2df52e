/*
 * Forces sample counts and render scales into the range the engine accepts, and decides whether
 * drawing uses the stored values or a pipeline's. The setters of the settings and of a pipeline
 * share two helpers, so both sources obey one rule. The effective getters go through
 * pipelineInEffect, which reads the current level on each call, so a change of level or of its
 * pipeline shows at the next query.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>
#include <memory>

namespace engine {

namespace {

int allowedSamples(int samples) {
    // Starts at 1, so zero and negative requests mean no multi-sampling. The last count that still
    // fits wins: 6 passes 2 and 4 but not 8, and gives 4.
    int allowed = 1;
    for (int s : {2, 4, 8})
        if (samples >= s) allowed = s;
    return allowed;
}

// Tested for finiteness first, because a clamp has no useful answer for NaN.
float allowedScale(float scale) { return std::isfinite(scale) ? math::clamp(scale, 0.1f, 2.0f) : 1.0f; }

}  // namespace

void RenderSettings::Pipeline::setMsaa(int samples) { msaa_ = allowedSamples(samples); }
void RenderSettings::Pipeline::setRenderScale(float scale) { renderScale_ = allowedScale(scale); }

void RenderSettings::setMsaa(int samples) { msaa_ = allowedSamples(samples); }
void RenderSettings::setRenderScale(float scale) { renderScale_ = allowedScale(scale); }

void RenderSettings::setLevelPipeline(int index, std::shared_ptr<Pipeline> pipeline) {
    if (index < 0 || index >= int(levels_.size())) return;
    levels_[size_t(index)].pipeline = std::move(pipeline);
}

const RenderSettings::Pipeline* RenderSettings::pipelineInEffect() const {
    if (level_ >= 0 && level_ < int(levels_.size()) && levels_[size_t(level_)].pipeline)
        return levels_[size_t(level_)].pipeline.get();
    return defaultPipeline.get();
}

int RenderSettings::effectiveMsaa() const {
    const Pipeline* p = pipelineInEffect();
    return p ? p->msaa() : msaa_;
}

float RenderSettings::effectiveRenderScale() const {
    const Pipeline* p = pipelineInEffect();
    return p ? p->renderScale() : renderScale_;
}

void RenderSettings::setQualityLevel(int index) {
    if (index < 0 || index >= int(levels_.size())) return;
    level_ = index;
    const QualityLevel& q = levels_[size_t(index)];
    // Goes into the settings' own value, so it does not change what is drawn while a pipeline is
    // in effect.
    setMsaa(q.msaa);
    shadows = q.shadows;
    shadowResolution = q.shadowResolution;
    shadowDistance = q.shadowDistance;
    anisotropic_ = q.anisotropic;
    setGlobalMipLimit(q.globalMipLimit);
}

std::vector<RenderSettings::QualityLevel> RenderSettings::defaultLevels() {
    using A = AnisotropicFiltering;
    return {
        {"Very Low", 1, ShadowQuality::Disable, ShadowResolution::Low, 15, A::Disable, 1, nullptr},
        {"Low", 1, ShadowQuality::HardOnly, ShadowResolution::Low, 20, A::Disable, 0, nullptr},
        {"Medium", 1, ShadowQuality::HardOnly, ShadowResolution::Medium, 40, A::Enable, 0, nullptr},
        {"High", 2, ShadowQuality::All, ShadowResolution::Medium, 70, A::Enable, 0, nullptr},
        {"Very High", 4, ShadowQuality::All, ShadowResolution::High, 100, A::ForceEnable, 0, nullptr},
        {"Ultra", 8, ShadowQuality::All, ShadowResolution::VeryHigh, 150, A::ForceEnable, 0, nullptr},
    };
}

RenderSettings& RenderSettings::of(Engine& engine) {
    if (auto* s = engine.service<RenderSettings>()) return *s;
    return engine.setService(std::make_unique<RenderSettings>());
}

}  // namespace engine
