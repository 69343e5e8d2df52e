/*
 * Runs an endless sequence that shows one picture per page and recolours the dots to match.
 */
#include "game/shell/CarouselImagens.h"

#include "engine/core/Log.h"

namespace game {

void CarouselImagens::start() { loadingMenu(); }

void CarouselImagens::loadingMenu() { startSequence(carousel()); }

engine::Sequence CarouselImagens::carousel() {
    if (imagens.size() < size_t(pages) || imagePage.size() < size_t(pages))
        engine::Log::warning("CarouselImagens: ", imagens.size(), " pictures and ", imagePage.size(),
                             " dots for ", pages, " pages; missing pages are skipped");
    for (;;) {
        for (int page = 0; page < pages; ++page) {
            showPage(page);
            co_await engine::seconds(pageSeconds);
        }
    }
}

void CarouselImagens::showPage(int page) {
    // A page without a picture leaves the previous one up but still takes its time: with 3
    // pictures, pages 3 and 4 keep showing picture 2.
    if (image && size_t(page) < imagens.size()) image->setSprite(imagens[size_t(page)]);
    for (int dot = 0; dot < pages && size_t(dot) < imagePage.size(); ++dot)
        if (auto& d = imagePage[size_t(dot)]) d->color = dot == page ? currentDot : otherDot;
}

}  // namespace game
