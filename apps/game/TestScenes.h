#pragma once
// Small scenes that show one part of the engine on its own, for people and tests to look at
// (`--test-scene NAME`).
#include <string>

#include "engine/core/Scene.h"

struct TestScene {
    const char* name;
    void (*build)(engine::Scene& scene);
};

// nullptr when no test scene has this name.
const TestScene* findTestScene(const std::string& name);
// "widgets, truck, ..." for the usage line.
std::string testSceneNames();
