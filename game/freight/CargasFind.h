#pragma once
// The cargo slots of a cargo truck: its direct children "Carga1" to "Carga5". Only the slots are found so far;
// the names, prices and pictures of a mod's cargo files come with the freight offers.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CargasFind : public engine::Component {
public:
    engine::Ref<engine::GameObject> vehicle;
    engine::Ref<engine::GameObject> carga1, carga2, carga3, carga4, carga5;
    std::vector<engine::Ref<engine::GameObject>> cargas;

    // `pasta`: the imported truck's folder.
    void procurarCargas(const std::string& pasta);
    // Finds the slots, lists them in `cargas` in the order 1 to 5 and hides them.
    void cargasJogo();
};

}  // namespace game
