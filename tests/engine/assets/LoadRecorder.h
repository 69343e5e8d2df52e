#pragma once
// Records every report of the loads it hands out callbacks for, with the frame each came in.
#include <string>
#include <vector>

#include "engine/assets/ModelLoader.h"

struct LoadRecorder {
    struct Report {
        std::string kind;  // "loaded", "materials", "error", "progress"
        std::string path;
        std::string text;  // root name or error text
        int64_t frame;
    };
    engine::Engine* engine;
    std::vector<Report> reports;

    engine::ModelLoadCallbacks callbacks(const std::string& path) {
        engine::ModelLoadCallbacks cb;
        cb.loaded = [this, path](engine::GameObject& root, const std::string& reported) {
            reports.push_back({"loaded", path, root.name() + "|" + reported, frame()});
        };
        cb.materialsLoaded = [this, path](engine::GameObject& root) {
            reports.push_back({"materials", path, root.name(), frame()});
        };
        cb.error = [this, path](const std::string& e) { reports.push_back({"error", path, e, frame()}); };
        cb.progress = [this, path](float p) {
            reports.push_back({"progress", path, std::to_string(p), frame()});
        };
        return cb;
    }
    int64_t frame() const { return engine->time().frameCount; }
    // Final reports (loaded or error), in arrival order.
    std::vector<Report> finals() const {
        std::vector<Report> out;
        for (auto& r : reports)
            if (r.kind == "loaded" || r.kind == "error") out.push_back(r);
        return out;
    }
    int count(const std::string& kind, const std::string& path) const {
        int n = 0;
        for (auto& r : reports) n += r.kind == kind && r.path == path;
        return n;
    }
};
