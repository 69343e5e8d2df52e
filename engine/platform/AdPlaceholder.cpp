/*
 * Derives the label's number and title from the placeholder's state: 4.2 seconds left reads 5,
 * zero reads 0.
 */
#include "engine/platform/AdPlaceholder.h"

#include <cmath>

namespace engine {

int AdPlaceholder::remainingWholeSeconds() const { return int(std::ceil(remaining_)); }

std::string AdPlaceholder::title() const {
    return kind_ == Kind::Rewarded ? "Rewarded advertisement (simulated)" : "Advertisement (simulated)";
}

}  // namespace engine
