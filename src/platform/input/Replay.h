#pragma once
// Timed input in unscaled seconds since start, one event a line:
//   1.50 down <Keyboard>/space
//   1.60 up <Keyboard>/space
//   2.00 down jump            (a virtual control, as the on-screen buttons hold)
//   2.50 set <Gamepad>/leftStick/x -0.5
//   3.00 click #playbutton    (press a UI button by entity id)
// Blank lines and lines starting with '#' are comments. Times never go back.

#include <functional>
#include <string>
#include <vector>

namespace rs {

class Devices;

struct ReplayEvent {
    enum class Kind { Down, Up, Set, Click } kind;
    double time = 0;
    std::string target;  // control path or entity id
    float value = 0;
    int line = 0;
};

class Replay {
public:
    // Times are seconds from 0 to a day: a headless run plays to the last event, so a
    // replay must end within a time it can reach.
    static constexpr double kMaxSeconds = 86400;


    // False with a message naming the file and line when the text is malformed.
    bool parse(const std::string& text, const std::string& file, std::string* error);
    bool load(const std::string& path, std::string* error);
    const std::vector<ReplayEvent>& events() const { return events_; }
    double lastTime() const { return events_.empty() ? 0 : events_.back().time; }

    // Applies every event up to `now`; clicks go to `click`.
    void apply(double now, Devices& devices, const std::function<void(const std::string&)>& click);
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<ReplayEvent> events_;
    size_t next_ = 0;
};

// Writes what a person plays, in the same format.
class ReplayRecorder {
public:
    bool open(const std::string& path);
    void control(double time, const std::string& path, float value);
    void click(double time, const std::string& entityId);
    ~ReplayRecorder();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace rs
