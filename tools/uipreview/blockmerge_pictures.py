"""Block Merge's pictures for package "WaterSort": the block and its merge trail, the launcher, the
board window's background, the tool icons ("dj_chuizi" the hammer, "dj_jiaohu" the swap), button
faces that carry the flash highlight, and small decorations. Flat SVG in the style of
docs/visual-style.md; every name but the two tool icons is prefixed "bm_".
"""

import math

WHITE = "#FFFFFF"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join(body) + "\n</svg>\n")


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{extra}/>'


def path(d, fill="none", stroke=None, width=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


# ---- the block ----

def box_face():
    """White, tinted by the block's colour in code."""
    return svg(120, 112, [rrect(0, 0, 120, 112, 24, WHITE)])


def box_shade():
    """The block's darker copy below its face: a grey the block's colour tints to its shade."""
    return svg(120, 112, [rrect(0, 0, 120, 112, 24, "#B3B3B3")])


def box_shine():
    """The light band across the top of a block's face, drawn untinted over it."""
    return svg(96, 26, [rrect(0, 0, 96, 26, 13, WHITE, ' fill-opacity="0.24"')])


def box_trail():
    """The stretched trail of a block being merged in: a capsule that fades towards its far end."""
    return svg(120, 219, [
        '<defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
        '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0.25"/></linearGradient></defs>',
        rrect(6, 0, 108, 219, 40, "url(#f)")])


def sparkle():
    return svg(64, 64, [path("M32 2 C35 24 40 29 62 32 C40 35 35 40 32 62 C29 40 24 35 2 32 C24 29 29 24 32 2 Z",
                             fill=WHITE)])


# ---- board window ----

def launcher():
    """The stand the shooter's block sits on: a rounded base with an arrow up the middle."""
    return svg(168, 70, [
        rrect(0, 22, 168, 48, 24, "#B02F5B"),
        rrect(0, 14, 168, 48, 24, "#DD3F74"),
        rrect(14, 20, 140, 12, 6, WHITE, ' fill-opacity="0.25"'),
        path("M84 2 L100 20 L68 20 Z", fill="#DD3F74"),
    ])


def ic_hammer():
    return svg(96, 96, [
        f'<g transform="rotate(-40 48 48)">',
        rrect(42, 34, 12, 54, 6, WHITE),
        rrect(18, 12, 60, 28, 9, WHITE),
        rrect(20, 14, 14, 24, 5, "#FFFFFF", ' fill-opacity="0.6"'),
        '</g>',
    ])


def ic_swap():
    return svg(96, 96, [
        path("M16 34 H72", stroke=WHITE, width=12),
        path("M60 16 L80 34 L60 52", stroke=WHITE, width=12),
        path("M80 64 H24", stroke=WHITE, width=12),
        path("M36 46 L16 64 L36 82", stroke=WHITE, width=12),
    ])


def ic_records():
    return svg(96, 96, [
        rrect(14, 14, 30, 30, 8, WHITE), rrect(52, 14, 30, 30, 8, WHITE, ' fill-opacity="0.75"'),
        rrect(14, 52, 30, 30, 8, WHITE, ' fill-opacity="0.75"'), rrect(52, 52, 30, 30, 8, WHITE),
    ])


def hand():
    """A pointing hand for "tap to start"."""
    return svg(120, 140, [
        path("M46 20 C46 10 62 10 62 20 L62 62 L86 58 C98 56 106 64 104 76 L98 112 C96 124 88 132 76 132 "
             "L54 132 C44 132 36 126 32 118 L14 84 C10 76 18 66 28 72 L46 84 Z",
             fill=WHITE, stroke="#2B3A67", width=6),
        path("M30 16 L22 8 M72 16 L80 8 M26 34 L14 34", stroke=WHITE, width=6),
    ])


def arrow_right():
    return svg(96, 64, [path("M8 32 H70", stroke="#DD3F74", width=14), path("M52 10 L80 32 L52 54", stroke="#DD3F74",
                                                                               width=14)])


def new_badge():
    """The burst behind "new best": a gold star rosette."""
    return svg(140, 140, [
        f'<polygon points="{star_points(70, 70, 68, 52, 12)}" fill="#FFC83D"/>',
        f'<polygon points="{star_points(70, 70, 54, 40, 12)}" fill="#FFD965"/>',
        f'<polygon points="{star_points(70, 70, 26, 11)}" fill="#E08A12"/>',
    ])


def face(w, h, color, shade):
    """A button face with its flat shadow and highlight band: the image that carries the flash."""
    return svg(w, h + 8, [rrect(0, 8, w, h, 30, shade), rrect(0, 0, w, h, 30, color),
                          rrect(16, 8, w - 32, round(h * 0.32), round(h * 0.16), WHITE, ' fill-opacity="0.16"')])


def all_pictures():
    return {
        "bm_box": box_face(),
        "bm_box_shade": box_shade(),
        "bm_box_shine": box_shine(),
        "bm_trail": box_trail(),
        "bm_sparkle": sparkle(),
        "bm_launcher": launcher(),
        "dj_chuizi": ic_hammer(),
        "dj_jiaohu": ic_swap(),
        "bm_ic_records": ic_records(),
        "bm_hand": hand(),
        "bm_arrow": arrow_right(),
        "bm_new": new_badge(),
        "bm_face_reward_440": face(440, 110, "#FFB627", "#D98E00"),
        "bm_face_reward_260": face(260, 100, "#FFB627", "#D98E00"),
        "bm_face_primary_300": face(300, 100, "#22A85E", "#17834A"),
        "bm_face_primary_440": face(440, 110, "#22A85E", "#17834A"),
    }
