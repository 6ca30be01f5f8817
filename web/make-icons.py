#!/usr/bin/env python3
"""Writes the page's icons from the game's own art: a letter tile on the background's colours."""
import re
import subprocess
import sys
from pathlib import Path

art, out = Path(sys.argv[1]), Path(sys.argv[2])
tile = (art / "hex_tile_normal.svg").read_text()
inner = re.sub(r"^.*?<svg[^>]*>", "", tile, count=1, flags=re.S).rsplit("</svg>", 1)[0]


def icon(size, maskable):
    # A maskable icon keeps its picture inside the middle 80 % that every mask shows.
    scale = 0.62 if maskable else 0.8
    w, h = 200 * scale * size / 200, 174 * scale * size / 200
    radius = 0 if maskable else size * 0.18
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
  <defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#3B1745"/><stop offset="0.5" stop-color="#6E2650"/><stop offset="1" stop-color="#B4464A"/>
  </linearGradient></defs>
  <rect width="{size}" height="{size}" rx="{radius}" fill="url(#bg)"/>
  <svg x="{(size - w) / 2}" y="{(size - h) / 2}" width="{w}" height="{h}" viewBox="0 0 200 174">{inner}</svg>
  <text x="{size / 2}" y="{size / 2 + h * 0.2}" text-anchor="middle" font-family="Quicksand" font-weight="bold"
        font-size="{h * 0.62}" fill="#7A3A1E">V</text>
</svg>"""


for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                             ("icon-maskable-512.png", 512, True)):
    svg = out / (name + ".svg")
    svg.write_text(icon(size, maskable))
    subprocess.run(["rsvg-convert", "-o", str(out / name), str(svg)], check=True)
    svg.unlink()
