#pragma once
// Command line of the game executable.
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    bool headless = false;
    std::optional<double> seconds;     // stop after this much game time
    std::optional<std::string> screenshot;  // save a PNG of the last frame here
    std::optional<std::string> dataDir;     // persistent data folder
    std::optional<std::string> testScene;   // run this test scene instead of the game
    int width = 1280, height = 720;
    std::string error;                 // set when the command line is wrong

    static GameOptions parse(const std::vector<std::string>& args);
    static const char* usage();
};
