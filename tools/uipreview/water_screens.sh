#!/usr/bin/env bash
# Renders the water-sort game's windows, bottles and backgrounds with ws_uipreview, with sample
# pages and texts as the code would set them, and prints what the preview found wrong with any text.
#   tools/uipreview/water_screens.sh                             English, into docs/screens/water/
#   tools/uipreview/water_screens.sh Arabic /tmp/water -ar       another language, folder and file suffix
# With ONLY_TEXT=1 only the windows with translated text are drawn (for the other languages).
# The bottles and backgrounds under the windows come from tools/uipreview/waterscenes (written by
# water_packages.py): the playfield as its code lays it out and fills it.
# PREVIEW names the binary (default: build/release/tools/uipreview/ws_uipreview).
set -euo pipefail
cd "$(dirname "$0")/../.."
LANG_NAME=${1:-English}
OUT=${2:-docs/screens/water}
SUFFIX=${3:-}
ONLY_TEXT=${ONLY_TEXT:-}
PREVIEW=${PREVIEW:-build/release/tools/uipreview/ws_uipreview}
mkdir -p "$OUT"

SCENES=(--load WaterSort)
for b in s_bj_1 s_bj_2 s_bj_3 s_bj_4 s_bj_5 s_bj_6 s_bj_wansh; do SCENES+=(--load "$b"); done
SCENES+=(--package-dir tools/uipreview/waterscenes/WaterScenes)

shot() {
  local out=$1
  shift
  "$PREVIEW" "$@" "${SCENES[@]}" --lang "$LANG_NAME" -o "$OUT/$out$SUFFIX.png" 2>/dev/null | grep -v "^wrote" || true
}

# The game window as the code fills it: the level, the rank, the tool counts.
HUD=(--text 'title={0}|LV\n128' --text '_Rank=iQ全球排名：{0}|2048' --text '_BackBtn=5' --text '_AddBtn=3')
UNDER=(--under WaterScenes/Behind)

shot GameWnd WaterSort GameWnd --under WaterScenes/Level_s_bj_1 "${HUD[@]}"
# Out of free tools: the undo shows its price, the add button its video, the hint and the skip offer.
shot GameWnd-tools WaterSort GameWnd --under WaterScenes/Level_s_bj_4 "${HUD[@]}" --page _BackBtn:_Model=1 \
  --page _AddBtn:_Model=1 --page _AddBtn:showtips=1 --play ShowSkip --time 1.2
# The first level's guide: the tools and the title are hidden, the big arrow marks the bottle to tap,
# the lasting tip names the colour in its own colour (colour 1 of the colour table).
shot GameWnd-guide WaterScenes Guide --text 'tip/title=点击瓶子，倒入{0}相同颜色{1}的水|[color=#686FFC]|[/color]'
if [ -z "$ONLY_TEXT" ]; then
  for b in s_bj_2 s_bj_3 s_bj_5 s_bj_6 s_bj_wansh; do
    shot "GameWnd-$b" WaterSort GameWnd --under "WaterScenes/Level_$b" "${HUD[@]}"
  done
  shot GameWnd-light WaterSort GameWnd --under WaterScenes/Level_s_bj_wansh "${HUD[@]}" --page _LightBtn:button=down
  shot bottles WaterScenes Styles_0
  shot bottles-light WaterScenes Styles_1
  for k in 0 1 2 3 4 5; do shot "pour-$k" WaterScenes "Pour_$k"; done
  shot backgrounds WaterScenes Backgrounds
fi

shot GameOverWnd WaterSort GameOverWnd "${UNDER[@]}" --page zhuanpan:showItem=1 --text '_BtmPanel/title=关卡{0}{1}完成!|128|\n' \
  --text '_StartBtn=150' --text '_CoinBtn=1250'
shot WaterRewardWnd WaterSort WaterRewardWnd "${UNDER[@]}" --play show --text '_CoinBtn=1250'
[ -z "$ONLY_TEXT" ] && shot WaterRewardWnd-claim WaterSort WaterRewardWnd "${UNDER[@]}" --play exit --time 0.6 --text '_CoinBtn=1250'

# The shop's lists as the code marks them: style 0 in use, 1 free for a video, the rest priced; background 2 owned.
SHOP=(--text '_CoinBtn=1250' --text 'AdsBtn/_DescLab=观看广告{0}获取免费硬币|\n')
prices=(0 0 300 400 650 250)
bgprices=(0 0 200 500 300 650)
for i in 0 1 2 3 4 5; do
  SHOP+=(--page "_DefineList/$i:theme=$i" --page "_ThemeList/$i:theme=$i")
done
SHOP+=(--page _DefineList/0:_Status=0 --page _DefineList/1:_Status=2 --page _ThemeList/0:_Status=0 --page _ThemeList/1:_Status=2)
SHOP+=(--page _ThemeList/2:_Status=1)
for i in 2 3 4 5; do
  SHOP+=(--page "_DefineList/$i:_Status=3" --text "_DefineList/$i/_RewardCom=${prices[$i]}")
done
for i in 3 4 5; do
  SHOP+=(--page "_ThemeList/$i:_Status=3" --text "_ThemeList/$i/_RewardCom=${bgprices[$i]}")
done
shot ShopWnd WaterSort ShopWnd "${UNDER[@]}" "${SHOP[@]}"
[ -z "$ONLY_TEXT" ] && shot ShopWnd-coins WaterSort ShopWnd "${UNDER[@]}" "${SHOP[@]}" --page _Tab=0
shot FreeCoinsWnd WaterSort FreeCoinsWnd "${UNDER[@]}" --text '_CoinBtn=1250' --text '_DescLab=观看视频并免费获得{0}个金币！|100'
[ -z "$ONLY_TEXT" ] && shot ShowCoinWnd WaterSort ShowCoinWnd "${UNDER[@]}" --play show --time 1.0 --text 'title={0}|x200' --text '_CoinBtn=1250'
shot SelectThemeWnd WaterSort SelectThemeWnd "${UNDER[@]}" --text '_CoinBtn=250' --text '_BuyBtn=400'

# The bottle-style window: style 0 in use, 1 owned, the rest priced (1 for a video: 999), item 6 still to come.
THEME=(--text '_TipLabel=免费更换一个新瓶子' --page _List/0:_Model=1 --page _List/1:_Model=0)
tprices=(0 0 300 400 650 250)
for i in 0 1 2 3 4 5; do THEME+=(--page "_List/$i:style=$i"); done
for i in 2 3 4 5; do THEME+=(--page "_List/$i:_Model=2" --text "_List/$i/_CoinLabel=${tprices[$i]}"); done
shot ThemeWnd WaterSort ThemeWnd "${UNDER[@]}" "${THEME[@]}"
