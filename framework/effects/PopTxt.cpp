#include "framework/effects/PopTxt.h"

#include "framework/effects/CommonUtils.h"
#include "framework/effects/UtilsPkg.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"

using engine::Vector2;

namespace {
constexpr float kParked = -5000;
// Scale in after 0.1 s for 0.22 s, drift for 1.7 s, fade out from 0.75 s for 0.95 s.
constexpr float kFadeEnd = 0.75f + 0.95f;
}  // namespace

PopTxt* PopTxt::Get(Vector2 pos, std::string_view txt, float time, int count, toolkit::Component* com, bool MoveUp) {
  PopTxt* p = Take();
  p->SetValue(pos, txt, time, count, com, MoveUp);
  return p;
}

PopTxt::~PopTxt() {
  ForgetUtilsComponent(label);
}

bool PopTxt::EnsureLabel() {
  if (label) return true;
  // Never made, or gone with the component it was shown in.
  title1 = title2 = title3 = title4 = nullptr;
  label = AddUtilsComponent("HitTxt", &label);
  if (!label) return false;
  label->SetPivot(0.5f, 0.5f, true);
  title1 = label->GetChild("title1");
  title2 = label->GetChild("title2");
  title3 = label->GetChild("title3");
  title4 = label->GetChild("title4");
  return true;
}

void PopTxt::SetValue(Vector2 pos, std::string_view txt, float time, int count, toolkit::Component* com, bool MoveUp) {
  Time = time;
  uint32_t gen = ++generation_;
  auto* stage = toolkit::Stage::Current();
  if (!stage) {
    PoolsMgr::Reset(this);
    return;
  }
  if (EnsureLabel()) {
    if (!com) com = &stage->Root();
    CommonUtils::SetParent(label, com);
    label->KillTweens();
    for (toolkit::Object* t : {title1, title2, title3, title4}) {
      if (t) t->SetText(std::string());
    }
    toolkit::Object* target = count == 1 ? title1 : count == 2 ? title2 : count == 3 ? title3 : title4;
    if (target) target->SetText(std::string(txt));
    label->SetVisible(true);
    label->BringToFront();
    label->SetXY(pos);
    label->SetAlpha(1);
    label->SetScale(0, 0);
    label->TweenScale({1, 1}, 0.22f).SetDelay(0.1f).SetEase(toolkit::Ease::CircOut());
    label->TweenMove({pos.x, pos.y + (MoveUp ? -70.0f : 70.0f)}, 1.7f);
    label->TweenFade(0, 0.95f).SetDelay(0.75f);
  }
  // On the stage's clock rather than on the label's tweens: if the label's component is
  // destroyed meanwhile, its tweens die with it, and the text must still come back.
  cb = stage->DelayedCall(kFadeEnd + std::max(0.0f, time), [this, gen] {
    if (gen == generation_ && !Reseted) PoolsMgr::Reset(this);
  });
}

void PopTxt::Reset() {
  ++generation_;
  cb.Kill();
  cb.Clear();
  if (!label) {
    title1 = title2 = title3 = title4 = nullptr;
    return;
  }
  label->KillTweens();
  // Parked in the root, so the tree (not the pool) keeps owning it.
  auto* stage = toolkit::Stage::Current();
  if (stage) CommonUtils::SetParent(label, &stage->Root());
  label->SetXY(kParked, kParked);
  label->SetVisible(false);
  for (toolkit::Object* t : {title1, title2, title3, title4}) {
    if (t) t->SetText(std::string());
  }
}
