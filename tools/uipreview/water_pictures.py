"""The water-sort game's pictures: bottle glass, liquid, guide arrows, the backgrounds and their
thumbnails, the wheel, the chest, coins and icons. Every picture is an SVG written here from the
tokens of docs/visual-style.md and the bottle shapes of water_geometry.py.
"""

import math

from water_geometry import (STYLES, circle, clip_band, ellipse, fill_attr, fmt, glass_back, glass_front, group,
                            line, path_d, poly, rrect, star, svg, wedge, bottle_with_liquid)

# Liquid colours of cfg/Color.txt (records 1 to 17), for thumbnails and the readability check.
LIQUIDS = ["#686FFC", "#EF7317", "#D20941", "#F3DD15", "#6AB26E", "#5806FF", "#CD9CBD", "#67EFFF", "#694A0D",
           "#BCE6A3", "#424681", "#B95E9D", "#968D88", "#356D6C", "#B2A0FE", "#980A49", "#D5D4CF"]

GOLD, GOLD_RIM, GOLD_LIGHT = "#FFC83D", "#E08A12", "#FFD965"
INK, LINE_C = "#2B3A67", "#C9D6EA"


# ---- liquid ----

WATER_W, WAVE_H = 500, 100


def water_fill():
    return svg(WATER_W, 60, [rrect(0, 0, WATER_W, 60, 0, "#FFFFFF")])


def water_wave(frame, frames=6):
    """A frame of the moving surface: the lower three fifths solid, a travelling wave above it.
    At the clip's full height (5/3 of a layer) the solid part fills the layer exactly."""
    solid = WAVE_H * 0.6
    phase = 2 * math.pi * frame / frames
    def wave(amp, base, k, shift):
        pts = [(x, base + amp * math.sin(2 * math.pi * x / k * 1.0 - phase + shift)) for x in range(0, WATER_W + 1, 10)]
        return pts + [(WATER_W, solid + 1), (0, solid + 1)]
    back = wave(5, WAVE_H - solid - 8, 125, 1.7)
    front = wave(4, WAVE_H - solid - 3, 100, 0)
    body = [poly(back, "#73FFFFFF"), poly(front, "#FFFFFF"), rrect(0, solid, WATER_W, WAVE_H - solid, 0, "#FFFFFF")]
    # A few drops above the surface, rising with the frames.
    for i, x in enumerate((120, 230, 310, 400)):
        y = WAVE_H - solid - 14 - ((frame * 3 + i * 5) % 16)
        body.append(circle(x + 6 * math.sin(phase + i), y, 3 + (i % 2), "#8CFFFFFF"))
    return svg(WATER_W, WAVE_H, body)


# ---- guide arrows ----

def arrow(w, h, face, shade):
    """A fat arrow pointing down, flat with its shade below and a white outline."""
    sw = w * 0.36
    head = h * 0.5
    def shape(dy):
        return [(w / 2 - sw / 2, 4 + dy), (w / 2 + sw / 2, 4 + dy), (w / 2 + sw / 2, h - head + dy), (w - 4, h - head + dy),
                (w / 2, h - 8 + dy), (4, h - head + dy), (w / 2 - sw / 2, h - head + dy)]
    out = [f'<path d="{path_d(shape(0))}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>',
           f'<path d="{path_d(shape(4))}" {fill_attr(shade)} stroke="{shade}" stroke-width="2" stroke-linejoin="round"/>',
           f'<path d="{path_d(shape(0))}" {fill_attr(face)} stroke="{face}" stroke-width="2" stroke-linejoin="round"/>',
           rrect(w / 2 - sw / 2 + 5, 9, sw * 0.28, h - head - 12, sw * 0.14, "#66FFFFFF")]
    return svg(w, h, out)


# ---- icons (white on a 96 canvas) ----

def icon(body):
    return svg(96, 96, body)


def ic_pause():
    return icon([rrect(26, 20, 16, 56, 7, "#FFFFFF"), rrect(54, 20, 16, 56, 7, "#FFFFFF")])


def ic_undo():
    return icon([f'<path d="M34 36 L58 36 C72 36 82 46 82 59 C82 72 72 80 58 80 L40 80" fill="none" stroke="#FFFFFF" '
                 'stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>',
                 f'<path d="M12 36 L38 14 L38 58 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'])


