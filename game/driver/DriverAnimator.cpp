#include "game/driver/DriverAnimator.h"

using engine::AnimatorController;

namespace game {

std::shared_ptr<AnimatorController> DriverAnimator::controller(const Clips& clips) {
    auto c = std::make_shared<AnimatorController>();
    const int idle = c->addState("Parado", clips.idle);
    const int walk = c->addState("Andando", clips.walk);
    const int run = c->addState("Correndo", clips.run);
    const int openDoor = c->addState("AbrirPorta", clips.openDoor, false);
    const int seated = c->addState("Dirigindo", clips.sitAndDrive);
    const int getOut = c->addState("Sair", clips.getOut, false);
    c->defaultState = idle;
    c->addFloat("Speed");
    c->addBool("Grounded", true);
    for (const char* flag : {"abrirPorta", "dirigindo", "sairCaminhao", "animIdle"}) c->addBool(flag);

    // Getting in: with a door the door is opened and the driver sits in one clip; without one, seated at once.
    for (int from : {idle, walk, run}) {
        c->addTransition(from, openDoor, 0.15f).whenBool("abrirPorta", true).whenBool("sairCaminhao", false);
        c->addTransition(from, seated, 0.1f).whenBool("dirigindo", true);
    }
    c->addTransition(openDoor, getOut, 0.15f).whenBool("sairCaminhao", true);
    c->addTransition(seated, getOut, 0.15f).whenBool("sairCaminhao", true);
    c->addTransition(seated, idle, 0.2f).whenBool("dirigindo", false).whenBool("abrirPorta", false);
    // The exit with a door ends with "animIdle" set and the other two cleared.
    c->addTransition(getOut, idle, 0.2f).whenBool("sairCaminhao", false).whenBool("abrirPorta", false);
    c->addTransition(openDoor, idle, 0.2f).whenBool("abrirPorta", false);

    c->addTransition(idle, walk, 0.2f).whenAbove("Speed", kWalkSpeed);
    c->addTransition(walk, run, 0.2f).whenAbove("Speed", kRunSpeed);
    c->addTransition(run, walk, 0.2f).whenBelow("Speed", kRunSpeed);
    c->addTransition(walk, idle, 0.2f).whenBelow("Speed", kWalkSpeed);
    return c;
}

}  // namespace game
