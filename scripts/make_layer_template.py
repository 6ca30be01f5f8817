#!/usr/bin/env python3
"""Writes assets/board/layer_template.json: the tiles of one board layer.

Flat-topped hexagons stand in columns; odd columns sit half a row lower. A tile's neighbours
are straight above, straight below and the four diagonals. The tile list runs from the centre
outwards, ring by ring, so the first N tiles are always a compact patch: the position files
start every word inside the first N tiles (N = the layer's letter count) and may walk out
into the rings beyond.

Usage: scripts/make_layer_template.py [--rings R] [--out FILE]
"""
import argparse
import json
import math
import os

# Canvas pixels. A tile is a flat-topped hexagon of circumradius RADIUS.
RADIUS = 60.0
TILE_W = 2 * RADIUS
TILE_H = math.sqrt(3) * RADIUS
COL_STEP = 1.5 * RADIUS
ROW_STEP = TILE_H


def neighbours_of(x, y):
    """Grid neighbours in clockwise order from straight up (rows grow downwards)."""
    if x % 2 == 0:
        return [(x, y - 1), (x + 1, y - 1), (x + 1, y), (x, y + 1), (x - 1, y), (x - 1, y - 1)]
    return [(x, y - 1), (x + 1, y), (x + 1, y + 1), (x, y + 1), (x - 1, y + 1), (x - 1, y)]


def to_cube(x, y):
    q = x
    r = y - (x - (x & 1)) // 2
    return q, r, -q - r


def distance(a, b):
    aq, ar, as_ = to_cube(*a)
    bq, br, bs = to_cube(*b)
    return max(abs(aq - bq), abs(ar - br), abs(as_ - bs))


def centre_of(x, y):
    """Tile centre in canvas pixels relative to the grid origin, y up."""
    return x * COL_STEP, -(y * ROW_STEP + (ROW_STEP / 2 if x % 2 else 0.0))


def build(rings):
    centre = (rings if rings % 2 == 0 else rings + 1, rings)
    cells = []
    for x in range(centre[0] - rings, centre[0] + rings + 1):
        for y in range(centre[1] - rings - 1, centre[1] + rings + 2):
            if distance((x, y), centre) <= rings:
                cells.append((x, y))
    cx, cy = centre_of(*centre)

    def order_key(cell):
        px, py = centre_of(*cell)
        # Clockwise from straight up, so each ring starts above the centre.
        angle = math.atan2(px - cx, py - cy) % (2 * math.pi)
        return distance(cell, centre), round(angle, 6)

    cells.sort(key=order_key)
    index = {c: i for i, c in enumerate(cells)}

    xs = [centre_of(*c)[0] for c in cells]
    ys = [centre_of(*c)[1] for c in cells]
    width = max(xs) - min(xs) + TILE_W
    height = max(ys) - min(ys) + TILE_H
    mid_x = (max(xs) + min(xs)) / 2
    mid_y = (max(ys) + min(ys)) / 2

    tiles = []
    for i, (x, y) in enumerate(cells):
        px, py = centre_of(x, y)
        tiles.append({
            "index": i,
            "x": x,
            "y": y,
            "position": [round(px - mid_x, 3), round(py - mid_y, 3)],
            "neighbours": [index[n] for n in neighbours_of(x, y) if n in index],
        })
    return {
        "tileSize": [round(TILE_W, 3), round(TILE_H, 3)],
        "layerSize": [round(width, 3), round(height, 3)],
        "tiles": tiles,
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--rings", type=int, default=4, help="rings around the centre tile (4 gives 61 tiles)")
    ap.add_argument("--out", default=os.path.join(root, "assets", "board", "layer_template.json"))
    args = ap.parse_args()
    data = build(args.rings)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as f:
        # One tile per line keeps diffs of the template readable.
        f.write("{\n")
        f.write('  "tileSize": %s,\n' % json.dumps(data["tileSize"]))
        f.write('  "layerSize": %s,\n' % json.dumps(data["layerSize"]))
        f.write('  "tiles": [\n')
        lines = [("    " + json.dumps(t, separators=(", ", ": "))) for t in data["tiles"]]
        f.write(",\n".join(lines))
        f.write("\n  ]\n}\n")
    print("%s: %d tiles" % (args.out, len(data["tiles"])))


if __name__ == "__main__":
    main()
