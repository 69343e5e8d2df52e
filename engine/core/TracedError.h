#pragma once
// An error that keeps the backtrace of the place it was made, for the log line of the guard that catches it.
#include <stdexcept>
#include <string>

namespace engine {

class TracedError : public std::runtime_error {
public:
    explicit TracedError(const std::string& message);
    // Empty where the platform gives no backtrace.
    const std::string& trace() const { return trace_; }

private:
    std::string trace_;
};

}  // namespace engine
