#!/usr/bin/env python3
"""Shifts the times of a replay, to play one recorded from a scene's start later in a longer run.

    python3 tools/shift_replay.py SECONDS FILE                # the shifted events on stdout
    python3 tools/shift_replay.py SECONDS FILE --append OUT   # added to the end of OUT

SECONDS is when the scene starts in the longer run: the time of its "scene NAME" line in
a --trace of that run. With --append the events must start no earlier than the last event
already in OUT, since a replay must be in time order. Comment lines (#) and blank lines are
kept; every other line is "TIME VERB ..." as the game reads it. Standard library only.
"""

import argparse
import sys
from decimal import Decimal, InvalidOperation
from pathlib import Path


class ReplayError(Exception):
    pass


def parse_time(text, where):
    try:
        t = Decimal(text)
    except InvalidOperation:
        raise ReplayError("%s: bad time \"%s\"" % (where, text))
    if not t.is_finite() or t < 0:
        raise ReplayError("%s: bad time \"%s\"" % (where, text))
    return t


def shift_lines(lines, by, name):
    """The lines with every event's time moved by `by` (a Decimal, so no digits are invented)."""
    out, last = [], None
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            out.append(line.rstrip("\n"))
            continue
        parts = stripped.split(None, 1)
        where = "%s:%d" % (name, number)
        if len(parts) < 2:
            raise ReplayError("%s: expected \"TIME VERB ...\", got \"%s\"" % (where, stripped))
        t = parse_time(parts[0], where)
        if last is not None and t < last:
            raise ReplayError("%s: events must be in time order" % where)
        last = t
        out.append("%s %s" % (format(t + by, "f"), parts[1]))
    return out


def last_event_time(lines, name):
    last = None
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if stripped and not stripped.startswith("#"):
            last = parse_time(stripped.split(None, 1)[0], "%s:%d" % (name, number))
    return last


def first_event_time(lines):
    for line in lines:
        stripped = line.strip()
        if stripped and not stripped.startswith("#"):
            return Decimal(stripped.split(None, 1)[0])
    return None


def main(argv):
    parser = argparse.ArgumentParser(description="Shift the times of a replay.")
    parser.add_argument("seconds", help="how much later every event happens")
    parser.add_argument("replay", help="the replay to shift")
    parser.add_argument("--append", metavar="OUT", help="add the shifted events to the end of this replay")
    args = parser.parse_args(argv)
    try:
        by = parse_time(args.seconds, "seconds")
        try:
            lines = Path(args.replay).read_text(encoding="utf-8").splitlines()
        except OSError as e:
            raise ReplayError("%s: cannot read: %s" % (args.replay, e.strerror))
        shifted = shift_lines(lines, by, args.replay)
        if not args.append:
            sys.stdout.write("\n".join(shifted) + "\n")
            return 0
        target = Path(args.append)
        try:
            existing = target.read_text(encoding="utf-8")
        except OSError as e:
            raise ReplayError("%s: cannot read: %s" % (target, e.strerror))
        before = last_event_time(existing.splitlines(), str(target))
        first = first_event_time(shifted)
        if before is not None and first is not None and first < before:
            raise ReplayError("%s starts at %s once shifted, before the last event of %s (%s)"
                              % (args.replay, format(first, "f"), target, format(before, "f")))
        if existing and not existing.endswith("\n"):
            existing += "\n"
        target.write_text(existing + "\n".join(shifted) + "\n", encoding="utf-8")
        return 0
    except ReplayError as e:
        print("shift_replay: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
