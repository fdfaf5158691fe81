#!/usr/bin/env python3
"""Makes the knight platformer's 24 levels: content/StreamingAssets/mapN.tmx
(the tile-map editor's TMX: orthogonal, CSV layers, object groups: clouds and, in
a few levels, the knowledge quiz's chests and answer-plank zones) and
content/Platformer/KnightLevels.json (start, bounds, checkpoints, coins, the princess and the
level's objects of each); and the maps' tileset picture knight_tiles.png beside
them (the 165 tiles, drawn with rsvg-convert from content/Platformer/Tiles), so
the editor opens every map as it is written: its next-id counters above every
layer and object id, its tileset naming its image.

    scripts/make_knight_maps.py          # rewrites them all; the output is committed

Levels grow in length (40 to 270 columns) and in what they ask of the
player: wider gaps, higher steps, longer spikes, stacked boxes. Every
obstacle stays within the knight's reach (gaps of at most 3 cells, steps of
at most 2) with room to land after it, which the scripted run in
KnightMaps_test.cpp plays through.
"""

import json
import os
import random
import re
import subprocess

HEIGHT = 12
TILE = 64
KINDS = ["ground_top", "ground_fill", "wall", "brick", "plank", "box", "spikes", "slope_right",
         "slope_left", "metal", "grass", "flower", "bush", "cloud", "gate"]
THEMES = 11
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
TILESET_IMAGE = "knight_tiles.png"
# The game's light tints of each theme (game/sidegames/platformer/level/TileTemplates.cpp).
THEME_TINTS = [(1, 1, 1), (0.85, 0.93, 1), (1, 0.92, 0.75), (0.9, 0.9, 0.9), (0.85, 1, 0.85),
               (1, 0.85, 0.85), (0.95, 0.9, 1), (1, 1, 0.8), (0.8, 0.95, 0.95), (1, 0.9, 0.95),
               (0.92, 0.92, 0.8)]


def gid(kind, theme):
    return theme * len(KINDS) + KINDS.index(kind) + 1


