/*
 * Turns two messages into groups of pooled flights and advances them all once per update. Each
 * handler queues its icons in `Data` and hands the sender's callback to the last one, so it runs
 * once per burst. `OnUpdate` moves every flight, and an arrived one pulses the target, goes back
 * to its pool and leaves the list.
 */
#include "framework/effects/BeizerMgr.h"

#include "framework/bus/Msg.h"
#include "framework/core/Random.h"
#include "framework/effects/Beizer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Stage.h"

BeizerMgr::BeizerMgr() {
  Data.reserve(64);
}

BeizerMgr::~BeizerMgr() = default;

void BeizerMgr::InitMgr() {
  Bind(MsgID::PlayBeizer, &BeizerMgr::OnPlayBeizer);
  Bind(MsgID::PlayLoopBeizer, &BeizerMgr::OnPlayLoopBeizer);
}

IMsgRst* BeizerMgr::OnPlayBeizer(IMsg* msg) {
  auto* m = dynamic_cast<MsgCbVec2Img*>(msg);
  if (!m) {
    engine::log::Warn("PlayBeizer without start and end points");
    return MsgRstInt::One();
  }
  MaxNum = 20;
  // The bound is inclusive, so 21 icons fly. Waits are random below 500 ms, so the icon carrying
  // the callback need not be the last to land.
  for (int32_t i = 0; i <= MaxNum; ++i) {
    int32_t wait = Random::Range(0, 500);
    float bend = Random::Range(-200.0f, 200.0f);
    Data.push_back(
        Beizer::Get(m->Vec2Start, m->Vec2End, i == MaxNum ? std::move(m->Cb) : nullptr, wait, bend, m->Img, 1, m->URL));
  }
  return MsgRstInt::One();
}

IMsgRst* BeizerMgr::OnPlayLoopBeizer(IMsg* msg) {
  auto* m = dynamic_cast<MsgCbVec2Img*>(msg);
  if (!m) {
    engine::log::Warn("PlayLoopBeizer without start and end points");
    return MsgRstInt::One();
  }
  MaxNum = 8;
  for (int32_t i = 0; i <= MaxNum; ++i) {
    // Nine icons leave one after another, at 0, 100 ... 800 ms, all with the same bend; the last
    // to leave carries the callback.
    Data.push_back(Beizer::Get(m->Vec2Start, m->Vec2End, i == MaxNum ? std::move(m->Cb) : nullptr, i * 100, 150, m->Img,
                               m->Scale, m->URL));
  }
  return MsgRstInt::One();
}

void BeizerMgr::Pulse(Beizer& flight) {
  toolkit::Image* img = flight.TargetImage();
  auto* stage = toolkit::Stage::Current();
  if (!img || !stage) return;
  // Arrivals overlap: each pulse starts from where the last one is.
  stage->Tweens().Kill(img, false, toolkit::TweenProp::Scale);
  img->TweenScale({1.8f, 1.8f}, 0.1f).SetEase(toolkit::Ease::Linear()).OnComplete([img] {
    img->TweenScale({1, 1}, 0.1f).SetEase(toolkit::Ease::Linear());
  });
  Msg::Send(MsgID::SetVibrator, 15, 170);
}

bool BeizerMgr::OnUpdate(int32_t tick) {
  if (Data.empty()) return false;
  // The frame's own duration, not the tick: flights move every frame, also between ticks.
  int32_t dt = tick;
  // Seconds become whole milliseconds with the fraction dropped: 0.0167 s gives 16.
  if (auto* player = engine::Player::Current()) dt = static_cast<int32_t>(player->DeltaTime() * 1000.0);
  // Walks backwards by index: erasing shifts only flights already handled, and flights that an
  // arrival callback appends wait for the next update without upsetting `i`.
  for (size_t i = Data.size(); i-- > 0;) {
    Beizer* flight = Data[i];
    if (!flight->OnUpdate(dt)) continue;
    // Must come before the return to the pool, because `Reset` clears the target image.
    Pulse(*flight);
    PoolsMgr::Reset(flight);
    Data.erase(Data.begin() + static_cast<std::ptrdiff_t>(i));
    Msg::PlaySound("通用-钻石获得");
  }
  return false;
}
