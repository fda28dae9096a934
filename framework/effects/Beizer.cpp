/*
 * Moves one pooled icon along a sampled curve and runs its callback on arrival. `SetValue`
 * computes the path and stores the delay; `OnUpdate` first counts the delay down, then shows the
 * icon and walks it from point to point until the index passes the last one. The icon component is
 * created on the first flight and survives `Reset` hidden off screen, so later flights only
 * reposition it.
 */
#include "framework/effects/Beizer.h"

#include <algorithm>
#include <cmath>

#include "framework/effects/BezierUtils.h"
#include "framework/effects/UtilsPkg.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Package.h"

using engine::Vector2;

namespace {
constexpr float kParked = -5000;
constexpr int kSegments = 10;
}  // namespace

Beizer::Beizer() {
  Points.reserve(kSegments);
}

Beizer::~Beizer() {
  ForgetUtilsComponent(Go);
}

Beizer* Beizer::Get(Vector2 Start_, Vector2 End, std::function<void()> Act, int32_t time, float RandomDir,
                    toolkit::Image* img, float Scale_, std::string_view URL_) {
  Beizer* b = Take();
  b->SetValue(Start_, End, std::move(Act), time, RandomDir, img, Scale_, URL_);
  return b;
}

// The control point is the midpoint, pulled 10 units back towards the start and pushed sideways by
// `RandomDir`. From (0,0) to (100,0) with `RandomDir` 150, u is (1,0) and n is (0,-1), which gives
// (40,-150).
void Beizer::SetValue(Vector2 Start_, Vector2 End, std::function<void()> Act, int32_t time, float RandomDir,
                      toolkit::Image* img, float Scale_, std::string_view URL_) {
  Vector2 d = End - Start_;
  float len = d.Length();
  Vector2 u, n;
  // Start and end that coincide have no direction, and dividing by their distance would put NaN
  // into the path.
  if (len > 0.00001f) {
    u = d / len;
    n = Rotate90(u);
  }
  Vector2 control = (Start_ + End) * 0.5f - u * 10.0f + n * RandomDir;
  BezierUtils::GetBeizerList(Start_, control, End, kSegments, Points);
  Cb = std::move(Act);
  index = 0;
  WaitTime = time;
  Img = img;
  imgProbe_.Watch(img);
  Scale = Scale_;
  URL = std::string(URL_);
}

toolkit::Image* Beizer::TargetImage() const {
  return Img && imgProbe_.Alive() ? Img : nullptr;
}

void Beizer::ShowIcon() {
  if (!Go) {
    Go = AddUtilsComponent("iconfly_Nolight", &Go);
    if (Go) {
      // Centred on the path point, and scaled about its centre.
      Go->SetPivot(0.5f, 0.5f, true);
      // Remembered before any flight changes it, since the component is reused with whatever icon
      // the last flight set.
      if (auto* child = Go->GetChild("icon")) defaultIcon_ = std::string(child->Icon());
    }
  }
  if (!Go) return;
  if (auto* child = Go->GetChild("icon")) {
    // A reused icon shows the package's picture again unless this flight names one.
    const std::string& want = URL.empty() ? defaultIcon_ : URL;
    if (child->Icon() != want) child->SetIcon(want);
  }
  Go->SetVisible(true);
  Go->BringToFront();
  if (!Points.empty()) Go->SetXY(Points.front());
  Go->SetScale(Scale, Scale);
}

bool Beizer::OnUpdate(int32_t tick) {
  // A negative `WaitTime` marks a flight under way, so this block shows the icon just once. With a
  // wait of 20 and ticks of 16 it goes 20, 4, -12, and the icon appears and starts moving in that
  // second update. A wait of 0 ends at the first tick above 0.
  if (WaitTime >= 0) {
    WaitTime -= tick;
    if (WaitTime >= 0) return false;
    ShowIcon();
  }
  if (index < static_cast<int32_t>(Points.size())) {
    Vector2 target = Points[static_cast<size_t>(index)];
    // Without a component the position jumps to each target, so the flight still finishes and its
    // callback still runs.
    Vector2 pos = Go ? Go->XY() : target;
    Vector2 d = target - pos;
    float dist = d.Length();
    float step = Sp * static_cast<float>(tick);
    // Never overshoots: a 16 ms tick allows 14.4 units, and a nearer target is hit exactly. The
    // rest of the step is not carried on, so one update passes at most one path point.
    pos = dist <= step ? target : pos + d * (step / dist);
    float r = Vector2::Distance(pos, Points.back());
    float scale = Go ? Go->Scale().x : Scale;
    // Shrinks an enlarged icon near the end: with `Scale` 1.6 it starts within 160 units, is 1.5
    // at 150 and stays at 1 from 100 inwards.
    if (r < Scale * 100) scale = std::max(r * 0.01f, 1.0f);
    if (Go) {
      Go->SetXY(pos);
      Go->SetScale(scale, scale);
    }
    Vector2 left = target - pos;
    if (left.x * left.x + left.y * left.y < 1e-10f) ++index;
  }
  if (index >= static_cast<int32_t>(Points.size())) {
    if (Cb) {
      // Moved out first, so the member is already empty while the callback runs and it cannot fire
      // twice.
      auto cb = std::move(Cb);
      Cb = nullptr;
      cb();
    }
    Points.clear();
    Cb = nullptr;
    return true;
  }
  return false;
}

void Beizer::Reset() {
  index = 0;
  Points.clear();
  Cb = nullptr;
  WaitTime = 0;
  Img = nullptr;
  imgProbe_.Clear();
  Scale = 1;
  URL.clear();
  if (Go) {
    Go->SetScale(1, 1);
    Go->SetXY(kParked, kParked);
    Go->SetVisible(false);
  }
}
