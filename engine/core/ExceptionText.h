#pragma once
// Log text of a caught exception: "<demangled type>: <message>", then a backtrace where the platform gives one
// (a TracedError's own, else the catching place's). g++ 12 has no dependable <stacktrace>, so the backtrace
// comes from glibc: frames as the binary's symbols allow, addresses where it has none.
#include <exception>
#include <string>

namespace engine {

std::string describeException(const std::exception_ptr& error);
// The calling thread's frames, one a line, without the innermost `skip` ones; empty where the platform gives none.
std::string backtraceText(int skip = 0);

}  // namespace engine
