#pragma once
// The model loader on assimp: files are parsed on worker threads (one per core by default) and turned into
// scene objects on the main thread, in the frame that drains their report.
#include <memory>

#include "engine/assets/ModelBuilder.h"
#include "engine/assets/ModelLoader.h"

namespace engine {

class AssimpModelLoader : public ModelLoader {
public:
    // `threads` 0: one per processor core the process may use.
    explicit AssimpModelLoader(Engine& engine, int threads = 0);
    ~AssimpModelLoader() override;
    AssimpModelLoader(const AssimpModelLoader&) = delete;
    AssimpModelLoader& operator=(const AssimpModelLoader&) = delete;

    void load(const std::string& path, ModelLoadCallbacks callbacks) override;
    size_t pending() const override;
    int threadCount() const;
    // Pictures are decoded (PNG, JPEG) on the workers; this decoder takes the ones that fail there.
    void setTextureDecoder(ModelBuilder::TextureDecoder decoder);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
