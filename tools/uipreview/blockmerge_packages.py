#!/usr/bin/env python3
"""Writes Block Merge's components and pictures into package "WaterSort".

The board window "LaunchWnd", the block "Box", the start choice "LaunchBeginWnd", "Taptostart",
the continue offer "LaunchContinueWnd", the new-maximum reward "LaunchGreatWnd", the doubling
offer "LaunchDoubleNumWnd", the game-over summary "DropOverWnd", the record "LogWnd", their parts
(prefixed "Bm"), and the shared end windows "NoMoveWnd" and "ElsBestWnd" of end_windows.py. Made
from the tokens of docs/visual-style.md through shell_packages.py; the pictures come from
blockmerge_pictures.py. Components of "WaterSort" made elsewhere are kept as they are.

Run by hand after a change and commit what it writes:
    python3 tools/uipreview/blockmerge_packages.py
"""

import copy

import shell_packages as sp
from shell_packages import display
import blockmerge_pictures as pics
import end_windows
from shell_packages import (INK, INK2, INSET, LINE, WHITE, GOLD, GOLD_DARK, BADGE, STYLE, DIM, W, H, CLEAR, SHINE,
                            R_ROW, R_CARD, R_BUTTON, D_BUTTON, D_CARD, T_BUTTON, T_BODY, T_SMALL, T_TITLE, PRESS,
                            rect, ring, ellipse, text, image, loader, child, btn, sink, button_def, url, xy_item,
                            alpha_item, scale_item, dialog, dialog_panel, dialog_transitions, targets, Package)

IMAGES = sp.UI / "WaterSort" / "images"

GAME, GAME_SHADE = "#DD3F74", "#B02F5B"   # Block Merge's colour (docs/visual-style.md)
REWARD_INK = STYLE["reward"][2]
STROKE = "#2B3A67"

# The board: five columns of six cells, 120 wide, 12 apart; a cell's top-left is at
# (x * 132, y * 132 + 10) in "_BoxPanel". The shooter enters from row 6, just below the board.
PITCH, CELL = 132, 120
BOARD_X, BOARD_Y = 30, 214
BOARD_W, BOARD_H = 5 * PITCH, 6 * PITCH + 10
SHOOTER = (BOARD_X + 2 * PITCH, BOARD_Y + 6 * PITCH + 10)
GUIDE_Y = BOARD_Y + 3 * PITCH + 20   # the guide's lines, over rows 3 and 4 of the board


def rotation_item(target, frm, to, duration, ease="Linear", time=0):
    return {"time": time, "target": target, "type": "rotation", "tween": True, "duration": duration, "ease": ease,
            "from": frm, "to": to}


def write_pictures():
    IMAGES.mkdir(parents=True, exist_ok=True)
    for name, body in pics.all_pictures().items():
        (IMAGES / f"{name}.svg").write_text(body)
    end_windows.write_pictures()


# ---- the block ----

def make_box(p):
    """One block: the face and its darker copy below tinted in the block's colour, the number with
    an outline that reads on light and dark faces, the coin mark, the selection ring, the bomb's
    mask, the landing light, the merge trail (shown while the block is merged into a neighbour)."""
    face_pages = display("show", 0, 1)
    # Where the trail starts (the target's middle, seen from this block) and how it turns, per
    # "mix" page: the neighbour index 0 left, 1 right, 2 up, 3 down of the target.
    anchors = {"0": [60 + PITCH, 60], "1": [60 - PITCH, 60], "2": [60, 60 + PITCH], "3": [60, 60 - PITCH]}
    turns = {"0": 90, "1": -90, "2": 180, "3": 0}
    children = [
        image("mixColor", "bm_trail", anchors["3"], [CELL, 219], pivot=[0.5, 0], anchor=True, touchable=False,
              gears={"display": {"controller": "show", "pages": ["2"]},
                     "xy": {"controller": "mix", "values": anchors},
                     "look": {"controller": "mix", "values": {k: [1, r, False, False] for k, r in turns.items()}}}),
        # Flat shapes, which the renderer fills as spans: a full board stays cheap. The code tints
        # "icon" with the block's colour and "color" with its shade.
        rect("color", [0, 8], [CELL, 112], "#B3B3B3", 24, touchable=False, gears=face_pages),
        rect("icon", [0, 0], [CELL, 112], WHITE, 24, touchable=False, gears=face_pages),
        rect("shine", [12, 8], [96, 26], "#3DFFFFFF", 12, touchable=False, gears=face_pages),
        rect("light", [0, 0], [CELL, 112], WHITE, 24, alpha=0, touchable=False),
        rect("bommask", [0, 0], [CELL, 120], "#99E8484A", 24, touchable=False, gears=display("BomMask", 1)),
        text("title", [6, 2], [CELL - 12, 108], "2", 52, WHITE, stroke=5, strokeColor=STROKE, touchable=False,
             gears=face_pages),
        image("_CoinImg", "zjm_zs_zhuanshi", [80, -12], [50, 50], touchable=False, gears=display("IsCoin", 1)),
        ring("selring", [-6, -6], [CELL + 12, 132], GOLD, 6, 28, gears=display("select", 1)),
        image("star1", "bm_sparkle", [18, 14], [40, 40], pivot=[0.5, 0.5], alpha=0, touchable=False),
        image("star2", "bm_sparkle", [86, 64], [30, 30], pivot=[0.5, 0.5], alpha=0, touchable=False),
    ]
    show_star = []
    for name, t0 in (("star1", 0), ("star2", 0.15)):
        show_star += [alpha_item(name, 0, 1, 0.1, time=t0), scale_item(name, [0.2, 0.2], [1.3, 1.3], 0.35, "Back.Out", time=t0),
                      rotation_item(name, 0, 90, 0.6, time=t0), alpha_item(name, 1, 0, 0.25, time=t0 + 0.35)]
    drop = [alpha_item("light", 0.7, 0, 0.3)]
    p.add("Box", {"size": [CELL, 120], "extension": "button",
                  "controllers": [{"name": "button", "pages": ["up", "down"]},
                                  {"name": "IsCoin", "pages": ["0", "1"]},
                                  {"name": "show", "pages": ["0", "1", "2"]},
                                  {"name": "mix", "pages": ["0", "1", "2", "3"]},
                                  {"name": "select", "pages": ["0", "1"]},
                                  {"name": "BomMask", "pages": ["0", "1"]}],
                  "children": children,
                  "transitions": [{"name": "ShowStar", "items": show_star}, {"name": "DropLight", "items": drop}]})


