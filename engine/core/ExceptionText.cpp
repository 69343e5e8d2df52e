/*
 * Turns an exception into text by rethrowing it, so the catch clauses can sort it and the C++
 * runtime can name its dynamic type. currentTypeName works on the exception being handled, so it
 * has to be called inside a catch clause.
 */
#include "engine/core/ExceptionText.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "engine/core/TracedError.h"

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

namespace engine {
namespace {

std::string demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. A name it cannot decode is
    // returned raw.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

std::string currentTypeName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? demangle(type->name()) : "unknown exception";
}

}  // namespace

std::string backtraceText(int skip) {
#if defined(__GLIBC__)
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> names(::backtrace_symbols(frames, count), std::free);
    if (!names) return {};
    std::string out;
    // Entry 0 is this function's own frame, so skip = 1 starts at entry 2 and drops the direct
    // caller too.
    for (int i = skip + 1; i < count; ++i) {
        out += "  at ";
        out += names.get()[i];
        out += '\n';
    }
    return out;
#else
    (void)skip;
    return {};
#endif
}

std::string describeException(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const TracedError& e) {
        const std::string trace = e.trace().empty() ? backtraceText(1) : e.trace();
        return currentTypeName() + ": " + e.what() + "\n" + trace;
    } catch (const std::exception& e) {
        return currentTypeName() + ": " + e.what() + "\n" + backtraceText(1);
    } catch (...) {
        return currentTypeName() + "\n" + backtraceText(1);
    }
}

}  // namespace engine
