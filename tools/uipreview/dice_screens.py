#!/usr/bin/env python3
"""Takes the screenshots of Dice Master with the real program and its automation driver.

Each scene starts the program headless on a prepared store (sqlite3 writes the saved board and
the flags), enters the game from the main window's panel like a player, plays what the scene
needs by drags from the dump's touch points and saves the picture:

    tutorial   the first game's first piece: the hand, the arrow, the tap hint, the text
    chain      a crowded desk in the middle of a merge chain
    gem        three gems blowing up their neighbourhood
    tools      the tool picker
    revive     the revive offer after a full desk
    result     the result window (below the best)
    best       the new best window over the result

The first piece after entering is a single whose value depends only on the seed and the
highest value on the desk, so each scene first asks the program for it and then lays a desk
that gives that value the scene it needs.

    python3 tools/uipreview/dice_screens.py [PROGRAM] [OUT]
default PROGRAM build/release/app/watersort, OUT docs/screens/dice; languages English, Arabic,
ChineseSimplified and Japanese.
"""

import json
import os
import pathlib
import sqlite3
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
PROGRAM = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build/release/app/watersort"
OUT = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "docs/screens/dice"
LANGS = {"en": "English", "ar": "Arabic", "zh": "ChineseSimplified", "ja": "Japanese"}
SEED = 3


