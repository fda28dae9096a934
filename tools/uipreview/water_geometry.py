"""Shapes of the six bottle styles and the SVG helpers the water-sort pictures are drawn with.

Each style is a closed outline (the centre line of the glass stroke) given as vertices with a
corner radius each, symmetric about the middle of the picture. From it come the glass pictures,
the convex mask of the liquid (the outline moved inwards past the stroke, cut below the neck),
the points the playfield reads ("_Top", "_BottomPoint", "_EndPoint1", "_EndPoint2") and the
thumbnails of the theme lists, so that all of them agree with one another.
"""

import math

# ---- polygons ----


def _offset_line(a, b, d):
    """Line a-b moved by d to the left of its direction (inwards for clockwise outlines in y-down units)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1.0
    # In y-down coordinates a clockwise outline has its inside on the right of each edge.
    nx, ny = -dy / n, dx / n
    return (a[0] + nx * d, a[1] + ny * d), (b[0] + nx * d, b[1] + ny * d)


def _intersect(p1, p2, p3, p4):
    x1, y1 = p1
    x2, y2 = p2
    x3, y3 = p3
    x4, y4 = p4
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    if abs(den) < 1e-9:
        return p2
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))


def offset(vertices, d):
    """Moves every edge of a clockwise polygon inwards by d; vertices keep their radius minus d."""
    n = len(vertices)
    pts = [(v[0], v[1]) for v in vertices]
    out = []
    for i in range(n):
        a0, a1 = _offset_line(pts[i - 1], pts[i], d)
        b0, b1 = _offset_line(pts[i], pts[(i + 1) % n], d)
        x, y = _intersect(a0, a1, b0, b1)
        r = vertices[i][2] if len(vertices[i]) > 2 else 0
        out.append((x, y, max(0.0, r - d) if r > 0 else 0))
    return out


def rounded(vertices, steps=10):
    """Replaces each vertex that has a radius by an arc tangent to its two edges."""
    n = len(vertices)
    out = []
    for i in range(n):
        x, y = vertices[i][0], vertices[i][1]
        r = vertices[i][2] if len(vertices[i]) > 2 else 0
        if r <= 0:
            out.append((x, y))
            continue
        px, py = vertices[i - 1][0], vertices[i - 1][1]
        qx, qy = vertices[(i + 1) % n][0], vertices[(i + 1) % n][1]
        u = (px - x, py - y)
        w = (qx - x, qy - y)
        lu, lw = math.hypot(*u), math.hypot(*w)
        u = (u[0] / lu, u[1] / lu)
        w = (w[0] / lw, w[1] / lw)
        cos = max(-1.0, min(1.0, u[0] * w[0] + u[1] * w[1]))
        angle = math.acos(cos)
        if angle < 1e-3 or abs(angle - math.pi) < 1e-3:
            out.append((x, y))
            continue
        t = r / math.tan(angle / 2)
        t = min(t, lu * 0.5, lw * 0.5)
        r = t * math.tan(angle / 2)
        a = (x + u[0] * t, y + u[1] * t)
        b = (x + w[0] * t, y + w[1] * t)
        bis = (u[0] + w[0], u[1] + w[1])
        lb = math.hypot(*bis)
        h = r / math.sin(angle / 2)
        c = (x + bis[0] / lb * h, y + bis[1] / lb * h)
        a0 = math.atan2(a[1] - c[1], a[0] - c[0])
        a1 = math.atan2(b[1] - c[1], b[0] - c[0])
        da = a1 - a0
        while da > math.pi:
            da -= 2 * math.pi
        while da < -math.pi:
            da += 2 * math.pi
        for k in range(steps + 1):
            ang = a0 + da * k / steps
            out.append((c[0] + r * math.cos(ang), c[1] + r * math.sin(ang)))
    return out


def clip_below(points, y0):
    """The part of a closed polygon at y >= y0 (one half-plane step of Sutherland-Hodgman)."""
    out = []
    n = len(points)
    for i in range(n):
        p, q = points[i], points[(i + 1) % n]
        pin, qin = p[1] >= y0, q[1] >= y0
        if pin:
            out.append(p)
        if pin != qin:
            t = (y0 - p[1]) / (q[1] - p[1])
            out.append((p[0] + (q[0] - p[0]) * t, y0))
    return out


def clip_band(points, y0, y1):
    """The part of a closed polygon between y0 and y1."""
    part = clip_below(points, y0)
    flipped = clip_below([(x, -y) for x, y in part], -y1)
    return [(x, -y) for x, y in flipped]


def hull(points):
    """Convex hull, clockwise on screen (y down), without collinear points."""
    pts = sorted(set((round(x, 2), round(y, 2)) for x, y in points))
    if len(pts) <= 2:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def is_convex(points, tol=1e-6):
    n = len(points)
    sign = 0
    for i in range(n):
        a, b, c = points[i], points[(i + 1) % n], points[(i + 2) % n]
        z = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
        if abs(z) <= tol:
            continue
        s = 1 if z > 0 else -1
        if sign and s != sign:
            return False
        sign = s
    return True


def simplify(points, keep=0.35):
    """Drops vertices closer than `keep` units to the line of their neighbours (fewer mask edges)."""
    pts = list(points)
    changed = True
    while changed and len(pts) > 8:
        changed = False
        for i in range(len(pts)):
            a, b, c = pts[i - 1], pts[i], pts[(i + 1) % len(pts)]
            ab = math.hypot(c[0] - a[0], c[1] - a[1]) or 1
            dist = abs((c[0] - a[0]) * (a[1] - b[1]) - (a[0] - b[0]) * (c[1] - a[1])) / ab
            if dist < keep:
                del pts[i]
                changed = True
                break
    return pts


def ellipse_points(cx, cy, rx, ry, a0, a1, steps):
    """Points of an ellipse from angle a0 to a1 in degrees (0 = right, 90 = down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / steps))) for k in range(steps + 1)]


