// The sound menu's picks and the truck's replaced sounds, loaded by path through the audio loader.
#include <gtest/gtest.h>
#include <sndfile.h>

#include "engine/audio/AudioLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ScriptedFilePicker.h"
#include "engine/vehicle/VehicleController.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/SonsCaminhoes.h"
#include "game/trucks/VkSonsTruck.h"
#include "tests/common/SoundFiles.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using game::VkSonsTruck;
using Tipo = game::VkSonsTruck::TipoSom;
using testing_support::TestWorld;

namespace {

// Game seconds: the loader's worker keeps real time, the headless frames do not.
constexpr double kTimeout = 100000.0;

// Makes a silent clip of 800 samples. That length marks an untouched sound: the tests read 800
// frames as "not replaced", since the files they write are longer.
engine::AudioClipPtr named(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 1, 8000, std::vector<int16_t>(800, 0));
}

// Sets up a truck with its sounds and the menu that replaces them. A pick runs from the scripted
// picker through the menu to the SonsCaminhoes of the current truck, and the loading ends some
// frames later. Tests therefore call pick, then settle, and only then read replaced clips. The raw
// pointers are owned by the world and stay valid as long as the fixture does.
struct SoundMenu {
    TestWorld w;
    engine::ScriptedFilePicker* picker;
    GameObject* truck;
    engine::VehicleController* vc;
    game::SonsCaminhoes* sons;
    game::SelecaoCarro* selecao;
    VkSonsTruck* menu;
    engine::Text* status;
    engine::AudioSource *horn, *hornLower, *hornInactive, *start;

    SoundMenu() {
        // Both services are registered before any component is created, so whatever asks for the
        // loader or the picker gets these.
        w.engine().setService<engine::AudioLoader>(std::make_unique<engine::AudioLoader>(w.engine()));
        auto scripted = std::make_unique<engine::ScriptedFilePicker>(w.engine());
        // The pointer is kept before the move below, which hands ownership to the engine and
        // leaves the local one empty.
        picker = scripted.get();
        w.engine().setService<engine::FilePicker>(std::move(scripted));
        truck = w.scene().createObject("Caminhao");
        // Kinematic, so gravity does not pull the truck down over the many frames a load may take.
        truck->addComponent<engine::Rigidbody>()->setKinematic(true);
        vc = truck->addComponent<engine::VehicleController>();
        vc->setScripted({});
        vc->sound().horn.clips = {named("Horn")};
        horn = source("HornSound", "Horn");
        // The object's name has nothing to do with the horn and the clip's name is in mixed case,
        // so a replacement here shows that the clip's name decides.
        hornLower = source("Buzina2", "hOrN");
        hornInactive = source("BuzinaGuardada", "Horn");
        hornInactive->gameObject().setActive(false);
        start = source("EngineStartStopSound", "EngineStart");
        sons = truck->addComponent<game::SonsCaminhoes>();
        selecao = w.scene().createObject("SelecaoCarro")->addComponent<game::SelecaoCarro>();
        // Set by hand in place of instanceVehicle, so the truck is current without a catalogue or
        // a rigging step.
        selecao->vehiclePrefab = truck;
        GameObject* panel = w.scene().createObject("MenuSons");
        menu = panel->addComponent<VkSonsTruck>();
        menu->selecao = selecao;
        status = w.scene().createObject("StatusText", panel)->addComponent<engine::Text>();
        menu->statusText = status;
    }
    engine::AudioSource* source(const std::string& object, const std::string& clip) {
        auto* s = w.scene().createObject(object, truck)->addComponent<engine::AudioSource>();
        s->setClip(named(clip));
        return s;
    }
    // Writes a tone into the world's data folder and returns its full path. The default 0.25 s
    // gives 11025 frames at 44100 per second, well apart from the 800 of the set-up clips.
    std::string wav(const std::string& file, double seconds = 0.25) {
        const auto path = w.dataDir() / file;
        testing_support::writeFile(path, testing_support::wavBytes(*testing_support::tone(seconds)));
        return path.string();
    }
    // Picks `path` for `tipo` and runs until the status settles.
    void pick(Tipo tipo, std::optional<std::string> path) {
        // Emptied first because the wait below takes a final text as the end; one left by an
        // earlier pick could stop it too soon.
        status->setText("");
        // The count before the call lets the wait tell this request from those of earlier picks.
        const size_t asked = picker->requestedKinds().size();
        // The answer is queued before the menu asks, so the picker has it ready.
        picker->pushAnswer(std::move(path));
        menu->SelecionarMP3(tipo);
        // The pick is over when the picker has been asked again, no longer waits, and the status
        // shows something other than the passing loading text. A timeout fails the expectation
        // instead of hanging the test.
        EXPECT_TRUE(w.runUntil(
            [&] { return picker->requestedKinds().size() > asked && !picker->waiting() && status->text() != "" &&
                         status->text() != "Carregando MP3..."; },
            kTimeout));
    }
    // The status text speaks for the menu, not for the truck's own loads. Those are counted by
    // carregando, and the replaced clips are in place once it is back to 0.
    void settle() { EXPECT_TRUE(w.runUntil([&] { return sons->carregando() == 0; }, kTimeout)); }
};

}  // namespace

