#pragma once
// The one check of addresses that come from outside (typed by the player, read from mod files) before they
// are opened or fetched.
#include <string_view>

namespace engine {

class WebAddress {
public:
    // http:// or https:// (in any case), a host, and no blank, control character or backslash anywhere.
    static bool isWeb(std::string_view url);
    // file:// followed by an absolute path, with no control character: a local file to read.
    static bool isLocalFile(std::string_view url);
    // A web address that is https, or plain http to this machine only (127.0.0.0/8, ::1, "localhost").
    static bool isSecureWeb(std::string_view url);
};

}  // namespace engine
