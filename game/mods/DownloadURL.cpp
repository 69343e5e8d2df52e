/*
 * A button press checks the link field and starts a sequence that fetches one archive, waits for
 * it across frames and saves it in the mods folder. `baixando_` is raised only once a request has
 * started and dropped when the wait ends, so the early exits leave the button usable. Failures
 * inside the sequence go to the log, not to `textoStatus`.
 */
#include "game/mods/DownloadURL.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Guid.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebRequests.h"
#include "game/mods/ContentFolders.h"

namespace game {

namespace {
// An empty string counts as blank too, since the search finds nothing in it.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }
}  // namespace

void DownloadURL::start() {
    if (botaoDownload) botaoDownload->onClick.addListener(*this, [this] { solicitarDownload(); });
}

void DownloadURL::solicitarDownload() {
    if (!inputFieldLink || blank(inputFieldLink->text())) {
        if (textoStatus) textoStatus->setText("❌ Por favor, insira um link válido.");
        return;
    }
    // One download at a time: a second press would fetch a second archive.
    if (baixando_) return;
    startSequence(DownloadZipFiles());
}

engine::Sequence DownloadURL::DownloadZipFiles() {
    folderPath = ContentFolders::path(engine(), ContentFolders::mods).string();
    if (!ContentFolders::ensure(folderPath)) co_return;
    // The archive saved at the end matches this pattern as well, so after one success later
    // presses stop here until the file is gone.
    auto zips = engine::Files::listFiles(folderPath, "*.zip");
    if (!zips.empty()) {
        engine::Log::info("Found ", zips.size(), " zip files.");
        co_return;
    }
    auto* web = engine().service<engine::WebRequests>();
    if (!web || !engine::WebAddress::isWeb(url)) {
        engine::Log::error(web ? "Endereço de download inválido: " + url : std::string("No web requests"));
        co_return;
    }
    engine::Log::info("No zip files found. Downloading...");
    auto started = web->get(url, engine::WebContent::Raw);
    if (!started) {
        engine::Log::error(started.error());
        co_return;
    }
    baixando_ = true;
    auto request = std::move(*started);
    engine::Log::info("Start downloading Zip file...");
    // `request` lives in this sequence: stopping the sequence releases (and so cancels) it.
    std::weak_ptr<engine::WebRequest> watched = request;
    // The predicate holds the request weakly, so waiting does not extend its life.
    co_await engine::until([&watched] {
        auto r = watched.lock();
        return !r || r->done();
    });
    // Cleared before the result is looked at, so that a failed request or a failed write does not
    // leave the button blocked.
    baixando_ = false;
    if (!request->ok()) {
        engine::Log::error(request->error());
        co_return;
    }
    // A new identifier in each name keeps the archive from overwriting another file.
    auto file = std::filesystem::path(folderPath) / ("downloaded_model_" + engine::Guid::newGuid() + ".zip");
    auto written = engine::Files::writeAllBytes(file, request->body());
    if (!written) {
        engine::Log::error(written.error());
        co_return;
    }
    engine::Log::info("Zip file downloaded.");
}

}  // namespace game
