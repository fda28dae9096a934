// Cost of one send through the message centre with a handler and a pooled result.
#include <benchmark/benchmark.h>

#include "framework/bus/Msg.h"
#include "framework/core/Singletons.h"

namespace {

struct Fixture {
  Fixture() {
    // Thirty-odd handler objects, as once the main managers exist; one binds the message.
    for (int i = 0; i < 33; ++i) others.push_back(std::make_unique<MessagerBase>());
    for (int i = 0; i < 33; ++i) others[static_cast<size_t>(i)]->Bind(static_cast<MsgID>(i + 100), [](IMsg*) -> IMsgRst* { return nullptr; });
    target.Bind(MsgID::GetPrice, [](IMsg* m) -> IMsgRst* { return MsgRstInt::Get(static_cast<MsgInt*>(m)->Value * 2); });
  }
  ~Fixture() {
    centre.reset();
    Singletons::DestroyAll();
  }
  std::unique_ptr<MessageCenter> centre = std::make_unique<MessageCenter>();
  std::vector<std::unique_ptr<MessagerBase>> others;
  MessagerBase target;
};

void BM_SendIntReadResult(benchmark::State& state) {
  Fixture f;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Msg::Send(MsgID::GetPrice, ++i)->I());
    if ((i & 63) == 0) f.centre->OnUpdate(16);  // recycle as the frame would
  }
}
BENCHMARK(BM_SendIntReadResult);

void BM_SendUnbound(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(Msg::Send(MsgID::OpenFreeGift));
}
BENCHMARK(BM_SendUnbound);

}  // namespace