# ---- the six styles ----

STROKE = 5.0          # width of the glass line
MASK_INSET = 3.0      # the liquid ends this far inside the centre of the glass line


class Style:
    """One bottle style: its outline, lip, neck and the points the playfield reads."""

    def __init__(self, index, name, w, h, outline, lip, mask_top, top, bottom=None, deco=(), pour=None):
        self.index, self.name, self.w, self.h = index, name, w, h
        self.outline = outline          # clockwise vertices (x, y, radius); the first edge closes the mouth
        self.lip = lip                  # (x, y, w, h, r) of the rim
        self.mask_top = mask_top        # the liquid never shows above this line (necks are not convex)
        self.top = top                  # "_Top".y
        self.deco = deco
        inner = self.inner(MASK_INSET)
        self.bottom = bottom if bottom is not None else round(max(y for _, y in inner) - 0.5)
        self.pour = pour

    def inner(self, d):
        return rounded(offset(self.outline, d))

    def mask(self):
        pts = clip_below(self.inner(MASK_INSET), self.mask_top)
        pts = [(x, min(y, self.bottom)) for x, y in pts]
        h = hull(pts)
        assert is_convex(h), self.name
        return [[round(x, 1), round(y, 1)] for x, y in simplify(h)]

    def layer_height(self):
        return int((self.bottom - self.top) * 0.25)

    @property
    def cx(self):
        return self.w / 2

    def lip_points(self):
        x, y, w, h, _ = self.lip
        return (x + 1, y + h / 2), (x + w - 1, y + h / 2)

    def stroke_path(self):
        """The glass line without the mouth: from the top of the left wall round to the right wall."""
        pts = rounded(self.outline)
        # The outline starts with the top-left vertex of the mouth and runs clockwise; the
        # first edge (left to right across the mouth) is left open.
        return pts[1:] + pts[:1]


def _tube():
    # A test tube: straight walls, a round bottom and a flared rim over the full width.
    return Style(0, "tube", 86, 316,
                 [(8, 10, 0), (78, 10, 0), (78, 312, 35), (8, 312, 35)],
                 lip=(1, 2, 84, 13, 6.5), mask_top=15, top=65)


def _cone():
    # A conical flask: a narrow neck widening into a cone with a flat, rounded base.
    return Style(1, "cone", 98, 316,
                 [(30, 12, 0), (68, 12, 0), (68, 84, 14), (94, 311, 20), (4, 311, 20), (30, 84, 14)],
                 lip=(22, 1, 54, 13, 6), mask_top=94, top=101, deco=("ticks",))


def _jar():
    # A square jar: a wide mouth, straight walls with two facets and a thick base.
    return Style(2, "jar", 108, 321,
                 [(7, 12, 0), (101, 12, 0), (101, 318, 22), (7, 318, 22)],
                 lip=(2, 1, 104, 15, 7.5), mask_top=16, top=62, bottom=300, deco=("facets", "base", "collar"))


def _potion():
    # A faceted potion bottle: a long neck over an eight-sided body.
    return Style(3, "potion", 96, 328,
                 [(35, 12, 0), (61, 12, 0), (61, 94, 4), (92, 138, 8), (92, 290, 8), (70, 325, 8),
                  (26, 325, 8), (4, 290, 8), (4, 138, 8), (35, 94, 4)],
                 lip=(29, 1, 38, 13, 6), mask_top=104, top=118, deco=("gems",))


