#!/usr/bin/env python3
"""Runs the fuzz targets (`make fuzz`): each in turn for a time, from its own corpus.

Every target's NAME.fuzz (written by tests/fuzz/CMakeLists.txt into the build) names its
program, its longest input, its seeds and whether its dictionary takes the type listings.
For each target this script
  - copies the seeds into BUILD/fuzz/NAME/corpus the first time (the corpus then grows),
  - writes BUILD/fuzz/NAME/NAME.dict: the format's keys and values found in the seeds and,
    for scenes and templates, every type, field, operation and enum value the game lists
    (--list-behaviours, --list-components), so the dictionary grows with the game,
  - runs the program with libFuzzer, its log in BUILD/fuzz/NAME/run-STAMP.log and any input
    that breaks it in BUILD/fuzz/NAME/findings/,
and prints one line per target: inputs run, seconds, findings.

  tools/fuzz/fuzz.py --build build-fuzz --seconds 60 [--jobs N] [--runs N] [TARGET...]

A finding is kept: minimize it (PROGRAM -minimize_crash=1 -runs=10000 FILE), mend the code
and copy it into tests/fuzz/findings/NAME/, where `make test` replays it.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import time

MAX_TOKEN = 64  # libFuzzer's longest dictionary entry


def read_manifest(path):
    m = {"seeds": []}
    with open(path) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition(" ")
            if key == "seed":
                m["seeds"].append(value)
            else:
                m[key] = value
    m["max_len"] = int(m["max_len"])
    m["listings"] = m.get("listings", "").upper() in ("TRUE", "ON", "1", "YES")
    return m


def json_tokens(value, out):
    """Every object key and short string value of a parsed document, as JSON strings."""
    if isinstance(value, dict):
        for k, v in value.items():
            out.add(json.dumps(k))
            json_tokens(v, out)
    elif isinstance(value, list):
        for v in value:
            json_tokens(v, out)
    elif isinstance(value, str) and 0 < len(value) <= 40:
        out.add(json.dumps(value))


def text_tokens(data, out):
    """Words of the printable runs in a file that is not JSON (replays, the store)."""
    for run in re.findall(rb"[\x20-\x7e]{2,}", data):
        for word in run.split():
            if 2 <= len(word) <= 40:
                out.add(word.decode("ascii"))


def listing_tokens(game, out):
    """Type, field and operation names and enum values from the game's own listings."""
    for flag in ("--list-behaviours", "--list-components"):
        text = subprocess.run([game, flag], check=True, capture_output=True, text=True).stdout
        for line in text.splitlines():
            name, _, rest = line.partition("  fields: ")
            if not rest:
                continue
            out.add(json.dumps(name.strip()))
            fields, _, rest = rest.partition("  operations: ")
            ops, _, family = rest.partition("  family: ")
            for f in fields.split():
                fname, _, ftype = f.partition(":")
                if fname != "-":
                    out.add(json.dumps(fname))
                for enum in re.findall(r"enum\(([^)]*)\)", ftype):
                    out.update(json.dumps(v) for v in enum.split("|"))
            for op in ops.split():
                if op != "-":
                    out.add(op)
    out.update(['"#', '"@', '/', '.', "true", "false", "null", "[]", "{}", '{"type": ', '"components": [',
                '"children": ['])


def dictionary_entry(token):
    b = token.encode("utf-8")
    if not b or len(b) > MAX_TOKEN:
        return None
    escaped = "".join(chr(c) if 0x20 <= c < 0x7f and c not in (0x22, 0x5c) else "\\x%02x" % c for c in b)
    return '"%s"' % escaped


def write_dictionary(manifest, game, path):
    tokens = set()
    for seed in manifest["seeds"]:
        with open(seed, "rb") as f:
            data = f.read()
        try:
            json_tokens(json.loads(data), tokens)
        except ValueError:
            text_tokens(data, tokens)
    if manifest["listings"]:
        listing_tokens(game, tokens)
    entries = sorted(e for e in map(dictionary_entry, tokens) if e)
    with open(path, "w") as f:
        f.write("# made by tools/fuzz/fuzz.py from the seeds%s\n" % (" and the game's listings" if manifest["listings"] else ""))
        f.write("".join(e + "\n" for e in entries))
    return len(entries)


