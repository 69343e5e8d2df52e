/*
 * Builds the driving controls as a canvas of widgets and ties them to one MobileInput. Small
 * helpers make a placed element, a caption and a hold button; the main function lays these out,
 * stores each widget in the matching MobileInput field and then connects them. The steering-type
 * buttons and the hide button act through click listeners, which hold references and test them at
 * each click. Both sit outside the controls object, so they stay usable while it is hidden.
 */
#include "apps/game/testscenes/VehicleControls.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/MobileInput.h"

using namespace engine;

namespace {

const Color kButton{0.1f, 0.12f, 0.16f, 0.7f};
const Color kPedal{0.2f, 0.55f, 0.25f, 0.8f};
const Color kBrake{0.7f, 0.2f, 0.15f, 0.8f};
const Color kChosen{0.2f, 0.4f, 0.75f, 0.85f};

// Centred at `centre` from the anchor point (0..1 of the screen), `size` canvas units.
GameObject* element(GameObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size) {
    GameObject* g = parent.scene().createObject(name, &parent);
    auto* rt = g->addComponent<RectTransform>();
    rt->place(anchor, centre, size);
    rt->pivot = {0.5f, 0.5f};
    return g;
}

Text* label(GameObject& parent, const std::string& text, float size = 22) {
    GameObject* g = parent.scene().createObject("Text", &parent);
    g->addComponent<RectTransform>()->stretch(4);
    auto* t = g->addComponent<Text>();
    t->setText(text);
    t->fontSize = size;
    t->bold = true;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();
    // The caption covers its button, so it must let presses through to the image behind it.
    t->raycastTarget = false;
    return t;
}

EventTrigger* holdButton(GameObject& parent, const char* name, const std::string& text, Vec2 anchor, Vec2 centre,
                         Vec2 size, Color color = kButton) {
    GameObject* g = element(parent, name, anchor, centre, size);
    g->addComponent<Image>()->color = color;
    label(*g, text);
    // An EventTrigger and not a Button, since pedals and arrows need to know when they are held
    // and released, not just clicked.
    return g->addComponent<EventTrigger>();
}

// A rim with a dark hub and a bright mark at the top, so its turn shows.
std::shared_ptr<Sprite> wheelPicture() {
    constexpr int n = 128;
    auto t = std::make_shared<Texture>(n, n, Color(0, 0, 0, 0));
    t->setName("SteeringWheel");
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured from the pixel's centre, with r = 1 at the edge of the picture. Pixel (64,
            // 5) has dx = 0.5 and dy = -58.5, so r is about 0.91: on the rim, above the hub and
            // near the middle, which makes it part of the mark.
            float dx = float(x) + 0.5f - n / 2.0f, dy = float(y) + 0.5f - n / 2.0f, r = std::hypot(dx, dy) / (n / 2.0f);
            bool rim = r > 0.78f && r < 0.98f;
            // One bar across and one from the hub downwards. The limit of 0.8 reaches just into
            // the rim, which starts at 0.78, so no gap shows between them.
            bool spoke = r < 0.8f && (std::fabs(dy) < 5 || (dy > 0 && std::fabs(dx) < 5));
            bool hub = r < 0.22f;
            bool mark = rim && dy < 0 && std::fabs(dx) < 8;  // rows run from the top
            // Tested first because a mark pixel is also a rim pixel. Pixels that match nothing
            // keep the transparent fill.
            if (mark)
                t->setPixel(x, y, Color(1, 0.75f, 0.1f, 0.95f));
            else if (rim || spoke || hub)
                t->setPixel(x, y, Color(0.15f, 0.15f, 0.18f, 0.85f));
        }
    return Sprite::create(t);
}

