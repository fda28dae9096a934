#!/usr/bin/env python3
"""Writes the task and achievement windows and the achievement pictures into package "WaterSort".

Components: the task window "TaskWnd" with its tabs and list item "TaskItem", the achievement
toast "TipWnd" and the achievement overview "ChengjiuWnd" with its parts. Pictures: one medal
per achievement ("cj_*.svg", listed under the package's "images" by the achievement's name, which
is what the code asks for) and the task window's own pictures ("task_*.svg"). Made from the
tokens of docs/visual-style.md through shell_packages.py; the other components and pictures of
the package are kept as they are.

Run by hand after a change and commit what it writes:
    python3 tools/uipreview/tasks_packages.py
"""

import json
import math

import shell_packages as sp
from shell_packages import display
from shell_packages import (INK, INK2, INSET, LINE, WHITE, GOLD, GOLD_DARK, BADGE, STYLE, W, H, CLEAR, SHINE, R_ROW,
                            D_BUTTON, T_BODY, T_SMALL, T_BADGE, rect, ring, text, image, loader, child, btn, sink,
                            button_def, url, xy_item, alpha_item, scale_item, dialog, Package, dump)
from water_geometry import circle, fmt, line, path_d, poly, rrect, star, svg

IMAGES = sp.UI / "WaterSort" / "images"
PRIMARY, PRIMARY_DARK = STYLE["primary"][0], STYLE["primary"][1]
BLUE, BLUE_DARK = STYLE["secondary"][0], STYLE["secondary"][1]
REWARD, REWARD_DARK, REWARD_INK = STYLE["reward"]
CLAIMABLE_BG = "#FFF4D6"
DONE_BG = "#E3F5EA"

# The fourteen achievements (names fixed by the code's report table), each with its file,
# the medal's face colour and the glyph drawn on it.
ACHIEVEMENTS = [
    ("时光旅行", "cj_time_travel", "#3A7FE0", "clock"),
    ("富甲一方", "cj_rich", "#E8620C", "coins"),
    ("时光倒流", "cj_rewind", "#7A5AE0", "rewind"),
    ("水落石出", "cj_water", "#2A86E0", "drop"),
    ("从新开始", "cj_restart", "#22A85E", "restart"),
    ("有如神助", "cj_helped", "#12977B", "bottle"),
    ("宝藏猎人", "cj_treasure", "#DD3F74", "gem"),
    ("巅峰之路", "cj_summit", "#46527A", "mountain"),
    ("持之以恒", "cj_perseverance", "#E8484A", "calendar"),
    ("成长之路", "cj_growth", "#17834A", "sprout"),
    ("收集大师", "cj_collector", "#9B6BFF", "stars"),
    ("合成之王", "cj_merge_king", "#D98E00", "crown"),
    ("开拓者", "cj_pioneer", "#0B6E59", "flag"),
    ("攻无不克", "cj_invincible", "#B8333A", "shield"),
]


# ---- pictures ----