def ic_bulb():
    rays = []
    for a in (-60, -30, 0, 30, 60):
        t = math.radians(a - 90)
        rays.append(line([(48 + 33 * math.cos(t), 40 + 33 * math.sin(t)), (48 + 42 * math.cos(t), 40 + 42 * math.sin(t))],
                         "#FFFFFF", 6))
    return icon(rays + [circle(48, 42, 22, "#FFFFFF"), rrect(38, 58, 20, 12, 3, "#FFFFFF"),
                        rrect(40, 72, 16, 10, 4, "#FFFFFF")])


def ic_skip():
    return icon([f'<path d="M14 24 L44 48 L14 72 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>',
                 f'<path d="M44 24 L74 48 L44 72 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>',
                 rrect(74, 22, 10, 52, 5, "#FFFFFF")])


def ic_addbottle():
    return icon([f'<path d="M30 12 L30 66 C30 78 38 84 48 84 C58 84 66 78 66 66 L66 12" fill="#FFFFFF" fill-opacity="0.2" stroke="#FFFFFF" '
                 'stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>',
                 rrect(22, 8, 52, 9, 4.5, "#FFFFFF"),
                 f'<path d="M35 52 L61 52 L61 66 C61 74 56 79 48 79 C40 79 35 74 35 66 Z" fill="#FFFFFF"/>',
                 circle(70, 70, 19, "#FFFFFF"), line([(70, 60), (70, 80)], "#22A85E", 6), line([(60, 70), (80, 70)], "#22A85E", 6)])


def btn_round_add():
    return svg(96, 102, [circle(48, 54, 48, "#17834A"), circle(48, 48, 48, "#22A85E")])


def tip_bg(w, h):
    return svg(w, h, [rrect(0, 0, w, h, h / 2 - 1, "#E61B2A4E")])


# ---- coins, chest, stars, rays ----

def coin(cx, cy, r, tilt=1.0):
    """A gold coin seen from the front (tilt 1) or squashed (tilt < 1), with a star on its face."""
    ry = r * tilt
    return [ellipse(cx, cy + r * 0.12, r, ry, GOLD_RIM), ellipse(cx, cy, r, ry, GOLD),
            ellipse(cx, cy, r * 0.74, ry * 0.74, GOLD_LIGHT),
            f'<g transform="translate({fmt(cx)} {fmt(cy)}) scale(1 {tilt:.3f})">' + star(0, 0, r * 0.5, GOLD_RIM) + "</g>"]


def coin_stack(cx, bottom, r, n):
    out = []
    for i in range(n):
        y = bottom - i * r * 0.34
        out += [ellipse(cx, y + r * 0.1, r, r * 0.42, GOLD_RIM), ellipse(cx, y, r, r * 0.42, GOLD)]
    out += [ellipse(cx, bottom - (n - 1) * r * 0.34, r * 0.7, r * 0.28, GOLD_LIGHT)]
    return out


def coin_pile():
    w, h = 300, 220
    body = [ellipse(150, 206, 130, 12, "#24000000")]
    body += coin_stack(70, 190, 42, 4) + coin_stack(232, 192, 40, 5) + coin_stack(150, 196, 46, 3)
    body += coin(112, 92, 44) + coin(190, 80, 48) + coin(150, 128, 40)
    for x, y, r in ((40, 60, 8), (262, 40, 10), (250, 120, 6), (30, 140, 5)):
        body.append(star(x, y, r, "#FFFFFF", inner=0.35, points=4))
    return svg(w, h, body)


def rays(n=12):
    body = []
    for k in range(n):
        a0, a1 = 360 * k / n - 7, 360 * k / n + 7
        body.append(poly(wedge(300, 300, 30, 300, a0, a1, 6), "#FFFFFF"))
    return svg(600, 600, body)


def level_stars():
    w, h = 400, 190
    body = [star(200, 92, 84, GOLD_RIM, inner=0.5), star(200, 86, 84, GOLD, inner=0.5),
            star(200, 86, 56, GOLD_LIGHT, inner=0.5)]
    for cx, cy, r, rot in ((76, 124, 58, -108), (324, 124, 58, -72)):
        body += [star(cx, cy + 5, r, GOLD_RIM, inner=0.5, rot=rot), star(cx, cy, r, GOLD, inner=0.5, rot=rot),
                 star(cx, cy, r * 0.66, GOLD_LIGHT, inner=0.5, rot=rot)]
    for x, y, r in ((24, 40, 10), (376, 36, 12), (130, 14, 7), (286, 12, 8), (350, 178, 6)):
        body.append(star(x, y, r, "#FFFFFF", inner=0.3, points=4))
    return svg(w, h, body)


