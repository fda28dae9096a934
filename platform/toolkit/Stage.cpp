/*
 * Owns the object tree and drives it: pointer input becomes bubbling events, Update advances time,
 * and Draw paints the root at the content scale. The pointer methods share one press: PointerDown
 * records the chain from the hit object up to the root, PointerMove tells a click from a drag or a
 * list scroll, and PointerUp delivers the outcome and clears the chain. Handlers may destroy
 * objects midway, so ObjectDestroyed nulls the raw pointers kept here rather than erasing them,
 * which keeps positions valid for a walk in progress. Disposed objects handed to Bury live on
 * until the end of an Update.
 */
#include "platform/toolkit/Stage.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/List.h"

namespace toolkit {

Stage* Stage::current_ = nullptr;

Stage::Stage(IRasterizer* rasterizer) : rasterizer_(rasterizer) {
  if (current_) engine::log::Error("toolkit: a second stage replaces the first");
  // Set before the root is made, so that code asking for Stage::Current() during its construction
  // finds this stage.
  current_ = this;
  root_ = std::make_unique<Component>(Kind::Root);
  root_->SetName("root");
  root_->SetOpaque(true);
  playing_.reserve(64);
  tickers_.reserve(64);
  graveyard_.reserve(16);
  pressChain_.reserve(32);
  Rescale();
}

Stage::~Stage() {
  // Objects report their end to the current stage; keep it current until they are gone.
  graveyard_.clear();
  root_.reset();
  // A later stage may have taken over; its claim is left alone.
  if (current_ == this) current_ = nullptr;
}

void Stage::SetDesignSize(float width, float height, ScreenMatch match) {
  // At least 1, because Rescale divides by the design size.
  designW_ = std::max(1.0f, width);
  designH_ = std::max(1.0f, height);
  match_ = match;
  Rescale();
}

void Stage::SetScreenSize(int widthPx, int heightPx) {
  screenW_ = std::max(1, widthPx);
  screenH_ = std::max(1, heightPx);
  Rescale();
}

// Picks the scale and gives the root whatever design area then covers the screen. A 1080x2400
// screen with a 720x1280 design has sx 1.5 and sy 1.875; WidthOrHeight takes 1.5, and the root
// becomes 720x1600.
void Stage::Rescale() {
  float sx = screenW_ / designW_, sy = screenH_ / designH_;
  switch (match_) {
    case ScreenMatch::Width: scale_ = sx; break;
    case ScreenMatch::Height: scale_ = sy; break;
    case ScreenMatch::WidthOrHeight: scale_ = std::min(sx, sy); break;
  }
  root_->SetSize(screenW_ / scale_, screenH_ / scale_);
  // Text fields compare this number when drawn and rasterise again if it has moved on.
  ++scaleEpoch_;
}

TweenHandle Stage::DelayedCall(float seconds, TweenCallback cb) {
  return TweenManager::HandleOf(tweens_.DelayedCall(seconds, std::move(cb)));
}

void Stage::Update(float dt) {
  // While this is set, removals only null their slot in playing_ and tickers_, so the index loops
  // below neither skip an entry nor run one twice.
  updating_ = true;
  time_ += dt;
  tweens_.Update(dt);
  // Indexing: a transition may start others (appended) or stop itself (nulled) meanwhile.
  for (size_t i = 0; i < playing_.size(); ++i) {
    if (playing_[i]) playing_[i]->Advance(dt);
  }
  for (size_t i = 0; i < tickers_.size(); ++i) {
    if (tickers_[i]) tickers_[i]->Tick(dt);
  }
  // Runs with updating_ still set: a ticker that dies here leaves a null, which the erase below
  // sweeps up.
  graveyard_.clear();
  std::erase(playing_, nullptr);
  std::erase(tickers_, nullptr);
  updating_ = false;
}

void Stage::Draw(IRenderer& renderer) {
  renderer.Begin(clearColor_);
  draw_.Begin(renderer, rasterizer_, {0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)}, scale_,
              scaleEpoch_);
  draw_.SetTime(static_cast<float>(time_));
  // The root's transform turns design units into pixels for the whole tree.
  if (root_->Visible()) root_->Draw(draw_, Affine::Scale(scale_, scale_), root_->Alpha());
  draw_.End();
  renderer.End();
  lastDrawCalls_ = draw_.DrawCalls();
}

