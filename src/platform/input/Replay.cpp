/*
 * Reads a text replay into a time-ordered list of events, plays it into the devices, and writes
 * the same kind of text from live input. Replay::parse() does the checking up front, so apply()
 * just walks forward through the list and hands on whatever has come due. ReplayRecorder needs a
 * successful open() first; without one its other calls write nothing.
 */
#include "platform/input/Replay.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/TextFile.h"
#include "platform/input/Devices.h"

namespace rs {

// Starts over from an empty list, and any bad line empties it again, so a failed parse leaves no
// half-read replay to play.
bool Replay::parse(const std::string& text, const std::string& file, std::string* error) {
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double last = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = file + ": line " + std::to_string(lineNo) + ": " + what;
        events_.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::istringstream line(raw);
        std::string timeText, verb, target;
        // Blank lines and lines starting with '#' are skipped but still counted, so line numbers
        // in messages match the file.
        if (!(line >> timeText) || timeText[0] == '#') continue;
        ReplayEvent ev;
        ev.line = lineNo;
        try {
            size_t used = 0;
            ev.time = std::stod(timeText, &used);
            // stod stops at the first character it can't use: for "1.5x" it reads 3 of 4
            // characters, and the mismatch rejects the word. Text with no number at all throws
            // instead.
            if (used != timeText.size()) return fail("bad time \"" + timeText + "\"");
        } catch (...) {
            return fail("bad time \"" + timeText + "\"");
        }
        // Written as a negated range so that "nan", which stod accepts and which fails both
        // comparisons, is refused too.
        if (!(ev.time >= 0 && ev.time <= kMaxSeconds))
            return fail("time " + timeText + " is not from 0 to " + std::to_string(int(kMaxSeconds)) + " seconds");
        // Equal times are allowed and keep their file order. apply() depends on this order, as it
        // stops at the first event that isn't due.
        if (ev.time < last) return fail("events must be in time order");
        last = ev.time;
        if (!(line >> verb >> target)) return fail("expected: TIME down|up|set|click TARGET");
        if (verb == "down") {
            ev.kind = ReplayEvent::Kind::Down;
            ev.value = 1;
        } else if (verb == "up") {
            ev.kind = ReplayEvent::Kind::Up;
        } else if (verb == "set") {
            ev.kind = ReplayEvent::Kind::Set;
            if (!(line >> ev.value)) return fail("set needs a value");
        } else if (verb == "click") {
            ev.kind = ReplayEvent::Kind::Click;
            if (target[0] != '#') return fail("click needs \"#entityid\"");
            target = target.substr(1);
        } else {
            return fail("unknown verb \"" + verb + "\"");
        }
        std::string extra;
        if (line >> extra) return fail("unexpected \"" + extra + "\"");
        ev.target = target;
        events_.push_back(ev);
    }
    return true;
}

bool Replay::load(const std::string& path, std::string* error) {
    std::string text;
    if (!readTextFile(path, text)) {
        if (error) *error = path + ": cannot read the replay";
        events_.clear();
        return false;
    }
    return parse(text, path, error);
}

// Each event fires once, since next_ only moves forward. After a long frame several may fire in
// one call, in file order, so a "down" and "up" that are both due leave the control at its "up"
// value.
void Replay::apply(double now, Devices& devices, const std::function<void(const std::string&)>& click) {
    // The same slack as timed waits, so "1.50" fires on the frame at 1.5 s.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-7) {
        const ReplayEvent& ev = events_[next_++];
        switch (ev.kind) {
            case ReplayEvent::Kind::Down:
            case ReplayEvent::Kind::Up:
            case ReplayEvent::Kind::Set: devices.set(ev.target, ev.value); break;
            case ReplayEvent::Kind::Click:
                if (click) click(ev.target);
                break;
        }
    }
}

bool ReplayRecorder::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    // The heading starts with '#', so parse() skips it when the recording is loaded.
    if (file_) std::fputs("# rollstomp replay: TIME down|up|set|click TARGET\n", file_);
    return file_ != nullptr;
}

namespace {

// Whole microseconds, rounded down so that the written time never lies after
// the frame it was taken in (an event applies at the first frame that reaches
// it), and at least two decimals for the eye: "1.50", "1.516666".
std::string timeText(double t) {
    if (!(t > 0)) return "0.00";
    // The added 1e-3 is a thousandth of a microsecond: it stops a product that lands a hair under
    // a whole number from losing a full microsecond.
    const long long us = static_cast<long long>(std::floor(t * 1e6 + 1e-3));
    char buf[40];
    // The fraction is padded to six digits: 1000005 microseconds must give "1.000005", not "1.5".
    // Trailing zeros are then cut, so "1.500000" becomes "1.50".
    std::snprintf(buf, sizeof buf, "%lld.%06lld", us / 1000000, us % 1000000);
    std::string s = buf;
    while (s.size() > s.find('.') + 3 && s.back() == '0') s.pop_back();
    return s;
}

}  // namespace

// The path is written bare and parse() splits on spaces, so it must not contain any.
void ReplayRecorder::control(double time, const std::string& path, float value) {
    if (!file_) return;
    const std::string t = timeText(time);
    if (value == 1)
        std::fprintf(file_, "%s down %s\n", t.c_str(), path.c_str());
    else if (value == 0)
        std::fprintf(file_, "%s up %s\n", t.c_str(), path.c_str());
    else  // nine digits bring a float back exactly
        std::fprintf(file_, "%s set %s %.9g\n", t.c_str(), path.c_str(), double(value));
    // Flushed after each line, so what was recorded so far is kept if the game crashes.
    std::fflush(file_);
}

void ReplayRecorder::click(double time, const std::string& entityId) {
    if (!file_) return;
    std::fprintf(file_, "%s click #%s\n", timeText(time).c_str(), entityId.c_str());
    std::fflush(file_);
}

ReplayRecorder::~ReplayRecorder() {
    // fclose must not be given null, which is what a failed open() leaves.
    if (file_) std::fclose(file_);
}

}  // namespace rs
