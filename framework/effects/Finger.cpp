#include "framework/effects/Finger.h"

#include <array>

#include "framework/core/Singletons.h"
#include "framework/effects/UtilsPkg.h"
#include "framework/ui/UIRoot.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"

using engine::Vector2;

namespace {

constexpr float kParked = -5000;
bool registered = false;

// The finger and the ring belong to the stage's tree; a fresh world forgets them.
void RegisterReset() {
  if (registered) return;
  registered = true;
  Singletons::OnCreated([] {
    Finger::Yindao = nullptr;
    Finger::Quan = nullptr;
    Finger::QuanTx = nullptr;
    Finger::Dianji1 = Finger::Dianji2 = Finger::Dianji3 = nullptr;
    Finger::GuideIndex = 0;
    Finger::isStop = false;
    registered = false;
  });
}

}  // namespace

bool Finger::EnsureRing() {
  if (Quan) return true;
  RegisterReset();
  Quan = AddUtilsComponent("fasan", &Quan, EffectLayer());
  if (!Quan) return false;
  Quan->SetXY(-1000, -1000);
  QuanTx = Quan->GetTransition("show");
  return true;
}

bool Finger::EnsureFinger() {
  if (!EnsureRing()) return false;
  if (Yindao) return true;
  Yindao = AddUtilsComponent("Guide", &Yindao, EffectLayer());
  if (!Yindao) return false;
  Dianji1 = Yindao->GetTransition("play1");
  Dianji2 = Yindao->GetTransition("play2");
  Dianji3 = Yindao->GetTransition("play3");
  // A touch after an idle notice stops the hint.
  UIRoot::StopFingerHint = &Finger::Stop;
  return true;
}

namespace {

// The running hints, one slot each: the steps of a hint carry only its slot's serial and the
// generation, which a std::function holds without allocating, so a looping hint costs its
// frames nothing.
struct Hint {
  Vector2 start;
  std::function<void()> callback;
  int32_t left = 0;
  int32_t type = 1;
  uint32_t serial = 0;
};
std::array<Hint, 4> hints;
uint32_t lastSerial = 0;

struct Step {
  int32_t generation;
  uint32_t serial;
};

Hint* Find(Step s) {
  Hint& h = hints[s.serial % hints.size()];
  return h.serial == s.serial && !Finger::IsStop(s.generation) ? &h : nullptr;
}

void Next(Step s) {
  Hint* h = Find(s);
  if (!h) return;
  Vector2 start = h->start;
  int32_t left = h->left;
  auto callback = std::move(h->callback);
  if (callback) callback();
  Finger::OnTouch(start, std::move(callback), left - 1, 1);
}

void Tapped(Step s) {
  Hint* h = Find(s);
  if (!h) return;
  Finger::PlayQuanTx(h->start);
  if (h->type == 1 || h->type == 2) {
    Next(s);
  } else if (auto* stage = toolkit::Stage::Current()) {
    stage->DelayedCall(0.2f, [s] { Next(s); });
  }
}

void Tap(Step s) {
  Hint* h = Find(s);
  if (!h) return;
  toolkit::Transition* tap = h->type == 1 ? Finger::Dianji1 : h->type == 2 ? Finger::Dianji2 : Finger::Dianji3;
  if (tap) {
    tap->Play([s] { Tapped(s); });
  } else {
    Tapped(s);
  }
}

}  // namespace

void Finger::OnTouch(Vector2 start, std::function<void()> callback, int32_t PlayCount, int32_t DianjiType) {
  if (PlayCount <= 0) return;
  isStop = false;
  if (!EnsureFinger()) return;
  // A hint that starts belongs to the window it points into (the top one): a window opened
  // above covers it. A hint already running (it repeats) stays with its window.
  bool starting = Yindao->X() < 1;
  if (toolkit::Component* layer = starting ? EffectLayer() : nullptr) {
    MoveToLayer(*Quan, *layer);
    MoveToLayer(*Yindao, *layer);
  } else {
    Quan->BringToFront();
    Yindao->BringToFront();
  }
  if (Yindao->X() < 1) Yindao->SetXY(start);
  Step step{GuideIndex, ++lastSerial};
  Hint& h = hints[step.serial % hints.size()];
  h.start = start;
  h.callback = std::move(callback);
  h.left = PlayCount;
  h.type = DianjiType;
  h.serial = step.serial;
  Yindao->TweenMove(start, 0.3f).OnComplete([step] { Tap(step); });
}

void Finger::OnTouchMove(Vector2 start, Vector2 end, float duration, int32_t count, bool isStart, int32_t dianji_type) {
  if (count <= 0 || (isStop && !isStart)) return;
  OnTouch(
      start,
      [start, end, duration, count, dianji_type] {
        if (!Yindao) return;
        Yindao->TweenMove(end, duration).OnComplete([start, end, duration, count, dianji_type] {
          OnTouchMove(start, end, duration, count - 1, false, dianji_type);
        });
      },
      1, dianji_type);
}

void Finger::Stop() {
  isStop = true;
  ++GuideIndex;
  for (auto& h : hints) h.callback = nullptr;
  if (!Yindao) return;
  Yindao->KillTweens();
  Yindao->SetXY(kParked, kParked);
  if (Dianji1) Dianji1->Stop();
  if (Dianji3) Dianji3->Stop();
}

void Finger::PlayQuanTx(Vector2 xy) {
  if (!EnsureRing()) return;
  Quan->SetXY(xy);
  if (QuanTx && QuanTx->Playing()) return;
  Quan->BringToFront();
  if (QuanTx) QuanTx->Play();
}
