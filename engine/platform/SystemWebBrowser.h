#pragma once
// Starts the desktop's opener (xdg-open) with the address as its one argument - no shell is involved, so
// nothing in the address is run as a command. Finished openers are reaped in poll(), which logs why an open
// failed (a missing opener is logged at once).
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/platform/WebBrowser.h"

namespace engine {

class SystemWebBrowser : public WebBrowser {
public:
    // `program` is looked up in PATH unless it holds a '/'.
    explicit SystemWebBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SystemWebBrowser() override;
    SystemWebBrowser(const SystemWebBrowser&) = delete;
    SystemWebBrowser& operator=(const SystemWebBrowser&) = delete;

    bool openUrl(const std::string& url) override;
    void poll() override;
    // Openers started and not yet finished.
    size_t running() const { return children_.size(); }

private:
    struct Child {
        pid_t pid;
        std::string url;
    };
    void report(const Child& child, int status) const;

    std::string program_;
    std::vector<Child> children_;
};

}  // namespace engine