def chest(open_):
    w, h = 280, 240
    wood, wood_dark, band = "#E07B39", "#B85A22", GOLD
    body = [ellipse(140, 226, 122, 12, "#24000000"),
            rrect(24, 118, 232, 106, 18, wood_dark), rrect(24, 112, 232, 104, 18, wood),
            rrect(40, 130, 200, 10, 5, "#33FFFFFF"),
            rrect(56, 112, 26, 104, 4, band), rrect(198, 112, 26, 104, 4, band)]
    if open_:
        # The lid stands open behind; coins heap out of the box.
        body = [ellipse(140, 226, 122, 12, "#24000000"),
                f'<path d="M30 112 L44 34 C46 22 56 16 68 16 L212 16 C224 16 234 22 236 34 L250 112 Z" fill="{wood_dark}"/>',
                f'<path d="M46 104 L58 44 C60 36 66 32 74 32 L206 32 C214 32 220 36 222 44 L234 104 Z" fill="#8C4218"/>']
        body += coin(96, 96, 30, 0.5) + coin(142, 82, 34, 0.5) + coin(188, 98, 30, 0.5) + coin(120, 108, 28, 0.45)
        body += [rrect(24, 118, 232, 106, 18, wood_dark), rrect(24, 112, 232, 104, 18, wood),
                 rrect(40, 130, 200, 10, 5, "#33FFFFFF"),
                 rrect(56, 112, 26, 104, 4, band), rrect(198, 112, 26, 104, 4, band)]
        for x, y, r in ((40, 40, 10), (246, 58, 12), (140, 20, 9)):
            body.append(star(x, y, r, "#FFFFFF", inner=0.3, points=4))
    else:
        body += [f'<path d="M24 118 L24 78 C24 50 44 34 70 34 L210 34 C236 34 256 50 256 78 L256 118 Z" fill="{wood_dark}"/>',
                 f'<path d="M24 112 L24 74 C24 48 44 30 70 30 L210 30 C236 30 256 48 256 74 L256 112 Z" fill="{wood}"/>',
                 rrect(44, 46, 192, 10, 5, "#33FFFFFF"),
                 rrect(56, 30, 26, 84, 4, band), rrect(198, 30, 26, 84, 4, band),
                 rrect(116, 92, 48, 52, 10, GOLD_RIM), rrect(120, 90, 40, 48, 8, band),
                 circle(140, 110, 7, "#8C4218"), rrect(137, 112, 6, 14, 3, "#8C4218")]
        for x, y, r in ((30, 24, 9), (258, 30, 11)):
            body.append(star(x, y, r, "#FFFFFF", inner=0.3, points=4))
    return svg(w, h, body)


# ---- the bonus wheel ----

WHEEL_W, WHEEL_H = 600, 250
HUB = (300, 600)          # the pointer turns about this point, below the dial
R_IN, R_OUT = 420, 560
SECTORS = [(-25, -16.5), (-16.5, -5), (-5, 5.5), (5.5, 17), (17, 25)]
SECTOR_FACE = ["#3A7FE0", "#7A5AE0", "#FFB627", "#7A5AE0", "#3A7FE0"]
SECTOR_SHADE = ["#2A62B8", "#5B3FC4", "#D98E00", "#5B3FC4", "#2A62B8"]


def wheel_dial():
    """The bonus wheel's arc: five sectors between the pointer's angles, on a white band."""
    cx, cy = HUB
    body = [poly(wedge(cx, cy + 10, R_IN - 12, R_OUT + 12, -27, 27, 48), "#24000000"),
            poly(wedge(cx, cy, R_IN - 12, R_OUT + 12, -27, 27, 48), "#FFFFFF")]
    for k, (a0, a1) in enumerate(SECTORS):
        body.append(poly(wedge(cx, cy, R_IN, R_OUT, a0 + 0.35, a1 - 0.35, 16), SECTOR_SHADE[k]))
        body.append(poly(wedge(cx, cy, R_IN + 8, R_OUT, a0 + 0.35, a1 - 0.35, 16), SECTOR_FACE[k]))
        body.append(poly(wedge(cx, cy, R_OUT - 26, R_OUT - 10, a0 + 1.2, a1 - 1.2, 12), "#33FFFFFF"))
    return svg(WHEEL_W, WHEEL_H, body)


def wheel_highlight(k):
    cx, cy = HUB
    a0, a1 = SECTORS[k]
    return svg(WHEEL_W, WHEEL_H, [
        f'<path d="{path_d(wedge(cx, cy, R_IN, R_OUT, a0 + 0.35, a1 - 0.35, 16))}" fill="#FFFFFF" fill-opacity="0.45" '
        f'stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>'])


