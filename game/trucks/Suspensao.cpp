/*
 * Applies spring length and camber to a truck's front and rear wheels. pegarScripts must run
 * first: while the lists are empty, the handlers only record their values. loadSuspensao applies
 * the recorded lengths and leaves camber alone.
 */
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

using Wheels = std::vector<engine::Ref<engine::WheelController>>;

// The member pointer lets one loop serve both settings; an empty reference in the list is skipped.
void setAll(const Wheels& wheels, void (engine::WheelController::*set)(float), float value) {
    for (const auto& w : wheels) {
        if (w) (w.get()->*set)(value);
    }
}

void setLength(const Wheels& wheels, float metres) { setAll(wheels, &engine::WheelController::setSpringMaxLength, metres); }

void setCamber(const Wheels& wheels, float degrees) { setAll(wheels, &engine::WheelController::setCamber, degrees); }

}  // namespace

void Suspensao::pegarScripts() {
    // Cleared first, so a repeated call does not list a wheel twice.
    wheelFront.clear();
    wheelBack.clear();
    for (auto* wheel : gameObject().getComponentsInChildren<engine::WheelController>()) {
        // A wheel left out here gets no later setting until the lists are rebuilt.
        if (!wheel->active()) continue;
        // Upper-cased for the prefix tests: "fl1" goes to the front, while "Wheel_FL" goes to
        // neither list.
        const std::string name = upper(wheel->gameObject().name());
        if (startsWith(name, "FL") || startsWith(name, "FR")) {
            wheelFront.emplace_back(wheel);
        } else if (startsWith(name, "RL") || startsWith(name, "RR")) {
            wheelBack.emplace_back(wheel);
        }
    }
}

void Suspensao::suspensaoFrontalF(float value) {
    suspFrente = value;
    setLength(wheelFront, value);
}

void Suspensao::suspensaoTraseiraF(float value) {
    suspTras = value;
    setLength(wheelBack, value);
}

void Suspensao::cambageFrente(float value) {
    cambagemFrente = value;
    setCamber(wheelFront, value);
}

void Suspensao::cambageTraseira(float value) {
    cambagemTraseira = value;
    setCamber(wheelBack, value);
}

void Suspensao::loadSuspensao() {
    setLength(wheelFront, suspFrente);
    setLength(wheelBack, suspTras);
}

}  // namespace game