TEST(VkSonsTruck, ExtensionTableWithTheExactStatusTexts) {
    const struct {
        std::optional<std::string> file;
        std::string status;
    } rows[] = {
        {"SOM.MP3", "Erro ao carregar MP3: "},
        {"a.WAV", "Tocando: a.WAV"},
        {"x.m4a", "Selecione apenas arquivos de áudio (MP3, WAV, OGG, AIFF)!"},
        {"semextensao", "Selecione apenas arquivos de áudio (MP3, WAV, OGG, AIFF)!"},
        {std::nullopt, "Nenhum arquivo selecionado."},
    };
    // A new fixture for each row keeps one status from reaching the next. The text is compared as
    // a prefix, because a load error adds its own detail after the colon.
    for (const auto& r : rows) {
        SoundMenu m;
        std::optional<std::string> path;
        // Only a.WAV is written to disk. The m4a name and the one without an extension are refused
        // by name, so they need no file.
        if (r.file) path = *r.file == "a.WAV" ? m.wav("a.WAV") : (m.w.dataDir() / *r.file).string();
        m.pick(Tipo::Partida, path);
        // The capitalised MP3 is accepted and test-loaded: being no real file, its load fails.
        EXPECT_EQ(m.status->text().rfind(r.status, 0), 0u) << (r.file ? *r.file : "nothing") << ": " << m.status->text();
    }
}

TEST(VkSonsTruck, HornPickReplacesEveryActiveHornSourceAndTheLayersHorn) {
    SoundMenu m;
    const std::string path = m.wav("buzina.wav");
    m.pick(Tipo::Buzina, path);
    m.settle();
    EXPECT_EQ(m.sons->buzinaF, path);
    // Kept so that the checks below can compare clip pointers: the other horn source and the
    // vehicle's sound layer must share this very clip, not hold copies of it.
    const auto& loaded = m.horn->clip();
    ASSERT_TRUE(loaded);
    EXPECT_GT(loaded->frames(), 800u) << "the file's sound";
    EXPECT_EQ(loaded->name(), "Horn") << "under the replaced clip's name";
    EXPECT_EQ(m.hornLower->clip(), loaded) << "the clip name is compared ignoring case";
    EXPECT_EQ(m.hornInactive->clip()->frames(), 800u) << "an inactive source is left alone";
    EXPECT_EQ(m.start->clip()->frames(), 800u);
    EXPECT_EQ(m.vc->sound().horn.firstClip(), loaded);
    EXPECT_TRUE(m.w.log().contains("Áudio Buzina substituído!"));
}

// The first replacement keeps the set-up clip's name, and sources are found by that name. Were the
// clip named after its file, the second pick would no longer find the source.
TEST(VkSonsTruck, ASecondPickOfOneKindTakesEffect) {
    SoundMenu m;
    m.pick(Tipo::Partida, m.wav("um.wav", 0.25));
    m.settle();
    m.pick(Tipo::Partida, m.wav("dois.wav", 0.5));
    m.settle();
    ASSERT_TRUE(m.start->clip());
    // 0.5 s at 44100 frames per second is 22050; the first file would have left 11025.
    EXPECT_EQ(m.start->clip()->frames(), 22050u);
    EXPECT_EQ(m.vc->sound().engineStartStop.firstClip(), m.start->clip());
}

TEST(VkSonsTruck, WhistleIsStoredWithNoChangeAndEngineBrakeStoresNothing) {
    SoundMenu m;
    const std::string whistle = m.wav("pente.wav");
    m.pick(Tipo::PenteNaTurbina, whistle);
    m.settle();
    EXPECT_EQ(m.sons->penteNaTurbinaF, whistle);
    EXPECT_EQ(m.status->text(), "Tocando: pente.wav");
    // The path is stored, yet neither the horn nor the start source gets a new clip: both still
    // have their 800 frames.
    EXPECT_EQ(m.horn->clip()->frames(), 800u);
    EXPECT_EQ(m.start->clip()->frames(), 800u);
    m.pick(Tipo::FreioMotor, m.wav("freio.wav"));
    m.settle();
    EXPECT_EQ(m.status->text(), "Tocando: freio.wav");
    EXPECT_EQ(m.sons->freioMotorF, "");
    // These two are read as well, to show that the engine brake's path did not land under another
    // kind.
    EXPECT_EQ(m.sons->buzinaF, "");
    EXPECT_EQ(m.sons->partidaF, "");
}

