#pragma once
// The full-screen placeholder that the simulated advertising service shows in place of an advertisement: a
// countdown, then the reward (for a rewarded one); the close control works at any time, so a person can try
// both closing early (no reward) and watching to the end. Plain state for a widget panel to show.
#include <string>

namespace engine {

class AdPlaceholder {
public:
    enum class Kind { Interstitial, Rewarded };

    AdPlaceholder(Kind kind, std::string unitId, double seconds)
        : kind_(kind), unitId_(std::move(unitId)), remaining_(seconds) {}

    Kind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    // Seconds left on the countdown.
    double remaining() const { return remaining_; }
    // Whole seconds for the label, counted up so "1" shows until the end.
    int remainingWholeSeconds() const;
    bool finished() const { return remaining_ <= 0; }
    bool earned() const { return kind_ == Kind::Rewarded && finished(); }
    bool closeRequested() const { return closeRequested_; }

    // Advances the countdown by `dt` seconds.
    void tick(double dt) { remaining_ = remaining_ > dt ? remaining_ - dt : 0; }
    // The close control.
    void close() { closeRequested_ = true; }
    std::string title() const;

private:
    Kind kind_;
    std::string unitId_;
    double remaining_;
    bool closeRequested_ = false;
};

}  // namespace engine
