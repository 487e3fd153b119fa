/*
 * Keeps one finished shape mesh per place in the frame and rebuilds it through shapeMesh only when
 * the command there looks different.
 */
#include "platform/render/MeshCache.h"

namespace rs {

bool MeshCache::Entry::same(const DrawCommand& c) const {
    return made && shape == c.shape && size == c.size && color == c.color && face == c.face && fill == c.fill &&
           points == c.points;
}

const Mesh& MeshCache::shape(size_t place, const DrawCommand& c) {
    // Growing the list can move the entries, so use a returned mesh before the next call.
    if (place >= entries_.size()) entries_.resize(place + 1);
    Entry& e = entries_[place];
    if (!e.same(c)) {
        e.shape = c.shape;
        e.size = c.size;
        e.color = c.color;
        e.face = c.face;
        e.fill = c.fill;
        e.points = c.points;
        shapeMesh(c, e.mesh);
        e.made = true;
    }
    return e.mesh;
}

void MeshCache::endFrame(size_t count) {
    if (entries_.size() > count) entries_.resize(count);
}

}  // namespace rs