TEST(VkSonsTruck, APathWithHashAndPercentIsReadAsItStands) {
    SoundMenu m;
    // The folder has to exist before wav writes into it. Treated as a URL, the path would be cut
    // at the hash and %20 would turn into a space, so the load succeeds only if the text is used
    // unchanged.
    std::filesystem::create_directories(m.w.dataDir() / "a#b%20c");
    const std::string path = m.wav("a#b%20c/som 100%.wav");
    m.pick(Tipo::Partida, path);
    EXPECT_EQ(m.status->text(), "Tocando: som 100%.wav");
    m.settle();
    EXPECT_GT(m.start->clip()->frames(), 800u);
}

TEST(VkSonsTruck, NoCurrentTruckStoresNothing) {
    SoundMenu m;
    // The menu reaches the truck through this reference. With it null the picked file is still
    // test-loaded and announced, but there is nowhere to store the path, and the component on the
    // old truck stays empty.
    m.selecao->vehiclePrefab = nullptr;
    m.pick(Tipo::Partida, m.wav("p.wav"));
    EXPECT_EQ(m.status->text(), "Tocando: p.wav");
    EXPECT_EQ(m.sons->partidaF, "");
}

TEST(VkSonsTruck, ButtonsAreBoundOnlyWithTheFileBrowserButton) {
    SoundMenu m;
    GameObject* panel = m.w.scene().createObject("Botoes");
    auto* browse = m.w.scene().createObject("Browse", panel)->addComponent<engine::Button>();
    auto* buzina = m.w.scene().createObject("Buzina", panel)->addComponent<engine::Button>();
    auto* freio = m.w.scene().createObject("Freio", panel)->addComponent<engine::Button>();
    // This listener is there to be removed: the count of 0 below shows that binding clears the
    // browser button.
    browse->onClick.addListener([] {});
    auto* bound = panel->addComponent<VkSonsTruck>();
    bound->fileBrowserButton = browse;
    bound->BuzinaBtn = buzina;
    bound->freioMotorBtn = freio;
    // Given a horn button but no file browser button, which is enough for its set-up to bind
    // nothing.
    auto* unbound = m.w.scene().createObject("Outro")->addComponent<VkSonsTruck>();
    unbound->BuzinaBtn = m.w.scene().createObject("B2")->addComponent<engine::Button>();
    // Binding happens during the first frame, so the button fields have to be filled in before it.
    m.w.runFrames(1);
    EXPECT_EQ(browse->onClick.runtimeListenerCount(), 0);
    EXPECT_EQ(buzina->onClick.runtimeListenerCount(), 1);
    EXPECT_EQ(freio->onClick.runtimeListenerCount(), 1);
    EXPECT_EQ(unbound->BuzinaBtn->onClick.runtimeListenerCount(), 0);
    buzina->onClick.invoke();
    EXPECT_EQ(m.picker->requestedKinds().size(), 1u);
    EXPECT_EQ(m.picker->requestedKinds()[0], "");
}

TEST(SonsCaminhoes, StoredFilesLoadAndAGoneFileKeepsTheSetUpSound) {
    SoundMenu m;
    auto tone = testing_support::tone(0.3);
    const auto ogg = m.w.dataDir() / "motor.ogg";
    testing_support::writeFile(ogg, testing_support::sndfileBytes(*tone, SF_FORMAT_OGG, SF_FORMAT_VORBIS,
                                                                   m.w.dataDir() / "scratch.ogg"));
    // The paths are set directly, without the menu, and loaded together by carregarAudios. The
    // second names a file that was not written, so one call covers a success and a failure, and
    // the failure must not stop the other load.
    m.sons->partidaF = ogg.string();
    m.sons->buzinaF = (m.w.dataDir() / "sumiu.wav").string();
    m.sons->carregarAudios();
    m.settle();
    // The fixture does not set vh, so the component has found the controller on its own truck.
    EXPECT_EQ(m.sons->vh.get(), m.vc);
    // Vorbis is lossy, so the samples may differ from the tone; the number of frames is what must
    // survive.
    EXPECT_EQ(m.start->clip()->frames(), tone->frames()) << "an OGG file decodes";
    EXPECT_TRUE(m.w.log().contains("Áudio Partida substituído!"));
    EXPECT_TRUE(m.w.log().contains("Erro ao carregar Buzina: "));
    EXPECT_EQ(m.horn->clip()->frames(), 800u) << "the set-up's horn stays";
    EXPECT_FALSE(m.w.log().contains("Áudio Buzina substituído!"));
}

TEST(SonsCaminhoes, WithoutAVehicleNothingLoads) {
    TestWorld w;
    w.engine().setService<engine::AudioLoader>(std::make_unique<engine::AudioLoader>(w.engine()));
    auto* sons = w.scene().createObject("Caminhao")->addComponent<game::SonsCaminhoes>();
    // The object has no VehicleController. A missing file logs an error when its load fails, so
    // this path lets the log show whether a load was begun.
    sons->buzinaF = "/nao/existe.wav";
    sons->carregarAudios();
    w.runFor(0.5);
    EXPECT_EQ(sons->carregando(), 0);
    EXPECT_FALSE(w.log().contains("Erro ao carregar"));
}
