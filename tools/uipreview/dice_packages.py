#!/usr/bin/env python3
"""Writes Dice Master's UI package "Game" and its pictures.

The game window "DiceMain" (the desk with its 25 cells, the piece slot, the collection bar, the
score wheels), the die "UIDice" with its mark overlays and merge preview, the drag agent
"DragDropAgent", the windows "Continue", "NullStep", "DiceResultWnd", "HightScoreWnd",
"DiceGameTools", "GameStart", "ShuffleShop", "ReplayWnd" and "DiceMask", and the effects'
components ("BoomEffectLight", "_Rocket", "万能骰子", "_ToolBtn") and tutorial widgets
("_GuideTips", "_GuideJiantou", "引导目标"). Made from the tokens of docs/visual-style.md
through shell_packages.py; the package holds every picture it shows, so it loads on its own.

Run by hand after a change and commit what it writes:
    python3 tools/uipreview/dice_packages.py
"""

import shutil

import dice_pictures as pics
import shell_packages as sp
from shell_packages import display
from shell_packages import (INK, INK2, INSET, LINE, WHITE, GOLD, GOLD_DARK, BADGE, STYLE, DIM, W, H, SHINE, R_CARD,
                            D_BUTTON, T_BUTTON, T_BODY, T_SMALL, T_TITLE, PRESS, rect, ring, ellipse, text, image, loader,
                            child, btn, sink, button_def, xy_item, alpha_item, scale_item, dialog, dialog_transitions,
                            targets, Package)

PKG = "Game"
IMAGES = sp.UI / PKG / "images"
VIOLET, VIOLET_SHADE = STYLE["violet"][0], STYLE["violet"][1]
LAVENDER = "#EFEAFF"
CELL = "#6A4BD6"
REWARD_INK = STYLE["reward"][2]

# The desk: 5 x 5 cells of 120 with a pitch of 128, inside a board of 652 at (34, 312).
DESK_XY = (34, 312)
DESK = 652
CELL_SIZE, PITCH, CELL0 = 120, 128, 10
TILE = pics.TILE
# The piece slot: its centre, where a single sits and a pair turns about (window units).
SLOT_CENTER = (360, 1068)
SLOT_SCALE = 0.84
PAIR_OFFSET = 52  # a pair's dice sit this far either side of the centre in the slot


def url(pic):
    return sp.url(pic, PKG)


def empty(name, xy, size=(0, 0), **kw):
    return {"kind": "graph", "name": name, "xy": list(xy), "size": list(size), "shape": "empty", "touchable": False,
            **kw}


def centred(d, xy, scale=None):
    """A child placed by its centre (pivot in the middle, as anchor)."""
    d.update(pivot=[0.5, 0.5], anchor=True, xy=list(xy))
    if scale is not None:
        d["scale"] = [scale, scale]
    return d


# ---- pictures ----

def pic(name, svg_text):
    (IMAGES / f"{name}.svg").write_text(svg_text)
    return name


def write_pictures():
    IMAGES.mkdir(parents=True, exist_ok=True)
    for v in range(1, 7):
        pic(f"3sanzi{v}", pics.die_face(v))
    pic("3sanzi7", pics.gem_face())
    pic("yx_zhadan", pics.bomb_face())
    pic("huojian2", pics.rocket_face(False))
    pic("huojian1", pics.rocket_face(True))
    for name, fn in (("mark_chest", pics.mark_chest), ("mark_star", pics.mark_star), ("mark_lucky", pics.mark_lucky),
                     ("mark_revive", pics.mark_revive), ("mark_daily", pics.mark_daily)):
        pic(name, fn())
    pic("dice_board", pics.desk_board(DESK, DESK + 12))
    pic("dice_bg", pics.background())
    pic("ic_rotate", pics.ic_rotate())
    pic("ic_shuffle", pics.ic_shuffle())
    pic("ic_tool", pics.ic_tool())
    pic("pic_crown", pics.crown())
    pic("dice_glow", pics.ring_glow())
    pic("guide_arrow", pics.arrow_down())
    pic("pic_burst", pics.confetti_burst())
    pic("countdown_ring", pics.countdown_ring())
    pic("super_die", pics.super_die())
    # The shell's white icons, so that the package needs no other one loaded.
    for name in ("ic_close", "ic_pause", "ic_play", "ic_home", "ic_restart", "ic_video", "ic_check", "ic_star"):
        shutil.copyfile(sp.UI / "WaterSort" / "images" / f"{name}.svg", IMAGES / f"{name}.svg")


# ---- buttons ----

