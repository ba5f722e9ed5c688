#pragma once

// The log: the engine's debug log and the platform log, which files each line
// under a tag and a priority. Lines go to standard error unless a sink is set;
// a LogCapture collects them for a test. Safe to call from any thread.
//
// A line is one line of printable text whatever it quotes: the log itself
// escapes control characters and bytes outside ASCII, and cuts a line longer
// than kMaxLineLength, so that a damaged file cannot fill the terminal or
// forge a line of its own.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr std::size_t kMaxLineLength = 400;

enum class LogPriority { Debug, Info, Warning, Error };

struct LogLine {
    LogPriority priority = LogPriority::Debug;
    std::string tag;
    std::string text;
};

// The engine's own debug log, printf-style; the tag is "engine".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A warning about bad input (a missing or damaged file, say): one line, tag "engine".
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The platform log: one line under a tag of the caller's choosing.
void platformLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Text taken from a file, fit to be quoted in a log line: every byte outside
// printable ASCII becomes \xNN, and text longer than `limit` bytes is cut
// there and ends in "...".
std::string printable(std::string_view text, std::size_t limit = 80);

// Where lines go. An empty sink restores standard error. Returns the sink
// that was set before.
using LogSink = std::function<void(const LogLine&)>;
LogSink setLogSink(LogSink sink);

// Collects every line logged while it lives, and restores the sink it found.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // How many lines hold this text, under any tag.
    int count(std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    LogSink previous_;
};

}  // namespace engine
