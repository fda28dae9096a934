#!/usr/bin/env python3
"""Writes the water-sort game's components, pictures and background packages.

Into package "WaterSort": the six bottle styles "试管_0" … "试管_5" with their glass pictures,
the liquid layer "Water", the guide arrows "Arrow" and "引导箭头", the game window "GameWnd",
the level-complete window "GameOverWnd" with its bonus wheel, the reward chest "WaterRewardWnd",
the shop "ShopWnd", "FreeCoinsWnd", "ShowCoinWnd", the theme purchase window "SelectThemeWnd",
the bottle-style window "ThemeWnd", their parts, and the theme pictures ("pz_", "zhuti_pz_",
"zhuti_bj_"). The background packages "s_bj_1" … "s_bj_6" and "s_bj_wansh" each get their one
picture. Made from the tokens of docs/visual-style.md (through shell_packages.py) and the bottle
shapes of water_geometry.py; components of "WaterSort" made elsewhere are kept as they are.

Also writes tools/uipreview/waterscenes/WaterScenes, a package that is not shipped: the game
window's backgrounds with bottles laid out and filled as the playfield code would, for the
screenshots of tools/uipreview/water_screens.sh.

Run by hand after a change and commit what it writes:
    python3 tools/uipreview/water_packages.py
"""

import json
import math
import pathlib

import shell_packages as sp
from shell_packages import display
import water_pictures as pics
from shell_packages import (INK, INK2, INSET, LINE, WHITE, GOLD, BADGE, STYLE, DIM, W, H, CLEAR, SHINE, R_ROW, R_CARD,
                            D_BUTTON, T_BUTTON, T_BODY, T_SMALL, T_BADGE, T_TITLE, PRESS, OPEN, CLOSE,
                            rect, ring, text, image, loader, child, btn, sink, button_def, url, xy_item, alpha_item,
                            scale_item, dialog, dialog_transitions, targets, Package, dump)
from water_geometry import STYLES

ROOT = sp.ROOT
UI = sp.UI
IMAGES = UI / "WaterSort" / "images"
SCENES = pathlib.Path(__file__).resolve().parent / "waterscenes" / "WaterScenes"

# The playfield's numbers per bottle style (the code's table): stream width, drained height,
# pour pivot offsets and tilt per remaining layers. Only the scenes of the screenshots use them.
POUR = [dict(line=5, zore=30, ox=0, oy=0.02, rot=[90, 81, 78, 69, 36]),
        dict(line=6, zore=30, ox=0.22, oy=0, rot=[95, 85, 83, 80, 60]),
        dict(line=6, zore=15, ox=0.05, oy=0.01, rot=[90, 83, 82, 75, 60]),
        dict(line=6, zore=0, ox=0.3, oy=0.015, rot=[95, 87, 85, 80, 70]),
        dict(line=6, zore=10, ox=0.3, oy=0, rot=[95, 85, 83, 81, 66]),
        dict(line=6, zore=15, ox=0.25, oy=0.015, rot=[90, 86, 85, 82, 70])]

# The game window's layout area "center": its middle and height. It starts below the tip bubble
# (y 166 to 286) and ends above the tool buttons and their badges (from y 1012), so no tip ever
# covers a bottle and no bottle runs into the tools; the bottles shrink to fit it.
CENTER, CENTER_H = (360, 650), 700

LIGHT_BGS = ("s_bj_2", "s_bj_wansh")   # the backgrounds that show the bottles' light look ("_Model" 1)
REWARD_INK = STYLE["reward"][2]


def ellipse(name, xy, size, fill, **kw):
    return sp.ellipse(name, xy, size, fill, **kw)


def pic(name, svg_text):
    (IMAGES / f"{name}.svg").write_text(svg_text)
    return name


def empty(name, xy, size=(0, 0), **kw):
    return {"kind": "graph", "name": name, "xy": list(xy), "size": list(size), "shape": "empty", "touchable": False,
            **kw}


def point(name, xy):
    """A point the code reads (its position), as an empty component of no size."""
    return child(name, "WaterPoint", [round(xy[0], 1), round(xy[1], 1)], touchable=False)


# ---- pictures ----

def write_pictures():
    IMAGES.mkdir(parents=True, exist_ok=True)
    for s in STYLES:
        k = s.index
        pic(f"sg{k}_back", pics.glass_back(s, 0))
        pic(f"sg{k}_front", pics.glass_front(s, 0))
        pic(f"sg{k}_back_l", pics.glass_back(s, 1))
        pic(f"sg{k}_front_l", pics.glass_front(s, 1))
        pic(f"pz_{k}", pics.bottle_icon(k))
        pic(f"zhuti_pz_{k + 1}", pics.bottle_theme(k))
    pic("pz_6", pics.bottle_icon_soon())
    for i in range(6):
        pic(f"zhuti_bj_{i + 1}", pics.background_theme(f"s_bj_{i + 1}"))
    pic("water_fill", pics.water_fill())
    for f in range(6):
        pic(f"water_wave_{f}", pics.water_wave(f))
    pic("arrow_small", pics.arrow(64, 80, GOLD, "#E08A12"))
    pic("arrow_big", pics.arrow(112, 120, STYLE["primary"][0], STYLE["primary"][1]))
    for name, fn in (("ic_pause", pics.ic_pause), ("ic_undo", pics.ic_undo), ("ic_bulb", pics.ic_bulb),
                     ("ic_skip", pics.ic_skip), ("ic_addbottle", pics.ic_addbottle)):
        pic(name, fn())
    pic("btn_round_add", pics.btn_round_add())
    pic("tip_bg", pics.tip_bg(640, 120))
    pic("pic_coin_pile", pics.coin_pile())
    pic("pic_rays", pics.rays())
    pic("pic_level_stars", pics.level_stars())
    pic("pic_chest_closed", pics.chest(False))
    pic("pic_chest_open", pics.chest(True))
    pic("zp_dial", pics.wheel_dial())
    for k in range(5):
        pic(f"zp_hl_{k}", pics.wheel_highlight(k))
    pic("zp_pointer", pics.wheel_pointer())

    # Each background is a package of its own holding one picture of its name.
    for name in pics.BACKGROUNDS:
        d = UI / name
        (d / "images").mkdir(parents=True, exist_ok=True)
        (d / "images" / f"{name}.svg").write_text(pics.background_svg(name))
        (d / "package.json").write_text(dump({"name": name, "components": {}}) + "\n")


def check_backgrounds():
    """Every liquid colour stays apart from the colour behind the bottles (CIE76 distance)."""
    for name, b in pics.BACKGROUNDS.items():
        dist, colour = pics.nearest_liquid(b["base"])
        # Near-white leaves the light grey liquid closest; the glass line keeps it apart there.
        limit = 12 if name in LIGHT_BGS else 18
        assert dist >= limit, f"{name}: liquid {colour} is only {dist:.0f} from the background"
        print(f"  {name:11} {b['title']:7} base {b['base']}  nearest liquid {colour} at {dist:.0f}")


# ---- bottles, layers, arrows ----

def bottle_children(s, root_src):
    k = s.index
    (left, right) = s.lip_points()
    return [image("back", f"sg{k}_back", [0, 0], [s.w, s.h], touchable=False, gears=display("_Model", "0")),
            image("back_l", f"sg{k}_back_l", [0, 0], [s.w, s.h], touchable=False, gears=display("_Model", "1")),
            child("root", root_src, [0, 0], touchable=False),
            image("front", f"sg{k}_front", [0, 0], [s.w, s.h], touchable=False, gears=display("_Model", "0")),
            image("front_l", f"sg{k}_front_l", [0, 0], [s.w, s.h], touchable=False, gears=display("_Model", "1")),
            point("_Top", (s.cx, s.top)), point("_BottomPoint", (s.cx, s.bottom)),
            point("_EndPoint1", left), point("_EndPoint2", right)]


