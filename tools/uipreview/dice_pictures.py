"""Dice Master's pictures: the seven faces, the bomb and the two rockets, the mark badges, the desk
and its cells, the background and the icons. Every picture is an SVG written from the tokens of
docs/visual-style.md: flat shapes, a darker copy below instead of a shadow, no gradients.

The faces read by their pips first (the usual layouts 1 to 6, deep pips on a light tile), and
each value also has its own hue, so colour helps but never carries the value alone. The gem is
a faceted stone on a dark tile: the one dark piece, told apart at a glance.
"""

import math

from water_geometry import circle, fmt, group, line, path_d, poly, rrect, star, svg

WHITE = "#FFFFFF"
INK = "#2B3A67"
GOLD, GOLD_RIM, GOLD_LIGHT = "#FFC83D", "#E08A12", "#FFD965"
VIOLET, VIOLET_SHADE = "#7A5AE0", "#5B3FC4"

TILE = 112     # a die's picture; the desk's cells are 120 with a pitch of 128
FACE_R = 24    # corner radius of a die
DROP = 8       # the darker copy below the face

# Per face value: tile face, the darker copy under it, and the pips.
FACES = {
    1: ("#DDEEFF", "#3FA2F7", "#1D64AD"),
    2: ("#DDF7E8", "#2ED47A", "#137A43"),
    3: ("#FFF1CC", "#FFB627", "#9A5B00"),
    4: ("#FFE3D2", "#FF8A3D", "#B23C0A"),
    5: ("#FFDDE3", "#FF5D73", "#B8153A"),
    6: ("#E9E0FF", "#9B6BFF", "#4E2FB3"),
}

# The usual pip layouts on a 3 x 3 grid of positions (column, row).
PIPS = {
    1: [(1, 1)],
    2: [(2, 0), (0, 2)],
    3: [(2, 0), (1, 1), (0, 2)],
    4: [(0, 0), (2, 0), (0, 2), (2, 2)],
    5: [(0, 0), (2, 0), (1, 1), (0, 2), (2, 2)],
    6: [(0, 0), (2, 0), (0, 1), (2, 1), (0, 2), (2, 2)],
}


def tile(face, shade, body_h=TILE - DROP):
    return [rrect(0, DROP, TILE, body_h, FACE_R, shade), rrect(0, 0, TILE, body_h, FACE_R, face)]


def die_face(v):
    """Value v as pips: 1 gets one big pip, the others 12-unit pips on a 28-unit grid."""
    face, shade, pip = FACES[v]
    body = tile(face, shade)
    cx, cy = TILE / 2, (TILE - DROP) / 2
    # A light band across the top third, as on the buttons.
    body.append(rrect(12, 8, TILE - 24, 22, 11, "#59FFFFFF"))
    r = 17 if v == 1 else 11.5
    step = 28
    for (c, row) in PIPS[v]:
        x, y = cx + (c - 1) * step, cy + (row - 1) * step
        body.append(circle(x, y + 2, r, shade))
        body.append(circle(x, y, r, pip))
    return svg(TILE, TILE, body)


def gem_face():
    """The gem: a faceted stone on a dark navy tile with a gold rim and sparkles."""
    body = [rrect(0, DROP, TILE, TILE - DROP, FACE_R, "#141B3A"),
            rrect(0, 0, TILE, TILE - DROP, FACE_R, "#27316B"),
            rrect(3, 3, TILE - 6, TILE - DROP - 6, FACE_R - 3, "#00000000", stroke=GOLD, sw=5)]
    cx, top, mid, bot = 56, 20, 42, 88
    left, right = 22, 90
    crown_l, crown_r = 38, 74
    outline = [(crown_l, top), (crown_r, top), (right, mid), (cx, bot), (left, mid)]
    body.append(poly(outline, "#5FE3FF"))
    # Facets: the table on top, the crown's sides, the pavilion below in three shades.
    body.append(poly([(crown_l, top), (crown_r, top), (66, mid), (46, mid)], "#CFF7FF"))
    body.append(poly([(left, mid), (crown_l, top), (46, mid)], "#9CEEFF"))
    body.append(poly([(right, mid), (crown_r, top), (66, mid)], "#3CC4F0"))
    body.append(poly([(left, mid), (46, mid), (cx, bot)], "#2FB0E8"))
    body.append(poly([(46, mid), (66, mid), (cx, bot)], "#7AE8FF"))
    body.append(poly([(66, mid), (right, mid), (cx, bot)], "#1E8FD0"))
    body.append(line(outline, WHITE, 3, closed=True))
    body.append(star(28, 78, 7, WHITE, inner=0.3, points=4, rot=0))
    body.append(star(88, 22, 6, GOLD_LIGHT, inner=0.3, points=4, rot=0))
    return svg(TILE, TILE, body)