def glyph(kind):
    """A white glyph on a 120 canvas, centred on (60, 60), about 56 across."""
    wh = "#FFFFFF"
    if kind == "clock":
        return [circle(60, 60, 27, "none", wh, 8), line([(60, 44), (60, 60), (72, 68)], wh, 8)]
    if kind == "coins":
        out = []
        for i, y in enumerate((78, 66, 54)):
            out += [rrect(36, y - 2, 48, 14, 7, "#33000000"), rrect(36, y - 6, 48, 14, 7, wh)]
        return out + [circle(60, 38, 14, wh), circle(60, 38, 7, "#33000000")]
    if kind == "rewind":
        pts = [(60 + 26 * math.sin(math.radians(a)), 62 - 26 * math.cos(math.radians(a))) for a in range(-40, 250, 10)]
        return [line(pts, wh, 9), poly([(28, 30), (46, 40), (28, 52)], wh)]
    if kind == "drop":
        return [f'<path d="M60 30 C60 30 38 56 38 70 A22 22 0 0 0 82 70 C82 56 60 30 60 30 Z" fill="{wh}"/>',
                line([(50, 70), (52, 78)], "#40000000", 5)]
    if kind == "restart":
        pts = [(60 + 24 * math.sin(math.radians(a)), 62 - 24 * math.cos(math.radians(a))) for a in range(30, 330, 10)]
        return [line(pts, wh, 9), poly([(60, 26), (76, 38), (60, 48)], wh)]
    if kind == "bottle":
        return [rrect(46, 28, 28, 10, 4, wh), rrect(42, 38, 36, 52, 12, wh), rrect(48, 60, 24, 24, 7, "#33000000"),
                line([(84, 34), (84, 50)], wh, 6), line([(76, 42), (92, 42)], wh, 6)]
    if kind == "gem":
        return [poly([(38, 48), (48, 34), (72, 34), (82, 48), (60, 86)], wh),
                poly([(38, 48), (82, 48), (60, 86)], "#26000000"), line([(48, 34), (56, 48), (64, 34)], "#33000000", 3)]
    if kind == "mountain":
        return [poly([(28, 84), (52, 44), (64, 62), (72, 52), (92, 84)], wh),
                line([(52, 44), (52, 26)], wh, 4), poly([(52, 26), (68, 31), (52, 36)], wh)]
    if kind == "calendar":
        return [rrect(34, 36, 52, 48, 8, wh), rrect(34, 36, 52, 14, 6, "#33000000"),
                line([(46, 30), (46, 40)], wh, 6), line([(74, 30), (74, 40)], wh, 6),
                line([(46, 66), (56, 74), (74, 58)], "#E8484A", 6)]
    if kind == "sprout":
        return [line([(60, 88), (60, 52)], wh, 7),
                f'<path d="M60 56 C44 56 36 46 36 34 C50 34 60 42 60 56 Z" fill="{wh}"/>',
                f'<path d="M60 50 C76 50 86 40 86 28 C70 28 60 36 60 50 Z" fill="{wh}"/>']
    if kind == "stars":
        return [star(60, 44, 16, wh), star(40, 72, 13, wh), star(80, 72, 13, wh)]
    if kind == "crown":
        return [poly([(32, 80), (30, 42), (46, 58), (60, 34), (74, 58), (90, 42), (88, 80)], wh),
                rrect(32, 80, 56, 8, 3, wh), circle(60, 66, 5, "#33000000")]
    if kind == "flag":
        return [line([(40, 90), (40, 30)], wh, 7), poly([(42, 32), (84, 42), (42, 58)], wh)]
    if kind == "shield":
        return [f'<path d="M60 28 L86 38 C86 62 76 80 60 90 C44 80 34 62 34 38 Z" fill="{wh}"/>',
                line([(48, 58), (58, 68), (74, 50)], "#B8333A", 7)]
    raise ValueError(kind)


def medal(face):
    """A gold-rimmed medal with a coloured face and a flat shadow, on a 120 canvas."""
    return [circle(60, 64, 54, "#24000000"), circle(60, 60, 54, GOLD_DARK), circle(60, 58, 52, GOLD),
            circle(60, 58, 42, face), f'<path d="M26 46 A38 38 0 0 1 94 46 A42 30 0 0 0 26 46 Z" fill="#29FFFFFF"/>']


def write_pictures():
    for _, file, face, kind in ACHIEVEMENTS:
        body = medal(face) + ['<g transform="translate(0 -2)">'] + glyph(kind) + ["</g>"]
        (IMAGES / f"{file}.svg").write_text(svg(120, 120, body))
    # The row's claimed mark: a green tick on a white disc.
    (IMAGES / "task_done.svg").write_text(svg(64, 64, [
        circle(32, 34, 28, "#2417834A"), circle(32, 32, 28, PRIMARY),
        line([(20, 33), (29, 42), (45, 24)], "#FFFFFF", 7)]))
    # The toast's rank picture: a trophy on a blue disc.
    (IMAGES / "task_rank.svg").write_text(svg(120, 120, [
        circle(60, 64, 54, "#24000000"), circle(60, 60, 54, BLUE_DARK), circle(60, 58, 52, BLUE),
        f'<path d="M40 34 H80 V50 C80 64 72 72 60 72 C48 72 40 64 40 50 Z" fill="{GOLD}"/>',
        line([(40, 40), (30, 40), (30, 48), (40, 56)], GOLD, 6), line([(80, 40), (90, 40), (90, 48), (80, 56)], GOLD, 6),
        rrect(54, 72, 12, 12, 2, GOLD), rrect(44, 84, 32, 8, 4, GOLD), star(60, 50, 9, "#FFFFFF")]))


# ---- components ----


def small_button(p, name, style, w=148, h=72, fs=28):
    face, shade, ink = STYLE[style]
    parts = [rect("shadow", [0, 6], [w, h], shade, 24),
             rect("face", [0, 0], [w, h], face, 24, gears={"color": {"controller": "button", "values": {"down": shade}}}),
             rect("shine", [10, 6], [w - 20, 20], SHINE, 10),
             text("title", [8, 0], [w - 16, h], "", fs, ink)]
    sink(parts[1:])
    return p.add(name, button_def(w, h + 6, face, shade, parts))


