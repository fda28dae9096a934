#!/usr/bin/env python3
"""Writes Block Puzzle's components and pictures into package "WaterSort".

The cell "elsunit" (controllers "Status", "color", "Tips", transition "show"), the glow
"lightCom", the game window "1010AddOneWnd" with its board, tray, storage slot, rotate and
refresh tools, score panel and praise, the end windows "ProtectionWnd", "101ContinueWnd",
"ElsOverWnd", the records window "ElsLogWnd", and through end_windows.py the shared "NoMoveWnd"
and "ElsBestWnd". Pictures are prefixed "bp_". The eight block colours differ in lightness too
and each carries its own white symbol, so they stay apart under every colour-vision deficiency.

Run by hand after a change and commit what it writes:
    python3 tools/uipreview/blockpuzzle_packages.py
"""

import shell_packages as sp
import end_windows
from shell_packages import (INK, INK2, INSET, LINE, WHITE, GOLD, BADGE, STYLE, W, H, CLEAR, R_ROW, D_BUTTON, T_BODY,
                            T_SMALL, T_BADGE, T_TITLE, rect, ring, ellipse, text, image, loader, child, btn, sink,
                            button_def, url, xy_item, alpha_item, scale_item, dialog, Package)

IMAGES = sp.UI / "WaterSort" / "images"
ORANGE, ORANGE_DARK = sp.GAME[2]
CELL = 68
BOARD_XY = (10, 290)      # "_PanelImg": the board's 10 + 10 x 68 + 10 square
BOARD = 700
SLOT_Y = 1085             # centre of the tray slots
SLOT_X = [95, 265, 435, 625]
SLOT = 160                # "r0" ... "r3": their width is the touch radius

# (face, shade, symbol) per colour index: Huang, Cheng, ZiBao, Lan, Lv, Fen, Hong, GuLan.
BLOCKS = [
    ("#FFC83D", "#D99A0B", "dot"),
    ("#FF8A2B", "#C9600C", "square"),
    ("#9B6BFF", "#6F44D6", "triangle"),
    ("#3FA2F7", "#1F76C6", "diamond"),
    ("#2ED47A", "#199B55", "plus"),
    ("#FF8CC6", "#D9589A", "ring"),
    ("#E8384F", "#B21F36", "cross"),
    ("#2E3FA8", "#1D2A78", "star"),
]

SYMBOLS = {
    "dot": '<circle cx="34" cy="32" r="9" fill="#FFFFFF" fill-opacity="0.75"/>',
    "square": '<rect x="24" y="22" width="20" height="20" rx="3" fill="#FFFFFF" fill-opacity="0.75"/>',
    "triangle": '<path d="M34 20 L46 42 H22 Z" fill="#FFFFFF" fill-opacity="0.75" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="3" stroke-linejoin="round"/>',
    "diamond": '<path d="M34 19 L47 32 L34 45 L21 32 Z" fill="#FFFFFF" fill-opacity="0.75"/>',
    "plus": '<path d="M34 21 V43 M23 32 H45" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="7" stroke-linecap="round"/>',
    "ring": '<circle cx="34" cy="32" r="10" fill="none" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="5"/>',
    "cross": '<path d="M25 23 L43 41 M43 23 L25 41" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="6" stroke-linecap="round"/>',
    "star": '<path d="M34 19 l4 8.5 9.3 1.3 -6.8 6.5 1.7 9.2 -8.2 -4.4 -8.2 4.4 1.7 -9.2 -6.8 -6.5 9.3 -1.3 Z" fill="#FFFFFF" fill-opacity="0.85"/>',
}


def block_svg(face, shade, symbol):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="68" height="68" viewBox="0 0 68 68">
  <rect x="3" y="6" width="62" height="59" rx="13" fill="{shade}"/>
  <rect x="3" y="3" width="62" height="57" rx="13" fill="{face}"/>
  <rect x="10" y="8" width="48" height="12" rx="6" fill="#FFFFFF" fill-opacity="0.22"/>
  {SYMBOLS[symbol]}