def bomb_face():
    body = tile("#FFE3D2", "#E8484A")
    body.append(circle(52, 60, 30, "#2B3A67"))
    body.append(circle(42, 50, 9, "#61709A"))
    body.append(rrect(58, 22, 18, 16, 4, "#61709A", ))
    body.append(line([(68, 24), (78, 14), (86, 16)], GOLD_RIM, 5))
    body.append(star(90, 14, 11, GOLD, inner=0.4, points=8, rot=0))
    body.append(circle(90, 14, 4, WHITE))
    return svg(TILE, TILE, body)


def rocket_face(vertical):
    """A rocket between two arrow heads along its row (horizontal) or its column (vertical)."""
    body = tile("#E2F1FF", "#3A7FE0")
    items = []
    # Drawn horizontally, turned for the column rocket.
    items.append(poly([(10, 52), (24, 40), (24, 64)], "#3A7FE0"))
    items.append(poly([(102, 52), (88, 40), (88, 64)], "#3A7FE0"))
    items.append(rrect(34, 40, 46, 24, 12, "#E8484A"))
    items.append(poly([(76, 40), (92, 52), (76, 64)], "#E8484A"))
    items.append(circle(62, 52, 6, WHITE))
    items.append(poly([(38, 40), (30, 30), (46, 40)], "#B8333A"))
    items.append(poly([(38, 64), (30, 74), (46, 64)], "#B8333A"))
    items.append(poly([(34, 46), (22, 52), (34, 58)], GOLD))
    if vertical:
        body += group("rotate(90 56 52)", items)
    else:
        body += items
    return svg(TILE, TILE, body)


# ---- marks: small badges at a die's top-right corner ----

def badge(color, shade, inner):
    return svg(44, 44, [circle(22, 24, 19, shade), circle(22, 22, 19, color), circle(22, 22, 19, "#00000000")] + inner)


def mark_chest():
    return badge("#FFB627", "#D98E00", [rrect(10, 16, 24, 16, 3, "#8A4B12"), rrect(10, 12, 24, 8, 3, "#B86A1E"),
                                        rrect(20, 18, 4, 6, 1, GOLD_LIGHT)])


def mark_star():
    return badge(GOLD, GOLD_RIM, [star(22, 23, 12, WHITE)])


def mark_lucky():
    leaves = [circle(22 + 6 * math.cos(a), 21 + 6 * math.sin(a), 6.5, WHITE)
              for a in (math.radians(d) for d in (-90, 0, 90, 180))]
    return badge("#2ED47A", "#17834A", leaves + [line([(22, 22), (27, 33)], WHITE, 3)])


def mark_revive():
    heart = "M22 33 C12 26 9 20 12 15 C15 10 21 11 22 16 C23 11 29 10 32 15 C35 20 32 26 22 33 Z"
    return badge("#FF5D73", "#B8153A", [f'<path d="{heart}" fill="#FFFFFF"/>'])


def mark_daily():
    return badge("#3A7FE0", "#2A62B8", [rrect(11, 13, 22, 20, 4, WHITE), rrect(11, 13, 22, 6, 3, "#E8484A"),
                                        rrect(15, 22, 5, 4, 1, "#3A7FE0"), rrect(24, 22, 5, 4, 1, "#3A7FE0")])


# ---- the desk, its cells and the background ----

def desk_board(w, h):
    return svg(w, h, [rrect(0, 12, w, h - 12, 40, VIOLET_SHADE), rrect(0, 0, w, h - 12, 40, VIOLET)])


def background():
    """The window's backdrop: lavender with soft bubbles and a few dice outlines at the edges."""
    w, h = 720, 1280
    body = [rrect(0, 0, w, h, 0, "#EFEAFF")]
    for (x, y, r, c) in [(80, 180, 90, "#80FFFFFF"), (660, 120, 120, "#E3DAFF"), (640, 1200, 150, "#E3DAFF"),
                         (40, 1100, 80, "#80FFFFFF"), (700, 700, 60, "#80FFFFFF"), (20, 560, 50, "#E3DAFF")]:
        body.append(circle(x, y, r, c))
    for (x, y, rot) in [(600, 260, 18), (40, 980, -14)]:
        body += group(f"rotate({rot} {x + 28} {y + 28})", [rrect(x, y, 56, 56, 14, "#00000000", stroke="#D3C6FF", sw=5),
                                                          circle(x + 16, y + 16, 5, "#D3C6FF"),
                                                          circle(x + 40, y + 40, 5, "#D3C6FF")])
    return svg(w, h, body)


# ---- icons (white on a 96 canvas) ----

def icon(body):
    return svg(96, 96, body)


