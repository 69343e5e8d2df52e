#pragma once
// The cargo slots of a cargo truck (on its root): its direct children "Carga1" to "Carga5", and for an imported
// truck the names, prices and pictures of its mod folder's cargo files. Entry i of `nomes`, `precos` and
// `previews` belongs to entry i of `cargas`.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/image/Sprite.h"

namespace game {

class CargasFind : public engine::Component {
public:
    engine::Ref<engine::GameObject> vehicle;
    std::vector<std::shared_ptr<engine::Sprite>> previews;
    std::vector<std::string> nomes;
    // Reais.
    std::vector<float> precos;
    engine::Ref<engine::GameObject> carga1, carga2, carga3, carga4, carga5;
    std::vector<engine::Ref<engine::GameObject>> cargas;

    // `pasta`: the imported truck's folder. Its own "PreviewCarga*.png" and "dadosCarga*.txt" files (not those of
    // sub-folders), each sorted as text, go to the slots found in order.
    void procurarCargas(const std::string& pasta);
    // Finds the slots, lists them in `cargas` in the order 1 to 5 and hides them.
    void cargasJogo();

private:
    void carregarPreviews(const std::string& pasta);
    void carregarDados(const std::string& pasta);
};

}  // namespace game
