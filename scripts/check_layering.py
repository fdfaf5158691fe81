#!/usr/bin/env python3
"""Checks the layering: no engine file includes game code, the engine's
folders include each other without cycles, the game's folders include only
folders below them in the written order GAME_ORDER, and nothing outside
engine/ includes the engine's internals (engine/core/internal), and no four
or more files of one game folder include each other in a loop.

    scripts/check_layering.sh            # checks the tree this script sits in
    scripts/check_layering.sh ROOT       # checks another tree (used by the self-test)

Test sources (`*_test.cpp`, `engine/testing/`, `engine/<folder>/testing/`) form
one harness layer on top of every folder: they may include any folder, but no
folder may include them, which the cycle search sees as a cycle through
"testing". The same holds in game/ (`*_test.cpp`, `game/testing/`,
`game/<folder>/.../testing/`). Files right in game/ form the top level,
"registration".
"""

import os
import re
import sys

sys.setrecursionlimit(10000)  # the loop search walks units depth first

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")
HARNESS = "testing"
INTERNAL = "engine/core/internal/"
# The game's folders from the bottom up; a folder includes only folders of a
# lower level, never one of its own level or above.
GAME_ORDER = [
    ["frame"],
    ["net"],
    ["lessons", "media", "shop", "sidegames"],
    ["stories", "runner"],
    ["maps"],
    ["devtools"],
    ["registration"],
]
GAME_LEVEL = {folder: level for level, folders in enumerate(GAME_ORDER) for folder in folders}
OUTSIDE_ENGINE = ("game", "app", "bench", "tests", "fuzz")


def is_harness(rel):
    """True for files of the test layer (paths relative to the root)."""
    parts = rel.split("/")
    return rel.endswith("_test.cpp") or HARNESS in parts[1:-1]


def node_of(rel):
    """The layer a file belongs to: its engine folder, or the harness layer."""
    return HARNESS if is_harness(rel) else rel.split("/")[1]


def game_node_of(rel):
    """The game folder a file belongs to, "registration" for game/'s own
    files, or the harness layer."""
    if is_harness(rel):
        return HARNESS
    parts = rel.split("/")
    return parts[1] if len(parts) > 2 else "registration"


def sources(root, top):
    for base, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(base, name)
                yield os.path.relpath(path, root).replace(os.sep, "/")


def engine_sources(root):
    return sources(root, "engine")


