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
    ("game folders in order pass, tests and registration may include any",
     {"engine/core/A.h": "", "game/frame/store/Store.h": inc("engine/core/A.h"),
      "game/net/Sync.cpp": inc("game/frame/store/Store.h"),
      "game/runner/run/Manage.cpp": inc("game/shop/Shop.h", "game/runner/player/P.h"),
      "game/shop/Shop.h": inc("game/frame/store/Store.h"),
      "game/maps/Hub.cpp": inc("game/runner/run/Manage.h", "game/net/Sync.h"),
      "game/GameRegistration.cpp": inc("game/maps/Hub.h", "game/frame/store/Store.h"),
      "game/testing/Road.h": inc("game/maps/Hub.h"),
      "game/maps/Hub_test.cpp": inc("game/testing/Road.h", "game/maps/Hub.h")},
     0, ["no cycles"]),
    ("a back arrow from the frame is named with its include",
     {"game/frame/privacy/Dialog.cpp": "\n" + inc("game/maps/MainScene.h"),
      "game/maps/MainScene.cpp": inc("game/frame/privacy/Dialog.h")},
     1, ["frame must not include maps (above it in the order): "
         "game/frame/privacy/Dialog.cpp:2 includes game/maps/MainScene.h",
         "folder cycle frame -> maps -> frame"]),
    ("folders of one level do not include each other",
     {"game/shop/Shop.cpp": inc("game/sidegames/restaurant/Pay.h")},
     1, ["shop must not include sidegames (beside it in the order)"]),
    ("game code does not include test helpers, nor the game's own registration",
     {"game/runner/run/Manage.cpp": inc("game/runner/run/testing/Level.h"),
      "game/maps/Hub.cpp": inc("game/GameRegistration.h")},
     1, ["game code must not include test code: game/runner/run/Manage.cpp:1",
         "maps must not include registration"]),
    ("a folder outside the written order is refused",
     {"game/casino/Slots.cpp": inc("game/frame/Log.h")},
     1, ["game/casino/ is not in the written order"]),
    ("four units of one side game in a loop are refused, each named, with the includes",
     {"game/sidegames/cafe/Plate.cpp": inc("game/sidegames/cafe/Bin.h"),
      "game/sidegames/cafe/Bin.h": inc("game/sidegames/cafe/round/Round.h"),
      "game/sidegames/cafe/round/Round.cpp": "\n" + inc("game/sidegames/cafe/Mover.h"),
      "game/sidegames/cafe/Mover.cpp": inc("game/sidegames/cafe/Plate.h")},
     1, ["4 units of game/sidegames/cafe/ include each other in a loop (at most 3 may): "
         "Bin, Mover, Plate, round/Round",
         "for example Bin -> round/Round -> Mover -> Plate -> Bin",
         "game/sidegames/cafe/round/Round.cpp:2 includes game/sidegames/cafe/Mover.h"]),
    ("three units in a loop, a class and its helper, loops across folders and tests pass",
     {"game/runner/run/Manage.cpp": inc("game/runner/run/Pause.h"),
      "game/runner/run/Pause.cpp": inc("game/runner/level/Factory.h"),
      "game/runner/level/Factory.cpp": inc("game/runner/run/Manage.h"),
      "game/sidegames/cafe/Plate.h": inc("game/sidegames/cafe/PlateHelper.h"),
      "game/sidegames/cafe/PlateHelper.cpp": inc("game/sidegames/cafe/Plate.h"),
      "game/sidegames/cafe/Bin.cpp": inc("game/sidegames/kiosk/Till.h"),
      "game/sidegames/kiosk/Till.cpp": inc("game/sidegames/kiosk/Tray.h"),
      "game/sidegames/kiosk/Tray.cpp": inc("game/sidegames/cafe/Bin.h"),
      "game/runner/run/Manage_test.cpp": inc("game/runner/level/Factory.h", "game/runner/run/Pause.h"),
      "game/runner/level/Factory_test.cpp": inc("game/runner/run/Manage.h")},
     0, ["no loop of more than 3 units inside a game folder"]),
    ("only the engine includes its internals",
     {"engine/core/Scene.cpp": inc("engine/core/internal/SceneState.h"),
      "game/maps/Hub.cpp": inc("engine/core/internal/SceneState.h"),
      "app/main.cpp": "\n\n" + inc("engine/core/internal/EngineInternals.h")},
     1, ["only the engine may include its internals: game/maps/Hub.cpp:1",
         "app/main.cpp:3 includes engine/core/internal/EngineInternals.h"]),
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
