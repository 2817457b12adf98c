#!/usr/bin/env python3
"""Writes the tileable surface textures art/textures/{Fairway,Green,Terrain,Water,Wall}.svg.

They are scattered with hundreds of small hand-style marks (blades, grains, ripples, wood grain).
Every mark that crosses a tile edge is drawn again on the opposite edge, so the tiles repeat with
no seam. (librsvg's stitched noise leaves visible seams, which is why this is not a filter.)
Fixed seeds: running it again gives the same files. The SVGs are committed; run this only after
changing it:  python3 art/surfaces/make_surfaces.py
"""
import math
import os
import random

TILE = 256
OUTLINE = "#1f2a44"
HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = os.path.join(HERE, "..", "textures")


def wrapped(bbox, draw):
    """Calls draw(dx, dy) for every tile offset at which the mark's bbox shows inside the tile."""
    x0, y0, x1, y1 = bbox
    out = []
    for dx in (-TILE, 0, TILE):
        for dy in (-TILE, 0, TILE):
            if x1 + dx >= 0 and x0 + dx <= TILE and y1 + dy >= 0 and y0 + dy <= TILE:
                out.append(draw(dx, dy))
    return out


def dot(x, y, r, fill, opacity):
    return wrapped((x - r, y - r, x + r, y + r),
                   lambda dx, dy: f'<circle cx="{x + dx:.1f}" cy="{y + dy:.1f}" r="{r:.2f}" fill="{fill}" opacity="{opacity:.2f}"/>')


def ellipse(x, y, rx, ry, fill, opacity, angle=0.0):
    reach = max(rx, ry)
    return wrapped((x - reach, y - reach, x + reach, y + reach),
                   lambda dx, dy: f'<ellipse cx="{x + dx:.1f}" cy="{y + dy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" '
                                  f'transform="rotate({angle:.0f} {x + dx:.1f} {y + dy:.1f})" fill="{fill}" opacity="{opacity:.2f}"/>')


def stroke_path(points_d, bbox, colour, width, opacity):
    """points_d(dx, dy) returns the path data for the mark moved by (dx, dy)."""
    return wrapped(bbox, lambda dx, dy: f'<path d="{points_d(dx, dy)}" fill="none" stroke="{colour}" stroke-width="{width:.1f}" '
                                        f'stroke-linecap="round" stroke-linejoin="round" opacity="{opacity:.2f}"/>')


def blade(x, y, length, lean, colour, width, opacity):
    tx, ty = x + lean, y - length
    return stroke_path(lambda dx, dy: f"M {x + dx:.1f} {y + dy:.1f} Q {x + dx + lean * 0.2:.1f} {y + dy - length * 0.6:.1f} {tx + dx:.1f} {ty + dy:.1f}",
                       (min(x, tx) - 2, ty - 2, max(x, tx) + 2, y + 2), colour, width, opacity)


def svg(comment, body):
    lines = "\n  ".join(item for group in body for item in (group if isinstance(group, list) else [group]))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{TILE}" height="{TILE}" viewBox="0 0 {TILE} {TILE}">\n'
            f"  <!-- {comment} Written by art/surfaces/make_surfaces.py: edit that, not this. -->\n  {lines}\n</svg>\n")


def flatten(marks):
    return [m for group in marks for m in group]


def fairway():
    rnd = random.Random(1001)
    body = [f'<rect width="{TILE}" height="{TILE}" fill="#66c247"/>',
            '<rect x="0" width="64" height="256" fill="#74cf52"/>',
            '<rect x="128" width="64" height="256" fill="#74cf52"/>']
    clumps = [ellipse(rnd.uniform(0, TILE), rnd.uniform(0, TILE), rnd.uniform(10, 22), rnd.uniform(7, 14),
                      rnd.choice(["#4f9f36", "#8ee066"]), 0.16, rnd.uniform(0, 180)) for _ in range(46)]
    blades = [blade(rnd.uniform(0, TILE), rnd.uniform(0, TILE), rnd.uniform(5, 10), rnd.uniform(-3, 3),
                    *rnd.choice([("#3f8f2e", 1.8, 0.45), ("#9eea72", 1.6, 0.5), ("#55a83c", 2.0, 0.4)])) for _ in range(950)]
    return svg("Fairway, tiles seamlessly: four mown stripes and a scatter of grass blades.",
               body + flatten(clumps) + flatten(blades))