</svg>
"""


ICONS = {
    # The face of a reward button with its flat shadow, for the flash highlight.
    "bp_btn_reward": """<svg xmlns="http://www.w3.org/2000/svg" width="296" height="108" viewBox="0 0 296 108">
  <rect x="0" y="8" width="296" height="100" rx="30" fill="#D98E00"/>
  <rect x="0" y="0" width="296" height="100" rx="30" fill="#FFB627"/>
  <rect x="14" y="8" width="268" height="30" rx="15" fill="#FFFFFF" fill-opacity="0.16"/>
</svg>
""",
    # A quarter-turn arrow.
    "bp_ic_rotate": """<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <path d="M72 50 A25 25 0 1 1 60 27" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/>
  <path d="M52 14 L72 26 L54 40 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>
</svg>
""",
    # Two arrows chasing each other: a fresh set of pieces.
    "bp_ic_refresh": """<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <path d="M24 44 A25 25 0 0 1 68 30" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>
  <path d="M72 52 A25 25 0 0 1 28 66" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>
  <path d="M62 16 L78 32 L58 38 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"/>
  <path d="M34 80 L18 64 L38 58 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"/>
</svg>
""",
    # A box with a block going in.
    "bp_ic_storage": """<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <path d="M16 44 H80 V78 a6 6 0 0 1 -6 6 H22 a6 6 0 0 1 -6 -6 Z" fill="none" stroke="#C9D6EA" stroke-width="8" stroke-linejoin="round"/>
  <rect x="34" y="12" width="28" height="28" rx="6" fill="#C9D6EA"/>
  <path d="M36 60 H60" stroke="#C9D6EA" stroke-width="8" stroke-linecap="round"/>
</svg>
""",
    # A list with a star: the records.
    "bp_ic_records": """<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <rect x="18" y="12" width="60" height="72" rx="10" fill="none" stroke="#FFFFFF" stroke-width="8"/>
  <path d="M32 34 H64 M32 50 H64 M32 66 H52" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>
</svg>
""",
    "bp_crown": """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <path d="M8 22 L20 34 L32 14 L44 34 L56 22 L52 50 H12 Z" fill="#FFC83D" stroke="#E08A12" stroke-width="3" stroke-linejoin="round"/>
  <rect x="12" y="50" width="40" height="7" rx="3" fill="#E08A12"/>
</svg>
""",
    "bp_shield": """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <ellipse cx="100" cy="186" rx="60" ry="9" fill="#000000" fill-opacity="0.13"/>
  <path d="M100 14 L168 40 V92 c0 44 -30 72 -68 86 c-38 -14 -68 -42 -68 -86 V40 Z" fill="#3A7FE0"/>
  <path d="M100 30 L154 50 V92 c0 34 -22 58 -54 70 Z" fill="#2A62B8"/>
  <path d="M70 96 L92 118 L134 74" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
""",
    "bp_clock": """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <circle cx="100" cy="106" r="80" fill="#E8620C"/>
  <circle cx="100" cy="106" r="64" fill="#FFFFFF"/>
  <rect x="84" y="10" width="32" height="22" rx="8" fill="#B84D08"/>
