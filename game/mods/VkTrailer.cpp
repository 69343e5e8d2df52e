/*
 * Supplies the trailer menu's folder name and messages.
 */
#include "game/mods/VkTrailer.h"

#include "game/mods/ContentFolders.h"

namespace game {

const ZipImportManager::Texts& VkTrailer::texts() const {
    // The quote opened at the end of the second text is closed at the start of the third, so
    // change the two together.
    static const Texts t{std::string(ContentFolders::reboques),
                         "Reboque '",
                         "' importado com sucesso!",
                         "Reboque extraído para: ",
                         "Erro ao importar reboque.",
                         "Reboque deletado: ",
                         "Erro ao deletar reboque '"};
    return t;
}

}  // namespace game
