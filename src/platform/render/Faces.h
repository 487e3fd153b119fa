#pragma once
// The small faces drawn on sprites (the `face` field), so characters and
// enemies can be told apart without bitmap art. Faces scale with the smaller
// side of the shape, look toward +x and mirror with flipX.
//
//   1 cat (ears, whiskers)        11 walker zombie (odd eyes, stitched mouth)
//   2 chick (beak, tuft)          12 rolling zombie (ringed dizzy eyes)
//   3 cool (sunglasses, smirk)    13 chaser (angry brows, red eyes, teeth)
//   4 frog (eyes on top, grin)    14 cube zombie (cross eyes, bandage)
//   5 bunny (long ears, teeth)    15 colour zombie (one big eye)
//   6 robot (antenna, square eyes) 16 bomb zombie (a bomb on its head)
//                                 17 signal-light zombie (a lamp on top)
//                                 18 boss (crown, brows, big teeth)
//                                 19 minion (horns, small eyes)
//   21 bomb (fuse and spark, no eyes)
//
// Suggested colours (the sprite's own `color` fills the shape): characters
// orange, yellow, blue, green, pink, grey; zombies green shades, the colour
// zombie in its colour, bosses purple, bombs near-black.

#include <vector>

#include "platform/core/Math.h"

namespace rs {

struct Mesh;

// Every face number that draws something.
const std::vector<int>& knownFaces();
bool faceKnown(int face);
const char* faceName(int face);  // "cat", "walker zombie"...; "" when unknown

// Appends the face's triangles in the shape's local frame (centre at 0,0,
// unrotated), for a shape of the given size. `alpha` multiplies every colour.
void appendFace(int face, Vec2 size, float alpha, Mesh& local);

}  // namespace rs
