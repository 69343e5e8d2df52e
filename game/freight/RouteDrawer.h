#pragma once
// The route line of one GPS: a line on its own object on the minimap layer, lying flat (its object turned 90
// degrees about X, the line aligned with the object's local Z) so that the minimap camera sees it from above.
// Points are world positions.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/presentation/Layers.h"

namespace game {

class RouteDrawer : public engine::Component {
public:
    // One key of the width curve: width in metres at a fraction of the line's length.
    struct WidthKey {
        float time = 0;
        float width = 0;
    };

    std::shared_ptr<engine::Material> materialLinha;
    // Metres.
    float larguraLinha = 2.0f;
    std::vector<WidthKey> curva;
    engine::Ref<engine::LineRenderer> line;

    RouteDrawer() = default;
    // A copy takes the settings; it makes a line of its own when created.
    RouteDrawer(const RouteDrawer& o)
        : Component(o), materialLinha(o.materialLinha), larguraLinha(o.larguraLinha) {}

    void start() override;

    // Makes the line's object (a root object, left in the scene with this component); nothing when the line
    // exists already. Called at start, or by the first drawing call before it.
    void Init();
    void DesenharRota(const std::vector<engine::Vec3>& posicoes);
    void AtivarLinhas();
    void DesativarLinhas();
};

}  // namespace game