def make_bottles(p):
    p.add("WaterPoint", {"size": [0, 0], "opaque": False, "children": []})
    for s in STYLES:
        k = s.index
        p.add(f"BottleRoot_{k}", {"size": [s.w, s.bottom], "opaque": False, "mask": s.mask(), "children": []})
        p.add(f"试管_{k}", {"size": [s.w, s.h], "opaque": False,
                           "controllers": [{"name": "_Model", "pages": ["0", "1"], "selected": 0}],
                           "children": bottle_children(s, f"BottleRoot_{k}")})

    # One liquid layer, placed by its top centre. "img" is the still liquid and "imging" the moving
    # surface shown while pouring or filling; both stand on the layer's bottom (250, H) and grow upwards.
    frames = [f"water_wave_{f}" for f in range(6)]
    p.add("Water", {"size": [pics.WATER_W, 60], "opaque": False,
                    "controllers": [{"name": "Pull", "pages": ["0", "1"], "selected": 0}],
                    "children": [image("img", "water_fill", [pics.WATER_W / 2, 60], [pics.WATER_W, 61], pivot=[0.5, 1],
                                       anchor=True, touchable=False),
                                 {"kind": "movieclip", "name": "imging", "frames": frames, "interval": 0.06,
                                  "playing": True, "xy": [pics.WATER_W / 2, 60], "size": [pics.WATER_W, 100],
                                  "pivot": [0.5, 1], "anchor": True, "touchable": False,
                                  "gears": display("Pull", "1")}]})

    def guide_arrow(name, picture, size, lift, period):
        w, h = size
        p.add(name, {"size": [w, h + lift], "opaque": False,
                     "children": [image("arrow", picture, [0, lift], [w, h], touchable=False)],
                     "transitions": [{"name": "bob", "autoPlay": True, "autoPlayTimes": -1, "items": [
                         xy_item("arrow", [0, lift], [0, 0], period / 2, "Sine.InOut"),
                         xy_item("arrow", [0, 0], [0, lift], period / 2, "Sine.InOut", time=period / 2)]}]})
    guide_arrow("Arrow", "arrow_small", (64, 80), 12, 0.8)
    guide_arrow("引导箭头", "arrow_big", (112, 120), 16, 0.9)


# ---- game window ----

def game_round(p, name, style, label_key=None, icon_pic=None, toggle=False, extra=(), controllers=(),
               title_in_label=True, on_style=None):
    """A round tool button of the game window: a face, an icon and its label in a white pill, so
    that it reads on every background. With title_in_label the title is the label; otherwise the
    title is a count shown by the button's own parts."""
    face, shade, _ = STYLE[style]
    w, d, ox = 128, 96, 16
    parts = [ellipse("shadow", [ox, 6], [d, d], shade), ellipse("face", [ox, 0], [d, d], face)]
    if toggle:
        on_face, on_shade, _ = STYLE[on_style]
        parts[0]["gears"] = {"color": {"controller": "button", "values": {"down": on_shade}}}
        parts[1]["gears"] = {"color": {"controller": "button", "values": {"down": on_face}}}
    if icon_pic:
        parts.append(loader("icon", url(icon_pic), [ox + 19, 19], [58, 58], touchable=False))
    sink(parts[1:])
    parts.append(rect("pill", [2, d + 10], [w - 4, 40], "#F2FFFFFF", 19, lineColor=LINE, lineWidth=2, touchable=False))
    lab = text("title" if title_in_label else "label", [8, d + 10], [w - 16, 40], label_key or "", T_SMALL - 2, INK)
    parts.append(lab)
    parts += list(extra)
    return p.add(name, button_def(w, d + 52, face, shade, parts, mode="check" if toggle else None,
                                  controllers=list(controllers)))


def count_badge(ctrl_pages, name="title"):
    gears = display("_Model", *ctrl_pages)
    return [ellipse("badge", [88, -10], [44, 44], BADGE, lineColor=WHITE, lineWidth=4, touchable=False, gears=gears),
            text(name, [88, -10], [44, 44], "", T_BADGE, WHITE, gears=gears)]


def tips_children(alpha, pkg=""):
    """The tip label's pill and text; hidden as built (the code shows a lasting tip by their alpha)."""
    return [image("bgimg", pkg + "tip_bg", [0, 0], [640, 120], alpha=alpha, touchable=False),
            {"kind": "richtext", "name": "title", "xy": [28, 4], "size": [584, 112], "text": "", "fontSize": 26,
             "color": WHITE, "align": "center", "valign": "middle", "autoSize": "none", "singleLine": False,
             "alpha": alpha, "touchable": False}]