# ---- buttons ----

def round_icon(p, name, style, d=88):
    """A round button with an icon and no label (pause, home, records)."""
    face, shade, _ = STYLE[style]
    parts = [ellipse("shadow", [0, 6], [d, d], shade), ellipse("face", [0, 0], [d, d], face),
             loader("icon", "", [d * 0.2, d * 0.2], [d * 0.6, d * 0.6], touchable=False)]
    sink(parts[1:])
    return p.add(name, button_def(d, d + 6, face, shade, parts))


def tool_button(p, name, style, icon_pic, free=False):
    """A tool: the round face with its icon and, below, the price on a pill with a coin; with
    "model" page 1 the pill turns green and says FREE ("desc")."""
    face, shade, ink = STYLE[style]
    d, w = 88, 116
    ox = (w - d) // 2
    parts = [ellipse("shadow", [ox, 6], [d, d], shade), ellipse("face", [ox, 0], [d, d], face),
             loader("icon", url(icon_pic), [ox + 16, 16], [56, 56], touchable=False,
                    **({} if ink == WHITE else {"color": ink}))]
    sink(parts[1:])
    pill = [rect("pillshadow", [4, 98], [w - 8, 42], LINE, 20), rect("pill", [4, 94], [w - 8, 42], WHITE, 20),
            image("coin", "zjm_zs_zhuanshi", [10, 98], [34, 34], touchable=False),
            text("title", [44, 94], [w - 54, 42], "100", 28, INK)]
    controllers = []
    if free:
        for c in pill:
            c["gears"] = display("model", 0)
        pill += [rect("freepill", [4, 94], [w - 8, 42], STYLE["primary"][0], 20, gears=display("model", 1)),
                 text("desc", [8, 94], [w - 16, 42], "免费[大]", 24, WHITE, gears=display("model", 1))]
        controllers = [{"name": "model", "pages": ["0", "1"], "selected": 1}]
    # The hint: a gold ring swells from the face and fades (a shape, so nothing is rasterised again).
    parts.insert(0, ellipse("hintring", [ox - 4, -4], [d + 8, d + 8], CLEAR, lineColor=GOLD, lineWidth=8, alpha=0,
                            pivot=[0.5, 0.5], touchable=False))
    hint = [alpha_item("hintring", 0, 1, 0.1), scale_item("hintring", [1, 1], [1.35, 1.35], 0.6, "Quad.Out"),
            alpha_item("hintring", 1, 0, 0.5, time=0.1)]
    d_ = button_def(w, 140, face, shade, parts + pill, controllers=controllers,
                    transitions=[{"name": "show", "items": hint}])
    return p.add(name, d_)


