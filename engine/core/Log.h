#pragma once
// The engine's log: info, warning and error lines sent to every registered sink (stderr by default).
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <class... Args>
    static void info(const Args&... args) { write(LogLevel::Info, concat(args...)); }
    template <class... Args>
    static void warning(const Args&... args) { write(LogLevel::Warning, concat(args...)); }
    template <class... Args>
    static void error(const Args&... args) { write(LogLevel::Error, concat(args...)); }

    static void write(LogLevel level, const std::string& line);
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