class Level:
    def __init__(self, index):
        self.index = index
        self.rng = random.Random(1000 + index)
        self.width = 40 + 10 * index
        self.theme = index % THEMES
        self.ground = [[0] * self.width for _ in range(HEIGHT)]  # [y][x], y up
        self.decor = [[0] * self.width for _ in range(HEIGHT)]
        self.heights = [2] * self.width
        self.objects = []
        self.checkpoints = []
        self.busy = set()  # columns with an obstacle, kept free of decorations

    def put(self, layer, x, y, kind):
        if 0 <= x < self.width and 0 <= y < HEIGHT:
            layer[y][x] = gid(kind, self.theme)

    # ---- the terrain, left to right ----
    def build(self):
        i = self.index
        max_gap = 1 + (i >= 3) + (i >= 10)
        max_step = 1 + (i >= 6)
        max_spikes = 1 + (i >= 8)
        x, h = 8, 2
        self.heights[:x] = [h] * x
        features = ["gap", "step", "spikes", "box"]
        while x < self.width - 12:
            # A running jump carries the knight some six cells: keep that landing clear.
            flat = self.rng.randint(6, 9 - min(3, i // 6))
            self.heights[x:x + flat] = [h] * flat
            x += flat
            kind = self.rng.choice(features)
            if kind == "gap":
                w = self.rng.randint(1, max_gap)
                self.heights[x:x + w] = [0] * w
                self.busy.update(range(x - 1, x + w + 1))
                x += w
            elif kind == "step":
                up = self.rng.random() < 0.5 or h <= 2
                d = self.rng.randint(1, max_step)
                new = min(6, h + d) if up else max(2, h - d)
                if new == h + 1 and self.rng.random() < 0.5:
                    self.heights[x] = h
                    self.put(self.ground, x, h, "slope_right")
                    self.busy.add(x)
                    x += 1
                elif new == h - 1 and self.rng.random() < 0.5:
                    self.heights[x] = new
                    self.put(self.ground, x, new, "slope_left")
                    self.busy.add(x)
                    x += 1
                self.busy.update(range(x - 1, x + 1))
                h = new
            elif kind == "spikes":
                w = self.rng.randint(1, max_spikes)
                self.heights[x:x + w] = [h] * w
                for c in range(x, x + w):
                    self.put(self.ground, c, h, "spikes")
                self.busy.update(range(x - 1, x + w + 1))
                x += w
            else:
                stack = 1 + (i >= 10 and self.rng.random() < 0.5)
                self.heights[x] = h
                for y in range(h, h + stack):
                    self.put(self.ground, x, y, "box")
                self.busy.update(range(x - 1, x + 2))
                x += 1
            if x - (self.checkpoints[-1][0] if self.checkpoints else 0) > 50 and x < self.width - 14:
                self.heights[x:x + 3] = [h] * 3
                self.checkpoints.append((x + 1.5, h + 0.8))
                self.busy.update(range(x, x + 3))
                x += 3
        self.heights[x:] = [h] * (self.width - x)
        self.fill()
        self.finish(h)

    def fill(self):
        for x, h in enumerate(self.heights):
            for y in range(h):
                self.put(self.ground, x, y, "ground_top" if y == h - 1 else "ground_fill")

    def finish(self, h):
        self.put(self.decor, self.width - 4, h, "gate")
        self.busy.update(range(self.width - 5, self.width))

    # ---- what the eye gets ----
    def decorate(self):
        for x in range(1, self.width - 1):
            h = self.heights[x]
            if h == 0 or x in self.busy or self.ground[h][x] or self.rng.random() > 0.3:
                continue
            self.put(self.decor, x, h, self.rng.choice(["grass", "grass", "flower", "bush"]))
        # Clouds are free objects at pixel positions, as the editor places them.
        for n, x in enumerate(range(3, self.width, 9)):
            px = x * TILE + self.rng.choice([0, 16, 32, 48])
            py = self.rng.randint(1, 3) * TILE + self.rng.choice([0, 32])
            self.objects.append((n + 1, gid("cloud", self.theme), px, py))
        # A few planks to stand on, passed from below.
        for x in range(14, self.width - 14, 23):
            h = self.heights[x]
            if h and h + 3 < HEIGHT and all(self.heights[c] == h for c in range(x, x + 3)):
                for c in range(x, x + 3):
                    if not self.ground[h + 3][c]:
                        self.put(self.ground, c, h + 3, "plank")

    # ---- output ----
    def csv(self, layer):
        rows = [",".join(str(layer[HEIGHT - k][x]) for x in range(self.width))
                for k in range(1, HEIGHT + 1)]
        return ",\n".join(rows)

    def tmx(self, knowledge=()):
        """The map; `knowledge` (template, x, y) makes a fourth group after the clouds."""
        objects = "\n".join(
            f'  <object id="{n}" name="" gid="{g}" x="{px}" y="{py}" width="{TILE}" height="{TILE}"/>'
            for n, g, px, py in self.objects)
        first = len(self.objects) + 1
        rows = "\n".join(
            f'  <object id="{first + n}" name="{t.replace("/", "")}" type="{t}" x="{px}" y="{py}"/>'
            for n, (t, px, py) in enumerate(knowledge))
        group = f' <objectgroup id="4" name="Knowledge">\n{rows}\n </objectgroup>\n' if knowledge else ""
        next_layer = 5 if knowledge else 4
        next_object = first + len(knowledge)
        w = self.width
        image_w, image_h = TILE * len(KINDS), TILE * THEMES
        return f'''<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="{w}" height="{HEIGHT}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" nextlayerid="{next_layer}" nextobjectid="{next_object}">
 <tileset firstgid="1" name="knight_tiles" tilewidth="{TILE}" tileheight="{TILE}" tilecount="165" columns="{len(KINDS)}">
  <image source="{TILESET_IMAGE}" width="{image_w}" height="{image_h}"/>
 </tileset>
 <layer id="1" name="Ground" width="{w}" height="{HEIGHT}">
  <data encoding="csv">
{self.csv(self.ground)}
</data>
 </layer>
 <layer id="2" name="Decor" width="{w}" height="{HEIGHT}">
  <data encoding="csv">
{self.csv(self.decor)}
</data>
 </layer>
 <objectgroup id="3" name="Clouds">
{objects}
 </objectgroup>
{group}</map>
'''

    def entry(self):
        start = self.heights[2]
        cps = [[2.5, start + 0.8, 0]] + [[x, y, 0] for x, y in self.checkpoints]
        return {"map": f"map{self.index + 1}.tmx", "playerPos": [2.5, start + 0.75, 0],
                "levelBoundCenter": [self.width / 2, HEIGHT / 2 + 2, 0],
                "levelBoundExtends": [self.width / 2, HEIGHT / 2 + 2, 5],
                "checkpoints": cps, "coins": self.coins(),
                "princess": [self.width - 7 + 0.5, self.heights[-1] + 0.75, 0]}

    def coins(self):
        # A coin over every seventh column of flat ground, at the knight's
        # height, so the scripted run collects some on its way.
        out = []
        for x in range(6, self.width - 8, 7):
            h = self.heights[x]
            if h and h + 2 < HEIGHT and self.heights[x - 1] == h == self.heights[x + 1]:
                out.append([x + 0.5, h + 1.0, 0])
        return out


# ---- knowledge quiz objects: typed map objects the game builds by name ----
KNOWLEDGE_LEVELS = {1: "zone", 3: "chest", 4: "both", 8: "both", 13: "zone", 18: "chest"}
ZONE_COLUMNS = 8  # the zone's point, then three answer planks two cells up


def flat_stretch(level, start, width):
    """The first column from `start` with `width` flat columns of open ground, or None."""
    for x in range(start, level.width - width - 8):
        h = level.heights[x]
        cols = range(x - 1, x + width)
        if h and h + 5 < HEIGHT and all(level.heights[c] == h and
                                        not any(level.ground[y][c] for y in range(h, h + 5))
                                        for c in cols):
            return x
    return None


def knowledge_objects(level):
    kind = KNOWLEDGE_LEVELS.get(level.index)
    out = []
    x = 10
    for want in (["zone", "chest"] if kind == "both" else [kind] if kind else []):
        width = ZONE_COLUMNS if want == "zone" else 2
        at = flat_stretch(level, x, width)
        if at is None:
            continue
        template = "Knowledge/PlatformZone" if want == "zone" else "Knowledge/Chest"
        px = at * TILE + TILE // 2
        py = (HEIGHT - level.heights[at]) * TILE
        out.append((template, px, py))
        x = at + width + 20
    return out


def tileset_picture(path):
    """The 165 tiles as the editor shows them: a row per theme, a column per kind."""
    tiles = os.path.join(ROOT, "Platformer", "Tiles")
    parts = []
    for t, (r, g, b) in enumerate(THEME_TINTS):
        parts.append(f'<filter id="t{t}"><feColorMatrix type="matrix" values="{r} 0 0 0 0 '
                     f'0 {g} 0 0 0 0 0 {b} 0 0 0 0 0 1 0"/></filter>')
    for t in range(THEMES):
        for k, kind in enumerate(KINDS):
            with open(os.path.join(tiles, kind + ".svg")) as f:
                inner = re.sub(r"^<svg[^>]*>|</svg>\s*$", "", f.read().strip())
            parts.append(f'<svg x="{k * TILE}" y="{t * TILE}" width="{TILE}" height="{TILE}" '
                         f'viewBox="0 0 64 64"><g filter="url(#t{t})">{inner}</g></svg>')
    w, h = TILE * len(KINDS), TILE * THEMES
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">{"".join(parts)}</svg>'
    subprocess.run(["rsvg-convert", "-o", path], input=svg.encode(), check=True)


# ---- the level's objects (scene data beside the map) ----
# Enemies, wooden boxes and TNT stand on flat ground, crumbling blocks and
# moving platforms float as one-way steps above it, and from level 11 a
# switch before a gap drops a bridge over it. None stands in the knight's
# way: the scripted run passes them all.
OBJECT_KEYS = ["enemies", "woodBoxes", "tnt", "crumbleBlocks", "movingPlatforms", "switches",
               "bridges"]
PLATFORM_TRAVEL = 11  # cells a moving platform covers before it turns


def place_level_objects(level):
    i = level.index
    rng = random.Random(5000 + i)
    out = {k: [] for k in OBJECT_KEYS}
    taken = set(level.busy)
    for template, px, _ in knowledge_objects(level):  # the quiz's chests and zones keep their room
        at = px // TILE
        taken.update(range(at - 1, at + (ZONE_COLUMNS if template.endswith("Zone") else 2) + 1))
    w, hs = level.width, level.heights

    def clear(x0, x1):
        h = hs[x0]
        return all(10 <= c < w - 12 and hs[c] == h and c not in taken for c in range(x0, x1))

    def sky(x, h):
        return h + 3 < HEIGHT and not level.ground[h + 3][x] and not level.ground[h + 2][x]

    def spot(need=1, high=False):
        for x in rng.sample(range(11, max(12, w - 13)), max(1, w - 24)):
            if clear(x - 1, x + need + 1) and (high and sky(x, hs[x]) or
                                               not high and not level.decor[hs[x]][x]):
                taken.update(range(x - 1, x + need + 1))
                return x
        return None

    def stand(key, count):
        for _ in range(count):
            x = spot()
            if x is not None:
                out[key].append([x + 0.5, hs[x] + 0.45, 0])

    stand("woodBoxes", 1 + i // 6)
    if i >= 1:
        stand("enemies", 1 + i // 4)
    if i >= 4:
        stand("tnt", 1 + i // 10)
    if i >= 6:
        for _ in range(1 + i // 12):
            x = spot(high=True)
            if x is not None:
                out["crumbleBlocks"].append([x + 0.5, hs[x] + 2.4, 0])
    if i >= 8:
        place_platform(level, out, taken)
    if i >= 10:
        place_switch(level, out, taken)
    return out


def place_platform(level, out, taken):
    # Its top is above a jump from the ground below it (steps there only go
    # down), so the knight never lands on it by chance; a plank reaches it.
    hs = level.heights
    placed = taken - level.busy  # the other objects; gaps, steps and boxes below are fine
    for x in range(12, level.width - PLATFORM_TRAVEL - 16):
        h = hs[x]
        span = range(x - 2, x + PLATFORM_TRAVEL + 4)
        if h and all(hs[c] <= h and c not in placed and not level.ground[h + 2][c]
                     and not level.ground[h + 3][c] for c in span):
            out["movingPlatforms"].append([x + 1.5, h + 2.4, 0])
            taken.update(span)
            return


def place_switch(level, out, taken):
    # The first gap of two cells or more with flat ground for the switch before it.
    hs = level.heights
    for g in range(14, level.width - 14):
        if hs[g] or not hs[g - 1] or hs[g + 1]:
            continue
        width = next(k for k in range(1, 4) if hs[g + k])
        h = hs[g - 1]
        if all(hs[c] == h and (c == g - 1 or c not in taken) for c in range(g - 4, g)):
            out["switches"].append([g - 3 + 0.5, h + 0.45, 0])
            out["bridges"].append({"at": [g, h, 0], "length": width + 0.5})
            taken.update(range(g - 4, g - 2))
            return


def main():
    entries = []
    for i in range(24):
        level = Level(i)
        level.build()
        level.decorate()
        with open(os.path.join(ROOT, "StreamingAssets", f"map{i + 1}.tmx"), "w") as f:
            f.write(level.tmx(knowledge_objects(level)))
        entry = level.entry()
        entry.update(place_level_objects(level))
        entries.append(entry)
    with open(os.path.join(ROOT, "Platformer", "KnightLevels.json"), "w") as f:
        json.dump({"levels": entries}, f, indent=1)
        f.write("\n")
    tileset_picture(os.path.join(ROOT, "StreamingAssets", TILESET_IMAGE))


if __name__ == "__main__":
    main()
