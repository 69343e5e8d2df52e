#pragma once
// A route holder: the origin and destination objects of one GPS. The freight jobs set `destino` to the chosen
// delivery point and call `LoadGPS`; the map switch keeps one per built-in map.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class GPS;

class ExemploGPS : public engine::Component {
public:
    engine::Ref<engine::GameObject> origem;
    engine::Ref<engine::GameObject> destino;
    engine::Ref<GPS> gps;

    // Starts `gps`'s guidance from `origem` to `destino`; nothing without a GPS.
    void LoadGPS();
};

}  // namespace game
