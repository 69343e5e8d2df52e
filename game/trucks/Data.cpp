/*
 * Keeps a truck's settings in a JSON file and moves them between that file, a record of plain
 * members and the truck's components. pegarScripts looks up the components and the path, then
 * starts a sequence that waits, loads and has the workshop fit wheels and accessories. A save
 * copies the components into the record and writes it; a load reads the file over the record and
 * pushes the record into the components. One member list drives both directions, so the keys
 * written and the keys read agree. Between loads the components lead: the per-frame mirror
 * overwrites the record from them.
 */
#include "game/trucks/Data.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/render/MeshRenderer.h"
#include "game/freight/Gasolina.h"
#include "game/trucks/BalancoCaminhao.h"
#include "game/trucks/RigidbodyConfig.h"
#include "game/trucks/SaveFileName.h"
#include "game/trucks/SensibilidadeVolante.h"
#include "game/trucks/SonsCaminhoes.h"
#include "game/trucks/Suspensao.h"
#include "game/workshop/AcessoriosOficina.h"
#include "game/workshop/Rodas.h"
#include "game/workshop/TruckColor.h"
#include "game/workshop/VidroColor.h"

namespace game {

using engine::Json;
using engine::Vec3;

namespace {

// The wheel name that stands for the model's own rims. aplicarRodas compares it exactly, letter
// case included.
constexpr const char* kOriginal = "Original";

// The valor and ler overloads are picked by field type inside the lambdas given to membros, so a
// member of a new type needs one of each.
Json valor(float v) { return engine::json::number(v); }
Json valor(int32_t v) { return v; }
Json valor(const std::string& v) { return v; }
Json valor(Vec3 v) {
    Json j = Json::object();
    j["x"] = engine::json::number(v.x);
    j["y"] = engine::json::number(v.y);
    j["z"] = engine::json::number(v.z);
    return j;
}
// Both list overloads dereference the pointer, so a list member has to point at a list, even an
// empty one.
Json valor(const std::shared_ptr<AcessoriosCaminhao::Nomes>& list) { return Json(*list); }
Json valor(const std::shared_ptr<AcessoriosCaminhao::Vetores>& list) {
    Json j = Json::array();
    for (Vec3 v : *list) j.push_back(valor(v));
    return j;
}
// Object references have no meaning in a file.
Json valor(const std::vector<engine::Ref<engine::GameObject>>&) { return Json::array(); }

void ler(const Json& file, const char* key, float& field) { engine::json::read(file, key, field); }
void ler(const Json& file, const char* key, int32_t& field) { engine::json::read(file, key, field); }
void ler(const Json& file, const char* key, std::string& field) { engine::json::read(file, key, field); }
// A vector member: each of x, y and z present in the file replaces that coordinate.
void ler(const Json& file, const char* key, Vec3& field) {
    auto it = file.find(key);
    // An absent key or a value that is no object leaves the vector as it was. A file with y = 2
    // alone turns (1, 0, 3) into (1, 2, 3).
    if (it == file.end() || !it->is_object()) return;
    engine::json::read(*it, "x", field.x);
    engine::json::read(*it, "y", field.y);
    engine::json::read(*it, "z", field.z);
}
// A list member replaces the list whole; entries of another type are left out.
void ler(const Json& file, const char* key, std::shared_ptr<AcessoriosCaminhao::Nomes>& list) {
    auto it = file.find(key);
    if (it == file.end() || !it->is_array()) return;
    // A new list is built and the pointer replaced, so a component sharing the old list keeps it
    // unchanged until aplicar hands over the new one.
    auto out = std::make_shared<AcessoriosCaminhao::Nomes>();
    for (const Json& e : *it)
        if (e.is_string()) out->push_back(e.get<std::string>());
    list = std::move(out);
}
void ler(const Json& file, const char* key, std::shared_ptr<AcessoriosCaminhao::Vetores>& list) {
    auto it = file.find(key);
    if (it == file.end() || !it->is_array()) return;
    auto out = std::make_shared<AcessoriosCaminhao::Vetores>();
    for (const Json& e : *it) {
        // A dropped entry shortens this list; igualarListas afterwards cuts the longer ones to
        // match.
        if (!e.is_object()) continue;
        Vec3 v;
        engine::json::read(e, "x", v.x);
        engine::json::read(e, "y", v.y);
        engine::json::read(e, "z", v.z);
        out->push_back(v);
    }
    list = std::move(out);
}
// Reads nothing, so the references in the record stay as they are. The overload has to exist
// because membros passes this member when loading too.
void ler(const Json&, const char*, std::vector<engine::Ref<engine::GameObject>>&) {}

// The mirrored members and the component fields they mirror (a save and the per-frame mirror copy them into
// the record, a load copies them back).
template <class C, class T>
using Par = std::pair<T Data::*, T C::*>;
// Each table serves both directions. A row added here reaches the file when membros lists the same
// Data member.
const Par<Rodas, Vec3> kRodas[] = {
    {&Data::posicaoRodaFL, &Rodas::posSaveFL},   {&Data::posicaoRodaFR, &Rodas::posSaveFR},
    {&Data::posicaoRodaRL, &Rodas::posSaveRL},   {&Data::posicaoRodaRR, &Rodas::posSaveRR},
    {&Data::posicaoRodaFL1, &Rodas::posSaveFL1}, {&Data::posicaoRodaFR1, &Rodas::posSaveFR1},
    {&Data::posicaoRodaRL1, &Rodas::posSaveRL1}, {&Data::posicaoRodaRR1, &Rodas::posSaveRR1}};
const Par<TruckColor, float> kCor[] = {{&Data::ValueR, &TruckColor::r},
                                       {&Data::ValueG, &TruckColor::g},
                                       {&Data::ValueB, &TruckColor::b},
                                       {&Data::ValueA, &TruckColor::a},
                                       {&Data::ValueMetallic, &TruckColor::metallic},
                                       {&Data::ValueSmoothness, &TruckColor::smoothness}};
const Par<VidroColor, float> kVidro[] = {{&Data::ValueRVidro, &VidroColor::r},
                                         {&Data::ValueGVidro, &VidroColor::g},
                                         {&Data::ValueBVidro, &VidroColor::b},
                                         {&Data::ValueAVidro, &VidroColor::a}};
const Par<SonsCaminhoes, std::string> kSons[] = {{&Data::buzinaFolder, &SonsCaminhoes::buzinaF},
                                                 {&Data::partidaFolder, &SonsCaminhoes::partidaF},
                                                 {&Data::Rpm500folder, &SonsCaminhoes::Rpm500F},
                                                 {&Data::Rpm1500Folder, &SonsCaminhoes::Rpm1500F},
                                                 {&Data::penteNaTurbinaFolder, &SonsCaminhoes::penteNaTurbinaF}};

// Taking the table by reference lets the compiler deduce its length N, so a longer table needs no
// change here.
template <class C, class T, size_t N>
void paraRegistro(Data& data, const C& c, const Par<C, T> (&pares)[N]) {
    for (const auto& [membro, campo] : pares) data.*membro = c.*campo;
}
template <class C, class T, size_t N>
void paraComponente(const Data& data, C& c, const Par<C, T> (&pares)[N]) {
    for (const auto& [membro, campo] : pares) c.*campo = data.*membro;
}

// Switches the mesh renderers and leaves the wheel objects themselves active. Empty references and
// objects without a mesh renderer are skipped.
void mostrarRodas(const std::vector<engine::Ref<engine::GameObject>>& rodas, bool original) {
    for (const auto& roda : rodas)
        if (roda)
            if (auto* mesh = roda->getComponent<engine::MeshRenderer>()) mesh->setEnabled(original);
}

}  // namespace

// Self is const Data when writing and plain Data when reading, so one list serves both. The
// strings are the keys in players' files: after a rename, the value an older file stores under the
// former key would be ignored.
template <class Self, class F>
void Data::membros(Self& d, F&& f) {
    f("steeringAngle", d.steeringAngle);
    f("peso", d.peso);
    f("SpringMaxForce", d.SpringMaxForce);
    f("velocidadeMax", d.velocidadeMax);
    f("volanteInvertido", d.volanteInvertido);
    f("suspensaoTraseiraValue", d.suspensaoTraseiraValue);
    f("suspensaoFrontalValue", d.suspensaoFrontalValue);
    f("wheelFName", d.wheelFName);
    f("wheelBName", d.wheelBName);
    f("posicaoRodaFL", d.posicaoRodaFL);
    f("posicaoRodaFR", d.posicaoRodaFR);
    f("posicaoRodaRL", d.posicaoRodaRL);
    f("posicaoRodaRR", d.posicaoRodaRR);
    f("posicaoRodaFL1", d.posicaoRodaFL1);
    f("posicaoRodaFR1", d.posicaoRodaFR1);
    f("posicaoRodaRL1", d.posicaoRodaRL1);
    f("posicaoRodaRR1", d.posicaoRodaRR1);
    f("ValueR", d.ValueR);
    f("ValueG", d.ValueG);
    f("ValueB", d.ValueB);
    f("ValueA", d.ValueA);
    f("ValueMetallic", d.ValueMetallic);
    f("ValueSmoothness", d.ValueSmoothness);
    f("skinFolderPath", d.skinFolderPath);
    f("ValueRVidro", d.ValueRVidro);
    f("ValueGVidro", d.ValueGVidro);
    f("ValueBVidro", d.ValueBVidro);
    f("ValueAVidro", d.ValueAVidro);
    f("buzinaFolder", d.buzinaFolder);
    f("partidaFolder", d.partidaFolder);
    f("Rpm500folder", d.Rpm500folder);
    f("Rpm1500Folder", d.Rpm1500Folder);
    f("penteNaTurbinaFolder", d.penteNaTurbinaFolder);
    f("nomesAcessorios", d.nomesAcessorios);
    f("acessoriosOficina", d.acessoriosOficina);
    f("posicaoAcessorio", d.posicaoAcessorio);
    f("rotacaoAcessorio", d.rotacaoAcessorio);
    f("escalaAcessorio", d.escalaAcessorio);
    f("gasolinaAtual", d.gasolinaAtual);
    f("isComprado", d.isComprado);
}

void Data::pegarScripts() {
    engine::GameObject& truck = gameObject();
    sensivol = truck.getComponentInChildren<SensibilidadeVolante>(true);
    rigmass = truck.getComponentInChildren<RigidbodyConfig>(true);
    balancoC = truck.getComponentInChildren<BalancoCaminhao>(true);
    vh = truck.getComponentInChildren<engine::VehicleController>(true);
    susp = truck.getComponentInChildren<Suspensao>(true);
    rd = truck.getComponentInChildren<Rodas>(false);
    ColorT = truck.getComponentInChildren<TruckColor>(false);
    ColorV = truck.getComponentInChildren<VidroColor>(false);
    sonsT = truck.getComponentInChildren<SonsCaminhoes>(false);
    AcCaminhao = truck.getComponent<AcessoriosCaminhao>();
    gas = truck.getComponent<Gasolina>();
    if (balancoC)
        balancoC->pegarScript();
    else
        engine::Log::warning("BalancoCaminhao não encontrado em ", truck.name());
    if (!vh) engine::Log::warning("VehicleController não encontrado em ", truck.name());
    // Clearing both makes a repeated call start afresh. Without a data folder or a usable name the
    // path stays empty, and escrever then reports a failure.
    path.clear();
    semArquivo_ = false;
    if (auto* data = engine().service<engine::DataFolder>()) {
        auto file = SaveFileName::in(data->root(), truck.name());
        // An empty clothesFileName turns the comparison off. On a match the path stays empty and
        // the flag makes later saves and loads return at once.
        semArquivo_ = file && !clothesFileName.empty() && file->filename() == clothesFileName;
        if (semArquivo_)
            engine::Log::warning("Data: ", truck.name(), " would save into the driver's clothes file ",
                                 clothesFileName, "; the truck keeps no save file");
        else if (file)
            path = file->string();
        else
            engine::Log::error("Data: no safe save file name for ", truck.name(), "; the truck is not saved");
    }
    // Started last, because the load needs the path and the references set above.
    startSequence(CarregarDadosAntesDeAtivar());
}

engine::Sequence Data::CarregarDadosAntesDeAtivar() {
    // During the wait update mirrors the components into the record, so a mirrored vector the file
    // lacks keeps the truck's own value.
    co_await engine::seconds(esperaCarregamento);
    loadGame();
    carregado_ = true;
    auto* oficina = scene().findObjectOfType<AcessoriosOficina>();
    if (!rd || !oficina) co_return;
    // The names are read from the component, where a successful load has just put the saved ones;
    // asking the workshop earlier would fit the wheels the truck came with.
    oficina->ativarRoda(rd->wheelFrontName);
    oficina->ativarRodaTraseira(rd->wheelBackName);
    oficina->carregarAcessorios();
    // Comes after both wheel activations and uses the component whose position fields aplicarRodas
    // filled during the load.
    if (rd) rd->loadPosRodas();
}

void Data::update() {
    auto& input = engine().input();
    // The focus test keeps an "o" typed into a text field from saving. Save copies the components
    // itself, so it does not depend on the mirror below.
    if (!input.textFieldFocused() && input.getKeyDown(engine::Key::O)) Save();
    espelhar();
}

void Data::onApplicationPause(bool paused) {
    // Writes on entering the pause; coming back from it writes nothing.
    if (paused) Save();
}

void Data::onApplicationQuit() { Save(); }

// A missing component leaves its members at their last value, so what the file gave for it is
// written back by the next save.
void Data::espelhar() {
    if (sensivol) steeringAngle = sensivol->sensibilidade;
    if (rigmass) peso = rigmass->rigValue;
    if (balancoC) SpringMaxForce = balancoC->balanco;
    if (susp) {
        suspensaoTraseiraValue = susp->suspTras;
        suspensaoFrontalValue = susp->suspFrente;
    }
    if (rd) paraRegistro(*this, *rd, kRodas);
    if (ColorT) {
        paraRegistro(*this, *ColorT, kCor);
        skinFolderPath = ColorT->skinF;
    }
    if (ColorV) paraRegistro(*this, *ColorV, kVidro);
    if (sonsT) paraRegistro(*this, *sonsT, kSons);
}

// Adds what the per-frame mirror leaves out, such as the wheel names, accessory lists and fuel.
// velocidadeMax and isComprado are taken from no component and are saved as the record holds them.
void Data::copiarDosComponentes() {
    espelhar();
    if (vh) volanteInvertido = vh->steering().steeringWheelRatio();
    if (rd) {
        wheelFName = rd->wheelFrontName;
        wheelBName = rd->wheelBackName;
    }
    if (AcCaminhao) {
        // The list pointers are copied, not the entries, so record and component share the lists
        // afterwards and a change through one shows in the other.
        nomesAcessorios = AcCaminhao->nomesAcessorios;
        posicaoAcessorio = AcCaminhao->posicaoAcessorio;
        rotacaoAcessorio = AcCaminhao->rotacaoAcessorio;
        escalaAcessorio = AcCaminhao->escalaAcessorio;
    }
    if (gas) gasolinaAtual = gas->amount;
}

Json Data::toJson() const {
    Json j = Json::object();
    membros(*this, [&](const char* key, const auto& field) { j[key] = valor(field); });
    return j;
}

// The result can be dropped because escrever has already logged a failure; salvar is for callers
// that want it.
void Data::Save() { (void)salvar(); }

engine::Result<void> Data::salvar() { return escrever(false); }

engine::Result<void> Data::escrever(bool calarErro) {
    // Reports success without writing, so a truck that keeps no file does not look like a failed
    // save.
    if (semArquivo_) return {};
    copiarDosComponentes();
    // An empty path becomes an ordinary failure, logged and returned like a failed write.
    engine::Result<void> written = path.empty() ? engine::fail("the truck has no save file path")
                                                : engine::Files::writeAllText(path, engine::json::write(toJson(), true));
    if (!written) {
        if (!calarErro) engine::Log::error("Erro ao salvar os dados: ", written.error());
        return written;
    }
    // Any successful write ends the streak, including one from the save key or a pause, so the
    // next failure is logged again.
    sequenciaFalhas_ = false;
    engine::Log::info("Dados salvos para ", gameObject().name(), " em: ", path);
    return written;
}

void Data::loadGame() {
    if (semArquivo_) return;
    const std::string& nome = gameObject().name();
    if (path.empty() || !engine::Files::exists(path)) {
        // While the folder cannot be written this runs five times a second: one warning and one error per
        // failing streak.
        const bool calar = sequenciaFalhas_;
        if (!calar) engine::Log::warning("Arquivo de salvamento não encontrado para: ", nome);
        // calar was taken before this write because escrever may clear the flag. On the first
        // failing run calar is false, both messages appear and the flag becomes true; on the
        // second calar is true and the run is silent.
        sequenciaFalhas_ = !escrever(calar);
        // After a successful write the repeat finds the file and loads back the values just saved;
        // after a failed one it tries the write again. It repeats loadGame alone, not the workshop
        // steps of the sequence.
        invoke("loadGame", esperaRecarregar, [this] { loadGame(); });
        return;
    }
    auto text = engine::Files::readAllText(path);
    // A failed read is not retried, and there are no bytes to keep: record and components stay as
    // they are.
    if (!text) {
        engine::Log::error("Erro ao carregar os dados: ", text.error());
        return;
    }
    auto parsed = engine::json::parse(*text);
    // Valid JSON such as [1, 2] is refused like a parse error, since the members are looked up by
    // key.
    if (!parsed || !parsed.value->is_object()) {
        engine::Log::error("Erro ao carregar os dados: ",
                           parsed ? std::string("the save file does not hold a JSON object") : parsed.error);
        guardarInvalido(*text);
        return;
    }
    try {
        // Reading and applying share one call with no frame between them. Otherwise the mirror in
        // update would replace the loaded values with the components' old ones before they were
        // applied.
        lerJson(*parsed.value);
        engine::Log::info("Dados carregados para: ", nome);
        aplicar();
    } catch (const std::exception& e) {
        // Nothing is rolled back: members read and components set before the exception keep their
        // new values.
        engine::Log::error("Erro ao carregar os dados: ", e.what());
    }
}

void Data::guardarInvalido(const std::string& bytes) {
    // The accessory re-creation saves right after every load, which would replace the player's purchase and
    // workshop work with defaults: the unreadable file is kept beside itself first.
    const std::string copia = path + ".bad";
    // A failed copy is logged and the load ends as it would have anyway. The name is fixed, so a
    // later unreadable file of the same truck goes to the same place.
    if (auto kept = engine::Files::writeAllText(copia, bytes); !kept)
        engine::Log::error("Data: the unreadable save file could not be kept as ", copia, ": ", kept.error());
    else
        engine::Log::warning("Data: the unreadable save file is kept as ", copia);
}

void Data::lerJson(const Json& file) {
    membros(*this, [&](const char* key, auto& field) { ler(file, key, field); });
    // Has to follow the whole read, when the final length of each list is known.
    igualarListas();
}

void Data::igualarListas() {
    // The accessory load walks the four lists together by index.
    const size_t menor = std::min({nomesAcessorios->size(), posicaoAcessorio->size(), rotacaoAcessorio->size(),
                                   escalaAcessorio->size()});
    auto cortar = [&](auto& list, const char* nome) {
        // With lengths 3, 3, 2 and 3, menor is 2: the third list is left alone without a warning
        // and the others lose their last entry.
        if (list->size() == menor) return;
        engine::Log::warning("Data: ", nome, " of ", gameObject().name(), " cut from ", list->size(), " to ", menor,
                             " entries, as the accessory lists differ in length");
        // Shortens the list in place, so a component sharing it sees the cut too.
        list->resize(menor);
    };
    cortar(nomesAcessorios, "nomesAcessorios");
    cortar(posicaoAcessorio, "posicaoAcessorio");
    cortar(rotacaoAcessorio, "rotacaoAcessorio");
    cortar(escalaAcessorio, "escalaAcessorio");
}

// Values are stored in a component before its load call, because that call takes no arguments.
// Absent components are skipped and the rest still get their values.
void Data::aplicar() {
    if (rigmass) {
        rigmass->rigValue = peso;
        rigmass->loadMass();
    }
    if (sensivol) {
        sensivol->sensibilidade = steeringAngle;
        sensivol->loadSet();
    }
    if (balancoC) {
        balancoC->balanco = SpringMaxForce;
        balancoC->loadBalanco();
    }
    if (vh) {
        // velocidadeMax reaches the engine as its maximum power in kilowatts. A save does not read
        // it back, so a power changed on the engine alone is not kept.
        vh->combustionEngine().setMaxPowerKw(float(velocidadeMax));
        vh->steering().setSteeringWheelRatio(volanteInvertido);
    }
    if (susp) {
        susp->suspFrente = suspensaoFrontalValue;
        susp->suspTras = suspensaoTraseiraValue;
        susp->loadSuspensao();
    }
    if (rd) aplicarRodas();
    if (ColorT) {
        paraComponente(*this, *ColorT, kCor);
        ColorT->skinF = skinFolderPath;
        ColorT->ActiveColor();
    }
    if (ColorV) {
        paraComponente(*this, *ColorV, kVidro);
        ColorV->ActiveColor();
    }
    if (sonsT) {
        paraComponente(*this, *sonsT, kSons);
        sonsT->carregarAudios();
    }
    if (AcCaminhao) {
        // Hands over the list pointers and creates no objects; the sequence calls the workshop's
        // carregarAcessorios after the load.
        AcCaminhao->nomesAcessorios = nomesAcessorios;
        AcCaminhao->posicaoAcessorio = posicaoAcessorio;
        AcCaminhao->rotacaoAcessorio = rotacaoAcessorio;
        AcCaminhao->escalaAcessorio = escalaAcessorio;
    }
    if (gas) gas->amount = gasolinaAtual;
}

// The caller has tested rd. The names are stored here, and the sequence passes them to the
// workshop later.
void Data::aplicarRodas() {
    rd->wheelFrontName = wheelFName;
    rd->wheelBackName = wheelBName;
    // The stock meshes show only under the model's own rims.
    mostrarRodas(rd->WheelFrontFR, wheelFName == kOriginal);
    mostrarRodas(rd->WheelBackRR, wheelBName == kOriginal);
    // Fills the position fields alone; the sequence calls loadPosRodas once the wheels are chosen.
    paraComponente(*this, *rd, kRodas);
}

}  // namespace game
