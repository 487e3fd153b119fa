// Arbitrary bytes as a template document (its includes come from the shipped templates):
// refused, or spawned twice (the prototype is made at the first spawn and copied at the
// second), played a few frames and destroyed.

#include "Fuzz.h"
#include "platform/data/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rs::fuzz::FuzzGame g;
    std::string error;
    auto def = g->content().parseTemplate(rs::fuzz::text(data, size), "fuzz.json", &error);
    if (!def) return 0;
    const rs::TemplateRef t{"fuzz", def, std::make_shared<rs::PrototypeSlot>()};
    g->spawn(t, {0, 0, 0});
    g->spawnAsPlaced(t);
    g.frames(3);
    g.destroyAll();
    return 0;
}