def seed_corpus(manifest, corpus):
    os.makedirs(corpus, exist_ok=True)
    if os.listdir(corpus):
        return
    for seed in manifest["seeds"]:
        name = re.sub(r"[^A-Za-z0-9._-]", "_", os.path.relpath(seed, "/"))
        shutil.copyfile(seed, os.path.join(corpus, name))


def summarize(log_text):
    """(inputs run, seconds) from a libFuzzer log, plain or fork mode."""
    forked = re.findall(r"^#(\d+): cov:", log_text, re.M)
    seconds = re.findall(r"Done \d+ runs in (\d+) second|INFO: exiting: \d+ time: (\d+)s|^#\d+: cov:.* time: (\d+)s",
                         log_text, re.M)
    if forked:  # fork mode: the last status line holds the total of every worker
        inputs = int(forked[-1])
    else:
        inputs = sum(int(u) for u in re.findall(r"stat::number_of_executed_units: (\d+)", log_text))
    secs = max((int(a or b or c) for a, b, c in seconds), default=0)
    return inputs, secs


def run_target(name, manifest, args, game):
    work = os.path.abspath(os.path.join(args.build, "fuzz", name))
    corpus = os.path.join(work, "corpus")
    findings = os.path.join(work, "findings")
    os.makedirs(findings, exist_ok=True)
    seed_corpus(manifest, corpus)
    dictionary = os.path.join(work, name + ".dict")
    entries = write_dictionary(manifest, game, dictionary)
    before = set(os.listdir(findings))
    log = os.path.join(work, "run-%s.log" % time.strftime("%Y%m%dT%H%M%S"))
    command = [manifest["program"], corpus, "-dict=" + dictionary, "-max_len=%d" % manifest["max_len"],
               "-timeout=%d" % args.timeout, "-rss_limit_mb=%d" % args.rss_mb, "-print_final_stats=1",
               "-artifact_prefix=" + findings + "/"]
    if args.seconds:
        command.append("-max_total_time=%d" % args.seconds)
    if args.runs:
        command.append("-runs=%d" % args.runs)
    if args.jobs > 1 or args.fork:  # one process sharing out the work, so the total is counted in one place
        command += ["-fork=%d" % max(args.jobs, 1), "-ignore_crashes=1", "-ignore_timeouts=1", "-ignore_ooms=1"]
    env = dict(os.environ, UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1",
               ASAN_OPTIONS="detect_leaks=1:abort_on_error=1")
    start = time.time()
    with open(log, "w") as out:
        out.write("$ " + " ".join(command) + "\n")
        out.flush()
        code = subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, cwd=work, env=env).returncode
    with open(log, errors="replace") as f:
        inputs, secs = summarize(f.read())
    new = sorted(set(os.listdir(findings)) - before)
    print("%-14s %12d inputs %7d s  %d dictionary entries  %s  (log %s)" % (
        name, inputs, secs or int(time.time() - start), entries,
        "findings: " + ", ".join(new) if new else "no findings", log), flush=True)
    return code == 0 and not new


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default="build-fuzz")
    p.add_argument("--seconds", type=int, default=60, help="per target (0: no limit, use --runs)")
    p.add_argument("--runs", type=int, default=0, help="stop each target after this many inputs")
    p.add_argument("--jobs", type=int, default=1, help="workers per target (the machine is shared: at most 8)")
    p.add_argument("--fork", action="store_true", help="run in fork mode even with one worker: children are restarted, so a campaign of hours survives slow growth of memory")
    p.add_argument("--timeout", type=int, default=10, help="seconds one input may take before it counts as a hang")
    p.add_argument("--rss-mb", type=int, default=2048)
    p.add_argument("targets", nargs="*")
    args = p.parse_args()
    if args.jobs > 8:
        sys.exit("fuzz.py: at most 8 workers (the machine is shared)")

    folder = os.path.join(args.build, "tests", "fuzz")
    known = sorted(f[:-5] for f in os.listdir(folder) if f.endswith(".fuzz"))
    targets = args.targets or known
    for t in targets:
        if t not in known:
            sys.exit("fuzz.py: no target %r (there are: %s)" % (t, ", ".join(known)))
    game = os.path.join(args.build, "rollstomp")
    ok = True
    for t in targets:
        ok = run_target(t, read_manifest(os.path.join(folder, t + ".fuzz")), args, game) and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
