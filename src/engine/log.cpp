/*
 * Turns each printf-style call into one escaped line and hands it to the current sink, or to
 * standard error when none is set. The public functions gather their arguments for emit, which
 * formats, escapes and then delivers. LogCapture installs itself as the sink and puts the earlier
 * one back when destroyed, so nested captures must end in reverse order.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

const char* priorityName(LogPriority priority) {
    switch (priority) {
        case LogPriority::Debug:
            return "D";
        case LogPriority::Info:
            return "I";
        case LogPriority::Warning:
            return "W";
        case LogPriority::Error:
            return "E";
    }
    return "?";
}

std::string formatLine(const char* format, va_list args) {
    va_list copy;
    // The first vsnprintf uses up the list it is given, so the measuring pass gets a copy and the
    // writing pass gets args.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

void emit(LogPriority priority, const char* tag, const char* format, va_list args) {
    LogLine line{priority, tag ? tag : "", printable(formatLine(format, args), kMaxLineLength)};
    // The line is complete before the lock is taken, so other threads wait only for delivery. The
    // sink runs with this mutex held and must not log or call setLogSink itself, since the mutex
    // is not recursive.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(line);
        return;
    }
    std::fprintf(stderr, "%s/%s: %s\n", priorityName(line.priority), line.tag.c_str(), line.text.c_str());
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr std::string_view kCut = "...";
    limit = std::max(limit, kCut.size());
    std::string out;
    std::size_t cut = 0;  // where the text ends if it must end in "..."
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
        // The cut stops moving once the dots would no longer fit, and it falls between whole
        // escapes. With limit 10, "abcdef", a newline and "g" grow the text to 6, 10 and 11 bytes;
        // the cut stays at 6 and the result is "abcdef...".
        if (out.size() <= limit - kCut.size()) cut = out.size();
        if (out.size() > limit) {
            out.resize(cut);
            out += kCut;
            break;
        }
    }
    return out;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogPriority::Debug, "engine", format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogPriority::Warning, "engine", format, args);
    va_end(args);
}

void platformLog(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(priority, tag, format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

// The sink runs under the sink mutex, so lines from several threads arrive one
// at a time; the capture's own mutex guards readers on the test's thread.
LogCapture::LogCapture() {
    previous_ = setLogSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

// Swapping the sink takes the sink mutex, so no thread is still inside the lambda, which uses this
// object, when the members are destroyed.
LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int found = 0;
    for (const LogLine& line : lines_) {
        if (line.text.find(text) != std::string::npos) ++found;
    }
    return found;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