void Stage::OnDraw() {
  if (renderer_) Draw(*renderer_);
}

void Stage::OnInput(const engine::InputQueue& input) {
  for (const auto& e : input.Events()) {
    switch (e.kind) {
      case engine::PointerEvent::Kind::Down: PointerDown(e.position); break;
      case engine::PointerEvent::Kind::Move: PointerMove(e.position); break;
      case engine::PointerEvent::Kind::Up: PointerUp(e.position); break;
    }
  }
}

Object* Stage::HitTest(Vector2 design) const {
  Object* hit = root_->HitTest(design);
  return hit ? hit : root_.get();
}

// Innermost object first, root last; callers search from the front to find the nearest match.
void Stage::BuildChain(Object* from, std::vector<Object*>& chain) const {
  chain.clear();
  for (Object* o = from; o; o = o->Parent()) chain.push_back(o);
}

namespace {

// Chains being walked right now; a destroyed object is struck out of each.
std::vector<std::vector<Object*>*>& LiveChains() {
  // A list, because a handler may set off another Bubble while one is still walking.
  static std::vector<std::vector<Object*>*> chains;
  return chains;
}

// A button counts for clicks even without a listener, since Bubble calls Clicked on it.
bool Handles(const Object* o, EventType type) {
  return o->HasListener(type) || (type == EventType::Click && o->GetKind() == Kind::Button);
}

}  // namespace

// Walks a snapshot of the ancestors taken before the first handler runs, so reparenting meanwhile
// does not change who is visited. The walk ends at the root or when a handler stops the event.
void Stage::Bubble(EventType type, Object* from, Vector2 pos, Object* dragged) {
  std::vector<Object*> chain;
  BuildChain(from, chain);
  LiveChains().push_back(&chain);
  EventContext ctx;
  ctx.type_ = type;
  ctx.initiator_ = from;
  ctx.position_ = pos;
  ctx.dragged_ = dragged;
  // Counted before any handler can strike objects out. A click on a button inside a list that has
  // a click listener gives 2.
  for (Object* o : chain) ctx.chainLength_ += Handles(o, type) ? 1 : 0;
  for (size_t i = 0; i < chain.size() && !ctx.stopped_; ++i) {
    Object* o = chain[i];
    // Null means destroyed by an earlier handler; a disposed object still exists but gets no more
    // events.
    if (!o || o->IsDisposed()) continue;
    if (type == EventType::Click) {
      if (o->GetKind() == Kind::Button) static_cast<Button*>(o)->Clicked();
    }
    o->Dispatch(ctx);
    // At a list, chain[i - 1] is the child the click came up through, and the parent test confirms
    // it is still a direct child. A click on the list's bare area has i == 0 and names no item.
    // The dispatch above may have nulled either slot, hence the null tests.
    if (type == EventType::Click && i > 0 && chain[i] && chain[i - 1] && chain[i]->GetKind() == Kind::List &&
        chain[i - 1]->Parent() == chain[i] && !ctx.stopped_) {
      static_cast<List*>(chain[i])->ItemClicked(chain[i - 1]);
    }
  }
  std::erase(LiveChains(), &chain);
}

void Stage::PointerDown(Vector2 screenPx) {
  // A second press without a release ends the first one, so its objects get their OnPress(false).
  if (pressing_) PointerUp(screenPx);
  Vector2 pos = ScreenToDesign(screenPx);
  Object* hit = HitTest(pos);
  BuildChain(hit, pressChain_);
  pressing_ = true;
  clickCancelled_ = false;
  downPos_ = lastPos_ = pos;
  dragging_ = nullptr;
  scrolling_ = nullptr;
  for (Object* o : pressChain_) o->OnPress(true);
  Bubble(EventType::TouchBegin, hit, pos);
}

