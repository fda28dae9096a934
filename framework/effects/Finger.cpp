#include "framework/effects/Finger.h"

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

void Finger::OnTouch(Vector2 start, std::function<void()> callback, int32_t _PlayCount, int32_t _DianjiType) {
  if (_PlayCount <= 0) return;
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
  int32_t idx = GuideIndex;
  Yindao->TweenMove(start, 0.3f).OnComplete([start, callback = std::move(callback), _PlayCount, _DianjiType, idx] {
    if (IsStop(idx)) return;
    toolkit::Transition* tap = _DianjiType == 1 ? Dianji1 : _DianjiType == 2 ? Dianji2 : Dianji3;
    auto next = [start, callback, _PlayCount, idx] {
      if (IsStop(idx)) return;
      if (callback) callback();
      OnTouch(start, callback, _PlayCount - 1, 1);
    };
    auto tapped = [start, next, _DianjiType, idx] {
      if (IsStop(idx)) return;
      PlayQuanTx(start);
      if (_DianjiType == 1 || _DianjiType == 2) {
        next();
      } else if (auto* stage = toolkit::Stage::Current()) {
        stage->DelayedCall(0.2f, next);
      }
    };
    if (tap) {
      tap->Play(tapped);
    } else {
      tapped();
    }
  });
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
