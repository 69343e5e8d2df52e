#pragma once
// The parts registry of a rigged truck, on its root: made with its lists empty and filled by rigging from the
// model's object names; the HUD binding and the door step read it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class VehicleParts : public engine::Component {
public:
    using Object = engine::Ref<engine::GameObject>;

    std::vector<Object> portasEsquerdas;
    std::vector<Object> portasDireitas;
    std::vector<Object> portaMala;
    Object pivotSomPortaMala;
    // Second axles only as a pair.
    Object FL, FR, FL1, FR1, RL, RR, RL1, RR1;
    Object escapamento;
    Object volante;
    Object cabine;
    Object hoodCamera;
    // Made by rigging: the third-person camera's target.
    Object pivotThirdCam;
    Object attachmentPoint;
    std::vector<Object> Farois;
    Object cubeVidro;
    Object cubeChassi;
    Object cubeRoda;
    // Never filled.
    std::vector<Object> Collider;
    Object enterExitPoint;
    Object pivotAssento;
    // Never filled: a cargo truck's slots are its CargasFind's.
    std::vector<Object> cargas;
};

}  // namespace game
