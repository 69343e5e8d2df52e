#pragma once
// The balance service, one per scene: loads "config.dat" at scene start, adds and subtracts on behalf of the
// dealership, jobs, fuel, tow and prize wheel, shows the balance in reais on every money label and rewrites the
// encrypted file after every change. The file is written off the main thread (see Save).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Cipher.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Text.h"

namespace engine {
class LatestFileWriter;
}

namespace game {

class Dinheiro : public engine::Component {
public:
    static constexpr float saldoInicial = 100000;
    static constexpr float saldoMaximoAoCarregar = 9999999;

    float dinheiro = saldoInicial;  // reais
    std::vector<engine::Ref<engine::Text>> dinheiroTXT;
    std::string path;
    // Key text of the file cipher (configuration), 24 single-byte characters padded with spaces to 32 bytes.
    std::string chave;
    engine::NumberFormat brl = engine::NumberFormat::ptBR();

    void start() override;
    void update() override;
    // Going to the background or quitting waits until the last balance handed to the file writer is on disk.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void adicionarDinheiro(float valor);
    void diminuirDinheiro(float valor);
    void atualizarDinheiro();
    void Save();
    void Load();

    // Base64 of a fresh random IV followed by the AES-256-CBC ciphertext; empty when the cipher fails.
    std::string Encrypt(const std::string& texto);
    // The plaintext, or nothing when the text is not Base64, too short, or does not decrypt.
    std::optional<std::string> Decrypt(const std::string& cipherText);

    // Tests give a fixed initialisation vector; empty: a fresh random one per save.
    void setIvSource(engine::Cipher::IvSource source) { ivSource_ = std::move(source); }

private:
    bool keyFits() const;
    void waitForSaves();

    engine::Cipher::IvSource ivSource_;
    // The engine's file writer (it outlives every scene); found at the first save.
    engine::LatestFileWriter* writer_ = nullptr;
};

}  // namespace game
