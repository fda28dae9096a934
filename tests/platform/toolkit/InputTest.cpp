// Touches: hit testing, bubbling to the root, click against drag, drag and drop, blockers.
#include <gtest/gtest.h>

#include "platform/toolkit/Button.h"
#include "platform/toolkit/List.h"
#include "tests/platform/toolkit/ToolkitWorld.h"

namespace {

using toolkit::EventContext;
using toolkit::EventType;

// The boxes span 0 to 100 and 50 to 150 on both axes, so (75, 75) lies in both and the child added
// last wins. An untouchable or invisible object does not swallow the point: the search goes on to
// what lies beneath it.
TEST(Input, HitTestFindsTheTopTouchableObject) {
  ToolkitWorld w;
  auto* under = w.AddBox(0, 0, 100, 100);
  auto* over = w.AddBox(50, 50, 100, 100);
  EXPECT_EQ(w.stage->HitTest({75, 75}), over);
  EXPECT_EQ(w.stage->HitTest({25, 25}), under);
  over->SetTouchable(false);
  EXPECT_EQ(w.stage->HitTest({75, 75}), under);
  over->SetTouchable(true);
  over->SetVisible(false);
  EXPECT_EQ(w.stage->HitTest({75, 75}), under);
  // A component that is not opaque lets touches through its empty area, but not through its children.
  over->SetVisible(true);
  over->SetOpaque(false);
  // In over's own space inner starts at (40, 40), so on the stage it covers 90 to 100. (95, 95)
  // hits it, while (75, 75) meets just the empty area of over and falls through to under.
  auto* inner = w.AddBox(40, 40, 10, 10, over);
  EXPECT_EQ(w.stage->HitTest({75, 75}), under);
  EXPECT_EQ(w.stage->HitTest({95, 95}), inner);
  // A rotated object is hit in its own shape, not in its bounds.
  auto* turned = w.AddBox(400, 400, 200, 20);
  // With two arguments the pivot changes the turning centre and leaves XY as the corner. The
  // centre is (500, 410), so after 90 degrees the box covers x 490 to 510 and y 310 to 510. (500,
  // 480) is now inside; (560, 410), inside before the turn, falls to the root.
  turned->SetPivot(0.5f, 0.5f);
  turned->SetRotation(90);
  EXPECT_EQ(w.stage->HitTest({500, 480}), turned);
  EXPECT_EQ(w.stage->HitTest({560, 410}), &w.Root());
}

TEST(Input, EventsBubbleToTheRootAndCanBeStopped) {
  ToolkitWorld w;
  auto* window = w.AddBox(0, 0, 720, 1280);
  auto* button = w.AddBox(100, 100, 200, 80, window);
  std::vector<std::string> seen;
  int chain = 0;
  button->OnClick([&](EventContext& c) {
    seen.push_back("button");
    // The length counts the objects the event will pass, the initiator included: button, window
    // and root make 3. A tap on the bare window later gives 2.
    chain = c.BubbleChainLength();
    EXPECT_EQ(c.Initiator(), button);
  });
  window->OnClick([&](EventContext& c) { seen.push_back("window"); });
  w.Root().OnClick([&](EventContext& c) {
    seen.push_back("root");
    EXPECT_EQ(c.Sender(), &w.Root());
  });
  w.Tap({150, 150});
  EXPECT_EQ(seen, (std::vector<std::string>{"button", "window", "root"}));
  EXPECT_EQ(chain, 3);

  seen.clear();
  window->Off(EventType::Click);
  window->OnClick([&](EventContext& c) { chain = c.BubbleChainLength(); });
  w.Tap({500, 900});  // blank area: the window and the root handle it
  EXPECT_EQ(chain, 2);

  seen.clear();
  button->Off(EventType::Click);
  // The window's new handler no longer writes to seen, so the missing "root" is what shows that
  // the event was stopped.
  button->OnClick([&](EventContext& c) {
    seen.push_back("button");
    c.StopPropagation();
  });
  w.Tap({150, 150});
  EXPECT_EQ(seen, std::vector<std::string>{"button"});

  // Touch begin, move and end reach the pressed chain even when the finger leaves it.
  std::vector<std::string> touches;
  window->On(EventType::TouchBegin, [&](EventContext&) { touches.push_back("begin"); });
  window->On(EventType::TouchMove, [&](EventContext&) { touches.push_back("move"); });
  window->On(EventType::TouchEnd, [&](EventContext& c) { touches.push_back("end"); });
  w.stage->PointerDown({150, 150});
  // This point lies outside the 720 x 1280 window, so a new hit test could not find it. Move and
  // end arrive because the chain is fixed at the press.
  w.stage->PointerMove({800, 1300});
  w.stage->PointerUp({800, 1300});
  EXPECT_EQ(touches, (std::vector<std::string>{"begin", "move", "end"}));
}

TEST(Input, ClickOrDrag) {
  ToolkitWorld w;
  auto* box = w.AddBox(100, 100, 200, 200);
  int clicks = 0;
  box->OnClick([&](EventContext&) { ++clicks; });
  struct Case {
    engine::Vector2 down, move, up;
    int clicks;
  };
  // Row two ends at (200, 150), still inside the box, so it is the distance that cancels the
  // click. Row three reports no movement before the release, so there the release point decides.
  // Row four ends where it began, so the drag state has to outlast the return.
  const Case cases[] = {
      {{150, 150}, {155, 153}, {155, 153}, 1},  // a small wobble is still a click
      {{150, 150}, {200, 150}, {200, 150}, 0},  // moved beyond the threshold: no click
      {{150, 150}, {150, 150}, {500, 500}, 0},  // released outside the pressed object
      {{150, 150}, {120, 150}, {150, 150}, 0},  // came back, but it was a drag
  };
  // The rows share one stage and one box, so a gesture must leave no pressed or dragged state
  // behind for the next row. The counter is reset for the same reason.
  for (const auto& c : cases) {
    clicks = 0;
    w.stage->PointerDown(c.down);
    w.stage->PointerMove(c.move);
    w.stage->PointerUp(c.up);
    EXPECT_EQ(clicks, c.clicks) << c.up.x;
  }
}

TEST(Input, DragAndDrop) {
  ToolkitWorld w;
  auto* target = w.AddBox(400, 400, 200, 200);
  auto* piece = w.AddBox(100, 100, 50, 50);
  piece->SetDraggable(true);
  std::vector<std::string> events;
  piece->On(EventType::DragStart, [&](EventContext&) { events.push_back("start"); });
  piece->On(EventType::DragEnd, [&](EventContext&) { events.push_back("end"); });
  toolkit::Object* dropped = nullptr;
  // The piece was added after the target and follows the finger, so at the release it covers the
  // same point. The drop search has to look past the dragged object to reach the target.
  target->On(EventType::Drop, [&](EventContext& c) { dropped = c.Dragged(); });
  w.stage->PointerDown({110, 110});
  w.stage->PointerMove({200, 200});
  EXPECT_EQ(w.stage->Dragging(), piece);
  // The press at (110, 110) is 10 units inside the piece on both axes; with the finger at (200,
  // 200) its corner is therefore at (190, 190).
  EXPECT_EQ(piece->XY(), (engine::Vector2{190, 190})) << "the piece keeps its offset to the finger";
  w.stage->PointerMove({450, 450});
  w.stage->PointerUp({450, 450});
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(dropped, piece);
  EXPECT_EQ(w.stage->Dragging(), nullptr);
}

TEST(Input, BlockerAbsorbsUntilItLetsTouchesPass) {
  ToolkitWorld w;
  auto* main = w.ShowSample();
  ASSERT_NE(main, nullptr);
  auto* play = main->Get<toolkit::Button>("_PlayBtn");
  int clicks = 0;
  play->OnClick([&](EventContext&) { ++clicks; });
  // (150, 50) is the middle of the 300 x 100 button. It is turned into a stage point once, so both
  // taps below hit the same place and the blocker's touchable flag is the one difference between
  // them.
  auto tapPoint = play->LocalToGlobal({150, 50});
  auto blocker = toolkit::Package::CreateObject("Sample", "Occlude");
  ASSERT_NE(blocker, nullptr);
  // Added last, the blocker lies above the button and takes the first tap.
  auto* occlude = main->AddChild(std::move(blocker));
  w.Tap(tapPoint);
  EXPECT_EQ(clicks, 0);
  occlude->SetTouchable(false);
  w.Tap(tapPoint);
  EXPECT_EQ(clicks, 1);
}

TEST(Input, WindowDisposedFromItsOwnButton) {
  ToolkitWorld w;
  auto* window = w.AddBox(0, 0, 720, 1280);
  auto* close = w.AddBox(10, 10, 100, 100, window);
  int rootClicks = 0;
  w.Root().OnClick([&](EventContext&) { ++rootClicks; });
  // Dispose runs while the click is still bubbling from the window's own child. The window leaves
  // the root at once, but its memory has to last until a later frame because the event still has
  // the rest of its chain to visit.
  close->OnClick([&](EventContext&) { window->Dispose(); });
  // This tween lasts a second and two frames are only 0.033 s, so an active count of 0 at the end
  // means it was dropped with its target and did not run out.
  close->TweenMove({50, 50}, 1);
  w.Tap({20, 20});
  EXPECT_TRUE(window->IsDisposed());
  EXPECT_EQ(w.Root().NumChildren(), 0);
  EXPECT_EQ(rootClicks, 1) << "the root still hears the click";
  w.Frames(2);  // the window is destroyed here; its tween must not touch it
  EXPECT_EQ(w.stage->Tweens().ActiveCount(), 0u);
}

TEST(Input, ListItemsAndScrolling) {
  ToolkitWorld w;
  ASSERT_TRUE(toolkit::Package::Load("Sample"));
  auto list = std::make_unique<toolkit::List>();
  list->SetSize(200, 120);
  list->SetItemUrl("ui://Sample/Item");
  list->SetLayout(toolkit::ListLayout::Column, 1, 4);
  list->SetScrollable(true);
  std::vector<int> rendered;
  list->SetItemRenderer([&](int i, toolkit::Object* item) {
    rendered.push_back(i);
    item->SetText(std::to_string(i));
  });
  auto* l = w.Root().Add(std::move(list));
  l->SetNumItems(6);
  EXPECT_EQ(rendered.size(), 6u);
  // Six items of 56 with five gaps of 4 make 356. The second item therefore spans 60 to 116, which
  // is where the tap at y 70 lands.
  EXPECT_FLOAT_EQ(l->ContentSize().y, 6 * 56 + 5 * 4);
  int clicked = -1;
  l->OnClickItem([&](int i, toolkit::Object*) { clicked = i; });
  w.Tap({100, 70});  // the second item
  EXPECT_EQ(clicked, 1);
  // A drag scrolls (within bounds) and is no click.
  clicked = -1;
  w.stage->PointerDown({100, 100});
  // These 40 units are enough to turn the press into a drag. The next move asks for 460 more, far
  // beyond the scroll limit of 356 - 120 = 236, so the position is held there.
  w.stage->PointerMove({100, 60});
  w.stage->PointerMove({100, -400});
  w.stage->PointerUp({100, -400});
  EXPECT_EQ(clicked, -1);
  EXPECT_FLOAT_EQ(l->ScrollPos().y, l->ContentSize().y - 120);
  EXPECT_EQ(w.stage->HitTest({100, 200}), &w.Root()) << "items scrolled out of the list are clipped";
  // Two items need 2 x 56 + 4 = 116, less than the 120 of the view, so the scroll limit becomes 0
  // and the old position of 236 must be pulled back.
  l->SetNumItems(2);
  EXPECT_FLOAT_EQ(l->ScrollPos().y, 0) << "fewer items scroll back into range";
  EXPECT_EQ(l->NumItems(), 2);
}

TEST(Input, FingerFromThePlayerReachesTheStage) {
  ToolkitWorld w;
  w.player.SetFrameListener(w.stage.get());
  auto* box = w.AddBox(100, 100, 100, 100);
  int clicks = 0;
  box->OnClick([&](EventContext&) { ++clicks; });
  // A step follows the press and another the release, so the two reach the stage through the
  // player's frame and not by a direct call.
  w.player.FingerDown({150, 150});
  w.player.Step();
  w.player.FingerUp({150, 150});
  w.player.Step();
  EXPECT_EQ(clicks, 1);
  // The world's destructor resets the stage while the player is still alive, so the player's
  // pointer to it is cleared first.
  w.player.SetFrameListener(nullptr);
}

}  // namespace
