/*
 * Judges addresses by their text alone; nothing is resolved or opened. Each check first matches
 * the scheme without regard to case, then looks at the characters and, for web addresses, at the
 * host cut from the part before the first '/', '?' or '#'. isSecureWeb calls isWeb first and so
 * can count on a known scheme and a host that is not empty.
 */
#include "engine/platform/WebAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

bool startsWithScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), url.begin(), [](char s, char u) {
        return s == (u >= 'A' && u <= 'Z' ? char(u - 'A' + 'a') : u);
    });
}

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// The host of "user@host:port", without the user and the port; a bracketed IPv6 host keeps its brackets.
std::string_view hostOf(std::string_view authority) {
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

}  // namespace

bool WebAddress::isWeb(std::string_view url) {
    std::string_view rest;
    if (startsWithScheme(url, "https://"))
        rest = url.substr(8);
    else if (startsWithScheme(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (std::any_of(url.begin(), url.end(), [](char c) { return c == ' ' || c == '\\' || isControl(c); }))
        return false;
    return !hostOf(rest.substr(0, rest.find_first_of("/?#"))).empty();
}

bool WebAddress::isSecureWeb(std::string_view url) {
    if (!isWeb(url)) return false;
    if (startsWithScheme(url, "https://")) return true;
    std::string_view rest = url.substr(7);
    std::string_view host = hostOf(rest.substr(0, rest.find_first_of("/?#")));
    std::string lower(host);
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    in_addr v4{};
    bool loopbackV4 = inet_pton(AF_INET, lower.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
    return lower == "localhost" || lower == "[::1]" || loopbackV4;
}

bool WebAddress::isLocalFile(std::string_view url) {
    if (!startsWithScheme(url, "file://")) return false;
    std::string_view path = url.substr(7);
    return !path.empty() && path.front() == '/' && std::none_of(path.begin(), path.end(), isControl);
}

}  // namespace engine
