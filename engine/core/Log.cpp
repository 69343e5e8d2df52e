#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::write(LogLevel level, const std::string& line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.console) {
        const char* prefix = level == LogLevel::Error ? "[error] " : (level == LogLevel::Warning ? "[warning] " : "");
        std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    }
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::setConsoleEnabled(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

LogCapture::LogCapture()
    : sink_(Log::addSink([this](LogLevel level, const std::string& text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({level, text});
      })) {}

LogCapture::~LogCapture() { Log::removeSink(sink_); }

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
