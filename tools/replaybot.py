#!/usr/bin/env python3
"""Writes a replay from a plan by playing the game headless while it writes.

A plan says what to do and when, in terms of where the ball is, not of
seconds ("hold right; until x >= 52; jump"). The bot runs rollstomp on the
replay written so far to find the first frame at which each condition holds,
so the replay it writes keeps working when a level or the ball's tuning
changes: run the bot again on the same plan.

    tools/replaybot.py plan  PLAN [-o OUT.replay] [--scene NAME] [--rollstomp BIN]
    tools/replaybot.py probe --replay FILE --scene NAME --from 0 --to 10 [--step 0.25]

Plan lines (a line starting with # is a comment, copied into the replay):
    scene NAME              the scene the replay starts in (or --scene)
    hold right|left|jump    press and keep holding (the arrow keys, space)
    release right|left|jump
    jump [SECONDS]          tap space: down now, up SECONDS later (0.15)
    click ID                press the UI button of that entity
    wait SECONDS            let time pass
    until COND [within S]   wait for the first frame at which COND holds (default within 20 s)
    expect COND             stop with an error unless COND holds now
    search FROM TO STEP COMMAND ... end
                            tries COMMAND with {} replaced by every value from FROM to TO
                            together with the lines up to `end`, and keeps the middle of the
                            longest run of values for which they all work (a jump that has
                            room on both sides): `search -9 -6 0.25 until dx z1 >= {}`
COND is `x OP N`, `y OP N`, `dx ID OP N`, `ex ID OP N`, `ey ID OP N`,
`store KEY OP N`, `scene NAME`, `gone ID`, `active ID` or `inactive ID`, with
OP one of < <= > >= ==; x and y are the active ball's (the entity tagged "p"),
dx is the ball's x minus the x of entity ID (negative while the ball is left of
it), ex and ey that entity's own position; `COND and COND` holds when both do.
The plan runs on a fresh store (:memory:), as the game's replay tests do.
"""

import argparse
import concurrent.futures
import math
import os
import re
import subprocess
import sys
import tempfile

FRAME = 1.0 / 60.0
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CONTROLS = {"right": "<Keyboard>/rightArrow", "left": "<Keyboard>/leftArrow", "jump": "<Keyboard>/space"}


class PlanError(Exception):
    pass


def stamp(frame):
    """The written time of an event applied at the start of `frame`: rounded
    down to milliseconds, so it is due at that frame and not before it."""
    return math.floor(frame * FRAME * 1000 + 1e-6) / 1000.0


class Game:
    def __init__(self, binary, scene, assets):
        self.binary = binary
        self.scene = scene
        self.assets = assets
        self.runs = 0

    def state(self, events, frames):
        """The game after `frames` frames of the replay `events` (a list of (frame, text))."""
        self.runs += 1
        with tempfile.TemporaryDirectory() as tmp:
            replay = os.path.join(tmp, "r.replay")
            trace = os.path.join(tmp, "t.txt")
            with open(replay, "w") as f:
                for frame, text in sorted(events, key=lambda e: e[0]):
                    f.write("%.3f %s\n" % (stamp(frame), text))
            cmd = [self.binary, "--headless", "--scene", self.scene, "--store", ":memory:",
                   "--replay", replay, "--frames", str(frames), "--seconds", "1e9",
                   "--print-state", "--print-store", "--trace", trace]
            if self.assets:
                cmd += ["--assets", self.assets]
            out = subprocess.run(cmd, capture_output=True, text=True)
            if out.returncode != 0:
                raise PlanError("rollstomp failed (%d): %s" % (out.returncode, out.stderr.strip()))
            scene = None
            with open(trace) as f:
                for line in f:
                    parts = line.split()
                    if len(parts) >= 3 and parts[1] == "scene":
                        scene = parts[2]
        return parse_state(out.stdout, scene)


