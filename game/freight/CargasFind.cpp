/*
 * Finds a truck's cargo slots and reads the files that describe them. procurarCargas lists and
 * hides the slots, then loads the pictures, then the names and prices; each step clears its own
 * lists first, so it can be run again.
 */
#include "game/freight/CargasFind.h"

#include "engine/platform/Files.h"
#include "engine/platform/LineReader.h"
#include "game/mods/ModDataFile.h"

namespace game {
namespace {

// Looks at direct children only and returns the first of that name, or null.
engine::GameObject* directChild(const engine::GameObject& parent, const std::string& name) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        if (parent.child(i)->name() == name) return parent.child(i);
    }
    return nullptr;
}

std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    // Text of blanks alone has no first character to keep and gives an empty string.
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void CargasFind::procurarCargas(const std::string& pasta) {
    cargasJogo();
    carregarPreviews(pasta);
    carregarDados(pasta);
}

void CargasFind::cargasJogo() {
    vehicle = &gameObject();
    engine::Ref<engine::GameObject>* slots[] = {&carga1, &carga2, &carga3, &carga4, &carga5};
    cargas.clear();
    for (int i = 0; i < 5; ++i) {
        *slots[i] = directChild(gameObject(), "Carga" + std::to_string(i + 1));
        // A missing slot leaves no gap: with Carga2 absent, Carga3 becomes entry 1.
        if (*slots[i]) cargas.push_back(*slots[i]);
    }
    for (auto& slot : cargas) slot->setActive(false);
}

// A picture that does not decode keeps its place in the list (empty), so the later ones stay with their slots.
void CargasFind::carregarPreviews(const std::string& pasta) {
    previews.clear();
    for (const auto& file : engine::Files::listFiles(pasta, "PreviewCarga*.png"))
        previews.push_back(ModDataFile::loadSprite(file));
}

void CargasFind::carregarDados(const std::string& pasta) {
    nomes.clear();
    precos.clear();
    const auto format = ModDataFile::deviceFormat(engine());
    for (const auto& file : engine::Files::listFiles(pasta, "dadosCarga*.txt")) {
        // An unreadable file counts as one without lines, so it still adds an empty name and a
        // price of 0 and the lists stay equally long.
        const auto lines = engine::LineReader::readFile(file).value_or(std::vector<std::string>{});
        nomes.push_back(lines.empty() ? std::string() : trim(lines[0]));
        float preco = 0;
        if (lines.size() >= 2)
            if (auto valor = ModDataFile::parsePrice(trim(lines[1]), format)) preco = *valor;
        precos.push_back(preco);
    }
}

}  // namespace game
