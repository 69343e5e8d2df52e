/*
 * Builds the canvases and image panels that UI tests work on; the constructor makes the default
 * canvas first, because panel hangs any object without a parent of its own on it.
 */
#include "tests/engine/ui/UiFixture.h"

namespace testing_support {

using namespace engine;

UiFixture::UiFixture() {
    canvasObject = makeCanvas("Canvas");
    canvas = canvasObject->getComponent<Canvas>();
}

GameObject* UiFixture::makeCanvas(const std::string& name, int sortOrder) {
    GameObject* g = scene().createObject(name);
    auto* c = g->addComponent<Canvas>();
    c->referenceResolution = {1280, 720};
    c->sortOrder = sortOrder;
    return g;
}

GameObject* UiFixture::panel(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent) {
    GameObject* g = scene().createObject(name, parent ? parent : canvasObject);
    g->addComponent<RectTransform>()->place(pos, size);
    g->addComponent<Image>();
    return g;
}

}  // namespace testing_support
