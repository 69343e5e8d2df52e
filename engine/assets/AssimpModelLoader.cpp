#include "engine/assets/AssimpModelLoader.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "engine/assets/ModelParser.h"
#include "engine/image/Texture.h"

namespace engine {
namespace {

constexpr float kProgressStep = 0.05f;  // smallest change worth a progress report

// The cores this process may run on (a container or `taskset` may allow fewer than the machine has).
int usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

struct Job {
    std::string path;
    ModelLoadCallbacks callbacks;
};

// One per worker thread: a worker sleeps on its own condition, so the loader chooses which one wakes.
struct Worker {
    std::condition_variable wake;
    bool called = false;  // taken off the idle stack by load()
    std::thread thread;
};

}  // namespace

// Shared with the queued reports, so a report that outlives the loader finds it gone and does nothing harmful.
struct AssimpModelLoader::State : std::enable_shared_from_this<AssimpModelLoader::State> {
    Engine* engine;
    std::mutex mutex;
    std::deque<Job> jobs;
    std::vector<std::unique_ptr<Worker>> workers;
    // Idle workers, the most recently idle last. A new file goes to that one: its core's caches and its heap
    // arena are still warm from the previous file, where waking the longest-idle worker starts every file cold.
    std::vector<Worker*> idle;
    std::atomic<bool> stopping{false};
    std::atomic<size_t> pending{0};
    ModelBuilder::TextureDecoder decoder;  // main thread only

    void work(Worker& self);
    void run(Job job);
};

void AssimpModelLoader::State::work(Worker& self) {
    std::unique_lock lock(mutex);
    for (;;) {
        if (stopping) return;
        if (jobs.empty()) {
            self.called = false;
            idle.push_back(&self);
            self.wake.wait(lock, [&] { return stopping || self.called; });
            continue;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        run(std::move(job));
        lock.lock();
    }
}

void AssimpModelLoader::State::run(Job job) {
    auto shared = std::make_shared<Job>(std::move(job));
    float lastSent = -1;
    auto progress = [&](float p) {
        if (stopping) return false;
        if (p - lastSent >= kProgressStep && shared->callbacks.progress) {
            lastSent = p;
            engine->mainThread().post([shared, p] {
                if (shared->callbacks.ownerAlive()) shared->callbacks.progress(p);
            });
        }
        return true;
    };
    auto result = std::make_shared<ModelParseResult>();
    try {
        *result = parseModelFile(shared->path, progress);
        for (auto& t : result->data.textures)
            if (auto decoded = Texture::decode(t.bytes, t.name)) t.decoded = std::move(*decoded);
    } catch (const std::exception& e) {
        result->ok = false;
        result->error = "Cannot load " + shared->path + ": " + e.what();
    } catch (...) {
        result->ok = false;
        result->error = "Cannot load " + shared->path;
    }
    if (stopping) return;
    // The one final report of this file: posted as it finishes, so reports come in completion order.
    engine->mainThread().post([shared, result, weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self) return;
        self->pending.fetch_sub(1);
        ModelLoadCallbacks& cb = shared->callbacks;
        if (!cb.ownerAlive()) return;
        if (!result->ok) {
            if (cb.error) cb.error(result->error);
            return;
        }
        GameObject* root = nullptr;
        try {
            root = ModelBuilder::build(self->engine->scene(), result->data, ModelLoader::rootName(shared->path), self->decoder);
        } catch (const std::exception& e) {
            if (cb.error) cb.error("Cannot build " + shared->path + ": " + e.what());
            return;
        }
        if (cb.progress) cb.progress(1.0f);
        Ref<GameObject> alive(root);
        if (cb.loaded) cb.loaded(*root, shared->path);
        if (alive && cb.materialsLoaded) cb.materialsLoaded(*root);
    });
}

AssimpModelLoader::AssimpModelLoader(Engine& engine, int threads) : state_(std::make_shared<State>()) {
    state_->engine = &engine;
    int n = threads > 0 ? threads : usableCores();
    for (int i = 0; i < n; ++i) state_->workers.push_back(std::make_unique<Worker>());
    for (auto& w : state_->workers) w->thread = std::thread([s = state_.get(), w = w.get()] { s->work(*w); });
}

AssimpModelLoader::~AssimpModelLoader() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->jobs.clear();
    }
    for (auto& w : state_->workers) w->wake.notify_one();
    for (auto& w : state_->workers) w->thread.join();
}

void AssimpModelLoader::load(const std::string& path, ModelLoadCallbacks callbacks) {
    state_->pending.fetch_add(1);
    Worker* next = nullptr;
    {
        std::lock_guard lock(state_->mutex);
        state_->jobs.push_back({path, std::move(callbacks)});
        if (!state_->idle.empty()) {
            next = state_->idle.back();
            state_->idle.pop_back();
            next->called = true;
        }
    }
    if (next) next->wake.notify_one();
}

size_t AssimpModelLoader::pending() const { return state_->pending.load(); }
int AssimpModelLoader::threadCount() const { return int(state_->workers.size()); }
void AssimpModelLoader::setTextureDecoder(ModelBuilder::TextureDecoder decoder) { state_->decoder = std::move(decoder); }

}  // namespace engine
