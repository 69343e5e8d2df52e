/*
 * Runs downloads side by side on one curl multi handle. get() checks the address, fills a Transfer
 * and adds its easy handle; poll() drops abandoned transfers, advances the rest and turns each
 * finished one into an answer. A Transfer refers to its WebRequest only weakly, so the caller's
 * shared_ptr decides whether it goes on. The result is stored in the request at once, while the
 * callback waits in the main-thread queue.
 */
#include "engine/platform/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/platform/WebAddress.h"

namespace engine {
namespace {

void initCurlOnce() {
    static std::once_flag once;
    // curl's global set-up has to come before its other calls and runs once per process, however
    // many WebRequests are built.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Looks only at the leading bytes: the eight of the PNG signature or the first three of a JPEG.
// The size tests come first, so a short or empty body is never read past its end.
bool isPicture(const Bytes& b) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 8 && std::equal(png, png + 8, b.begin())) return true;
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

}  // namespace

// One download in flight. curl holds raw pointers to this object and to its errorText, so it must
// keep its address until the easy handle is cleaned up; the list therefore holds unique_ptrs.
struct Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<WebRequest> owner;
    WebRequests::Callback done;
    Bytes body;
    size_t maxBytes = 0;
    bool overCap = false;
    bool secureOnly = false;
    int redirects = 0;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        // Tested before the bytes are added, so the body never grows past the cap: with a cap of
        // 100 and 90 bytes held, a block of 20 is refused whole.
        if (t->body.size() + n > t->maxBytes) {
            t->overCap = true;
            return 0;  // makes curl stop with a write error
        }
        t->body.insert(t->body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
        return n;
    }
};

struct WebRequests::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;

    // The easy handle has to leave the multi handle before it is cleaned up. Erasing comes last
    // because it destroys the Transfer, and `t` dangles afterwards.
    void remove(Transfer* t) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        std::erase_if(transfers, [t](const auto& p) { return p.get() == t; });
    }
};

WebRequests::WebRequests(Engine& engine, WebRequestOptions defaults)
    : engine_(engine), defaults_(defaults), impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->multi = curl_multi_init();
}

WebRequests::~WebRequests() {
    // Easy handles go before the multi handle they belong to. Requests still in flight never
    // become done.
    for (auto& t : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    curl_multi_cleanup(impl_->multi);
}

Result<std::shared_ptr<WebRequest>> WebRequests::get(const std::string& url, WebContent content, Callback done) {
    return get(url, content, defaults_, std::move(done));
}

Result<std::shared_ptr<WebRequest>> WebRequests::get(const std::string& url, WebContent content,
                                                     const WebRequestOptions& options, Callback done) {
    if (!WebAddress::isWeb(url) && !WebAddress::isLocalFile(url)) return fail("unsupported address: " + url);
    if (options.secureOnly && !WebAddress::isSecureWeb(url)) return fail("not a secure address: " + url);
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) return fail("cannot start a web request");
    auto request = std::make_shared<WebRequest>(url, content);
    t->owner = request;
    t->done = std::move(done);
    t->maxBytes = options.maxBytes;
    t->secureOnly = options.secureOnly;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, options.secureOnly ? "http,https" : "http,https,file");
    // A redirect can't lead from the web to a local file, even when the request itself may read
    // one.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Secure-only requests follow redirects themselves, each target checked before it is fetched.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, options.secureOnly ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // curl takes whole milliseconds, so 2.5 seconds becomes 2500.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(options.timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeoutSeconds * 1000));
    // Lets curl give up early when the announced length is over the cap; Transfer::write counts
    // the bytes that really arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "truckgame");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_multi_add_handle(impl_->multi, e);
    impl_->transfers.push_back(std::move(t));
    return request;
}

// Restarts the transfer at its redirect target when that is secure; false with the reason otherwise.
bool WebRequests::followSecureRedirect(Transfer& t, std::string& error) {
    char* target = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &target);
    if (!target) return false;  // a 3xx without a place to go is the answer itself
    // The text belongs to the easy handle, so it is copied before the handle is given a new
    // address.
    std::string next = target;
    if (!WebAddress::isSecureWeb(next)) {
        error = "redirect to a non-secure address refused: " + next;
        return false;
    }
    // Counted here because curl follows nothing for these requests: ten redirects are followed and
    // the eleventh fails.
    if (++t.redirects > 10) {
        error = "too many redirects";
        return false;
    }
    // A finished easy handle starts again only after being taken off and added anew. The
    // redirect's own body is cleared so that it neither precedes the target's body nor counts
    // towards its cap.
    curl_multi_remove_handle(impl_->multi, t.easy);
    t.body.clear();
    curl_easy_setopt(t.easy, CURLOPT_URL, next.c_str());
    curl_multi_add_handle(impl_->multi, t.easy);
    return true;
}

void WebRequests::poll() {
    // Transfers whose owner let go or cancelled are dropped without an answer.
    std::vector<Transfer*> dropped;
    // Collected first and removed afterwards, because remove() erases from the list being walked.
    for (auto& t : impl_->transfers) {
        auto owner = t->owner.lock();
        if (!owner || owner->cancelled()) dropped.push_back(t.get());
    }
    for (auto* t : dropped) impl_->remove(t);
    if (impl_->transfers.empty()) return;

    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(impl_->transfers.begin(), impl_->transfers.end(),
                               [&](const auto& p) { return p->easy == msg->easy_handle; });
        if (it == impl_->transfers.end()) continue;
        Transfer* t = it->get();
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        // Copied now, because the message is no longer valid once its handle leaves the multi
        // handle.
        CURLcode code = msg->data.result;
        if (code == CURLE_OK && t->secureOnly && status >= 300 && status < 400) {
            // True means the transfer is in flight again and has no answer yet. False without an
            // error is a 3xx that names no target, which becomes an HTTP error below.
            if (followSecureRedirect(*t, error)) continue;
        }
        // The order matters: a body over the cap also ends in a curl write error, so overCap is
        // asked before the general code. Status 0, as for a local file, passes the HTTP test.
        if (!error.empty())
            status = 0;  // the refused redirect's own status is no answer
        else if (t->overCap || code == CURLE_FILESIZE_EXCEEDED)
            error = "the response is larger than " + std::to_string(t->maxBytes) + " bytes";
        else if (code == CURLE_OPERATION_TIMEDOUT)
            error = "timed out";
        else if (code != CURLE_OK)
            error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
        else if (status != 0 && (status < 200 || status >= 300))
            error = "HTTP/1.1 " + std::to_string(status);
        auto owner = t->owner.lock();
        if (owner) {
            if (error.empty() && owner->content() == WebContent::Picture && !isPicture(t->body))
                error = "the response is not a PNG or JPEG picture";
            owner->finish(status, error.empty() ? std::move(t->body) : Bytes{}, error);
            if (t->done) {
                std::weak_ptr<WebRequest> weak = owner;
                // The queued call holds the request weakly, so cancelling or releasing it before
                // the queue runs still silences the callback. The callback is moved out because
                // the Transfer is removed right after.
                engine_.mainThread().post([done = std::move(t->done), weak] {
                    auto r = weak.lock();
                    if (r && !r->cancelled()) done(*r);
                });
            }
        }
        impl_->remove(t);
    }
}

size_t WebRequests::active() const { return impl_->transfers.size(); }

}  // namespace engine
