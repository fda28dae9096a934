/*
 * Plays the burst of one cleared cell: the colour picks a pooled box, the box moves or creates its
 * particle effect on the effect layer, and a one-second timer hands the box back. The effect stays
 * with its box between plays, hidden, so a later burst can reuse it.
 */
#include "games/blockpuzzle/CrashBox.h"

#include "framework/effects/ParticleEffect.h"
#include "framework/effects/PooledEffects.h"
#include "framework/effects/ShaderUtils.h"
#include "framework/effects/UtilsPkg.h"
#include "framework/pools/PoolsMgr.h"
#include "platform/toolkit/Stage.h"

namespace Els {

namespace {
constexpr const char* kNames[] = {"Huang", "Cheng", "ZiBao", "Lan", "Lv", "Fen", "Hong", "GuLan"};
}  // namespace

// The effect was given the address of go, so that address is withdrawn before the box's memory
// goes.
CrashBox::~CrashBox() {
  if (go) go->SetOwnerSlot(nullptr);
}

// A colour outside 0 to 7 falls back to Huang, matching the default case in Play.
const char* CrashBox::ColorName(int32_t color) { return kNames[color >= 0 && color < 8 ? color : 0]; }

std::string CrashBox::GetComName(int32_t color, int32_t osVersion) {
  return std::string(osVersion > 23 ? "Effect/" : "Effect/Min_") + ColorName(color);
}

void CrashBox::Play(int32_t color, engine::Vector2 root) {
  CrashBox* box = nullptr;
  switch (color) {
    case 1: box = PoolsMgr::Get<Cheng>(); break;
    case 2: box = PoolsMgr::Get<ZiBao>(); break;
    case 3: box = PoolsMgr::Get<Lan>(); break;
    case 4: box = PoolsMgr::Get<Lv>(); break;
    case 5: box = PoolsMgr::Get<Fen>(); break;
    case 6: box = PoolsMgr::Get<Hong>(); break;
    case 7: box = PoolsMgr::Get<GuLan>(); break;
    default: box = PoolsMgr::Get<Huang>(); break;
  }
  box->SetValue(root);
}

void CrashBox::SetValue(engine::Vector2 root) {
  auto* stage = toolkit::Stage::Current();
  if (!stage) {
    PoolsMgr::Reset(this);
    return;
  }
  // The burst belongs to the window it plays in: a window opened above covers it.
  toolkit::Component* host = EffectLayer();
  if (!host) host = &stage->Root();
  // An effect that is disposed or cannot move to the host is let go, and a new one is made below.
  if (go && (go->IsDisposed() || !MoveToLayer(*go, *host))) {
    go->SetOwnerSlot(nullptr);
    go = nullptr;
  }
  if (!go) {
    // With no version hook set, 99 selects the full "Effect/" form.
    const int32_t os = ShaderUtils::OsVersion ? ShaderUtils::OsVersion() : 99;
    go = host->Add(ParticleEffect::Create(GetComName(color_, os)));
    go->SetOwnerSlot(&go);
  }
  go->SetActive(true);
  go->SetXY(EffectPoint(go, root));
  go->SetPlacementScale(1, 1);
  go->BringToFront();
  go->Play();
  // Reset raises the number too, so a timer left from an earlier play cannot cut short a box that
  // was taken again within its second.
  const uint32_t gen = ++generation_;
  stage->DelayedCall(1.0f, [this, gen] {
    if (gen == generation_ && !Reseted) PoolsMgr::Reset(this);
  });
}

void CrashBox::Reset() {
  ++generation_;
  if (go && !go->IsDisposed()) go->SetActive(false);
}

}  // namespace Els
