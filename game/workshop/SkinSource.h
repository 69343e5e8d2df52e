#pragma once
// Where truck skins come from: the image host's base address for direct picture links and its domain name, read
// from the settings store ("SkinBaseURL", "SkinDomain"), and the one check every picture code passes before a
// request is made. The panel and the truck share it.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/image/Texture.h"
#include "engine/platform/WebRequest.h"

namespace game {

class SkinSource {
public:
    // Placeholders under a reserved example domain; a deployment sets its image host in the settings store.
    static constexpr const char* kDefaultBaseUrl = "https://skins.example.com/";
    static constexpr const char* kDefaultDomain = "skins.example.com";
    static constexpr size_t kMaxCodeLength = 64;

    explicit SkinSource(engine::Engine& engine);

    const std::string& baseUrl() const { return baseUrl_; }
    const std::string& domain() const { return domain_; }
    // Why the base address is refused (not secure, no trailing "/"), or empty when it is usable.
    std::string baseProblem() const;

    // The player's text as a picture code: trimmed; a link on the host's domain gives its last part without
    // ".png", ".jpg" and ".jpeg"; any other text is the code as typed.
    std::string codeFromInput(const std::string& typed) const;
    // The picture's address, or why no request may be made for this code.
    engine::Result<std::string> pictureUrl(const std::string& code) const;
    // Starts the picture request: secure-only, with a time-out and a byte cap.
    engine::Result<std::shared_ptr<engine::WebRequest>> request(const std::string& code) const;
    // The downloaded picture as a texture, under the decoder's caps.
    static engine::Result<std::shared_ptr<engine::Texture>> decode(const engine::WebRequest& done,
                                                                   const std::string& code);

private:
    engine::Engine& engine_;
    std::string baseUrl_, domain_;
};

}  // namespace game
