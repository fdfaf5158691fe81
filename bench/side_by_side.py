#!/usr/bin/env python3
"""Runs the benchmarks that have a goal side by side in one go and prints
each goal's figure: the game's path against the bare library's (or against a
smaller size of itself), CPU-time medians of interleaved repetitions.

    python3 bench/side_by_side.py [build-dir] [--repetitions N]
"""
import json
import os
import subprocess
import sys

BUILD = next((a for a in sys.argv[1:] if not a.startswith("--")), "build")
REPS = 7
if "--repetitions" in sys.argv:
    REPS = int(sys.argv[sys.argv.index("--repetitions") + 1])
PROGRAMS = ["engine_bench", "physics_bench", "tile_map_bench", "readers_bench",
            "storage_bench", "console_bench"]


def run(program):
    out = subprocess.run(
        [os.path.join(BUILD, program), "--benchmark_format=json",
         f"--benchmark_repetitions={REPS}", "--benchmark_enable_random_interleaving=true",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median" or (REPS == 1 and b.get("run_type") == "iteration"):
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
            medians[b["run_name"]] = (b["cpu_time"] * scale, b["real_time"] * scale)
    return medians


def main():
    load = os.getloadavg()[0]
    m = {}
    for p in PROGRAMS:
        m.update(run(p))

    def find(name):  # a name, or one with its fixed iterations
        return m.get(name) or next((v for k, v in m.items() if k.startswith(name + "/iterations:")), None)

    def cpu(name):
        return find(name)[0] if find(name) else None

    def wall(name):
        return find(name)[1] if find(name) else None

    def ratio(a, b, of=cpu):
        x, y = of(a), of(b)
        return f"{x / y:.2f}×" if x and y else "n/a"

    def each(name, n):
        x = cpu(name)
        return f"{x * 1000 / n:.0f} ns" if x else "n/a"

    rows = [
        ("console, 200 lines over the hub at 1080p: its own cost (the frame less the hub alone), "
         "unchanged / a new line each frame",
         " / ".join(f"{(cpu(f'BM_ConsoleOverHubDrawn/{a}') - cpu('BM_ConsoleOverHubDrawn/0')) / 1000:.2f} ms"
                    if cpu(f"BM_ConsoleOverHubDrawn/{a}") and cpu("BM_ConsoleOverHubDrawn/0") else "n/a"
                    for a in (1, 2)) +
         (f" (whole frames {cpu('BM_ConsoleOverHubDrawn/1') / 1000:.2f} / "
          f"{cpu('BM_ConsoleOverHubDrawn/2') / 1000:.2f} ms, the hub alone "
          f"{cpu('BM_ConsoleOverHubDrawn/0') / 1000:.2f} ms)" if cpu("BM_ConsoleOverHubDrawn/0") else ""),
         "≤ 4.2 ms (25 % of 16.7 ms)"),
        ("tile map: whole load vs bare pugixml parse",
         ratio("BM_WholeLoad", "BM_BarePugixmlParse"), "≤ 10×"),
        ("tile map: reading alone vs bare pugixml parse",
         ratio("BM_ReadOnly", "BM_BarePugixmlParse"), ""),
        ("largest accepted map, whole load",
         f"{cpu('BM_LargestAcceptedMap') / 1000:.1f} ms" if cpu("BM_LargestAcceptedMap") else "n/a",
         "< 1 s"),
        ("level unload, a tile at 100 / 1,000 / 4,000 tiles",
         " / ".join(each(f"BM_UnloadTiles/{n}", n) for n in (100, 1000, 4000)), "the same at every size"),
        ("scene load + unload, 10k vs 1k / 40k vs 10k",
         ratio("BM_LoadUnload/10000", "BM_LoadUnload/1000") + " / " +
         ratio("BM_LoadUnload/40000", "BM_LoadUnload/10000"), "≤ 11× / ≤ 4.5×"),
        ("frame, an object at 10k / 20k / 40k",
         " / ".join(each(f"BM_Frame/{n}", n) for n in (10000, 20000, 40000)), "≤ 130 ns at 40k"),
        ("JSON table through ReadTable vs bare nlohmann, 6k / 60k rows",
         ratio("BM_ReadTable/6000", "BM_ReadTableBare/6000") + " / " +
         ratio("BM_ReadTable/60000", "BM_ReadTableBare/60000"), "≤ 1.3×"),
        ("config preload's parse vs bare nlohmann", ratio("BM_ConfigPreload", "BM_ConfigPreloadBare"), "≤ 1.3×"),
        ("interface texts vs bare pugixml", ratio("BM_InterfaceTexts", "BM_InterfaceTextsBare"), "≤ 1.3×"),
        ("SQLite set + save of one key vs bare SQLite, wall / CPU",
         ratio("BM_SetAndSave", "BM_SetAndSaveBare", wall) + " / " +
         ratio("BM_SetAndSave", "BM_SetAndSaveBare"), "≤ 1.1×"),
        ("Box2D step busy / at rest vs bare Box2D",
         ratio("BM_EngineStep", "BM_BareBox2DStep") + " / " +
         ratio("BM_EngineStepAtRest", "BM_BareBox2DStepAtRest"),
         "≤ 1.2× / ≤ 1.5×"),
    ]
    print(f"side by side, medians of {REPS}, load {load:.0f} at the start")
    print("| figure | now | goal |\n|---|---|---|")
    for r in rows:
        print(f"| {r[0]} | {r[1]} | {r[2]} |")
    if "--all" in sys.argv:
        for k in sorted(m):
            print(f"{k}: cpu {m[k][0]:.1f} µs, wall {m[k][1]:.1f} µs")


main()