def ic_rotate():
    """Two arrows turning clockwise around the slot: tap to rotate a pair."""
    def arc(a0, a1, r=30):
        pts = [(48 + r * math.cos(math.radians(a)), 48 + r * math.sin(math.radians(a)))
               for a in [a0 + (a1 - a0) * k / 16 for k in range(17)]]
        return pts
    a = arc(200, 320)
    b = arc(20, 140)
    def head(p, q):
        dx, dy = q[0] - p[0], q[1] - p[1]
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        tip = (q[0] + ux * 10, q[1] + uy * 10)
        return poly([tip, (q[0] - uy * 11, q[1] + ux * 11), (q[0] + uy * 11, q[1] - ux * 11)], WHITE)
    return icon([line(a, WHITE, 10), line(b, WHITE, 10), head(a[-2], a[-1]), head(b[-2], b[-1])])


def ic_shuffle():
    """Two dice swapping places: a new piece."""
    return icon([rrect(14, 16, 34, 34, 9, WHITE), rrect(48, 46, 34, 34, 9, WHITE),
                 circle(31, 33, 5, VIOLET), circle(58, 56, 4.5, VIOLET), circle(72, 70, 4.5, VIOLET),
                 line([(58, 20), (74, 20), (74, 34)], WHITE, 7), poly([(66, 32), (82, 32), (74, 42)], WHITE),
                 line([(38, 76), (22, 76), (22, 62)], WHITE, 7), poly([(14, 64), (30, 64), (22, 54)], WHITE)])


def ic_tool():
    """A magic wand with sparkles: the tool the collection bar earns."""
    return icon([line([(24, 74), (62, 36)], WHITE, 11), star(68, 30, 18, GOLD_LIGHT, inner=0.45),
                 star(30, 28, 8, WHITE, inner=0.35, points=4, rot=0), star(78, 70, 7, WHITE, inner=0.35, points=4, rot=0)])


def crown():
    return svg(64, 56, [poly([(6, 18), (20, 30), (32, 8), (44, 30), (58, 18), (52, 50), (12, 50)], GOLD_RIM),
                        poly([(6, 14), (20, 26), (32, 4), (44, 26), (58, 14), (52, 46), (12, 46)], GOLD),
                        circle(32, 34, 5, WHITE), circle(6, 14, 5, GOLD), circle(58, 14, 5, GOLD), circle(32, 4, 5, GOLD)])


def ring_glow(size=124):
    """The merge preview over a die: a bright ring the transition pulses."""
    return svg(size, size, [rrect(5, 5, size - 10, size - 10, 30, "#00000000", stroke=GOLD, sw=10),
                            rrect(12, 12, size - 24, size - 24, 24, "#4DFFFFFF"),
                            rrect(1, 1, size - 2, size - 2, 33, "#00000000", stroke=WHITE, sw=3)])


def arrow_down(w=72, h=92, face=GOLD, shade=GOLD_RIM):
    sw = w * 0.38
    head = h * 0.5
    def shape(dy):
        return [(w / 2 - sw / 2, 4 + dy), (w / 2 + sw / 2, 4 + dy), (w / 2 + sw / 2, h - head + dy), (w - 4, h - head + dy),
                (w / 2, h - 6 + dy), (4, h - head + dy), (w / 2 - sw / 2, h - head + dy)]
    return svg(w, h, [f'<path d="{path_d(shape(0))}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>',
                      poly(shape(4), shade), poly(shape(0), face)])


def confetti_burst():
    """Rays and stars behind the high score."""
    w = 560
    body = []
    for k in range(12):
        a0, a1 = math.radians(k * 30 - 5), math.radians(k * 30 + 5)
        body.append(poly([(w / 2, w / 2), (w / 2 + 280 * math.cos(a0), w / 2 + 280 * math.sin(a0)),
                          (w / 2 + 280 * math.cos(a1), w / 2 + 280 * math.sin(a1))], "#59FFD965"))
    return svg(w, w, body)


def countdown_ring(size=200):
    c = size / 2
    return svg(size, size, [circle(c, c + 6, c - 8, VIOLET_SHADE), circle(c, c, c - 8, VIOLET),
                            circle(c, c, c - 26, "#00000000", stroke="#80FFFFFF", sw=6)])


def super_die():
    """The die of the collection bar: a rainbow tile with a star, the promise of a tool."""
    body = [rrect(0, 6, 64, 58, 16, VIOLET_SHADE), rrect(0, 0, 64, 58, 16, VIOLET),
            rrect(4, 4, 56, 50, 13, "#00000000", stroke=GOLD, sw=4), star(32, 29, 17, GOLD_LIGHT, inner=0.45)]
    return svg(64, 64, body)