def includes_of(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for line_no, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield line_no, m.group(1)


def collect(root):
    """Returns (game includes, edges) where edges maps (from, to) to one
    example include "file:line -> header"."""
    game_includes, edges = [], {}
    for rel in engine_sources(root):
        src = node_of(rel)
        for line_no, target in includes_of(root, rel):
            where = f"{rel}:{line_no} includes {target}"
            if target.startswith("game/"):
                game_includes.append(where)
            if not target.startswith("engine/") or target.count("/") < 2:
                continue
            dst = node_of(target)
            if dst != src:
                edges.setdefault((src, dst), where)
    return game_includes, edges


def collect_game(root):
    """Returns (problems, edges) for game/: includes against the written
    order, and the folder edges for the cycle search."""
    problems, edges = [], {}
    for rel in sources(root, "game"):
        src = game_node_of(rel)
        if src not in GAME_LEVEL and src != HARNESS:
            problems.append(f"game/{src}/ is not in the written order of folders ({rel})")
            continue
        for line_no, target in includes_of(root, rel):
            if not target.startswith("game/"):
                continue
            dst = game_node_of(target)
            if dst == src:
                continue
            where = f"{rel}:{line_no} includes {target}"
            edges.setdefault((src, dst), where)
            if src == HARNESS:
                continue
            if dst == HARNESS:
                problems.append(f"game code must not include test code: {where}")
            elif dst not in GAME_LEVEL:
                problems.append(f"game/{dst}/ is not in the written order of folders: {where}")
            elif GAME_LEVEL[dst] >= GAME_LEVEL[src]:
                side = "beside" if GAME_LEVEL[dst] == GAME_LEVEL[src] else "above"
                problems.append(f"{src} must not include {dst} ({side} it in the order): {where}")
    return problems, edges


# Inside one game folder (each side game, the runner, each other top folder)
# a file may know a few others that know it back, like a class and its
# helper; a loop of this many units or more is a ball of files.
MAX_LOOP_UNITS = 3


def group_of(rel):
    """The game folder whose files must not form a ball: game/sidegames/<game>,
    else game/<top folder>; game/'s own files are "game"."""
    parts = rel.split("/")
    if len(parts) > 3 and parts[1] == "sidegames":
        return "/".join(parts[:3])
    return "/".join(parts[:2]) if len(parts) > 2 else "game"


def unit_of(rel):
    """A .h/.cpp pair (any source suffix) is one unit."""
    return os.path.splitext(rel)[0]


def collect_units(root):
    """Edges (unit, unit) -> example include between the non-test files of one
    game folder, and the folder of each unit."""
    edges, group = {}, {}
    for rel in sources(root, "game"):
        if is_harness(rel):
            continue
        src = unit_of(rel)
        group[src] = group_of(rel)
        for line_no, target in includes_of(root, rel):
            if not target.startswith("game/") or is_harness(target):
                continue
            dst = unit_of(target)
            if dst != src and group_of(target) == group[src]:
                edges.setdefault((src, dst), f"{rel}:{line_no} includes {target}")
    return edges, group


def unit_loops(edges, group):
    """(folder, units, cycle) for every set of units of one folder that
    include each other in loops, MAX_LOOP_UNITS + 1 units or more."""
    loops = []
    for cycle, units in find_cycles(edges):
        if len(units) > MAX_LOOP_UNITS:
            loops.append((group[min(units)], sorted(units), cycle))
    return sorted(loops)


def report_unit_loops(loops, edges):
    for folder, units, cycle in loops:
        prefix = folder + "/"
        short = [u[len(prefix):] if u.startswith(prefix) else u for u in units]
        print(f"check_layering: {len(units)} units of {folder}/ include each other in a loop "
              f"(at most {MAX_LOOP_UNITS} may): " + ", ".join(short), file=sys.stderr)
        print("  for example " + " -> ".join(c[len(prefix):] for c in cycle), file=sys.stderr)
        for a, b in zip(cycle, cycle[1:]):
            print(f"  {edges[(a, b)]}", file=sys.stderr)


def internal_includes(root):
    """Includes of the engine's internals from outside engine/."""
    found = []
    for top in OUTSIDE_ENGINE:
        for rel in sources(root, top):
            for line_no, target in includes_of(root, rel):
                if target.startswith(INTERNAL):
                    found.append(f"{rel}:{line_no} includes {target}")
    return found


def find_cycles(edges):
    """(cycle, folders) per strongly connected component of more than one
    folder, found with Tarjan's algorithm and a path search inside it."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, comps = {}, {}, [], set(), []

    def connect(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                connect(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                comps.append(set(comp))

    for v in sorted(graph):
        if v not in index:
            connect(v)
    return [(cycle_in(graph, comp), comp) for comp in comps]


def cycle_in(graph, comp):
    """The shortest cycle through the component's first node (breadth-first)."""
    start = min(comp)
    prev, frontier = {start: None}, [start]
    while frontier:
        nxt = []
        for v in frontier:
            for w in sorted(graph[v] & comp):
                if w == start:
                    path = [v]
                    while prev[path[-1]] is not None:
                        path.append(prev[path[-1]])
                    return list(reversed(path)) + [start]
                if w not in prev:
                    prev[w] = v
                    nxt.append(w)
        frontier = nxt
    return [start, start]


def report_cycles(cycles, edges):
    for cycle, folders in cycles:
        print("check_layering: folder cycle " + " -> ".join(cycle), file=sys.stderr)
        on_cycle = set(zip(cycle, cycle[1:]))
        for a, b in zip(cycle, cycle[1:]):
            print(f"  {a} -> {b}: {edges[(a, b)]}", file=sys.stderr)
        # Breaking one edge may leave another loop among the same folders.
        rest = sorted(e for e in edges if e[0] in folders and e[1] in folders and e not in on_cycle)
        for a, b in rest:
            print(f"  also {a} -> {b}: {edges[(a, b)]}", file=sys.stderr)


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    if not any(os.path.isdir(os.path.join(root, top)) for top in ("engine", "game")):
        print(f"check_layering: no engine/ or game/ folder under {root}", file=sys.stderr)
        return 2
    game_includes, edges = collect(root)
    cycles = find_cycles(edges)
    game_problems, game_edges = collect_game(root)
    game_cycles = find_cycles(game_edges)
    internals = internal_includes(root)
    unit_edges, unit_group = collect_units(root)
    loops = unit_loops(unit_edges, unit_group)
    for where in game_includes:
        print(f"check_layering: the engine must not include game code: {where}",
              file=sys.stderr)
    report_cycles(cycles, edges)
    for problem in game_problems:
        print(f"check_layering: {problem}", file=sys.stderr)
    report_cycles(game_cycles, game_edges)
    for where in internals:
        print(f"check_layering: only the engine may include its internals: {where}",
              file=sys.stderr)
    report_unit_loops(loops, unit_edges)
    if game_includes or cycles or game_problems or game_cycles or internals or loops:
        return 1
    print(f"check_layering: ok ({len(edges)} engine and {len(game_edges)} game folder "
          "dependencies, no cycles, the game's folders in order, no loop of more than "
          f"{MAX_LOOP_UNITS} units inside a game folder)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
