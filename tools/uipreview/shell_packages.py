#!/usr/bin/env python3
"""Writes the app shell's windows into their UI packages.

The components of package "SplashWnd" and the shell's components of package "WaterSort"
(main, exit, stop, pause, settings, language, sign-in, rating and share windows with
their parts) are made here from the tokens of docs/visual-style.md, so that every window
has the same colours, sizes and animations. Components of a package that this script does
not make (such as WaterSort's "TestWnd" and other teams' windows) are kept as they are.

Run by hand after a change and commit what it writes:
    python3 tools/uipreview/shell_packages.py
then look at the windows with ws_uipreview (tools/uipreview/screens.sh).
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
UI = ROOT / "resources" / "UI"

# ---- tokens (docs/visual-style.md) ----

SKY = "#EAF4FF"
INK = "#2B3A67"
INK2 = "#61709A"
WHITE = "#FFFFFF"
INSET = "#EEF4FB"
LINE = "#C9D6EA"
CARD_SHADOW = "#331B2A4E"
DIM = "#A6101830"
DIM_DEEP = "#F20A1020"
CLEAR = "#00FFFFFF"
SHINE = "#29FFFFFF"
GOLD = "#FFC83D"
GOLD_DARK = "#E08A12"
BADGE = "#FF3B4E"
TODAY_BG = "#FFF4D6"

# style: (face, shade, text)
STYLE = {
    "primary": ("#22A85E", "#17834A", WHITE),
    "secondary": ("#3A7FE0", "#2A62B8", WHITE),
    "warning": ("#E8484A", "#B8333A", WHITE),
    "reward": ("#FFB627", "#D98E00", "#5A3500"),
    "plain": (INSET, LINE, INK),
    "off": ("#B5C0CF", "#97A3B8", WHITE),
    "teal": ("#12977B", "#0B6E59", WHITE),
    "slate": ("#61709A", "#46527A", WHITE),
    "violet": ("#7A5AE0", "#5B3FC4", WHITE),
}
# The four game panels and the sister-app panel, by "model" page.
GAME = [("#2A86E0", "#1D64AD"), ("#7A5AE0", "#5B3FC4"), ("#E8620C", "#B84D08"), ("#DD3F74", "#B02F5B"),
        ("#12977B", "#0B6E59")]
GAME_PICS = ["pic_watersort", "pic_dice", "pic_blockpuzzle", "pic_blockmerge", "pic_sister"]

T_TITLE, T_HEAD, T_BUTTON, T_BODY, T_SMALL, T_BADGE = 44, 40, 36, 30, 24, 22
T_CAPTION = 22       # captions under a row of round buttons
R_CARD, R_BUTTON, R_ROW = 40, 30, 24
D_BUTTON, D_CARD = 8, 12
PRESS = 4            # the face sinks this far onto its shadow while pressed
OPEN, CLOSE = 0.35, 0.25
SLIDE = 240          # how far a dialog travels when it opens upwards or closes downwards
W, H = 720, 1280
# The dimmed backdrop reaches past the screen on every side, so it can travel with its panel.
BLANK_XY, BLANK_SIZE = [-760, -400], [2240, 2080]


def display(ctrl, *pages):
    """The display gear: shown only on these pages of the controller."""
    return {"display": {"controller": ctrl, "pages": [str(p) for p in pages]}}


def url(pic, pkg="WaterSort"):
    return f"ui://{pkg}/{pic}"


# ---- children ----

def rect(name, xy, size, fill, corner=0, **kw):
    return {"kind": "graph", "name": name, "xy": list(xy), "size": list(size), "shape": "rect", "fill": fill,
            "corner": corner, **kw}


def ring(name, xy, size, color, width, corner, **kw):
    return rect(name, xy, size, CLEAR, corner, lineColor=color, lineWidth=width, touchable=False, **kw)


def ellipse(name, xy, size, fill, **kw):
    return {"kind": "graph", "name": name, "xy": list(xy), "size": list(size), "shape": "ellipse", "fill": fill, **kw}


def text(name, xy, size, key, fs, color, align="center", valign="middle", auto="shrink", single=True, **kw):
    t = {"kind": "text", "name": name, "xy": list(xy), "size": list(size), "text": key, "fontSize": fs,
         "color": color, "align": align, "valign": valign, "autoSize": auto, "singleLine": single}
    t.update(kw)
    return t


def image(name, src, xy, size=None, **kw):
    i = {"kind": "image", "name": name, "src": src, "xy": list(xy)}
    if size:
        i["size"] = list(size)
    i.update(kw)
    return i


def loader(name, pic, xy, size, **kw):
    return {"kind": "loader", "name": name, "url": pic, "xy": list(xy), "size": list(size), "fill": "scale", **kw}


def child(name, src, xy, kind="component", **kw):
    return {"kind": kind, "name": name, "src": src, "xy": list(xy), **kw}


def btn(name, src, xy, title=None, icon=None, **kw):
    """A button instance; it shrinks about its middle while pressed."""
    b = child(name, src, xy, "button", pivot=[0.5, 0.5], **kw)
    if title is not None:
        b["title"] = title
    if icon is not None:
        b["icon"] = icon
    return b


def sink(items):
    """Gives the button's face parts a gear that lowers them onto the shadow on "down"."""
    for c in items:
        c.setdefault("gears", {})["xy"] = {"controller": "button",
                                           "values": {"down": [c["xy"][0], c["xy"][1] + PRESS]}}
    return items


