#pragma once
// Web browser for tests: records the addresses it was asked to open, with the same refusals as the real one.
#include <string>
#include <vector>

#include "engine/platform/WebBrowser.h"

namespace engine {

class RecordingWebBrowser : public WebBrowser {
public:
    bool openUrl(const std::string& url) override {
        if (!accept(url)) {
            refused_.push_back(url);
            return false;
        }
        opened_.push_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }

private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

}  // namespace engine
