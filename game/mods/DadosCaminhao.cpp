/*
 * Takes a truck's name and price from the first two lines of its data file; without a usable file
 * both fields stay as they were.
 */
#include "game/mods/DadosCaminhao.h"

#include "game/mods/ModDataFile.h"

namespace game {

void DadosCaminhao::definirPasta(const std::string& pastacaminhao) {
    auto lines = ModDataFile::lines(pastacaminhao, "dadosCaminhao.txt");
    if (!lines || lines->size() < 2) return;
    nome = (*lines)[0];
    precoCaminhao = ModDataFile::parsePrice((*lines)[1], ModDataFile::deviceFormat(engine())).value_or(0.0f);
}

}  // namespace game