def face_button(p, name, w, h, face_pic, ink, title_fs=40, icon_pic=None, coin=False, desc=False, caption=None,
                times=False):
    """A big button whose face is a picture ("bgimg", which carries the flash), with an optional icon,
    a coin, the title and a second number ("_DescLab")."""
    parts = [image("bgimg", face_pic, [0, 0], [w, h + 8])]
    x = 28
    tint = {} if ink == WHITE else {"color": ink}
    if icon_pic:
        parts.append(loader("icon", url(icon_pic), [x, (h - 60) // 2], [60, 60], touchable=False, **tint))
        x += 70
    if coin:
        parts.append(image("coin", "zjm_zs_zhuanshi", [x, (h - 56) // 2], [56, 56], touchable=False))
        x += 62
    if times:
        # The title wide, the reward factor ("_DescLab", "x100") on a pill at the right.
        parts.append(text("title", [x, 0], [w - x - 150, h], "", title_fs, ink, align="left"))
        parts.append(rect("badge", [w - 142, 22], [120, h - 44], "#335A3500", (h - 44) // 2 - 1))
        parts.append(text("_DescLab", [w - 142, 22], [120, h - 44], "", 32, ink))
    elif desc:
        parts.append(text("_DescLab", [x, 0], [w - x - 120, h], "", 44, ink, align="left"))
        # The reward factor on a pill: "x" and the title ("3").
        parts.append(rect("badge", [w - 112, 20], [92, h - 40], "#33000000" if ink == WHITE else "#335A3500", (h - 40) // 2 - 1))
        parts.append(text("x", [w - 104, 20], [32, h - 40], "x", 28, ink, align="right"))
        parts.append(text("title", [w - 72, 20], [52, h - 40], "", 34, ink, align="left"))
    elif caption:
        parts.append(text("caption", [x, 8], [w - x - 20, 34], caption, T_SMALL, ink, align="left"))
        parts.append(text("title", [x, 40], [w - x - 20, h - 48], "", title_fs, ink, align="left"))
    else:
        parts.append(text("title", [x, 0], [w - x - 24, h], "", title_fs, ink, align="left" if (icon_pic or coin) else "center"))
    sink(parts[1:])  # the face keeps its own shadow
    return p.add(name, button_def(w, h + 8, "", "", parts))


def quiet_button(p, name, w, h, with_desc=False):
    """A plain inset button for the way out of an offer ("No, thanks", the free reward)."""
    parts = [rect("bg", [0, 0], [w, h], INSET, R_ROW, gears={"color": {"controller": "button", "values": {"down": "#DDE8F5"}}})]
    if with_desc:
        parts += [text("title", [16, 0], [w // 2 - 16, h], "", T_BODY, INK2, align="right"),
                  image("coin", "zjm_zs_zhuanshi", [w // 2 + 8, (h - 44) // 2], [44, 44], touchable=False),
                  text("_DescLab", [w // 2 + 58, 0], [w // 2 - 74, h], "", T_BODY + 4, INK, align="left")]
    else:
        parts.append(text("title", [16, 0], [w - 32, h], "", T_BODY, INK2))
    sink(parts[1:])
    return p.add(name, button_def(w, h, INSET, LINE, parts))


def task_button(p):
    """The task button of the board: a round icon with the count badge ("redstatus" 1 shows it)."""
    face, shade, _ = STYLE["secondary"]
    d = 88
    parts = [ellipse("shadow", [0, 6], [d, d], shade), ellipse("face", [0, 0], [d, d], face),
             loader("icon", "", [d * 0.2, d * 0.2], [d * 0.6, d * 0.6], touchable=False)]
    sink(parts[1:])
    badge = [ellipse("badge", [d - 34, -8], [42, 42], BADGE, lineColor=WHITE, lineWidth=4, gears=display("redstatus", 1)),
             text("title", [d - 34, -8], [42, 42], "1", 22, WHITE, gears=display("redstatus", 1))]
    return p.add("BmTaskBtn", button_def(d, d + 6, face, shade, parts + badge,
                                         controllers=[{"name": "redstatus", "pages": ["0", "1"], "selected": 0}]))


def make_parts(p):
    make_box(p)
    task_button(p)
    round_icon(p, "BmRoundSecondary", "secondary")
    round_icon(p, "BmRoundPrimary", "primary")
    round_icon(p, "BmRoundReward", "reward")
    round_icon(p, "BmRoundViolet", "violet")
    tool_button(p, "BmToolBom", "warning", "dj_chuizi", free=True)
    tool_button(p, "BmToolSwitch", "secondary", "dj_jiaohu", free=True)
    tool_button(p, "BmToolBack", "teal", "ic_undo")
    tool_button(p, "BmToolAds", "reward", "ic_video")
    face_button(p, "BmBtnVideoBig", 440, 110, "bm_face_reward_440", REWARD_INK, icon_pic="ic_video", coin=True, desc=True)
    face_button(p, "BmBtnVideoFree", 440, 110, "bm_face_reward_440", REWARD_INK, icon_pic="ic_video")
    face_button(p, "BmBtnVideoTimes", 440, 110, "bm_face_reward_440", REWARD_INK, icon_pic="ic_video", times=True)
    face_button(p, "BmBtnCoinPay", 300, 100, "bm_face_primary_300", WHITE, coin=True)
    face_button(p, "BmBtnVideoCoins", 260, 100, "bm_face_reward_260", REWARD_INK, icon_pic="ic_video", coin=True)
    face_button(p, "BmBtnGo", 440, 110, "bm_face_primary_440", WHITE, title_fs=44, icon_pic="ic_restart")
    quiet_button(p, "BmQuiet", 360, 88)
    quiet_button(p, "BmQuietReward", 400, 88, with_desc=True)

    # A choice of the start window: the block on an inset tile.
    parts = [rect("bg", [0, 0], [200, 200], INSET, R_ROW),
             image("color", "bm_box_shade", [40, 48], [CELL, 112], touchable=False),
             image("icon", "bm_box", [40, 40], [CELL, 112], touchable=False),
             image("shine", "bm_box_shine", [52, 48], [96, 26], touchable=False),
             text("title", [46, 42], [108, 108], "2", 52, WHITE, stroke=5, strokeColor=STROKE, touchable=False)]
    p.add("BmChoice", button_def(200, 200, INSET, LINE, parts))

    # The start button: free (page 0, "title1") or for coins (page 1, a coin and "title2").
    face, shade, _ = STYLE["primary"]
    parts = [image("bgimg", "bm_face_primary_440", [0, 0], [440, 118]),
             text("title1", [24, 0], [392, 110], "免费开始", 44, WHITE, gears=display("Model", 0)),
             image("coin", "zjm_zs_zhuanshi", [150, 25], [60, 60], touchable=False, gears=display("Model", 1)),
             text("title2", [218, 0], [180, 110], "100", 48, WHITE, align="left", gears=display("Model", 1))]
    sink(parts[1:])
    p.add("BmStartBtn", button_def(440, 118, face, shade, parts, controllers=[{"name": "Model", "pages": ["0", "1"]}]))

    # A block drawn with pictures, for a window that flashes it.
    parts = [image("color", "bm_box_shade", [0, 8], [CELL, 112], touchable=False),
             image("icon", "bm_box", [0, 0], [CELL, 112], touchable=False),
             image("shine", "bm_box_shine", [12, 8], [96, 26], touchable=False),
             text("title", [6, 2], [CELL - 12, 108], "2", 52, WHITE, stroke=5, strokeColor=STROKE, touchable=False)]
    p.add("BmPicBox", {"size": [CELL, 120], "extension": "button", "children": parts,
                       "controllers": [{"name": "button", "pages": ["up", "down"]}]})

    # A summary block: the block with its count on a pill below. 96 wide, so three stand 106 apart.
    parts = [rect("color", [0, 7], [96, 90], "#B3B3B3", 20, touchable=False),
             rect("icon", [0, 0], [96, 90], WHITE, 20, touchable=False),
             rect("shine", [10, 6], [76, 22], "#3DFFFFFF", 10, touchable=False),
             text("title", [4, 2], [88, 86], "64", 42, WHITE, stroke=4, strokeColor=STROKE, touchable=False),
             rect("pill", [10, 106], [76, 38], GAME, 18),
             text("_NumLab", [10, 106], [76, 38], "x3", 24, WHITE)]
    p.add("BmSummaryBox", {"size": [96, 144], "extension": "button", "children": parts,
                           "controllers": [{"name": "button", "pages": ["up", "down"]}]})

    # A record line: the block and how often a merge made it.
    parts = [rect("bg", [0, 0], [248, 112], INSET, R_ROW),
             child("box", "BmMiniBox", [16, 12], "button", touchable=False),
             text("x", [120, 0], [26, 112], "x", 28, INK2),
             text("title", [144, 0], [92, 112], "12", 36, INK, align="left")]
    p.add("BmLogItem", {"size": [248, 112], "children": parts})
    parts = [image("color", "bm_box_shade", [0, 6], [88, 82], touchable=False),
             image("icon", "bm_box", [0, 0], [88, 82], touchable=False),
             text("title", [4, 0], [80, 82], "2", 38, WHITE, stroke=4, strokeColor=STROKE, touchable=False)]
    p.add("BmMiniBox", {"size": [88, 88], "extension": "button", "children": parts,
                        "controllers": [{"name": "button", "pages": ["up", "down"]}]})


# ---- the board window ----

def make_board_window(p):
    sx, sy = SHOOTER
    # The tool panel over the score while a tool is armed.
    # Over the whole top bar while a tool is armed: the tool, what to tap, and the way to put it down.
    tx, ty, tw, th = 20, 18, 680, 176
    tool_parts = [rect("shadow", [0, 8], [tw, th], sp.CARD_SHADOW, 32),
                  rect("bg", [0, 0], [tw, th], WHITE, 32),
                  rect("accent", [0, 0], [150, th], STYLE["warning"][0], 32,
                       gears={"color": {"controller": "_Model", "values": {"1": STYLE["secondary"][0]}}}),
                  rect("accentedge", [118, 0], [32, th], STYLE["warning"][0],
                       gears={"color": {"controller": "_Model", "values": {"1": STYLE["secondary"][0]}}}),
                  loader("_toolsBtn", url("dj_chuizi"), [27, 40], [96, 96], pivot=[0.5, 0.5], touchable=False),
                  text("title", [172, 14], [400, 56], "炸弹", 38, INK, align="left"),
                  text("_toolsTitle", [172, 72], [400, 46], "点击任意方块", 26, INK2, align="left"),
                  text("_toolsDescLab", [172, 116], [400, 46], "可以炸掉", 26, INK2, align="left"),
                  btn("_toolsCloseBtn", "BtnClose", [tw - 104, 46])]
    p.add("BmToolsPanel", {"size": [tw, th + 8], "controllers": [{"name": "_Model", "pages": ["0", "1"]}],
                           "children": tool_parts, "transitions": [
        {"name": "Show", "items": [alpha_item("", 0, 1, 0.2), scale_item("", [0.9, 0.9], [1, 1], 0.25, "Back.Out")]},
        {"name": "ChangeSize", "items": [scale_item("_toolsBtn", [1, 1], [1.25, 1.25], 0.2, "Quad.Out"),
                                         scale_item("_toolsBtn", [1.25, 1.25], [1, 1], 0.25, "Back.Out", time=0.2)]},
        {"name": "Switch", "items": [rotation_item("_toolsBtn", 0, 12, 0.3, "Sine.InOut"),
                                     rotation_item("_toolsBtn", 12, -12, 0.6, "Sine.InOut", time=0.3),
                                     rotation_item("_toolsBtn", -12, 0, 0.3, "Sine.InOut", time=0.9)]}]})

    # The praise: three words that pop over the board.
    words = [("good1", "很好！", "#3A7FE0"), ("good2", "太棒了！", "#22A85E"), ("good3", "完美！", "#DD3F74")]
    good_parts = [text(n, [0, 0], [560, 150], k, 80, GOLD, stroke=8, strokeColor=c, alpha=0, pivot=[0.5, 0.5],
                       touchable=False) for n, k, c in words]
    good_tr = []
    for i, (n, _, _) in enumerate(words):
        good_tr.append({"name": "show" if i == 0 else f"show{i + 1}", "items": [
            alpha_item(n, 0, 1, 0.12), scale_item(n, [0.3, 0.3], [1.15, 1.15], 0.3, "Back.Out"),
            scale_item(n, [1.15, 1.15], [1, 1], 0.15, "Quad.Out", time=0.3),
            alpha_item(n, 1, 0, 0.3, time=1.0), xy_item(n, [0, 0], [0, -40], 0.3, "Quad.In", time=1.0)]})
    p.add("BmGood", {"size": [560, 150], "opaque": False, "children": good_parts, "transitions": good_tr})

    # Opaque flat shapes all through: the sky, the card on its shade, the tracks.
    bg = [rect("sky", [-400, -400], [W + 800, H + 800], "#EAF4FF", touchable=False)]
    card = [rect("boardshadow", [BOARD_X - 14, BOARD_Y - 10 + D_CARD], [BOARD_W + 16, BOARD_H + 8], "#D3DCEA", 34,
                 touchable=False),
            rect("board", [BOARD_X - 14, BOARD_Y - 10], [BOARD_W + 16, BOARD_H + 8], WHITE, 34, touchable=False)]
    tracks = [rect(f"track{x}", [BOARD_X + x * PITCH, BOARD_Y + 10], [CELL, 6 * PITCH - 12], INSET, 24, touchable=False)
              for x in range(5)]
    strips = [child(f"p{x}", "BmStrip", [BOARD_X + x * PITCH, BOARD_Y + 10], touchable=False) for x in range(5)]
    p.add("BmStrip", {"size": [CELL, 6 * PITCH - 12], "opaque": False,
                      "children": [rect("color", [0, 0], [CELL, 6 * PITCH - 12], WHITE, 24, alpha=0, touchable=False)]})
    # The coin counter where every dialog has its own, so a dialog's counter covers this one.
    top = [btn("_CoinBtn", "CoinBtn", [20, 34]),
           btn("_TaskBtn", "BmTaskBtn", [496, 20], icon=url("ic_task"), title="1"),
           btn("_PauseBtn", "BmRoundSecondary", [608, 20], icon=url("ic_pause"))]
    # The score and the best; the tool panel takes their place while a tool is armed.
    score = [text("_ScoreLab", [140, 104], [440, 62], "0", 56, INK, gears=display("UseTools", 0)),
             child("_MaxGroup", "BmMaxGroup", [250, 166], touchable=False, gears=display("UseTools", 0)),
             text("_MaxScoreLab", [300, 166], [170, 40], "0", 28, WHITE, gears=display("UseTools", 0))]
    p.add("BmMaxGroup", {"size": [220, 40], "opaque": False, "children": [
        rect("bg", [0, 0], [220, 40], "#CC2B3A67", 19), image("crown", "ic_crown", [10, 2], [36, 36])]})
    board = [child("_BoxPanel", "BmEmpty", [BOARD_X, BOARD_Y], size=[BOARD_W, BOARD_H], opaque=False),
             child("_BoxTouch", "BmTouch", [BOARD_X, BOARD_Y], size=[BOARD_W, BOARD_H])]
    p.add("BmEmpty", {"size": [10, 10], "opaque": False, "children": []})
    p.add("BmTouch", {"size": [10, 10], "opaque": True, "children": []})
    shooter = [image("launcher", "bm_launcher", [sx - 24, sy + 74], [168, 70], touchable=False),
               child("_BoxRoot", "BmEmpty", [sx, sy], size=[CELL, 120], opaque=False)]
    tools = [btn("_BomBtn", "BmToolBom", [36, sy - 4], title="0"),
             btn("_SwitchBtn", "BmToolSwitch", [162, sy - 4], title="0"),
             btn("_BackBtn", "BmToolBack", [442, sy - 4], title="50"),
             btn("_LookAdsBtn", "BmToolAds", [568, sy - 4], title="100")]
    effects = [child("good", "BmGood", [80, 430], touchable=False),
               text("_ComboNum", [440, BOARD_Y - 40], [250, 80], "cx4", 56, "#FF8A3D", stroke=6, strokeColor=WHITE,
                    alpha=0, pivot=[0.5, 0.5], touchable=False),
               child("_ToolsPanel", "BmToolsPanel", [tx, ty], gears=display("UseTools", 1, 2, 3))]
    # The first-play guide: dims over the top and the tools, the two lines of the current step and
    # the closing words. Removed for good once the guide ends.
    guide = [rect("guide1", [-400, -400], [W + 800, BOARD_Y - 10 + 400], "#B3101830", gears=display("OnGuide", 1)),
             rect("guide2", [-400, sy - 10], [sx - 10 + 400, 600], "#B3101830", gears=display("OnGuide", 1)),
             rect("guide3", [sx + CELL + 10, sy - 10], [W - sx - CELL - 10 + 400, 600], "#B3101830",
                  gears=display("OnGuide", 1)),
             # The step's lines sit over the empty lower board, clear of the top bar's buttons.
             text("GuideLab", [40, GUIDE_Y], [640, 90], "", 52, WHITE, stroke=5, strokeColor=STROKE, alpha=0,
                  touchable=False, gears=display("OnGuide", 1)),
             text("GuideLab2", [40, GUIDE_Y + 90], [640, 60], "", 34, WHITE, stroke=4, strokeColor=STROKE, alpha=0,
                  touchable=False, gears=display("OnGuide", 1)),
             text("GuideLab3", [40, 470], [640, 110], "", 76, GOLD, stroke=8, strokeColor=GAME, alpha=0,
                  pivot=[0.5, 0.5], touchable=False),
             text("GuideLab4", [40, 590], [640, 80], "", 48, WHITE, stroke=6, strokeColor=STROKE, alpha=0,
                  pivot=[0.5, 0.5], touchable=False)]
    children = bg + card + tracks + strips + top + score + board + shooter + tools + effects + guide
    lab_in = [alpha_item("GuideLab", 0, 1, 0.3), xy_item("GuideLab", [40, GUIDE_Y + 30], [40, GUIDE_Y], 0.4, "Back.Out"),
              alpha_item("GuideLab2", 0, 1, 0.3, time=0.15),
              xy_item("GuideLab2", [40, GUIDE_Y + 120], [40, GUIDE_Y + 90], 0.4, "Back.Out", time=0.15)]
    lab_out = [alpha_item("GuideLab", 1, 0, 0.25), alpha_item("GuideLab2", 1, 0, 0.25)]
    closing = [alpha_item("GuideLab3", 0, 1, 0.2), scale_item("GuideLab3", [0.3, 0.3], [1, 1], 0.4, "Back.Out"),
               alpha_item("GuideLab4", 0, 1, 0.2, time=0.3), scale_item("GuideLab4", [0.3, 0.3], [1, 1], 0.4, "Back.Out", time=0.3),
               alpha_item("guide1", 1, 0, 0.4, time=0.2), alpha_item("guide2", 1, 0, 0.4, time=0.2),
               alpha_item("guide3", 1, 0, 0.4, time=0.2),
               alpha_item("GuideLab3", 1, 0, 0.3, time=1.4), alpha_item("GuideLab4", 1, 0, 0.3, time=1.4)]
    combo = [alpha_item("_ComboNum", 0, 1, 0.1), scale_item("_ComboNum", [0.4, 0.4], [1.2, 1.2], 0.25, "Back.Out"),
             scale_item("_ComboNum", [1.2, 1.2], [1, 1], 0.15, "Quad.Out", time=0.25),
             alpha_item("_ComboNum", 1, 0, 0.3, time=0.9)]
    start = [scale_item("_BoxRoot", [0.2, 0.2], [1.15, 1.15], 0.3, "Back.Out"),
             scale_item("_BoxRoot", [1.15, 1.15], [1, 1], 0.15, "Quad.Out", time=0.3)]
    fade_in = [alpha_item(c["name"], 0, 1, 0.25) for c in top + score + tools]
    p.add("LaunchWnd", {"size": [W, H], "children": children,
                        "controllers": [{"name": "UseTools", "pages": ["0", "1", "2", "3"]},
                                        {"name": "OnGuide", "pages": ["0", "1"]}],
                        "transitions": [{"name": "up_in", "items": fade_in},
                                        {"name": "ShowStart", "items": start},
                                        {"name": "ComboEff", "items": combo},
                                        {"name": "OnGuilde1", "items": lab_in},
                                        {"name": "OnGuilde3", "items": lab_in},
                                        {"name": "ExitGuide1", "items": lab_out},
                                        {"name": "ExitGuide3", "items": lab_out},
                                        {"name": "ExitGuide", "items": closing}]})


# ---- the windows ----

def make_begin(p):
    card = (60, 230, 600, 800)
    x, y, w, h = card
    tiles = []
    for i in range(4):
        tx, ty = x + 80 + (i % 2) * 240, y + 140 + (i // 2) * 236
        tiles.append(btn(str(i), "BmChoice", [tx, ty], title="2"))
        tiles.append(ring(f"ring{i}", [tx - 8, ty - 8], [216, 216], GOLD, 8, 30, gears=display("tab", i)))
        tiles.append(image(f"tick{i}", "ic_check", [tx + 160, ty - 14], [52, 52], touchable=False, gears=display("tab", i)))
    content = [text("_DescLab", [x + 40, y + 66], [w - 80, 56], "97％选择1024开始！", T_BODY, INK2)] + tiles + [
        btn("_StartBtn", "BmStartBtn", [x + 80, y + 650])]
    # The free coins sit by the counter at the top, clear of the bottom banner.
    hud = [btn("_CoinBtn", "CoinBtn", [20, 34]), btn("_LookAdsBtn", "BmBtnVideoCoins", [436, 22], title="100")]
    dialog(p, "LaunchBeginWnd", card, content, title="开始！", hud=hud,
           extra={"controllers": [{"name": "tab", "pages": ["0", "1", "2", "3"]}]})


def make_tap(p):
    children = [rect("_Blank", sp.BLANK_XY, sp.BLANK_SIZE, "#8C101830"),
                image("hand", "bm_hand", [300, 560], [120, 140], touchable=False, pivot=[0.5, 0.5]),
                text("title", [40, 730], [640, 100], "轻按即可开始", 56, WHITE, stroke=5, strokeColor=STROKE,
                     touchable=False)]
    tap = [scale_item("hand", [1, 1], [0.88, 0.88], 0.35, "Quad.Out"), scale_item("hand", [0.88, 0.88], [1, 1], 0.35, "Quad.In", time=0.35)]
    p.add("Taptostart", {"size": [W, H], "children": children, "transitions": [
        {"name": "up_in", "items": [alpha_item(c["name"], 0, 1, 0.25) for c in children]},
        {"name": "down_out", "items": [alpha_item(c["name"], 1, 0, 0.2) for c in children]},
        {"name": "tap", "autoPlay": True, "autoPlayTimes": -1, "items": tap}]})


def make_continue(p):
    card = (60, 250, 600, 760)
    x, y, w, h = card
    content = [
        ellipse("timerbg", [x + 210, y + 80], [180, 180], INSET),
        ring("timerring", [x + 210, y + 80], [180, 180], GAME, 12, 90),
        text("_TimeLabel", [x + 210, y + 80], [180, 180], "10", 88, GAME),
        {"kind": "progress", "name": "bar", "src": "BmBar", "xy": [x + 70, y + 290]},
        text("_DescLab", [x + 40, y + 340], [w - 80, 70], "消除{0}个方块", 36, INK),
        text("_DescLab2", [x + 40, y + 420], [w - 80, 48], "看视频复活", T_SMALL + 2, INK2),
        btn("_ContinueAdsBtn", "BmBtnVideoFree", [x + 80, y + 474], title="{0}免费[大]"),
        btn("_ContinueBtn", "BmBtnContinuePay", [x + 150, y + 610]),
    ]
    p.add("BmBar", {"size": [460, 28], "extension": "progress", "max": 10000, "value": 10000, "children": [
        rect("track", [0, 0], [460, 28], INSET, 13), rect("bar", [0, 0], [460, 28], GAME, 13)]})
    # The continue's coin button shows its price in "_JbLab".
    pay = copy.deepcopy(p.components["BmBtnCoinPay"])
    for c in pay["children"]:
        if c["name"] == "title":
            c["name"] = "_JbLab"
    p.add("BmBtnContinuePay", pay)
    dialog(p, "LaunchContinueWnd", card, content, title="继续[大]", hud=[btn("_CoinBtn", "CoinBtn", [20, 34])])


def make_great(p):
    card = (60, 260, 600, 780)
    x, y, w, h = card
    content = [
        image("rays", "pic_rays", [x + 90, y + 40], [420, 420], pivot=[0.5, 0.5], alpha=0.35, color=GOLD, touchable=False),
        btn("_Box", "BmPicBox", [x + 240, y + 190], touchable=False, scale=[1.6, 1.6]),
        text("_TargetLab", [x + 40, y + 420], [w - 80, 56], "下一个目标{0}", T_BODY + 2, INK2),
        btn("_LookAdsBtn", "BmBtnVideoBig", [x + 80, y + 500], title="3"),
        btn("_ResumeLab", "BmQuietReward", [x + 100, y + 640], title="免费[大]"),
        btn("_ShareBtn", "BmRoundSecondary", [x + w - 110, y + 60], icon=url("ic_share")),
    ]
    show = [scale_item("_Box", [0.2, 0.2], [1.8, 1.8], 0.35, "Back.Out"),
            scale_item("_Box", [1.8, 1.8], [1.6, 1.6], 0.2, "Quad.Out", time=0.35),
            rotation_item("rays", 0, 60, 1.2)]
    dialog(p, "LaunchGreatWnd", card, content, title="您获得了{0}！", hud=[btn("_CoinBtn", "CoinBtn", [20, 34])])
    p.components["LaunchGreatWnd"]["transitions"].append({"name": "showbox", "items": show})


def make_double(p):
    card = (60, 300, 600, 700)
    x, y, w, h = card
    content = [
        btn("_ShareBtn", "BmRoundSecondary", [x + 24, y + 60], icon=url("ic_share")),
        btn("_Box1", "Box", [x + 90, y + 180], touchable=False, scale=[1.3, 1.3]),
        image("arrow", "bm_arrow", [x + 252, y + 208], [96, 64], touchable=False),
        btn("_Box2", "Box", [x + 390, y + 180], touchable=False, scale=[1.3, 1.3]),
        text("_TargetLab", [x + 40, y + 350], [w - 80, 100], "再次合并！获取{0}？", 36, INK, auto="shrink", single=False),
        btn("_RewardBtn", "BmBtnCoinPay", [x + 150, y + 462], title="140"),
        btn("_ResumeLab", "BmQuiet", [x + 120, y + 596], title="不，谢谢"),
    ]
    dialog(p, "LaunchDoubleNumWnd", card, content, title="加油！", hud=[btn("_CoinBtn", "CoinBtn", [20, 34])])


def make_over(p):
    card = (40, 190, 640, 920)
    x, y, w, h = card
    panel = sp.dialog_panel(p, "DropOverWnd", card, title=None, close=True)
    face, shade, ink = STYLE["secondary"]
    content = [
        rect("ribbonshadow", [x + 30, y - 46 + D_BUTTON], [w - 60, 92], shade, 45),
        rect("ribbon", [x + 30, y - 46], [w - 60, 92], face, 45),
        text("_TitleLab", [x + 56, y - 46], [w - 112, 92], "游戏结束！", T_TITLE, WHITE),
        text("_ScoreLab", [x + 40, y + 66], [w - 80, 50], "得分[大]", T_BODY, INK2),
        text("_CurScoreLab", [x + 40, y + 112], [w - 80, 110], "0", 88, GAME),
        image("icon", "bm_new", [x + w - 150, y + 80], [110, 110], pivot=[0.5, 0.5], scale=[0, 0], touchable=False),
        rect("bestbg", [x + 170, y + 232], [300, 56], INSET, 27),
        image("crown", "ic_crown", [x + 184, y + 238], [44, 44], touchable=False),
        text("_MaxScoreLab", [x + 234, y + 232], [220, 56], "0", 32, INK),
        text("_BestLab", [x + 40, y + 304], [w - 80, 50], "最佳融合", T_BODY, INK2),
        btn("box0", "BmSummaryBox", [x + 272, y + 364], visible=False),
        btn("box1", "BmSummaryBox", [x + 272, y + 364], visible=False),
        btn("box2", "BmSummaryBox", [x + 272, y + 364], visible=False),
        btn("_LookAdsBtn", "BmBtnVideoTimes", [x + 100, y + 540], title="免费[大]"),
        btn("_StartBtn", "BmBtnGo", [x + 100, y + 672], title="重新开始"),
        btn("_HomeBtn", "BmRoundSecondary", [x + 96, y + 796], icon=url("ic_home")),
        btn("_LogBoxBtn", "BmRoundViolet", [x + 276, y + 796], icon=url("bm_ic_records")),
        btn("_PhbBtn", "BmRoundReward", [x + 456, y + 796], icon=url("ic_rank")),
    ]
    children = [child("_BtmPanel", panel, [0, 0])] + content
    show2 = [alpha_item("icon", 0, 1, 0.1), scale_item("icon", [0, 0], [1.3, 1.3], 0.35, "Back.Out"),
             scale_item("icon", [1.3, 1.3], [1, 1], 0.2, "Quad.Out", time=0.35),
             rotation_item("icon", -30, 0, 0.5, "Back.Out"),
             scale_item("_MaxScoreLab", [1, 1], [1.25, 1.25], 0.2, "Quad.Out", time=0.5),
             scale_item("_MaxScoreLab", [1.25, 1.25], [1, 1], 0.2, "Quad.In", time=0.7)]
    transitions = dialog_transitions(targets(children)) + [{"name": "show2", "items": show2}]
    p.add("DropOverWnd", {"size": [W, H], "children": children + [btn("_CoinBtn", "CoinBtn", [20, 34])],
                          "transitions": transitions})


def make_log(p):
    card = (60, 190, 600, 900)
    x, y, w, h = card
    my = [rect("bg1", [0, 0], [262, 150], INSET, R_ROW), rect("bg2", [290, 0], [262, 150], INSET, R_ROW),
          text("_DescLab1", [10, 12], [242, 44], "今日", T_SMALL + 2, INK2),
          text("_ScoreLab", [10, 58], [242, 80], "0", 52, GAME),
          text("_DescLab2", [300, 12], [242, 44], "最高分", T_SMALL + 2, INK2),
          text("_BestLab", [300, 58], [242, 80], "0", 52, STYLE["secondary"][0])]
    p.add("BmLogMy", {"size": [552, 150], "children": my})
    content = [child("My", "BmLogMy", [x + 24, y + 70]),
               {"kind": "list", "name": "list", "xy": [x + 24, y + 244], "size": [552, 620], "itemRenderer": "BmLogItem",
                "layout": "grid", "columns": 2, "lineGap": 14, "columnGap": 56, "items": 0, "scroll": True}]
    dialog(p, "LogWnd", card, content, title="记录！")


def main():
    write_pictures()
    ws = Package("WaterSort")
    make_parts(ws)
    make_board_window(ws)
    make_begin(ws)
    make_tap(ws)
    make_continue(ws)
    make_great(ws)
    make_double(ws)
    make_over(ws)
    make_log(ws)
    end_windows.add_end_windows(ws)
    ws.write()
    print(f"WaterSort: {len(ws.components)} Block Merge components written")


if __name__ == "__main__":
    main()