def wheel_pointer():
    """64 x 600 with the hub at its bottom centre: a marker over the arc and a needle across it."""
    w, h = 64, 600
    top, needle_end = h - 606, h - 404
    marker = [(10, 4), (54, 4), (32, 40)]
    return svg(w, h, [
        line([(32, 30), (32, needle_end)], "#FFFFFF", 12),
        line([(32, 30), (32, needle_end)], INK, 6),
        circle(32, needle_end, 9, INK, "#FFFFFF", 3),
        f'<path d="{path_d([(x, y + 4) for x, y in marker])}" fill="#1B2A4E" stroke="#1B2A4E" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="{path_d(marker)}" fill="{INK}" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>'])


# ---- backgrounds ----

BG_W, BG_H = 1200, 1760
CORE = (240, 160)          # where the 720 x 1280 screen sits in the picture


def _wave_band(y, amp, k, color, shift=0, bottom=1600):
    pts = [(x, y + amp * math.sin(2 * math.pi * (x + shift) / k)) for x in range(-240, 961, 20)]
    return poly(pts + [(960, bottom), (-240, bottom)], color)


def _hill(cx, top, rx, color, bottom=1600):
    return f'<path d="M{fmt(cx - rx)} {bottom} L{fmt(cx - rx)} {fmt(top + rx * 0.3)} Q{fmt(cx)} {fmt(top - rx * 0.3)} ' \
            f'{fmt(cx + rx)} {fmt(top + rx * 0.3)} L{fmt(cx + rx)} {bottom} Z" {fill_attr(color)}/>'


def _cloud(x, y, s, color):
    return [ellipse(x, y, 60 * s, 34 * s, color), ellipse(x + 50 * s, y - 18 * s, 46 * s, 40 * s, color),
            ellipse(x + 100 * s, y, 58 * s, 32 * s, color), rrect(x - 40 * s, y - 4 * s, 190 * s, 36 * s, 18 * s, color)]


def _sparkles(points, color):
    return [star(x, y, r, color, inner=0.32, points=4) for x, y, r in points]


def _bubbles(points, color):
    return [circle(x, y, r, "#00FFFFFF", color, 3) for x, y, r in points]


# Each background: the colour behind the bottles, and its shapes in screen coordinates.
BACKGROUNDS = {}


def background(name, base, title):
    def deco(fn):
        BACKGROUNDS[name] = dict(base=base, title=title, draw=fn)
        return fn
    return deco


@background("s_bj_1", "#3A94D4", "lagoon")
def _lagoon():
    return ([circle(80, 40, 300, "#12FFFFFF"), circle(650, 180, 200, "#0FFFFFFF"),
             poly([(120, -160), (260, -160), (40, 520), (-60, 520)], "#0DFFFFFF"),
             poly([(430, -160), (520, -160), (330, 440), (260, 440)], "#0AFFFFFF")]
            + _bubbles([(44, 560, 10), (70, 640, 6), (30, 720, 14), (676, 470, 12), (650, 560, 7), (690, 650, 9),
                        (58, 860, 8), (664, 820, 11)], "#4DFFFFFF")
            + [_wave_band(1040, 14, 360, "#3488CA"), _wave_band(1100, 12, 300, "#2F7FC0", 90),
               _wave_band(1170, 10, 260, "#2A73B2", 40), _wave_band(1230, 8, 220, "#2567A3", 150)]
            + _weed(90, 1236, 1.0) + _weed(130, 1246, 0.7) + _weed(610, 1250, 0.9)
            + [ellipse(560, 1262, 22, 9, "#2F86C8"), ellipse(594, 1266, 14, 6, "#2F86C8"), ellipse(170, 1262, 16, 7, "#2F86C8")])


def _weed(x, y, s):
    """A sprig of sea grass: three round strokes swaying up from the floor."""
    return [f'<path d="M{fmt(x)} {fmt(y)} C{fmt(x - 14 * s)} {fmt(y - 40 * s)} {fmt(x + 14 * s)} {fmt(y - 70 * s)} '
            f'{fmt(x - 4 * s)} {fmt(y - (110 - 30 * k) * s)}" fill="none" stroke="#2FA38C" stroke-width="{fmt(8 * s)}" '
            f'stroke-linecap="round" transform="rotate({-18 + 18 * k} {fmt(x)} {fmt(y)})"/>' for k in range(3)]


