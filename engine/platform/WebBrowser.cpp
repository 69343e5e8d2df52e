/*
 * Passes an address on WebAddress::isWeb's word, and otherwise logs a warning that quotes the
 * refused address.
 */
#include "engine/platform/WebBrowser.h"

#include "engine/core/Log.h"
#include "engine/platform/WebAddress.h"

namespace engine {

bool WebBrowser::accept(const std::string& url) {
    if (WebAddress::isWeb(url)) return true;
    Log::warning("Refusing to open \"", url, "\": only http and https addresses are opened");
    return false;
}

}  // namespace engine
