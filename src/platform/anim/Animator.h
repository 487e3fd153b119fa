#pragma once
// An entity's animation controller: integer, float and trigger parameters set
// by name; scene-defined states turn parameter values into looks. Disabling it
// freezes the animation where it is.

#include <map>
#include <string>

#include "platform/core/Component.h"

namespace rs {

class Animator : public Component {
public:
    bool enabled = true;

    void reflect(Reflect& r) override;

    void setInteger(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    int getInteger(const std::string& name) const;
    float getFloat(const std::string& name) const;
    bool triggerSet(const std::string& name) const;
    bool isEnabled() const { return enabled; }
    void setEnabled(bool e) { enabled = e; }

protected:
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> triggers_;
};

}  // namespace rs
