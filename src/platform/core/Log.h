#pragma once
// The error log and the trace: one line per observable event, with game time.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

class Trace {
public:
    ~Trace();
    bool open(const std::string& path);
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // e.g. event("sound", "jump source=#ball volume=1")
    void event(std::string_view kind, std::string_view detail);
    // Keeps lines in memory too (tests read them).
    void setRecording(bool on) { recording_ = on; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::FILE* file_ = nullptr;
    std::function<double()> clock_;
    bool recording_ = false;
    std::vector<std::string> lines_;
};

class Log {
public:
    explicit Log(Trace& trace) : trace_(trace) {}
    void error(const std::string& message);
    void warn(const std::string& message);
    void info(const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }
    void setQuiet(bool q) { quiet_ = q; }  // tests keep stderr clean

private:
    Trace& trace_;
    std::vector<std::string> errors_;
    bool quiet_ = false;
};

}  // namespace rs
