/*
 * Reads content files into memory in two stages: worker threads read, parse and decode models and
 * pictures into result slots, then the calling thread makes the sprites and stores what succeeded
 * in the maps by name. Sounds have no worker stage and are read one after another on the calling
 * thread. A failure ends up as a text in that file's report and leaves the maps alone. The maps
 * have no lock, so a load must not run while another thread looks something up.
 */
#include "engine/assets/ContentLibrary.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/assets/ModelParser.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/image/Picture.h"
#include "engine/image/Texture.h"

namespace engine {

namespace {

// Runs every job once on up to `threads` workers (the calling thread among them) and returns when all are done.
void runAll(const std::vector<std::function<void()>>& jobs, int threads) {
    if (jobs.empty()) return;
    // hardware_concurrency() may return 0 when the count is unknown, so at least one worker is
    // assumed.
    size_t workers = threads > 0 ? size_t(threads) : std::max(1u, std::thread::hardware_concurrency());
    workers = std::min(workers, jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one worker, so a slow job does not hold up the
        // others. A job must not throw: an exception leaving a pool thread ends the program.
        for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is the first worker; with one worker no thread is
    // made.
    for (size_t i = 1; i < workers; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

std::string missingOrEmpty(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "no such file";
    if (std::filesystem::file_size(path, ec) == 0) return "empty file";
    return {};
}

struct PictureResult {
    Picture picture;
    std::string error;
};

// The whole file, or why not.
std::string readBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::string error = missingOrEmpty(path);
    if (!error.empty()) return error;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reading through the buffer iterators leaves the stream's flags alone, so this reports a file
    // that could not be opened, which sets the fail flag but not the end-of-file one.
    return !in.eof() && in.fail() ? "cannot read the file" : "";
}

PictureResult readPicture(const std::filesystem::path& path) {
    PictureResult r;
    std::vector<uint8_t> bytes;
    r.error = readBytes(path, bytes);
    if (!r.error.empty()) return r;
    auto decoded = decodePicture(bytes);
    if (decoded)
        r.picture = std::move(*decoded);
    else
        r.error = decoded.error();
    return r;
}

std::shared_ptr<Sprite> spriteOf(Picture picture, const std::string& name) {
    auto texture = std::make_shared<Texture>();
    texture->setName(name);
    // Null here, or from Sprite::create, makes load() report the picture as failed.
    if (!texture->setPixels(picture.width, picture.height, std::move(picture.rgba))) return nullptr;
    auto sprite = Sprite::create(texture);
    if (sprite) sprite->setName(name);
    return sprite;
}

}  // namespace

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

std::vector<ContentLibrary::Report> ContentLibrary::load(const std::vector<std::string>& models,
                                                         const std::vector<std::string>& pictures, int threads) {
    // The three vectors get their full size before any job starts and are not resized later, since
    // the jobs write into their elements by reference.
    std::vector<Report> reports(models.size() + pictures.size());
    std::vector<ModelParseResult> parsed(models.size());
    std::vector<PictureResult> decoded(pictures.size());
    std::vector<std::function<void()>> jobs;
    for (size_t i = 0; i < models.size(); ++i) {
        reports[i].file = modelFile(models[i]);
        // The index is captured by value because the loop variable is gone by the time the job
        // runs. Each job touches only the slots of its own index, which is why no lock is needed.
        jobs.emplace_back([&, i] {
            const auto path = root_ / reports[i].file;
            parsed[i].error = missingOrEmpty(path);
            if (parsed[i].error.empty()) parsed[i] = parseModelFile(path.string());
            // Decoded here, once, so every scene build gets its textures from memory.
            for (auto& t : parsed[i].data.textures)
                if (auto texture = Texture::decode(t.bytes, t.name)) t.decoded = std::move(*texture);
        });
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Picture reports follow the model reports: with 3 models, picture 0 has report 3.
        reports[models.size() + i].file = pictureFile(pictures[i]);
        jobs.emplace_back([&, i] { decoded[i] = readPicture(root_ / reports[models.size() + i].file); });
    }
    runAll(jobs, threads);

    // All workers have been joined here, so the results and the maps are used by the calling
    // thread alone.
    for (size_t i = 0; i < models.size(); ++i) {
        Report& r = reports[i];
        r.ok = parsed[i].ok;
        r.error = r.ok ? std::string() : parsed[i].error;
        // Assigning to an existing name replaces the data behind a pointer that model() gave out
        // earlier. Loading other names leaves such pointers valid, as map entries do not move.
        if (r.ok) models_[models[i]] = std::move(parsed[i].data);
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        Report& r = reports[models.size() + i];
        auto sprite = decoded[i].error.empty() ? spriteOf(std::move(decoded[i].picture), pictures[i]) : nullptr;
        r.ok = sprite != nullptr;
        // Without a decode error the failure came from making the texture or the sprite, which
        // gives no text of its own.
        r.error = r.ok ? std::string() : decoded[i].error.empty() ? "not a picture" : decoded[i].error;
        if (r.ok) pictures_[pictures[i]] = std::move(sprite);
    }
    return reports;
}

std::vector<ContentLibrary::Report> ContentLibrary::loadSounds(const std::vector<std::string>& sounds) {
    std::vector<Report> reports;
    for (const std::string& name : sounds) {
        Report& r = reports.emplace_back();
        r.file = soundFile(name);
        std::vector<uint8_t> bytes;
        r.error = readBytes(root_ / r.file, bytes);
        // The report keeps its default of not ok, and a sound stored earlier under this name
        // stays.
        if (!r.error.empty()) continue;
        auto decoded = decodeAudio(bytes, name);
        r.ok = bool(decoded);
        if (!r.ok) r.error = decoded.error();
        if (r.ok) sounds_[name] = *decoded;
    }
    return reports;
}

AudioClipPtr ContentLibrary::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

const ModelData* ContentLibrary::model(const std::string& name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : &it->second;
}

std::shared_ptr<Sprite> ContentLibrary::picture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

}  // namespace engine
