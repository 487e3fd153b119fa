#!/usr/bin/env python3
"""Writes the level table of docs/levels.md from the level scenes and their clear replays.

    tools/levels/level_table.py              # rewrites the table in docs/levels.md
    tools/levels/level_table.py --check      # exit 1 if the committed table is stale
    tools/levels/level_table.py --print      # prints the table only
    tools/levels/level_table.py --rollstomp build-asan/rollstomp

One row per level scene of the build list ("ilevel", then "clevel", then "hlevel"):
its number, the name on its signpost, its world, its length from the start to the
exit, its star pickups on and off the main line, its flags, its enemies, mechanisms
and hazards by behaviour (the kinds of tools/levels/level-rules.json), and when its
clear replay (assets/replays/NAME-clear.replay) reaches the exit. The time comes from
running the game headless on the replay, so build the game first (make build).

A star is on the main line when a ball rolling on the ground right under it takes
it: at most 1.45 above that ground, between the start and the exit. Positions follow
parents and scales; rotations are ignored. Standard library only.
"""

import argparse
import concurrent.futures
import copy
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
DOC = os.path.join(ROOT, "docs", "levels.md")
RULES = os.path.join(ROOT, "tools", "levels", "level-rules.json")
BEGIN = "<!-- The level table: written by tools/levels/level_table.py; do not edit by hand. -->"
END = "<!-- End of the level table. -->"

LEVEL_NAME = re.compile(r"^(ilevel|clevel|hlevel)([0-9]+)$")
PICKUPS = ("forstar", "forstarpartical", "Copy2D.forstarpartical")
FLAGS = ("myflag", "myflag1")
REACH = 1.45  # a rolling ball (radius 0.5) touches a star pickup (radius 0.45) centred up to this above the ground
LEVELS_PER_WORLD = 15


class TableError(Exception):
    pass


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        raise TableError("%s: cannot read: %s" % (path, e.strerror))
    except json.JSONDecodeError as e:
        raise TableError("%s: line %d: %s" % (path, e.lineno, e.msg))


# ---- scenes with their templates, as the game builds them ----------------------------------

class Scene:
    """The entities of a scene document with every template included, flattened, each with
    its world position and scale."""

    def __init__(self, path):
        self.path = path
        self.templates = {}
        self.entities = []
        for e in read_json(path).get("entities", []):
            self.add(self.expand(e, e.get("id", "")), None)

    def template(self, name):
        if name not in self.templates:
            self.templates[name] = read_json(os.path.join(ASSETS, "templates", name[1:] + ".json"))
        return copy.deepcopy(self.templates[name])

    def expand(self, e, ident):
        """The entity `e` under the id `ident`, with its template (if any) included."""
        if "template" not in e:
            e = dict(e, id=ident)
            e["children"] = [self.expand(c, c.get("id", "")) for c in e.get("children", [])]
            return e
        root = self.expand(self.template(e["template"]), ident)
        rescope(root, ident + ".", True)
        for key in ("tag", "layer", "active", "position", "rotation", "scale"):
            if key in e:
                root[key] = e[key]
        root["components"] = root.get("components", []) + e.get("components", [])
        root["children"] = root.get("children", []) + [self.expand(c, ident + "." + c.get("id", "")) for c in e.get("children", [])]
        for key, fields in e.get("overrides", {}).items():
            local, _, kind = key[1:].partition("/")
            target = root if not local else find(root, ident + "." + local)
            for c in (target or {}).get("components", []):
                if c.get("type") == kind:
                    c.update(fields)
        return root

    def add(self, e, parent):
        x, y = (list(e.get("position", [0, 0])) + [0, 0])[:2]
        s = e.get("scale", 1)
        sx, sy = (s, s) if isinstance(s, (int, float)) else (s[0], s[1])
        (px, py), (psx, psy) = (parent["at"], parent["scale"]) if parent else ((0.0, 0.0), (1.0, 1.0))
        flat = {"id": e.get("id", ""), "at": (px + x * psx, py + y * psy), "scale": (psx * sx, psy * sy),
                "layer": e.get("layer", "Default"), "parent": parent,
                "types": [c.get("type") for c in e.get("components", [])], "components": e.get("components", [])}
        self.entities.append(flat)
        for c in e.get("children", []):
            self.add(c, flat)

    def having(self, kind):
        return [e for e in self.entities if kind in e["types"]]

    def under(self, ancestor):
        """The entity and everything below it."""
        def inside(e):
            return e is ancestor or (e["parent"] is not None and inside(e["parent"]))
        return [e for e in self.entities if inside(e)]


