// Arbitrary bytes as a scene document: the loader refuses them or builds them, and what it
// builds plays a few frames (with physics) and is destroyed again without a fault.
// Nothing is kept from one frame to the next: behaviours destroy and spawn entities.

#include "Fuzz.h"
#include "platform/data/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rs::fuzz::FuzzGame g;
    rs::Content::Built built = g->content().buildSceneText(rs::fuzz::text(data, size), "fuzz.json");
    if (!built.ok) return 0;
    g->makeLive(built.roots);
    built.roots.clear();
    g.frames(3);
    g.destroyAll();
    return 0;
}
