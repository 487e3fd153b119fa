#!/usr/bin/env python3
"""Writes the level-selection scene "menusence" from its layout description.

    python3 tools/gen_menusence.py            # writes assets/scenes/menusence.json
    python3 tools/gen_menusence.py --check    # exit 1 if the committed scene is stale
    python3 tools/gen_menusence.py --layout my.layout.json --output /tmp/menusence.json

Paths are taken from the repository root, wherever the tool is run from. The
layout (tools/menusence.layout.json) gives the page size, the button grid, the
colours and the eight worlds with their button and mark letters; this tool
names every entity the way `menulevel` and `UIManager` expect: level buttons
"b1" ... "z15", rating marks "l11star" ... "z153star", pages "lm11" ... "lm99".
Run it after editing the layout and commit both files. Standard library only.
"""

import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_LAYOUT = ROOT / "tools" / "menusence.layout.json"

WORLDS = 8
LEVELS_PER_WORLD = 15
LEVELS = WORLDS * LEVELS_PER_WORLD
RATINGS = 3
PAGES = WORLDS + 1  # the ninth page holds the bonus levels and the links
PAGE_NAMES = ["lm%d%d" % (n, n) for n in range(1, PAGES + 1)]

DEMOS = (16, 31, 46)  # the levels `menulevel` has a demo handler for
MANAGER = "levels"  # the entity with menulevel and UIManager
FILLED, EMPTY = "\u2605", "\u2606"  # rating stars drawn as text


class LayoutError(Exception):
    pass


def need(obj, key, kind, where):
    if not isinstance(obj, dict) or key not in obj:
        raise LayoutError("%s: missing \"%s\"" % (where, key))
    value = obj[key]
    ok = {
        "string": lambda v: isinstance(v, str) and v != "",
        "number": lambda v: isinstance(v, (int, float)) and not isinstance(v, bool),
        "int": lambda v: isinstance(v, int) and not isinstance(v, bool),
        "vec2": lambda v: isinstance(v, list) and len(v) == 2 and all(isinstance(x, (int, float)) for x in v),
        "colour": lambda v: (isinstance(v, str) and v.startswith("#") and len(v) in (7, 9))
        or (isinstance(v, list) and len(v) in (3, 4) and all(isinstance(x, (int, float)) for x in v)),
        "list": lambda v: isinstance(v, list),
        "object": lambda v: isinstance(v, dict),
    }[kind]
    if not ok(value):
        raise LayoutError("%s.%s: expected a %s, got %s" % (where, key, kind, json.dumps(value)))
    return value


def read_layout(path):
    try:
        layout = json.loads(Path(path).read_text(encoding="utf-8"))
    except OSError as e:
        raise LayoutError("%s: cannot read: %s" % (path, e.strerror))
    except json.JSONDecodeError as e:
        raise LayoutError("%s: line %d: %s" % (path, e.lineno, e.msg))
    where = str(path)
    for key, kind in [("output", "string"), ("background", "colour"), ("music", "string"), ("backdrop", "string"),
                      ("textColour", "colour"), ("markColour", "colour"), ("emptyMarkColour", "colour")]:
        need(layout, key, kind, where)
    page = need(layout, "page", "object", where)
    for key in ["size", "centre", "outCentre", "scaleFrom"]:
        need(page, key, "vec2", where + ".page")
    for key in ["moveInTime", "moveOutTime", "scaleTime"]:
        need(page, key, "number", where + ".page")
    grid = need(layout, "grid", "object", where)
    for key in ["columns", "rows"]:
        need(grid, key, "int", where + ".grid")
    for key in ["cell", "button"]:
        need(grid, key, "vec2", where + ".grid")
    need(grid, "top", "number", where + ".grid")
    if grid["columns"] * grid["rows"] != LEVELS_PER_WORLD:
        raise LayoutError("%s.grid: %d x %d cells do not hold the %d levels of a world"
                          % (where, grid["columns"], grid["rows"], LEVELS_PER_WORLD))
    worlds = need(layout, "worlds", "list", where)
    if len(worlds) != WORLDS:
        raise LayoutError("%s.worlds: expected %d worlds, got %d" % (where, WORLDS, len(worlds)))
    seen = set()
    for i, w in enumerate(worlds):
        at = "%s.worlds[%d]" % (where, i)
        need(w, "name", "string", at)
        for key in ["button", "mark"]:
            letter = need(w, key, "string", at)
            if len(letter) != 1 or not letter.islower():
                raise LayoutError("%s.%s: expected one lower-case letter, got %s" % (at, key, json.dumps(letter)))
        if w["button"] in seen:
            raise LayoutError("%s.button: letter \"%s\" is used by an earlier world" % (at, w["button"]))
        seen.add(w["button"])
        need(w, "colour", "colour", at)
        need(w, "panel", "colour", at)
        if "demo" in w and w["demo"] not in DEMOS:
            raise LayoutError("%s.demo: only levels %s have demos, got %s"
                              % (at, ", ".join(str(d) for d in DEMOS), json.dumps(w["demo"])))
    bonus = need(layout, "bonus", "object", where)
    for key in ["name", "note"]:
        need(bonus, key, "string", where + ".bonus")
    for key in ["colour", "panel"]:
        need(bonus, key, "colour", where + ".bonus")
    for i, n in enumerate(need(bonus, "levels", "list", where + ".bonus")):
        if n not in (121, 122):
            raise LayoutError("%s.bonus.levels[%d]: only levels 121 and 122 have handlers, got %s"
                              % (where, i, json.dumps(n)))
    return layout


