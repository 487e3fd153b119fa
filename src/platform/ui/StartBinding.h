#pragma once
// Calls operations by name once, when its entity starts (with the start hooks,
// in component order), bound in the scene document or template:
//   {"type": "StartBinding", "onStart": ["#music/donot.start"]}
// For behaviours whose own `start`-like operation no hook calls: a scene that
// wants it run at that moment says so here. A disabled binding waits: it calls
// when it is first enabled, as a start hook would.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace rs {

class StartBinding final : public Behaviour {
public:
    std::vector<Binding> calls;  // the document's "onStart", resolved when the scene is built

    void reflect(Reflect& r) override;
    void onStart() override;
};

}  // namespace rs