def parse_state(text, scene):
    entities, store, ball = {}, {}, None
    for line in text.splitlines():
        m = re.match(r"(\S+) tag=(\S+) active=(\d) position=([-\d.]+),([-\d.]+),([-\d.]+)$", line)
        if m:
            e = {"tag": m.group(2), "active": m.group(3) == "1", "x": float(m.group(4)), "y": float(m.group(5))}
            entities[m.group(1)] = e
            if e["tag"] == "p" and e["active"]:
                ball = e
            continue
        m = re.match(r"([^=\s]+)=(-?\d+)$", line)
        if m:
            store[m.group(1)] = int(m.group(2))
    return {"entities": entities, "store": store, "ball": ball, "scene": scene}


OPS = {"<": lambda a, b: a < b, "<=": lambda a, b: a <= b, ">": lambda a, b: a > b,
       ">=": lambda a, b: a >= b, "==": lambda a, b: a == b}


def condition(words):
    """A test on a game state from the words of a plan line; `and` joins tests."""
    if "and" in words:
        i = words.index("and")
        first, rest = condition(words[:i]), condition(words[i + 1:])
        return lambda s: first(s) and rest(s)
    if words[0] in ("x", "y") and len(words) == 3 and words[1] in OPS:
        axis, op, value = words[0], OPS[words[1]], float(words[2])
        return lambda s: s["ball"] is not None and op(s["ball"][axis], value)
    if words[0] == "store" and len(words) == 4 and words[2] in OPS:
        key, op, value = words[1], OPS[words[2]], int(words[3])
        return lambda s: op(s["store"].get(key, 0), value)
    if words[0] == "dx" and len(words) == 4 and words[2] in OPS:
        ident, op, value = words[1], OPS[words[2]], float(words[3])
        return lambda s: (s["ball"] is not None and ident in s["entities"]
                          and op(s["ball"]["x"] - s["entities"][ident]["x"], value))
    if words[0] in ("ex", "ey") and len(words) == 4 and words[2] in OPS:
        axis, ident, op, value = words[0][1], words[1], OPS[words[2]], float(words[3])
        return lambda s: ident in s["entities"] and op(s["entities"][ident][axis], value)
    if words[0] == "scene" and len(words) == 2:
        return lambda s: s["scene"] == words[1]
    if words[0] == "gone" and len(words) == 2:
        return lambda s: words[1] not in s["entities"]
    if words[0] in ("active", "inactive") and len(words) == 2:
        want = words[0] == "active"
        return lambda s: words[1] in s["entities"] and s["entities"][words[1]]["active"] == want
    raise PlanError("not a condition: " + " ".join(words))


def describe(s):
    b = s["ball"]
    where = "ball at %.2f, %.2f" % (b["x"], b["y"]) if b else "no active ball"
    keys = ", ".join("%s=%d" % kv for kv in sorted(s["store"].items()) if kv[0] in ("star", "life1", "totallives", "checkpointvalue"))
    return "%s in %s (%s)" % (where, s["scene"], keys)


def first_frame(game, events, start, limit, test, pool):
    """The first frame count in (start, start+limit] after which `test` holds."""
    step = 12  # 0.2 s between samples, 15 samples a batch
    lo = start
    while lo < start + limit:
        frames = [min(lo + step * (i + 1), start + limit) for i in range(15)]
        frames = sorted(set(frames))
        states = list(pool.map(lambda n: game.state(events, n), frames))
        for n, s in zip(frames, states):
            if test(s):
                hi = n
                # Bisect between the last sample that failed and this one.
                while hi - lo > 1:
                    mid = (lo + hi) // 2
                    if test(game.state(events, mid)):
                        hi = mid
                    else:
                        lo = mid
                return hi
            lo = n
    return None


class Run:
    """Where a plan has got to: the events written so far and the current frame."""

    def __init__(self, events=None, frame=0, comments=None):
        self.events = list(events or [])
        self.frame = frame
        self.comments = list(comments or [])

    def copy(self):
        return Run(self.events, self.frame, self.comments)


def workers():
    """Games run at once: RS_BOT_JOBS, else one per core (set it when several bots share a machine)."""
    return int(os.environ.get("RS_BOT_JOBS", "0")) or os.cpu_count() or 4


