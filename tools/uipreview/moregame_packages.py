#!/usr/bin/env python3
"""Writes the more-games window "MoreGameWnd2" and its list item into package "UtilsPkg".

The buttons come from package "WaterSort" (its shared parts), so the window looks like every
other dialog; made from the tokens of docs/visual-style.md through shell_packages.py. The other
components of "UtilsPkg" are kept as they are.

Run by hand after a change and commit what it writes:
    python3 tools/uipreview/moregame_packages.py
"""

import json

import shell_packages as sp
from shell_packages import (INK, INK2, INSET, LINE, WHITE, STYLE, W, H, CARD_SHADOW, DIM, BLANK_XY, BLANK_SIZE, R_CARD,
                            R_ROW, D_CARD, D_BUTTON, T_TITLE, rect, text, image, loader, child, btn, button_def, url,
                            dialog_transitions, targets, Package)


def ws(item):
    return url(item, "WaterSort")


def make_item(p):
    w, h = 168, 214
    face, shade, _ = STYLE["plain"]
    parts = [rect("shadow", [0, 6], [w, h], LINE, R_ROW),
             rect("bg", [0, 0], [w, h], INSET, R_ROW,
                  gears={"color": {"controller": "button", "values": {"down": "#DDE8F5"}}}),
             rect("iconbg", [14, 12], [140, 140], WHITE, 28),
             loader("icon", "", [16, 14], [136, 136]),
             text("title", [8, 158], [152, 48], "", 22, INK),
             image("dl", ws("ic_download"), [124, 120], [36, 36], color=STYLE["teal"][0], touchable=False)]
    p.add("MoreGameItem", button_def(w, h + 6, face, shade, parts))


def make_window(p):
    x, y, w, h = 60, 170, 600, 960
    face, shade, ink = STYLE["teal"]
    panel = [rect("_Blank", BLANK_XY, BLANK_SIZE, DIM),
             rect("shadow", [x, y + D_CARD], [w, h], CARD_SHADOW, R_CARD),
             rect("bg", [x, y], [w, h], WHITE, R_CARD),
             rect("ribbonshadow", [x + 30, y - 46 + D_BUTTON], [w - 60, 92], shade, 45),
             rect("ribbon", [x + 30, y - 46], [w - 60, 92], face, 45),
             text("title", [x + 56, y - 46], [w - 112, 92], "推荐游戏", T_TITLE, ink),
             btn("_CloseBtn", ws("BtnClose"), [x + w - 62, y - 30])]
    p.add("MoreGameWnd2_Panel", {"size": [W, H], "children": panel})
    content = [
        {"kind": "list", "name": "_List2", "xy": [84, 246], "size": [552, 660], "itemRenderer": "MoreGameItem",
         "layout": "grid", "columns": 3, "lineGap": 14, "columnGap": 24, "items": 6, "scroll": True},
        rect("descbg", [84, 920], [552, 76], "#E6F6F1", 38),
        {"kind": "richtext", "name": "_DescLab", "xy": [100, 920], "size": [480, 76], "text": "已经下载了{0}个App",
         "fontSize": 28, "color": INK, "align": "center", "valign": "middle", "autoSize": "shrink", "singleLine": True},
        image("desc_more", ws("ic_chevron"), [584, 938], [40, 40], color=INK2, touchable=False),
        btn("_MoreBtn", ws("BtnPrimary"), [84, 1010], title="更多游戏"),
        btn("_StartBtn", ws("BtnVideo"), [350, 1010], title="关注我们[大]", icon=ws("ic_video"))]
    children = [child("_BtmPanel", "MoreGameWnd2_Panel", [0, 0])] + content
    p.add("MoreGameWnd2", {"size": [W, H], "children": children, "transitions": dialog_transitions(targets(children))})


def write_keeping_others(p):
    """Puts this script's components into the package, leaving every other component's text as it
    stands (the package's other components are written by hand or by other scripts)."""
    path = sp.UI / p.name / "package.json"
    lines = path.read_text().split("\n")
    start = next(i for i, l in enumerate(lines) if l.startswith(' "components": {'))
    end = next(i for i in range(len(lines) - 1, start, -1) if lines[i] == " }" or lines[i] == " },")
    entries, current = [], None
    for line in lines[start + 1:end]:
        if line.startswith('  "'):
            current = [line]
            entries.append(current)
        elif current is not None:
            current.append(line)
    kept = [e for e in entries if json.loads("{" + e[0].rstrip(" {").rstrip(":") + ": 0}") .keys().isdisjoint(p.components)]
    for name, definition in p.components.items():
        text = sp.dump({name: definition}).split("\n")[1:-1]
        kept.append([" " + t for t in text])
    body = []
    for k, e in enumerate(kept):
        e = e[:]
        e[-1] = e[-1].rstrip(",") + ("," if k < len(kept) - 1 else "")
        body += e
    path.write_text("\n".join(lines[:start + 1] + body + lines[end:]))
    json.loads(path.read_text())  # still one valid document


def main():
    p = Package("UtilsPkg")
    make_item(p)
    make_window(p)
    write_keeping_others(p)
    print(f"UtilsPkg: {len(p.components)} more-games components written")


if __name__ == "__main__":
    main()