def rescope(e, prefix, root):
    if not root:
        e["id"] = prefix + e.get("id", "")
    for c in e.get("children", []):
        rescope(c, prefix, False)


def find(e, ident):
    if e.get("id") == ident:
        return e
    for c in e.get("children", []):
        hit = find(c, ident)
        if hit:
            return hit
    return None


# ---- what the table says of a level --------------------------------------------------------

def ground_segments(scene):
    """The solid faces on the "Ground" layer, as world segments."""
    out = []
    for e in scene.entities:
        if e["layer"] != "Ground":
            continue
        (ex, ey), (sx, sy) = e["at"], e["scale"]
        for c in e["components"]:
            if c.get("isTrigger"):
                continue
            ox, oy = c.get("offset", [0, 0])
            world = [(ex + (px + ox) * sx, ey + (py + oy) * sy) for px, py in c.get("points", [])]
            if c.get("type") == "BoxCollider":
                w, h = c.get("size", [1, 1])
                top = ey + (oy + h / 2) * sy
                world = [(ex + (ox - w / 2) * sx, top), (ex + (ox + w / 2) * sx, top)]
            elif c.get("type") not in ("EdgeCollider", "PolygonCollider"):
                continue
            if c.get("type") == "PolygonCollider" or c.get("loop"):
                world = world + world[:1]
            out += zip(world, world[1:])
    return out


def ground_under(segments, x, y):
    """The height of the highest ground at `x` that is not above `y`, or None."""
    best = None
    for (x0, y0), (x1, y1) in segments:
        if x0 == x1 or not min(x0, x1) <= x <= max(x0, x1):
            continue
        h = y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        if h <= y + 1e-6 and (best is None or h > best):
            best = h
    return best


def counted(scene, rules, kinds):
    """"clonezom 2, escript 1": the behaviours of these kinds, by how many entities hold them."""
    n = {}
    for e in scene.entities:
        for t in e["types"]:
            if rules.get(t, {}).get("kind") in kinds:
                n[t] = n.get(t, 0) + 1
    return ", ".join("%s %d" % kv for kv in sorted(n.items())) or "\u2014"