def make_game_parts(p):
    # The playfield's tap area: the whole window, under the widgets.
    p.add("GameRoot", {"size": [W, H], "opaque": True, "children": []})

    # The tip label: a dark pill with white text that fades in, stays and fades out ("show").
    p.add("TipsLabel", {"size": [640, 120], "opaque": False, "children": tips_children(0),
        "transitions": [{"name": "show", "items": [
            alpha_item("bgimg", 0, 1, 0.2), alpha_item("title", 0, 1, 0.2),
            xy_item("bgimg", [0, 12], [0, 0], 0.25, "Back.Out"), xy_item("title", [28, 16], [28, 4], 0.25, "Back.Out"),
            alpha_item("bgimg", 1, 0, 0.3, time=2.2), alpha_item("title", 1, 0, 0.3, time=2.2)]}]})

    # Pause and skip: pills with the label on the face.
    def pill(name, style, icon_pic, badge=False):
        face, shade, ink = STYLE[style]
        w, h = 232, 84
        parts = [rect("shadow", [0, 6], [w, h], shade, h // 2 - 1),
                 rect("face", [0, 0], [w, h], face, h // 2 - 1,
                      gears={"color": {"controller": "button", "values": {"down": shade}}}),
                 rect("shine", [18, 6], [w - 36, 20], SHINE, 9),
                 loader("icon", url(icon_pic), [20, 20], [44, 44], touchable=False,
                        **({} if ink == WHITE else {"color": ink})),
                 text("title", [72, 0], [w - 84, h], "", 28, ink)]
        sink(parts[1:])
        if badge:
            parts.append(ellipse("videobg", [w - 30, -12], [40, 40], WHITE, lineColor=STYLE["reward"][1], lineWidth=3,
                                 touchable=False))
            parts.append(image("video", "ic_video", [w - 24, -6], [28, 28], color=REWARD_INK, touchable=False))
        return p.add(name, button_def(w, h + 6, face, shade, parts))
    pill("GamePauseBtn", "secondary", "ic_pause")
    pill("GameSkipBtn", "reward", "ic_skip", badge=True)

    game_round(p, "GameLightBtn", "secondary", icon_pic="ic_bulb", toggle=True, on_style="reward")
    game_round(p, "GameRestartBtn", "primary", icon_pic="ic_restart")

    # Undo: the title counts the undos left ("_Model" 0); with none left the price shows (1).
    price = [rect("pricebg", [60, -14], [76, 40], GOLD, 19, lineColor=WHITE, lineWidth=3, touchable=False,
                  gears=display("_Model", "1")),
             image("coin", "zjm_zs_zhuanshi", [56, -16], [40, 40], touchable=False, gears=display("_Model", "1")),
             text("_CoinTitle", [92, -14], [42, 40], "75", T_BADGE, REWARD_INK, gears=display("_Model", "1"))]
    game_round(p, "GameUndoBtn", "secondary", label_key="撤回", icon_pic="ic_undo", title_in_label=False,
               extra=count_badge(["0"]) + price, controllers=[{"name": "_Model", "pages": ["0", "1"], "selected": 0}])

    # Add a bottle: "bgimg" carries the flash, "imgCom" bounces ("duang"), "_root" holds the claim tip.
    p.add("AddBtnIcon", dict(button_def(64, 64, WHITE, WHITE, [
        loader("icon", url("ic_addbottle"), [32, 32], [64, 64], pivot=[0.5, 0.5], anchor=True, touchable=False)]),
        transitions=[{"name": "duang", "items": [
            scale_item("icon", [1, 1], [1.2, 0.86], 0.12, "Quad.Out"),
            scale_item("icon", [1.2, 0.86], [0.9, 1.14], 0.12, "Quad.InOut", time=0.12),
            scale_item("icon", [0.9, 1.14], [1.06, 0.96], 0.1, "Quad.InOut", time=0.24),
            scale_item("icon", [1.06, 0.96], [1, 1], 0.1, "Quad.Out", time=0.34),
            scale_item("icon", [1, 1], [1, 1], 0.56, "Linear", time=0.44)]}]))
    p.add("AddTipRoot", {"size": [120, 52], "opaque": False, "children": [
        rect("bubble", [4, 0], [112, 44], BADGE, 21, lineColor=WHITE, lineWidth=3, touchable=False),
        {"kind": "graph", "name": "tail", "shape": "polygon", "points": [[50, 42], [70, 42], [60, 54]], "fill": BADGE,
         "touchable": False},
        text("tip", [10, 0], [100, 44], "领取", T_BADGE, WHITE)],
        "transitions": [{"name": "bob", "autoPlay": True, "autoPlayTimes": -1, "items": [
            xy_item("bubble", [4, 0], [4, -6], 0.45, "Sine.InOut"), xy_item("bubble", [4, -6], [4, 0], 0.45, "Sine.InOut", time=0.45),
            xy_item("tail", [0, 0], [0, -6], 0.45, "Sine.InOut"), xy_item("tail", [0, -6], [0, 0], 0.45, "Sine.InOut", time=0.45),
            xy_item("tip", [10, 0], [10, -6], 0.45, "Sine.InOut"), xy_item("tip", [10, -6], [10, 0], 0.45, "Sine.InOut", time=0.45)]}]})
    video = [ellipse("videobg", [88, -10], [44, 44], STYLE["reward"][0], lineColor=WHITE, lineWidth=4, touchable=False,
                     gears=display("_Model", "1")),
             image("video", "ic_video", [96, -2], [28, 28], color=REWARD_INK, touchable=False, gears=display("_Model", "1"))]
    face, shade, _ = STYLE["primary"]
    parts = [image("bgimg", "btn_round_add", [16, 0], [96, 102], touchable=False),
             btn("imgCom", "AddBtnIcon", [32, 16], touchable=False),
             rect("pill", [2, 106], [124, 40], "#F2FFFFFF", 19, lineColor=LINE, lineWidth=2, touchable=False),
             text("label", [8, 106], [112, 40], "加瓶子", T_SMALL - 2, INK)]
    parts[1]["gears"] = {"xy": {"controller": "button", "values": {"down": [32, 16 + PRESS]}}}
    parts += count_badge(["0"]) + video
    parts.append(child("_root", "AddTipRoot", [4, -62], touchable=False, gears=display("showtips", "1")))
    p.add("GameAddBtn", button_def(128, 148, face, shade, parts, controllers=[
        {"name": "_Model", "pages": ["0", "1"], "selected": 0}, {"name": "showtips", "pages": ["0", "1"], "selected": 0}]))


def make_game_window(p):
    center_y, center_h = CENTER[1], CENTER_H
    children = [
        loader("_BgIcon", "", [-pics.CORE[0], -pics.CORE[1]], [pics.BG_W, pics.BG_H], fill="scaleFree", touchable=False),
        child("root", "GameRoot", [0, 0]),
        empty("center", [W / 2, center_y], [W, center_h], pivot=[0.5, 0.5], anchor=True),
        text("title", [262, 14], [196, 112], "", 40, WHITE, auto="shrink", single=False, lineSpacing=-6, stroke=4,
             strokeColor="#2B3A67"),
        text("_Rank", [140, 122], [440, 44], "", 26, WHITE, stroke=3, strokeColor="#2B3A67"),
        child("_TipsLabel", "TipsLabel", [40, 166]),
        btn("_PauseBtn", "GamePauseBtn", [24, 28], title="暂停"),
        btn("_SkipBtn", "GameSkipBtn", [W - 24 - 232, 28], title="跳过", visible=False),
    ]
    xs = [32, 208, 384, 560]
    y = 1022
    children += [btn("_LightBtn", "GameLightBtn", [xs[0], y], title="灯光", mode="check"),
                 btn("_RefashBtn", "GameRestartBtn", [xs[1], y], title="重新开始"),
                 btn("_BackBtn", "GameUndoBtn", [xs[2], y], title="5"),
                 btn("_AddBtn", "GameAddBtn", [xs[3], y], title="3")]
    skip = [{"time": 0, "target": "_SkipBtn", "type": "visible", "value": True},
            scale_item("_SkipBtn", [0.3, 0.3], [1, 1], 0.4, "Back.Out"), alpha_item("_SkipBtn", 0, 1, 0.2),
            scale_item("_SkipBtn", [1, 1], [1.08, 1.08], 0.2, "Quad.Out", time=0.6),
            scale_item("_SkipBtn", [1.08, 1.08], [1, 1], 0.2, "Quad.In", time=0.8)]
    p.add("GameWnd", {"size": [W, H], "children": children, "transitions": [{"name": "ShowSkip", "items": skip}]})


# ---- buttons shared by the windows below ----

def make_buttons(p):
    def caption_button(name, style, w, h, caption, icon_pic=None, coin=True):
        """A button with a small caption over the value it buys or earns: icon, coin and the title."""
        face, shade, ink = STYLE[style]
        parts = [rect("shadow", [0, D_BUTTON], [w, h], shade, sp.R_BUTTON),
                 rect("face", [0, 0], [w, h], face, sp.R_BUTTON,
                      gears={"color": {"controller": "button", "values": {"down": shade}}}),
                 rect("shine", [14, 8], [w - 28, round(h * 0.3)], SHINE, round(h * 0.15)),
                 text("caption", [16, 6], [w - 32, 40], caption, T_SMALL, ink)]
        x = 24
        if icon_pic:
            tint = {} if ink == WHITE else {"color": ink}
            parts.append(loader("icon", url(icon_pic), [x, 50], [48, 48], touchable=False, **tint))
            x += 54
        if coin:
            parts.append(image("coin", "zjm_zs_zhuanshi", [x, 48], [52, 52], touchable=False))
            x += 56
        parts.append(text("title", [x, 44], [w - x - 18, 60], "", 40, ink, align="left"))
        sink(parts[1:])
        return p.add(name, button_def(w, h + D_BUTTON, face, shade, parts))
    caption_button("BtnBuyCoins", "primary", 250, 110, "购买")
    caption_button("BtnCoinsVideo", "reward", 250, 110, "免费金币！", icon_pic="ic_video")

    # A reward button with a video icon, a coin and a number (the wheel's coins, the chest's double).
    def video_coins(name, w, h, fs, style="reward", video=True):
        face, shade, ink = STYLE[style]
        cx = max(96, w // 2 - 60) if video else w // 2 - 70  # the coin, right of the video icon
        parts = [rect("shadow", [0, D_BUTTON], [w, h], shade, sp.R_BUTTON),
                 rect("face", [0, 0], [w, h], face, sp.R_BUTTON,
                      gears={"color": {"controller": "button", "values": {"down": shade}}}),
                 rect("shine", [14, 8], [w - 28, round(h * 0.3)], SHINE, round(h * 0.15))]
        if video:
            parts.append(loader("icon", url("ic_video"), [28, (h - 60) // 2], [60, 60], color=ink, touchable=False))
        parts += [image("coin", "zjm_zs_zhuanshi", [cx, (h - 64) // 2], [64, 64], touchable=False),
                  text("title", [cx + 68, 0], [w - cx - 84, h], "", fs, ink, align="left")]
        sink(parts[1:])
        return p.add(name, button_def(w, h + D_BUTTON, face, shade, parts))
    video_coins("BtnVideoCoinsBig", 440, 110, 48)
    video_coins("BtnVideoCoins", 260, 100, 40)
    # Takes the coins it shows (the chest's plain claim beside its doubling video).
    video_coins("BtnClaimCoins", 260, 100, 40, style="primary", video=False)

    # A quiet way on over the dimmed screen.
    parts = [rect("face", [0, 0], [360, 76], "#38FFFFFF", 37, lineColor="#80FFFFFF", lineWidth=2,
                  gears={"color": {"controller": "button", "values": {"down": "#59FFFFFF"}}}),
             text("title", [20, 0], [320, 76], "", T_BODY, WHITE)]
    p.add("BtnOnDim", button_def(360, 76, WHITE, WHITE, parts))

    # The reward-level bar: a track with the progress, the count on it and the chest at its end.
    fill, _, _ = STYLE["primary"]
    p.add("RewardBar", {
        "size": [460, 72], "extension": "progress", "titleType": "valueAndMax", "max": 15, "value": 6,
        "children": [rect("trackshadow", [0, 24], [396, 40], LINE, 19), rect("track", [0, 18], [396, 40], INSET, 19),
                     rect("bar", [0, 18], [396, 40], fill, 19),
                     text("title", [0, 16], [396, 44], "", 26, INK),
                     image("chest", "pic_chest_closed", [380, 0], [84, 72], touchable=False)]})


# ---- level complete, with the bonus wheel ----

def make_wheel(p):
    cx, cy = pics.HUB
    children = [image("dial", "zp_dial", [0, 0], [pics.WHEEL_W, pics.WHEEL_H], touchable=False)]
    for k in range(5):
        children.append(image(f"hl{k}", f"zp_hl_{k}", [0, 0], [pics.WHEEL_W, pics.WHEEL_H], touchable=False,
                              gears=display("showItem", str(k))))
    values = [100, 150, 200, 150, 100]
    for k, (a0, a1) in enumerate(pics.SECTORS):
        mid = (a0 + a1) / 2
        r = (pics.R_IN + pics.R_OUT) / 2 + 4
        x, y = cx + r * math.sin(math.radians(mid)), cy - r * math.cos(math.radians(mid))
        ink = REWARD_INK if k == 2 else WHITE
        children.append(text(f"v{k}", [round(x, 1), round(y, 1)], [110, 48], str(values[k]), 34 if k == 2 else 30, ink,
                             auto="none", pivot=[0.5, 0.5], anchor=True, rotation=round(mid, 2), touchable=False))
    children.append(image("_TopBtn", "zp_pointer", [cx, cy], [64, 600], pivot=[0.5, 1], anchor=True, touchable=False))
    p.add("BonusWheel", {"size": [pics.WHEEL_W, pics.WHEEL_H], "opaque": False,
                         "controllers": [{"name": "showItem", "pages": ["0", "1", "2", "3", "4"], "selected": 2}],
                         "children": children})


def rays_component(p, name, size, alpha, period=None, color=WHITE):
    """Rays behind a prize; with a period they turn 30 degrees in it, for ever."""
    w = size
    d = {"size": [w, w], "opaque": False,
         "children": [image("rays", "pic_rays", [w / 2, w / 2], [w, w], pivot=[0.5, 0.5], anchor=True, alpha=alpha,
                            color=color, touchable=False)]}
    if period:
        d["transitions"] = [{"name": "turn", "autoPlay": True, "autoPlayTimes": -1, "items": [
            {"time": 0, "target": "rays", "type": "rotation", "tween": True, "duration": period, "ease": "Linear",
             "from": 0, "to": 30}]}]
    return p.add(name, d)


def plain_panel(p, wnd, card, title=None, ribbon="secondary", stars=False):
    """A panel like a dialog's, for windows that must not close on a tap beside the card: the
    backdrop is no "_Blank" and there is no close button."""
    x, y, w, h = card
    parts = [rect("dim", sp.BLANK_XY, sp.BLANK_SIZE, DIM),
             rect("shadow", [x, y + sp.D_CARD], [w, h], sp.CARD_SHADOW, R_CARD),
             rect("bg", [x, y], [w, h], WHITE, R_CARD)]
    if stars:
        parts.append(image("stars", "pic_level_stars", [x + (w - 400) // 2, y - 120], [400, 190], touchable=False))
    if title is not None:
        face, shade, ink = STYLE[ribbon]
        parts += [rect("ribbonshadow", [x + 30, y - 46 + D_BUTTON], [w - 60, 92], shade, 45),
                  rect("ribbon", [x + 30, y - 46], [w - 60, 92], face, 45),
                  text("title", [x + 56, y - 46], [w - 112, 92], title, T_TITLE, ink)]
    return p.add(wnd + "_Panel", {"size": [W, H], "children": parts})


def make_game_over(p):
    rays_component(p, "RaysTurning", 640, 0.22, period=4)
    panel_parts = [rect("dim", sp.BLANK_XY, sp.BLANK_SIZE, DIM),
                   child("rays", "RaysTurning", [40, -105], touchable=False),
                   rect("shadow", [60, 262], [600, 800], sp.CARD_SHADOW, R_CARD),
                   rect("bg", [60, 250], [600, 800], WHITE, R_CARD),
                   image("stars", "pic_level_stars", [160, 120], [400, 190], touchable=False),
                   text("title", [90, 310], [540, 140], "", T_TITLE, INK, single=False)]
    p.add("GameOverWnd_Panel", {"size": [W, H], "children": panel_parts})
    content = [child("_Bar", "RewardBar", [130, 458], "progress"),
               child("zhuanpan", "BonusWheel", [60, 560]),
               image("wheelcoin", "pic_coin_pile", [290, 744], [140, 103], touchable=False),
               text("_DescLabel", [90, 856], [540, 56], "获得钻石奖励", T_BODY, INK2),
               btn("_StartBtn", "BtnVideoCoinsBig", [140, 926], title="200"),
               btn("_NoThinkBtn", "BtnOnDim", [180, 1080], title="点击继续")]
    hud = [btn("_CoinBtn", "CoinBtn", [20, 34])]
    children = [child("_BtmPanel", "GameOverWnd_Panel", [0, 0])] + content + hud
    p.add("GameOverWnd", {"size": [W, H], "children": children,
                          "transitions": dialog_transitions(targets([children[0]] + content), fading=targets(hud))})


# ---- the reward chest ----

def make_reward(p):
    rays_component(p, "RaysStill", 560, 0.35)
    rays_component(p, "RaysGoldSmall", 300, 0.45, color="#FFD965")
    rays_component(p, "RaysGold", 440, 0.5, color="#FFD965")
    card = (60, 330, 600, 560)
    x, y, w, h = card
    chest_xy = [360, 610]
    good_xy = [[300, 470], [360, 440], [420, 470]]
    children = [rect("dim", sp.BLANK_XY, sp.BLANK_SIZE, DIM),
                rect("shadow", [x, y + sp.D_CARD], [w, h], sp.CARD_SHADOW, R_CARD),
                rect("bg", [x, y], [w, h], WHITE, R_CARD),
                child("rays", "RaysGold", [140, 290], touchable=False, pivot=[0.5, 0.5]),
                rect("ribbonshadow", [x + 30, y - 46 + D_BUTTON], [w - 60, 92], STYLE["reward"][1], 45),
                rect("ribbon", [x + 30, y - 46], [w - 60, 92], STYLE["reward"][0], 45),
                text("title", [x + 56, y - 46], [w - 112, 92], "恭喜获得宝箱！", T_TITLE, REWARD_INK),
                image("chest", "pic_chest_closed", chest_xy, [280, 240], pivot=[0.5, 0.92], anchor=True, touchable=False),
                image("chestopen", "pic_chest_open", chest_xy, [280, 240], pivot=[0.5, 0.92], anchor=True, alpha=0,
                      touchable=False),
                child("_Bar", "RewardBar", [130, 652], "progress", value=15),
                btn("_ClaimBtn", "BtnClaimCoins", [82, 760], title="100"),
                btn("_LookAdsBtn", "BtnVideoCoins", [378, 760], title="200")]
    goods = [image(f"Good{i + 1}", "zjm_zs_zhuanshi", good_xy[i], [60, 60], pivot=[0.5, 0.5], alpha=0,
                   touchable=False) for i in range(3)]
    hud = [btn("_CoinBtn", "CoinBtn", [20, 34])]
    children += goods + hud
    fade_in = ["dim", "shadow", "bg", "ribbonshadow", "ribbon", "title", "_Bar", "_ClaimBtn", "_LookAdsBtn", "_CoinBtn"]
    show = [alpha_item(n, 0, 1, 0.25) for n in fade_in]
    show += [scale_item("chest", [0.3, 0.3], [1, 1], 0.5, "Back.Out"), alpha_item("chest", 0, 1, 0.2),
             scale_item("rays", [0.2, 0.2], [1, 1], 0.5, "Back.Out"), alpha_item("rays", 0, 1, 0.3),
             xy_item("_ClaimBtn", [82, 760 + 120], [82, 760], 0.4, "Back.Out", time=0.1),
             xy_item("_LookAdsBtn", [378, 760 + 120], [378, 760], 0.4, "Back.Out", time=0.15)]
    ing = [{"time": 0, "target": "chest", "type": "rotation", "tween": True, "duration": 0.3, "ease": "Sine.InOut",
            "from": 0, "to": 3},
           {"time": 0.3, "target": "chest", "type": "rotation", "tween": True, "duration": 0.6, "ease": "Sine.InOut",
            "from": 3, "to": -3},
           {"time": 0.9, "target": "chest", "type": "rotation", "tween": True, "duration": 0.3, "ease": "Sine.InOut",
            "from": -3, "to": 0},
           {"time": 0, "target": "rays", "type": "rotation", "tween": True, "duration": 1.2, "ease": "Linear",
            "from": 0, "to": 30}]
    exit_ = [alpha_item("_ClaimBtn", 1, 0, 0.15), alpha_item("_LookAdsBtn", 1, 0, 0.15),
             {"time": 0, "target": "chest", "type": "shake", "amplitude": 6, "duration": 0.3},
             alpha_item("chest", 1, 0, 0.08, time=0.3), alpha_item("chestopen", 0, 1, 0.08, time=0.3),
             scale_item("chestopen", [0.9, 0.9], [1.08, 1.08], 0.15, "Quad.Out", time=0.3),
             scale_item("chestopen", [1.08, 1.08], [1, 1], 0.15, "Quad.In", time=0.45)]
    for i in range(3):
        exit_ += [alpha_item(f"Good{i + 1}", 0, 1, 0.12, time=0.38 + 0.06 * i),
                  scale_item(f"Good{i + 1}", [0.3, 0.3], [1, 1], 0.25, "Back.Out", time=0.38 + 0.06 * i)]
    exit_ += [alpha_item(n, 1, 0, 0.35, time=1.3) for n in
              ["dim", "shadow", "bg", "ribbonshadow", "ribbon", "title", "_Bar", "rays", "chestopen"]]
    p.add("WaterRewardWnd", {"size": [W, H], "children": children, "transitions": [
        {"name": "show", "items": show}, {"name": "ing", "items": ing}, {"name": "exit", "items": exit_}]})


# ---- coins: shop, free coins, coin gain ----

def shop_item(p, name, pictures):
    """One theme of a shop list: its picture ("icon", picked by "theme") over the status strip."""
    face, shade, _ = STYLE["secondary"]
    w, h = 176, 146
    sx, sy, sw, sh = 8, 104, 160, 36
    def strip(page, style, key_name=None, key=None, icon_pic=None, coin=False):
        f, _, ink = STYLE[style]
        g = display("_Status", page)
        out = [rect(f"strip{page}", [sx, sy], [sw, sh], f, sh // 2 - 1, touchable=False, gears=g)]
        tx = sx + 10
        if icon_pic:
            out.append(image(f"ic{page}", icon_pic, [sx + 8, sy + 4], [28, 28], touchable=False, gears=g,
                             **({} if ink == WHITE else {"color": ink})))
            tx = sx + 38
        if coin:
            out.append(image(f"ic{page}", "zjm_zs_zhuanshi", [sx + 8, sy + 3], [30, 30], touchable=False, gears=g))
            tx = sx + 40
        out.append(text(key_name or f"t{page}", [tx, sy], [sx + sw - tx - 8, sh], key or "", 22, ink, gears=g))
        return out
    parts = [rect("shadow", [0, 6], [w, h], LINE, R_ROW),
             rect("bg", [0, 0], [w, h], INSET, R_ROW, gears={"color": {"controller": "button", "values": {"down": "#DDE8F5"}}}),
             loader("icon", url(pictures[0]), [8, 8], [160, 92], touchable=False,
                    gears={"icon": {"controller": "theme", "values": {str(i): url(pc) for i, pc in enumerate(pictures)}}})]
    parts += strip("0", "primary", None, "正在使用", icon_pic="ic_check")
    parts += strip("1", "secondary", "_UseLabel", "可以使用")
    parts += strip("2", "reward", "_FreeCom", "免费[大]", icon_pic="ic_video")
    plain = strip("3", "plain", "_RewardCom", "", coin=True)
    plain[0].update(fill=WHITE, lineColor=LINE, lineWidth=2)
    parts += plain
    parts.append(ring("inuse", [-5, -5], [w + 10, h + 16], GOLD, 6, R_ROW + 4, gears=display("_Status", "0")))
    return p.add(name, button_def(w, h + 6, face, shade, parts, controllers=[
        {"name": "_Status", "pages": ["0", "1", "2", "3"], "selected": 1},
        {"name": "theme", "pages": [str(i) for i in range(6)], "selected": 0}]))


def make_shop(p):
    shop_item(p, "ShopBottleItem", [f"zhuti_pz_{i + 1}" for i in range(6)])
    shop_item(p, "ShopBgItem", [f"zhuti_bj_{i + 1}" for i in range(6)])
    p.add("ShopFreePanel", {"size": [552, 150], "opaque": False, "children": [
        rect("bg", [0, 0], [552, 150], sp.TODAY_BG, R_ROW),
        image("pic", "pic_coin_pile", [10, 20], [140, 103], touchable=False),
        image("coin", "zjm_zs_zhuanshi", [156, 22], [44, 44], touchable=False),
        text("freeNumLab", [204, 14], [130, 60], "100", 40, INK, align="left"),
        text("_DescLab", [156, 72], [188, 70], "观看广告{0}获取免费硬币", 22, INK2, align="left", auto="shrink", single=False),
        btn("freeBtn", "BtnFreeSmall", [354, 28], title="免费[大]", icon=url("ic_video"))]})

    def heading(name, y, key):
        return [rect(name + "bar", [84, y + 6], [8, 30], STYLE["secondary"][0], 3),
                text(name, [104, y - 5], [420, 52], key, 28, INK, align="left")]
    content = [child("AdsBtn", "ShopFreePanel", [84, 232]),
               ring("tabring", [78, 226], [564, 162], GOLD, 6, R_ROW + 4, gears=display("_Tab", "0"))]
    content += heading("bottlehead", 398, "瓶子")
    content += [{"kind": "list", "name": "_DefineList", "xy": [84, 446], "size": [552, 312],
                 "itemRenderer": "ShopBottleItem", "layout": "grid", "columns": 3, "lineGap": 8, "columnGap": 12,
                 "items": 6}]
    content += heading("bghead", 762, "背景")
    content += [{"kind": "list", "name": "_ThemeList", "xy": [84, 810], "size": [552, 312],
                 "itemRenderer": "ShopBgItem", "layout": "grid", "columns": 3, "lineGap": 8, "columnGap": 12,
                 "items": 6}]
    dialog(p, "ShopWnd", (60, 170, 600, 960), content, title="商店", hud=[btn("_CoinBtn", "CoinBtn", [20, 34])],
           extra={"controllers": [{"name": "_Tab", "pages": ["0", "1"], "selected": 1}]})


def make_free_small(p):
    face, shade, ink = STYLE["reward"]
    w, h = 186, 90
    parts = [rect("shadow", [0, 6], [w, h], shade, sp.R_BUTTON),
             rect("face", [0, 0], [w, h], face, sp.R_BUTTON, gears={"color": {"controller": "button", "values": {"down": shade}}}),
             rect("shine", [12, 6], [w - 24, 24], SHINE, 12),
             loader("icon", "", [14, 27], [36, 36], color=ink, touchable=False),
             text("title", [54, 0], [w - 62, h], "", 26, ink)]
    sink(parts[1:])
    p.add("BtnFreeSmall", button_def(w, h + 6, face, shade, parts))


def make_free_coins(p):
    content = [child("glow", "RaysGoldSmall", [210, 382], touchable=False),
               empty("imgEffect1", [100, 420], [180, 180]),
               empty("imgEffect2", [440, 420], [180, 180]),
               image("pile", "pic_coin_pile", [210, 410], [300, 220], touchable=False),
               rect("freetag", [440, 396], [150, 54], BADGE, 26, rotation=12, lineColor=WHITE, lineWidth=4),
               text("_FreeLab", [446, 396], [138, 54], "免费[大]", 28, WHITE, rotation=12),
               image("coin", "zjm_zs_zhuanshi", [250, 642], [64, 64], touchable=False),
               text("_CoinLabel", [322, 634], [160, 80], "100", 56, INK, align="left"),
               text("_DescLab", [90, 722], [540, 128], "观看视频并免费获得{0}个金币！", T_BODY, INK, auto="none", single=False),
               btn("_LookAdsBtn", "BtnVideo", [212, 862], title="领取", icon=url("ic_video"))]
    dialog(p, "FreeCoinsWnd", (60, 330, 600, 670), content, title="免费金币！", hud=[btn("_CoinBtn", "CoinBtn", [20, 34])])


def make_show_coin(p):
    goods = [[260, 520], [360, 490], [460, 520]]
    children = [rect("dim", sp.BLANK_XY, sp.BLANK_SIZE, DIM),
                child("rays", "RaysStill", [80, 330], touchable=False, pivot=[0.5, 0.5]),
                image("pile", "pic_coin_pile", [360, 610], [340, 250], pivot=[0.5, 0.5], anchor=True, touchable=False),
                text("title", [110, 760], [500, 110], "", 80, GOLD, stroke=6, strokeColor="#7A4A00")]
    children += [image(f"Good{i + 1}", "zjm_zs_zhuanshi", goods[i], [60, 60], pivot=[0.5, 0.5], alpha=0,
                       touchable=False) for i in range(3)]
    children += [btn("_CoinBtn", "CoinBtn", [20, 34])]
    show = [alpha_item("dim", 0, 1, 0.2), alpha_item("_CoinBtn", 0, 1, 0.2),
            scale_item("rays", [0.3, 0.3], [1, 1], 0.45, "Back.Out"), alpha_item("rays", 0, 1, 0.3),
            {"time": 0, "target": "rays", "type": "rotation", "tween": True, "duration": 2.3, "ease": "Linear",
             "from": 0, "to": 50},
            scale_item("pile", [0.2, 0.2], [1, 1], 0.45, "Back.Out"), alpha_item("pile", 0, 1, 0.2),
            scale_item("title", [0.4, 0.4], [1, 1], 0.35, "Back.Out", time=0.25), alpha_item("title", 0, 1, 0.2, time=0.25)]
    for i in range(3):
        show += [alpha_item(f"Good{i + 1}", 0, 1, 0.15, time=0.45 + 0.08 * i),
                 scale_item(f"Good{i + 1}", [0.3, 0.3], [1, 1], 0.3, "Back.Out", time=0.45 + 0.08 * i)]
    show += [alpha_item(n, 1, 0, 0.3, time=2.0) for n in ("dim", "rays", "pile", "title", "_CoinBtn")]
    children[3]["pivot"] = [0.5, 0.5]
    p.add("ShowCoinWnd", {"size": [W, H], "children": children, "transitions": [{"name": "show", "items": show}]})


# ---- themes ----

def make_theme_windows(p):
    # The purchase window: the theme's picture, buy for coins, or watch a video for coins.
    content = [rect("stage", [110, 400], [500, 310], INSET, R_ROW),
               loader("icon", url("zhuti_pz_2"), [120, 410], [480, 290]),
               btn("_BuyBtn", "BtnBuyCoins", [90, 750], title="300"),
               btn("_LookAdsBtn", "BtnCoinsVideo", [380, 750], title="150")]
    dialog(p, "SelectThemeWnd", (60, 330, 600, 600), content, title="主题[大]", hud=[btn("_CoinBtn", "CoinBtn", [20, 34])])

    # The bottle-style window's item: "_Model" 0 owned, 1 in use, 2 priced; 3 (as built) a style to come.
    face, shade, _ = STYLE["secondary"]
    w, h = 176, 240
    coin_face, coin_shade, _ = STYLE["plain"]
    coin_parts = [rect("bg", [0, 0], [150, 40], WHITE, 19, lineColor=LINE, lineWidth=2),
                  image("coin", "zjm_zs_zhuanshi", [8, 4], [32, 32], touchable=False),
                  text("title", [44, 0], [96, 40], "", 24, INK, align="left")]
    p.add("ThemeCoinLabel", button_def(150, 40, WHITE, LINE, coin_parts))
    pics_ = [url(f"pz_{i}") for i in range(7)]
    parts = [rect("shadow", [0, 6], [w, h], LINE, R_ROW),
             rect("bg", [0, 0], [w, h], INSET, R_ROW, gears={"color": {"controller": "button", "values": {"down": "#DDE8F5"}}}),
             loader("icon", pics_[6], [18, 8], [140, 180], touchable=False,
                    gears={"icon": {"controller": "style", "values": {str(i): u for i, u in enumerate(pics_)}}}),
             rect("usebg", [13, 192], [150, 40], STYLE["secondary"][0], 19, gears=display("_Model", "0")),
             text("_Use", [19, 192], [138, 40], "可以使用", 22, WHITE, gears=display("_Model", "0")),
             rect("inusebg", [13, 192], [150, 40], STYLE["primary"][0], 19, gears=display("_Model", "1")),
             text("_InUse", [19, 192], [138, 40], "正在使用", 22, WHITE, gears=display("_Model", "1")),
             btn("_CoinLabel", "ThemeCoinLabel", [13, 192], title="300", gears=display("_Model", "2"),
                 touchable=False),
             text("soon", [13, 192], [150, 40], "即将推出", 22, INK2, gears=display("_Model", "3")),
             ring("inuse", [-5, -5], [w + 10, h + 16], GOLD, 6, R_ROW + 4, gears=display("_Model", "1"))]
    p.add("ThemeBottleItem", button_def(w, h + 6, face, shade, parts, controllers=[
        {"name": "_Model", "pages": ["0", "1", "2", "3"], "selected": 3},
        {"name": "style", "pages": [str(i) for i in range(7)], "selected": 6}]))
    content = [text("_TipLabel", [84, 232], [552, 60], "", 28, STYLE["primary"][1]),
               {"kind": "list", "name": "_List", "xy": [84, 300], "size": [552, 790], "itemRenderer": "ThemeBottleItem",
                "layout": "grid", "columns": 3, "lineGap": 16, "columnGap": 12, "items": 7}]
    dialog(p, "ThemeWnd", (60, 170, 600, 960), content, title="主题[大]")


# ---- scenes for the screenshots (not shipped) ----

def layout(style, count, column, rows, level=2, center=None, center_h=None):
    """Top centres of the bottles and their scale, as the playfield lays them out: the rows filled
    evenly, the rows' pictures fitted into and centred on "center"."""
    s = STYLES[style]
    center, center_h = center or CENTER, center_h or CENTER_H
    off = [180, (s.h - 35) * 0.5] if level == 1 else [50, (s.h - 55) * 0.5]
    size = [s.w, s.h]
    scale = 1.0
    column = -(-count // rows)
    n = min(column, count)
    px = size[0] + off[0]
    if px * n > W:
        f = (px - (px * n - W) / column) / px
        size, off, scale = [v * f for v in size], [v * f for v in off], scale * f
    need = (size[1] + off[1]) * (rows - 1) + size[1]
    if need > center_h:
        f = center_h / need
        size, off, scale = [v * f for v in size], [v * f for v in off], scale * f
    px, py = size[0] + off[0], size[1] + off[1]
    need = py * (rows - 1) + size[1]
    out = []
    for k in range(count):
        ty, tx = k // column, k % column
        m = column if (ty + 1) * column <= count else column - (column * (ty + 1) - count)
        x0 = center[0] - px * m * 0.5 + px * 0.5
        y0 = center[1] - need * 0.5
        out.append((round(x0 + px * tx, 1), round(y0 + py * ty, 1)))
    return out, round(scale, 4)


def scene_bottle(p, name, style, colours, light, tilt=0.0, fill=None, drain=None, surface=None):
    """A copy of a bottle style with its root holding tinted layers placed as the playfield places
    them. `colours` are the slots from the top (index 0) to the bottom, None for empty. The layers
    turn against the bottle's tilt about their top centre, as the code turns them. `fill` is
    (slot, share of the clip's growth), `drain` (slots, drained height, share of the drain) and
    `surface` a slot that shows the pouring surface clip at its full height."""
    s = STYLES[style]
    hgt = s.layer_height()
    t = math.radians(tilt)
    layers = []
    def standing(name, picture, y, height, col):
        # Liquid and clip stand on (250, H) of their layer, which turns about its top centre.
        ax, ay = s.cx + hgt * math.sin(t), y + hgt * math.cos(t)
        return image(name, "ui://WaterSort/" + picture, [round(ax, 1), round(ay, 1)], [500, max(0, round(height))],
                     pivot=[0.5, 1], anchor=True, color=col, rotation=-tilt, touchable=False)
    for i, col in enumerate(colours):
        if col is None:
            continue
        y = s.top + i * hgt
        if fill is not None and i == fill[0]:
            layers.append(standing(f"s{i}", "water_wave_2", y, fill[1] * hgt * 5 / 3, col))
            continue
        height = hgt + 1
        if drain is not None and i in drain[0]:
            height = hgt + 1 - (hgt + 1 - drain[1]) * drain[2]
        layers.append(standing(f"w{i}", "water_fill", y, height, col))
        if surface == i:
            layers.append(standing(f"s{i}", "water_wave_2", y, hgt * 5 / 3, col))
    root = p.add(name + "_root", {"size": [s.w, s.bottom], "opaque": False, "mask": s.mask(), "children": layers})
    kids = bottle_children(s, root)
    for c in kids:
        if c.get("kind") == "image":
            c["src"] = "ui://WaterSort/" + c["src"]
        if c.get("src") == "WaterPoint":
            c["src"] = "ui://WaterSort/WaterPoint"
    p.add(name, {"size": [s.w, s.h], "opaque": False,
                 "controllers": [{"name": "_Model", "pages": ["0", "1"], "selected": 1 if light else 0}],
                 "children": kids})
    return name


def make_scenes():
    p = Package("WaterScenes")
    palettes = [["#D20941", "#686FFC", "#F3DD15", "#6AB26E"], ["#EF7317", "#5806FF", "#D20941", "#67EFFF"],
                ["#6AB26E", "#BCE6A3", "#EF7317", "#424681"], ["#686FFC", "#F3DD15", "#B95E9D", "#694A0D"],
                ["#356D6C", "#CD9CBD", "#5806FF", "#D5D4CF"], ["#B2A0FE", "#980A49", "#968D88", "#EF7317"],
                ["#F3DD15", "#424681", "#6AB26E", "#B95E9D"], [None, None, None, None], [None, None, "#67EFFF", "#67EFFF"]]

    def bg(name):
        return loader("bg", f"ui://{name}/{name}", [-pics.CORE[0], -pics.CORE[1]], [pics.BG_W, pics.BG_H], fill="scaleFree")

    # One level per background and bottle style: nine bottles in two rows, one lifted.
    for i, name in enumerate(list(pics.BACKGROUNDS)):
        style = i % 6
        light = name in LIGHT_BGS
        kids = [bg(name)]
        spots, scale = layout(style, 9, 5, 2)
        lift = STYLES[style].layer_height() * scale
        for k, (x, y) in enumerate(spots):
            b = scene_bottle(p, f"{name}_b{k}", style, palettes[k], light)
            kids.append(child(f"b{k}", b, [x, round(y - (lift if k == 2 else 0), 1)], pivot=[0.5, 0], anchor=True,
                              scale=[scale, scale]))
        p.add(f"Level_{name}", {"size": [W, H], "children": kids})

    # Every style side by side, normal and light, filled from the top layer down.
    for light, name in ((False, "s_bj_1"), (True, "s_bj_wansh")):
        kids = [bg(name)]
        for k, s in enumerate(STYLES):
            x = 70 + k * 116
            cols = palettes[k]
            b = scene_bottle(p, f"styles{int(light)}_{k}", k, cols, light)
            kids.append(child(f"b{k}", b, [x, 300], pivot=[0.5, 0], anchor=True))
            b2 = scene_bottle(p, f"styles{int(light)}_half{k}", k, [None, None] + cols[2:], light)
            kids.append(child(f"h{k}", b2, [x, 700], pivot=[0.5, 0], anchor=True))
        p.add(f"Styles_{int(light)}", {"size": [W, H], "children": kids})

    # A pour in the middle of its stream, for every style: the source turned over the target.
    for style in range(6):
        s = STYLES[style]
        cfg = POUR[style]
        kids = [bg("s_bj_1")]
        spots, _ = layout(style, 4, 4, 1)
        src, dst = 0, 2
        sx, sy = spots[src]
        tx, ty = spots[dst]
        hgt = s.layer_height()
        # The source held 2 layers of red over 1 of blue and pours 2; the target had 1 red and 3 empty.
        remaining, moved = 3, 2
        angle = cfg["rot"][remaining - moved] * 0.55 + cfg["rot"][remaining] * 0.45
        px, py = 1 - cfg["ox"], cfg["oy"]
        pos = (tx, ty - hgt)
        source = scene_bottle(p, f"pour{style}_src", style, [None, "#D20941", "#D20941", "#3FA2F7"], False, tilt=angle,
                              drain=({1, 2}, cfg["zore"] * 1.0, 0.5), surface=1)
        target = scene_bottle(p, f"pour{style}_dst", style, [None, None, "#D20941", "#D20941"], False, fill=(2, 0.5))
        # The stream: from the source's right lip straight down to the target's inside bottom.
        lx, ly = s.lip_points()[1]
        a = math.radians(angle)
        dx, dy = lx - px * s.w, ly - py * s.h
        ex = pos[0] + dx * math.cos(a) - dy * math.sin(a)
        ey = pos[1] + dx * math.sin(a) + dy * math.cos(a)
        bottom_y = ty + s.bottom
        kids.append(child("other1", scene_bottle(p, f"pour{style}_o1", style, palettes[1], False), list(spots[1]),
                          pivot=[0.5, 0], anchor=True))
        kids.append(child("other3", scene_bottle(p, f"pour{style}_o3", style, palettes[2], False), list(spots[3]),
                          pivot=[0.5, 0], anchor=True))
        kids.append({"kind": "graph", "name": "stream", "shape": "line", "xy": [0, 0], "size": [W, H],
                     "points": [[round(ex, 1), round(ey, 1)], [round(ex, 1), round(bottom_y, 1)]],
                     "lineWidth": cfg["line"], "fill": "#D20941"})
        kids.append(child("target", target, [tx, ty], pivot=[0.5, 0], anchor=True))
        kids.append(child("source", source, [round(pos[0], 1), round(pos[1], 1)], pivot=[px, py], anchor=True,
                          rotation=round(angle, 1)))
        p.add(f"Pour_{style}", {"size": [W, H], "children": kids})

    # Under the dialogs: the first level's board with the game window over it.
    kids = [bg("s_bj_1")]
    spots, scale = layout(0, 9, 5, 2)
    for k, (x, y) in enumerate(spots):
        kids.append(child(f"b{k}", f"s_bj_1_b{k}", [x, y], pivot=[0.5, 0], anchor=True, scale=[scale, scale]))
    kids.append(child("game", "ui://WaterSort/GameWnd", [0, 0]))
    p.add("Behind", {"size": [W, H], "children": kids})

    # The first level's guide as the player sees it (the code hides the tools and the title meanwhile):
    # two bottles spaced wide, the big arrow on the one to tap, the small one on the target.
    kids = [bg("s_bj_1")]
    spots, _ = layout(0, 2, 4, 1, level=1)
    for k, cols in enumerate([[None, "#686FFC", "#686FFC", "#EF7317"], [None, None, "#686FFC", "#EF7317"]]):
        kids.append(child(f"b{k}", scene_bottle(p, f"guide_b{k}", 0, cols, False), list(spots[k]), pivot=[0.5, 0],
                          anchor=True))
    kids.append(child("big", "ui://WaterSort/引导箭头", list(spots[0]), pivot=[0.5, 1], anchor=True))
    kids.append(child("small", "ui://WaterSort/Arrow", list(spots[1]), pivot=[0.5, 1], anchor=True))
    # The lasting guide tip as the code shows it (the window's own label is hidden as built).
    p.add("GuideTip", {"size": [640, 120], "opaque": False, "children": tips_children(1, "ui://WaterSort/")})
    kids.append(child("tip", "GuideTip", [40, 166]))
    p.add("Guide", {"size": [W, H], "children": kids})

    # The seven backgrounds side by side, each with the screen's part marked.
    kids = [rect("sky", [0, 0], [W, H], sp.SKY)]
    f = 0.15
    for i, name in enumerate(pics.BACKGROUNDS):
        x, y = 24 + (i % 4) * 172, 40 + (i // 4) * 300
        kids.append(loader(f"bg{i}", f"ui://{name}/{name}", [x, y], [pics.BG_W * f, pics.BG_H * f], fill="scaleFree"))
        kids.append(ring(f"screen{i}", [x + pics.CORE[0] * f, y + pics.CORE[1] * f], [W * f, H * f], WHITE, 2, 0))
    # Below them the theme lists' pictures: the six backgrounds, then the six bottle styles.
    for i in range(6):
        kids.append(image(f"thumb{i}", f"ui://WaterSort/zhuti_bj_{i + 1}", [24 + (i % 4) * 172, 660 + (i // 4) * 130],
                          [160, 107]))
    for k in range(6):
        kids.append(image(f"pz{k}", f"ui://WaterSort/zhuti_pz_{k + 1}", [24 + (k % 4) * 172, 940 + (k // 4) * 130], [160, 107]))
    p.add("Backgrounds", {"size": [W, H], "children": kids})

    SCENES.mkdir(parents=True, exist_ok=True)
    (SCENES / "package.json").write_text(dump({"name": "WaterScenes", "components": p.components}) + "\n")


def main():
    write_pictures()
    print("backgrounds:")
    check_backgrounds()
    ws = Package("WaterSort")
    make_bottles(ws)
    make_game_parts(ws)
    make_game_window(ws)
    make_buttons(ws)
    make_free_small(ws)
    make_wheel(ws)
    make_game_over(ws)
    make_reward(ws)
    make_shop(ws)
    make_free_coins(ws)
    make_show_coin(ws)
    make_theme_windows(ws)
    ws.write()
    make_scenes()
    print(f"WaterSort: {len(ws.components)} water components written")


if __name__ == "__main__":
    main()