// The three steering-type buttons, the chosen one lit; each shows the widgets of its type and hides the others.
void typeButtons(GameObject& parent, MobileInput& mobile) {
    struct Choice {
        const char* name;
        const char* text;
        SteeringType type;
    };
    const Choice choices[] = {{"WheelSteering", "Volante", SteeringType::SteeringWheel},
                              {"ArrowSteering", "Setas", SteeringType::Arrows},
                              {"TiltSteering", "Inclinação", SteeringType::Tilt}};
    // Shared by the three listeners. Each is created while the list is still filling, but by the
    // time of a click it sees all three images and can unlight the other two.
    auto images = std::make_shared<std::vector<Ref<Image>>>();
    Ref<MobileInput> m = &mobile;
    float x = 90;
    for (const Choice& c : choices) {
        GameObject* g = element(parent, c.name, {0, 1}, {x, -50}, {150, 56});
        // Buttons 150 wide at 90, 250 and 410 leave gaps of 10; the hide button at 570 continues
        // the row.
        x += 160;
        auto* image = g->addComponent<Image>();
        image->color = c.type == mobile.steeringType() ? kChosen : kButton;
        images->push_back(image);
        label(*g, c.text, 20);
        SteeringType type = c.type;
        size_t index = images->size() - 1;
        g->addComponent<Button>()->onClick.addPersistentListener([m, type, images, index] {
            MobileInput* in = m.get();
            if (!in) return;
            in->setSteeringType(type);
            // Tilt matches neither this test nor the one for the arrows, so choosing it hides both
            // kinds of widget.
            if (in->steeringWheel) in->steeringWheel->gameObject().setActive(type == SteeringType::SteeringWheel);
            for (EventTrigger* arrow : {in->leftArrow.get(), in->rightArrow.get()})
                if (arrow) arrow->gameObject().setActive(type == SteeringType::Arrows);
            for (size_t i = 0; i < images->size(); ++i)
                if (Image* im = (*images)[i].get()) im->color = i == index ? kChosen : kButton;
        });
    }
}

}  // namespace

MobileInput* buildVehicleControls(Scene& scene) {
    GameObject* root = scene.createObject("VehicleControlsCanvas");
    auto* canvas = root->addComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};
    canvas->sortOrder = 10;

    GameObject* controls = element(*root, "VehicleControls", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Fills the canvas, so that the corner anchors of the widgets below mean the corners of the
    // screen. At the size of zero given above they would all meet at its centre.
    controls->getComponent<RectTransform>()->stretch();
    auto* m = controls->addComponent<MobileInput>();

    GameObject* wheel = element(*controls, "SteeringWheel", {0, 0}, {180, 180}, {280, 280});
    wheel->addComponent<Image>()->setSprite(wheelPicture());
    m->steeringWheel = wheel->addComponent<SteeringWheel>();
    m->leftArrow = holdButton(*controls, "LeftArrow", "<", {0, 0}, {100, 110}, {140, 140});
    m->rightArrow = holdButton(*controls, "RightArrow", ">", {0, 0}, {270, 110}, {140, 140});
    // The arrows share the corner with the wheel, which covers 40 to 320 across while they cover
    // 30 to 170 and 200 to 340. They stay hidden until their type is chosen.
    m->leftArrow->gameObject().setActive(false);
    m->rightArrow->gameObject().setActive(false);

    // The pedals and the handbrake all have their lower edge at 30: 140 - 110, 105 - 75 and 80 -
    // 50. The gear buttons start at 285, clear of the throttle's top at 250.
    m->throttlePedal = holdButton(*controls, "Throttle", "Acelerar", {1, 0}, {-90, 140}, {130, 220}, kPedal);
    m->brakePedal = holdButton(*controls, "Brake", "Freio", {1, 0}, {-245, 105}, {150, 150}, kBrake);
    m->handbrakeButton = holdButton(*controls, "Handbrake", "Freio de mão", {1, 0}, {-400, 80}, {130, 100});
    m->gearUpButton = holdButton(*controls, "GearUp", "Marcha +", {1, 0}, {-90, 320}, {130, 70});
    m->gearDownButton = holdButton(*controls, "GearDown", "Marcha -", {1, 0}, {-245, 320}, {150, 70});
    m->startStopButton = holdButton(*controls, "StartStop", "Ligar", {1, 1}, {-80, -50}, {120, 56});
    m->hornButton = holdButton(*controls, "Horn", "Buzina", {1, 1}, {-210, -50}, {120, 56});
    m->lightsButton = holdButton(*controls, "Lights", "Faróis", {1, 1}, {-340, -50}, {120, 56});
    m->hazardsButton = holdButton(*controls, "Hazards", "Alerta", {1, 1}, {-470, -50}, {120, 56});
    // Comes after all the widget fields are filled; a new widget belongs above this call.
    m->connect();

    typeButtons(*root, *m);
    GameObject* hide = element(*root, "HideControls", {0, 1}, {570, -50}, {150, 56});
    hide->addComponent<Image>()->color = kButton;
    Ref<Text> caption = label(*hide, "Esconder", 20);
    Ref<GameObject> shown = controls;
    hide->addComponent<Button>()->onClick.addPersistentListener([shown, caption] {
        GameObject* g = shown.get();
        if (!g) return;
        // The MobileInput sits on this same object, so it is switched off and on together with its
        // widgets.
        g->setActive(!g->activeSelf());
        // Read after the switch, so the caption names what the next press will do.
        if (Text* t = caption.get()) t->setText(g->activeSelf() ? "Esconder" : "Mostrar");
    });
    return m;
}
