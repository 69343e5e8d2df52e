#pragma once
// A character and a small level for the character tests: flat ground (top at y = 0) and, each in its own lane
// along X, a wall, a low and a high step, a gentle and a steep slope and a ledge.
#include <string>

#include "engine/character/CharacterController.h"
#include "engine/character/CharacterInput.h"
#include "engine/core/Engine.h"
#include "tests/common/PhysicsFixture.h"

namespace character_test {

using namespace engine;

struct Lanes {
    static constexpr float wall = 0, lowStep = 10, highStep = 20, gentle = 30, steep = 40, ledge = 50;
};
constexpr float kWallFace = 5;       // z of the wall's face and of the steps' and slopes' feet
constexpr float kLowStep = 0.2f, kHighStep = 0.6f;  // under and over the default step height (0.3)
constexpr float kGentle = 20, kSteep = 55;           // degrees, either side of the default limit (45)
constexpr float kLedgeHeight = 2;    // the ledge lane is a platform from z = -5 to z = 5

inline void buildLevel(Scene& s) {
    using physics_test::boxObject;
    boxObject(s, "Chao", {25, -0.5f, 0}, {120, 1, 60});
    boxObject(s, "Parede", {Lanes::wall, 1.5f, kWallFace + 0.5f}, {6, 3, 1});
    boxObject(s, "DegrauBaixo", {Lanes::lowStep, kLowStep * 0.5f, kWallFace + 5}, {4, kLowStep, 10});
    boxObject(s, "DegrauAlto", {Lanes::highStep, kHighStep * 0.5f, kWallFace + 5}, {4, kHighStep, 10});
    // Ramps: thin boxes turned about X, their lower edge at the lane's foot.
    for (auto [lane, angle, name] : {std::tuple{Lanes::gentle, kGentle, "RampaSuave"},
                                     std::tuple{Lanes::steep, kSteep, "RampaIngreme"}}) {
        const float length = 8, thick = 0.2f, a = angle * kDeg2Rad;
        GameObject* ramp = boxObject(s, name, {0, 0, 0}, {4, thick, length});
        const Vec3 along{0, std::sin(a), std::cos(a)}, up{0, std::cos(a), -std::sin(a)};
        ramp->transform().setRotation(Quat::euler(-angle, 0, 0));
        ramp->transform().setPosition(Vec3{lane, 0, kWallFace} + along * (length * 0.5f) - up * (thick * 0.5f));
    }
    boxObject(s, "Plataforma", {Lanes::ledge, kLedgeHeight * 0.5f, 0}, {4, kLedgeHeight, 10});
}

struct Character {
    GameObject* object = nullptr;
    CharacterController* controller = nullptr;
    CharacterInput* input = nullptr;
};

template <class Controller = CharacterController>
Character spawnCharacter(Scene& s, Vec3 at, const std::string& name = "Motorista") {
    Character c;
    c.object = s.createObject(name);
    c.object->setTag("Player");
    c.object->transform().setPosition(at);
    c.input = c.object->addComponent<CharacterInput>();
    c.controller = c.object->addComponent<Controller>();
    c.controller->input = c.input;
    return c;
}

inline void hold(Engine& e, std::initializer_list<Key> keys, bool down = true) {
    for (Key k : keys) e.input().setKey(k, down);
}

}  // namespace character_test