def green():
    rnd = random.Random(2002)
    body = [f'<rect width="{TILE}" height="{TILE}" fill="#8ddb66"/>',
            '<rect width="256" height="128" fill="#96e26f"/>']
    sheen = [ellipse(rnd.uniform(0, TILE), rnd.uniform(0, TILE), rnd.uniform(18, 34), rnd.uniform(10, 20),
                     rnd.choice(["#7bcc55", "#b2f08c"]), 0.18, rnd.uniform(0, 180)) for _ in range(28)]
    grain = [dot(rnd.uniform(0, TILE), rnd.uniform(0, TILE), rnd.uniform(0.7, 1.3),
                 *rnd.choice([("#5fae42", 0.45), ("#c4f7a2", 0.55), ("#72c250", 0.4)])) for _ in range(2600)]
    return svg("Putting green, tiles seamlessly: lighter and finer than the fairway, faint wide mowing bands.",
               body + flatten(sheen) + flatten(grain))


def terrain():
    rnd = random.Random(3003)
    body = [f'<rect width="{TILE}" height="{TILE}" fill="#f3d892"/>']
    drifts = [ellipse(rnd.uniform(0, TILE), rnd.uniform(0, TILE), rnd.uniform(22, 44), rnd.uniform(8, 16),
                      rnd.choice(["#e2bd6e", "#fff1c4"]), 0.4, rnd.uniform(-20, 20)) for _ in range(34)]
    grains = [dot(rnd.uniform(0, TILE), rnd.uniform(0, TILE), rnd.uniform(0.7, 1.6),
                  *rnd.choice([("#b98f4c", 0.55), ("#fff8e0", 0.75), ("#d6ac62", 0.6)])) for _ in range(2200)]
    pebbles = []
    for _ in range(14):
        x, y, r = rnd.uniform(0, TILE), rnd.uniform(0, TILE), rnd.uniform(2.5, 4.5)
        pebbles.append(wrapped((x - r - 1, y - r - 1, x + r + 1, y + r + 1),
                               lambda dx, dy, x=x, y=y, r=r: f'<ellipse cx="{x + dx:.1f}" cy="{y + dy:.1f}" rx="{r:.1f}" ry="{r * 0.75:.1f}" '
                                                             f'fill="#e8cf98" stroke="{OUTLINE}" stroke-width="1.2" stroke-opacity="0.45"/>'))
    return svg("Out-of-course ground: warm sand with drifts, grains and a few pebbles. Tiles seamlessly.",
               body + flatten(drifts) + flatten(grains) + flatten(pebbles))


def water():
    rnd = random.Random(4004)
    body = [f'<rect width="{TILE}" height="{TILE}" fill="#5aa7e0"/>']
    depths = [ellipse(rnd.uniform(0, TILE), rnd.uniform(0, TILE), rnd.uniform(24, 46), rnd.uniform(12, 24),
                      rnd.choice(["#4a95d2", "#70b8ea"]), 0.35, rnd.uniform(-15, 15)) for _ in range(26)]
    ripples = []
    for _ in range(70):
        x, y = rnd.uniform(0, TILE), rnd.uniform(0, TILE)
        w, h = rnd.uniform(10, 26), rnd.uniform(2.5, 5)
        d = lambda dx, dy, x=x, y=y, w=w, h=h: (f"M {x + dx:.1f} {y + dy:.1f} q {w / 4:.1f} {-h:.1f} {w / 2:.1f} 0 "
                                                f"t {w / 2:.1f} 0")
        ripples.append(stroke_path(d, (x - 2, y - h - 2, x + w + 2, y + h + 2), "#ffffff", rnd.uniform(1.8, 2.8), rnd.uniform(0.35, 0.6)))
    sparkles = [dot(rnd.uniform(0, TILE), rnd.uniform(0, TILE), rnd.uniform(1.2, 2.2), "#ffffff", 0.7) for _ in range(30)]
    return svg("Water, tiles seamlessly: a fairly neutral blue with soft light ripples, so scenery colours can tint it.",
               body + flatten(depths) + flatten(ripples) + flatten(sparkles))


