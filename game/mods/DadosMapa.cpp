/*
 * Copies a map's name from its data file, or leaves `nomeMapa` as it was.
 */
#include "game/mods/DadosMapa.h"

#include "game/mods/ModDataFile.h"

namespace game {

void DadosMapa::definirPasta(const std::string& pasta) {
    auto lines = ModDataFile::lines(pasta, "dadosMapa.txt");
    if (lines && lines->size() >= 2) nomeMapa = (*lines)[0];
}

}  // namespace game
