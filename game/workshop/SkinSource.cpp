/*
 * Turns the player's text into a picture address and a started request, returning failures as
 * messages. pictureUrl is the gate: it checks the base address and the code, and request passes
 * through it before it looks for the web service. The settings are read once, in the constructor,
 * so a later change is seen by the next object built.
 */
#include "game/workshop/SkinSource.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/SettingsStore.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebRequests.h"

namespace game {
namespace {

std::string trimmed(const std::string& text) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), space);
    // The backward search stops at `begin`, so text of spaces alone gives an empty string and not
    // a reversed range.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), space).base();
    return std::string(begin, end);
}

// Each search restarts at the front, so a match formed by an erase goes too: ".p.pngng" becomes
// ".png", then empty. `part` must not be empty, or the loop would never end.
void eraseAll(std::string& text, const std::string& part) {
    for (size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
}

bool safeCode(const std::string& code) {
    return code.size() <= SkinSource::kMaxCodeLength &&
           std::all_of(code.begin(), code.end(), [](unsigned char c) {
               // The unsigned char parameter is needed because isalnum is undefined for negative
               // values, which bytes of accented letters can be.
               return std::isalnum(c) || c == '.' || c == '_' || c == '-';
           }) &&
           code.find("..") == std::string::npos;
}

}  // namespace

SkinSource::SkinSource(engine::Engine& engine) : engine_(engine), baseUrl_(kDefaultBaseUrl), domain_(kDefaultDomain) {
    if (auto* settings = engine.service<engine::SettingsStore>()) {
        baseUrl_ = settings->getString("SkinBaseURL", kDefaultBaseUrl);
        domain_ = settings->getString("SkinDomain", kDefaultDomain);
    }
}

std::string SkinSource::baseProblem() const {
    if (!engine::WebAddress::isSecureWeb(baseUrl_)) return "the skin base address is not a secure address: " + baseUrl_;
    // pictureUrl joins the code straight onto the base, so without the slash it would run into the
    // address's last part.
    if (baseUrl_.back() != '/') return "the skin base address does not end in \"/\": " + baseUrl_;
    return {};
}

std::string SkinSource::codeFromInput(const std::string& typed) const {
    std::string text = trimmed(typed);
    if (domain_.empty() || text.find(domain_) == std::string::npos) return text;
    // A link ending in "/abc.png" gives "abc". A query such as "?x=1" stays in the code, and
    // safeCode then refuses its characters.
    std::string code = text.substr(text.rfind('/') == std::string::npos ? 0 : text.rfind('/') + 1);
    for (const char* extension : {".png", ".jpg", ".jpeg"}) eraseAll(code, extension);
    return code;
}

engine::Result<std::string> SkinSource::pictureUrl(const std::string& code) const {
    if (std::string problem = baseProblem(); !problem.empty()) return engine::fail(problem);
    if (!safeCode(code))
        return engine::fail("a picture code holds up to 64 letters, digits, \".\", \"_\" and \"-\": " + code);
    return baseUrl_ + code + ".png";
}

engine::Result<std::shared_ptr<engine::WebRequest>> SkinSource::request(const std::string& code) const {
    auto url = pictureUrl(code);
    if (!url) return engine::fail(url.error());
    auto* web = engine_.service<engine::WebRequests>();
    if (!web) return engine::fail("no web requests");
    engine::WebRequestOptions options = web->defaults();
    options.secureOnly = true;
    options.timeoutSeconds = 30;
    // 16 shifted left by 20 is 16,777,216 bytes, or 16 MiB.
    options.maxBytes = size_t(16) << 20;
    return web->get(*url, engine::WebContent::Picture, options);
}

// Call it once the request is done; a failed request passes its own error on.
engine::Result<std::shared_ptr<engine::Texture>> SkinSource::decode(const engine::WebRequest& done,
                                                                    const std::string& code) {
    if (!done.ok()) return engine::fail(done.error());
    return engine::Texture::decode(done.body(), code);
}

}  // namespace game
