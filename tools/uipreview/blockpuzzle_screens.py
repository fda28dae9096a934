#!/usr/bin/env python3
"""Screenshots of Block Puzzle taken through the real program and its automation driver.

Each scene starts the program headless on a data folder whose store is prepared here (the
board, the tray, the score and the coins), plays it by driver commands and saves the frames:
the tutorial, a drag with its preview and the lines it would clear lit, a double line clear
mid-burst, the storage slot in use, the no-move notice, score protection, the continue offer,
the new-best window, the game-over window and the records window.

    python3 tools/uipreview/blockpuzzle_screens.py [LANGUAGE ...]

Languages are the driver's names (English, Arabic, ChineseSimplified, Japanese, ...; default the
first three); pictures go to docs/screens/blockpuzzle/<scene>-<language>.png. Build the release
preset's program first; PROGRAM names another binary.
"""

import json
import os
import pathlib
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
PROGRAM = os.environ.get("PROGRAM", str(ROOT / "build/release/app/watersort"))
OUT = ROOT / "docs/screens/blockpuzzle"


def board(cells, colour=lambda x, y: (x * 3 + y) % 8):
    keys = sorted(x * 10 + y for x, y in cells)
    return json.dumps({"keys": keys, "values": [colour(k // 10, k % 10) * 256 + 2 for k in keys]},
                      separators=(",", ":"))


def piece(kind, colour, rotation=0):
    return kind + 1 + colour * 256 + rotation * 65536


def prepare(folder, values):
    folder.mkdir(parents=True, exist_ok=True)
    db = sqlite3.connect(folder / "prefs.db")
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    for k, v in values.items():
        db.execute("INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", (k, v))
    db.commit()
    db.close()


def run(folder, script, lang, ads="nofill"):
    path = folder / "script.txt"
    path.write_text(script)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    out = subprocess.run([PROGRAM, "--headless", "--seed", "3", "--data-dir", str(folder), "--script", str(path),
                          "--lang", lang, "--ads", ads, "--date", "2026-12-22"],
                         capture_output=True, text=True, env=env, timeout=300)
    errors = [l for l in out.stdout.splitlines() if l.startswith("error")]
    if errors:
        print("\n".join(errors))


def dump(folder, lang, store, prelude):
    """The game's section of a dump taken after `prelude`."""
    with tempfile.TemporaryDirectory() as tmp:
        d = pathlib.Path(tmp) / "d"
        prepare(d, store)
        target = pathlib.Path(tmp) / "dump.json"
        run(d, prelude + f"dump {target}\nquit\n", lang)
        return json.loads(target.read_text())["blockPuzzle"]


def drag(g, slot, x, y, ms=300):
    p = g["tray"][slot] if slot < 3 else g["storage"]
    cx, cy = g["cells"][y][x]
    dx, dy = p["dropOffset"]
    return f"drag {p['from'][0]} {p['from'][1]} {cx + dx} {cy + dy} {ms}\n"


ENTER = "wait 3500\nsend Start1010AddOne\nwait 800\n"
BASE = {"FirstLogin": 1, "ElsGuide": 1, "VqCoin": 320}


def scenes(lang):
    OUT.mkdir(parents=True, exist_ok=True)
    suffix = f"-{lang}"
    work = pathlib.Path(tempfile.mkdtemp(prefix="bp-screens-"))

    def shot(name):
        return f"screenshot {OUT / (name + suffix)}.png\n"

    # The tutorial's first board, and its rotate step.
    d = work / "tutorial"
    prepare(d, {"FirstLogin": 1})
    g = dump(d, lang, {"FirstLogin": 1}, ENTER + "wait 700\n")
    run(d, ENTER + "wait 700\n" + shot("tutorial") + drag(g, 1, 4, 4) + "wait 2800\n" + shot("tutorial-rotate"), lang)

    # A game in progress: rows 8 and 9 wait for a square, the rest scattered.
    cells = [(x, y) for x in range(10) for y in (8, 9) if x not in (4, 5)]
    cells += [(0, 3), (1, 3), (1, 4), (7, 2), (8, 2), (8, 3), (2, 6), (3, 6), (6, 5), (9, 5), (9, 6)]
    store = dict(BASE, ZfxDic=board(cells), Els1010Score=1280, MaxEls1010Score=2450,
                 ElsGroups_0=piece(8, 3), ElsGroups_1=piece(14, 6, 2), ElsGroups_2=piece(4, 4, 1))
    g = dump(work / "g0", lang, store, ENTER)
    d = work / "drag"
    prepare(d, store)
    # The frame right after the release: the square lands, its two rows lit.
    run(d, ENTER + drag(g, 0, 4, 8) + shot("drag-preview") + "wait 500\n" + shot("double-clear"), lang)

    # The storage slot in use.
    d = work / "storage"
    prepare(d, store)
    p = g["tray"][2]
    run(d, ENTER + f"drag {p['from'][0]} {p['from'][1]} 625 1270 300\nwait 800\n" + shot("storage"), lang)

    # The end: only a flat domino fits; after it nothing does. A new best leads through the
    # no-move notice, the continue offer (no video: it runs out), the best and the game-over window.
    stuck = [(x, y) for x in range(10) for y in range(10)
             if not ((y == 0 and x < 2) or (x == 5 and y == 1) or (x == y and x >= 2))]
    end = dict(BASE, VqCoin=0, _FreeRotateNum=0, ZfxDic=board(stuck, lambda x, y: (x + 2 * y) % 8),
               ElsGroups_0=piece(1, 2, 1), ElsGroups_1=piece(13, 5), ElsGroups_2=piece(13, 1),
               ElsGroups_3=piece(13, 7), Els1010Score=100, MaxEls1010Score=100)
    g = dump(work / "g1", lang, end, ENTER)
    d = work / "end"
    prepare(d, end)
    run(d, ENTER + drag(g, 0, 0, 0) + "wait 3300\n" + shot("NoMoveWnd") + "wait 2600\n" + shot("101ContinueWnd") +
        "wait 10600\n" + shot("ElsBestWnd") + "wait 5800\n" + shot("ElsOverWnd") +
        "click ElsOverWnd/_LogBtn\nwait 800\n" + shot("ElsLogWnd"), lang)

    # Far below the best: score protection.
    low = dict(end, Els1010Score=10, MaxEls1010Score=2450)
    d = work / "protect"
    prepare(d, low)
    run(d, ENTER + drag(g, 0, 0, 0) + "wait 6200\n" + shot("ProtectionWnd"), lang)
    shutil.rmtree(work, ignore_errors=True)


def main():
    langs = sys.argv[1:] or ["English", "Arabic", "ChineseSimplified"]
    for lang in langs:
        scenes(lang)
        print(f"{lang}: written to {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
