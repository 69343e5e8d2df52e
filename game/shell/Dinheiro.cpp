/*
 * Holds the player's balance, shows it as currency and keeps it in an encrypted file. The balance
 * is loaded once at start; each change then updates the number, queues a save and refreshes the
 * labels. Saves run on a shared writer's thread, so loading, pausing and quitting first wait for
 * those still queued. With no path or a key that is too long, the balance works in memory only.
 */
#include "game/shell/Dinheiro.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Cipher.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/LatestFileWriter.h"
#include "game/shell/MoneyData.h"

namespace game {

namespace {
constexpr const char* fileName = "config.dat";

// Keeps NaN and infinity out of the balance, where they would survive every later sum.
bool finite(float valor, const char* operation) {
    if (std::isfinite(valor)) return true;
    engine::Log::warning("Dinheiro.", operation, ": valor inválido ignorado");
    return false;
}

engine::Bytes keyBytes(const std::string& chave) {
    std::string padded = chave;
    // Pads a short key with spaces up to the key size, so a 5-byte text gets 27. Longer text is
    // left as it is; Save and Load refuse it beforehand through keyFits.
    if (padded.size() < engine::Cipher::keySize) padded.append(engine::Cipher::keySize - padded.size(), ' ');
    return engine::toBytes(padded);
}

// Base64 of the IV and the ciphertext; empty when the cipher fails. Runs on the main thread (Encrypt) and on
// the file writer's thread (Save), so it reads nothing but its arguments.
std::string encryptText(const engine::Bytes& key, const engine::Cipher::IvSource& ivSource, const std::string& texto) {
    engine::Cipher cipher(key);
    cipher.setIvSource(ivSource);
    const engine::Bytes iv = cipher.newIv();
    auto result = cipher.encrypt(engine::toBytes(texto), iv);
    if (!result) {
        engine::Log::error("Dinheiro: could not encrypt the balance: ", result.error());
        return {};
    }
    // The IV goes first because Decrypt cuts it off the front by its fixed size. Each call takes a
    // new IV, so the same balance need not give the same text.
    engine::Bytes file = iv;
    file.insert(file.end(), result->begin(), result->end());
    return engine::Base64::encode(file);
}

std::optional<std::string> fileText(float dinheiro, const std::string& chave, const engine::Cipher::IvSource& iv) {
    engine::Json record = engine::Json::object();
    record["dinheiro"] = engine::json::number(dinheiro);
    std::string text = encryptText(keyBytes(chave), iv, engine::json::write(record));
    // Turns a cipher failure into nullopt, so an empty text is never passed on as the file's
    // content.
    if (text.empty()) return std::nullopt;
    return text;
}
}  // namespace

void Dinheiro::start() {
    if (!keyFits())
        engine::Log::error("Dinheiro: the key text is ", chave.size(),
                           " bytes; it must fit 32 bytes, so the balance file is neither read nor written");
    // Must be set before Load, since an empty path makes both Load and Save return early.
    if (auto* data = engine().service<engine::DataFolder>()) path = data->file(fileName);
    Load();
    atualizarDinheiro();
}

void Dinheiro::update() {
    auto& input = engine().input();
    // Development key; quiet while the player types.
    if (!input.textFieldFocused() && input.getKeyDown(engine::Key::P)) {
        dinheiro += 5670;
        Save();
        atualizarDinheiro();
    }
}

void Dinheiro::onApplicationPause(bool paused) {
    if (paused) waitForSaves();
}

void Dinheiro::onApplicationQuit() { waitForSaves(); }

// A key of exactly 32 bytes still fits; 33 does not.
bool Dinheiro::keyFits() const { return chave.size() <= engine::Cipher::keySize; }

void Dinheiro::adicionarDinheiro(float valor) {
    // The sum is tested too, because two finite floats can overflow: 3e38 + 3e38 is infinity.
    if (!finite(valor, "adicionarDinheiro") || !finite(dinheiro + valor, "adicionarDinheiro")) return;
    dinheiro += valor;
    Save();
    atualizarDinheiro();
}

void Dinheiro::diminuirDinheiro(float valor) {
    if (!finite(valor, "diminuirDinheiro")) return;
    dinheiro -= valor;
    // Spending more than there is empties the balance: 100 - 250 gives 0, not -150.
    if (dinheiro < 0) dinheiro = 0;
    Save();
    atualizarDinheiro();
}

void Dinheiro::atualizarDinheiro() {
    const std::string text = brl.currency(dinheiro);
    for (auto& label : dinheiroTXT)
        if (label) label->setText(text);
    // Saves as well as draws, so a caller that changed the balance directly needs only this call.
    Save();
}

void Dinheiro::Save() {
    if (path.empty() || !keyFits()) return;
    // Refuelling saves every frame: the record is made, encrypted and written on the writer's thread from a copy
    // of the balance, and a newer balance replaces one not yet written.
    if (!writer_) writer_ = &engine::LatestFileWriter::of(engine());
    // Key and IV source are copied along with the balance, so the record can be built on the other
    // thread without touching this component.
    writer_->write(
        path, [saldo = dinheiro, chave = chave, iv = ivSource_] { return fileText(saldo, chave, iv); },
        [](const std::string& error) { engine::Log::error("Erro ao salvar os dados: ", error); });
}

void Dinheiro::waitForSaves() {
    // This component may not have saved yet while the engine still holds a writer from an earlier
    // scene; its queue has to be flushed too.
    if (!writer_) writer_ = engine().service<engine::LatestFileWriter>();
    if (writer_) writer_->flush();
}

void Dinheiro::Load() {
    // Set first, so every early return below leaves the starting balance.
    dinheiro = saldoInicial;
    if (path.empty() || !keyFits()) return;
    waitForSaves();  // a save of this run (or of the scene before a reload) may still be on its way
    if (!engine::Files::exists(path)) return;
    std::optional<std::string> plain;
    if (auto text = engine::Files::readAllText(path)) plain = Decrypt(*text);
    engine::json::ParseResult parsed;
    if (plain) parsed = engine::json::parse(*plain);
    if (!parsed || !parsed.value->is_object()) {
        engine::Log::warning("Arquivo alterado ou corrompido.");
        dinheiro = saldoInicial;
        return;
    }
    MoneyData data;
    engine::json::read(*parsed.value, "dinheiro", data.dinheiro);
    // A balance above the limit loads as 0, not as the starting balance; one exactly at the limit
    // is kept.
    dinheiro = data.dinheiro > saldoMaximoAoCarregar ? 0.0f : data.dinheiro;
}

std::string Dinheiro::Encrypt(const std::string& texto) { return encryptText(keyBytes(chave), ivSource_, texto); }

std::optional<std::string> Dinheiro::Decrypt(const std::string& cipherText) {
    auto bytes = engine::Base64::decode(cipherText);
    // Text shorter than an IV is refused here, as the split below would otherwise run past the end
    // of the bytes.
    if (!bytes || bytes->size() < engine::Cipher::ivSize) return std::nullopt;
    const engine::Bytes iv(bytes->begin(), bytes->begin() + engine::Cipher::ivSize);
    const engine::Bytes body(bytes->begin() + engine::Cipher::ivSize, bytes->end());
    auto result = engine::Cipher(keyBytes(chave)).decrypt(body, iv);
    if (!result) return std::nullopt;
    return engine::toText(*result);
}

}  // namespace game
