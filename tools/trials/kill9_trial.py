#!/usr/bin/env python3
"""Kill trial: starts the program headless on one data folder again and again, feeds it
coin gains through the driver, and kills it with SIGKILL at a random moment of each run.
After every kill the store must pass SQLite's integrity check, the next start must open it
without moving it aside, and at most the last second of frame time may be missing.

    tools/trials/kill9_trial.py build/release/app/watersort [--runs 100] [--seed 1]
"""
import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

WAIT_MS = 50          # frame time between two gains
FLUSH_MS = 1000       # the store writes changes about once a second of frame time
SLACK_MS = WAIT_MS + 34  # one command in flight and the frame rounding


def stored_coins(db):
    con = sqlite3.connect(db)
    try:
        check = con.execute("PRAGMA integrity_check").fetchall()
        row = con.execute("SELECT value FROM prefs WHERE key='VqCoin'").fetchone()
        return check == [("ok",)], (row[0] if row else None)
    finally:
        con.close()


def one_run(program, data, rng, log):
    args = [program, "--headless", "--seed", str(rng.randrange(1 << 30)), "--data-dir", data,
            "--script", "-", "--date", "2026-12-22"]
    proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log,
                            text=True, bufsize=1)
    kill_after = rng.uniform(0.3, 2.5)
    timer = threading.Timer(kill_after, lambda: proc.send_signal(signal.SIGKILL))
    timer.start()
    confirmed = []  # (coins, frame ms) of every gain the program answered
    frame_ms = 0.0
    start = None
    try:
        def ask(line):
            proc.stdin.write(line + "\n")
            proc.stdin.flush()
            return proc.stdout.readline().strip()
        answer = ask("wait 2000")  # past the splash: the managers exist
        frame_ms += 2000
        answer = ask("send GetCoin")
        if not answer.startswith("ok "):
            raise BrokenPipeError
        start = int(answer.split()[1])
        coins = start
        while True:
            answer = ask("send InCome 1")
            if not answer.startswith("ok"):
                break
            coins += 1
            confirmed.append((coins, frame_ms))
            if ask(f"wait {WAIT_MS}") == "":
                break
            frame_ms += WAIT_MS
            if len(confirmed) % 40 == 0 and ask("send UpLv 1") == "":
                break
    except (BrokenPipeError, ValueError, OSError):
        pass
    proc.wait()
    timer.cancel()
    return start, confirmed, frame_ms, proc.returncode


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("program")
    p.add_argument("--runs", type=int, default=100)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--keep", action="store_true", help="keep the data folder and logs")
    a = p.parse_args()
    rng = random.Random(a.seed)
    work = tempfile.mkdtemp(prefix="kill9-")
    data = os.path.join(work, "data")
    db = os.path.join(data, "prefs.db")
    clean = 0
    worst_lost_ms = 0.0
    lost_gains = []
    problems = []
    notes = []
    for run in range(a.runs):
        log_path = os.path.join(work, f"run{run}.log")
        with open(log_path, "w") as log:
            start, confirmed, frame_ms, code = one_run(a.program, data, rng, log)
        with open(log_path) as f:
            text = f.read()
        if "moved to" in text or "damaged" in text:
            problems.append(f"run {run}: the store left by run {run - 1} was not accepted")
            continue
        if code != -signal.SIGKILL:
            problems.append(f"run {run}: ended with {code} before the kill")
        if start is None:
            notes.append(f"run {run}: killed during start-up, before the first answer")
            if os.path.exists(db) and stored_coins(db)[0]:
                clean += 1
            continue
        ok, coins = stored_coins(db)
        if not ok:
            problems.append(f"run {run}: integrity check failed")
            continue
        coins = coins if coins is not None else 100
        # The newest gain that reached the disk, and how much frame time after it is missing.
        kept = [ms for c, ms in confirmed if c <= coins]
        last_kept_ms = kept[-1] if kept else 2000.0
        lost = [c for c, _ in confirmed if c > coins]
        lost_ms = frame_ms - last_kept_ms if lost else 0.0
        worst_lost_ms = max(worst_lost_ms, lost_ms)
        lost_gains.append(len(lost))
        if coins > (confirmed[-1][0] if confirmed else start):
            problems.append(f"run {run}: the store holds more coins than were given")
        elif lost_ms > FLUSH_MS + SLACK_MS:
            problems.append(f"run {run}: {lost_ms:.0f} ms of frame time lost")
        else:
            clean += 1
    # The store of the last kill must open too.
    final = subprocess.run([a.program, "--headless", "--frames", "1", "--data-dir", data], capture_output=True, text=True)
    if final.returncode != 0 or "moved to" in final.stderr or "damaged" in final.stderr:
        problems.append(f"after run {a.runs - 1}: the last store was not accepted")
        clean -= 1
    print(f"runs {a.runs}: clean stores {clean}/{a.runs} ({len(lost_gains)} killed after the first answer, "
          f"their loss measured); most frame time lost {worst_lost_ms:.0f} ms "
          f"(limit {FLUSH_MS + SLACK_MS}); gains lost per kill: max {max(lost_gains, default=0)}, "
          f"mean {sum(lost_gains) / max(1, len(lost_gains)):.1f}")
    for line in problems:
        print("  " + line)
    if notes:
        print(f"  {len(notes)} runs were killed during start-up (their stores checked, no loss to measure)")
    if a.keep:
        print(f"kept {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if clean == a.runs else 1


if __name__ == "__main__":
    sys.exit(main())