def make_task_parts(p):
    small_button(p, "TaskClaimBtn", "primary")
    small_button(p, "TaskGoBtn", "secondary")
    # The progress bar of a row: a pale track, a green fill, the count over it.
    p.add("TaskBar", {"size": [320, 34], "extension": "progress", "titleType": "valueAndMax", "max": 5, "value": 2,
                      "children": [rect("track", [0, 0], [320, 34], "#DCE6F3", 16),
                                   rect("bar", [0, 0], [320, 34], PRIMARY, 16),
                                   text("title", [0, 0], [320, 34], "2/5", 22, INK)]})
    # One row: description and bar on the left, the reward and the action on the right.
    # "state": 0 still to do ("Go"), 1 to claim, 2 claimed today.
    w, h = 552, 164
    parts = [rect("shadow", [0, 6], [w, h], LINE, R_ROW),
             rect("bg", [0, 0], [w, h], INSET, R_ROW,
                  gears={"color": {"controller": "state", "values": {"1": CLAIMABLE_BG, "2": DONE_BG}}}),
             text("desc", [22, 2], [352, 112], "完成{0}个关卡", 26, INK, align="left", auto="none", single=False,
                  lineSpacing=0),
             child("bar", "TaskBar", [22, 118], "progress"),
             text("rewardLab", [384, 6], [154, 36], "奖励:", T_SMALL, INK2),
             image("icon", "zjm_zs_zhuanshi", [390, 44], [44, 44]),
             text("coinLab", [436, 42], [104, 48], "x100", 30, INK, align="left"),
             btn("_ClaimBtn", "TaskClaimBtn", [387, 90], title="领取", gears=display("state", "1")),
             btn("_GoToBtn", "TaskGoBtn", [387, 90], title="前往", gears=display("state", "0")),
             image("done", "task_done", [386, 98], [52, 52], touchable=False, gears=display("state", "2")),
             text("doneLab", [440, 96], [106, 56], "已领取", T_SMALL, PRIMARY_DARK, align="left",
                  gears=display("state", "2")),
             ring("claimring", [-4, -4], [w + 8, h + 14], GOLD, 5, R_ROW + 4, gears=display("state", "1"))]
    p.add("TaskItem", {"size": [w, h + 6], "controllers": [{"name": "state", "pages": ["0", "1", "2"], "selected": 0}],
                       "children": parts, "transitions": [{"name": "Hidden", "items": [alpha_item("", 1, 0, 0.3)]}]})
    p.add("TaskRedDot", {"size": [44, 44], "opaque": False, "children": [
        sp.ellipse("bg", [0, 0], [44, 44], BADGE, lineColor=WHITE, lineWidth=4),
        text("title", [0, 0], [44, 44], "1", T_BADGE, WHITE)]})


def make_task_wnd(p):
    tabs = []
    # The selected tab is a white pill ringed in blue; the other a pale inset one.
    for i, x in enumerate((84, 368)):
        page = str(i)
        tabs += [rect(f"tab{i}shadow", [x, 244 + 6], [268, 76], LINE, 37),
                 rect(f"tab{i}bg", [x, 244], [268, 76], INSET, 37,
                      gears={"color": {"controller": "_Tab", "values": {page: WHITE}}}),
                 ring(f"tab{i}ring", [x, 244], [268, 76], BLUE, 5, 37, gears=display("_Tab", page))]
    tabs += [btn("_DailyTab", "TaskTab", [84, 244], title="每日任务"),
             btn("_TotalTab", "TaskTab", [368, 244], title="累计任务")]
    content = tabs + [{"kind": "list", "name": "_List", "xy": [84, 344], "size": [552, 766], "itemRenderer": "TaskItem",
                       "layout": "column", "lineGap": 14, "items": 4, "scroll": True}]
    dialog(p, "TaskWnd", (60, 170, 600, 960), content, title="任务！", hud=[btn("_CoinBtn", "CoinBtn", [20, 34])],
           extra={"controllers": [{"name": "_Tab", "pages": ["0", "1"], "selected": 0}]})


def make_tab_buttons(p):
    # A tab is a hit area with its title over the window's tab pictures.
    # The red dot in its corner counts the tab's rewards to claim.
    p.add("TaskTab", button_def(268, 76, CLEAR, CLEAR, [rect("hit", [0, 0], [268, 76], CLEAR, 0),
                                                        text("title", [12, 0], [244, 76], "", 30, INK),
                                                        child("red", "TaskRedDot", [240, -14], touchable=False)]))


