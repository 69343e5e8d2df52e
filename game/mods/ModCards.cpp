/*
 * Helpers that empty a menu container, copy a card into it and fill the card's named children. A
 * child that is missing or lacks the wanted component gives false, null or no change, so card
 * layouts may differ.
 */
#include "game/mods/ModCards.h"

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace game {

void ModCards::clear(engine::GameObject* container) {
    if (!container) return;
    // Counting upwards works because destruction waits for the end of the frame; if children left
    // at once, the rest would shift down and some would be skipped.
    for (size_t i = 0; i < container->childCount(); ++i) container->scene().destroy(container->child(i));
}

engine::GameObject& ModCards::add(engine::GameObject& prefab, engine::GameObject& container) {
    auto* card = container.scene().instantiate(prefab, &container);
    // The copy of a prefab that is kept switched off would otherwise stay hidden.
    card->setActive(true);
    return *card;
}

bool ModCards::setLabel(engine::GameObject& card, std::string_view child, const std::string& text) {
    auto* c = card.find(child);
    auto* label = c ? c->getComponent<engine::Text>() : nullptr;
    if (!label) return false;
    // Names come from mod folders and files: shown as written, never read as markup.
    label->setPlainText(text);
    return true;
}

engine::Button* ModCards::button(engine::GameObject& card, std::string_view child) {
    auto* c = card.find(child);
    return c ? c->getComponent<engine::Button>() : nullptr;
}

engine::Image* ModCards::image(engine::GameObject& card, std::string_view child) {
    auto* c = card.find(child);
    return c ? c->getComponent<engine::Image>() : nullptr;
}

void ModCards::setPicture(engine::GameObject& card, std::string_view child, std::shared_ptr<engine::Sprite> sprite) {
    auto* img = image(card, child);
    // A null sprite leaves the current picture in place.
    if (img && sprite) img->setSprite(std::move(sprite));
}

}  // namespace game
