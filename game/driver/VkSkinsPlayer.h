#pragma once
// Driver skin pictures: four buttons pick a picture file each, which becomes the main texture of the matching
// shared material of the driver's model for the rest of the run (nothing is saved).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Button;
class Material;
}  // namespace engine

namespace game {

enum class tiposSkin : int32_t { camiseta = 0, pele = 1, calca = 2, sapato = 3 };

class VkSkinsPlayer : public engine::Component {
public:
    engine::Ref<engine::Button> btnCalca, BtnPele, BtnCamiseta, BtnSapato;
    std::shared_ptr<engine::Material> Mcalca, Mpele, Mcamiseta, Msapato;

    void awake() override;

    void SelecionarImagem(tiposSkin tipo);
    // What the picker's answer leads to; empty when nothing was picked.
    void onPicked(const std::string& path, tiposSkin tipo);
    engine::Sequence CarregarImagem(std::string imagePath, tiposSkin tipo);

private:
    std::shared_ptr<engine::Material> materialOf(tiposSkin tipo) const;
};

}  // namespace game
