#include "game/trucks/Suspensao.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {

std::string upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return s;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

void Suspensao::pegarScripts() {
    wheelFront.clear();
    wheelBack.clear();
    for (auto* wheel : gameObject().getComponentsInChildren<engine::WheelController>()) {
        const std::string name = upper(wheel->gameObject().name());
        if (startsWith(name, "FL") || startsWith(name, "FR")) {
            wheelFront.emplace_back(wheel);
        } else if (startsWith(name, "RL") || startsWith(name, "RR")) {
            wheelBack.emplace_back(wheel);
        }
    }
}

}  // namespace game
