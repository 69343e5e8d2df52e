#pragma once
// Opening a web page in the system browser. Only http and https addresses are opened; any other scheme (or
// an address with blanks or control characters) is refused and logged.
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

class WebBrowser : public Service {
public:
    // True when the address was handed on.
    virtual bool openUrl(const std::string& url) = 0;

    static bool isWebAddress(std::string_view url);

protected:
    // Logs the refusal; the common check of every browser.
    static bool accept(const std::string& url);
};

}  // namespace engine
