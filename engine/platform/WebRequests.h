#pragma once
// Web requests (GET) on one curl multi handle, advanced in poll() once a frame without blocking. Addresses
// must pass WebAddress::isWeb (https certificates are checked) or WebAddress::isLocalFile; any other is
// refused at once. Each request has a time-out and a cap on its body; a
// non-2xx status, a transport error, a time-out or a body over the cap fails with a text.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/platform/WebRequest.h"

namespace engine {

struct WebRequestOptions {
    double timeoutSeconds = 60;          // whole transfer, wall-clock seconds
    double connectTimeoutSeconds = 15;
    size_t maxBytes = size_t(256) << 20;  // body cap
    // The address and every redirect must pass WebAddress::isSecureWeb; a redirect elsewhere fails the request.
    bool secureOnly = false;
};

class WebRequests : public Service {
public:
    // Called on the main thread (through the main-thread queue) when the request is done, unless the request
    // was cancelled or released first. A request refused by get() is never called back.
    using Callback = std::function<void(const WebRequest&)>;

    explicit WebRequests(Engine& engine, WebRequestOptions defaults = {});
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // The request in flight, or why it could not start (a refused address).
    Result<std::shared_ptr<WebRequest>> get(const std::string& url, WebContent content = WebContent::Raw,
                                            Callback done = {});
    Result<std::shared_ptr<WebRequest>> get(const std::string& url, WebContent content,
                                            const WebRequestOptions& options, Callback done = {});

    void poll() override;
    // Transfers in flight.
    size_t active() const;
    const WebRequestOptions& defaults() const { return defaults_; }

private:
    struct Impl;
    bool followSecureRedirect(struct Transfer& t, std::string& error);
    Engine& engine_;
    WebRequestOptions defaults_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
