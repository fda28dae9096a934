#!/usr/bin/env python3
"""Reads every #include of the product's sources and fails on one that goes up the layers or
sideways between features. Run by ctest; `--self-test` checks the rules on made-up paths.

The layers, lowest first (a unit may include its own files and any unit of a lower rank):
  platform/engine                      the player interface
  platform/toolkit, platform/devices   the UI toolkit; the device and service stand-ins
  platform/sdl                         the real backend
  platform/headless                    the deterministic backend (draws screenshots through sdl)
  framework/core < pools < bignum < bus < store < tables < lang < app < bridge < ui < effects < themes
  features: shell, each progression/*, each services/*, each games/<game> (with its subfolders)
  app
Features never include one another and reach each other through the bus; only app includes
the backends (platform/sdl, platform/headless). tests/, bench/ and tools/ may include anything.
"""
import os
import re
import sys

PLATFORM = {"engine": 0, "toolkit": 1, "devices": 1, "sdl": 2, "headless": 3}
FRAMEWORK = ["core", "pools", "bignum", "bus", "store", "tables", "lang", "app", "bridge", "ui", "effects", "themes"]
FEATURE_RANK = 100
APP_RANK = 200
BACKENDS = {"platform/sdl", "platform/headless"}
SOURCE_ROOTS = ["app", "shell", "games", "progression", "services", "framework", "platform"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def unit_of(path):
    """The unit a project path belongs to, and its rank; None for paths outside the layers."""
    parts = path.split("/")
    top = parts[0]
    if top == "app":
        return "app", APP_RANK
    if top == "shell":
        return "shell", FEATURE_RANK
    if len(parts) < 3:
        return None
    if top == "platform":
        rank = PLATFORM.get(parts[1])
        return (None if rank is None else ("platform/" + parts[1], rank))
    if top == "framework":
        if parts[1] not in FRAMEWORK:
            return None
        return "framework/" + parts[1], 10 + FRAMEWORK.index(parts[1])
    if top in ("games", "progression", "services"):
        return top + "/" + parts[1], FEATURE_RANK
    return None


def verdict(source, target):
    """None when `source` may include `target`, else the reason it may not."""
    src = unit_of(source)
    dst = unit_of(target)
    if src is None:
        return "is in no known layer"
    if dst is None:
        return "includes %s, which is in no product layer" % target
    if src[0] == dst[0]:
        return None
    if dst[0] in BACKENDS and src[0] != "app" and not src[0].startswith("platform/"):
        return "includes the backend %s (only app picks a backend)" % target
    if dst[1] > src[1]:
        return "includes %s, a layer above it (%s)" % (target, dst[0])
    if dst[1] == src[1]:
        what = "feature" if src[1] == FEATURE_RANK else "unit"
        return "includes %s of the %s %s beside it (go through the bus)" % (target, what, dst[0])
    return None


def check(root):
    faults = []
    for top in SOURCE_ROOTS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        why = verdict(path, m.group(1))
                        if why:
                            faults.append("%s:%d: %s" % (path, number, why))
    return faults


def self_test():
    allowed = [
        ("games/dice/DiceWnd.cpp", "games/dice/model/Desk.h"),
        ("games/dice/DiceWnd.cpp", "framework/bus/MsgID.h"),
        ("games/dice/DiceWnd.cpp", "platform/toolkit/Button.h"),
        ("framework/ui/UIBase.cpp", "framework/app/TimeMgr.h"),
        ("framework/bridge/SDKUtils.h", "platform/devices/PlayGames.h"),
        ("platform/headless/HeadlessView.cpp", "platform/sdl/Offscreen.h"),
        ("app/AppRun.cpp", "platform/sdl/SdlPlayer.h"),
        ("app/AppRun.cpp", "shell/MainLogic.h"),
    ]
    refused = [
        ("platform/engine/Player.cpp", "framework/bus/MsgID.h"),
        ("platform/toolkit/Stage.cpp", "games/watersort/GameWnd.h"),
        ("platform/toolkit/Stage.cpp", "platform/devices/Settings.h"),
        ("framework/bus/Msg.cpp", "framework/ui/UIRoot.h"),
        ("framework/core/IMgr.h", "shell/MainLogic.h"),
        ("games/watersort/GameWnd.cpp", "progression/coins/ShopWnd.h"),
        ("games/dice/DiceWnd.cpp", "games/blockmerge/Board.h"),
        ("progression/themes/ThemeMgr.cpp", "progression/coins/ShopWnd.h"),
        ("services/ads/AdsCtrl.cpp", "services/bridge/SDKUtils.h"),
        ("shell/SettingMgr.cpp", "platform/sdl/SdlPlayer.h"),
        ("shell/SettingMgr.cpp", "app/AppRun.h"),
        ("games/dice/DiceWnd.cpp", "tests/support/TestWorld.h"),
    ]
    bad = [p for p in allowed if verdict(*p)] + [p for p in refused if not verdict(*p)]
    for source, target in bad:
        print("self-test: the rule is wrong for %s -> %s" % (source, target))
    print("%d passed, %d failed" % (len(allowed) + len(refused) - len(bad), len(bad)))
    return 1 if bad else 0


def main():
    if "--self-test" in sys.argv:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    print("layering: %d include(s) against the layers" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
