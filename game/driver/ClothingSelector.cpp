/*
 * Shows one entry of a list by switching objects on and off. awake leaves everything hidden until
 * showCurrent is called; previous and next move Index with wrap-around, then afterBrowse redraws
 * and saves.
 */
#include "game/driver/ClothingSelector.h"

#include "engine/core/Log.h"
#include "game/driver/PlayerData.h"

using namespace engine;

namespace game {

namespace {

// Ignores indices outside the given list, so a paired list may be shorter than the main one.
void setShown(const ClothingSelector::Items* list, int64_t at, bool shown) {
    if (!list || at < 0 || at >= int64_t(list->size())) return;
    if (GameObject* item = (*list)[size_t(at)].get()) item->setActive(shown);
}

}  // namespace

void ClothingSelector::awake() {
    SaveGame = getComponent<PlayerData>();
    hideAll();
}

void ClothingSelector::hideAll() {
    for (int64_t i = 0; i < int64_t(items().size()); ++i) {
        setShown(&items(), i, false);
        setShown(pairedItems(), i, false);
    }
    // A paired list longer than the main one still has nothing of its own shown.
    if (const Items* pair = pairedItems())
        for (int64_t i = int64_t(items().size()); i < int64_t(pair->size()); ++i) setShown(pair, i, false);
}

void ClothingSelector::showCurrent() {
    const int64_t at = Index;
    if (at < 0 || at >= int64_t(items().size())) {
        Log::error("Índice de roda fora dos limites: ", Index);
        return;
    }
    // An empty main entry also leaves its paired item hidden.
    if (!items()[size_t(at)]) return;
    setShown(&items(), at, true);
    setShown(pairedItems(), at, true);
}

// In 64 bits: an index read from the file may sit at the 32-bit limits.
void ClothingSelector::previous() {
    // With four items, 0 goes to -1 and wraps to 3.
    int64_t at = int64_t(Index) - 1;
    if (at < 0) at = int64_t(items().size()) - 1;
    Index = int32_t(at);
    afterBrowse();
}

void ClothingSelector::next() {
    int64_t at = int64_t(Index) + 1;
    if (at >= int64_t(items().size())) at = 0;
    Index = int32_t(at);
    afterBrowse();
}

void ClothingSelector::afterBrowse() {
    // Hiding everything first means the previously shown index need not be known.
    hideAll();
    showCurrent();
    if (PlayerData* save = SaveGame.get())
        save->SaveClothes();
    else
        Log::error("Falha ao salvar: script Data não encontrado.");
}

}  // namespace game
