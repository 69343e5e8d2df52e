#include "game/workshop/TruckColor.h"

namespace game {

void TruckColor::update() {
    if (!Chassis) return;
    r = Chassis->color.r;
    g = Chassis->color.g;
    b = Chassis->color.b;
    a = Chassis->color.a;
    metallic = Chassis->getFloat("_Metallic");
    smoothness = Chassis->getFloat("_Glossiness");
}

void TruckColor::ActiveColor() {
    if (!Chassis) return;
    Chassis->color = engine::Color(r, g, b, a);
    Chassis->setFloat("_Metallic", metallic);
    Chassis->setFloat("_Glossiness", smoothness);
}

}  // namespace game
