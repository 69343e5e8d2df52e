#pragma once
// Loads model files asynchronously. Each load ends with exactly one final report through the main-thread
// queue: either loaded (the root object, already in the scene, and the file's path) followed in the same frame
// by materials loaded, or error (a text). Progress reports (0..1) may come before. Reports of different files
// come in the order the files finish.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

struct ModelLoadCallbacks {
    std::function<void(GameObject& root, const std::string& path)> loaded;
    std::function<void(GameObject& root)> materialsLoaded;
    std::function<void(float progress)> progress;
    std::function<void(const std::string& error)> error;

    // Reports stop, and no object is made, once `owner` is destroyed (a scene reload, a removed loader component).
    void bindTo(Object& o) {
        owner = Ref<Object>(&o);
        hasOwner = true;
    }
    bool ownerAlive() const { return !hasOwner || owner.get() != nullptr; }

    Ref<Object> owner;
    bool hasOwner = false;
};

class ModelLoader : public Service {
public:
    // Starts loading `path`; returns at once.
    virtual void load(const std::string& path, ModelLoadCallbacks callbacks) = 0;
    // Loads started and not yet reported.
    virtual size_t pending() const = 0;

    // The name the root object of a loaded file gets: the file name without its extension.
    static std::string rootName(const std::string& path);
};

}  // namespace engine
