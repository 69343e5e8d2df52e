#pragma once
// A loader for tests that reads no file: each load finishes when the script says, with the scripted model or
// failure. Reports go through the main-thread queue like the real loader's.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ModelLoader.h"

namespace engine {

class FakeModelLoader : public ModelLoader {
public:
    struct Script {
        int frames = 1;  // frames after the load call until the report is posted (0: at the next poll)
        bool fail = false;
        std::string error = "Scripted failure";
        std::vector<float> progress;                 // progress reports posted before the final one
        std::function<void(GameObject& root)> build;  // fills the root; none: an empty root
    };

    explicit FakeModelLoader(Engine& engine) : engine_(&engine) {}

    // Scripts the loads of `path` (every later load of it). Unscripted paths load an empty root after a frame.
    void script(const std::string& path, Script s) { scripts_[path] = std::move(s); }
    // Holds every load until finish() is called for it.
    void setManual(bool manual) { manual_ = manual; }
    // Posts the report of the oldest pending load of `path` now; false when none is pending.
    bool finish(const std::string& path);

    void load(const std::string& path, ModelLoadCallbacks callbacks) override;
    size_t pending() const override { return loads_.size() + posted_; }
    const std::vector<std::string>& requested() const { return requested_; }

    void poll() override;

private:
    struct Load {
        std::string path;
        ModelLoadCallbacks callbacks;
        int framesLeft;
    };
    void post(Load load);

    Engine* engine_;
    std::map<std::string, Script> scripts_;
    std::vector<Load> loads_;
    std::vector<std::string> requested_;
    size_t posted_ = 0;
    bool manual_ = false;
};

}  // namespace engine
