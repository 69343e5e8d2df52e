/*
 * Keeps shared materials in slots and swaps a private copy into a slot when one is asked for. The
 * parallel weak list records which slots hold such copies, and each setter resizes it to match the
 * slots.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_ = std::move(materials);
    instances_.resize(slots_.size());
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) slots_.resize(1);
    slots_[0] = std::move(material);
    instances_.resize(slots_.size());
}

bool Renderer::isInstance(size_t i) const {
    // A replaced slot no longer matches its weak entry, so the setters need not clear old entries.
    return i < slots_.size() && slots_[i] && i < instances_.size() && instances_[i].lock() == slots_[i];
}

std::shared_ptr<Material> Renderer::material(size_t i) {
    if (i >= slots_.size() || !slots_[i]) return nullptr;
    if (isInstance(i)) return slots_[i];
    auto copy = std::make_shared<Material>(*slots_[i]);
    copy->name = slots_[i]->name + " (Instance)";
    instances_.resize(slots_.size());
    instances_[i] = copy;
    slots_[i] = copy;
    return copy;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    for (size_t i = 0; i < slots_.size(); ++i) out.push_back(material(i));
    return out;
}

}  // namespace engine