def level_row(name, rules):
    scene = Scene(os.path.join(ASSETS, "scenes", name + ".json"))
    kind, number = LEVEL_NAME.match(name).groups()
    number = int(number)
    start = next((e["at"][0] for e in scene.entities if e["id"] == "chars"), 0.0)
    exits = scene.having("mylevelcontrol")
    end = exits[0]["at"][0] if exits else None
    title = next((c.get("text") for post in scene.having("prefins") for e in scene.under(post)
                  for c in e["components"] if c.get("type") == "Text" and c.get("text", "").strip()), None)
    if title is None:
        print("level_table: %s: no signpost with the level's name" % name, file=sys.stderr)
    segments = ground_segments(scene)
    on = off = 0
    for star in (e for k in PICKUPS for e in scene.having(k)):
        x, y = star["at"]
        ground = ground_under(segments, x, y)
        along = end is not None and start <= x <= end
        if along and ground is not None and y - ground <= REACH:
            on += 1
        else:
            off += 1
    return {
        "level": {"ilevel": str(number), "clevel": str(number), "hlevel": "h%d" % number}[kind],
        "name": title or "\u2014",
        "world": {"ilevel": str((number - 1) // LEVELS_PER_WORLD + 1), "clevel": "bonus", "hlevel": "second list"}[kind],
        "length": "%g" % round(end - start) if end is not None else "\u2014",
        "stars": "%d / %d" % (on, off),
        "flags": str(sum(len(scene.having(f)) for f in FLAGS)),
        "enemies": counted(scene, rules, ("enemy", "boss")),
        "mechanisms": counted(scene, rules, ("mechanism",)),
        "hazards": counted(scene, rules, ("hazard",)),
        "order": ({"ilevel": 0, "clevel": 1, "hlevel": 2}[kind], number),
    }


def replay_time(binary, name):
    """When the clear replay reaches the exit, as the game plays it from a fresh store."""
    replay = os.path.join(ASSETS, "replays", name + "-clear.replay")
    if not os.path.exists(replay):
        return "no replay"
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace.txt")
        run = subprocess.run([binary, "--headless", "--assets", ASSETS, "--scene", name, "--replay", replay,
                              "--store", ":memory:", "--trace", trace], capture_output=True, text=True)
        if run.returncode != 0:
            raise TableError("%s: the replay run failed (%d): %s" % (replay, run.returncode, run.stderr.strip()))
        with open(trace) as f:
            for line in f:
                words = line.split()
                if len(words) >= 2 and words[1] == "level-complete":
                    return "%.1f s" % float(words[0])
    return "does not finish"


COLUMNS = [("level", "level"), ("name", "name"), ("world", "world"), ("length", "length"),
           ("stars", "stars on / off the line"), ("flags", "flags"), ("enemies", "enemies"),
           ("mechanisms", "mechanisms"), ("hazards", "hazards"), ("time", "replay to the exit")]


def table(binary):
    rules = read_json(RULES).get("behaviours", {})
    build = read_json(os.path.join(ASSETS, "scenes", "build.json")).get("scenes", [])
    names = [s for s in build if LEVEL_NAME.match(s)]
    rows = [level_row(n, rules) for n in names]
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        for row, time in zip(rows, pool.map(lambda n: replay_time(binary, n), names)):
            row["time"] = time
    rows.sort(key=lambda r: r["order"])
    out = ["| " + " | ".join(title for _, title in COLUMNS) + " |", "|" + "---|" * len(COLUMNS)]
    out += ["| " + " | ".join(r[key] for key, _ in COLUMNS) + " |" for r in rows]
    return "\n".join(out) + "\n"


def with_table(doc, text):
    if BEGIN not in doc or END not in doc:
        raise TableError("%s: no place for the table (the lines %s and %s)" % (DOC, BEGIN, END))
    head, rest = doc.split(BEGIN, 1)
    return head + BEGIN + "\n" + text + END + rest.split(END, 1)[1]


def main(argv):
    parser = argparse.ArgumentParser(description="Write the level table of docs/levels.md.")
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 if docs/levels.md is stale")
    parser.add_argument("--print", action="store_true", help="print the table instead of writing it")
    parser.add_argument("--rollstomp", default=os.path.join(ROOT, "build", "rollstomp"), help="the game (default %(default)s)")
    args = parser.parse_args(argv)
    if not os.access(args.rollstomp, os.X_OK):
        print("level_table: %s: no game to play the replays; build it (make build) or give --rollstomp" % args.rollstomp,
              file=sys.stderr)
        return 2
    try:
        text = table(args.rollstomp)
        if args.print:
            sys.stdout.write(text)
            return 0
        with open(DOC, encoding="utf-8") as f:
            doc = f.read()
        updated = with_table(doc, text)
    except (TableError, OSError) as e:
        print("level_table: %s" % e, file=sys.stderr)
        return 2
    if args.check:
        if updated != doc:
            print("level_table: the level table in docs/levels.md is stale; run tools/levels/level_table.py", file=sys.stderr)
            return 1
        return 0
    with open(DOC, "w", encoding="utf-8") as f:
        f.write(updated)
    print("level_table: wrote the table of %s" % DOC)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
