#pragma once
// The game shell's part of the scene: the loading slideshow, the main menu's shell widgets, profile creation
// with its card lists, the language menu, the money labels, the web links, the carousel, the prize wheel and
// the advertisement notice. Every shell component sits on the always-active object "GameShell".
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/presentation/scene_presentation.h"
#include "game/shell/ShellConfig.h"

namespace game {

class Carregamento;
class CarouselImagens;
class CreateProfile;
class Dinheiro;
class Languages;
class LoadingBar;
class OpenBrowserURL;
class PexloManager;
class SpinWheel;

struct ShellScene {
    engine::GameObject* shell = nullptr;
    Carregamento* carregamento = nullptr;
    CarouselImagens* carousel = nullptr;
    LoadingBar* loadingBar = nullptr;
    Dinheiro* dinheiro = nullptr;
    Languages* languages = nullptr;
    CreateProfile* profile = nullptr;
    OpenBrowserURL* links = nullptr;
    PexloManager* pexlo = nullptr;
    SpinWheel* wheel = nullptr;
    engine::GameObject* wheelPanel = nullptr;
    engine::GameObject* erroMensagem = nullptr;
    // From the configuration, for the main menu's Pix button.
    std::string chavePix;
};

// The content pictures the shell's part shows (file names without ".png").
std::vector<std::string> shellPictureNames();

// Builds the shell's objects into the records' panels, with the pictures of the engine's content library. Every
// reference to another subsystem (the records, the dealership, the map switch, the tow) is left to the scene
// wiring.
ShellScene buildShellScene(engine::Scene& scene, const PresentationScene& records, const ShellConfig& config);

}  // namespace game