# ---- entities ------------------------------------------------------------------

def rect(size, anchor=(0, 0), pivot=None):
    r = {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "size": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def text_entity(id_, position, size, text, font, colour, anchor=(0, 0), active=True):
    e = {"id": id_, "layer": "UI"}
    if not active:
        e["active"] = False
    e["position"] = list(position)
    e["components"] = [rect(size, anchor), {"type": "Text", "text": text, "fontSize": font, "color": colour}]
    return e


def stretched_text(id_, anchor_min, anchor_max, text, font, colour, active=True):
    e = {"id": id_, "layer": "UI"}
    if not active:
        e["active"] = False
    e["components"] = [{"type": "UiRect", "anchorMin": anchor_min, "anchorMax": anchor_max, "size": [0, 0]},
                       {"type": "Text", "text": text, "fontSize": font, "color": colour}]
    return e


def button(id_, position, size, colour, binding, label, font, label_colour="#ffffff", interactable=True,
           anchor=(0, 0), children=()):
    b = {"type": "Button", "onClick": [binding]}
    if not interactable:
        b = {"type": "Button", "interactable": False, "onClick": [binding]}
    return {"id": id_, "layer": "UI", "position": list(position),
            "components": [rect(size, anchor), {"type": "Image", "shape": "roundedbox", "color": colour}, b],
            "children": [stretched_text(id_ + "text", [0, 0], [1, 1], label, font, label_colour)] + list(children)}


def level_name(world, position):
    return world["button"] + str(position)


def mark_name(world, position, rating):
    return "%s%d%dstar" % (world["mark"], position, rating)


def level_button(layout, world, w, position, x, y):
    level = w * LEVELS_PER_WORLD + position
    grid = layout["grid"]
    name = level_name(world, position)
    marks = [0.2, 0.5]
    children = [stretched_text(name + "empty", [0, marks[0]], [1, marks[1]], EMPTY * RATINGS, 40, layout["emptyMarkColour"])]
    # Only the mark of the level's rating is switched on; each shows that many stars.
    for rating in range(1, RATINGS + 1):
        children.append(stretched_text(mark_name(world, position, rating), [0, marks[0]], [1, marks[1]],
                                       FILLED * rating + EMPTY * (RATINGS - rating), 40, layout["markColour"],
                                       active=False))
    # The best time at the bottom, empty until the level is finished.
    best = stretched_text(name + "time", [0, 0], [1, 0.24], "", 30, "#ffffff")
    best["components"].append({"type": "BestTimeLabel", "levelnumber": "level%d" % level})
    children.append(best)
    b = button(name, (x, y), grid["button"], world["colour"], "#%s/menulevel.l%d" % (MANAGER, level), str(level), 68,
               interactable=(level == 1), children=children)
    # The number sits in the upper part, the marks and the time below it.
    b["children"][0]["components"][0]["anchorMin"] = [0, 0.45]
    return b


def page_panel(layout, number, title, colour, children, title_width=None):
    page = layout["page"]
    out = page["outCentre"]
    width = title_width or page["size"][0] - 100
    return {
        "id": PAGE_NAMES[number - 1], "layer": "UI", "position": list(out),
        "comment": "page %d; slides in from below and out again" % number,
        "components": [
            rect(page["size"]),
            {"type": "Image", "shape": "roundedbox", "color": colour},
            {"type": "UiTween", "inPosition": list(page["centre"]), "outPosition": list(out),
             "moveInTime": page["moveInTime"], "moveOutTime": page["moveOutTime"],
             "scaleFrom": list(page["scaleFrom"]), "scaleTime": page["scaleTime"]},
        ],
        "children": [text_entity(PAGE_NAMES[number - 1] + "title", (50 + width / 2, page["size"][1] - 60),
                                 (width, 90), title, 64, layout["textColour"])] + children,
    }


def world_page(layout, w):
    world = layout["worlds"][w]
    grid, page = layout["grid"], layout["page"]
    width, height = page["size"]
    cols, rows = grid["columns"], grid["rows"]
    cw, ch = grid["cell"]
    left = width / 2 - (cols - 1) * cw / 2
    top = height - grid["top"] - ch / 2
    buttons = []
    for position in range(1, LEVELS_PER_WORLD + 1):
        col, row = (position - 1) % cols, (position - 1) // cols
        buttons.append(level_button(layout, world, w, position, left + col * cw, top - row * ch))
    first, last = w * LEVELS_PER_WORLD + 1, (w + 1) * LEVELS_PER_WORLD
    title = "World %d - %s   (levels %d-%d)" % (w + 1, world["name"], first, last)
    if "demo" not in world:
        return page_panel(layout, w + 1, title, world["panel"], buttons)
    # The demo's button shares the title's row: the title moves left to make room.
    demo = world["demo"]
    size = (260, 84)
    buttons.append(button("demo%d" % demo, (width - 50 - size[0] / 2, height - 60), size, "#e8702a",
                          "#%s/menulevel.demo%d" % (MANAGER, demo), "\u25b6 Demo", 44))
    return page_panel(layout, w + 1, title, world["panel"], buttons, title_width=width - 130 - size[0])


def bonus_page(layout):
    bonus, page = layout["bonus"], layout["page"]
    width, height = page["size"]
    grid = layout["grid"]
    children = []
    levels = bonus["levels"]
    for i, level in enumerate(levels):
        x = width / 2 + (i - (len(levels) - 1) / 2) * grid["cell"][0]
        # Opened by the rating of the level before, as every level is.
        children.append(button("bonus%d" % level, (x, height - 260), grid["button"], bonus["colour"],
                               "#%s/menulevel.l%d" % (MANAGER, level), str(level), 68, interactable=False))
    children.append(text_entity("bonusnote", (width / 2, height - 430), (width - 200, 70), bonus["note"], 48,
                                layout["textColour"]))
    children.append(button("rate", (width / 2 - 230, 130), (400, 110), "#2f8f9d", "#%s/menulevel.myreview" % MANAGER,
                           "Rate the game", 48))
    children.append(button("moregames", (width / 2 + 230, 130), (400, 110), "#60708a",
                           "#%s/menulevel.moregame" % MANAGER, "More games", 48))
    return page_panel(layout, PAGES, bonus["name"], bonus["panel"], children)


def manager(layout):
    ml = {"type": "menulevel"}
    for w, world in enumerate(layout["worlds"]):
        for position in range(1, LEVELS_PER_WORLD + 1):
            ml[level_name(world, position)] = "#" + level_name(world, position)
    for w, world in enumerate(layout["worlds"]):
        for position in range(1, LEVELS_PER_WORLD + 1):
            for rating in range(1, RATINGS + 1):
                ml[mark_name(world, position, rating)] = "#" + mark_name(world, position, rating)
    for level in layout["bonus"]["levels"]:
        ml["bonus%d" % level] = "#bonus%d" % level
    ml.update({"totalstar": "#totalstar", "cam": "#cam", "canvas": "#canvas", "logic": "#logic"})
    ui = {"type": "UIManager"}
    for name in PAGE_NAMES:
        ui[name] = "#" + name
    # No "mysoundobject": the music here is the menus' persistent loop, spawned by the
    # "music" include and carried in from the other menus, not an entity of this scene.
    ui.update({"f1": "#next", "f2": "#prev",
               "fristpage": "star", "samelevel": "menusence", "level1": "ilevel1"})
    return {"id": MANAGER, "components": [ml, ui]}


def scene(layout):
    text = layout["textColour"]
    canvas_children = [
        {"id": "back", "template": "@menubutton", "position": [190, 1000],
         "overrides": {"#/Button": {"onClick": ["#%s/UIManager.mybacknew" % MANAGER], "shortcut": "back"}, "#/UiRect": {"size": [260, 100]},
                       "#/Image": {"color": "#60708a"}, "#label/Text": {"text": "Back", "fontSize": 52}}},
        text_entity("title", (960, 1000), (900, 110), "Select a level", 84, text),
        # Flashed for a moment after each page change.
        {"id": "flash1", "tag": "o11", "layer": "UI", "position": [590, 1000],
         "components": [rect((90, 90)), {"type": "Image", "shape": "star", "color": layout["markColour"]}]},
        {"id": "flash2", "tag": "o22", "layer": "UI", "position": [1330, 1000],
         "components": [rect((90, 90)), {"type": "Image", "shape": "star", "color": layout["markColour"]}]},
        {"id": "totalicon", "layer": "UI", "position": [1610, 1000],
         "components": [rect((80, 80)), {"type": "Image", "shape": "star", "color": layout["markColour"]}]},
        text_entity("totalstar", (1720, 1000), (140, 90), "0", 64, text),
        text_entity("totalmax", (1840, 1000), (140, 90), "/ %d" % (LEVELS * RATINGS), 48, text),
    ]
    canvas_children += [world_page(layout, w) for w in range(WORLDS)]
    canvas_children.append(bonus_page(layout))
    centre_y = layout["page"]["centre"][1]
    canvas_children += [
        button("prev", (95, centre_y), (130, 200), "#e8702a", "#%s/UIManager.mynewbackword" % MANAGER, "\u25c0", 72),
        button("next", (1825, centre_y), (130, 200), "#e8702a", "#%s/UIManager.mynewforward" % MANAGER, "\u25b6", 72),
    ]
    return {
        "comment": "Generated by tools/gen_menusence.py from tools/menusence.layout.json; edit those and run the tool "
                   "instead of editing this file. The level selection: eight world pages of 15 levels and a bonus "
                   "page, the rating marks, the star total, the arrows, the back button and the loading screen.",
        "entities": [
            {"id": "cam", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5, "background": layout["background"]}],
             "children": [
                 {"id": "ground", "position": [0, -4.6],
                  "components": [{"type": "Sprite", "shape": "box", "color": "#5b8c3a", "size": [20, 1], "order": -5}]},
                 {"id": "grass", "position": [0, -4.05],
                  "components": [{"type": "Sprite", "shape": "box", "color": "#76b04a", "size": [20, 0.16], "order": -4}]}]},
            {"id": "backdrop", "template": "@" + layout["backdrop"], "parent": "#cam",
             "comment": "The background under the camera: it fills the view behind everything else."},
            manager(layout),
            {"id": "music", "template": "@" + layout["music"]},
            {"id": "canvas", "layer": "UI",
             "components": [{"type": "Canvas", "order": 10, "navigable": True, "firstSelected": "#next"}],
             "children": canvas_children},
            {"id": "logic", "template": "@menuloading"},
            {"id": "fade", "template": "@fade"},
        ],
    }


