#!/usr/bin/env python3
"""Driver screenshots of Block Merge: the real program (release build) on a data folder seeded
with a board, scores and a merge log, driven by the automation driver, in a language.

    python3 tools/uipreview/blockmerge_screens.py                 English into docs/screens/blockmerge/
    python3 tools/uipreview/blockmerge_screens.py Arabic -ar      another language, with a file suffix
    PROGRAM=build/release/app/watersort OUT=/tmp/shots python3 ...

Each shot is one run: seed the store, start the program headless with the pinned date, play the
few commands that bring the window or moment on screen, and save the frame.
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
PROGRAM = pathlib.Path(os.environ.get("PROGRAM", ROOT / "build" / "release" / "app" / "watersort"))
OUT = pathlib.Path(os.environ.get("OUT", ROOT / "docs" / "screens" / "blockmerge"))
DATE = "2026-12-22"
DAY_KEY = 2026356

# The board: rows top (0) to bottom (5), 0 for empty; (value, coins) or a value.
def board_text(rows):
    cells = []
    for x in range(5):
        for y in range(6):
            v = rows[y][x] if y < len(rows) else 0
            coins = 0
            if isinstance(v, tuple):
                v, coins = v
            cells.append("0" if not v else f"{v}_{coins}")
    return json.dumps(cells)


# The longest chain: the 2 shot into column 0 doubles it up, then column 1 slides into it block by
# block (one cell is left free so the resumed board is not stuck).
CHAIN = [[(64, 2), (128, 1), 2, 8, 2], [(32, 2), (256, 1), 4, 16, 4], [(16, 2), (512, 1), 2, 8, 2],
         [(8, 2), (1024, 1), 4, 16, 4], [(4, 2), (2048, 1), 2, 8, 2], [(2, 2), (4096, 1), 4, 16, 0]]
# Values from 2 up past a million, a billion and more: the short labels (1K, 2M, 8B ...).
BIG = [[(2 ** 21, 2), 2 ** 20, 2 ** 33, 2 ** 17, 2 ** 40], [2 ** 14, 2 ** 19, 2 ** 26, 2 ** 11, 2 ** 52],
       [(2 ** 22, 1), 512, 2 ** 30, 2 ** 12, 2 ** 61], [2 ** 16, 0, 64, 2 ** 13, 0]]
PLAY = [[512, 64, 128, 8, 256], [16, 32, 8, 4, 32], [4, (2, 1), 16, 0, 8], [2, 0, 4, 0, 0]]
DOUBLE = [[512, 8, 16, 4, 512], [4, 2, 4, 2, 8], [2, 0, 0, 0, 2]]
FULL = [[2, 64, 2, 64, 2], [4, 128, 4, 128, 4], [8, 256, 8, 256, 8], [16, 512, 16, 512, 16], [32, 1024, 32, 1024, 32],
        [64, 2048, 64, 2048, 64]]
LOG = {"keys": ["4", "8", "16", "32", "64", "128", "256", "512", "1024", "2048", "4096", str(2 ** 21)],
       "values": [312, 170, 96, 51, 27, 14, 8, 5, 3, 2, 1, 1]}


def seed(path, board, score=0, best=0, extra=None):
    db = sqlite3.connect(path / "prefs.db")
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    values = {"FirstLogin": 1, "LaunchGuide": 1, "VqCoin": 1250, "_SignDay": 356, "FirstLoginGame": 300,
              "Launch2048_BomBoxs": board_text(board) if board else "", "Launch2048_Score": str(score),
              "Launch2048_MaxScore": str(best), "ToDay_DROP2048_MAX_X2": f"{score}:{DAY_KEY}",
              "Launch2048_LOG": json.dumps(LOG, separators=(",", ":")), "_UseBomCount": 1, "_UseSwitchCount": 0}
    values.update(extra or {})
    for k, v in values.items():
        db.execute("INSERT INTO prefs(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
                   (k, v))
    db.commit()
    db.close()


def run(lang, name, board, commands, score=0, best=0, extra=None, suffix=""):
    data = pathlib.Path(tempfile.mkdtemp(prefix="bm-shot-"))
    try:
        seed(data, board, score, best, extra)
        out = OUT / f"{name}{suffix}.png"
        script = ["wait 4000", "send StartLaunch2048", "wait 700"] + commands + [f"screenshot {out}", "quit"]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        r = subprocess.run([str(PROGRAM), "--headless", "--seed", "5", "--ads", "nofill", "--date", DATE, "--lang", lang,
                            "--data-dir", str(data), "--script", "-"], input="\n".join(script) + "\n", text=True,
                           capture_output=True, env=env, timeout=120)
        errors = [l for l in r.stdout.splitlines() if l.startswith("error")]
        print(f"{out.name}: {'ok' if out.exists() and not errors else 'FAILED ' + ' | '.join(errors)}")
    finally:
        shutil.rmtree(data, ignore_errors=True)


TAP = "tap 360 640"          # closes "tap to start"
COLUMN = [90, 222, 354, 486, 618]


def col(c):
    return f"tap {COLUMN[c]} 610"


def cell(x, y):
    return f"tap {30 + 132 * x + 60} {214 + 10 + 132 * y + 60}"


def shots(lang, suffix):
    s = lambda *a, **k: run(lang, *a, suffix=suffix, **k)
    # The first-play guide on the first entry, and the start choice on an empty board.
    s("LaunchWnd-guide", None, ["wait 900"], extra={"LaunchGuide": 0})
    s("LaunchBeginWnd", None, ["wait 600"])
    s("Taptostart", PLAY, ["wait 1200"], score=4820, best=9960)
    s("LaunchWnd", PLAY, [TAP, "wait 1500"], score=4820, best=9960)
    # Mid-chain: the 2 shot into the full column sets off twelve merges.
    s("LaunchWnd-chain", CHAIN, [TAP, "wait 600", "send LaunchBuyBox 2", "wait 300", col(0), "wait 1250"],
      score=2200, best=8000)
    s("LaunchWnd-big", BIG, [TAP, "wait 1500"], score=3 * 2 ** 61, best=2 ** 63)
    # The tools: the bomb armed, the bomb hitting, the swap with one block chosen and swapping, an undo.
    s("LaunchWnd-bomb", PLAY, [TAP, "wait 600", "click LaunchWnd/_BomBtn", "wait 400"], score=4820, best=9960)
    s("LaunchWnd-bombing", PLAY, [TAP, "wait 600", "click LaunchWnd/_BomBtn", "wait 300", cell(2, 1), "wait 700"],
      score=4820, best=9960)
    s("LaunchWnd-swap", PLAY, [TAP, "wait 600", "click LaunchWnd/_SwitchBtn", "wait 300", cell(0, 0), "wait 400"],
      score=4820, best=9960)
    s("LaunchWnd-swapping", PLAY, [TAP, "wait 600", "click LaunchWnd/_SwitchBtn", "wait 300", cell(0, 0), "wait 200",
                                   cell(4, 1), "wait 500"], score=4820, best=9960)
    s("LaunchWnd-undo", PLAY, [TAP, "wait 600", col(3), "wait 800", "click LaunchWnd/_BackBtn", "wait 450"],
      score=4820, best=9960)
    # The windows.
    s("LaunchContinueWnd", FULL, [TAP, "wait 600", "send LaunchContinue", "wait 2200"], score=12400, best=20000)
    s("LaunchGreatWnd", PLAY, [TAP, "wait 600", "send LaunchGreat 1024", "wait 1800"], score=4820, best=9960)
    s("LaunchDoubleNumWnd", DOUBLE, [TAP, "wait 1600"], score=3100, best=9000)
    s("ElsBestWnd", PLAY, [TAP, "wait 500", "send LaunchOver", "wait 4200"], score=9960, best=9960)
    s("DropOverWnd", PLAY, [TAP, "wait 500", "send LaunchOver", "wait 12000"], score=9960, best=9960)
    s("DropOverWnd-nobest", PLAY, [TAP, "wait 500", "send LaunchOver", "wait 6500"], score=4820, best=9960)
    s("LogWnd", PLAY, [TAP, "wait 500", "send LaunchOpenLog", "wait 800"], score=4820, best=9960)
    s("NoMoveWnd", PLAY, [TAP, "wait 500", "send LaunchOver", "wait 700"], score=4820, best=9960)
    s("PauseWnd", PLAY, [TAP, "wait 500", "click LaunchWnd/_PauseBtn", "wait 800"], score=4820, best=9960)


def main():
    lang = sys.argv[1] if len(sys.argv) > 1 else "English"
    suffix = sys.argv[2] if len(sys.argv) > 2 else ""
    OUT.mkdir(parents=True, exist_ok=True)
    shots(lang, suffix)


if __name__ == "__main__":
    main()
