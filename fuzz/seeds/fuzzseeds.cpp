// fuzzseeds <folder>: writes the seed corpus of every fuzz target, one sub-folder each, from the project's own
// generators (drawn pictures, synthesised sounds, stock models) and the game's own writers (settings store,
// balance file, JSON). Made at build time; nothing of it is committed. The MP3 seed is made from
// audio/click.wav by lame, in the build step.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <filesystem>
#include <string>

#include <sndfile.h>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/SettingsStore.h"
#include "fuzz/seeds/SeedWriters.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/ShellConfig.h"
#include "tools/fbxgen/ModelWriter.h"
#include "tools/fbxgen/StockModels.h"
#include "tools/pictures/PictureKit.h"
#include "tools/soundgen/SoundGenerator.h"
#include "tools/soundgen/WavWriter.h"

namespace fs = std::filesystem;
using namespace fuzz::seeds;

namespace {
// Throws the encoder's error text, which main prints before it ends with status 1.
Bytes png(const engine::Picture& picture) {
    auto bytes = engine::encodePng(picture.rgba.data(), picture.width, picture.height);
    if (!bytes) throw std::runtime_error(bytes.error());
    return *bytes;
}

// Seeds are kept small so a run spends its time on variations, not on reading large inputs.
engine::AudioClipPtr shortClip(int channels) {
    const auto click = soundgen::uiClick();
    // A click shorter than 2048 frames is taken whole, so the loop below stays within its samples.
    const size_t frames = std::min<size_t>(click->frames(), 2048);
    std::vector<int16_t> samples;
    // Repeats each source sample once per channel, interleaved: samples 5, 9 become 5, 5, 9, 9 for
    // stereo. Indexing by frame alone relies on the click being mono.
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples.push_back(click->samples()[i]);
    return std::make_shared<engine::AudioClip>("click", channels, click->sampleRate(), std::move(samples));
}

void pictures(const fs::path& dir) {
    using namespace tools::pictures;
    writeFile(dir / "dot.png", png(dot(8)));
    writeFile(dir / "flag.png", png(flag(Flag::Portugues, 24, 16)));
    const auto avatarPicture = avatar(16, {40, 90, 160}, {200, 60, 30});
    // The same picture is encoded twice, so the two JPEG seeds differ in scan layout and not in
    // what they show.
    writeFile(dir / "avatar.jpg", jpeg(avatarPicture, false));
    writeFile(dir / "avatar-progressive.jpg", jpeg(avatarPicture, true));
}

void sounds(const fs::path& dir) {
    const auto mono = shortClip(1);
    const auto stereo = shortClip(2);
    writeFile(dir / "click.wav", soundgen::encodeWav(*mono));
    writeFile(dir / "click-stereo.wav", soundgen::encodeWav(*stereo));
    // The scratch file lies in the corpus folder itself; soundFile removes it before returning, so
    // it does not stay behind as a seed.
    writeFile(dir / "click.ogg", soundFile(*stereo, SF_FORMAT_OGG | SF_FORMAT_VORBIS, dir / "scratch.ogg"));
    writeFile(dir / "click.aiff", soundFile(*mono, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, dir / "scratch.aiff"));
}

// The model writer takes a path, so the model passes through a scratch file, read back in binary
// and deleted to keep it out of the zip corpus.
Bytes modelBytes(const fs::path& scratch) {
    std::string error;
    if (!fbxgen::writeModel(fbxgen::trailerModel(), scratch, &error)) throw std::runtime_error(error);
    std::ifstream in(scratch, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(scratch);
    return bytes;
}

void archives(const fs::path& dir) {
    const Bytes preview = png(tools::pictures::dot(8));
    // This archive keeps its files under a folder with an entry of its own, whose name ends in '/'
    // and whose bytes are therefore ignored; the cargo archive below has its files at the top
    // level.
    writeZip(dir / "truck-mod.zip", {{"Caminhao/", {}},
                                     {"Caminhao/dadosCaminhao.txt", bytesOf("Caminhão Azul\n125.000,00\n")},
                                     {"Caminhao/Preview.png", preview},
                                     {"Caminhao/model.fbx", modelBytes(dir / "scratch.fbx")}});
    writeZip(dir / "cargo-mod.zip", {{"dadosCarga.txt", bytesOf("Soja\n2.500,50\n")}, {"Preview.png", preview}});
}

// The fuzz target writes any input under all three file names, so these names only tell the seeds
// apart. Between them they cover both number formats, 125.000,00 and 1,234.50, both line endings,
// and a second line that is no number.
void modData(const fs::path& dir) {
    writeFile(dir / "dadosCaminhao.txt", bytesOf("Caminhão Azul\n125.000,00\n"));
    writeFile(dir / "dadosCarga.txt", bytesOf("Soja a granel\r\n1,234.50\r\n"));
    writeFile(dir / "dadosMapa.txt", bytesOf("Serra do Mar\nmapa\n"));
}

void settings(const fs::path& dir, const fs::path& jsonDir) {
    // fileIn gives the same file name that the settings target uses, so the seed is a file as the
    // store itself writes it.
    const auto file = engine::SettingsStore::fileIn(dir);
    engine::SettingsStore store(file);
    store.setInt("language", 1);
    store.setFloat("volume", 0.75f);
    store.setString("NumberCulture", "pt-BR");
    store.setString("nome", "Motorista");
    if (auto saved = store.save(); !saved) throw std::runtime_error(saved.error());
    // The saved settings also serve as a JSON seed. Overwriting lets the tool run again into the
    // same folder, where copy_file would otherwise throw.
    fs::copy_file(file, jsonDir / "settings.json", fs::copy_options::overwrite_existing);
}

// Both seeds carry the same record, once readable behind its 'P' and once passed through Encrypt,
// so either reading starts from a well-formed balance.
void balance(const fs::path& dir) {
    game::Dinheiro dinheiro;
    dinheiro.chave = game::ShellConfig::defaults().chaveDinheiro;
    engine::Json record = engine::Json::object();
    record["dinheiro"] = engine::json::number(1234.5f);
    const std::string plain = engine::json::write(record);
    // The first byte picks the target's reading: 'P' a plaintext record, anything else the file as it lies.
    writeFile(dir / "plain-record", bytesOf("P" + plain));
    writeFile(dir / "config.dat", bytesOf(dinheiro.Encrypt(plain)));
}

// One small record with text, a fraction, an integer, a boolean, a null and nested containers. It
// is written compact and pretty, the two forms the JSON target writes back.
void json(const fs::path& dir) {
    engine::Json record = engine::Json::object();
    record["nome"] = "Motorista";
    record["dinheiro"] = engine::json::number(0.1f);
    record["nivel"] = 3;
    record["ativo"] = true;
    record["caminhoes"] = engine::Json::array({"Azul", nullptr, engine::Json::object({{"preco", 125000}})});
    writeFile(dir / "record.json", bytesOf(engine::json::write(record)));
    writeFile(dir / "record-pretty.json", bytesOf(engine::json::write(record, true)));
}
}  // namespace

// Returns 0 when every seed was written, 1 when a step threw and 2 for a wrong argument count. A
// failure stops the remaining steps but leaves the seeds already written in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzzseeds <folder>\n");
        return 2;
    }
    engine::Log::setConsoleEnabled(false);
    const fs::path out = argv[1];
    try {
        // All folders are made before any step runs: settings also copies into the json folder,
        // and the model's scratch file and the archives are opened without creating theirs.
        for (const char* target : {"zip", "balance", "settings", "picture", "audio", "moddata", "json"})
            fs::create_directories(out / target);
        pictures(out / "picture");
        sounds(out / "audio");
        archives(out / "zip");
        modData(out / "moddata");
        json(out / "json");
        settings(out / "settings", out / "json");
        balance(out / "balance");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzzseeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
