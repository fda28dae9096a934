/*
 * Drives the message bus end to end. A send takes a payload from a pool, runs the handlers bound
 * to its identifier and returns a result that stays readable until the centre's next update.
 * Payloads go back to their pools when their send ends, results only at that update, which the
 * tests trigger by calling OnUpdate themselves. Many checks count idle pooled objects, so the
 * fixture destroys the singletons after each test to let the counts start from zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/bus/Msg.h"
#include "framework/core/Singletons.h"
#include "tests/support/LogCapture.h"

namespace {

// A handler object answering a fixed integer for the identifiers it binds, recording what it saw.
class Answering final : public MessagerBase {
 public:
  explicit Answering(int answer) : answer_(answer) {}
  // The handler captures this, so the object must stay at the same address once it is bound.
  void On(MsgID id) {
    Bind(id, [this](IMsg* m) -> IMsgRst* {
      seen.push_back(m->ID());
      return MsgRstInt::Get(answer_);
    });
  }
  std::vector<MsgID> seen;

 private:
  int answer_;
};

class BusTest : public ::testing::Test {
 protected:
  // The centre is released while the pools still exist, because results waiting in its RecycleData
  // came from them.
  void TearDown() override {
    centre.reset();
    Singletons::DestroyAll();
  }
  // Counts the objects waiting for reuse. A kind that was never requested may have no pool yet,
  // and that reads as 0.
  size_t Idle(PoolType type) {
    PoolBase* p = PoolsMgr::inst().Find(type);
    return p ? p->queue.size() : 0;
  }
  // Constructing the centre is enough for the static Msg::Send to reach it; no test passes it
  // along.
  std::unique_ptr<MessageCenter> centre = std::make_unique<MessageCenter>();
};

// The fixed points catch a shift in the numbering: an identifier slipped in before OpenMain would
// turn its 32 into 33.
TEST(MsgIDs, NumberedInTheirFixedOrder) {
  EXPECT_EQ(static_cast<int>(MsgID::CompleteTask), 1);
  EXPECT_EQ(static_cast<int>(MsgID::OpenMain), 32);
  EXPECT_EQ(static_cast<int>(MsgID::InitMgrCtrl), 74);
  EXPECT_EQ(static_cast<int>(MsgID::GetTableStatus), 80);
  EXPECT_EQ(static_cast<int>(MsgID::OpenWaterSort), 81);
  EXPECT_EQ(static_cast<int>(MsgID::LaunchMaxBox), 103);
  EXPECT_EQ(static_cast<int>(MsgID::LaunchCombNum), 138);
  EXPECT_EQ(static_cast<int>(MsgID::StartDrop2048), 165);
  EXPECT_EQ(static_cast<int>(MsgID::SuduExitGuide), 206);
  EXPECT_EQ(static_cast<int>(MsgID::RefashMainMoreGame), 237);
  // Numbering starts at 1, so the loop includes kMsgIDCount itself. Two identifiers sharing a name
  // would fail here, since the name can lead back to only one of them.
  for (int i = 1; i <= kMsgIDCount; ++i) {
    auto id = static_cast<MsgID>(i);
    ASSERT_EQ(MsgIDFromName(MsgIDName(id)), id) << i;
  }
  EXPECT_FALSE(MsgIDFromName("NoSuchMessage").has_value());
  // 238 is one past RefashMainMoreGame at 237; a number outside the list gets an empty name.
  EXPECT_EQ(MsgIDName(static_cast<MsgID>(238)), "");
}

TEST_F(BusTest, EveryHandlerRunsInRegistrationOrderAndTheLastResultWins) {
  Answering first(1), second(2);
  first.On(MsgID::OpenMain);
  second.On(MsgID::OpenMain);
  IMsgRst* r = Msg::Send(MsgID::OpenMain);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->I(), 2);
  EXPECT_EQ(first.seen.size(), 1u);
  EXPECT_EQ(second.seen.size(), 1u);
  // The earlier result is recycled with the winner at the next tick.
  EXPECT_EQ(centre->RecycleData.size(), 2u);
  // Zero elapsed time still recycles, so the release depends on the tick and not on time passing.
  centre->OnUpdate(0);
  EXPECT_EQ(Idle(PoolType::MsgRstInt), 2u);
}

TEST_F(BusTest, UnboundIdentifierAnswersNothingAndRecyclesThePayload) {
  Answering other(1);
  other.On(MsgID::OpenMain);
  LogCapture log;
  EXPECT_EQ(Msg::Send(MsgID::OpenFreeGift), nullptr);
  EXPECT_EQ(Msg::Send(MsgID::OpenFreeGift, 5), nullptr);
  EXPECT_TRUE(other.seen.empty());
  // The two sends used different payload kinds, one without a value and one carrying 5, so each
  // pool got one object back.
  EXPECT_EQ(Idle(PoolType::MsgNil), 1u);
  EXPECT_EQ(Idle(PoolType::MsgInt), 1u);
  // A missing handler shows in the log, once per identifier and run.
  Msg::Send(MsgID::OpenDiceWnd);
  EXPECT_EQ(log.CountContaining("message OpenFreeGift was sent and nobody handles it"), 1);
  EXPECT_EQ(log.CountContaining("message OpenDiceWnd was sent and nobody handles it"), 1);
  EXPECT_EQ(log.CountContaining("message OpenMain"), 0);
  EXPECT_TRUE(MessageCenter::Handled(MsgID::OpenMain));
  EXPECT_FALSE(MessageCenter::Handled(MsgID::OpenFreeGift));
}

// The rule holds per object. Two objects binding one identifier both run, but a second bind on the
// same object is dropped, so the answer is 10 and not 20.
TEST_F(BusTest, SecondBindOfOneIdentifierKeepsTheFirst) {
  MessagerBase obj;
  obj.Bind(MsgID::GetCoin, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(10); });
  obj.Bind(MsgID::GetCoin, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(20); });
  EXPECT_EQ(Msg::Send(MsgID::GetCoin)->I(), 10);
}

TEST_F(BusTest, NestedSendIsDispatchedCompletelyAndBothPayloadsReturn) {
  MessagerBase inner, outer;
  inner.Bind(MsgID::GetCoin, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(42); });
  int seenInside = -1;
  bool innerPayloadBackBeforeOuterEnds = false;
  outer.Bind(MsgID::OpenShop, [&](IMsg*) -> IMsgRst* {
    seenInside = Msg::Send(MsgID::GetCoin)->I();
    // The outer payload is still in use here, so the single idle MsgNil must be the one of the
    // nested send.
    innerPayloadBackBeforeOuterEnds = Idle(PoolType::MsgNil) == 1;
    return MsgRstInt::One();
  });
  Msg::Send(MsgID::OpenShop);
  EXPECT_EQ(seenInside, 42);
  EXPECT_TRUE(innerPayloadBackBeforeOuterEnds);
  // Both payloads were in use at once, so the pool had to create two, and both are back now.
  EXPECT_EQ(Idle(PoolType::MsgNil), 2u);
}

TEST_F(BusTest, ObjectRegisteredDuringADispatchIsVisitedInIt) {
  // Declared outside the handler that fills it, so the new object outlives that handler and can be
  // visited later in the same walk.
  std::unique_ptr<Answering> late;
  MessagerBase early;
  early.Bind(MsgID::OpenMain, [&](IMsg*) -> IMsgRst* {
    late = std::make_unique<Answering>(9);
    late->On(MsgID::OpenMain);
    // A null answer does not end the walk, and it leaves the late object as the only possible
    // source of the 9.
    return nullptr;
  });
  IMsgRst* r = Msg::Send(MsgID::OpenMain);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->I(), 9);
}

TEST_F(BusTest, ResultsStayValidUntilTheNextTickThenGoBackCleared) {
  MessagerBase obj;
  int n = 0;
  obj.Bind(MsgID::GetCoin, [&](IMsg*) -> IMsgRst* { return MsgRstInt::Get(++n * 100); });
  IMsgRst* a = Msg::Send(MsgID::GetCoin);
  IMsgRst* b = Msg::Send(MsgID::GetCoin);
  // Two sends within one tick need separate result objects; sharing one would turn the first
  // answer from 100 into 200.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->I(), 100);
  EXPECT_EQ(b->I(), 200);
  centre->OnUpdate(16);
  // The pointers can still be read after the tick because the pool keeps the objects, but their
  // values are gone.
  EXPECT_TRUE(a->Reseted);
  EXPECT_TRUE(b->Reseted);
  EXPECT_EQ(static_cast<MsgRstInt*>(a)->Result, 0);
  EXPECT_EQ(Idle(PoolType::MsgRstInt), 2u);
}

TEST_F(BusTest, WithoutNeedOfAValueTheSenderGetsZero) {
  MessagerBase obj;
  obj.Bind(MsgID::GetCoin, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(7); });
  // With false as the second argument the handler still runs, but its 7 is replaced by a zero
  // result. Both are MsgRstInt, which makes two idle objects after the tick.
  IMsgRst* r = MessageCenter::SendMessage(MsgNil::Get(MsgID::GetCoin), false);
  EXPECT_EQ(r->I(), 0);
  centre->OnUpdate(0);
  EXPECT_EQ(Idle(PoolType::MsgRstInt), 2u);  // the handler's own result is recycled too
}

// Each overload of the facade carries its values in the payload kind it names.
TEST_F(BusTest, FacadeOverloadsPickTheirPayloadKinds) {
  MessagerBase obj;
  std::string seen;
  obj.Bind(MsgID::UmengLog, [&](IMsg* m) -> IMsgRst* {
    seen = std::string(PoolTypeName(m->GetPoolType()));
    return nullptr;
  });
  // Each call is wrapped in a function so that it is sent inside the loop below and not while the
  // table is built.
  struct Case {
    std::function<void()> send;
    const char* kind;
  } cases[] = {
      {[] { Msg::Send(MsgID::UmengLog); }, "MsgNil"},
      {[] { Msg::Send(MsgID::UmengLog, 1); }, "MsgInt"},
      {[] { Msg::Send(MsgID::UmengLog, 1, 2); }, "MsgInt2"},
      {[] { Msg::Send(MsgID::UmengLog, 1, 2, [] {}); }, "MsgInt2Cb"},
      {[] { Msg::Send(MsgID::UmengLog, 1, 2, 3); }, "MsgInt3"},
      {[] { Msg::Send(MsgID::UmengLog, 1, 2, 3, 4); }, "MsgInt4"},
      {[] { Msg::Send(MsgID::UmengLog, "a"); }, "MsgString"},
      {[] { Msg::Send(MsgID::UmengLog, "a", "b"); }, "MsgString2"},
      {[] { Msg::Send(MsgID::UmengLog, "a", int64_t{5}); }, "MsgStringLong"},
      {[] { Msg::Send(MsgID::UmengLog, std::string_view("a"), 2, [] {}); }, "MsgStringCb"},
      {[] { Msg::Send(MsgID::UmengLog, Vector2{1, 2}); }, "MsgVec"},
      {[] { Msg::Send(MsgID::UmengLog, 1, 2, Vector2{1, 2}); }, "MsgInt2Vec2"},
      {[] { Msg::Send(MsgID::UmengLog, Vector2{1, 2}, true); }, "MsgVec2B"},
      {[] { Msg::Send(MsgID::UmengLog, BigData(4)); }, "MsgBigData"},
      {[] { Msg::Send(MsgID::UmengLog, static_cast<TaskData*>(nullptr)); }, "MsgTaskData"},
      {[] { Msg::Send(MsgID::UmengLog, TaskType::CompleteLv, 1, true); }, "MsgTaskType"},
      {[] { Msg::Send(MsgID::UmengLog, TaskType::Max_MixScore, BigData(8)); }, "MsgTaskTypeBig"},
      {[] { Msg::Send(MsgID::UmengLog, static_cast<ElsGroupUI*>(nullptr)); }, "Msg1010GroupUI"},
      {[] { Msg::Send(MsgID::UmengLog, [](bool) {}); }, "MsgCallBackBool"},
      {[] { Msg::Send(MsgID::UmengLog, [](bool) {}, "d"); }, "MsgCallBackBoolStr"},
      {[] { Msg::Send(MsgID::UmengLog, Vector2{}, Vector2{}, [] {}, nullptr, 1.0f, "u"); }, "MsgCbVec2Img"},
  };
  for (const auto& c : cases) {
    // Clearing first keeps a send that never reaches the handler from passing on the kind left by
    // the row before.
    seen.clear();
    c.send();
    EXPECT_EQ(seen, c.kind);
  }
}

TEST_F(BusTest, PayloadsCarryTheirValuesAndComeBackCleared) {
  MessagerBase obj;
  std::string got;
  obj.Bind(MsgID::UmengLog, [&](IMsg* m) -> IMsgRst* {
    // The cast is unchecked, so this handler fits only while UmengLog is sent with two strings, as
    // it is in this test.
    auto* s = static_cast<MsgString2*>(m);
    got = s->Value1 + "/" + s->Value2;
    return nullptr;
  });
  obj.Bind(MsgID::CompleteTask, [&](IMsg* m) -> IMsgRst* {
    auto* t = static_cast<MsgTaskType*>(m);
    got = std::to_string(static_cast<int>(t->Value)) + ":" + std::to_string(t->Value2) + ":" + (t->IsAdd ? "add" : "set");
    return nullptr;
  });
  Msg::UmengLog("Enter_Game", "倒水");
  EXPECT_EQ(got, "Enter_Game/倒水");
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_PlayGame, 1, true);
  EXPECT_EQ(got, "4:1:add");
  auto* reused = MsgString2::Get(MsgID::UmengLog, "", "");
  EXPECT_TRUE(reused->Value1.empty());
  // This payload was taken but never sent, so no dispatch returns it and it goes back by hand.
  PoolsMgr::Reset(reused);
}

TEST_F(BusTest, ShortcutsThatReadAViewAreSafeWithoutHandlers) {
  LogCapture log;
  // With no handler bound the send answers null, so the shortcuts have to supply false and 0
  // themselves.
  EXPECT_FALSE(Msg::HasVideo());
  EXPECT_FALSE(Msg::HasIntersVideo());
  EXPECT_EQ(Msg::GetCoins(), 0);
  EXPECT_TRUE(log.Contains("GetCoin has no handler yet"));

  MessagerBase shop;
  shop.Bind(MsgID::GetCoin, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(350); });
  shop.Bind(MsgID::HasVideo, [](IMsg*) -> IMsgRst* { return MsgRstBool::Get(true); });
  EXPECT_EQ(Msg::GetCoins(), 350);
  EXPECT_TRUE(Msg::HasVideo());
}

// An ad request nobody can show still ends: its callback runs once, with false; with an ad
// layer the layer's answer arrives instead.
TEST_F(BusTest, AdRequestsWithoutAnAdLayerCallBackOnceWithFalse) {
  std::vector<bool> answers;
  Msg::ShowVideo([&](bool ok) { answers.push_back(ok); });
  Msg::ShowInterstitial([&](bool ok) { answers.push_back(ok); });
  Msg::ShowIntersVideo([&](bool ok) { answers.push_back(ok); });
  // No update runs in between, so the refusals arrive during the requests themselves and in
  // request order.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));

  MessagerBase ads;
  ads.Bind(MsgID::ShowVideo, [](IMsg* m) -> IMsgRst* {
    if (auto* cb = dynamic_cast<MsgCallBackBool*>(m); cb && cb->Cb) cb->Cb(true);
    return nullptr;
  });
  answers.clear();
  Msg::ShowVideo([&](bool ok) { answers.push_back(ok); });
  // The handler returns null, just as an unhandled send does, yet no false follows the true. A
  // null answer must not be taken for a missing ad layer.
  EXPECT_EQ(answers, (std::vector<bool>{true}));
}

// Uses no fixture, so no centre exists. The payload must still return to its pool, and the
// singletons are destroyed by hand at the end.
TEST(BusWithoutCentre, SendingRecyclesThePayloadAndAnswersNothing) {
  LogCapture log;
  EXPECT_EQ(Msg::Send(MsgID::OpenMain), nullptr);
  EXPECT_TRUE(log.Contains("sent without a message centre"));
  EXPECT_EQ(PoolsMgr::inst().Find(PoolType::MsgNil)->queue.size(), 1u);
  Singletons::DestroyAll();
}

}  // namespace
