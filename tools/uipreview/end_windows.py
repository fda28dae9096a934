"""The end-of-game windows that Block Puzzle and Block Merge share, for package "WaterSort".

"NoMoveWnd", the no-move notice: a band across the screen's middle with "_Title"; its graph
"panel" takes the alpha the game asks for, its transition "show" fades the band in, holds it and
fades it out (the window then closes itself). "_CloseBtn" lets the player skip the wait.

"ElsBestWnd", the new-best celebration: the trophy card with "_DescLab" and "_NumLab" on the
window and again inside the child component "context" ("context/_DescLab", "context/_NumLab"),
the controller "ModelCtrl" on the window and on "context" (page 0 Block Puzzle's orange, the
card hidden; page 1 Block Merge's pink, with the card), the transition "show" (the trophy pops, the number lands, about
3.6 s) and the usual dialog parts ("_BtmPanel", "_BtmPanel/_CloseBtn", "up_in" … "right_out").

Call add_end_windows(package) from a generator and write_pictures() once; the pictures are
prefixed "bp_".
"""

import shell_packages as sp
from shell_packages import (INK, WHITE, W, H, T_TITLE, T_BODY, rect, text, image, child, btn, alpha_item, scale_item,
                            xy_item, dialog_transitions, targets)

IMAGES = sp.UI / "WaterSort" / "images"

# Block Puzzle's and Block Merge's colours (docs/visual-style.md), by "ModelCtrl" page.
GAME_FACE = {"0": ("#E8620C", "#B84D08"), "1": ("#DD3F74", "#B02F5B")}

TROPHY = """<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">
  <ellipse cx="120" cy="222" rx="70" ry="10" fill="#000000" fill-opacity="0.13"/>
  <path d="M64 46 H34 a8 8 0 0 0 -8 8 c0 34 18 58 50 62" fill="none" stroke="#E08A12" stroke-width="14" stroke-linecap="round"/>
  <path d="M176 46 H206 a8 8 0 0 1 8 8 c0 34 -18 58 -50 62" fill="none" stroke="#E08A12" stroke-width="14" stroke-linecap="round"/>
  <path d="M60 30 H180 V88 c0 40 -26 66 -60 66 s-60 -26 -60 -66 Z" fill="#FFC83D"/>
  <path d="M78 40 H100 V92 c0 18 8 32 18 40 c-24 -4 -40 -22 -40 -48 Z" fill="#FFD965"/>
  <rect x="104" y="150" width="32" height="34" fill="#E08A12"/>
  <rect x="70" y="180" width="100" height="30" rx="10" fill="#FFC83D"/>
  <rect x="70" y="200" width="100" height="10" rx="5" fill="#E08A12"/>
  <path d="M120 62 l9 18 20 3 -14 14 3 20 -18 -9 -18 9 3 -20 -14 -14 20 -3 Z" fill="#FFFFFF"/>
</svg>
"""