# ---- writing -------------------------------------------------------------------

def dumps(value):
    return json.dumps(value, ensure_ascii=False)


def write_entity(e, indent, out):
    pad = " " * indent
    head = {k: v for k, v in e.items() if k != "children"}
    if "children" not in e or not e["children"]:
        out.append(pad + dumps(e))
        return
    out.append(pad + dumps(head)[:-1] + ', "children": [')
    for i, child in enumerate(e["children"]):
        write_entity(child, indent + 2, out)
        if i + 1 < len(e["children"]):
            out[-1] += ","
    out.append(pad + "]}")


def render(doc):
    out = ["{", '  "comment": ' + dumps(doc["comment"]) + ",", '  "entities": [']
    for i, e in enumerate(doc["entities"]):
        write_entity(e, 4, out)
        if i + 1 < len(doc["entities"]):
            out[-1] += ","
    out += ["  ]", "}"]
    return "\n".join(out) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description="Write the level-selection scene from its layout.")
    parser.add_argument("--layout", default=str(DEFAULT_LAYOUT), help="layout description (default %(default)s)")
    parser.add_argument("--output", help="scene to write (default: the layout's \"output\", from the repository root)")
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 if the scene differs")
    args = parser.parse_args(argv)
    try:
        layout = read_layout(args.layout)
    except LayoutError as e:
        print("gen_menusence: %s" % e, file=sys.stderr)
        return 2
    output = Path(args.output) if args.output else ROOT / layout["output"]
    text = render(scene(layout))
    if args.check:
        try:
            current = output.read_text(encoding="utf-8")
        except OSError:
            current = None
        if current != text:
            print("gen_menusence: %s is not what %s gives; run tools/gen_menusence.py" % (output, args.layout),
                  file=sys.stderr)
            return 1
        return 0
    output.write_text(text, encoding="utf-8")
    print("gen_menusence: wrote %s" % output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