class Run:
    """One run of the program fed one driver command at a time."""

    def __init__(self, data, lang):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.p = subprocess.Popen([str(PROGRAM), "--headless", "--seed", str(SEED), "--data-dir", str(data), "--lang",
                                   lang, "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, env=env)

    def ask(self, cmd):
        self.p.stdin.write(cmd + "\n")
        self.p.stdin.flush()
        return self.p.stdout.readline().rstrip("\n")

    def dump(self):
        line = self.ask("dump")
        return json.loads(line[3:]) if line.startswith("ok {") else None

    def open(self, name, d=None):
        d = d or self.dump()
        return any(w["name"] == name and w["visible"] for w in d["windows"])

    def settle(self):
        d = self.dump()
        for _ in range(100):
            if not d["dice"]["busy"]:
                break
            self.ask("wait 100")
            d = self.dump()
        return d

    def drop(self, d, index, ms=250):
        at = lambda p: f"{p[0]} {p[1]}"
        self.ask(f"drag {at(d['dice']['dragFrom'])} {at(d['dice']['cells'][index])} {ms}")

    def enter(self):
        self.ask("wait 3500")
        for _ in range(4):
            d = self.dump()
            shown = [w for w in ("GoodWnd", "ShareFriendWnd", "SignWnd") if self.open(w, d)]
            for w in shown:
                self.ask(f"click {w}/_BtmPanel/_CloseBtn")
                self.ask("wait 600")
            if not shown:
                break
        self.ask("tap 360 578")  # the Dice Master panel
        self.ask("wait 2600")     # and its start banner
        return self.settle()

    def quit(self):
        self.ask("quit")
        self.p.wait()


def store(data, values):
    data.mkdir(parents=True, exist_ok=True)
    db = sqlite3.connect(data / "prefs.db")
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    for k, v in values.items():
        db.execute("INSERT INTO prefs(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value=excluded.value", (k, v))
    db.commit()
    db.close()


def board_json(rows):
    keys, values = [], []
    for x in range(5):
        for y in range(5):
            v = rows[y][x]
            if v:
                keys.append(x * 100 + y)
                values.append(v)
    return json.dumps({"keys": keys, "values": values}, separators=(",", ":"))


def past_tutorials(extra=None):
    s = {"FirstLogin": 1, "AutoFirst": 3, "WaterSortGuide": 1, "WaterSort._CurLv": 12, "_IsGuideA": 1,
         "MergeUP7": 1, "_GuideTools": 1, "_GuideEnd": 1, "OpenScreenNum": 5, "_OpenedStore": 1}
    s.update(extra or {})
    return s


def first_value(lang, rows):
    """The value of the first piece on a desk like `rows`: what it draws depends on the desk's
    highest value and on whether a pair would fit, so the desk asked on has the same of both."""
    with tempfile.TemporaryDirectory() as t:
        data = pathlib.Path(t) / "d"
        store(data, past_tutorials({"_DICE_HISTORY": board_json(rows)}))
        r = Run(data, lang)
        d = r.enter()
        r.quit()
        return d["dice"]["piece"]["a"]


# ---- desks for a given first value ----

def chain_desk(v):
    """A crowded desk where a drop of v on (0, 0) completes three v, whose merge lands beside a pair
    of v + 1, whose merge lands beside a pair of v + 2 (as far as 6 goes). Its highest value is 6,
    as on the desk the first value was asked on."""
    fill = [x for x in range(1, 7) if x not in (v, v + 1, v + 2, v + 3)][:2]
    rows = [[fill[(x + y) % 2] for x in range(5)] for y in range(5)]
    rows[0][0], rows[0][1], rows[0][2] = 0, v, v
    if v + 1 <= 6:
        rows[0][3] = rows[0][4] = v + 1
    if v + 2 <= 6:
        rows[1][3] = rows[1][4] = v + 2
    rows[3][2] = rows[4][4] = 0
    if not any(6 in r for r in rows):
        rows[4][0] = 6  # its neighbours are fillers, which are no 6 then
    return rows, 0


def full_desk(v):
    """24 dice without a group and a hole at (2, 2) whose neighbours all differ from v; highest value 6."""
    pal = [x for x in range(1, 7) if x != v]
    rows = [[pal[(x + 2 * y) % 5] for x in range(5)] for y in range(5)]
    rows[2][2] = 0
    if v == 6:
        rows[0][0] = 6  # far from the hole, beside no other 6
    return rows, 2 * 5 + 2


def shot(r, name, lang):
    OUT.mkdir(parents=True, exist_ok=True)
    path = OUT / f"{name}-{lang}.png"
    r.ask(f"screenshot {path}")
    print("wrote", path.relative_to(ROOT))


def scene(name, lang, prefs, play):
    with tempfile.TemporaryDirectory() as t:
        data = pathlib.Path(t) / "d"
        store(data, prefs)
        r = Run(data, LANGS[lang])
        d = r.enter()
        play(r, d, lang)
        r.quit()


def main():
    for lang, name in LANGS.items():
        # The first game: a fresh install, the water game left, the panel tapped.
        with tempfile.TemporaryDirectory() as t:
            data = pathlib.Path(t) / "d"
            store(data, {"FirstLogin": 1, "AutoFirst": 3, "WaterSortGuide": 1, "OpenScreenNum": 5, "_OpenedStore": 1})
            r = Run(data, name)
            r.enter()
            r.ask("wait 1200")
            shot(r, "tutorial", lang)
            r.quit()

        v = first_value(name, chain_desk(1)[0])
        rows, at = chain_desk(v)

        def chain(r, d, lang):
            r.drop(d, at)
            r.ask("wait 650")
            shot(r, "chain", lang)
        scene("chain", lang, past_tutorials({"_DICE_HISTORY": board_json(rows), "_DiceScore": 1840, "_MaxScore": 5230}),
              chain)

        gem_rows = [[1, 2, 3, 4, 5], [2, 7, 7, 0, 6], [3, 5, 6, 1, 2], [4, 1, 2, 3, 4], [0, 3, 4, 5, 1]]

        def gem(r, d, lang):
            r.ask("send SelectedDiceTool 1")
            r.ask("wait 1200")
            d = r.settle()
            r.drop(d, 1 * 5 + 3)
            r.ask("wait 800")
            shot(r, "gem", lang)
        scene("gem", lang, past_tutorials({"_DICE_HISTORY": board_json(gem_rows), "_DiceScore": 960, "_MaxScore": 4200}),
              gem)

        def tools(r, d, lang):
            r.ask("send OpenDiceTool")
            r.ask("wait 800")
            shot(r, "tools", lang)
        scene("tools", lang, past_tutorials({"_DICE_HISTORY": board_json(gem_rows), "_GuideTools": 0}), tools)

        full, hole = full_desk(first_value(name, full_desk(1)[0]))

        def revive(r, d, lang):
            r.drop(d, hole)
            r.ask("wait 1200")
            shot(r, "nullstep", lang)
            r.ask("wait 2400")
            shot(r, "revive", lang)
        scene("revive", lang, past_tutorials({"_DICE_HISTORY": board_json(full), "_DiceScore": 2480, "_MaxScore": 3000}),
              revive)

        def result(best):
            def play(r, d, lang):
                r.drop(d, hole)
                r.ask("wait 3600")
                r.ask("click Continue/_BtmPanel/_CloseBtn")
                r.ask("wait 3600")
                if best:
                    r.ask("wait 900")
                shot(r, "best" if best else "result", lang)
            return play
        scene("result", lang, past_tutorials({"_DICE_HISTORY": board_json(full), "_DiceScore": 2480, "_MaxScore": 3000}),
              result(False))
        scene("best", lang, past_tutorials({"_DICE_HISTORY": board_json(full), "_DiceScore": 3480, "_MaxScore": 3000}),
              result(True))


if __name__ == "__main__":
    main()
