/*
 * Finds the model files of a folder and loads them as one counted batch. start stores the reports
 * and hands the loader one set of callbacks per file; loaded and failed files both go through
 * count, which ends the batch. A generation number, raised by each start, ties callbacks to their
 * batch.
 */
#include "game/mods/ModelBatch.h"

#include "engine/assets/ModelLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/mods/ContentFolders.h"

namespace game {

std::vector<std::string> ModelBatch::scan(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const auto& f : engine::Files::findFiles(folder, "*.fbx"))
        if (!ContentFolders::inStaging(folder, f)) files.push_back(f.string());
    for (const auto& junk : engine::Files::findFolders(folder, "__MACOSX")) {
        if (ContentFolders::inStaging(folder, junk)) continue;
        // Junk a mac archiver adds; one that stays is only skipped, as it holds no model.
        if (auto removed = engine::Files::deleteRecursive(junk); !removed) engine::Log::warning(removed.error());
    }
    return files;
}

bool ModelBatch::start(engine::Component& owner, const std::vector<std::string>& files, Reports reports) {
    reports_ = std::move(reports);
    // The callbacks below copy this number. Once a second start makes generation_ 2, a report
    // still carrying 1 no longer matches and is not counted.
    uint64_t generation = ++generation_;
    total_ = int(files.size());
    done_ = 0;
    // An empty list leaves the batch not running, and finished is not called for it.
    running_ = total_ > 0;
    auto* loader = owner.engine().service<engine::ModelLoader>();
    if (!loader) {
        engine::Log::error("No model loader: ", files.size(), " model file(s) not loaded");
        for (size_t i = 0; i < files.size(); ++i) count(generation, false);
        return false;
    }
    for (const auto& file : files) {
        engine::ModelLoadCallbacks cb;
        cb.bindTo(owner);
        cb.loaded = [this, generation](engine::GameObject& root, const std::string& path) {
            if (generation != generation_) {
                if (reports_.supersededLoaded) reports_.supersededLoaded(root, path);
                return;
            }
            if (reports_.loaded) reports_.loaded(root, path);
            // Counting comes after loaded, so finished finds the last root already handed over.
            // For the last file, finished runs inside this call, ahead of that root's
            // materialsLoaded.
            count(generation, true);
        };
        // Every root this batch loaded gets this batch's repair, also once a newer batch superseded it.
        cb.materialsLoaded = [repair = reports_.materialsLoaded](engine::GameObject& root) {
            // repair is a copy held by the callback, because the next start replaces reports_.
            if (repair) repair(root);
        };
        cb.progress = [this, generation](float p) {
            if (generation == generation_ && reports_.progress) reports_.progress(p);
        };
        cb.error = [this, generation](const std::string&) { count(generation, false); };
        loader->load(file, std::move(cb));
    }
    return true;
}

void ModelBatch::count(uint64_t generation, bool loadedFile) {
    // The running_ test ignores reports that come after the batch has ended, so finished cannot
    // run twice for one batch.
    if (generation != generation_ || !running_) return;
    ++done_;
    if (reports_.counted) reports_.counted(loadedFile);
    if (done_ < total_) return;
    // Cleared before finished is called, so code reached from there sees running() as false.
    running_ = false;
    if (reports_.finished) reports_.finished();
}

}  // namespace game