def button_def(w, h, face, shade, children, mode=None, controllers=None, transitions=None):
    d = {"size": [w, h], "extension": "button", "downScale": 0.96,
         "controllers": [{"name": "button", "pages": ["up", "down"]}] + (controllers or []),
         "children": children}
    if mode:
        d["mode"] = mode
    if transitions:
        d["transitions"] = transitions
    return d


# ---- transitions ----

def targets(children, skip=()):
    return [(c["name"], c["xy"]) for c in children if c["name"] not in skip]


def dialog_transitions(moving, fading=()):
    """The four conventional animations: up_in/down_out travel vertically, left_in/right_out
    horizontally; `moving` travel and fade, `fading` (a coin counter at the screen's top) only fade."""
    def items(kind):
        out = []
        for name, (x, y) in moving:
            if kind == "up_in":
                out.append(xy_item(name, [x, y + SLIDE], [x, y], OPEN, "Back.Out"))
            elif kind == "left_in":
                out.append(xy_item(name, [x - W, y], [x, y], OPEN, "Cubic.Out"))
            elif kind == "down_out":
                out.append(xy_item(name, [x, y], [x, y + SLIDE], CLOSE, "Quad.In"))
            else:
                out.append(xy_item(name, [x, y], [x + W, y], CLOSE, "Quad.In"))
        for name, _ in list(moving) + list(fading):
            if kind.endswith("_in"):
                out.append(alpha_item(name, 0, 1, 0.2))
            else:
                out.append(alpha_item(name, 1, 0, CLOSE))
        return out
    return [{"name": k, "items": items(k)} for k in ("up_in", "left_in", "down_out", "right_out")]


def xy_item(target, frm, to, duration, ease, time=0):
    return {"time": time, "target": target, "type": "xy", "tween": True, "duration": duration, "ease": ease,
            "from": frm, "to": to}


def alpha_item(target, frm, to, duration, time=0, ease="Linear"):
    return {"time": time, "target": target, "type": "alpha", "tween": True, "duration": duration, "ease": ease,
            "from": frm, "to": to}


def scale_item(target, frm, to, duration, ease, time=0):
    return {"time": time, "target": target, "type": "scale", "tween": True, "duration": duration, "ease": ease,
            "from": frm, "to": to}


# ---- the package being written ----

class Package:
    def __init__(self, name):
        self.name = name
        self.components = {}

    def add(self, name, definition):
        assert name not in self.components, name
        self.components[name] = definition
        return name

    def write(self):
        path = UI / self.name / "package.json"
        old = json.loads(path.read_text()) if path.exists() else {"name": self.name, "components": {}}
        merged = {}
        for name, definition in old.get("components", {}).items():
            merged[name] = self.components.get(name, definition)
        for name, definition in self.components.items():
            merged.setdefault(name, definition)
        old["name"] = self.name
        old["components"] = merged
        path.write_text(dump(old) + "\n")


def dump(doc, width=150):
    """Indented JSON in which every object or array that fits on one line stays on one line."""
    def fmt(v, depth):
        flat = json.dumps(v, ensure_ascii=False)
        if not isinstance(v, (dict, list)) or len(flat) + depth <= width:
            return flat
        pad = " " * (depth + 1)
        if isinstance(v, dict):
            inner = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {fmt(x, depth + 1)}" for k, x in v.items()]
            return "{\n" + ",\n".join(inner) + "\n" + " " * depth + "}"
        return "[\n" + ",\n".join(pad + fmt(x, depth + 1) for x in v) + "\n" + " " * depth + "]"
    return fmt(doc, 0)


# ---- building blocks of WaterSort ----

