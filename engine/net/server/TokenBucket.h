#pragma once
// A rate limit: `capacity` tokens, refilled at `perSecond`; each allowed event takes one.
#include <algorithm>

namespace engine::net {

class TokenBucket {
public:
    TokenBucket() = default;
    TokenBucket(double capacity, double perSecond, double now = 0)
        : capacity_(capacity), perSecond_(perSecond), tokens_(capacity), last_(now) {}

    bool take(double now) {
        refill(now);
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }
    // Whether a token is there, without taking it.
    bool has(double now) {
        refill(now);
        return tokens_ >= 1;
    }

private:
    void refill(double now) {
        if (now <= last_) return;
        tokens_ = std::min(capacity_, tokens_ + (now - last_) * perSecond_);
        last_ = now;
    }

    double capacity_ = 1;
    double perSecond_ = 1;
    double tokens_ = 1;
    double last_ = 0;
};

}  // namespace engine::net
