#!/usr/bin/env python3
"""Compiles every header of the project alone (syntax only), each with the
flags of its own .cpp from compile_commands.json, or else of a test program's
source, which sees every include folder. A header that needs another one
included before it fails here.

    scripts/check_headers.py [BUILD_DIR] [-j N]     # default build/, all cores
"""

import argparse
import json
import os
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
FOLDERS = ("engine", "game", "app", "tests", "fuzz", "bench")


def headers():
    for top in FOLDERS:
        for base, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(".h"):
                    yield os.path.join(base, name)


def flags_of(entry):
    """The compile flags of an entry without its source, output and any
    precompiled header (which would hide a missing include)."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], 0
    for i, a in enumerate(args):
        if skip:
            skip -= 1
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = 1
        elif a == "-c" or a == entry["file"] or a in ("-MD", "-MMD", "-Winvalid-pch"):
            continue
        elif a == "-include" and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
            skip = 1
        elif a == "-Xclang" and i + 1 < len(args) and args[i + 1] in ("-include-pch", "-include"):
            skip = 3
        else:
            out.append(a)
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("-j", type=int, default=os.cpu_count())
    opts = parser.parse_args()
    with open(os.path.join(opts.build, "compile_commands.json")) as f:
        # Not the commands that make the precompiled headers themselves.
        entries = [e for e in json.load(f) if not e["file"].endswith("cmake_pch.hxx.cxx")]
    by_source = {os.path.normpath(os.path.join(e["directory"], e["file"])): e for e in entries}
    fallback = next((e for e in entries if "/game_tests.dir/" in e.get("output", e["command"])),
                    entries[0])

    def check(header):
        base = os.path.splitext(header)[0]
        entry = by_source.get(base + ".cpp") or fallback
        # Included from a source of one line, as any user would include it.
        cmd = flags_of(entry) + ["-fsyntax-only", "-x", "c++", "-"]
        p = subprocess.run(cmd, cwd=entry["directory"], input=f'#include "{header}"\n',
                           capture_output=True, text=True)
        return header, p.returncode, p.stderr

    start = time.time()
    found = list(headers())
    failed = []
    with ThreadPoolExecutor(max_workers=opts.j) as pool:
        for header, code, err in pool.map(check, found):
            if code != 0:
                failed.append(header)
                first = [l for l in err.splitlines() if "error:" in l][:3]
                print(f"check_headers: {os.path.relpath(header, ROOT)} does not compile alone",
                      file=sys.stderr)
                for line in first:
                    print("  " + line, file=sys.stderr)
    took = time.time() - start
    if failed:
        print(f"check_headers: {len(failed)} of {len(found)} headers do not compile alone "
              f"({took:.0f} s)", file=sys.stderr)
        return 1
    print(f"check_headers: all {len(found)} headers compile alone ({took:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
