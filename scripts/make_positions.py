#!/usr/bin/env python3
"""Writes the layer position files LevelPosition/<ID>_Position.json for every catalogue level.

Stands in for the in-game authoring mode until it exists: reads the catalogue, the word lists
and the layer template, splits each level's words into layers of at most 25 letters in word
order, and lays out TOTAL_SHUFFLE_GIRD_ONE_LEVEL boards per layer. Each word is a chain of
neighbouring template tiles that starts inside the first N tiles of the template (N = the
layer's letter count); no tile carries two letters of one board.

The file is four levels of {"private_ad":[...]} wrappers, each inner level stored as a JSON
string: file -> layers -> boards -> words -> cells.

Output is deterministic: boards are drawn from a generator seeded by level, layer and board.

Usage: scripts/make_positions.py [--assets DIR] [--template FILE] [--pins FILE] [--only ID,...]
  --pins: JSON {"<ID>/<layer>/<board>": {"<word>": [tile index, ...], ...}} fixing some boards
          (tests use it to lay words out next to each other on purpose).
"""
import argparse
import json
import os
import random
import sys

MAX_LETTERS_ON_LAYER = 25
TOTAL_SHUFFLE_GIRD_ONE_LEVEL = 10
MAX_ATTEMPTS = 20000

# The Unicode White_Space set; the game drops these from word lines.
WHITE_SPACE = set(map(chr, [0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2028,
                            0x2029, 0x202F, 0x205F, 0x3000] + list(range(0x2000, 0x200B))))


def compact(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(",", ":"))


def wrap(items):
    return compact({"private_ad": items})


def read_words(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    words = []
    for line in lines[1:]:
        if line == "":
            continue
        words.append("".join(ch for ch in line if ch not in WHITE_SPACE))
    return words


def split_layers(words):
    layers, current, count = [], [], 0
    for w in words:
        count += len(w)
        if count > MAX_LETTERS_ON_LAYER:
            layers.append(current)
            current, count = [], len(w)
        current.append(w)
    if count > 0:
        layers.append(current)
    return layers


class Template:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        self.tiles = data["tiles"]
        for i, t in enumerate(self.tiles):
            if t["index"] != i:
                raise SystemExit("%s: tile %d is listed at place %d" % (path, t["index"], i))

    def neighbours(self, i):
        return self.tiles[i]["neighbours"]


def place_word(template, word, taken, start_pool, rng):
    """A chain of free neighbouring tiles for `word`, or None. Prefers tiles near the centre."""
    n = len(word)
    starts = [i for i in start_pool if i not in taken]
    rng.shuffle(starts)

    def walk(path):
        if len(path) == n:
            return list(path)
        nbs = [t for t in template.neighbours(path[-1]) if t not in taken and t not in path]
        rng.shuffle(nbs)
        # Inner tiles first keeps boards compact; the shuffle above breaks ties differently per board.
        nbs.sort(key=lambda t: t >= len(start_pool))
        for t in nbs:
            path.append(t)
            found = walk(path)
            if found:
                return found
            path.pop()
        return None

    for s in starts[:8]:
        found = walk([s])
        if found:
            return found
    return None


def make_board(template, words, rng):
    total = sum(len(w) for w in words)
    start_pool = list(range(min(total, len(template.tiles))))
    for _ in range(MAX_ATTEMPTS):
        taken, paths = set(), []
        for w in words:
            path = place_word(template, w, taken, start_pool, rng)
            if path is None:
                break
            taken.update(path)
            paths.append(path)
        else:
            return paths
    raise SystemExit("cannot lay out words %s on the layer template" % words)


def board_text(template, words, paths):
    word_texts = []
    for w, path in zip(words, paths):
        cells = []
        for j, tile in enumerate(path):
            t = template.tiles[tile]
            cells.append({"x": t["x"], "y": t["y"], "letter": w[j], "keyWord": w, "letterPosition": tile})
        word_texts.append(wrap(cells))
    return wrap(word_texts)


def check_pinned(template, words, paths, key):
    seen = set()
    for w, path in zip(words, paths):
        if len(path) != len(w):
            raise SystemExit("pin %s: %s needs %d tiles" % (key, w, len(w)))
        for a, b in zip(path, path[1:]):
            if b not in template.neighbours(a):
                raise SystemExit("pin %s: tiles %d and %d of %s are not neighbours" % (key, a, b, w))
        if seen & set(path):
            raise SystemExit("pin %s: %s reuses a tile" % (key, w))
        seen.update(path)


def level_file(template, level_id, layers, pins):
    layer_texts = []
    for li, words in enumerate(layers):
        boards = []
        for b in range(TOTAL_SHUFFLE_GIRD_ONE_LEVEL):
            key = "%d/%d/%d" % (level_id, li, b)
            if key in pins:
                paths = [pins[key][w] for w in words]
                check_pinned(template, words, paths, key)
            else:
                paths = make_board(template, words, random.Random(key))
            boards.append(board_text(template, words, paths))
        layer_texts.append(wrap(boards))
    return wrap(layer_texts)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(root, "assets"))
    ap.add_argument("--template", default=os.path.join(root, "assets", "board", "layer_template.json"))
    ap.add_argument("--pins")
    ap.add_argument("--only", help="comma-separated level IDs")
    args = ap.parse_args()

    template = Template(args.template)
    pins = {}
    if args.pins:
        with open(args.pins, encoding="utf-8") as f:
            pins = json.load(f)
    with open(os.path.join(args.assets, "levels", "catalogue.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    only = set(int(s) for s in args.only.split(",")) if args.only else None

    out_dir = os.path.join(args.assets, "LevelPosition")
    os.makedirs(out_dir, exist_ok=True)
    for level in catalogue["levels"]:
        level_id = level["ID"]
        if only is not None and level_id not in only:
            continue
        words = read_words(os.path.join(args.assets, level["textAsset"] + ".txt"))
        layers = split_layers(words)
        for w in words:
            if len(w) > MAX_LETTERS_ON_LAYER:
                raise SystemExit("level %d: %s has more than %d letters" % (level_id, w, MAX_LETTERS_ON_LAYER))
        text = level_file(template, level_id, layers, pins)
        path = os.path.join(out_dir, "%d_Position.json" % level_id)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        print("%s: %d layer(s) %s" % (os.path.relpath(path, root), len(layers),
                                      " | ".join(" ".join(l) for l in layers)), file=sys.stderr)


if __name__ == "__main__":
    main()
