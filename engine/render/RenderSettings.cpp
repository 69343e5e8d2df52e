#include "engine/render/RenderSettings.h"

#include <memory>

namespace engine {

void RenderSettings::setMsaa(int samples) {
    int allowed = 1;
    for (int s : {2, 4, 8})
        if (samples >= s) allowed = s;
    msaa_ = allowed;
}

void RenderSettings::setRenderScale(float scale) {
    renderScale_ = std::isfinite(scale) ? math::clamp(scale, 0.1f, 2.0f) : 1.0f;
}

void RenderSettings::setQualityLevel(int index) {
    if (index < 0 || index >= int(levels_.size())) return;
    level_ = index;
    const QualityLevel& q = levels_[size_t(index)];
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
        {"Very Low", 1, ShadowQuality::Disable, ShadowResolution::Low, 15, A::Disable, 1},
        {"Low", 1, ShadowQuality::HardOnly, ShadowResolution::Low, 20, A::Disable, 0},
        {"Medium", 1, ShadowQuality::HardOnly, ShadowResolution::Medium, 40, A::Enable, 0},
        {"High", 2, ShadowQuality::All, ShadowResolution::Medium, 70, A::Enable, 0},
        {"Very High", 4, ShadowQuality::All, ShadowResolution::High, 100, A::ForceEnable, 0},
        {"Ultra", 8, ShadowQuality::All, ShadowResolution::VeryHigh, 150, A::ForceEnable, 0},
    };
}

RenderSettings& RenderSettings::of(Engine& engine) {
    if (auto* s = engine.service<RenderSettings>()) return *s;
    return engine.setService(std::make_unique<RenderSettings>());
}

}  // namespace engine
