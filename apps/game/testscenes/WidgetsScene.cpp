/*
 * Builds one canvas with a panel, a button, a picture, a slider and a toggle, each in a fixed
 * place and state so that a screenshot can be compared. element() makes a placed child and label()
 * fills a parent with centred text; the builder adds images and behaviour on top.
 */
#include "apps/game/testscenes/WidgetsScene.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// The position is an offset from the anchor, in canvas units: anchor {1, 0} with {-40, 40} lies 40
// in from the right edge and 40 up from the bottom.
GameObject* element(Scene& scene, GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* g = scene.createObject(name, parent);
    g->addComponent<RectTransform>()->place(anchor, position, size);
    return g;
}

// The text stretches over its parent with a margin of 8, so the parent's size sets the space it
// has. It is returned for the caller to colour.
Text* label(Scene& scene, GameObject* parent, const std::string& text, float size) {
    GameObject* g = scene.createObject("Text", parent);
    g->addComponent<RectTransform>()->stretch(8);
    auto* t = g->addComponent<Text>();
    t->setText(text);
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// A checker of blue and yellow squares, 8 pixels each, with a white border.
std::shared_ptr<Texture> checker() {
    // The texture starts white and the loops skip 2 pixels on each side, which leaves the border.
    // The squares follow x / 8 and y / 8 from the texture's corner, so the outermost show 6
    // pixels: at y = 2, x = 2 to 7 is yellow and x = 8 to 15 blue.
    auto t = std::make_shared<Texture>(64, 64, Color::white());
    t->setName("Checker");
    for (int y = 2; y < 62; ++y)
        for (int x = 2; x < 62; ++x)
            t->setPixel(x, y, ((x / 8) + (y / 8)) % 2 ? Color(0.1f, 0.2f, 0.9f) : Color(1, 0.85f, 0.1f));
    // The 64 pixels are drawn 256 wide, four times larger; point filtering keeps the edges of the
    // squares hard.
    t->filterMode = TextureFilter::Point;
    return t;
}

}  // namespace

void buildWidgetsScene(Scene& scene) {
    GameObject* root = scene.createObject("Canvas");
    auto* canvas = root->addComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};

    GameObject* panel = element(scene, root, "Panel", {0, 0}, {40, 40}, {400, 200});
    // Bytes to the 0 to 1 range: 204 becomes 0.8 and 51 becomes 0.2.
    panel->addComponent<Image>()->color = {kWidgetsPanelColor[0] / 255.0f, kWidgetsPanelColor[1] / 255.0f,
                                           kWidgetsPanelColor[2] / 255.0f};
    label(scene, panel, "Painel <b>vermelho</b>", 32)->color = Color::white();

    GameObject* buttonObject = element(scene, root, "Button", {0.5f, 1}, {0, -60}, {760, 96});
    buttonObject->addComponent<Image>()->color = {0.16f, 0.38f, 0.78f};
    auto* button = buttonObject->addComponent<Button>();
    button->onClick.addPersistentListener([] { Log::info("Botão pressionado"); });
    // Accents, a currency sign and an emoji make the text need glyphs outside ASCII.
    label(scene, buttonObject, "Ação São Paulo R$ 1.500,00 ❌", 40)->color = Color::white();

    GameObject* picture = element(scene, root, "Picture", {1, 0}, {-40, 40}, {256, 256});
    auto* image = picture->addComponent<Image>();
    image->setSprite(Sprite::create(checker()));

    GameObject* sliderObject = element(scene, root, "Slider", {0.5f, 0.5f}, {0, 20}, {400, 24});
    sliderObject->addComponent<Image>()->color = {0.25f, 0.25f, 0.25f};
    // The zero size does not last: stretch() makes the fill cover the slider.
    GameObject* fill = element(scene, sliderObject, "Fill", {0, 0}, {0, 0}, {0, 0});
    fill->getComponent<RectTransform>()->stretch();
    fill->addComponent<Image>()->color = {0.2f, 0.8f, 0.3f};
    auto* slider = sliderObject->addComponent<Slider>();
    slider->fillRect = fill->getComponent<RectTransform>();
    slider->setValue(0.65f);

    GameObject* toggleObject = element(scene, root, "Toggle", {0.5f, 0.5f}, {0, -60}, {48, 48});
    toggleObject->addComponent<Image>()->color = Color::white();
    GameObject* mark = element(scene, toggleObject, "Checkmark", {0.5f, 0.5f}, {0, 0}, {28, 28});
    auto* markImage = mark->addComponent<Image>();
    markImage->color = {0.1f, 0.6f, 0.2f};
    auto* toggle = toggleObject->addComponent<Toggle>();
    // The mark is linked before the toggle is switched on, so the toggle has it when its state
    // changes.
    toggle->checkmark = markImage;
    toggle->setIsOn(true);
}