class Executor:
    def __init__(self, game, plan, verbose):
        self.game = game
        self.plan = plan
        self.verbose = verbose
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=workers())
        self.last = Run()  # the top-level run as far as it got, to probe a failure

    def block(self, lines, run, quiet=False):
        """Runs the plan lines [(number, text)] on `run`; raises PlanError naming the line."""
        i = 0
        while i < len(lines):
            number, raw = lines[i]
            stripped = raw.strip()
            i += 1
            if stripped.startswith("#"):
                run.comments.append((run.frame, stripped))
                continue
            if not stripped:
                continue
            w = stripped.split()
            if w[0] == "search":
                body, depth = [], 1
                while i < len(lines):
                    t = lines[i][1].split()
                    i += 1
                    if t and t[0] == "search":
                        depth += 1
                    if t and t[0] == "end":
                        depth -= 1
                        if depth == 0:
                            break
                    body.append(lines[i - 1])
                else:
                    raise PlanError("%s:%d: search without end" % (self.plan, number))
                run = self.search(number, w, body, run, quiet)
                if not quiet:
                    self.last = run
                continue
            try:
                self.command(w, run)
            except (PlanError, KeyError, IndexError, ValueError) as e:
                raise PlanError("%s:%d: %s" % (self.plan, number, e))
            if not quiet:
                self.last = run
            if self.verbose and not quiet:
                shown = describe(self.game.state(run.events, run.frame)) if w[0] in ("until", "wait") else ""
                print("%7.2f s  %-40s %s" % (run.frame * FRAME, stripped, shown), file=sys.stderr)
        return run

    def search(self, number, w, body, run, quiet):
        """`search FROM TO STEP COMMAND...` with {} in the command: tries every value and keeps
        the middle of the longest stretch of values for which the command and the block after
        it all work, so the replay has room on both sides when the game changes a little."""
        try:
            lo, hi, step = float(w[1]), float(w[2]), float(w[3])
            template = " ".join(w[4:])
            if "{}" not in template or step <= 0:
                raise ValueError
        except (IndexError, ValueError):
            raise PlanError("%s:%d: expected search FROM TO STEP COMMAND-WITH-{}" % (self.plan, number))
        values = []
        v = lo
        while (v <= hi + 1e-9) if lo <= hi else (v >= hi - 1e-9):
            values.append(round(v, 6))
            v = v + step if lo <= hi else v - step
        results, errors = [], []
        for v in values:
            line = (number, template.replace("{}", "%g" % v))
            try:
                results.append(self.block([line] + body, run.copy(), quiet=True))
            except PlanError as e:
                results.append(None)
                errors.append(str(e))
        best, length, start = None, 0, None
        for k, r in enumerate(results + [None]):
            if r is not None and start is None:
                start = k
            if r is None and start is not None:
                if k - start > length:
                    best, length = (start + k - 1) // 2, k - start
                start = None
        if best is None:
            raise PlanError("%s:%d: no value from %g to %g works; the last failure: %s"
                            % (self.plan, number, lo, hi, errors[-1] if errors else "?"))
        chosen = results[best]
        if self.verbose and not quiet:
            works = [("%g" % v) for v, r in zip(values, results) if r is not None]
            print("%7.2f s  %-40s %s works (%s); kept %g" % (chosen.frame * FRAME, "search " + template,
                  ", ".join(works), "%d of %d" % (len(works), len(values)), values[best]), file=sys.stderr)
        chosen.comments.append((chosen.frame, "# (searched: %s with {} = %g, %d values in a row work)"
                                % (template, values[best], length)))
        return chosen

    def command(self, w, run):
        cmd = w[0]
        if cmd == "scene":
            return
        if cmd in ("hold", "release"):
            run.events.append((run.frame, "%s %s" % ("down" if cmd == "hold" else "up", CONTROLS[w[1]])))
        elif cmd == "jump":
            hold = float(w[1]) if len(w) > 1 else 0.15
            run.events.append((run.frame, "down " + CONTROLS["jump"]))
            run.events.append((run.frame + max(1, round(hold / FRAME)), "up " + CONTROLS["jump"]))
        elif cmd == "click":
            run.events.append((run.frame, "click #" + w[1].lstrip("#")))
        elif cmd == "wait":
            run.frame += max(1, round(float(w[1]) / FRAME))
        elif cmd == "until":
            limit = 20.0
            if "within" in w:
                i = w.index("within")
                limit = float(w[i + 1])
                w = w[:i]
            found = first_frame(self.game, run.events, run.frame, round(limit / FRAME), condition(w[1:]), self.pool)
            if found is None:
                s = self.game.state(run.events, run.frame + round(limit / FRAME))
                raise PlanError("%s never within %.1f s; at the end: %s" % (" ".join(w[1:]), limit, describe(s)))
            run.frame = found
        elif cmd == "expect":
            s = self.game.state(run.events, run.frame)
            if not condition(w[1:])(s):
                raise PlanError("expected %s at %.2f s; %s" % (" ".join(w[1:]), run.frame * FRAME, describe(s)))
        else:
            raise PlanError("unknown command " + cmd)