def make_buttons(p):
    def rect_button(name, w, h, style, fs=T_BUTTON, icon=0):
        face, shade, ink = STYLE[style]
        parts = [rect("shadow", [0, D_BUTTON], [w, h], shade, sp.R_BUTTON),
                 rect("face", [0, 0], [w, h], face, sp.R_BUTTON,
                      gears={"color": {"controller": "button", "values": {"down": shade}}}),
                 rect("shine", [14, 8], [w - 28, round(h * 0.3)], SHINE, round(h * 0.15))]
        tx = 16
        if icon:
            tint = {} if ink == WHITE else {"color": ink}
            parts.append(loader("icon", "", [26, (h - icon) // 2], [icon, icon], **tint))
            tx = 26 + icon + 6
        parts.append(text("title", [tx, 0], [w - tx - 16, h], "", fs, ink))
        sink(parts[1:])
        return p.add(name, button_def(w, h + D_BUTTON, face, shade, parts))

    rect_button("BtnPrimary", 250, 100, "primary")
    rect_button("BtnSecondary", 250, 100, "secondary")
    rect_button("BtnWarning", 250, 100, "warning")
    rect_button("BtnVideo", 360, 100, "reward", fs=32, icon=60)
    rect_button("BtnBigGo", 440, 110, "primary", fs=44, icon=64)

    face, shade, _ = STYLE["warning"]
    parts = [ellipse("shadow", [0, 6], [84, 84], shade), ellipse("face", [0, 0], [84, 84], face),
             loader("icon", url("ic_close"), [14, 14], [56, 56])]
    sink(parts[1:])
    p.add("BtnClose", button_def(84, 90, face, shade, parts))

    # Round buttons of the game window, with their label in a white pill below.
    def round_button(name, style, icon_pic, d=96, w=128):
        face, shade, _ = STYLE[style]
        ox = (w - d) // 2
        parts = [ellipse("shadow", [ox, 6], [d, d], shade), ellipse("face", [ox, 0], [d, d], face),
                 loader("icon", url(icon_pic), [ox + 19, 19], [58, 58], touchable=False)]
        sink(parts[1:])
        parts += [rect("pill", [2, d + 10], [w - 4, 40], "#F2FFFFFF", 19, lineColor=LINE, lineWidth=2, touchable=False),
                  text("title", [8, d + 10], [w - 16, 40], "", T_SMALL - 2, INK)]
        return p.add(name, button_def(w, d + 52, face, shade, parts))

    round_button("DiceRoundPause", "secondary", "ic_pause")
    round_button("DiceRoundShuffle", "violet", "ic_shuffle")

    # The tool button: gold, the wand, and the collection count below ("100/100").
    face, shade, ink = STYLE["reward"]
    parts = [ellipse("shadow", [8, 6], [112, 112], shade), ellipse("face", [8, 0], [112, 112], face),
             rect("shine", [30, 10], [68, 22], SHINE, 11),
             loader("icon", url("ic_tool"), [28, 16], [72, 72], touchable=False, color=REWARD_INK)]
    sink(parts[1:])
    parts += [rect("pill", [0, 120], [128, 40], "#F2FFFFFF", 19, lineColor=LINE, lineWidth=2, touchable=False),
              text("title", [6, 120], [116, 40], "100/100", T_SMALL - 2, INK)]
    p.add("DiceToolButton", button_def(128, 162, face, shade, parts))

    # The best score: a crown and the number on a white pill.
    parts = [rect("shadow", [0, 6], [200, 72], LINE, 35), rect("face", [0, 0], [200, 72], WHITE, 35),
             image("crown", "pic_crown", [12, 8], [64, 56], touchable=False),
             text("title", [80, 0], [108, 72], "0", 34, INK)]
    p.add("DiceBestBtn", button_def(200, 78, WHITE, LINE, parts))


# ---- the die and its parts ----

def make_die(p):
    marks = [(1, "mark_chest"), (2, "mark_star"), (3, "mark_lucky"), (4, "mark_revive"), (5, "mark_daily")]
    p.add("DiceMark", {"size": [44, 44], "opaque": False,
                       "controllers": [{"name": "status", "pages": [str(i) for i in range(6)], "selected": 0}],
                       "children": [image(f"m{k}", pic_name, [0, 0], [44, 44], touchable=False,
                                          gears=display("status", str(k))) for k, pic_name in marks]})
    p.add("DiceGlow", {"size": [124, 124], "opaque": False,
                       "children": [image("ring", "dice_glow", [0, 0], [124, 124], touchable=False)],
                       "transitions": [{"name": "t0", "items": [
                           alpha_item("ring", 1, 0.55, 0.4, ease="Sine.InOut"),
                           alpha_item("ring", 0.55, 1, 0.4, time=0.4, ease="Sine.InOut")]}]})
    # The die: its face by value ("icon"), the mark overlay ("_Up"), the merge preview ("_Mask").
    p.add("UIDice", {"size": [TILE, TILE], "opaque": False, "children": [
        loader("icon", url("3sanzi1"), [0, 0], [TILE, TILE], touchable=False),
        child("_Up", "DiceMark", [TILE - 40, -8], touchable=False),
        child("_Mask", "DiceGlow", [-6, -6], touchable=False, visible=False)],
        "transitions": [
            {"name": "tran", "items": [scale_item("", [1, 1], [1.18, 1.18], 0.12, "Quad.Out"),
                                       scale_item("", [1.18, 1.18], [1, 1], 0.18, "Back.Out", time=0.12)]},
            {"name": "shake", "items": [{"time": 0, "target": "", "type": "shake", "amplitude": 7, "duration": 0.4}]}]})

    # A cell of the desk: "status" 1 marks the drop target, "guide" 1 darkens a cell the tutorial forbids.
    p.add("DiceCell", {"size": [CELL_SIZE, CELL_SIZE], "opaque": False,
                       "controllers": [{"name": "status", "pages": ["0", "1"], "selected": 0},
                                       {"name": "guide", "pages": ["0", "1"], "selected": 0}],
                       "children": [rect("bg", [0, 0], [CELL_SIZE, CELL_SIZE], CELL, 24, touchable=False),
                                    rect("hl", [0, 0], [CELL_SIZE, CELL_SIZE], "#4DFFFFFF", 24, touchable=False,
                                         gears=display("status", "1")),
                                    ring("hlring", [0, 0], [CELL_SIZE, CELL_SIZE], GOLD, 6, 24,
                                         gears=display("status", "1")),
                                    rect("dark", [0, 0], [CELL_SIZE, CELL_SIZE], "#99140C33", 24, touchable=False,
                                         gears=display("guide", "1"))]})
    cells = []
    for y in range(5):
        for x in range(5):
            cells.append(child(f"n{y * 5 + x}", "DiceCell", [CELL0 + PITCH * x, CELL0 + PITCH * y], touchable=False))
    p.add("DiceLayer", {"size": [DESK, DESK], "opaque": False, "children": []})
    p.add("DiceDesk", {"size": [DESK, DESK], "opaque": False, "children": (
        [image("board", "dice_board", [0, 0], [DESK, DESK + 12], touchable=False)] + cells +
        [child("_Blank", "DiceLayer", [0, 0], touchable=False)])})


def make_slot(p):
    cx, cy = 180, 100  # the slot's centre in its own units; the slot is 360 x 200
    ox = PAIR_OFFSET
    # The pair's button: "_DiceA" and "_DiceB" turn about the centre; t<k> goes from type k to k + 1
    # (0: A left of B, 1: A above B, 2: B left of A, 3: B above A).
    c = 120
    spots = {0: ((c - ox, c), (c + ox, c)), 1: ((c, c - ox), (c, c + ox)), 2: ((c + ox, c), (c - ox, c)),
             3: ((c, c + ox), (c, c - ox))}
    def moves(k, dur=0.2):
        a0, b0 = spots[k]
        a1, b1 = spots[(k + 1) % 4]
        return [xy_item("_DiceA", list(a0), list(a1), dur, "Quad.Out"), xy_item("_DiceB", list(b0), list(b1), dur, "Quad.Out")]
    die = lambda name, xy: centred(child(name, "UIDice", [0, 0], touchable=False), xy, SLOT_SCALE)
    p.add("DicePairBtn", {"size": [240, 240], "extension": "button", "opaque": False,
                          "children": [die("_DiceA", spots[0][0]), die("_DiceB", spots[0][1])],
                          "transitions": [{"name": "reset", "items": [
                              {"time": 0, "target": "_DiceA", "type": "xy", "value": list(spots[0][0])},
                              {"time": 0, "target": "_DiceB", "type": "xy", "value": list(spots[0][1])}]}] +
                                         [{"name": f"t{k}", "items": moves(k)} for k in range(4)]})
    p.add("DicePair", {"size": [240, 240], "opaque": False,
                       "children": [centred(btn("_UIDouble", "DicePairBtn", [0, 0], touchable=False), (120, 120))],
                       "transitions": [{"name": "tran", "items": [
                           scale_item("_UIDouble", [1, 1], [1.08, 1.08], 0.1, "Quad.Out"),
                           scale_item("_UIDouble", [1.08, 1.08], [1, 1], 0.15, "Quad.In", time=0.1)]}]})
    # "_Zero": a ring of two arrows behind a pair (tap to rotate), centred on the slot.
    p.add("DiceTurnRing", {"size": [236, 236], "opaque": False, "children": [
        ellipse("disc", [18, 18], [200, 200], "#33FFFFFF", touchable=False),
        ellipse("ring", [18, 18], [200, 200], "#00FFFFFF", lineColor="#B39B7FEA", lineWidth=5, touchable=False),
        ellipse("badge", [170, 170], [58, 58], VIOLET, lineColor=WHITE, lineWidth=4, touchable=False),
        image("icon", "ic_rotate", [177, 177], [44, 44], touchable=False)]})
    children = [
        rect("plate", [0, 4], [360, 192], "#66FFFFFF", 40, touchable=False),
        centred(child("_Zero", "DiceTurnRing", [0, 0], touchable=False), (cx, cy)),
        empty("_Point", [330, 170]),
        centred(child("_SingleA", "UIDice", [0, 0], touchable=False), (cx, cy), SLOT_SCALE),
        centred(child("_SingleB", "UIDice", [0, 0], touchable=False, visible=False), (cx, cy), SLOT_SCALE),
        centred(child("_UIDouble", "DicePair", [0, 0], touchable=False), (cx, cy)),
        rect("_Blank", [0, 0], [360, 200], "#00FFFFFF", 0),
    ]
    p.add("DiceSlot", {"size": [360, 200], "opaque": False, "children": children})


def make_top(p):
    # The score wheels: up to ten lists of the digits 0 ... 9, one digit shown each; the code shows
    # five, or more for a larger score, and centres them.
    p.add("DiceDigit", {"size": [52, 72], "opaque": False,
                        "children": [text("title", [0, 0], [52, 72], "0", 50, INK, auto="none")]})
    # As built: five wheels in the middle (the ones on the right), the others hidden.
    wheels = []
    total = 5 * 56 - 4
    x0 = (600 - total) // 2
    for i in range(10):
        x = x0 + (4 - i) * 56 if i < 5 else x0
        wheels.append({"kind": "list", "name": f"_List{i + 1}", "xy": [x, 8], "size": [52, 72], "visible": i < 5,
                       "itemRenderer": "DiceDigit", "layout": "column", "items": 10, "scroll": True, "touchable": False})
    p.add("DiceScore", {"size": [600, 88], "opaque": False, "children": [
        rect("shadow", [x0 - 20, 6], [total + 40, 88], LINE, 43, touchable=False),
        rect("bg", [x0 - 20, 0], [total + 40, 88], WHITE, 43, touchable=False)] + wheels})

    # The collection bar: the small die, the track with its fill and count, the five milestones.
    bands = []
    for k in range(5):
        bx = 104 + 96 * k
        bands.append(ellipse(f"b{k}", [bx, 48], [16, 16], "#D3C6FF", touchable=False,
                             gears={"color": {"controller": "status",
                                              "values": {str(j): GOLD for j in range(k, 5)}}}))
    p.add("DiceCollectBg", {"size": [600, 72], "opaque": False,
                            "controllers": [{"name": "status", "pages": ["0", "1", "2", "3", "4"], "selected": 0}],
                            "children": [rect("trackshadow", [72, 14], [528, 40], "#D3C6FF", 19, touchable=False),
                                         rect("track", [72, 10], [528, 40], WHITE, 19, touchable=False)] + bands})
    p.add("DiceSmallDie", {"size": [64, 64], "opaque": False,
                           "children": [image("icon", "super_die", [0, 0], [64, 64], touchable=False)]})
    p.add("DiceCollect", {"size": [600, 72], "opaque": False, "children": [
        child("_Bg", "DiceCollectBg", [0, 0], touchable=False),
        rect("mask", [76, 14], [520, 32], VIOLET, 15, touchable=False, visible=False),
        text("title", [72, 10], [528, 40], "0/100", 26, INK, touchable=False),
        child("_SuperDice", "DiceSmallDie", [0, 0], touchable=False),
        empty("_Blank1", [336, 30]),
        empty("_Blank2", [32, 30])]})


def make_main(p):
    slot_x, slot_y = SLOT_CENTER[0] - 180, SLOT_CENTER[1] - 100
    children = [
        image("bg", "dice_bg", [0, 0], [W, H], touchable=False),
        rect("sky", [-400, -400], [W + 800, 400], LAVENDER, touchable=False),
        rect("ground", [-400, H], [W + 800, 400], LAVENDER, touchable=False),
        btn("_Pause", "DiceRoundPause", [24, 28], title="暂停"),
        btn("_Best", "DiceBestBtn", [W - 24 - 200, 40], title="0"),
        child("_Score", "DiceScore", [60, 136], touchable=False),
        child("_Collect", "DiceCollect", [60, 236]),
        child("_Desk", "DiceDesk", list(DESK_XY)),
        child("_Rotate", "DiceSlot", [slot_x, slot_y]),
        btn("_ShuaXin", "DiceRoundShuffle", [28, 994], title="刷新"),
        # The tool hint rings the tool button ("guide" 2).
        ring("toolRing", [W - 28 - 128 - 10, 974], [148, 148], GOLD, 8, 74, gears=display("guide", "2")),
        btn("_Super", "DiceToolButton", [W - 28 - 128, 984], visible=False),
        {"kind": "component", "name": "_Effects", "src": "DiceLayer", "xy": [0, 0], "size": [W, H], "touchable": False},
    ]
    p.add("DiceMain", {"size": [W, H], "controllers": [{"name": "guide", "pages": ["0", "1", "2"], "selected": 0}],
                       "children": children})

    # The drag agent: the piece at full size under the finger ("type" 0 single, 1 a pair side by
    # side, 2 one above the other); "_DiceA" lands in the cell under its centre.
    half = PITCH // 2
    agent = [centred(child("_DiceA", "UIDice", [0, 0], touchable=False), (half, half)),
             centred(child("_DiceB", "UIDice", [0, 0], touchable=False, gears={
                 "display": {"controller": "type", "pages": ["1", "2"]},
                 "xy": {"controller": "type", "values": {"1": [half + PITCH, half], "2": [half, half + PITCH]}}}),
                 (half + PITCH, half)),
             rect("_Blank", [0, 0], [2 * PITCH, 2 * PITCH], "#00FFFFFF", 0, touchable=False)]
    p.add("DragDropAgent", {"size": [2 * PITCH, 2 * PITCH], "opaque": False,
                            "controllers": [{"name": "type", "pages": ["0", "1", "2"], "selected": 0}],
                            "children": agent})


# ---- effects and tutorial widgets ----

def make_effects(p):
    p.add("BoomEffectLight", {"size": [TILE, TILE], "opaque": False, "children": [
        empty("holder", [TILE / 2, TILE / 2]),
        loader("_Dice", url("3sanzi1"), [0, 0], [TILE, TILE], touchable=False)]})
    # The rocket effect: two rockets leave the cell in opposite directions along the row (the
    # code turns it for a column), with the exhaust in "holder".
    def half(name, pic_name, to):
        p.add(name, {"size": [TILE, TILE], "opaque": False,
                     "children": [image("img", pic_name, [0, 0], [TILE, TILE], touchable=False)],
                     "transitions": [{"name": "tran", "items": [
                         xy_item("img", [0, 0], [to, 0], 0.9, "Quad.In"),
                         alpha_item("img", 1, 0, 0.2, time=0.8)]}]})
        return name
    half("RocketLeft", "huojian2", -760)
    half("RocketRight", "huojian2", 760)
    p.add("_Rocket", {"size": [TILE, TILE], "opaque": False, "children": [
        empty("holder", [TILE / 2, TILE / 2]),
        child("t1", "RocketLeft", [0, 0], touchable=False),
        child("t2", "RocketRight", [0, 0], touchable=False)]})
    p.add("万能骰子", {"size": [64, 64], "opaque": False, "children": [
        empty("holder", [32, 32]), image("icon", "super_die", [0, 0], [64, 64], touchable=False)]})
    tools = {"0": url("3sanzi7"), "1": url("huojian2"), "2": url("huojian1")}
    p.add("_ToolBtn", {"size": [TILE, TILE], "extension": "button", "opaque": False,
                       "controllers": [{"name": "button", "pages": ["up", "down"]},
                                       {"name": "status", "pages": ["0", "1", "2"], "selected": 0}],
                       "children": [loader("icon", url("3sanzi7"), [0, 0], [TILE, TILE], touchable=False,
                                           gears={"icon": {"controller": "status", "values": tools}})],
                       "transitions": [{"name": "fade", "items": [alpha_item("icon", 1, 0, 0.3, time=0.7)]},
                                       {"name": "reset", "items": [alpha_item("icon", 1, 1, 0.01)]}]})

    # The tutorial's tap hint: "Drag the dice" (states 0 and 2), "Tap to rotate" (1), "TAP" (3).
    hint = lambda name, key, pages: text(name, [16, 0], [268, 80], key, 30, WHITE,
                                         gears=display("status", *pages))
    p.add("_GuideTips", {"size": [300, 92], "opaque": False,
                         "controllers": [{"name": "status", "pages": ["0", "1", "2", "3"], "selected": 0}],
                         "children": [rect("shadow", [0, 8], [300, 80], "#2A62B8", 39, touchable=False),
                                      rect("bg", [0, 0], [300, 80], STYLE["secondary"][0], 39, touchable=False),
                                      {"kind": "graph", "name": "tail", "shape": "polygon",
                                       "points": [[134, 78], [166, 78], [150, 92]], "fill": STYLE["secondary"][0],
                                       "touchable": False},
                                      hint("tex1", "Drag the dice", ["0", "2"]), hint("tex2", "Tap to rotate", ["1"]),
                                      hint("tex3", "TAP", ["3"])],
                         "transitions": [{"name": "bob", "autoPlay": True, "autoPlayTimes": -1, "items": [
                             xy_item("bg", [0, 0], [0, -6], 0.45, "Sine.InOut"),
                             xy_item("bg", [0, -6], [0, 0], 0.45, "Sine.InOut", time=0.45)]}]})
    p.add("_GuideJiantou", {"size": [72, 92], "opaque": False,
                            "children": [image("img", "guide_arrow", [0, 0], [72, 92], touchable=False)],
                            "transitions": [{"name": "bob", "autoPlay": True, "autoPlayTimes": -1, "items": [
                                xy_item("img", [0, 0], [0, -14], 0.45, "Sine.InOut"),
                                xy_item("img", [0, -14], [0, 0], 0.45, "Sine.InOut", time=0.45)]}]})
    p.add("引导目标", {"size": [W, 128], "opaque": False, "children": [
        rect("bg", [40, 0], [W - 80, 128], "#D92B3A67", 40, touchable=False),
        text("title", [64, 4], [W - 128, 120], "", 30, WHITE, auto="none", single=False)]})


# ---- windows ----

def make_windows(p):
    # The start banner: a violet ribbon across the screen with the best score, then "Start!".
    band = [rect("shadow", [0, 478], [W, 240], VIOLET_SHADE, touchable=False),
            rect("ribbon", [0, 470], [W, 240], VIOLET, touchable=False),
            text("_Desc", [60, 490], [600, 60], "最高分{0}", 34, "#E9E0FF", touchable=False),
            text("_Desc1", [60, 548], [600, 110], "0", 88, WHITE, stroke=4, strokeColor=VIOLET_SHADE, touchable=False),
            centred(text("_Desc3", [0, 0], [600, 150], "开始！", 96, GOLD, stroke=6, strokeColor="#5A3500",
                         touchable=False, alpha=0), (W / 2, 590))]
    t1 = [xy_item("shadow", [-W, 478], [0, 478], 0.35, "Cubic.Out"), xy_item("ribbon", [-W, 470], [0, 470], 0.35, "Cubic.Out"),
          alpha_item("_Desc", 0, 1, 0.2, time=0.25), alpha_item("_Desc1", 0, 1, 0.2, time=0.3),
          scale_item("_Desc1", [0.6, 0.6], [1, 1], 0.3, "Back.Out", time=0.3),
          {"time": 1.1, "target": "_Desc1", "type": "alpha", "value": 1}]
    t2 = [alpha_item("_Desc", 1, 0, 0.15), alpha_item("_Desc1", 1, 0, 0.15),
          alpha_item("_Desc3", 0, 1, 0.1, time=0.1), scale_item("_Desc3", [0.3, 0.3], [1, 1], 0.35, "Back.Out", time=0.1),
          alpha_item("_Desc3", 1, 0, 0.25, time=0.9), alpha_item("ribbon", 1, 0, 0.25, time=0.95),
          alpha_item("shadow", 1, 0, 0.25, time=0.95)]
    p.add("GameStart", {"size": [W, H], "opaque": False, "children": band,
                        "transitions": [{"name": "tran1", "items": t1}, {"name": "tran2", "items": t2}]})

    # The revive offer: a countdown, a video for a revive, and the close button that declines.
    dialog(p, "Continue", (60, 300, 600, 600), [
        image("ringbg", "countdown_ring", [260, 390], [200, 200], touchable=False),
        text("_Number", [260, 390], [200, 200], "9", 96, WHITE, auto="none"),
        text("_Desc", [90, 620], [540, 90], "看视频复活", T_BODY, INK, auto="none", single=False),
        btn("_LookAdsBtn", "BtnVideo", [180, 740], title="免费[大]", icon=url("ic_video")),
        btn("_Continue", "BtnBigGo", [140, 740], title="继续", icon=url("ic_play"), visible=False)], title="继续？")

    # The full desk: a notice that goes by itself or on a tap anywhere.
    panel = [rect("_Blank", sp.BLANK_XY, sp.BLANK_SIZE, DIM),
             rect("shadow", [80, 532], [560, 200], sp.CARD_SHADOW, R_CARD),
             rect("bg", [80, 520], [560, 200], WHITE, R_CARD)]
    p.add("NullStep_Panel", {"size": [W, H], "children": panel})
    content = [text("_Title", [110, 540], [500, 160], "无法继续操作", 40, INK, auto="shrink", single=False)]
    children = [child("_BtmPanel", "NullStep_Panel", [0, 0])] + content
    p.add("NullStep", {"size": [W, H], "children": children, "transitions": dialog_transitions(targets(children))})

    # The result: the best score under the title, this game's score counting up, play again or home.
    # No blank and no close button: a stray tap must not skip it.
    x, y, w, h = 60, 250, 600, 780
    panel = [rect("dim", sp.BLANK_XY, sp.BLANK_SIZE, DIM),
             rect("shadow", [x, y + sp.D_CARD], [w, h], sp.CARD_SHADOW, R_CARD),
             rect("bg", [x, y], [w, h], WHITE, R_CARD),
             rect("ribbonshadow", [x + 30, y - 46 + D_BUTTON], [w - 60, 92], STYLE["violet"][1], 45),
             rect("ribbon", [x + 30, y - 46], [w - 60, 92], VIOLET, 45),
             text("title", [x + 56, y - 46], [w - 112, 92], "最高分", T_TITLE, WHITE)]
    p.add("DiceResultWnd_Panel", {"size": [W, H], "children": panel})
    p.add("DiceScoreBar", {"size": [480, 72], "extension": "progress", "titleType": "value", "max": 100, "value": 0,
                           "children": [rect("track", [0, 0], [480, 72], INSET, 35, touchable=False),
                                        rect("bar", [0, 0], [480, 72], GOLD, 35, touchable=False),
                                        text("title", [0, 0], [480, 72], "0", 44, INK, touchable=False)]})
    content = [image("crown", "pic_crown", [328, 318], [64, 56], touchable=False),
               text("_History", [90, 372], [540, 110], "0", 80, INK),
               rect("sep", [120, 508], [480, 4], INSET, 2, touchable=False),
               text("_ScoreHead", [90, 540], [540, 60], "得分[大]", 36, INK2),
               child("_Score", "DiceScoreBar", [120, 612], "progress"),
               btn("_Replay", "BtnBigGo", [140, 760], title="再玩一次", icon=url("ic_restart")),
               btn("_HomeBtn", "BtnSecondary", [235, 900], title="主页")]
    children = [child("_BtmPanel", "DiceResultWnd_Panel", [0, 0])] + content
    p.add("DiceResultWnd", {"size": [W, H], "children": children, "transitions": dialog_transitions(targets(children))})

    # The new best: rays, a crown, the number with a star effect on each side; a tap anywhere closes.
    p.add("DiceBurst", {"size": [560, 560], "opaque": False,
                        "children": [image("rays", "pic_burst", [280, 280], [560, 560], pivot=[0.5, 0.5], anchor=True,
                                           touchable=False)],
                        "transitions": [{"name": "turn", "autoPlay": True, "autoPlayTimes": -1, "items": [
                            {"time": 0, "target": "rays", "type": "rotation", "tween": True, "duration": 6,
                             "ease": "Linear", "from": 0, "to": 90}]}]})
    panel = [child("rays", "DiceBurst", [80, 300], touchable=False),
             image("crown", "pic_crown", [296, 392], [128, 112], touchable=False),
             text("title", [60, 520], [600, 90], "新纪录！", 56, GOLD, stroke=5, strokeColor="#5A3500"),
             text("_Score", [110, 620], [500, 140], "0", 110, WHITE, stroke=6, strokeColor=VIOLET_SHADE),
             empty("imgEffect1", [120, 690], [180, 180], pivot=[0.5, 0.5], anchor=True),
             empty("imgEffect2", [600, 690], [180, 180], pivot=[0.5, 0.5], anchor=True)]
    p.add("DiceHighPanel", {"size": [W, H], "opaque": False, "children": panel})
    children = [rect("_Blank", sp.BLANK_XY, sp.BLANK_SIZE, "#CC101830"),
                child("_Panel", "DiceHighPanel", [0, 0])]
    p.add("HightScoreWnd", {"size": [W, H], "children": children, "transitions": [
        {"name": "up_in", "items": [alpha_item("_Blank", 0, 1, 0.25), alpha_item("_Panel", 0, 1, 0.2),
                                    scale_item("_Panel", [1, 1], [1, 1], 0.01, "Linear")]},
        {"name": "down_out", "items": [alpha_item("_Blank", 1, 0, 0.25), alpha_item("_Panel", 1, 0, 0.25)]}]})

    # The tool picker: three tools, the picked one ringed; "_Free" 0 shows FREE, 1 the video mark.
    item_parts = [rect("shadow", [0, 6], [170, 230], LINE, 24, touchable=False),
                  rect("bg", [0, 0], [170, 230], INSET, 24, touchable=False,
                       gears={"color": {"controller": "button", "values": {"down": "#DDE8F5"}}}),
                  loader("icon", url("3sanzi7"), [29, 18], [112, 112], touchable=False),
                  text("title", [6, 130], [158, 44], "", 26, INK),
                  rect("freebg", [25, 180], [120, 38], BADGE, 18, touchable=False, gears=display("_Free", "0")),
                  text("free", [29, 180], [112, 38], "免费[大]", 22, WHITE, gears=display("_Free", "0")),
                  rect("videobg", [25, 180], [120, 38], STYLE["reward"][0], 18, touchable=False,
                       gears=display("_Free", "1")),
                  image("video", "ic_video", [66, 181], [36, 36], color=REWARD_INK, touchable=False,
                        gears=display("_Free", "1"))]
    p.add("DiceToolItem", button_def(170, 236, INSET, LINE, item_parts,
                                     controllers=[{"name": "_Free", "pages": ["0", "1"], "selected": 0}]))
    items, rings = [], []
    for k, (ix, name, icon_pic) in enumerate([(80, "宝石", "3sanzi7"), (275, "横向火箭", "huojian2"),
                                               (470, "纵向火箭", "huojian1")]):
        items.append(btn(f"_Item{k + 1}", "DiceToolItem", [ix, 500], title=name, icon=url(icon_pic)))
        rings.append(ring(f"sel{k + 1}", [ix - 8, 492], [186, 252], GOLD, 6, 30,
                          gears=display("status", str(k + 1))))
    dialog(p, "DiceGameTools", (60, 340, 600, 440), [
        text("_TipsLabel", [90, 410], [540, 70], "任意选择一个道具", T_BODY, INK2, auto="shrink")] + items + rings,
        title="道具", extra={"controllers": [{"name": "status", "pages": ["0", "1", "2", "3"], "selected": 0}]})
    tools = p.components["DiceGameTools"]
    tools["transitions"].append({"name": "fade", "items": [alpha_item(c["name"], 1, 0, 0.3)
                                                           for c in tools["children"]]})

    # A new piece for a free shuffle, or a video once they are used.
    dialog(p, "ShuffleShop", (60, 380, 600, 520), [
        ellipse("iconbg", [290, 450], [140, 140], VIOLET, touchable=False),
        image("icon", "ic_shuffle", [315, 475], [90, 90], touchable=False),
        text("_Desc", [90, 610], [540, 70], "免费次数：{0}", T_BODY, INK, auto="shrink"),
        btn("_UseBtn", "BtnBigGo", [140, 710], title="换一个骰子", icon=url("ic_play")),
        btn("_LookAdsBtn", "BtnVideo", [180, 710], title="免费[大]", icon=url("ic_video"), visible=False)],
        title="换一个骰子")

    dialog(p, "ReplayWnd", (60, 430, 600, 420), [
        text("_Desc", [90, 500], [540, 140], "当前的骰子将被清除", T_BODY, INK, auto="none", single=False),
        btn("_NoBtn", "BtnPrimary", [90, 690], title="取消"),
        btn("_OkBtn", "BtnWarning", [380, 690], title="确定")], title="重新开始")

    # A touch blocker over the game while the code needs the screen to itself.
    p.add("DiceMask", {"size": [W, H], "children": [rect("_Blank", sp.BLANK_XY, sp.BLANK_SIZE, "#00000000")]})


def main():
    write_pictures()
    p = Package(PKG)
    make_buttons(p)
    make_die(p)
    make_slot(p)
    make_top(p)
    make_main(p)
    make_effects(p)
    make_windows(p)
    p.write()
    print(f"{PKG}: {len(p.components)} components written")


if __name__ == "__main__":
    main()