def _shoulder():
    # A round-shouldered bottle: a neck, shoulders curving out to straight walls, round base corners.
    right = [(63 + 31 * math.sin(math.radians(t)), 134 - 70 * math.cos(math.radians(t)), 0)
             for t in range(8, 90, 8)]
    left = [(98 - x, y, 0) for x, y, _ in reversed(right)]
    outline = ([(35, 12, 0), (63, 12, 0), (63, 64, 6)] + right + [(94, 134, 0), (94, 325, 26), (4, 325, 26), (4, 134, 0)]
               + left + [(35, 64, 6)])
    return Style(4, "shoulder", 98, 328, outline, lip=(29, 1, 40, 13, 6), mask_top=72, top=110, deco=("rings",))


def _oval():
    # A round-bellied flask: a neck over a tall oval body.
    cx, cy, rx, ry = 50, 190, 47, 106
    start = math.degrees(math.asin(17 / rx))  # the neck's walls meet the oval here
    body = ellipse_points(cx, cy, rx, ry, -90 + start, 270 - start, 72)
    outline = [(33, 12, 0), (67, 12, 0)] + [(x, y, 0) for x, y in body]
    return Style(5, "oval", 100, 299, outline, lip=(25, 1, 50, 13, 6), mask_top=98, top=112, deco=("bubble",))


STYLES = [_tube(), _cone(), _jar(), _potion(), _shoulder(), _oval()]
SIZES = [(86, 316), (98, 316), (108, 321), (96, 328), (98, 328), (100, 299)]
assert [(s.w, s.h) for s in STYLES] == SIZES


# ---- SVG ----

def fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def path_d(points, closed=True):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def svg(w, h, body, view=None):
    vb = view or (0, 0, w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(w)}" height="{fmt(h)}" '
            f'viewBox="{" ".join(fmt(v) for v in vb)}">\n' + "\n".join(body) + "\n</svg>\n")


def rgba(color):
    """'#RRGGBB' or '#AARRGGBB' -> ('#RRGGBB', opacity)."""
    c = color.lstrip("#")
    if len(c) == 8:
        return "#" + c[2:], int(c[:2], 16) / 255
    return "#" + c, 1.0


def fill_attr(color, prefix="fill"):
    c, a = rgba(color)
    return f'{prefix}="{c}"' + (f' {prefix}-opacity="{a:.2f}"' if a < 1 else "")


def poly(points, color, closed=True):
    return f'<path d="{path_d(points, closed)}" {fill_attr(color)}/>'


def line(points, color, width, closed=False, extra=""):
    return (f'<path d="{path_d(points, closed)}" fill="none" {fill_attr(color, "stroke")} stroke-width="{fmt(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def rrect(x, y, w, h, r, color, stroke=None, sw=0):
    s = f' {fill_attr(stroke, "stroke")} stroke-width="{fmt(sw)}"' if stroke else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" {fill_attr(color)}{s}/>'


def circle(cx, cy, r, color, stroke=None, sw=0):
    s = f' {fill_attr(stroke, "stroke")} stroke-width="{fmt(sw)}"' if stroke else ""
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {fill_attr(color)}{s}/>'


def ellipse(cx, cy, rx, ry, color):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {fill_attr(color)}/>'


def group(transform, items):
    return [f'<g transform="{transform}">'] + list(items) + ["</g>"]


def star(cx, cy, r, color, inner=0.45, points=5, rot=-90):
    pts = []
    for k in range(points * 2):
        rr = r if k % 2 == 0 else r * inner
        a = math.radians(rot + 180 * k / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, color)


def wedge(cx, cy, r0, r1, a0, a1, steps=24):
    """An annulus sector between angles a0 and a1 in degrees, measured clockwise from straight up."""
    def at(r, a):
        t = math.radians(a)
        return (cx + r * math.sin(t), cy - r * math.cos(t))
    outer = [at(r1, a0 + (a1 - a0) * k / steps) for k in range(steps + 1)]
    inner = [at(r0, a1 - (a1 - a0) * k / steps) for k in range(steps + 1)]
    return outer + inner


# ---- glass pictures ----

GLASS = {
    # page 0: white glass that reads on the coloured backgrounds, with a faint dark rim outside.
    0: dict(back="#29FFFFFF", rim="#24000000", line="#F2FFFFFF", lip="#F2FFFFFF", lipline="#1F000000",
            shine="#80FFFFFF", glint="#59FFFFFF", deco="#40FFFFFF"),
    # page 1: blue-grey glass for the light backgrounds.
    1: dict(back="#1F3A7FE0", rim=None, line="#FF7F93B8", lip="#FFFFFFFF", lipline="#FF7F93B8",
            shine="#CCFFFFFF", glint="#99FFFFFF", deco="#667F93B8"),
}


def densify(points, step=6.0):
    """The closed outline with extra points on its long edges."""
    out = []
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        k = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / step))
        out += [(a[0] + (b[0] - a[0]) * j / k, a[1] + (b[1] - a[1]) * j / k) for j in range(k)]
    return out


