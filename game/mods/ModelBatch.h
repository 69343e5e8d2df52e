#pragma once
// The one loading pattern of the truck, trailer and map loaders: list "*.fbx" at any depth (case-sensitive),
// delete "__MACOSX" folders only after listing, start one asynchronous load per file in the same frame, count
// each loaded or failed report and finish when the count reaches the number of files.
//
// A new batch supersedes the one before it: reports of earlier batches are dropped, so only the current
// batch's files count. The callbacks are kept by the model loader and bound to the owning component, so no
// report arrives once that component is gone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ModelBatch {
public:
    struct Reports {
        // Before the file is counted: the root object of the file and the file's path.
        std::function<void(engine::GameObject& root, const std::string& path)> loaded;
        // Right after `loaded` or `supersededLoaded`, in the same frame: a batch's own roots always get it.
        std::function<void(engine::GameObject& root)> materialsLoaded;
        // Fraction 0..1 of one file.
        std::function<void(float)> progress;
        // After each file is counted: `loaded` true for a loaded file, false for a failed one (which the loaders
        // count without showing it).
        std::function<void(bool loaded)> counted;
        // Once every file of the batch is counted.
        std::function<void()> finished;
        // A root loaded for a batch that a newer one superseded: not counted, but it exists in the scene.
        std::function<void(engine::GameObject& root, const std::string& path)> supersededLoaded;
    };

    // Every "*.fbx" below `folder` (sorted by path); then every "__MACOSX" folder below it is deleted. Files that
    // lay in such a folder stay listed: their loads fail and count as failed files. The import staging of a
    // content folder is neither listed nor cleaned.
    static std::vector<std::string> scan(const std::filesystem::path& folder);

    // Starts one load per file, in order, now. Returns false when there is no model loader; every file then
    // counts as failed at once and `finished` has run.
    bool start(engine::Component& owner, const std::vector<std::string>& files, Reports reports);

    int total() const { return total_; }
    int done() const { return done_; }
    // Started and not yet finished.
    bool running() const { return running_; }

private:
    void count(uint64_t generation, bool loadedFile);

    Reports reports_;
    uint64_t generation_ = 0;
    int total_ = 0;
    int done_ = 0;
    bool running_ = false;
};

}  // namespace game
