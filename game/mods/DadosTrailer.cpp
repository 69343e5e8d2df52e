/*
 * Fills the cargo name and value from a trailer's data file, each line on its own, so a one-line
 * file still sets the name. Without the file both fields keep their values and a warning is
 * logged.
 */
#include "game/mods/DadosTrailer.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/mods/ModDataFile.h"

namespace game {

void DadosTrailer::DefinirPasta(const std::string& pastaModDoCaminhao) {
    auto lines = ModDataFile::lines(pastaModDoCaminhao, "dadosCarga.txt");
    if (!lines) {
        engine::Log::warning("[MOD DEBUG] dadosCarga.txt não encontrado em: ",
                             engine::Files::join(pastaModDoCaminhao, "dadosCarga.txt"));
        return;
    }
    // An empty file changes neither field, yet the summary below is still logged.
    if (!lines->empty()) nomeCarga = (*lines)[0];
    if (lines->size() >= 2) {
        if (auto preco = ModDataFile::parsePrice((*lines)[1], ModDataFile::deviceFormat(engine())))
            precoCarga = *preco;
        else
            engine::Log::warning("[MOD DEBUG] Valor da carga inválido na linha 2");
    }
    engine::Log::info("[MOD DEBUG] Nome: ", nomeCarga, " | Preço: ", precoCarga);
}

}  // namespace game
