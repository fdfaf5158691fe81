#!/usr/bin/env python3
"""Self-test of check_layering: plants faults in temp trees and expects the
check to name them, and a clean tree to pass.

    python3 scripts/check_layering_test.py
"""

import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layering.sh")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        p = subprocess.run([SCRIPT, root], capture_output=True, text=True)
        return p.returncode, p.stdout + p.stderr


def inc(*headers):
    return "".join(f'#include "{h}"\n' for h in headers)


CASES = [
    # name, files, expected exit code, texts the output must hold
    ("clean tree passes",
     {"engine/core/A.h": "", "engine/render/B.cpp": inc("engine/core/A.h"),
      "engine/render/B_test.cpp": inc("engine/testing/H.h", "engine/render/B.h"),
      "engine/testing/H.h": inc("engine/core/A.h", "engine/render/B.h")},
     0, ["no cycles"]),
    ("two-folder cycle names both includes",
     {"engine/render/Sprite.cpp": inc("engine/assets/Resources.h"),
      "engine/assets/Catalog.h": inc("engine/render/TextureData.h")},
     1, ["folder cycle assets -> render -> assets",
         "engine/assets/Catalog.h:1 includes engine/render/TextureData.h",
         "engine/render/Sprite.cpp:1 includes engine/assets/Resources.h"]),
    ("three-folder cycle",
     {"engine/a/X.cpp": inc("engine/b/Y.h"), "engine/b/Y.h": inc("engine/c/Z.h"),
      "engine/c/Z.cpp": "\n" + inc("engine/a/X.h")},
     1, ["folder cycle a -> b -> c -> a", "engine/c/Z.cpp:2 includes engine/a/X.h"]),
    ("tests may include anything, but nothing may include the harness",
     {"engine/core/Engine.cpp": inc("engine/testing/Harness.h"),
      "engine/testing/Harness.cpp": inc("engine/core/Engine.h")},
     1, ["folder cycle core -> testing -> core"]),
    ("a folder's own testing helpers are harness too",
     {"engine/physics/World.cpp": inc("engine/physics/testing/Fixture.h"),
      "engine/physics/testing/Fixture.h": inc("engine/physics/World.h")},
     1, ["physics -> testing", "testing -> physics"]),
    ("game includes are refused",
     {"engine/ui/Button.cpp": inc("engine/core/Log.h", "game/shop/Shop.h")},
     1, ["must not include game code: engine/ui/Button.cpp:2 includes game/shop/Shop.h"]),
]


def main():
    failed = 0
    for name, files, code, texts in CASES:
        got, out = run(files)
        missing = [t for t in texts if t not in out]
        if got != code or missing:
            failed += 1
            print(f"FAIL {name}: exit {got} (wanted {code}), missing {missing}\n{out}")
    print(f"check_layering self-test: {len(CASES) - failed}/{len(CASES)} passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
