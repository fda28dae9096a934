// The per-tick stepping the two count-up labels (UILabelInt, UILable) share; only the
// text of a value differs between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/toolkit/Object.h"

namespace countup {

template <typename Label, typename Format>
void Step(Label& l, int32_t tick, Format&& format) {
  l.WaitTime -= tick;
  if (l.WaitTime > 0) {
    l.IsStart = false;
    return;
  }
  l.IsStart = true;
  if (l.StartAction) {
    auto action = std::move(l.StartAction);
    l.StartAction = nullptr;
    action();
  }
  if (l.Index >= static_cast<int32_t>(l.Arrays.size())) return;
  l.Time -= tick;
  if (l.Time > 0) return;
  // At zero already, not only below it: ticks that divide the period show a value exactly
  // every period.
  l.Time = l.MaxTime;
  if (l.Label) l.Label->SetText(format(l.Arrays[static_cast<size_t>(l.Index)]));
  ++l.Index;
  if (l.Index >= static_cast<int32_t>(l.Arrays.size()) && l.EndAction) {
    auto action = std::move(l.EndAction);
    l.EndAction = nullptr;
    action();
  }
}

}  // namespace countup