def make_parts(p):
    # Rectangular buttons: a face over a darker shadow, an optional icon, a title.
    def rect_button(name, w, h, style, fs=T_BUTTON, icon=0, bgimg=None):
        face, shade, ink = STYLE[style]
        parts = []
        if bgimg:
            parts.append(image("bgimg", bgimg, [0, 0], [w, h + D_BUTTON]))
        else:
            parts.append(rect("shadow", [0, D_BUTTON], [w, h], shade, R_BUTTON))
            parts.append(rect("face", [0, 0], [w, h], face, R_BUTTON,
                              gears={"color": {"controller": "button", "values": {"down": shade}}}))
            parts.append(rect("shine", [14, 8], [w - 28, round(h * 0.3)], SHINE, round(h * 0.15)))
        tx = 16
        if icon:
            # White icons on the pale reward face take the text's colour.
            tint = {} if ink == WHITE else {"color": ink}
            parts.append(loader("icon", "", [28, (h - icon) // 2], [icon, icon], **tint))
            tx = 28 + icon + 8
        parts.append(text("title", [tx, 0], [w - tx - 16, h], "", fs, ink))
        sink(parts[1:])  # everything but the shadow (or the picture with its own shadow)
        return p.add(name, button_def(w, h + D_BUTTON, face, shade, parts))

    rect_button("BtnPrimary", 250, 100, "primary")
    rect_button("BtnWarning", 250, 100, "warning")
    rect_button("BtnWarningWide", 360, 100, "warning", icon=56)
    rect_button("BtnClaim", 280, 100, "primary")
    rect_button("BtnVideo", 296, 100, "reward", fs=32, icon=60)
    rect_button("BtnBigGo", 440, 110, "primary", fs=44, icon=64, bgimg="btn_primary_440")

    # The pause window's share button: two lines of text beside the share icon.
    face, shade, ink = STYLE["secondary"]
    parts = [rect("shadow", [0, D_BUTTON], [520, 124], shade, R_BUTTON),
             rect("face", [0, 0], [520, 124], face, R_BUTTON,
                  gears={"color": {"controller": "button", "values": {"down": shade}}}),
             rect("shine", [14, 8], [492, 34], SHINE, 17),
             loader("icon", url("ic_share"), [26, 30], [64, 64]),
             text("title", [104, 6], [396, 112], "", 26, ink, auto="none", single=False, lineSpacing=2)]
    sink(parts[1:])
    p.add("BtnShareTip", button_def(520, 124 + D_BUTTON, face, shade, parts))

    # The round close button at a dialog's top-right corner.
    face, shade, _ = STYLE["warning"]
    parts = [ellipse("shadow", [0, 6], [84, 84], shade), ellipse("face", [0, 0], [84, 84], face),
             loader("icon", url("ic_close"), [14, 14], [56, 56])]
    sink(parts[1:])
    p.add("BtnClose", button_def(84, 90, face, shade, parts))

    # Round buttons with a label below: one per colour.
    def round_button(name, style, d=96, w=128, label_key=None, badge=None, check=False):
        face, shade, _ = STYLE[style]
        ox = (w - d) // 2
        parts = [ellipse("shadow", [ox, 6], [d, d], shade), ellipse("face", [ox, 0], [d, d], face)]
        if check:
            # Off shows grey with a slash; on (selected, "down") shows the colour.
            off_face, off_shade, _ = STYLE["off"]
            parts[0].update(fill=off_shade, gears={"color": {"controller": "button", "values": {"down": shade}}})
            parts[1].update(fill=off_face, gears={"color": {"controller": "button", "values": {"down": face}}})
        icon = round(d * 0.6)
        parts.append(loader("icon", "", [ox + (d - icon) // 2, (d - icon) // 2], [icon, icon]))
        if check:
            parts.append(image("slash", "ic_slash", [ox + 16, 16], [d - 32, d - 32],
                               gears={"display": {"controller": "button", "pages": ["up"]}}))
        sink(parts[1:])
        controllers = []
        if badge is None:
            # Captions may reach a little past the button, so a row of them reads at one size.
            parts.append(text("title", [-8, d + 8], [w + 16, 42], "", T_CAPTION, INK))
        else:
            parts.append(text("label", [-16, d + 8], [w + 32, 42], label_key, T_SMALL, INK))
            bx = ox + d - 30
            badge_parts = [ellipse("badge", [bx, -8], [44, 44], BADGE, lineColor=WHITE, lineWidth=4),
                           text("title", [bx, -8], [44, 44], "1", T_BADGE, WHITE)]
            if badge:
                controllers = [{"name": badge, "pages": ["0", "1"], "selected": 1}]
                for b in badge_parts:
                    b["gears"] = {"display": {"controller": badge, "pages": ["1"]}}
            parts += badge_parts
        return p.add(name, button_def(w, d + 48, face, shade, parts, mode="check" if check else None,
                                      controllers=controllers))

    for style in ("primary", "secondary", "reward", "teal", "slate", "violet"):
        round_button("Round" + style.capitalize(), style)
    round_button("RoundToggle", "secondary", check=True)
    round_button("TaskBtn", "secondary", label_key="任务", badge="redstatus")
    round_button("MoreGameBtn", "teal", d=88, w=112, label_key="更多游戏", badge="")

    # Setting rows: a pale bar with a coloured round icon and a label; switches and links.
    def row(name, style, kind):
        face, shade, ink = STYLE[style]
        w, h = 552, 104
        # A switch shows "down" while it is on, so only links darken while pressed.
        pressed = {} if kind == "switch" else {"gears": {"color": {"controller": "button", "values": {"down": "#DDE8F5"}}}}
        parts = [rect("bg", [0, 0], [w, h], INSET, R_ROW, **pressed),
                 ellipse("iconbg", [18, 16], [72, 72], face),
                 loader("icon", "", [30, 28], [48, 48]),
                 text("title", [108, 0], [260 if kind != "link" else 300, h], "", T_BODY, INK, align="left")]
        if kind == "switch":
            parts += [rect("track", [440, 28], [92, 48], STYLE["off"][0], 24,
                           gears={"color": {"controller": "button", "values": {"down": STYLE["primary"][0]}}}),
                      ellipse("knob", [444, 32], [40, 40], WHITE,
                              gears={"xy": {"controller": "button", "values": {"down": [488, 32]},
                                            "tween": True, "duration": 0.15, "ease": "Quad.Out"}})]
            mode = "check"
        else:
            if kind == "language":
                parts.append(text("desc", [300, 0], [180, h], "", T_SMALL + 2, INK2, align="right"))
            parts.append(image("more", "ic_chevron", [492, 32], [40, 40], color=INK2))
            mode = None
        return p.add(name, button_def(w, h, face, shade, parts, mode=mode))

    row("RowSwitch", "secondary", "switch")
    row("RowLink", "teal", "link")
    row("RowLanguage", "violet", "language")

    # The coin counter: the coin, the count in a pill, a plus that says "more in the shop".
    face, shade, _ = STYLE["primary"]
    parts = [rect("pillshadow", [24, 16], [172, 56], LINE, 28), rect("pill", [24, 10], [172, 56], WHITE, 28),
             text("title", [74, 10], [84, 56], "100", 32, INK),
             ellipse("plus", [158, 18], [40, 40], face), image("plusicon", "ic_plus", [164, 24], [28, 28]),
             image("icon", "zjm_zs_zhuanshi", [0, 2], [72, 72], pivot=[0.5, 0.5])]
    p.add("CoinBtn", button_def(204, 76, face, shade, parts))

    # The player-level bar: a star with the level, a track and its fill.
    p.add("ExpBar", {
        "size": [226, 76], "extension": "progress", "titleType": "percent", "max": 1, "value": 0.45,
        "children": [rect("trackshadow", [44, 28], [176, 30], LINE, 15), rect("track", [44, 24], [176, 30], WHITE, 15),
                     rect("bar", [44, 24], [176, 30], STYLE["primary"][0], 15),
                     image("star", "ic_star", [0, 2], [76, 76]),
                     text("lv", [14, 22], [48, 44], "1", 26, "#5A3500")]})

    # The daily-gift button: a gift in a white circle; "root" holds the bobbing "Claim" tip.
    p.add("GiftTip", {"size": [112, 40], "opaque": False, "children": [
        rect("bg", [4, 0], [104, 40], BADGE, 20, lineColor=WHITE, lineWidth=3),
        text("title", [8, 0], [96, 40], "领取", T_BADGE, WHITE)]})
    p.add("GiftRoot", {"size": [112, 40], "opaque": False,
                       "children": [child("tip", "GiftTip", [0, 0], touchable=False)],
                       "transitions": [{"name": "bob", "autoPlay": True, "autoPlayTimes": -1, "items": [
                           xy_item("tip", [0, 0], [0, -6], 0.45, "Sine.InOut"),
                           xy_item("tip", [0, -6], [0, 0], 0.45, "Sine.InOut", time=0.45)]}]})
    parts = [ellipse("shadow", [12, 6], [88, 88], LINE), ellipse("face", [12, 0], [88, 88], WHITE),
             loader("icon", url("ic_gift"), [22, 6], [68, 68])]
    sink(parts[1:])
    parts.append(child("root", "GiftRoot", [0, 92], touchable=False,
                       gears={"display": {"controller": "_Model", "pages": ["1"]}}))
    p.add("GiftBtn", button_def(112, 132, WHITE, LINE, parts,
                                controllers=[{"name": "_Model", "pages": ["0", "1"], "selected": 1}]))

    # A big round play button with a pulsing ring (stop window).
    face, shade, _ = STYLE["primary"]
    parts = [ellipse("ring", [0, 0], [180, 180], "#66FFFFFF", pivot=[0.5, 0.5], touchable=False),
             ellipse("shadow", [0, 10], [180, 180], shade), ellipse("face", [0, 0], [180, 180], face),
             loader("icon", url("ic_play"), [40, 38], [104, 104])]
    sink(parts[2:])
    p.add("BtnPlayBig", dict(button_def(180, 190, face, shade, parts), transitions=[
        {"name": "pulse", "autoPlay": True, "autoPlayTimes": -1, "items": [
            scale_item("ring", [1, 1], [1.45, 1.45], 1.2, "Quad.Out"),
            alpha_item("ring", 0.8, 0, 1.2)]}]))

    # The language list's item: a radio button, blue with a tick when it is the current language.
    face, shade, _ = STYLE["secondary"]
    parts = [rect("shadow", [0, 6], [268, 90], LINE, R_ROW,
                  gears={"color": {"controller": "button", "values": {"down": shade}}}),
             rect("bg", [0, 0], [268, 90], INSET, R_ROW,
                  gears={"color": {"controller": "button", "values": {"down": face}}}),
             # Long names ("bahasa Indonesia") wrap onto a second line rather than shrink.
             text("title", [16, 0], [196, 90], "", T_BODY, INK, align="left", auto="none", single=False,
                  gears={"color": {"controller": "button", "values": {"down": WHITE}}}),
             image("tick", "ic_check", [212, 22], [46, 46],
                   gears={"display": {"controller": "button", "pages": ["down"]}})]
    p.add("LanguageItem", button_def(268, 96, face, shade, parts, mode="radio"))


# ---- dialogs ----

def dialog_panel(p, wnd, card, title=None, close=True, ribbon="secondary"):
    """The bottom panel of a dialog: the dimmed "_Blank" over the whole screen, the card with its
    flat shadow, the title ribbon across the card's top edge and the close button at its corner."""
    x, y, w, h = card
    parts = [rect("_Blank", BLANK_XY, BLANK_SIZE, DIM),
             rect("shadow", [x, y + D_CARD], [w, h], CARD_SHADOW, R_CARD),
             rect("bg", [x, y], [w, h], WHITE, R_CARD)]
    inset = 80 if close else 56
    if title is not None:
        face, shade, ink = STYLE[ribbon]
        parts += [rect("ribbonshadow", [x + 30, y - 46 + D_BUTTON], [w - 60, 92], shade, 45),
                  rect("ribbon", [x + 30, y - 46], [w - 60, 92], face, 45),
                  # Kept clear of the close button on the ribbon's right end, and centred on the card.
                  text("title", [x + inset, y - 46], [w - 2 * inset, 92], title, T_TITLE, ink)]
    if close:
        parts.append(btn("_CloseBtn", "BtnClose", [x + w - 62, y - 30]))
    return p.add(wnd + "_Panel", {"size": [W, H], "children": parts})


def dialog(p, wnd, card, content, title=None, close=True, hud=(), extra=None):
    panel = dialog_panel(p, wnd, card, title, close)
    children = [child("_BtmPanel", panel, [0, 0])] + content + list(hud)
    d = {"size": [W, H], "children": children,
         "transitions": dialog_transitions(targets(children, skip={c["name"] for c in hud}),
                                           fading=targets(list(hud)))}
    if extra:
        d.update(extra)
    return p.add(wnd, d)


def make_main(p):
    # The list item: one game panel, or (model 4) the sister-app panel.
    model = {"controller": "model"}
    games = ["0", "1", "2", "3"]
    def per_model(values):
        return {"controller": "model", "values": {str(i): v for i, v in enumerate(values) if i != 4}}
    # Built values are the sister panel's (page 4, selected as built): the code sets pages 0-3
    # on the first four items and leaves the fifth.
    parts = [rect("shadow", [0, 8], [640, 148], GAME[4][1], 34, gears={"color": per_model([g[1] for g in GAME])}),
             rect("bg", [0, 0], [640, 148], GAME[4][0], 34, gears={"color": per_model([g[0] for g in GAME])}),
             ellipse("glow", [496, 4], [140, 140], "#14FFFFFF", touchable=False),
             loader("pic", url(GAME_PICS[4]), [16, 8], [440, 132],
                    gears={"icon": per_model([url(g) for g in GAME_PICS]),
                           "size": {"controller": "model", "values": {g: [200, 132] for g in games}}}),
             # Ends well short of the play button, so a long name shrinks instead of reaching it.
             text("title", [228, 8], [256, 80], "倒水排序", T_HEAD, WHITE, align="left",
                  gears={"display": dict(model, pages=games)}),
             rect("scorebg", [224, 88], [236, 44], "#33000000", 21, gears={"display": dict(model, pages=games)}),
             text("_ScoreLab", [232, 84], [220, 52], "Lv.{0}", 28, WHITE,
                  gears={"display": dict(model, pages=games)}),
             ellipse("playbg", [516, 28], [96, 96], WHITE),
             loader("playicon", url("ic_download"), [540, 52], [48, 48], color=GAME[4][0],
                    gears={"icon": per_model([url("ic_play")] * 4),
                           "color": per_model([g[0] for g in GAME])}),
             ring("lastring", [-6, -6], [652, 168], GOLD, 6, 40,
                  gears={"display": {"controller": "lastplay", "pages": ["1"]}}),
             image("crown", "ic_crown", [-14, -26], [60, 60], rotation=-20, touchable=False,
                   gears={"display": {"controller": "lastplay", "pages": ["1"]}}),
             ellipse("red", [606, -8], [36, 36], BADGE, lineColor=WHITE, lineWidth=4, touchable=False,
                     gears={"display": {"controller": "redstatus", "pages": ["0"]}})]
    p.add("GamePanel", {"size": [640, 156], "controllers": [
        {"name": "model", "pages": ["0", "1", "2", "3", "4"], "selected": 4},
        {"name": "lastplay", "pages": ["0", "1"], "selected": 0},
        {"name": "redstatus", "pages": ["0", "1"], "selected": 1}], "children": parts})

    top = [btn("_CoinBtn", "CoinBtn", [20, 34]),
           child("_ExpBar", "ExpBar", [236, 34], "progress"),
           btn("_LookAdsBtn", "GiftBtn", [470, 18]),
           btn("_MoreGameBtn", "MoreGameBtn", [590, 22], title="3", icon=url("ic_gamepad"))]
    row = [btn("taskBtn", "TaskBtn", [24, 170], icon=url("ic_task")),
           btn("shopBtn", "RoundPrimary", [160, 170], title="商店", icon=url("ic_shop")),
           btn("_ChengjiuBtn", "RoundReward", [296, 170], title="成就", icon=url("ic_trophy")),
           btn("_EmailBtn", "RoundTeal", [432, 170], title="反馈", icon=url("ic_mail")),
           btn("settingBtn", "RoundSlate", [568, 170], title="设置", icon=url("ic_settings"))]
    lst = {"kind": "list", "name": "list", "xy": [40, 332], "size": [640, 828], "itemRenderer": "GamePanel",
           "layout": "column", "lineGap": 12, "items": 5}
    children = [rect("sky", [-400, -400], [W + 800, H + 800], SKY), image("bg", "bg_main", [0, 0], [W, H])]
    children += top + row + [lst]
    trans_in = []
    for c in top:
        x, y = c["xy"]
        trans_in += [xy_item(c["name"], [x, y - 90], [x, y], 0.35, "Cubic.Out"), alpha_item(c["name"], 0, 1, 0.25)]
    for i, c in enumerate(row):
        trans_in += [scale_item(c["name"], [0.6, 0.6], [1, 1], 0.3, "Back.Out", time=0.05 * i),
                     alpha_item(c["name"], 0, 1, 0.2, time=0.05 * i)]
    trans_in += [xy_item("list", [40, 332 + 120], [40, 332], 0.4, "Cubic.Out"), alpha_item("list", 0, 1, 0.3)]
    trans_out = [alpha_item(c["name"], 1, 0, 0.2) for c in top + row + [lst]]
    p.add("MainWnd", {"size": [W, H], "children": children,
                      "transitions": [{"name": "up_in", "items": trans_in}, {"name": "down_out", "items": trans_out}]})


def make_dialogs(p):
    # Exit confirmation: staying is the primary action, quitting the warning one.
    dialog(p, "ExitWnd", (60, 360, 600, 520), [
        image("pic", "pic_exit", [250, 412], [220, 170]),
        text("descLabel", [90, 590], [540, 90], "希望再次见到你！", 32, INK, auto="none", single=False),
        btn("NOBtn", "BtnPrimary", [90, 704], title="取消"),
        btn("OKBtn", "BtnWarning", [380, 704], title="确定")], title="您要退出游戏吗？")

    # Pause: continue first, then the game's actions, the two switches, and the share tip.
    def pause(wnd, first):
        dialog(p, wnd, (60, 248, 600, 720), [
            btn("_ContinueBtn", "BtnBigGo", [140, 320], title="继续", icon=url("ic_play")),
            first,
            btn("_HomeBtn", "RoundSecondary", [296, 478], title="主页", icon=url("ic_home")),
            btn("_PhbBtn", "RoundReward", [456, 478], title="排行榜", icon=url("ic_rank")),
            btn("_SoundBtn", "RoundToggle", [216, 636], title="音效", icon=url("ic_sound"), selected=True),
            btn("_MusicBtn", "RoundToggle", [376, 636], title="音乐", icon=url("ic_music"), selected=True),
            btn("_ShareBtn", "BtnShareTip", [100, 806], title="提示:大师可以操作多个瓶子排序!")],
            title="暂停[大]")
    pause("PauseWnd", btn("_RestartBtn", "RoundPrimary", [136, 478], title="重新开始", icon=url("ic_restart")))
    pause("WaterPauseWnd", btn("_ThemeBtn", "RoundViolet", [136, 478], title="主题", icon=url("ic_theme")))

    dialog(p, "SettingWnd", (60, 200, 600, 830), [
        btn("_SoundBtn", "RowSwitch", [84, 276], title="音效", icon=url("ic_sound"), selected=True),
        btn("_VibBtn", "RowSwitch", [84, 392], title="震动", icon=url("ic_vibrate"), selected=True),
        btn("_LanguageBtn", "RowLanguage", [84, 508], title="语言", icon=url("ic_language")),
        btn("_PrivacyBtn", "RowLink", [84, 624], title="隐私政策", icon=url("ic_privacy")),
        btn("_ContactUs", "RowLink", [84, 740], title="联系我们", icon=url("ic_mail")),
        btn("_ExitBtn", "BtnWarningWide", [180, 884], title="退出游戏", icon=url("ic_exit"))], title="设置！")

    dialog(p, "LanguageWnd", (60, 170, 600, 880), [
        {"kind": "list", "name": "_List", "xy": [84, 248], "size": [552, 770], "itemRenderer": "LanguageItem",
         "layout": "grid", "columns": 2, "lineGap": 16, "columnGap": 16, "items": 13}], title="语言！")

    # Daily sign-in: seven days, today's ringed in gold, the days already claimed ticked.
    def sign_item(name, pic, size, big=False):
        w, h = size
        head = 48
        parts = [rect("shadow", [0, 6], [w, h], LINE, R_ROW),
                 rect("bg", [0, 0], [w, h], INSET, R_ROW,
                      gears={"color": {"controller": "_SelectItem", "values": {"1": TODAY_BG}}}),
                 rect("head", [0, 0], [w, head], STYLE["secondary"][0], R_ROW,
                      gears={"color": {"controller": "_SelectItem", "values": {"1": STYLE["primary"][0]}}}),
                 rect("headfoot", [0, head // 2], [w, head // 2], STYLE["secondary"][0],
                      gears={"color": {"controller": "_SelectItem", "values": {"1": STYLE["primary"][0]}}}),
                 text("_DayLabel", [10, 0], [w - 20, head], "第{0}天", 26, WHITE)]
        if big:
            parts += [image("icon", pic, [48, 56], [136, 110]),
                      text("_ItemNumLabel", [210, head], [w - 230, h - head], "+{0}", 48, INK)]
        else:
            parts += [image("icon", pic, [(w - 84) // 2, head + 12], [84, 84]),
                      text("_ItemNumLabel", [10, h - 60], [w - 20, 52], "+{0}", 32, INK)]
        parts.append(ring("ring", [-5, -5], [w + 10, h + 16], GOLD, 6, R_ROW + 4,
                          gears={"display": {"controller": "_SelectItem", "pages": ["1"]}}))
        return p.add(name, {"size": [w, h + 6], "controllers": [{"name": "_SelectItem", "pages": ["0", "1"]}],
                            "children": parts})
    sign_item("SignItemCoin", "zjm_zs_zhuanshi", (184, 210))
    sign_item("SignItemCoins", "pic_coins", (184, 210))
    sign_item("SignItemBottle", "tab_pz_1", (184, 210))
    sign_item("SignItemChest", "pic_chest", (592, 170), big=True)
    kinds = ["SignItemCoin", "SignItemCoin", "SignItemBottle", "SignItemCoins", "SignItemBottle", "SignItemCoins"]
    items, ticks = [], []
    for k, kind in enumerate(kinds):
        x, y = 64 + (k % 3) * 204, 334 + (k // 3) * 232
        items.append(child(f"item{k}", kind, [x, y]))
        ticks.append(image(f"done{k}", "ic_check", [x + 124, y + 58], [52, 52], touchable=False,
                           gears={"display": {"controller": "_DayNum", "pages": [str(d) for d in range(k + 1, 7)]}}))
    items.append(child("item6", "SignItemChest", [64, 798]))
    dialog(p, "SignWnd", (40, 196, 640, 936),
           [text("_Desclab", [70, 262], [580, 60], "错过一天将重置礼物进度", 26, INK2, auto="none", single=False)]
           + items + ticks
           + [btn("_ClaimBtn", "BtnClaim", [64, 1000], title="领取"),
              btn("_LookAdsBtn", "BtnVideo", [360, 1000], title="领取 x{0}", icon=url("ic_video"))],
           title="每日礼包", hud=[btn("_CoinBtn", "CoinBtn", [20, 34])],
           extra={"controllers": [{"name": "_DayNum", "pages": [str(d) for d in range(7)]}]})

    # Rating: five stars over the card instead of a title.
    dialog(p, "GoodWnd", (60, 390, 600, 420), [
        image("stars", "pic_stars", [170, 300], [380, 150]),
        text("_DescLab", [90, 470], [540, 150], "如果您喜欢我们的游戏，{0}请给我们好评！", 32, INK, auto="none", single=False),
        btn("_GoodBtn", "BtnBigGo", [140, 650], title="去评分", icon=url("ic_star"))])

    dialog(p, "ShareFriendWnd", (60, 330, 600, 560), [
        image("pic", "pic_share", [200, 398], [320, 200]),
        text("_DescLab2", [90, 612], [540, 80], "这是一个很棒的游戏！", 32, INK, auto="none", single=False),
        btn("_ShareBtn", "BtnBigGo", [140, 720], title="现在分享！", icon=url("ic_share"))], title="与朋友一起玩！")

    # The stop window over a dimmed screen: a tap anywhere, or on the big play button, goes on.
    p.add("StopWnd_Panel", {"size": [W, H], "opaque": False, "children": [
        image("moon", "pic_moon", [230, 300], [260, 220]),
        text("title", [60, 790], [600, 100], "继续[大]", 60, WHITE)]})
    children = [rect("_Blank", BLANK_XY, BLANK_SIZE, DIM_DEEP),
                child("_BtmPanel", "StopWnd_Panel", [0, 0], touchable=False),
                btn("_CloseBtn", "BtnPlayBig", [270, 570])]
    p.add("StopWnd", {"size": [W, H], "children": children, "transitions": [
        {"name": "up_in", "items": [alpha_item("_Blank", 0, 1, 0.4), alpha_item("_BtmPanel", 0, 1, 0.5),
                                    scale_item("_CloseBtn", [0.4, 0.4], [1, 1], 0.45, "Back.Out"),
                                    alpha_item("_CloseBtn", 0, 1, 0.2)]},
        {"name": "down_out", "items": [alpha_item(c["name"], 1, 0, CLOSE) for c in children]}]})


def make_splash():
    p = Package("SplashWnd")
    children = [rect("sky", [-400, -400], [W + 800, H + 800], SKY),
                rect("sea", [-400, 1180], [W + 800, 600], "#2A86E0"),
                image("waves", "splash_waves", [0, 980], [720, 300]),
                image("logo", "splash_logo", [80, 280], [560, 480], pivot=[0.5, 0.5]),
                image("drop1", "splash_drop", [270, 80], [40, 52], alpha=0),
                image("drop2", "splash_drop", [340, 40], [40, 52], alpha=0),
                image("drop3", "splash_drop", [410, 80], [40, 52], alpha=0)]
    dots = [ellipse(f"dot{i}", [318 + 36 * i, 860], [24, 24], STYLE["secondary"][0], alpha=0.25) for i in range(3)]
    children += dots
    show = [scale_item("logo", [0.5, 0.5], [1, 1], 0.6, "Back.Out"), alpha_item("logo", 0, 1, 0.3),
            xy_item("waves", [0, 1280], [0, 980], 0.7, "Cubic.Out")]
    for i, (x, y) in enumerate([(270, 80), (340, 40), (410, 80)]):
        t = 0.5 + 0.15 * i
        show += [alpha_item(f"drop{i + 1}", 0, 1, 0.1, time=t),
                 xy_item(f"drop{i + 1}", [x, y], [x, y + 300], 0.45, "Quad.In", time=t),
                 alpha_item(f"drop{i + 1}", 1, 0, 0.1, time=t + 0.4)]
    for i in range(3):
        for r in range(2):
            t = 0.7 + 0.45 * r + 0.15 * i
            show += [alpha_item(f"dot{i}", 0.25, 1, 0.15, time=t), alpha_item(f"dot{i}", 1, 0.25, 0.15, time=t + 0.15)]
    p.add("SplashWnd", {"size": [W, H], "children": children, "transitions": [
        {"name": "show", "items": show},
        {"name": "down_out", "items": [alpha_item(c["name"], 1, 0, 0.3) for c in children]}]})
    return p


def make_style_sheet():
    """A sheet of the tokens for docs/visual-style.md, kept beside this script (not shipped)."""
    p = Package("StyleSheet")
    ch = [rect("bg", [0, 0], [W, H], SKY)]
    def head(y, t):
        ch.append(text("h" + str(y), [32, y], [656, 40], t, 26, INK2, align="left"))
    head(20, "palette")
    swatches = [("sky", SKY), ("ink", INK), ("ink2", INK2), ("inset", INSET), ("line", LINE), ("card", WHITE),
                ("primary", STYLE["primary"][0]), ("secondary", STYLE["secondary"][0]),
                ("warning", STYLE["warning"][0]), ("reward", STYLE["reward"][0]), ("disabled", STYLE["off"][0]),
                ("coin", GOLD)] + [(f"game{i}", g[0]) for i, g in enumerate(GAME)] + [("badge", BADGE)]
    for i, (name, col) in enumerate(swatches):
        x, y = 32 + (i % 6) * 110, 64 + (i // 6) * 128
        ch += [rect("s" + name, [x, y], [100, 76], col, 16, lineColor=LINE, lineWidth=2),
               text("n" + name, [x, y + 78], [100, 22], name, 18, INK),
               text("x" + name, [x, y + 98], [100, 20], col.upper(), 16, INK2)]
    head(450, "buttons: primary, warning, reward, close; round, switch off and on; row")
    ch += [btn("b1", url("BtnPrimary", "WaterSort"), [32, 496], title="确定"),
           btn("b2", url("BtnWarning", "WaterSort"), [296, 496], title="退出游戏"),
           btn("b4", url("BtnClose", "WaterSort"), [580, 504]),
           btn("b3", url("BtnVideo", "WaterSort"), [32, 620], title="免费[大]", icon=url("ic_video")),
           btn("r1", url("RoundPrimary", "WaterSort"), [344, 618], title="主页", icon=url("ic_home")),
           btn("r2", url("RoundToggle", "WaterSort"), [464, 618], title="音效", icon=url("ic_sound")),
           btn("r3", url("RoundToggle", "WaterSort"), [584, 618], title="音乐", icon=url("ic_music"), selected=True),
           btn("w1", url("RowSwitch", "WaterSort"), [32, 780], title="震动", icon=url("ic_vibrate"), selected=True),
           btn("w2", url("RowLink", "WaterSort"), [32, 896], title="隐私政策", icon=url("ic_privacy"))]
    head(1012, "type: title 44, heading 40, button 36, body 30, small 24, badge 22")
    ch += [text(f"t{fs}", [x, 1052], [w, 70], key, fs, INK, align="left")
           for x, w, fs, key in [(32, 200, T_TITLE, "设置！"), (240, 300, T_HEAD, "倒水排序"), (548, 150, T_BUTTON, "继续")]]
    ch += [text("t30", [32, 1132], [330, 56], "希望再次见到你！", T_BODY, INK, align="left"),
           text("t24", [372, 1132], [150, 56], "任务", T_SMALL, INK, align="left"),
           text("t22", [532, 1132], [150, 56], "今日", T_BADGE, INK, align="left")]
    p.add("Sheet", {"size": [W, H], "children": ch})
    path = pathlib.Path(__file__).resolve().parent / "stylesheet" / "StyleSheet"
    path.mkdir(parents=True, exist_ok=True)
    (path / "package.json").write_text(dump({"name": "StyleSheet", "components": p.components}) + "\n")


def main():
    ws = Package("WaterSort")
    make_parts(ws)
    make_main(ws)
    make_dialogs(ws)
    ws.write()
    make_splash().write()
    make_style_sheet()
    print(f"WaterSort: {len(ws.components)} components written")


if __name__ == "__main__":
    main()