def _side(points, left, y0, y1, cx):
    """The points of one side of a closed outline between y0 and y1, top to bottom."""
    points = densify(points)
    side = [(x, y) for x, y in points if (x < cx) == left and y0 <= y <= y1]
    return sorted(side, key=lambda p: p[1])


def glass_back(s, page):
    g = GLASS[page]
    body = [poly(s.inner(STROKE / 2), g["back"])]
    if g["rim"]:
        body.insert(0, line(s.stroke_path(), g["rim"], STROKE + 4))
    if "base" in s.deco:
        # The thick glass floor of the jar, below the liquid.
        floor = clip_below(s.inner(STROKE / 2), s.bottom)
        body.append(poly(floor, "#40FFFFFF" if page == 0 else "#337F93B8"))
    return svg(s.w, s.h, body)


def glass_front(s, page):
    g = GLASS[page]
    body = [line(s.stroke_path(), g["line"], STROKE)]
    inner = s.inner(11)
    left = _side(inner, True, s.mask_top + 14, s.bottom - 26, s.cx)
    if len(left) >= 2:
        body.append(line(left, g["shine"], 7))
    right = _side(s.inner(9), False, s.mask_top + 12, s.mask_top + 52, s.cx)
    if len(right) >= 2:
        body.append(line(right, g["glint"], 4))
    cx = s.cx
    if "ticks" in s.deco:
        inner_r = s.inner(9)
        for y in (150, 200, 250):
            xs = [x for x, yy in _side(inner_r, False, y - 6, y + 6, s.cx)]
            if xs:
                x = xs[0]
                body.append(line([(x - 14, y), (x, y)], g["deco"], 3))
    if "facets" in s.deco:
        for x in (s.w * 0.3, s.w * 0.7):
            body.append(line([(x, s.mask_top + 20), (x, s.bottom - 14)], g["deco"], 2.5))
    if "base" in s.deco:
        body.append(line([(16, s.bottom + 2), (s.w - 16, s.bottom + 2)], g["deco"], 2.5))
    if "collar" in s.deco:
        body.append(line([(10, 24), (s.w - 10, 24)], g["deco"], 3))
    if "gems" in s.deco:
        # Facet edges: two upright lines and the bevels along the shoulders and the foot.
        for x, sx in ((s.w * 0.3, -1), (s.w * 0.7, 1)):
            body.append(line([(x, 150), (x, 284)], g["deco"], 2.5))
            body.append(line([(x, 150), (x - sx * 14, 132)], g["deco"], 2.5))
            body.append(line([(x, 284), (x - sx * 8, 300)], g["deco"], 2.5))
    if "rings" in s.deco:
        body.append(line([(36, 58), (62, 58)], g["deco"], 3))
        body.append(line([(36, 50), (62, 50)], g["deco"], 3))
    if "bubble" in s.deco:
        body.append(circle(cx + 20, 128, 6, g["glint"]))
    x, y, w, h, r = s.lip
    body.append(rrect(x, y, w, h, r, g["lip"], g["lipline"], 2))
    if page == 0:
        body.append(rrect(x + 6, y + 3, w - 12, 3, 1.5, "#FFFFFFFF"))
    return svg(s.w, s.h, body)


def bottle_with_liquid(s, colours, page, x=0, y=0, scale=1.0, layers=None):
    """SVG elements of a whole bottle with liquid layers (bottom first), for thumbnails."""
    g = GLASS[page]
    items = []
    if g["rim"]:
        items.append(line(s.stroke_path(), g["rim"], STROKE + 4))
    items.append(poly(s.inner(STROKE / 2), g["back"]))
    mask = [(p[0], p[1]) for p in s.mask()]
    hgt = s.layer_height()
    for k, col in enumerate(colours):
        y1 = s.bottom - k * hgt
        y0 = y1 - hgt
        band = clip_band(mask, y0 - (0.6 if k < len(colours) - 1 else 0), y1 + 0.6)
        if len(band) >= 3:
            items.append(poly(band, col))
    front = glass_front(s, page)
    inner = front.split("\n")[1:-2]
    items += inner
    return group(f"translate({fmt(x)} {fmt(y)}) scale({scale:.4f})", items)
