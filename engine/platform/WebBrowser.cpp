#include "engine/platform/WebBrowser.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

bool WebBrowser::isWebAddress(std::string_view url) {
    std::string_view rest;
    auto hasScheme = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        rest = url.substr(scheme.size());
        return true;
    };
    if (!hasScheme("https://") && !hasScheme("http://")) return false;
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

bool WebBrowser::accept(const std::string& url) {
    if (isWebAddress(url)) return true;
    Log::warning("Refusing to open \"", url, "\": only http and https addresses are opened");
    return false;
}

}  // namespace engine