def make_toast(p):
    # The card of the toast: the medal (the button's icon), the name (its title), the level pill.
    # "Model" 0 is an achievement, 1 a passed rank; "lv" colours the level pill by level.
    w, h = 600, 150
    lv_colors = ["#61709A", "#22A85E", "#3A7FE0", "#7A5AE0", "#DD3F74", "#E8620C", "#E8484A", "#D98E00", "#FFB627",
                 "#FFC83D"]
    parts = [rect("shadow", [0, 10], [w, h], "#331B2A4E", 40),
             rect("bg", [0, 0], [w, h], WHITE, 40),
             ring("rim", [0, 0], [w, h], GOLD, 5, 40, gears=display("Model", "0")),
             ring("rankrim", [0, 0], [w, h], BLUE, 5, 40, gears=display("Model", "1")),
             loader("icon", url("cj_water"), [22, 15], [120, 120],
                    gears={"icon": {"controller": "Model", "values": {"1": url("task_rank")}}}),
             text("title", [160, 14], [420, 64], "水落石出", 34, INK, align="left"),
             rect("lvbg", [160, 86], [150, 46], lv_colors[1], 22,
                  gears={"display": {"controller": "Model", "pages": ["0"]},
                         "color": {"controller": "lv", "values": {str(i): c for i, c in enumerate(lv_colors)}}}),
             text("_LvLab", [164, 86], [142, 46], "Lv.{0}", 26, WHITE, gears=display("Model", "0")),
             text("_PreLab", [160, 80], [420, 56], "", 26, INK2, align="left", gears=display("Model", "1")),
             image("spark1", "ic_star", [540, 20], [36, 36], touchable=False, gears=display("Model", "0")),
             image("spark2", "ic_star", [510, 88], [26, 26], touchable=False, gears=display("Model", "0"))]
    p.add("TipCard", {"size": [w, h + 10], "extension": "button", "opaque": False,
                      "controllers": [{"name": "button", "pages": ["up", "down"]},
                                      {"name": "Model", "pages": ["0", "1"], "selected": 0},
                                      {"name": "lv", "pages": [str(i) for i in range(10)], "selected": 1}],
                      "children": parts})
    x, y = 60, 120
    card = btn("tips", "TipCard", [x + w // 2, y + (h + 10) // 2], touchable=False)
    card["pivot"] = [0.5, 0.5]
    card["anchor"] = True
    p.add("TipWnd", {"size": [W, H], "opaque": False, "children": [card], "transitions": [{"name": "show", "items": [
        xy_item("tips", [x + w // 2, -120], [x + w // 2, y + (h + 10) // 2], 0.4, "Back.Out"),
        alpha_item("tips", 0, 1, 0.2),
        xy_item("tips", [x + w // 2, y + (h + 10) // 2], [x + w // 2, -120], 0.35, "Quad.In", time=2.2),
        alpha_item("tips", 1, 0, 0.35, time=2.2)]}]})


def make_chengjiu(p):
    # One achievement: the medal, its name and level; greyed until a level is claimed.
    w, h = 268, 116
    face, shade, _ = STYLE["plain"]
    parts = [rect("shadow", [0, 6], [w, h], LINE, R_ROW),
             rect("bg", [0, 0], [w, h], INSET, R_ROW, gears={"color": {"controller": "Model", "values": {"1": CLAIMABLE_BG}}}),
             ring("goldring", [-3, -3], [w + 6, h + 12], GOLD, 4, R_ROW + 3, gears=display("Model", "1")),
             {"kind": "graph", "name": "group", "xy": [42, 58], "size": [0, 0], "shape": "empty", "touchable": False},
             loader("icon", url("cj_water"), [6, 22], [72, 72]),
             text("title", [84, 2], [180, 74], "", 21, INK, align="left", auto="none", single=False, lineSpacing=0),
             rect("lvbg", [84, 78], [128, 34], REWARD, 16, gears=display("Model", "1")),
             text("_LvLab", [86, 75], [124, 40], "", 22, REWARD_INK, gears=display("Model", "1"))]
    p.add("ChengjiuItem", button_def(w, h + 6, face, shade, parts,
                                     controllers=[{"name": "Model", "pages": ["0", "1"], "selected": 0}]))
    items = []
    for i in range(14):
        items.append(btn(str(i), "ChengjiuItem", [(i % 2) * 284, (i // 2) * 126]))
    p.add("ChengjiuPanel", {"size": [552, 7 * 126], "opaque": False, "children": items})
    dialog(p, "ChengjiuWnd", (60, 170, 600, 970), [child("Panel", "ChengjiuPanel", [84, 240])], title="成就！")


def write_images_map():
    """The achievement medals by the achievements' names, beside the package's other pictures."""
    path = sp.UI / "WaterSort" / "package.json"
    doc = json.loads(path.read_text())
    images = doc.get("images", {})
    for name, file, _, _ in ACHIEVEMENTS:
        images[name] = {"file": f"images/{file}.svg"}
    doc["images"] = images
    path.write_text(dump(doc) + "\n")


def main():
    write_pictures()
    ws = Package("WaterSort")
    make_task_parts(ws)
    make_tab_buttons(ws)
    make_task_wnd(ws)
    make_toast(ws)
    make_chengjiu(ws)
    ws.write()
    write_images_map()
    print(f"WaterSort: {len(ws.components)} task components written, {len(ACHIEVEMENTS)} medals")


if __name__ == "__main__":
    main()