void Stage::PointerMove(Vector2 screenPx) {
  if (!pressing_) return;
  Vector2 pos = ScreenToDesign(screenPx);
  Vector2 delta = pos - lastPos_;
  lastPos_ = pos;
  // Measured from the press point, so a slow drag made of tiny moves still counts. At a scale of
  // 1.5 the 12 units are 18 pixels. Once crossed, the click stays cancelled even if the finger
  // returns.
  if (!clickCancelled_ && Vector2::Distance(pos, downPos_) > kClickThreshold) {
    clickCancelled_ = true;
    for (Object* o : pressChain_) {
      if (o) o->OnPress(false);
    }
    // The nearest candidate wins: a draggable item inside a scrollable list is dragged, while a
    // scrollable list inside a draggable panel scrolls.
    for (Object* o : pressChain_) {
      if (!o || o->IsDisposed()) continue;
      if (o->Draggable() && o->Parent()) {
        dragging_ = o;
        // Keeps the grip point under the finger. Pressed at x 110 on an object at 100, the offset
        // is 10, so a finger at 125 puts the object at 115.
        dragOffset_ = o->Parent()->GlobalToLocal(downPos_) - o->XY();
        break;
      }
      if (o->GetKind() == Kind::List && static_cast<List*>(o)->Scrollable()) {
        scrolling_ = static_cast<List*>(o);
        break;
      }
    }
    if (dragging_) SendDrag(EventType::DragStart, *dragging_, pos);
  }
  // Checked again because a DragStart handler may have destroyed the object or taken it out of its
  // parent.
  if (dragging_ && dragging_->Parent()) {
    dragging_->SetXY(dragging_->Parent()->GlobalToLocal(pos) - dragOffset_);
    SendDrag(EventType::DragMove, *dragging_, pos);
  } else if (scrolling_) {
    scrolling_->ScrollBy({-delta.x, -delta.y});
  }
  if (Object* first = FirstPressed()) Bubble(EventType::TouchMove, first, pos);
}

void Stage::PointerUp(Vector2 screenPx) {
  if (!pressing_) return;
  Vector2 pos = ScreenToDesign(screenPx);
  // Cleared before any handler runs, so a nested PointerUp returns at once.
  pressing_ = false;
  for (Object* o : pressChain_) {
    if (o) o->OnPress(false);
  }
  if (Object* first = FirstPressed()) Bubble(EventType::TouchEnd, first, pos);
  if (dragging_) {
    Object* dragged = dragging_;
    dragging_ = nullptr;
    SendDrag(EventType::DragEnd, *dragged, pos);
    // The drop goes to what lies under the finger, not to the dragged object itself.
    bool wasTouchable = dragged->Touchable();
    dragged->SetTouchable(false);
    Object* target = HitTest(pos);
    dragged->SetTouchable(wasTouchable);
    Bubble(EventType::Drop, target, pos, dragged);
  } else if (!clickCancelled_) {
    Object* upHit = HitTest(pos);
    Object* clickTarget = nullptr;
    // The click goes to the innermost pressed object that also contains the release point.
    // Pressing a button's icon and releasing on its label therefore still clicks the button.
    for (Object* o : pressChain_) {
      if (o && (o == upHit || o->IsAncestorOf(upHit))) {
        clickTarget = o;
        break;
      }
    }
    if (clickTarget) Bubble(EventType::Click, clickTarget, pos);
  }
  pressChain_.clear();
  scrolling_ = nullptr;
}

Object* Stage::FirstPressed() const {
  auto it = std::find_if(pressChain_.begin(), pressChain_.end(), [](Object* o) { return o != nullptr; });
  return it == pressChain_.end() ? nullptr : *it;
}

void Stage::SendDrag(EventType type, Object& dragged, Vector2 pos) {
  EventContext ctx;
  ctx.type_ = type;
  ctx.initiator_ = &dragged;
  ctx.position_ = pos;
  ctx.chainLength_ = 1;
  dragged.Dispatch(ctx);
}

// Skips the press and the hit test, so a covered or untouchable object can be clicked too; the
// event reports the centre of its rectangle.
void Stage::Click(Object* object) {
  if (!object || object->IsDisposed()) return;
  Rect r = object->GlobalRect();
  Bubble(EventType::Click, object, {r.x + r.w / 2, r.y + r.h / 2});
}