def wall():
    rnd = random.Random(5005)
    plank_fills = ["#fbe7c0", "#f7e0b2", "#fbe7c0", "#f9e4ba"]
    body = [f'<rect y="{64 * i}" width="{TILE}" height="64" fill="{fill}"/>' for i, fill in enumerate(plank_fills)]
    grain = []
    for plank in range(4):
        top = 64 * plank
        for _ in range(11):
            y = top + rnd.uniform(10, 54)
            x = rnd.uniform(0, TILE)
            length = rnd.uniform(60, 150)
            bow = rnd.uniform(-3, 3)
            d = lambda dx, dy, x=x, y=y, length=length, bow=bow: (f"M {x + dx:.1f} {y + dy:.1f} q {length / 2:.1f} {bow:.1f} {length:.1f} 0")
            grain.append(stroke_path(d, (x - 2, y - 4, x + length + 2, y + 4), "#c49a66", rnd.uniform(1.0, 1.8), 0.45))
    knots = []
    for plank, x in ((0, 60), (1, 180), (2, 96), (3, 30)):
        y = 64 * plank + 34
        knots.append(ellipse(x, y, 7, 3.5, "#c49a66", 0.6))
        knots.append(ellipse(x, y, 3.5, 1.6, "#9a6e42", 0.7))
    structure = """<g fill="#ffffff" opacity="0.5">
    <rect y="3" width="256" height="6"/><rect y="67" width="256" height="6"/>
    <rect y="131" width="256" height="6"/><rect y="195" width="256" height="6"/>
  </g>
  <g fill="#b8865a" opacity="0.35">
    <rect y="54" width="256" height="8"/><rect y="118" width="256" height="8"/>
    <rect y="182" width="256" height="8"/><rect y="246" width="256" height="7"/>
  </g>
  <g fill="#1f2a44" opacity="0.75">
    <rect y="0" width="256" height="3"/><rect y="253" width="256" height="3"/>
    <rect y="62" width="256" height="5"/><rect y="126" width="256" height="5"/><rect y="190" width="256" height="5"/>
  </g>
  <g fill="#1f2a44" opacity="0.7">
    <rect x="150" y="3" width="5" height="59"/>
    <rect x="54" y="67" width="5" height="59"/>
    <rect x="198" y="131" width="5" height="59"/>
    <rect x="0" y="195" width="3" height="58"/><rect x="254" y="195" width="2" height="58"/>
    <rect x="104" y="195" width="5" height="58"/>
  </g>
  <g fill="#1f2a44" opacity="0.55">
    <circle cx="142" cy="32" r="3"/><circle cx="163" cy="32" r="3"/>
    <circle cx="46" cy="96" r="3"/><circle cx="67" cy="96" r="3"/>
    <circle cx="190" cy="160" r="3"/><circle cx="211" cy="160" r="3"/>
    <circle cx="96" cy="224" r="3"/><circle cx="117" cy="224" r="3"/>
  </g>"""
    return svg("Course border: painted wooden planks, light so a material colour can tint them. Tiles seamlessly:"
               " grooves sit on the tile edges, the split joint and the grain wrap.",
               body + flatten(grain) + flatten(knots) + [structure])


def main():
    for name, make in (("Fairway", fairway), ("Green", green), ("Terrain", terrain), ("Water", water), ("Wall", wall)):
        with open(os.path.join(TEXTURES, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(make())


if __name__ == "__main__":
    main()