</svg>
""",
}


def write_pictures():
    IMAGES.mkdir(parents=True, exist_ok=True)
    for i, (face, shade, symbol) in enumerate(BLOCKS):
        (IMAGES / f"bp_block_{i}.svg").write_text(block_svg(face, shade, symbol))
    for name, svg in ICONS.items():
        (IMAGES / f"{name}.svg").write_text(svg)
    end_windows.write_pictures()


# ---- the cell ----

def make_unit(p):
    status = ["NONE", "FILL", "HIGHLIGHT", "READY_BOM", "NOUSE", "READY"]
    blocks = {str(i): url(f"bp_block_{i}") for i in range(8)}
    children = [
        # The empty well of a board cell (hidden under a block).
        rect("empty", [4, 4], [60, 60], "#E3ECF7", 12,
             gears={"display": {"controller": "Status", "pages": ["0", "2"]}}),
        rect("nouse", [4, 4], [60, 60], "#B9C6DA", 12,
             gears={"display": {"controller": "Status", "pages": ["4"]}}),
        loader("block", url("bp_block_0"), [0, 0], [CELL, CELL],
               gears={"display": {"controller": "Status", "pages": ["1", "2", "3", "5"]},
                      "icon": {"controller": "color", "values": blocks},
                      "look": {"controller": "Status", "values": {"2": [0.6, 0, 0, 0]}}}),
        # A line that clears if the piece is dropped: a bright veil and a gold ring.
        rect("lit", [3, 3], [62, 57], "#8CFFFFFF", 13,
             gears={"display": {"controller": "Status", "pages": ["3"]}}),
        ring("litring", [3, 3], [62, 57], GOLD, 4, 13,
             gears={"display": {"controller": "Status", "pages": ["3"]}}),
        # The hint: a pulsing white ring.
        ring("tip", [2, 2], [64, 64], WHITE, 5, 14,
             gears={"display": {"controller": "Tips", "pages": ["1"]}}),
        ring("tipinner", [8, 8], [52, 52], ORANGE, 3, 10,
             gears={"display": {"controller": "Tips", "pages": ["1"]}}),
    ]
    p.add("elsunit", {
        "size": [CELL, CELL], "opaque": False,
        "controllers": [{"name": "Status", "pages": status}, {"name": "color", "pages": [str(i) for i in range(8)]},
                        {"name": "Tips", "pages": ["0", "1"]}],
        "children": children,
        "transitions": [{"name": "show", "items": [
            alpha_item("tip", 1, 0.25, 0.4, ease="Sine.InOut"), alpha_item("tip", 0.25, 1, 0.4, time=0.4, ease="Sine.InOut"),
            alpha_item("tipinner", 1, 0.25, 0.4, ease="Sine.InOut"),
            alpha_item("tipinner", 0.25, 1, 0.4, time=0.4, ease="Sine.InOut")]}]})
    p.add("lightCom", {"size": [140, 140], "opaque": False, "children": [
        ellipse("glow", [0, 0], [140, 140], "#66FFD965", touchable=False),
        ellipse("core", [25, 25], [90, 90], "#99FFFFFF", touchable=False)],
        "transitions": [{"name": "pulse", "autoPlay": True, "autoPlayTimes": -1, "items": [
            scale_item("glow", [0.8, 0.8], [1.15, 1.15], 0.5, "Sine.InOut"),
            scale_item("glow", [1.15, 1.15], [0.8, 0.8], 0.5, "Sine.InOut", time=0.5)]}]})


# ---- parts of the game window ----

def make_parts(p):
    # A rotate button under each slot: the count of rotations on a badge, or the coin price.
    face, shade, _ = STYLE["secondary"]
    parts = [ring("tipglow", [-8, -8], [88, 88], GOLD, 6, 44,
                  gears={"display": {"controller": "tip", "pages": ["1"]}}),
             ellipse("shadow", [0, 6], [72, 72], shade),
             ellipse("face", [0, 0], [72, 72], face,
                     gears={"color": {"controller": "HaveNum", "values": {"0": STYLE["off"][0]}}}),
             loader("icon", url("bp_ic_rotate"), [14, 14], [44, 44])]
    sink(parts[2:])
    parts += [ellipse("badge", [48, -10], [40, 40], BADGE, lineColor=WHITE, lineWidth=3,
                      gears={"display": {"controller": "HaveNum", "pages": ["1"]}}),
              text("title", [48, -10], [40, 40], "3", T_BADGE, WHITE,
                   gears={"display": {"controller": "HaveNum", "pages": ["1"]}}),
              rect("pricebg", [2, 60], [68, 30], GOLD, 14,
                   gears={"display": {"controller": "HaveNum", "pages": ["0"]}}),
              text("price", [2, 60], [68, 30], "75", T_BADGE, "#5A3500",
                   gears={"display": {"controller": "HaveNum", "pages": ["0"]}})]
    p.add("bp_RotateBtn", dict(button_def(72, 90, face, shade, parts,
                                          controllers=[{"name": "HaveNum", "pages": ["0", "1"], "selected": 1},
                                                       {"name": "tip", "pages": ["0", "1"]}]),
                               transitions=[{"name": "glow", "autoPlay": True, "autoPlayTimes": -1, "items": [
                                   alpha_item("tipglow", 1, 0.3, 0.5), alpha_item("tipglow", 0.3, 1, 0.5, time=0.5)]}]))

    # The refresh tool: a round button with the number of refreshes on a badge and its price on a
    # tag across its foot.
    face, shade, ink = STYLE["reward"]
    parts = [ellipse("shadow", [16, 5], [80, 80], shade),
             ellipse("face", [16, 0], [80, 80], face,
                     gears={"color": {"controller": "_Model", "values": {"1": STYLE["off"][0]}}}),
             loader("icon", url("bp_ic_refresh"), [32, 12], [48, 48], color="#5A3500")]
    sink(parts[1:])
    parts += [ellipse("badge", [72, -8], [40, 40], BADGE, lineColor=WHITE, lineWidth=3),
              text("_NumLabel", [72, -8], [40, 40], "1", T_BADGE, WHITE),
              rect("pill", [6, 62], [100, 34], WHITE, 16, lineColor=LINE, lineWidth=2),
              image("coin", "zjm_zs_zhuanshi", [10, 63], [32, 32]),
              text("title", [44, 62], [58, 34], "150", T_BADGE, INK)]
    p.add("bp_SwitchBtn", button_def(112, 96, face, shade, parts,
                                     controllers=[{"name": "_Model", "pages": ["0", "1"]}]))

    # The best score: a crown on a gold bar whose title is the best.
    p.add("bp_BestBar", {
        "size": [300, 48], "extension": "progress", "titleType": "value", "max": 1, "value": 1,
        "children": [rect("track", [24, 8], [270, 34], "#E3ECF7", 16),
                     rect("bar", [24, 8], [270, 34], "#FFE08A", 16),
                     image("crown", "bp_crown", [0, -2], [52, 52]),
                     text("title", [60, 4], [220, 40], "0", 28, "#5A3500")]})

    # The praise over the board: one word per strength.
    words = [("t1", "很好！", "#22A85E"), ("t2", "太棒了！", "#3A7FE0"), ("t3", "完美！", ORANGE)]
    children = [text(n, [0, 0], [560, 150], key, 84, c, stroke=6, strokeColor=WHITE, alpha=0, pivot=[0.5, 0.5])
                for n, key, c in words]
    def praise(name):
        return [scale_item(name, [0.3, 0.3], [1.1, 1.1], 0.25, "Back.Out"),
                alpha_item(name, 0, 1, 0.15),
                scale_item(name, [1.1, 1.1], [1, 1], 0.15, "Quad.Out", time=0.25),
                xy_item(name, [0, 0], [0, -60], 0.4, "Quad.In", time=0.9),
                alpha_item(name, 1, 0, 0.4, time=0.9)]
    p.add("bp_Good", {"size": [560, 150], "opaque": False, "children": children, "transitions": [
        {"name": "show", "items": praise("t1")}, {"name": "show2", "items": praise("t2")},
        {"name": "show3", "items": praise("t3")}]})

    # The storage box: a dashed-looking well with the coin price; gold while a piece hovers it.
    parts = [rect("shadow", [0, 6], [180, 172], LINE, 28),
             rect("bg", [0, 0], [180, 172], WHITE, 28,
                  gears={"color": {"controller": "button", "values": {"1": "#FFF4D6"}}}),
             ring("edge", [8, 8], [164, 156], LINE, 4, 22,
                  gears={"color": {"controller": "button", "values": {"1": GOLD}}}),
             image("icon", "bp_ic_storage", [58, 40], [64, 64], alpha=0.55),
             rect("pricebg", [44, 138], [92, 34], GOLD, 16),
             image("coin", "zjm_zs_zhuanshi", [46, 138], [34, 34]),
             text("price", [80, 138], [50, 34], "5", T_SMALL, "#5A3500")]
    p.add("bp_Storage", {"size": [180, 178], "opaque": False,
                         "controllers": [{"name": "button", "pages": ["0", "1"]}], "children": parts})
    p.add("bp_Well", {"size": [SLOT, SLOT], "opaque": False,
                      "children": [rect("bg", [8, 8], [SLOT - 16, SLOT - 16], "#DCE7F5", 28, alpha=0.6)]})
    p.add("bp_Anchor", {"size": [SLOT, SLOT], "opaque": False, "children": []})


def make_game_window(p):
    bx, by = BOARD_XY
    game_panel = p.add("bp_GamePanel", {"size": [W, H], "opaque": False, "children": [
        rect("boardshadow", [bx, by + 12], [BOARD, BOARD], "#331B2A4E", 32),
        rect("_PanelImg", [bx, by], [BOARD, BOARD], WHITE, 32, touchable=False),
    ] + [child(f"well{i}", "bp_Well", [SLOT_X[i] - SLOT // 2, SLOT_Y - SLOT // 2], touchable=False) for i in range(3)]})
    children = [
        rect("bg", [0, 0], [W, H], sp.SKY),
        ellipse("bubble1", [-120, 60], [360, 360], "#80FFFFFF"),
        ellipse("bubble2", [520, 980], [300, 300], "#D9EAFD"),
        btn("_PauseBtn", "RoundSecondary", [16, 28], title="暂停", icon=url("ic_pause")),
        btn("_CoinBtn", "CoinBtn", [258, 44]),
        btn("_TaskBtn", "TaskBtn", [576, 28], icon=url("ic_task")),
        text("_ScoreLab", [160, 150], [400, 90], "0", 76, INK),
        child("_MaxScoreLab", "bp_BestBar", [210, 236], kind="progress"),
        btn("_SwitchBtn", "bp_SwitchBtn", [596, 182]),
        child("b_4", "bp_Storage", [SLOT_X[3] - 90, SLOT_Y - 86],
              gears={"look": {"controller": "pushblock", "values": {"0": [0.45, 0, 1, 0]}}}),
        child("_GamePanel", game_panel, [0, 0]),
    ]
    for i in range(4):
        children.append(child(f"r{i}", "bp_Anchor", [SLOT_X[i] - SLOT // 2, SLOT_Y - SLOT // 2], touchable=False))
    for i in range(3):
        children.append({"kind": "graph", "name": f"p{i + 1}", "xy": [160 + 200 * i, 640], "size": [1, 1],
                         "shape": "empty", "touchable": False})
    children += [
        {"kind": "graph", "name": "_TouchPanel", "xy": [0, 992], "size": [W, 288], "shape": "rect", "fill": CLEAR},
    ]
    for i in range(4):
        children.append(btn(f"rr_{i}", "bp_RotateBtn", [SLOT_X[i] - 36, 1182]))
    children += [
        child("good", "bp_Good", [80, 520], touchable=False),
        text("_GuideLab", [40, 318], [640, 150], "", 40, WHITE, auto="shrink", single=False, stroke=5,
             strokeColor=INK, touchable=False),
        text("subcoinLab", [SLOT_X[3] - 60, SLOT_Y - 40], [120, 50], "-5", 36, "#E8484A", alpha=0,
             stroke=3, strokeColor=WHITE, touchable=False),
    ]
    p.add("1010AddOneWnd", {
        "size": [W, H], "controllers": [{"name": "pushblock", "pages": ["0", "1", "2"], "selected": 1}],
        "children": children,
        "transitions": [{"name": "subcoin", "items": [
            alpha_item("subcoinLab", 0, 1, 0.1), xy_item("subcoinLab", [SLOT_X[3] - 60, SLOT_Y - 40],
                                                         [SLOT_X[3] - 60, SLOT_Y - 130], 0.7, "Quad.Out"),
            alpha_item("subcoinLab", 1, 0, 0.3, time=0.5)]}]})


# ---- end windows ----

def make_windows(p):
    # Score protection.
    dialog(p, "ProtectionWnd", (60, 300, 600, 680), [
        image("pic", "bp_shield", [260, 352], [200, 200]),
        text("_Desc0Lab", [90, 560], [540, 70], "得分保护！", 40, INK),
        text("_Desc1Lab", [90, 630], [540, 56], "观看视频广告", T_BODY, INK2),
        text("_Desc2Lab", [90, 690], [540, 110], "下一局的分数从{0}开始！", 32, INK, auto="none", single=False),
        btn("_WatchBtn", "BtnVideo", [212, 840], title="成功[大]", icon=url("ic_video"))], title="幸运！")

    # The continue offer with its countdown.
    time_bar = p.add("bp_TimeBar", {
        "size": [480, 36], "extension": "progress", "max": 10000, "value": 10000,
        "children": [rect("track", [0, 0], [480, 36], "#E3ECF7", 17), rect("bar", [0, 0], [480, 36], ORANGE, 17)]})
    dialog(p, "101ContinueWnd", (60, 300, 600, 680), [
        image("clock", "bp_clock", [270, 376], [180, 180]),
        text("_TimeLabel", [300, 420], [120, 100], "10", 72, ORANGE),
        text("_DescLab", [90, 584], [540, 100], "获取3个单块！", 36, INK, auto="none", single=False),
        child("bar", time_bar, [120, 708], kind="progress"),
        btn("_ContinueAdsBtn", "BtnVideo", [212, 840], title="继续[大]", icon=url("ic_video"))], title="继续[大]")

    # The game-over window.
    face, shade, ink = STYLE["reward"]
    parts = [image("bgimg", "bp_btn_reward", [0, 0], [296, 108]),
             loader("icon", url("ic_video"), [24, 20], [60, 60], color="#5A3500"),
             text("title", [92, 4], [188, 56], "免费[大]", 34, "#5A3500"),
             text("_DescLab", [92, 52], [188, 40], "+100", 26, "#5A3500")]
    sink(parts[1:])
    p.add("bp_AdsBtn", button_def(296, 108, face, shade, parts))
    score_bar = p.add("bp_ScoreRun", {
        "size": [440, 110], "extension": "progress", "titleType": "value", "max": 1, "value": 0,
        "children": [rect("track", [0, 84], [440, 22], "#E3ECF7", 10), rect("bar", [0, 84], [440, 22], ORANGE, 10),
                     text("title", [0, 0], [440, 84], "0", 76, INK)]})
    face, shade, _ = STYLE["slate"]
    parts = [ellipse("shadow", [16, 6], [96, 96], shade),
             ellipse("face", [16, 0], [96, 96], face,
                     gears={"color": {"controller": "_Model", "values": {"1": STYLE["secondary"][0]}}}),
             loader("icon", url("bp_ic_records"), [35, 19], [58, 58]),
             text("title", [-4, 104], [136, 42], "记录！", T_SMALL, INK)]
    sink(parts[1:3])
    p.add("bp_LogBtn", button_def(128, 144, face, shade, parts, controllers=[{"name": "_Model", "pages": ["0", "1"]}]))
    buttons = p.add("bp_OverButtons", {"size": [600, 300], "opaque": False, "children": [
        btn("_StartBtn", "BtnBigGo", [80, 0], title="再玩一次", icon=url("ic_restart")),
        btn("_HomeBtn", "RoundSecondary", [60, 150], title="主页", icon=url("ic_home")),
        btn("_LookAdsBtn", "bp_AdsBtn", [230, 160])]})
    x, y, w, h = 60, 170, 600, 980
    content = [
        rect("ribbonshadow", [x + 30, y - 46 + D_BUTTON], [w - 60, 92], ORANGE_DARK, 45),
        rect("ribbon", [x + 30, y - 46], [w - 60, 92], ORANGE, 45),
        text("_TitleLab", [x + 56, y - 46], [w - 112, 92], "游戏结束！", T_TITLE, WHITE),
        image("icon", "bp_trophy", [x + 220, y + 70], [160, 160], pivot=[0.5, 0.5]),
        text("_ScoreLab", [x + 40, y + 240], [w - 80, 56], "得分[大]", T_BODY + 2, INK2),
        child("_CurScoreLab", score_bar, [x + 80, y + 300], kind="progress"),
        image("crown", "bp_crown", [x + 190, y + 432], [48, 48]),
        text("_MaxScoreLab", [x + 244, y + 432], [200, 48], "0", 36, "#D98E00", align="left"),
        {"kind": "richtext", "name": "_PbhLabel1", "xy": [x + 40, y + 500], "size": [w - 80, 44], "text": "",
         "fontSize": 26, "color": INK2, "align": "center"},
        {"kind": "richtext", "name": "_PbhLabel2", "xy": [x + 40, y + 546], "size": [w - 80, 44], "text": "",
         "fontSize": 28, "color": INK, "align": "center"},
        btn("_PhbBtn", "RoundReward", [x + 40, y + 60], title="排行榜", icon=url("ic_rank")),
        btn("_LogBtn", "bp_LogBtn", [x + w - 168, y + 60]),
    ]
    # The button group only fades in: without a rank it moves up by 100, which a travelling
    # transition would undo.
    dialog(p, "ElsOverWnd", (x, y, w, h), content, hud=[child("_Buttons", buttons, [x, y + 620])])
    p.components["ElsOverWnd"]["transitions"].append({"name": "show2", "items": [
        scale_item("icon", [1, 1], [1.35, 1.35], 0.25, "Back.Out"),
        scale_item("icon", [1.35, 1.35], [1, 1], 0.3, "Quad.Out", time=0.25),
        scale_item("_MaxScoreLab", [1, 1], [1.3, 1.3], 0.2, "Back.Out", time=0.1),
        scale_item("_MaxScoreLab", [1.3, 1.3], [1, 1], 0.2, "Quad.Out", time=0.3)]})

    # The records: one row per period.
    row_parts = [rect("bg", [0, 0], [552, 120], INSET, R_ROW),
                 ellipse("iconbg", [20, 22], [76, 76], ORANGE),
                 image("icon", "bp_crown", [30, 30], [56, 56]),
                 text("title", [116, 0], [240, 120], "Day Best", T_BODY, INK, align="left"),
                 text("_DescLab", [356, 0], [176, 120], "0", 44, ORANGE, align="right")]
    p.add("bp_LogRow", {"size": [552, 120], "opaque": False, "children": row_parts})
    rows = [child(f"com{i + 1}", "bp_LogRow", [84, 330 + 140 * i], touchable=False) for i in range(4)]
    dialog(p, "ElsLogWnd", (60, 250, 600, 700), rows, title="记录！")


def main():
    write_pictures()
    ws = Package("WaterSort")
    make_unit(ws)
    make_parts(ws)
    make_game_window(ws)
    make_windows(ws)
    end_windows.add_end_windows(ws)
    ws.write()
    print(f"WaterSort: {len(ws.components)} block puzzle components written")


if __name__ == "__main__":
    main()
