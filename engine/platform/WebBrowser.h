#pragma once
// Opening a web page in the system browser. Only addresses that pass WebAddress::isWeb are opened; any other
// is refused and logged.
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class WebBrowser : public Service {
public:
    // True when the address was handed on.
    virtual bool openUrl(const std::string& url) = 0;

protected:
    // Logs the refusal; the common check of every browser.
    static bool accept(const std::string& url);
};

}  // namespace engine
