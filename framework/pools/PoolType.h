// The kinds of pooled objects. The values are fixed: some kinds are computed
// from them (a block-puzzle shape by index 0-19, a crash box by 100 + colour).
#pragma once

#include <cstdint>
#include <string_view>

// The single list behind the enum and the name lookup: the user passes a two-argument macro and
// each entry becomes one call of it, so a kind added here reaches both. Keep the values distinct.
// A repeated one would still compile, but the two kinds would then share one pool and one
// registered class, because both maps are keyed by the number. The last entry also ends in a
// backslash, so the blank line after it is what closes the macro.
#define WS_POOL_TYPES(X) \
  X(Zfx1_1, 0) \
  X(Zfx1x2, 1) \
  X(Zfx1x2_1, 2) \
  X(Zfx1x3, 3) \
  X(Zfx1x4, 4) \
  X(Zfx1x5, 5) \
  X(Zfx1x2_1_1, 6) \
  X(Zfx2x1_1_1, 7) \
  X(Zfx2x2, 8) \
  X(Zfx1x3_1_1, 9) \
  X(Zfx3x1_1_1, 10) \
  X(Zfx011x110, 11) \
  X(Zfx011x110s, 12) \
  X(Zfx3x3, 13) \
  X(Zfx_T, 14) \
  X(Zfx_T2, 15) \
  X(Zfx_100x111x001, 16) \
  X(Zfx_11x10x10x10, 17) \
  X(Zfx10x4, 18) \
  X(Zfx010x111x010, 19) \
  X(Zfx_Max, 20) \
  X(ElsUnitUI, 21) \
  X(Max, 22) \
  X(Guide1x3, 23) \
  X(Guide1x4, 24) \
  X(Guide1x5, 25) \
  X(CrashBox, 26) \
  X(Huang, 100) \
  X(Cheng, 101) \
  X(ZiBao, 102) \
  X(Lan, 103) \
  X(Lv, 104) \
  X(Fen, 105) \
  X(Hong, 106) \
  X(GuLan, 107) \
  X(ColorBox, 108) \
  X(SuiPian, 109) \
  X(Beizer, 110) \
  X(PopTxt, 111) \
  X(DropPop, 112) \
  X(ShootPop, 113) \
  X(StarEffect, 114) \
  X(Lipao, 115) \
  X(EndCaidai, 116) \
  X(FlareStar, 117) \
  X(MsgRstInt, 118) \
  X(MsgRstFloat, 119) \
  X(MsgRstLong, 120) \
  X(MsgRstStr, 121) \
  X(MsgRstBool, 122) \
  X(MsgRstBigData, 123) \
  X(MsgRstListTaskData, 124) \
  X(MsgNil, 125) \
  X(MsgInt, 126) \
  X(MsgInt2, 127) \
  X(MsgInt2Cb, 128) \
  X(MsgInt3, 129) \
  X(MsgInt4, 130) \
  X(MsgLong, 131) \
  X(MsgString, 132) \
  X(MsgString2, 133) \
  X(MsgIntVec2, 134) \
  X(MsgVec, 135) \
  X(MsgInt2Vec2, 136) \
  X(MsgBigData, 137) \
  X(MsgTaskData, 138) \
  X(MsgCallBackBoolStr, 139) \
  X(MsgCallBackBool, 140) \
  X(MsgCbVec2, 141) \
  X(MsgVec2B, 142) \
  X(Msg1010GroupUI, 143) \
  X(MsgTaskType, 144) \
  X(MsgTaskTypeBig, 145) \
  X(MsgStringLong, 146) \
  X(MsgCbVec2Img, 147) \
  X(LaunchStepGroup, 148) \
  X(DropMixStep, 149) \
  X(DropStep, 150) \
  X(Firework, 151) \
  X(SmallStarEffect, 152) \
  X(DefineUI, 153) \
  X(WaterUI, 154) \
  X(Bottle, 155) \
  X(BottleGroup, 156) \
  X(DrawLine, 157) \
  X(Victory_Right, 158) \
  X(Victory_Left, 159) \
  X(DiceBoomEffectLight, 160) \
  X(FlareColor, 161) \
  X(UIGood, 162) \
  X(UICombo, 163) \
  X(MsgGuide, 164) \
  X(UIDice, 165) \
  X(DiceEffect, 166) \
  X(UIFont, 167) \
  X(MsgStringCb, 168) \
  X(DiceInfo, 169) \
  X(SimpleUIDice, 170) \
  X(UIDiceInfo, 171) \
  X(UIGameTool, 172) \
  X(UIStarFly, 173) \
  X(UIExpFly, 174) \
  X(UIRocket, 175) \
  X(UIShuffle, 176) \
  X(UISuperDice, 177) \
  X(RocketEffect, 178) \
  X(Boom, 179) \

// The fixed underlying type makes a cast from any int32_t well defined: 100 + 3 gives Lan, while
// 50 is a legal value that names no kind.
enum class PoolType : int32_t {
#define WS_POOL_TYPE_ENUM(name, value) name = value,
  WS_POOL_TYPES(WS_POOL_TYPE_ENUM)
#undef WS_POOL_TYPE_ENUM
};

// The number of entries, not an upper bound for the values: 0 to 26 makes 27 kinds, 100 to 179
// makes 80, together 107. It is written by hand, so it has to change with the list.
inline constexpr int kPoolTypeCount = 107;

// The kind's name, or "PoolType(<value>)" for a value that names no kind.
std::string_view PoolTypeName(PoolType type);
