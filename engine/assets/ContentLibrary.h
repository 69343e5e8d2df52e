#pragma once
// The game's own content files (models and pictures made at build time), read once into memory so every scene
// build, and every reload, makes its objects from memory. Models are parsed with the same parser as mods'
// models; pictures are decoded from PNG or JPEG by engine/image, sounds by engine/audio. Files live under one
// content folder: `models/<name>.fbx`, `pictures/<name>.png` and `sounds/<name>.wav`.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ModelData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/image/Sprite.h"

namespace engine {

class ContentLibrary : public Service {
public:
    // The outcome of one file; `file` is relative to the content folder ("models/Truck.fbx").
    struct Report {
        std::string file;
        bool ok = false;
        std::string error;
    };

    explicit ContentLibrary(std::filesystem::path root);

    // Reads every named file and returns when all are done, one report per file (models first, in the order
    // given). The files are read on up to `threads` worker threads (0: one per core, at most one per file).
    // A file that fails is left out; one loaded before under the same name stays.
    std::vector<Report> load(const std::vector<std::string>& models, const std::vector<std::string>& pictures,
                             int threads = 0);

    // Reads every named sound, each clip called by its name; one report per file, in the order given.
    std::vector<Report> loadSounds(const std::vector<std::string>& sounds);

    // Null when the model, picture or sound was not loaded.
    const ModelData* model(const std::string& name) const;
    std::shared_ptr<Sprite> picture(const std::string& name) const;
    AudioClipPtr sound(const std::string& name) const;
    const std::filesystem::path& root() const { return root_; }

    static std::string modelFile(const std::string& name) { return "models/" + name + ".fbx"; }
    static std::string pictureFile(const std::string& name) { return "pictures/" + name + ".png"; }
    static std::string soundFile(const std::string& name) { return "sounds/" + name + ".wav"; }

private:
    std::filesystem::path root_;
    std::map<std::string, ModelData> models_;
    std::map<std::string, std::shared_ptr<Sprite>> pictures_;
    std::map<std::string, AudioClipPtr> sounds_;
};

}  // namespace engine
