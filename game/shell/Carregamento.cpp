#include "game/shell/Carregamento.h"

#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/shell/CreateProfile.h"

namespace game {

namespace {
void show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}
}  // namespace

float Carregamento::holdTime(size_t pictures) {
    return 10.0f / (static_cast<float>(pictures) - 1.0f);
}

void Carregamento::start() { startSequence(slideshow(true)); }

void Carregamento::loadingMenu() { startSequence(slideshow(false)); }

engine::Sequence Carregamento::slideshow(bool routeAfter) {
    showLoading(true);
    const auto pictures = imagens;  // a run keeps the list it started with
    const float hold = holdTime(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (image) image->setSprite(pictures[i]);
        if (i + 1 < pictures.size()) co_await engine::seconds(hold);
    }
    // Without a hold the slideshow would end inside this component's own start, before the components started
    // after it in the same frame (the profile among them) have loaded what the routing reads.
    if (routeAfter && pictures.size() < 2) co_await engine::nextFrame();
    showLoading(false);
    if (routeAfter) route();
}

void Carregamento::showLoading(bool visible) {
    if (hudGame) show(hudGame->loading, visible);
}

void Carregamento::route() {
    if (!hudMenu) return;
    show(hudMenu->canvasMenu, true);
    const bool created = profile && profile->profileCreate;
    show(hudMenu->menuPrincipal, created);
    show(hudMenu->languageMenu, !created);
    show(hudMenu->createProfile, !created);
}

}  // namespace game