def run_plan(args):
    lines = open(args.plan).read().splitlines()
    scene = args.scene
    for raw in lines:
        w = [] if raw.strip().startswith("#") else raw.split()
        if w and w[0] == "scene":
            scene = w[1]
    if not scene:
        raise PlanError("no scene: give `scene NAME` in the plan or --scene")
    game = Game(args.rollstomp, scene, args.assets)
    executor = Executor(game, args.plan, args.verbose)
    try:
        run = executor.block(list(enumerate(lines, 1)), Run())
    except PlanError:
        if args.output:  # what was written so far, to probe where it went wrong
            last = executor.last
            write_replay(args.output + ".partial", args.plan, scene, last.events, last.comments)
        raise
    final = game.state(run.events, run.frame)
    print("done at %.2f s after %d runs: %s" % (run.frame * FRAME, game.runs, describe(final)), file=sys.stderr)
    write_replay(args.output, args.plan, scene, run.events, run.comments)


def write_replay(path, plan, scene, events, comments):
    header = ["# Written by tools/replaybot.py from %s; edit the plan and run the bot again." % os.path.relpath(plan, ROOT),
              "# Start: --scene %s on a fresh store." % scene]
    # Comments of the plan go before the events of the same frame, which they introduce.
    body = sorted([(f, 0, c) for f, c in comments] + [(f, 1, "%.3f %s" % (stamp(f), t)) for f, t in events],
                  key=lambda e: (e[0], e[1]))
    text = "\n".join(header + [t for _, _, t in body]) + "\n"
    if path:
        with open(path, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


def probe(args):
    game = Game(args.rollstomp, args.scene, args.assets)
    events = []
    if args.replay:
        for line in open(args.replay):
            t = [] if line.strip().startswith("#") else line.split(None, 1)
            if len(t) == 2:
                events.append((round(float(t[0]) / FRAME), t[1].strip()))
    frames = []
    t = args.start
    while t <= args.to + 1e-9:
        frames.append(round(t / FRAME))
        t += args.step
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers()) as pool:
        for n, s in zip(frames, pool.map(lambda n: game.state(events, n), frames)):
            extra = ""
            for ident in args.watch or []:
                e = s["entities"].get(ident)
                extra += "  %s=%s" % (ident, "gone" if e is None else "%.2f,%.2f%s" % (e["x"], e["y"], "" if e["active"] else "(off)"))
            print("%7.2f s  %s%s" % (n * FRAME, describe(s), extra))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="what", required=True)
    for name in ("plan", "probe"):
        p = sub.add_parser(name)
        p.add_argument("--rollstomp", default=os.path.join(ROOT, "build", "rollstomp"))
        p.add_argument("--assets", default=os.path.join(ROOT, "assets"))
        p.add_argument("--scene")
        if name == "plan":
            p.add_argument("plan")
            p.add_argument("-o", "--output")
            p.add_argument("-v", "--verbose", action="store_true")
        else:
            p.add_argument("--replay")
            p.add_argument("--from", dest="start", type=float, default=0)
            p.add_argument("--to", type=float, default=10)
            p.add_argument("--step", type=float, default=0.25)
            p.add_argument("--watch", nargs="*")
    args = ap.parse_args()
    try:
        run_plan(args) if args.what == "plan" else probe(args)
    except PlanError as e:
        print("replaybot: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
