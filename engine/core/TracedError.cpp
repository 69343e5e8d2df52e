#include "engine/core/TracedError.h"

#include "engine/core/ExceptionText.h"

namespace engine {

// Skips this constructor's own frame and the backtrace helper's.
TracedError::TracedError(const std::string& message) : std::runtime_error(message), trace_(backtraceText(2)) {}

}  // namespace engine