SPARKLE = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <path d="M32 4 C35 24 40 29 60 32 C40 35 35 40 32 60 C29 40 24 35 4 32 C24 29 29 24 32 4 Z" fill="#FFFFFF"/>
</svg>
"""


def write_pictures():
    IMAGES.mkdir(parents=True, exist_ok=True)
    (IMAGES / "bp_trophy.svg").write_text(TROPHY)
    (IMAGES / "bp_sparkle.svg").write_text(SPARKLE)


def _no_move(p):
    # A dark band with the title, over a light dim of the board.
    band_y, band_h = 520, 240
    children = [
        rect("_Blank", sp.BLANK_XY, sp.BLANK_SIZE, "#66101830"),
        rect("panel", [0, band_y], [W, band_h], "#E62B3A67"),
        rect("edge_top", [0, band_y], [W, 8], GAME_FACE["0"][0]),
        rect("edge_bottom", [0, band_y + band_h - 8], [W, 8], GAME_FACE["0"][0]),
        text("_Title", [40, band_y + 30], [W - 80, band_h - 60], "没有方块可以移动！", 48, WHITE, auto="shrink",
             single=False),
        btn("_CloseBtn", "BtnClose", [W - 110, band_y - 110]),
    ]
    moving = ["panel", "edge_top", "edge_bottom", "_Title"]
    show = [alpha_item(n, 0, 1, 0.25) for n in moving]
    show += [xy_item("_Title", [40, band_y + 60], [40, band_y + 30], 0.3, "Back.Out")]
    show += [alpha_item(n, 1, 0, 0.3, time=1.7) for n in moving]
    fade = [{"name": "up_in", "items": [alpha_item("_Blank", 0, 1, 0.2)]},
            {"name": "down_out", "items": [alpha_item(c["name"], 1, 0, 0.2) for c in children]}]
    return p.add("NoMoveWnd", {"size": [W, H], "children": children,
                               "transitions": [{"name": "show", "items": show}] + fade})


def _best_context(p):
    # The score card: a ribbon in the game's colour, the heading and the counting number.
    face0, shade0 = GAME_FACE["0"]
    face1, shade1 = GAME_FACE["1"]
    ctl = "ModelCtrl"
    def tint(face):
        return {"color": {"controller": ctl, "values": {"1": face}}}
    children = [
        rect("shadow", [0, 8], [440, 190], shade0, 30, gears=tint(shade1)),
        rect("bg", [0, 0], [440, 190], face0, 30, gears=tint(face1)),
        rect("shine", [16, 10], [408, 50], sp.SHINE, 25),
        text("_DescLab", [20, 14], [400, 56], "新分数", T_BODY + 2, WHITE),
        text("_NumLab", [20, 70], [400, 104], "0", 80, WHITE),
    ]
    return p.add("ElsBestContext", {"size": [440, 198], "controllers": [{"name": ctl, "pages": ["0", "1"]}],
                                    "children": children})


def _best(p):
    context = _best_context(p)
    card = (60, 250, 600, 780)
    panel = sp.dialog_panel(p, "ElsBestWnd", card, title=None, close=True)
    x, y, w, h = card
    ctl = "ModelCtrl"
    content = [
        image("icon", "bp_trophy", [x + 180, y + 60], [240, 240], pivot=[0.5, 0.5]),
        image("spark1", "bp_sparkle", [x + 120, y + 80], [48, 48], pivot=[0.5, 0.5], touchable=False),
        image("spark2", "bp_sparkle", [x + 440, y + 120], [36, 36], pivot=[0.5, 0.5], touchable=False),
        text("_DescLab", [x + 40, y + 320], [w - 80, 70], "新分数", T_TITLE, INK),
        text("_NumLab", [x + 40, y + 390], [w - 80, 110], "0", 88, GAME_FACE["0"][0],
             gears={"color": {"controller": ctl, "values": {"1": GAME_FACE["1"][0]}}}),
        # The score card is Block Merge's (page 1); Block Puzzle shows the number alone.
        child("context", context, [x + 80, y + 530], touchable=False,
              gears={"display": {"controller": ctl, "pages": ["1"]}}),
    ]
    children = [child("_BtmPanel", panel, [0, 0])] + content
    show = [
        scale_item("icon", [0.2, 0.2], [1.15, 1.15], 0.35, "Back.Out"),
        scale_item("icon", [1.15, 1.15], [1, 1], 0.2, "Quad.Out", time=0.35),
        {"time": 0, "target": "icon", "type": "rotation", "tween": True, "duration": 0.3, "ease": "Quad.Out",
         "from": -12, "to": 0},
        scale_item("spark1", [0, 0], [1, 1], 0.3, "Back.Out", time=0.4),
        scale_item("spark2", [0, 0], [1, 1], 0.3, "Back.Out", time=0.6),
        scale_item("_NumLab", [0.5, 0.5], [1, 1], 0.3, "Back.Out", time=0.5),
        alpha_item("context", 0, 1, 0.3, time=0.7),
        alpha_item("spark1", 1, 0, 0.4, time=3.2),
        alpha_item("spark2", 1, 0, 0.4, time=3.2),
    ]
    transitions = dialog_transitions(targets(children)) + [{"name": "show", "items": show}]
    return p.add("ElsBestWnd", {"size": [W, H], "controllers": [{"name": ctl, "pages": ["0", "1"]}],
                                "children": children, "transitions": transitions})


def add_end_windows(p):
    """Adds "NoMoveWnd" and "ElsBestWnd" (with their parts) to a WaterSort Package."""
    _no_move(p)
    _best(p)