void Stage::WalkTree(const std::function<void(const TreeEntry&)>& visit, const Object* from) const {
  const Object* start = from ? from : root_.get();
  // Folds in the ancestors of the start object, so a walk from a subtree reports the same flags as
  // one from the root. Depth still counts from the start object.
  bool parentVisible = true, parentTouchable = true;
  for (const Object* p = start->Parent(); p; p = p->Parent()) {
    parentVisible = parentVisible && p->Visible();
    parentTouchable = parentTouchable && p->Touchable();
  }
  std::function<void(const Object*, int, bool, bool)> walk = [&](const Object* o, int depth, bool vis, bool touch) {
    bool v = vis && o->Visible();
    bool t = touch && o->Touchable();
    visit({o, depth, o->GlobalRect(), v, t});
    if (auto* c = dynamic_cast<const Component*>(o)) {
      for (const auto& child : c->Children()) walk(child.get(), depth + 1, v, t);
    }
  };
  walk(start, 0, parentVisible, parentTouchable);
}

std::string Stage::DumpTree(const Object* from) const {
  std::string out;
  WalkTree(
      [&out](const TreeEntry& e) {
        char line[256];
        // "%*s" with an empty string pads two spaces per level; an unnamed object prints as "-".
        std::snprintf(line, sizeof line, "%*s%s %s %.0f %.0f %.0f %.0f %s %s\n", e.depth * 2, "",
                      e.object->Name().empty() ? "-" : e.object->Name().c_str(),
                      std::string(e.object->KindName()).c_str(), e.globalRect.x, e.globalRect.y, e.globalRect.w,
                      e.globalRect.h, e.visible ? "visible" : "hidden", e.touchable ? "touchable" : "untouchable");
        out += line;
      },
      from);
  return out;
}

Object* Stage::FindByPath(std::string_view path) const { return root_->Find(path); }

void Stage::PlaySound(std::string_view path, float volume) {
  auto* player = engine::Player::Current();
  if (!player || path.empty()) return;
  const engine::AudioClip* clip = player->Res().LoadClip(path);
  if (!clip) {
    engine::log::Warn("toolkit: sound '{}' not found", path);
    return;
  }
  player->Audio().PlayClip(*clip, volume);
}

// Takes ownership and delays destruction, so a handler can dispose of the very object whose method
// is running.
void Stage::Bury(std::unique_ptr<Object> object) {
  if (object) graveyard_.push_back(std::move(object));
}

void Stage::ObjectDestroyed(Object* object) {
  // ~Object has left the tickers already.
  tweens_.Kill(object);
  // std::replace deduces one type from both values, so a bare nullptr would not compile.
  Object* const none = nullptr;
  std::replace(pressChain_.begin(), pressChain_.end(), object, none);
  for (auto* chain : LiveChains()) std::replace(chain->begin(), chain->end(), object, none);
  if (dragging_ == object) dragging_ = nullptr;
  if (scrolling_ == object) scrolling_ = nullptr;
}

void Stage::AddPlaying(Transition* t) {
  // Held once, so a restarted transition does not advance twice a frame. One added during the
  // transition loop of Update is reached by that same loop.
  if (std::find(playing_.begin(), playing_.end(), t) == playing_.end()) playing_.push_back(t);
}

void Stage::RemovePlaying(Transition* t) {
  for (auto& p : playing_) {
    if (p == t) p = nullptr;
  }
  if (!updating_) std::erase(playing_, nullptr);
}

void Stage::AddTicker(Object* o) {
  if (std::find(tickers_.begin(), tickers_.end(), o) == tickers_.end()) tickers_.push_back(o);
}

void Stage::RemoveTicker(Object* o) {
  for (auto& p : tickers_) {
    if (p == o) p = nullptr;
  }
  // Outside Update no loop is indexing the list, so the slot can go at once.
  if (!updating_) std::erase(tickers_, nullptr);
}

}  // namespace toolkit
