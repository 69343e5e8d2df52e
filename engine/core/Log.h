#pragma once
// The engine's log: info, warning and error lines sent to every registered sink (stderr by default). A line may
// carry a context object (the component or scene object it is about), which the sinks get and the console names.
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

enum class LogLevel { Info, Warning, Error };

// What a line is about: a weak handle (empty once the object is destroyed) and its name when the line was written.
struct LogContext {
    HandlePtr object;
    std::string name;

    LogContext() = default;
    // A component is named by its scene object.
    LogContext(const Component& component);
    LogContext(const GameObject& object);
    const Object* get() const { return object ? object->ptr : nullptr; }
    explicit operator bool() const { return bool(object); }
};

struct LogEntry {
    LogLevel level;
    std::string text;
    LogContext context;  // empty for a line without one
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    template <class... Args>
    static void info(const Args&... args) { write(LogLevel::Info, concat(args...)); }
    template <class... Args>
    static void warning(const Args&... args) { write(LogLevel::Warning, concat(args...)); }
    template <class... Args>
    static void error(const Args&... args) { write(LogLevel::Error, concat(args...)); }
    // The same with a context object.
    template <class... Args>
    static void infoFrom(const LogContext& context, const Args&... args) {
        write({LogLevel::Info, concat(args...), context});
    }
    template <class... Args>
    static void warningFrom(const LogContext& context, const Args&... args) {
        write({LogLevel::Warning, concat(args...), context});
    }
    template <class... Args>
    static void errorFrom(const LogContext& context, const Args&... args) {
        write({LogLevel::Error, concat(args...), context});
    }

    static void write(LogLevel level, const std::string& line) { write(LogEntry{level, line, {}}); }
    static void write(const LogEntry& entry);
    // Returns an id for removeSink. Sinks may be called from any thread, one line at a time.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // The console sink is on by default; tests switch it off to keep their output short.
    static void setConsoleEnabled(bool enabled);

    template <class... Args>
    static std::string concat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Collects log lines while it lives; tests read what the game logged.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
        LogContext context;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear();

private:
    int sink_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace engine
