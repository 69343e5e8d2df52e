#pragma once
// The per-truck save record and its file "<truck name>_save.txt" in the data folder. Rigging attaches it first
// among the truck's own components and calls pegarScripts when it links them; 0.3 seconds later the file is
// read back and pushed into the truck's components, and the workshop re-applies rims, accessories and wheel
// positions. Several values are mirrored from the components every frame. Nothing here throws: failures are
// logged, and the file is only ever replaced whole through the atomic file writer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/Sequence.h"
#include "engine/platform/Json.h"
#include "engine/vehicle/VehicleController.h"
#include "game/workshop/AcessoriosCaminhao.h"

namespace game {

class SensibilidadeVolante;
class RigidbodyConfig;
class BalancoCaminhao;
class Suspensao;
class Rodas;
class TruckColor;
class VidroColor;
class SonsCaminhoes;
class Gasolina;

class Data : public engine::Component {
public:
    static constexpr double esperaCarregamento = 0.3;  // seconds after rigging
    static constexpr double esperaRecarregar = 0.2;    // seconds after a missing file was created

    // Found by pegarScripts; any may be empty, and every use checks first.
    engine::Ref<SensibilidadeVolante> sensivol;
    engine::Ref<RigidbodyConfig> rigmass;
    engine::Ref<BalancoCaminhao> balancoC;
    engine::Ref<engine::VehicleController> vh;
    engine::Ref<Suspensao> susp;
    engine::Ref<Rodas> rd;
    engine::Ref<TruckColor> ColorT;
    engine::Ref<VidroColor> ColorV;
    engine::Ref<SonsCaminhoes> sonsT;
    engine::Ref<AcessoriosCaminhao> AcCaminhao;
    engine::Ref<Gasolina> gas;
    // The file's full path; empty until pegarScripts, and when the truck's name gives no safe file name.
    std::string path;
    // The driver's clothes file name ("<driver copy>_save.txt"), given by the scene wiring. A truck whose save
    // file would be that file keeps no save file, so that neither record overwrites the other.
    std::string clothesFileName;

    // The saved record, in the file's member order.
    float steeringAngle = 0;
    float peso = 0;  // kilograms
    float SpringMaxForce = 0;
    int32_t velocidadeMax = 80;  // the engine's maximum power, applied on every load
    float volanteInvertido = -5;
    float suspensaoTraseiraValue = 0.3f;
    float suspensaoFrontalValue = 0.3f;
    std::string wheelFName = "Original";
    std::string wheelBName = "Original";
    engine::Vec3 posicaoRodaFL, posicaoRodaFR, posicaoRodaRL, posicaoRodaRR;
    engine::Vec3 posicaoRodaFL1, posicaoRodaFR1, posicaoRodaRL1, posicaoRodaRR1;
    float ValueR = 0, ValueG = 0, ValueB = 0, ValueA = 0, ValueMetallic = 0, ValueSmoothness = 0;
    std::string skinFolderPath;
    float ValueRVidro = 0, ValueGVidro = 0, ValueBVidro = 0, ValueAVidro = 0.5f;
    std::string buzinaFolder, partidaFolder, Rpm500folder, Rpm1500Folder, penteNaTurbinaFolder;
    // The accessory lists are the truck's AcessoriosCaminhao lists themselves after a save or a load.
    std::shared_ptr<AcessoriosCaminhao::Nomes> nomesAcessorios = std::make_shared<AcessoriosCaminhao::Nomes>();
    // Always written as an empty list.
    std::vector<engine::Ref<engine::GameObject>> acessoriosOficina;
    std::shared_ptr<AcessoriosCaminhao::Vetores> posicaoAcessorio = std::make_shared<AcessoriosCaminhao::Vetores>();
    std::shared_ptr<AcessoriosCaminhao::Vetores> rotacaoAcessorio = std::make_shared<AcessoriosCaminhao::Vetores>();
    std::shared_ptr<AcessoriosCaminhao::Vetores> escalaAcessorio = std::make_shared<AcessoriosCaminhao::Vetores>();
    float gasolinaAtual = 0;  // litres
    int32_t isComprado = 0;   // 1: bought at the dealership

    // The development key O, then the mirrors.
    void update() override;
    // Only going to the background saves, not coming back.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void pegarScripts();
    void Save();
    void loadGame();
    engine::Sequence CarregarDadosAntesDeAtivar();

    // Save, telling whether the file was written (the purchase charges only then).
    engine::Result<void> salvar();
    // Whether the load 0.3 s after rigging has run.
    bool carregado() const { return carregado_; }
    // The record as the file holds it, members in order.
    engine::Json toJson() const;

private:
    // Calls f(name, member) for the forty saved members, in file order: the one list both the writer and the
    // reader follow.
    template <class Self, class F>
    static void membros(Self& self, F&& f);
    void espelhar();
    void copiarDosComponentes();
    // Reads the members present in `file`; a failure leaves what was read before in place.
    void lerJson(const engine::Json& file);
    void igualarListas();
    void aplicar();
    void aplicarRodas();
    void guardarInvalido(const std::string& bytes);

    engine::Result<void> escrever(bool calarErro);

    bool carregado_ = false;
    // A failing streak of the missing-file retry has logged its warning and error.
    // Set when the truck's save file would be the clothes file: it then neither loads nor writes.
    bool semArquivo_ = false;
    bool sequenciaFalhas_ = false;
};

}  // namespace game
