#pragma once
// Calls operations by name once, when its entity starts (with the start hooks,
// in component order), bound in the scene document or template:
//   {"type": "StartBinding", "onStart": ["#music/donot.start"]}
// For behaviours whose own `start`-like operation no hook calls: a scene that
// wants it run at that moment says so here. A disabled binding waits: it calls
// when it is first enabled, as a start hook would.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace rs {

class StartBinding : public Behaviour {
public:
    std::vector<std::string> calls;  // the document's "onStart": "#entity/Type.operation"

    void reflect(Reflect& r) override;
    void onCreate() override;
    void onStart() override;
};

}  // namespace rs
