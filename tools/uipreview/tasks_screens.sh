#!/usr/bin/env bash
# Screenshots of the task window, the achievement toast and window, the rank toast over the
# water game and the more-games window, taken from the real program through its driver, in
# the languages named (default: English Arabic ChineseSimplified Japanese).
#   tools/uipreview/tasks_screens.sh [LANG...]            into docs/screens/tasks/
# PROGRAM names the binary (default: build/release/app/watersort). The more-games window is
# filled by tools/uipreview/moregame_server.py, started here on 127.0.0.1:8710 (the desktop
# default) and stopped again.
set -euo pipefail
cd "$(dirname "$0")/../.."
PROGRAM=${PROGRAM:-build/release/app/watersort}
OUT=${OUT:-docs/screens/tasks}
LANGS=("$@")
[ ${#LANGS[@]} -eq 0 ] && LANGS=(English Arabic ChineseSimplified Japanese)
mkdir -p "$OUT"
WORK=$(mktemp -d)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

python3 tools/uipreview/moregame_server.py 8710 >"$WORK/server.log" 2>&1 &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true; rm -rf "$WORK"' EXIT
sleep 1

run() {
  "$PROGRAM" --headless --seed 3 --lang "$1" --date 2026-06-01 --data-dir "$2" --script "$3" >/dev/null 2>&1
}

for L in "${LANGS[@]}"; do
  s=$(echo "$L" | tr 'A-Z' 'a-z')
  data="$WORK/$s"
  # The first start opens the water game; it is left at once.
  printf 'wait 3000\nquit\n' >"$WORK/a.txt"
  run "$L" "$data" "$WORK/a.txt"
  # The second start, on the main window: earn coins and levels, see the toast, claim in the
  # task window (the daily log-in, then the player-level row), look at the achievements; the
  # more-games icons arrive meanwhile.
  cat >"$WORK/b.txt" <<SCRIPT
wait 5000
click GoodWnd/_BtmPanel/_CloseBtn
wait 600
send InCome 200
send UpLv 70
wait 700
screenshot $OUT/toast-$s.png
wait 3000
send OpenTaskWnd 1
wait 1000
tap 545 473
wait 3000
screenshot $OUT/tasks-daily-$s.png
drag 360 1000 360 500 600
wait 600
screenshot $OUT/tasks-daily-claimed-$s.png
tap 502 282
wait 600
screenshot $OUT/tasks-total-$s.png
tap 545 473
wait 3000
send OpenChengjiu
wait 1000
screenshot $OUT/achievements-$s.png
wait 60000
quit
SCRIPT
  run "$L" "$data" "$WORK/b.txt"
  # The third start: the more-games window with the icons cached by the second, then the water
  # game entered from its panel with the rank chase, and a rank passed.
  cat >"$WORK/c.txt" <<SCRIPT
wait 5000
click ShareFriendWnd/_BtmPanel/_CloseBtn
click GoodWnd/_BtmPanel/_CloseBtn
wait 600
click MainWnd/_MoreGameBtn
wait 1200
screenshot $OUT/moregames-$s.png
click MoreGameWnd2/_BtmPanel/_CloseBtn
wait 800
tap 360 410
wait 3000
send ShowScoreTip 598
wait 600
screenshot $OUT/rank-toast-$s.png
quit
SCRIPT
  run "$L" "$data" "$WORK/c.txt"
  echo "$L done"
done
