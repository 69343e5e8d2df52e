/*
 * Sends log entries to stderr and to the registered sinks, all behind one process-wide mutex.
 * Lines from different threads therefore come out whole and one after another. LogCapture is such
 * a sink and keeps its lines under a mutex of its own, so reading them does not hold up logging
 * elsewhere for longer than a copy or scan.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
};
// Created on first use, so static initialisers in other files can already log.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

LogContext::LogContext(const Component& component) : object(component.handle()), name(component.gameObject().name()) {}

LogContext::LogContext(const GameObject& g) : object(g.handle()), name(g.name()) {}

void Log::write(const LogEntry& entry) {
    auto& s = state();
    // Held while the sinks run, so a sink must not log or add or remove sinks: the mutex is not
    // recursive.
    std::lock_guard lock(s.mutex);
    if (s.console) {
        const LogLevel level = entry.level;
        const char* prefix = level == LogLevel::Error ? "[error] " : (level == LogLevel::Warning ? "[warning] " : "");
        if (entry.context)
            std::fprintf(stderr, "%s%s (%s)\n", prefix, entry.text.c_str(), entry.context.name.c_str());
        else
            std::fprintf(stderr, "%s%s\n", prefix, entry.text.c_str());
    }
    // Ids only grow and the map is sorted by id, so sinks are called in the order they were added.
    for (auto& [id, sink] : s.sinks) sink(entry);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

// Waits for a write in progress, so the sink is not called again once this returns. An unknown id
// does nothing.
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
    : sink_(Log::addSink([this](const LogEntry& e) {
          std::lock_guard lock(mutex_);
          lines_.push_back({e.level, e.text, e.context});
      })) {}

LogCapture::~LogCapture() { Log::removeSink(sink_); }

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

// Counts matching lines, not matches: a line that holds the text twice adds 1.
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
