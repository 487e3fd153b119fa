/*
 * Messages go to stderr unless quiet and to the trace as events, and errors are also kept in a
 * list. The trace writes each event to its file, to memory, or both.
 */
#include "platform/core/Log.h"

namespace rs {

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

bool Trace::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::event(std::string_view kind, std::string_view detail) {
    // With neither a file nor recording on, the clock is not read and no line is built.
    if (!file_ && !recording_) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", clock_ ? clock_() : 0.0);
    std::string line = stamp;
    line += kind;
    if (!detail.empty()) {
        line += ' ';
        line += detail;
    }
    if (file_) {
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        // Flushing per event keeps the lines so far if the program crashes.
        std::fflush(file_);
    }
    if (recording_) lines_.push_back(std::move(line));
}

void Log::error(const std::string& message) {
    errors_.push_back(message);
    if (!quiet_) std::fprintf(stderr, "rollstomp: error: %s\n", message.c_str());
    trace_.event("error", message);
}

void Log::warn(const std::string& message) {
    if (!quiet_) std::fprintf(stderr, "rollstomp: warning: %s\n", message.c_str());
    trace_.event("warning", message);
}

void Log::info(const std::string& message) {
    if (!quiet_) std::fprintf(stderr, "rollstomp: %s\n", message.c_str());
    trace_.event("info", message);
}

}  // namespace rs
