#!/usr/bin/env bash
# Renders the shell's windows with ws_uipreview, with sample pages and texts as the code
# would set them, and prints what the preview found wrong with any text.
#   tools/uipreview/screens.sh                       English, into docs/screens/
#   tools/uipreview/screens.sh Arabic /tmp/screens   another language, another folder
# PREVIEW names the binary (default: build/release/tools/uipreview/ws_uipreview).
set -euo pipefail
cd "$(dirname "$0")/../.."
LANG_NAME=${1:-English}
OUT=${2:-docs/screens}
PREVIEW=${PREVIEW:-build/release/tools/uipreview/ws_uipreview}
mkdir -p "$OUT"

# The main window as the code shows it: panel looks and titles, scores, the last game played,
# new-game dots, a task count and the player's level. With a leading ^ the same for a window beneath.
main_state() {
  local p=$1
  echo --page "${p}list/0:model=0" --page "${p}list/1:model=1" --page "${p}list/2:model=2" --page "${p}list/3:model=3"
  echo --page "${p}list/0:redstatus=1" --page "${p}list/1:redstatus=1" --page "${p}list/1:lastplay=1"
  echo --page "${p}list/2:redstatus=0" --page "${p}list/3:redstatus=0" --page "${p}taskBtn:redstatus=1"
  echo --text "${p}list/0/title=倒水排序" --text "${p}list/1/title=骰子大师" --text "${p}list/2/title=积木拼图"
  echo --text "${p}list/3/title=方块融合" --text "${p}list/0/_ScoreLab=Lv.{0}|128"
  echo --text "${p}list/1/_ScoreLab=最高分{0}|2460" --text "${p}list/2/_ScoreLab=15320"
  echo --text "${p}list/3/_ScoreLab=8.2K" --text "${p}_ExpBar/lv=7" --text "${p}taskBtn=2" --text "${p}_CoinBtn=1250"
}
UNDER="--under WaterSort/MainWnd $(main_state ^)"
# The language list with the display names the language window sets.
LANGS=()
i=0
for name in English 简体中文 繁體中文 русский "Le français" Espanol 日本語 عربي 한국어 Português Deutsche "bahasa Indonesia" "Tiếng Việt"; do
  LANGS+=(--text "_List/$i=$name")
  i=$((i + 1))
done

shot() {
  local out=$1
  shift
  "$PREVIEW" "$@" --lang "$LANG_NAME" -o "$OUT/$out.png" 2>/dev/null
}

# shellcheck disable=SC2046
shot MainWnd WaterSort MainWnd $(main_state "")
shot SplashWnd SplashWnd SplashWnd --play show
shot ExitWnd WaterSort ExitWnd $UNDER
shot StopWnd WaterSort StopWnd $UNDER
shot PauseWnd WaterSort PauseWnd $UNDER --text "_ShareBtn=关卡很难!{0}求助朋友!|\n"
shot WaterPauseWnd WaterSort WaterPauseWnd $UNDER --page _MusicBtn:button=up
shot SettingWnd WaterSort SettingWnd $UNDER --text "_LanguageBtn/desc=English" --page _VibBtn:button=up
shot LanguageWnd WaterSort LanguageWnd $UNDER "${LANGS[@]}" --page _List/0:button=down
shot SignWnd WaterSort SignWnd $UNDER --page _DayNum=2 --page item2:_SelectItem=1 --text "_CoinBtn=1250" \
  --text "item0/_DayLabel=第{0}天|1" --text "item1/_DayLabel=第{0}天|2" --text "item2/_DayLabel=今日" \
  --text "item3/_DayLabel=第{0}天|4" --text "item4/_DayLabel=第{0}天|5" --text "item5/_DayLabel=第{0}天|6" \
  --text "item6/_DayLabel=第{0}天|7" --text "item0/_ItemNumLabel=+{0}|80" --text "item1/_ItemNumLabel=+{0}|100" \
  --text "item2/_ItemNumLabel=+{0}|1" --text "item3/_ItemNumLabel=+{0}|120" --text "item4/_ItemNumLabel=+{0}|1" \
  --text "item5/_ItemNumLabel=+{0}|120" --text "item6/_ItemNumLabel=+{0}|300" --text "_LookAdsBtn=领取 x{0}|2"
shot GoodWnd WaterSort GoodWnd $UNDER --text "_DescLab=如果您喜欢我们的游戏，{0}请给我们好评！|\n"
shot ShareFriendWnd WaterSort ShareFriendWnd $UNDER
shot PauseWnd-opening WaterSort PauseWnd $UNDER --play up_in --time 0.12
shot style-sheet StyleSheet Sheet --load WaterSort --package-dir tools/uipreview/stylesheet/StyleSheet |
  grep -v "is no localization key" || true