@background("s_bj_2", "#C4E0FA", "sky")
def _sky():
    return ([circle(590, 120, 120, "#40FFFFFF"), circle(590, 120, 74, "#FFF3C4")]
            + _cloud(40, 150, 1.0, "#F2FFFFFF") + _cloud(430, 300, 0.7, "#CCFFFFFF")
            + _cloud(-60, 420, 0.6, "#99FFFFFF")
            + [_hill(60, 1080, 400, "#B3D6F5"), _hill(680, 1110, 360, "#A9D0F2")]
            + _cloud(-80, 1150, 1.3, "#E6F2FF") + _cloud(360, 1180, 1.5, "#EEF6FF") + _cloud(120, 1230, 1.6, "#FFFFFF"))


@background("s_bj_3", "#34A9A3", "garden")
def _garden():
    leaves = []
    for x, y, a, s, c in ((-10, 40, 30, 1.2, "#2B938E"), (60, -10, 70, 1.0, "#4DBDB5"), (680, 60, 150, 1.2, "#2B938E"),
                          (720, 200, 200, 0.9, "#4DBDB5"), (-20, 250, -10, 0.8, "#4DBDB5")):
        leaf = f'M0 0 C40 -40 120 -40 160 0 C120 40 40 40 0 0 Z'
        leaves.append(f'<path d="{leaf}" {fill_attr(c)} transform="translate({x} {y}) rotate({a}) scale({s})"/>')
    return ([circle(360, 140, 260, "#0FFFFFFF")] + leaves
            + _sparkles([(110, 520, 8), (640, 600, 10), (60, 800, 6), (670, 880, 7)], "#59FFFFFF")
            + [_hill(-40, 1030, 360, "#2E9A94"), _hill(600, 1060, 380, "#2B928C"),
               _hill(200, 1120, 420, "#27877F"), _hill(760, 1170, 360, "#22796F"), _wave_band(1220, 6, 400, "#1E6E66")]
            + [circle(90, 1100, 10, "#FFD965"), circle(130, 1120, 7, "#FFFFFF"), circle(610, 1140, 9, "#FFD965")])


@background("s_bj_4", "#E08A6A", "sunset")
def _sunset():
    birds = []
    for x, y, s in ((120, 190, 1.0), (170, 230, 0.7), (520, 320, 0.8)):
        birds.append(line([(x - 14 * s, y - 6 * s), (x, y), (x + 14 * s, y - 6 * s)], "#80FFFFFF", 4))
    return ([circle(560, 170, 170, "#1FFFFFFF"), circle(560, 170, 110, "#F6C39B"), circle(560, 170, 80, "#F9D3AF")]
            + birds
            + [_wave_band(1030, 10, 420, "#D77F61"), _wave_band(1090, 8, 340, "#CC745A", 120),
               _wave_band(1160, 6, 300, "#BE6952", 60), _wave_band(1230, 5, 260, "#AE5D49", 30)])


@background("s_bj_5", "#6F5BB5", "dusk")
def _dusk():
    moon = [circle(656, 162, 34, "#F4EEFF"), circle(672, 150, 31, "#6F5BB5")]
    stars = _sparkles([(260, 80, 7), (380, 180, 5), (620, 110, 9), (520, 40, 5), (690, 300, 6), (40, 330, 6),
                       (330, 300, 4), (80, 600, 5), (660, 700, 6), (36, 880, 4)], "#D9FFFFFF")
    return ([circle(360, 60, 320, "#0DFFFFFF")] + moon + stars
            + [f'<path d="M-240 1600 L-240 1080 L40 950 L200 1060 L360 940 L560 1070 L720 980 L960 1090 L960 1600 Z" fill="#6250A6"/>',
               f'<path d="M-240 1600 L-240 1140 L120 1040 L300 1130 L520 1030 L760 1140 L960 1080 L960 1600 Z" fill="#54449A"/>',
               _wave_band(1210, 8, 300, "#47398C")])


@background("s_bj_6", "#D6A24E", "dunes")
def _dunes():
    return ([circle(610, 180, 120, "#1AFFFFFF"), circle(610, 180, 76, "#F2C46E"), circle(610, 180, 56, "#F6D48A")]
            + _sparkles([(600, 120, 8), (660, 380, 6), (48, 520, 6)], "#66FFFFFF")
            + [_hill(560, 1020, 420, "#CC9846"), _hill(40, 1070, 380, "#C28D3F"),
               _hill(420, 1140, 460, "#B5833A"), _wave_band(1220, 10, 380, "#A87733")]
            + [ellipse(140, 1240, 26, 7, "#8F6429"), ellipse(560, 1200, 18, 5, "#8F6429")])


