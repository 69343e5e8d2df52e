#pragma once
// One web request made by WebRequests. The caller owns it through a shared_ptr: dropping the last one (or
// calling cancel) stops the transfer in the next frame, so a timed sequence that stops while waiting on
// `done()` releases its request with it. Read only on the main thread.
#include <string>

#include "engine/platform/Bytes.h"

namespace engine {

// What the body is expected to hold. Picture bodies must be PNG or JPEG; audio bodies are handed on as they
// are, for the audio decoder to judge.
enum class WebContent { Raw, Picture, Audio };

class WebRequest {
public:
    WebRequest(std::string url, WebContent content) : url_(std::move(url)), content_(content) {}

    const std::string& url() const { return url_; }
    WebContent content() const { return content_; }

    bool done() const { return done_; }
    // Done with a 2xx status (or a local file read whole).
    bool ok() const { return done_ && error_.empty(); }
    // HTTP status; 0 for file:// addresses and for failures before a response.
    long status() const { return status_; }
    const Bytes& body() const { return body_; }
    // Why the request failed; empty on success.
    const std::string& error() const { return error_; }

    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    friend class WebRequests;
    void finish(long status, Bytes body, std::string error) {
        status_ = status;
        body_ = std::move(body);
        error_ = std::move(error);
        done_ = true;
    }

    std::string url_;
    WebContent content_;
    bool done_ = false;
    bool cancelled_ = false;
    long status_ = 0;
    Bytes body_;
    std::string error_;
};

}  // namespace engine
