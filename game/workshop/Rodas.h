#pragma once
// The truck's rims and wheel positions. Rigging fills the wheel lists (one or two wheel objects each, first axle
// first); the save file reads and writes the names and the eight wheel-controller positions. The controllers are
// the vehicle set-up's "<wheel>_WheelController" objects, direct children of the truck root; a missing one is
// skipped everywhere.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Rodas : public engine::Component {
public:
    // The rim templates' names; "Original" is the model's own wheel.
    std::string wheelFrontName = "Original";
    std::string wheelBackName = "Original";
    std::vector<engine::Ref<engine::GameObject>> WheelFrontFR;
    std::vector<engine::Ref<engine::GameObject>> WheelFrontFL;
    std::vector<engine::Ref<engine::GameObject>> WheelBackRL;
    std::vector<engine::Ref<engine::GameObject>> WheelBackRR;
    // The wheel controllers' local positions in the truck root (metres).
    engine::Vec3 posSaveFL, posSaveFR, posSaveFL1, posSaveFR1, posSaveRL, posSaveRR, posSaveRL1, posSaveRR1;

    static constexpr const char* kOriginal = "Original";

    // The first frame of the copy: the frame after rigging added the component.
    void start() override { InicializarPosicoes(); }
    // Records the controllers' local positions.
    void InicializarPosicoes();
    // Moves the controllers to the recorded positions, in the order FL, FR, RL, RR, FL1, FR1, RL1, RR1.
    void loadPosRodas();

    // A controller with the field that records it.
    struct Controlador {
        const char* nome;
        engine::Vec3 Rodas::*pos;
    };
    static const std::array<Controlador, 8>& controladores();
    // The controller of that name among the direct children of the truck root (this object), or null.
    engine::GameObject* controlador(const char* nome) const;
};

}  // namespace game
