#!/usr/bin/env python3
"""Prints the drawn outlines of a level's ground from its collision chain.

A level's ground is one EdgeCollider chain that starts and ends at the top of the two
walls; the grass is that chain closed at the bottom of the world, and the soil under it
the same outline a little lower. Edit the chain, then paste what this prints into the
ground's Sprite and its "soil" child:

    tools/levels/ground_outline.py assets/scenes/ilevel2.json          # the entity "ground"
    tools/levels/ground_outline.py assets/scenes/ilevel2.json --id ground2 --soil 0.35
    tools/levels/ground_outline.py --check assets/scenes/ilevel2.json ...   # exit 1 if a drawing is stale

Standard library only.
"""

import argparse
import json
import sys


def fmt(v):
    return ("%g" % v) if v != int(v) else str(int(v))


def outline(points, bottom, drop):
    """The grass polygon (the chain without its wall tops, closed at `bottom`) and the soil."""
    inner = points[1:-1] if len(points) > 2 and points[0][1] > points[1][1] and points[-1][1] > points[-2][1] else points
    left, right = inner[0][0], inner[-1][0]
    grass = inner + [[right, bottom], [left, bottom]]
    soil = [[x, round(y - drop, 6)] for x, y in inner] + [[right, bottom], [left, bottom]]
    return grass, soil


def ground_of(doc, ident):
    """The chain, the grass Sprite and the soil Sprite of the entity `ident`."""
    for e in doc.get("entities", []):
        if e.get("id") != ident:
            continue
        chain = next((c["points"] for c in e.get("components", []) if c.get("type") == "EdgeCollider"), None)
        grass = next((c for c in e.get("components", []) if c.get("type") == "Sprite"), None)
        soil = next((c for k in e.get("children", []) if k.get("id") == "soil"
                     for c in k.get("components", []) if c.get("type") == "Sprite"), None)
        return chain, grass, soil
    return None, None, None


def show(points):
    return "[" + ", ".join("[%s, %s]" % (fmt(x), fmt(y)) for x, y in points) + "]"


def check(path, a):
    """Problems with the drawn ground of one level, as messages."""
    with open(path) as f:
        chain, grass, soil = ground_of(json.load(f), a.id)
    if chain is None:
        return ["%s: no entity '%s' with an EdgeCollider" % (path, a.id)]
    want_grass, want_soil = outline(chain, a.bottom, a.soil)
    problems = []
    for name, sprite, want in (("Sprite", grass, want_grass), ("soil Sprite", soil, want_soil)):
        if sprite is None or sprite.get("points") != want:
            problems.append("%s: the %s of '%s' does not follow its EdgeCollider; it should be\n  \"points\": %s"
                            % (path, name, a.id, show(want)))
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("scene", nargs="+")
    ap.add_argument("--id", default="ground")
    ap.add_argument("--bottom", type=float, default=-16)
    ap.add_argument("--soil", type=float, default=0.35, help="how much lower the soil line is")
    ap.add_argument("--check", action="store_true", help="report drawings that do not follow the chain")
    a = ap.parse_args()
    if a.check:
        problems = [p for path in a.scene for p in check(path, a)]
        for p in problems:
            print(p, file=sys.stderr)
        return 1 if problems else 0
    with open(a.scene[0]) as f:
        chain, _, _ = ground_of(json.load(f), a.id)
    if chain is None:
        print("%s: no entity '%s' with an EdgeCollider" % (a.scene[0], a.id), file=sys.stderr)
        return 1
    grass, soil = outline(chain, a.bottom, a.soil)
    print('"points": ' + show(grass))
    print('"points": ' + show(soil))
    return 0


if __name__ == "__main__":
    sys.exit(main())
