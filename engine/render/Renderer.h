#pragma once
// Base of everything that draws: an enabled flag (the component's own), a list of material slots that may hold
// empty slots, and shadow flags. Shared materials are the ones given; `material(i)` gives this renderer's own
// copy of slot i, made on first use and named "<name> (Instance)".
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy shares the slots' materials; instances made by the original are shared materials for the copy.
    Renderer(const Renderer& o)
        : Component(o), castShadows(o.castShadows), receiveShadows(o.receiveShadows), slots_(o.slots_) {}

    bool castShadows = true;
    bool receiveShadows = true;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0 (null when there is none or it is empty).
    std::shared_ptr<Material> sharedMaterial() const { return slots_.empty() ? nullptr : slots_[0]; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    size_t materialCount() const { return slots_.size(); }

    // This renderer's own copy of slot i, made on first call (null for an empty or missing slot).
    std::shared_ptr<Material> material(size_t i = 0);
    // Own copies of every slot, in slot order (null where a slot is empty).
    std::vector<std::shared_ptr<Material>> materials();
    // True when slot i holds a copy this renderer made.
    bool isInstance(size_t i) const;

private:
    std::vector<std::shared_ptr<Material>> slots_;
    std::vector<std::weak_ptr<Material>> instances_;  // per slot: the copy this renderer made, to tell it from a shared one
};

}  // namespace engine