@background("s_bj_wansh", "#F3F7FC", "light")
def _light():
    return ([circle(40, 60, 240, "#E9F0F9"), circle(690, 260, 160, "#EDF3FA"),
             _wave_band(1080, 10, 420, "#EAF1FA"), _wave_band(1160, 8, 320, "#E3ECF7", 80),
             _wave_band(1230, 6, 260, "#DCE7F4", 20)]
            + _sparkles([(120, 460, 7), (640, 540, 9), (60, 900, 6)], "#D5E2F2"))


def background_svg(name, view=None, extra=()):
    b = BACKGROUNDS[name]
    body = [f'<rect x="0" y="0" width="{BG_W}" height="{BG_H}" fill="{b["base"]}"/>']
    body += group(f"translate({CORE[0]} {CORE[1]})", b["draw"]() + list(extra))
    return svg(BG_W if not view else view[2], BG_H if not view else view[3], body, view=view)


# ---- theme pictures ----

SAMPLE = [["#D20941", "#F3DD15", "#686FFC", "#6AB26E"], ["#EF7317", "#B95E9D", "#67EFFF"],
          ["#5806FF", "#BCE6A3", "#F3DD15", "#D20941"], ["#6AB26E", "#EF7317"]]


def bottle_icon(k):
    """The style list's picture of style k: one bottle with liquid, for a light card."""
    s = STYLES[k]
    w, h = 140, 220
    scale = 190 / max(s.h, 1)
    x = (w - s.w * scale) / 2
    body = [ellipse(70, 210, 44, 7, "#1F000000")]
    body += bottle_with_liquid(s, SAMPLE[k % 3], 1, x, 6, scale)
    return svg(w, h, body)


def bottle_icon_soon():
    # A bottle still to come: a dashed outline with three dots.
    w, h = 140, 220
    return svg(w, h, [ellipse(70, 210, 44, 7, "#14000000"),
                      f'<path d="M48 22 L48 176 C48 194 58 204 70 204 C82 204 92 194 92 176 L92 22" fill="#2B3A67" fill-opacity="0.06" '
                      f'stroke="#97A3B8" stroke-width="4" stroke-dasharray="10 8" stroke-linecap="round"/>',
                      rrect(42, 12, 56, 10, 5, "#B5C0CF"),
                      circle(58, 120, 5, "#97A3B8"), circle(70, 120, 5, "#97A3B8"), circle(82, 120, 5, "#97A3B8")])


def bottle_theme(k):
    """The shop's picture of bottle style k: three bottles on a sky tile."""
    s = STYLES[k]
    w, h = 240, 160
    scale = 138 / s.h
    body = [rrect(0, 0, w, h, 0, "#D9EAFD"), circle(40, 24, 60, "#66FFFFFF"), rrect(0, 132, w, 28, 0, "#C9DDF5")]
    bw = s.w * scale
    for i, cols in enumerate(SAMPLE[:3]):
        x = 120 + (i - 1) * (bw + 22) - bw / 2
        body.append(ellipse(x + bw / 2, 148, bw * 0.6, 5, "#1F000000"))
        body += bottle_with_liquid(s, cols, 1, x, 10, scale)
    return svg(w, h, body)


def background_theme(name):
    """The shop's picture of a background: the lower part of the screen with three tubes on it."""
    b = BACKGROUNDS[name]
    tube = STYLES[0]
    page = 1 if name in ("s_bj_2", "s_bj_wansh") else 0
    scale = 0.9
    extra = []
    for i, cols in enumerate(SAMPLE[:3]):
        x = 360 + (i - 1) * 150 - tube.w * scale / 2
        extra += bottle_with_liquid(tube, cols, page, x, 760, scale)
    return background_svg(name, view=(CORE[0], CORE[1] + 720, 720, 480), extra=extra)


def lab(hexcolor):
    def lin(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    h = hexcolor.lstrip("#")[-6:]
    r, g, b = (lin(int(h[i:i + 2], 16)) for i in (0, 2, 4))
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = (lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116)
    fx, fy, fz = f(x), f(y), f(z)
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def nearest_liquid(base):
    """The liquid colour closest to a background's base colour, and their CIE76 distance."""
    b = lab(base)
    return min((math.dist(b, lab(c)), c) for c in LIQUIDS)
