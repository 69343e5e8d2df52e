/*
 * Keeps the clothing indices in step between the selectors, this record and a JSON file. Normally
 * the selectors lead: update copies their indices into the record, and SaveClothes copies once
 * more before writing. Loading runs the other way: LoadClothes fills the record from the file and
 * dress pushes it into the selectors. Those two steps must stay in one call, because an update
 * between them would overwrite the loaded values with the selectors' old ones.
 */
#include "game/driver/PlayerData.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "game/driver/Bermuda.h"
#include "game/driver/Bone.h"
#include "game/driver/Camisetas.h"
#include "game/driver/Mochila.h"
#include "game/driver/Oculos.h"
#include "game/driver/Relogio.h"
#include "game/driver/Sapatos.h"
#include "game/trucks/SaveFileName.h"

using engine::Json;
using engine::Log;

namespace game {

namespace {

// The file's members in their order, with the record's field and the selector it mirrors.
template <class Fn>
void eachKind(PlayerData& d, Fn&& fn) {
    // These strings are the keys in the file, shared by toJson and readJson. Changing one makes
    // existing saves lose that index, since an absent key keeps the current value.
    fn("IndexBone", d.IndexBone);
    fn("IndexSapato", d.IndexSapato);
    fn("IndexCamiseta", d.IndexCamiseta);
    fn("IndexBermud", d.IndexBermud);
    fn("IndexOculos", d.IndexOculos);
    fn("IndexMochila", d.IndexMochila);
    fn("IndexRelogio", d.IndexRelogio);
}

template <class Selector>
void copyFrom(const engine::Ref<Selector>& s, int32_t& into) {
    // A driver without this selector keeps the number already in the record, so a loaded value
    // survives the next save.
    if (Selector* sel = s.get()) into = sel->Index;
}

template <class Selector>
void copyInto(const engine::Ref<Selector>& s, int32_t value) {
    if (Selector* sel = s.get()) sel->Index = value;
}

}  // namespace

void PlayerData::awake() {
    const std::string& name = gameObject().name();
    if (auto* data = engine().service<engine::DataFolder>()) {
        // The path stays empty if there is no data folder service or no file name can be made.
        // Saving then logs an error, and loading treats the file as missing.
        if (auto file = SaveFileName::in(data->root(), name)) path = file->string();
    }
    Bones = getComponent<Bone>();
    sapatos = getComponent<Sapatos>();
    camiset = getComponent<Camisetas>();
    bermud = getComponent<Bermuda>();
    oculos = getComponent<Oculos>();
    mochila = getComponent<Mochila>();
    relogio = getComponent<Relogio>();
    invoke("LoadClothes", kFirstLoad, [this] { LoadClothes(); });
}

void PlayerData::update() { copyIndices(); }

void PlayerData::copyIndices() {
    copyFrom(Bones, IndexBone);
    copyFrom(sapatos, IndexSapato);
    copyFrom(camiset, IndexCamiseta);
    copyFrom(bermud, IndexBermud);
    copyFrom(oculos, IndexOculos);
    copyFrom(mochila, IndexMochila);
    copyFrom(relogio, IndexRelogio);
}

Json PlayerData::toJson() const {
    Json j = Json::object();
    // eachKind takes a mutable record because readJson writes through it; the cast is sound here
    // since this callback just reads the values.
    eachKind(const_cast<PlayerData&>(*this), [&](const char* key, int32_t& v) { j[key] = v; });
    return j;
}

void PlayerData::SaveClothes() {
    // Picks up a selector change made since the last update, such as a shop button pressed in this
    // same frame.
    copyIndices();
    engine::Result<void> written = path.empty() ? engine::fail("the driver has no clothes file path")
                                                : engine::Files::writeAllText(path, engine::json::write(toJson(), true));
    if (!written) {
        Log::error("Erro ao salvar os dados: ", written.error());
        return;
    }
    Log::info("Dados salvos para ", gameObject().name(), " em: ", path);
}

// A member of the wrong type, or a number outside 32 bits, counts as absent: the others still load.
void PlayerData::readJson(const Json& file) {
    eachKind(*this, [&](const char* key, int32_t& v) {
        auto it = file.find(key);
        if (it == file.end()) return;
        // Non-negative numbers are read as unsigned, so a huge one cannot wrap into range.
        if (it->is_number_integer()) {
            // Read directly as signed, 18446744073709551615 would become -1 and pass the range
            // test. Replacing it with the largest 64-bit value makes the test below reject it.
            const bool huge = it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max());
            const int64_t n = huge ? std::numeric_limits<int64_t>::max() : it->get<int64_t>();
            if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
                v = int32_t(n);
                return;
            }
        }
        Log::warning("PlayerData: ", key, " in ", path, " is not a 32-bit integer; kept at ", v);
    });
}

// Reverse of copyIndices: hands the indices to the selectors first, then asks the present ones to
// show their current item.
void PlayerData::dress() {
    copyInto(Bones, IndexBone);
    copyInto(sapatos, IndexSapato);
    copyInto(camiset, IndexCamiseta);
    copyInto(bermud, IndexBermud);
    copyInto(oculos, IndexOculos);
    copyInto(mochila, IndexMochila);
    copyInto(relogio, IndexRelogio);
    if (Bone* s = Bones.get()) s->ActiveBone();
    if (Sapatos* s = sapatos.get()) s->ActiveSapato();
    if (Camisetas* s = camiset.get()) s->Active();
    if (Bermuda* s = bermud.get()) s->Active();
    if (Oculos* s = oculos.get()) s->Active();
    if (Mochila* s = mochila.get()) s->Active();
    if (Relogio* s = relogio.get()) s->Active();
}

void PlayerData::LoadClothes() {
    const std::string& name = gameObject().name();
    // With no file yet, the current indices are written out and the load is tried again after 0.2
    // s, so a new driver goes through the same reading path as an old one. This repeats for as
    // long as the file is absent.
    if (path.empty() || !engine::Files::exists(path)) {
        Log::warning("Arquivo de salvamento não encontrado para: ", name);
        SaveClothes();
        invoke("LoadClothes", kRetry, [this] { LoadClothes(); });
        return;
    }
    auto text = engine::Files::readAllText(path);
    // A file that exists but cannot be read or parsed ends the load without a retry. It is not
    // overwritten here, and the selectors keep what they had.
    if (!text) {
        Log::error("Erro ao carregar os dados: ", text.error());
        return;
    }
    auto parsed = engine::json::parse(*text);
    if (!parsed || !parsed.value->is_object()) {
        Log::error("Erro ao carregar os dados: ", parsed ? std::string("the file does not hold a JSON object") : parsed.error);
        return;
    }
    readJson(*parsed.value);
    Log::info("Dados do ", name, "Carregado");
    dress();
}

}  // namespace game
